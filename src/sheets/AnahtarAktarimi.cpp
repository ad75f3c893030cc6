/*
 * Brings a whole answer key into an exam, either from a workbook sheet into the grid or from
 * another exam's database straight into the tables. A workbook row belongs to a question by its
 * place alone, counted through the lessons KitapDersleri lists, and the fit check, the width check
 * and KitaptanYaz all count alike. KitaptanYaz checks nothing itself, so the checks have to come
 * before it. AnahtariKopyala reads the source completely, then replaces the target's questions in
 * a single save.
 */
#include "sheets/AnahtarAktarimi.h"

#include "core/SonucDurumu.h"
#include "core/Db.h"
#include "core/INFRA.h"
#include "core/Schema.h"
#include "core/SpreadModel.h"
#include "sheets/CevapAnahtari.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace AnahtarIzgarasi {

// The order by DersID decides which workbook row belongs to which question, so it must match the
// workbook's layout. Lessons with a parent take no rows. The list is emptied first, so a failed
// read leaves it empty.
bool KitapDersleri(Db &db, int sinavTuru, QList<KitapDersi> &dersler)
{
    dersler.clear();
    // Type 1 takes test 1 alone; any other type takes the lessons of all tests above 1 together,
    // even though the grid shows one test at a time.
    const QString kosul = sinavTuru == 1 ? u"TestID = 1"_s : u"TestID > 1"_s;
    const DbRows rows = db.query(u"SELECT DersID, TestID, DersAd, SoruSayisi FROM Dersler WHERE "_s + kosul
                                 + u" AND UstDersID IS NULL ORDER BY DersID"_s);
    if (!db.ok())
        return false;
    for (const DbRow &r : rows) {
        KitapDersi d;
        d.dersID = INFRA::N_TVAL(r[u"DersID"]).toInt();
        d.testID = INFRA::N_TVAL(r[u"TestID"]).toInt();
        d.dersAd = INFRA::N_NULL(r[u"DersAd"]);
        // A negative count becomes 0, so the lesson takes no workbook row.
        d.soruSayisi = std::max(0, INFRA::N_TVAL(r[u"SoruSayisi"]).toInt());
        dersler.append(d);
    }
    return true;
}

QList<AnahtarTesti> AnahtarTestleri(Db &sinav, int sinavTuru)
{
    QList<AnahtarTesti> testler;
    const DbRows rows =
        sinav.query(u"SELECT TestID, TestAd FROM Testler WHERE SinavTuru = ? ORDER BY TestID"_s, {sinavTuru});
    for (const DbRow &r : rows)
        testler.append({INFRA::N_TVAL(r[u"TestID"]).toInt(), INFRA::N_NULL(r[u"TestAd"])});
    return testler;
}

QList<KopyaKaynagi> KopyaKaynaklari(Db &ana, int sinavTuru, int sinavID, int yil)
{
    QList<KopyaKaynagi> kaynaklar;
    // The year belongs to SabitBilgiler, so an exam whose SabitID has no row there is not offered.
    const DbRows rows = ana.query(
        u"SELECT s.SinavID, s.SinavTarih, s.SinavKod, s.SinavAd FROM Sinavlar s INNER JOIN SabitBilgiler b "
        "ON s.SabitID = b.SabitID WHERE s.SinavTuru = ? AND s.SinavID <> ? AND b.Yil = ? ORDER BY s.SinavTarih"_s,
        {sinavTuru, sinavID, QString::number(yil)});
    for (const DbRow &r : rows)
        kaynaklar.append({INFRA::N_TVAL(r[u"SinavID"]).toInt(), r[u"SinavTarih"],
                          INFRA::N_NULL(r[u"SinavKod"]), INFRA::N_NULL(r[u"SinavAd"])});
    return kaynaklar;
}

bool SayfaAdiUygunMu(const QString &ad)
{
    return ad == u"SinavKonulari"_s || ad == u"Sayfa1"_s || ad == u"Sheet1"_s;
}

bool SayfaUygunMu(const CalismaKitabi::Sayfa &sayfa)
{
    return sayfa.csv || SayfaAdiUygunMu(sayfa.ad);
}

bool KitapDerslereUyuyorMu(const CalismaKitabi::Sayfa &sayfa, const QList<KitapDersi> &dersler)
{
    // c counts questions across all lessons, and sheet row 1 is passed over, hence c + 1. With
    // lessons of 40 and 20 questions, rows 2 to 41 must carry the first lesson's exact name and
    // rows 42 to 61 the second's. Rows after the last question are not looked at.
    int c = 0;
    for (const KitapDersi &d : dersler) {
        for (int n = 1; n <= d.soruSayisi; ++n) {
            ++c;
            if (sayfa.hucre(c + 1, 1) != d.dersAd)
                return false;
        }
    }
    return true;
}

namespace {

// The workbook rows of the shown test's block, each with the grid row it goes to (never past
// the grid's last row): `f(gridSatiri, kitapSatiri)` answers false to stop.
template <typename F> void blokSatirlari(const QList<KitapDersi> &dersler, int testID, int son, F &&f)
{
    // c runs over the questions of every test, while satir moves only for the shown one. If 40
    // questions of test 2 come before those of test 3, showing test 3 sends workbook row 42 to
    // ILK_SORU_SATIRI.
    int c = 0;
    int satir = ILK_SORU_SATIRI;
    for (const KitapDersi &d : dersler) {
        for (int n = 1; n <= d.soruSayisi; ++n) {
            ++c;
            if (d.testID != testID)
                continue;
            if (satir > son || !f(satir, c + 1))
                return;
            ++satir;
        }
    }
}

} // namespace

Result<void> KitapHucreleriniDenetle(const CalismaKitabi::Sayfa &sayfa, const QList<KitapDersi> &dersler,
                                     int testID, const Izgara &izgara)
{
    const SpreadModel &model = izgara.model();
    // A panel that shows no booklet is not saved: its cells need not fit.
    const bool panel1 = izgara.BasliktakiKitapcik(SUT_SIRA1) > 0;
    const bool panel2 = izgara.BasliktakiKitapcik(SUT_SIRA2) > 0;
    struct Sutun
    {
        int kitap;
        const char16_t *ne;
    };
    const int konuGenislik = Schema::columnWidth(u"Konular", u"KonuAd");
    const int cevapGenislik = Schema::columnWidth(u"Sorular", u"Cevap");
    const int acikGenislik = Schema::columnWidth(u"AcikUcluCevaplar", u"Cevap");
    QString hata;
    // The walk stops at the first cell that is too long, so the message names one cell, and hata
    // stays empty when all fit.
    blokSatirlari(dersler, testID, model.MaxRows(), [&](int satir, int w) {
        // The open-ended mark comes from the grid row, not the workbook, so the grid must already
        // hold the rows of testID.
        const bool acik = model.GetText(satir, SUT_ACIK_UCLU) == u"1"_s;
        for (const Sutun s : {Sutun{2, u"konu adı"}, Sutun{3, u"sıra"}, Sutun{4, u"cevap"}, Sutun{5, u"sıra"},
                              Sutun{6, u"cevap"}}) {
            if (!(s.kitap <= 2 || (s.kitap <= 4 ? panel1 : panel2)))
                continue;
            const QString metin = sayfa.hucre(w, s.kitap);
            // A position is a number of a few digits; an answer is kept trimmed unless it is
            // open-ended.
            const bool cevap = s.kitap == 4 || s.kitap == 6;
            const int uzunluk = cevap && !acik ? int(metin.trimmed().size()) : int(metin.size());
            // Positions are settled before acik is asked, so the position of an open-ended
            // question keeps the limit of 9 too.
            const int enCok = s.kitap == 2 ? konuGenislik : !cevap ? 9 : acik ? acikGenislik : cevapGenislik;
            if (uzunluk > enCok) {
                hata = u"Dosyanın "_s + QString::number(w) + u". satırındaki "_s + QChar(u'A' + s.kitap - 1)
                       + u" sütunu ("_s + QString::fromUtf16(s.ne) + u") "_s + QString::number(uzunluk)
                       + u" karakter; bu bilgi en fazla "_s + QString::number(enCok)
                       + u" karakter olabilir. Cevap anahtarı aktarılmadı."_s;
                return false;
            }
        }
        return true;
    });
    if (!hata.isEmpty())
        return Failure{hata};
    return {};
}

// Fills the grid only; nothing is stored here. Both panels are written whether or not they show a
// booklet. The result counts grid rows and is 0 when the test has no questions.
int KitaptanYaz(const CalismaKitabi::Sayfa &sayfa, const QList<KitapDersi> &dersler, int testID,
                SpreadModel &model)
{
    int yazilan = 0;
    blokSatirlari(dersler, testID, model.MaxRows(), [&](int satir, int w) {
        model.SetText(satir, SUT_KONU_AD, sayfa.hucre(w, 2));
        model.SetText(satir, SUT_SIRA1, sayfa.hucre(w, 3));
        model.SetText(satir, SUT_CEVAP1, sayfa.hucre(w, 4));
        model.SetText(satir, SUT_SIRA2, sayfa.hucre(w, 5));
        model.SetText(satir, SUT_CEVAP2, sayfa.hucre(w, 6));
        ++yazilan;
        return true;
    });
    return yazilan;
}

namespace {

// A column name cannot be a bound value, so it goes into the SQL text in square brackets. A
// closing bracket inside it would end the name early and is dropped.
QString ad(const QString &s)
{
    return u"["_s + QString(s).remove(u']') + u"]"_s;
}

// The columns of a table that both databases have, in the source's order.
QStringList ortakSutunlar(Db &hedef, Db &kaynak, const QString &tablo)
{
    // Names are matched without regard to case, and a column that only one side has is left out,
    // so databases whose tables differ can still be copied.
    QSet<QString> hedefte;
    for (const DbColumnInfo &c : hedef.columns(tablo))
        hedefte.insert(c.name.toLower());
    QStringList sonuc;
    for (const DbColumnInfo &c : kaynak.columns(tablo))
        if (hedefte.contains(c.name.toLower()))
            sonuc.append(c.name);
    return sonuc;
}

} // namespace

bool AnahtariKopyala(Db &hedef, Db &kaynak, QString *hata, bool *sonuclarEskidi, QString *yerReddi)
{
    auto hataVer = [&](Db &db) {
        if (hata)
            *hata = db.lastError();
        return false;
    };
    const QStringList konuSut = ortakSutunlar(hedef, kaynak, u"Konular"_s);
    const QStringList soruSut = ortakSutunlar(hedef, kaynak, u"Sorular"_s);
    // KonuID must be common to both because topics are matched by it; any other column missing on
    // one side is merely not copied.
    if (!konuSut.contains(u"KonuID"_s, Qt::CaseInsensitive) || soruSut.isEmpty()) {
        if (hata)
            *hata = u"Konular / Sorular tabloları okunamadı"_s;
        return false;
    }
    auto secim = [](const QStringList &s) {
        QStringList q;
        for (const QString &c : s)
            q.append(ad(c));
        return q.join(u", "_s);
    };
    // Everything is read from the source before the target is touched, so an unreadable source
    // leaves the target as it was.
    const DbRows konular = kaynak.query(u"SELECT "_s + secim(konuSut) + u" FROM Konular ORDER BY KonuID"_s);
    if (!kaynak.ok())
        return hataVer(kaynak);
    const DbRows dersler = kaynak.query(u"SELECT DersID, SoruSayisi FROM Dersler"_s);
    if (!kaynak.ok())
        return hataVer(kaynak);
    const DbRows sorular = kaynak.query(u"SELECT "_s + secim(soruSut) + u" FROM Sorular"_s);
    if (!kaynak.ok())
        return hataVer(kaynak);

    // KonuID stays out of the SET list and is bound last, for the WHERE clause. The inserts bind
    // in the order of konuSut and soruSut.
    QStringList konuDiger;
    for (const QString &c : konuSut)
        if (c.compare(u"KonuID"_s, Qt::CaseInsensitive) != 0)
            konuDiger.append(c);
    QStringList atama;
    for (const QString &c : konuDiger)
        atama.append(ad(c) + u" = ?"_s);
    const QString konuGuncelle = u"UPDATE Konular SET "_s + atama.join(u", "_s) + u" WHERE KonuID = ?"_s;
    const QString konuEkle = u"INSERT INTO Konular ("_s + secim(konuSut) + u") VALUES ("_s
                             + QStringList(konuSut.size(), u"?"_s).join(u", "_s) + u")"_s;
    const QString soruEkle = u"INSERT INTO Sorular ("_s + secim(soruSut) + u") VALUES ("_s
                             + QStringList(soruSut.size(), u"?"_s).join(u", "_s) + u")"_s;

    QString reddi;
    const bool ok = SonucDurumu::Kaydet(
        hedef,
        [&] {
            // All of the target's questions go, whereas its topics are only updated or added to: a
            // topic the source lacks stays.
            if (!hedef.exec(u"DELETE FROM Sorular"_s))
                return false;
            for (const DbRow &k : konular) {
                const QVariant id = k[u"KonuID"];
                const QVariant var = hedef.scalar(u"SELECT COUNT(*) FROM Konular WHERE KonuID = ?"_s, {id});
                if (!hedef.ok())
                    return false;
                QVariantList p;
                // With KonuID as the only common column, the UPDATE would have an empty SET list,
                // so an existing topic is passed over.
                if (var.toInt() > 0) {
                    if (konuDiger.isEmpty())
                        continue;
                    for (const QString &c : konuDiger)
                        p.append(k[c]);
                    p.append(id);
                    if (!hedef.exec(konuGuncelle, p))
                        return false;
                } else {
                    for (const QString &c : konuSut)
                        p.append(k[c]);
                    if (!hedef.exec(konuEkle, p))
                        return false;
                }
            }
            for (const DbRow &d : dersler) {
                if (!hedef.exec(u"UPDATE Dersler SET SoruSayisi = ? WHERE DersID = ?"_s,
                                {d[u"SoruSayisi"], d[u"DersID"]}))
                    return false;
            }
            for (const DbRow &s : sorular) {
                QVariantList p;
                for (const QString &c : soruSut)
                    p.append(s[c]);
                if (!hedef.exec(soruEkle, p))
                    return false;
            }
            // Comes last because it has to judge the copied questions against the new counts. A
            // refusal text makes the step answer false, which drops the whole copy.
            return YerleriDenetle(hedef, {}, reddi) && reddi.isEmpty();
        },
        sonuclarEskidi);
    // A refusal is kept apart from an engine error: hata is emptied and yerReddi carries the text,
    // so the caller can tell the two apart.
    if (!ok && !reddi.isEmpty()) {
        if (hata)
            hata->clear();
        if (yerReddi)
            *yerReddi = reddi;
        return false;
    }
    if (!ok)
        return hataVer(hedef);
    return true;
}

} // namespace AnahtarIzgarasi
