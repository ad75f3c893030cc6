/*
 * Marks answers against keys and turns them into right, wrong, blank and excluded counts for
 * subjects, sub-subjects and open-ended sheets. DersiSay counts a subject's texts with Isaretle
 * and then adds the right open-ended answers, which AcikUcluIsaretleri supplies from the student's
 * sheet and the key of its booklet. AcikUcluDegerlendir starts from the same reading but stores
 * the sheet's counts in its row. The rest gathers what a run scores by, from the exam's database
 * or from the globals, checks that sub-subject question counts add up, and reads the fixed scores.
 * A failed read of a sheet, key or settings gives an empty optional, while AcikUcluDegerlendir
 * throws.
 */
#include "scoring/PuanHesabiModule.h"

#include "core/AltDersAraligi.h"
#include "core/AnahtarYerleri.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "core/SonucDurumu.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace PuanHesabiModule {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

} // namespace

double SayiDegeri(const QVariant &value)
{
    // Numeric variants are converted directly; everything else, text included, goes through the
    // number check below.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return value.toDouble();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: return double(value.toLongLong());
    default: break;
    }
    const QString t = INFRA::N_NULL(value);
    // Text that is not a number gives 0, so a caller cannot tell it from a stored 0.
    return IsNumeric(t) ? CDbl(t) : 0.0;
}

// ---- Marking ----------------------------------------------------------------------------

SoruSonucu SoruyuIsaretle(QChar anahtar, QChar cevap)
{
    // The order of the tests is the rule. An excluded key comes first, so whatever the student
    // wrote there counts as nothing.
    if (anahtar == u' ' || anahtar == u'İ')
        return SoruSonucu::Haric;
    // Must come before the test for X: a question whose key is X accepts any answer, but a blank
    // one stays blank.
    if (cevap == u' ')
        return SoruSonucu::Bos;
    if (cevap == anahtar || anahtar == u'X')
        return SoruSonucu::Dogru;
    return SoruSonucu::Yanlis;
}

QChar AnahtarHarfi(const QString &cevap)
{
    const QString k = INFRA::N_NULL(cevap);
    // Only the first character counts; an empty key becomes a blank, which SoruyuIsaretle
    // excludes.
    return k.isEmpty() ? QChar(u' ') : k.front();
}

Sayimlar Isaretle(QStringView anahtar, QStringView cevap, int bas, int adet)
{
    // SoruyuIsaretle's rule, counted without a branch per question: a run marks every question
    // of every student.
    Sayimlar s;
    if (adet <= 0)
        return s;
    const int son = bas + adet;
    // End of the part where both texts have a character, held inside the range. With a key of 10,
    // answers of 7, bas 5 and adet 5 it is 7: places 5 and 6 are compared in the fast loop, 7 to 9
    // go to the second one. A range that starts past either text leaves the fast loop empty.
    const int ikisi = int(std::clamp<qsizetype>(std::min(anahtar.size(), cevap.size()), bas, son));
    const char16_t *k = reinterpret_cast<const char16_t *>(anahtar.utf16());
    const char16_t *a = reinterpret_cast<const char16_t *>(cevap.utf16());
    int haric = 0, bos = 0, dogru = 0;
    for (int p = bas; p < ikisi; ++p) {
        // Must stay in step with SoruyuIsaretle, which marks the places past the end. h and b are
        // never both true, so no question is counted twice.
        const bool h = k[p] == u' ' || k[p] == u'İ';
        const bool b = !h && a[p] == u' ';
        haric += h;
        bos += b;
        dogru += !h && !b && (a[p] == k[p] || k[p] == u'X');
    }
    s.haric = haric;
    s.bos = bos;
    s.dogru = dogru;
    // Wrong is what remains, so the four counts always add up to the places compared.
    s.yanlis = (ikisi - bas) - haric - bos - dogru;
    // Past the end of either text: past the key's end a question is excluded whatever the answer,
    // past the answers' end its answer reads a blank.
    for (int p = std::max(ikisi, bas); p < son; ++p) {
        const QChar kk = p < anahtar.size() ? anahtar[p] : QChar(u' ');
        if (SoruyuIsaretle(kk, QChar(u' ')) == SoruSonucu::Haric)
            ++s.haric;
        else
            ++s.bos;
    }
    return s;
}

double NetYuzdesi(double net, int sayilanSoru)
{
    // With no counted question there is no base to divide by, and the percentage is 0.
    if (sayilanSoru < 1)
        return 0.0;
    // A net of 7.5 out of 40 counted questions gives 18.75.
    return roundDecimal(net / sayilanSoru * 100.0, 2);
}

// ---- Separated texts and open-ended answers ---------------------------------------------

QString ParcaGetir(QString &metin, int n, const QString &ayrac)
{
    // The separator closes the last piece, which the loop would otherwise never deliver. It is
    // added to the caller's own text, so that text grows by one separator with each call; the
    // earlier pieces keep their numbers and the new ones are empty.
    metin += ayrac;
    QString parca;
    QString sonuc;
    short sayac = 0;
    const qsizetype uzunluk = metin.size();
    for (qsizetype p = 0; p < uzunluk; ++p) {
        const QChar c = metin.at(p);
        // Splits only on a separator of exactly one character; with any other the text is never
        // cut and the result is empty.
        if (ayrac.size() != 1 || c != ayrac.at(0)) {
            parca += c;
        } else {
            ++sayac;
            // Pieces are numbered from 1: from "A@B", n = 2 gives "B", and an n past the last
            // piece gives an empty text.
            if (sayac == n)
                sonuc = parca;
            else
                parca.clear();
        }
    }
    return sonuc;
}

QList<SoruSonucu> AcikUcluSonuclari(const QString &cevaplar, const QStringList &anahtar)
{
    QList<SoruSonucu> sonuclar;
    sonuclar.reserve(anahtar.size());
    // A copy of its own, because ParcaGetir appends to the text it is given.
    QString metin = INFRA::N_NULL(cevaplar);
    for (int k = 0; k < anahtar.size(); ++k) {
        const QString beklenen = INFRA::N_NULL(anahtar.at(k));
        // The k-th key takes the k-th piece: "12@@7" against the keys 12, 5 and 8 gives right,
        // blank, wrong. Missing pieces read as blank, and pieces beyond the last key are ignored.
        const QString cevap = INFRA::N_NULL(ParcaGetir(metin, k + 1, QStringLiteral("@")));
        if (cevap == beklenen)
            sonuclar.append(SoruSonucu::Dogru);
        else if (!cevap.isEmpty())
            sonuclar.append(SoruSonucu::Yanlis);
        else
            sonuclar.append(SoruSonucu::Bos);
    }
    return sonuclar;
}

DersSayimlari DersiSay(QStringView anahtar, QStringView cevap, const QList<int> &altDersSorulari,
                       const QList<int> &acikUcluYerleri, const QList<AcikUcluIsaret> &acikUclu)
{
    // A row of `adet` questions from `bas`, with the right open-ended answers `aldigi` takes.
    const auto say = [&](int bas, int adet, const auto &aldigi) {
        Sayimlar s = Isaretle(anahtar, cevap, bas, adet);
        // Taken before the open-ended places are deducted, as it is the room that right open-ended
        // answers may fill.
        const int bosYer = s.haric;
        QList<int> yerler;
        for (int yer : acikUcluYerleri)
            if (yer >= bas && yer < bas + adet && yer < anahtar.size() && anahtar.at(yer) == u' '
                && !yerler.contains(yer))
                yerler.append(yer);
        // Open-ended places join the counted questions. Each one deducted is a distinct blank key
        // inside the range, which Isaretle counted as excluded, so the figure cannot fall below 0.
        s.haric -= int(yerler.size());
        int dogru = 0;
        for (const AcikUcluIsaret &a : acikUclu)
            dogru += a.sonuc == SoruSonucu::Dogru && aldigi(a);
        // Key "AB" plus two blanks, answers "AC", both blanks open-ended: 1 right, 1 wrong and 2
        // excluded become 0 excluded, and one right open-ended answer makes 2 right. The limit
        // keeps the right answers within the row's questions. Wrong or blank open-ended answers
        // raise no count here.
        s.dogru += std::min(dogru, bosYer);
        return s;
    };
    DersSayimlari sonuc;
    // The whole subject takes every open-ended answer, including one whose place falls in no
    // sub-subject.
    sonuc.ders = say(0, int(anahtar.size()), [](const AcikUcluIsaret &) { return true; });
    int bas = 0;
    for (qsizetype i = 0; i < altDersSorulari.size(); ++i) {
        // Blocks follow one another: counts of 10 and 5 cover places 0 to 9 and 10 to 14. A
        // negative count is taken as 0, so it cannot move the next block backwards.
        const int adet = std::max(0, altDersSorulari.at(i));
        // An entry is added even for an empty block, which keeps the results aligned with
        // altDersSorulari for callers that index both.
        sonuc.altDersler.append(say(bas, adet, [&](const AcikUcluIsaret &a) {
            return AltDersAraligi::Bul(altDersSorulari, a.yer) == i;
        }));
        bas += adet;
    }
    return sonuc;
}

Sayimlar AcikUcluIsaretle(const QString &cevaplar, const QStringList &anahtar)
{
    Sayimlar s;
    for (SoruSonucu sonuc : AcikUcluSonuclari(cevaplar, anahtar)) {
        s.dogru += sonuc == SoruSonucu::Dogru;
        s.yanlis += sonuc == SoruSonucu::Yanlis;
        s.bos += sonuc == SoruSonucu::Bos;
    }
    return s;
}

int AcikUcluDegerlendir(int DersID, int OgrenciID)
{
    std::unique_ptr<Db> db = SinavAc();
    // 0 here means that no connection was obtained; the caller sees the same value as for a sheet
    // without a right answer.
    if (!db)
        return 0;
    return AcikUcluDegerlendir(*db, DersID, OgrenciID);
}

namespace {

// One student's open-ended sheet of a subject as the run reads it: the row, and each answer
// marked against the key of the sheet's booklet with its question's place on the sheet. No row:
// rowid is null. Nothing when a read fails.
struct AcikUcluOkumasi
{
    QVariant rowid;
    QList<AcikUcluIsaret> isaretler;
};
std::optional<AcikUcluOkumasi> acikUcluOku(Db &db, int DersID, int OgrenciID)
{
    const DbRows satirlar =
        db.query(QStringLiteral("SELECT rowid, Cevaplar, Kitapcik, KitapcikYok FROM CevaplarAU "
                                "WHERE OgrenciID = ? AND DersID = ? ORDER BY rowid LIMIT 1"),
                 {OgrenciID, DersID});
    // Separates a failed read from a student without a sheet, since both leave the row list empty.
    if (!db.ok())
        return std::nullopt;
    AcikUcluOkumasi okuma;
    if (satirlar.isEmpty())
        return okuma;
    const DbRow &satir = satirlar.first();
    // Set before the early return below, so a sheet that cannot be marked still has a row for
    // AcikUcluDegerlendir to write its zero counts to.
    okuma.rowid = satir.value(0);
    const QString cevaplar = INFRA::N_NULL(satir.value(1));
    // The booklet is used only when KitapcikYok holds "0"; otherwise it is replaced by "0", which
    // the next test takes as no booklet.
    const QString kitapcik =
        INFRA::N_NULL(satir.value(3)) == u"0" ? INFRA::N_NULL(satir.value(2)) : QStringLiteral("0");
    // Without a booklet number there is no key to mark against.
    if (cevaplar.isEmpty() || kitapcik == u"0" || !IsNumeric(kitapcik))
        return okuma;
    const std::optional<AcikUcluAnahtari> anahtar = AcikUcluAnahtariOku(db, DersID, CDbl(kitapcik));
    if (!anahtar)
        return std::nullopt;
    const QList<int> &yerler = anahtar->yerler;
    const QList<SoruSonucu> sonuclar = AcikUcluSonuclari(cevaplar, anahtar->cevaplar);
    // Results and places both have one entry per key row, in the same order, so one index serves
    // both.
    for (qsizetype k = 0; k < sonuclar.size(); ++k)
        okuma.isaretler.append({sonuclar.at(k), yerler.at(k)});
    return okuma;
}

} // namespace

int KitapcikYeri(double siraNo)
{
    return AnahtarYerleri::Yer(siraNo);
}

int AcikUcluYeri(double siraNo, int ilkKitapcikYeri)
{
    // The question's own place wins; the booklet A place steps in only when the order number gives
    // none.
    const int yer = KitapcikYeri(siraNo);
    return yer > 0 ? yer : ilkKitapcikYeri;
}

std::optional<AcikUcluAnahtari> AcikUcluAnahtariOku(Db &db, int DersID, double kitapcik)
{
    // Each question's place in booklet A: its first booklet-A row in the key's order.
    QHash<qint64, int> ilkYerler;
    if (!db.forEach(QStringLiteral("SELECT SoruID, SiraNo FROM AcikUcluCevaplar WHERE DersID = ? AND "
                                   "Kitapcik = 1 ORDER BY SiraNo, SoruID, rowid"),
                    {DersID}, [&](const DbRow &r) {
                        const qint64 soru = r.value(0).toLongLong();
                        // Rows come in SiraNo order, so keeping the first one keeps the lowest
                        // place when a question is listed twice.
                        if (!ilkYerler.contains(soru))
                            ilkYerler.insert(soru, KitapcikYeri(SayiDegeri(r.value(1))));
                        return true;
                    }))
        return std::nullopt;
    AcikUcluAnahtari anahtar;
    // This order decides the marking: the k-th row is compared with the k-th piece of the
    // student's text. Sorting differently would mark answers against other questions.
    if (!db.forEach(
            QStringLiteral(
                "SELECT Cevap, SoruID, SiraNo FROM AcikUcluCevaplar WHERE DersID = ? AND Kitapcik = ? "
                "ORDER BY SiraNo, SoruID, rowid"),
            {DersID, kitapcik}, [&](const DbRow &r) {
                anahtar.cevaplar.append(INFRA::N_NULL(r.value(0)));
                // The SoruID links the question to its place in booklet A; one that booklet A does
                // not list gets 0 as its fallback.
                anahtar.yerler.append(
                    AcikUcluYeri(SayiDegeri(r.value(2)), ilkYerler.value(r.value(1).toLongLong(), 0)));
                return true;
            }))
        return std::nullopt;
    return anahtar;
}

std::optional<QList<AcikUcluIsaret>> AcikUcluIsaretleri(Db &db, int DersID, int OgrenciID)
{
    // A student without a sheet gives an empty list, which callers must keep apart from the empty
    // optional of a failed read.
    const std::optional<AcikUcluOkumasi> okuma = acikUcluOku(db, DersID, OgrenciID);
    if (!okuma)
        return std::nullopt;
    return okuma->isaretler;
}

int AcikUcluDegerlendir(Db &db, int DersID, int OgrenciID)
{
    // Never returns, and the code after each call relies on that: okuma is dereferenced without
    // another test.
    const auto hata = [&db] { throw std::runtime_error(db.lastError().toStdString()); };
    const std::optional<AcikUcluOkumasi> okuma = acikUcluOku(db, DersID, OgrenciID);
    if (!okuma)
        hata();
    // No sheet: nothing is written and the result is 0.
    if (okuma->rowid.isNull())
        return 0;
    Sayimlar s;
    for (const AcikUcluIsaret &a : okuma->isaretler) {
        s.dogru += a.sonuc == SoruSonucu::Dogru;
        s.yanlis += a.sonuc == SoruSonucu::Yanlis;
        s.bos += a.sonuc == SoruSonucu::Bos;
    }
    // Addressed by the rowid that was read, so if the student has several rows for the subject,
    // only the one that was marked changes. All three counts are overwritten, with zeros when
    // nothing could be marked.
    if (!db.exec(QStringLiteral("UPDATE CevaplarAU SET Dogru = ?, Yanlis = ?, Bos = ? WHERE rowid = ?"),
                 {s.dogru, s.yanlis, s.bos, okuma->rowid}))
        hata();
    return s.dogru;
}

// ---- What a run scores by ---------------------------------------------------------------

std::optional<HesapAyarlari> HesapAyarlariniOku(Db &db)
{
    // Read as the exam's activation reads them, so that memory and the run agree once it is active.
    KorvenModule::ExamSettings s;
    if (!KorvenModule::readExamSettings(db, s))
        return std::nullopt;
    HesapAyarlari a;
    a.kitapcikSayisi = s.kitapcikSayisi;
    a.yanlisDogruOrani = s.yanlisDogruOrani;
    a.ygsBaglantiSekli = s.ygsBaglantiSekli;
    a.ygsEslestirmeSekli = s.ygsEslestirmeSekli;
    // The catalogue's type goes before the one in memory, and turKatalogdan records which of the
    // two was used.
    const std::optional<int> tur = SonucDurumu::SinavTuru(gSinavID);
    a.turKatalogdan = tur.has_value();
    a.sinavTuru = tur.value_or(gSinavTuru);
    return a;
}

HesapAyarlari AktifSinavAyarlari()
{
    // Takes the figures from the globals without reading the database, so unlike
    // HesapAyarlariniOku it cannot fail. turKatalogdan keeps its default, as no catalogue is
    // consulted.
    HesapAyarlari a;
    a.kitapcikSayisi = gKitapcikSayisi;
    a.yanlisDogruOrani = int(gYanlisDogruOrani);
    a.sinavTuru = gSinavTuru;
    a.ygsBaglantiSekli = gYgsBaglantiSekli;
    a.ygsEslestirmeSekli = gYgsEslestirmeSekli;
    return a;
}

// ---- Check of the sub-subject question counts -------------------------------------------

Result<void> HesaplamaBilgileriniKontrolEt(Db &db, int sinavTuru)
{
    // 0 stands for the type of the active exam.
    if (sinavTuru == 0)
        sinavTuru = gSinavTuru;
    // A YGS run is checked on test 1 alone, any other type on the tests above 1, so a mismatch in
    // the other group does not block it.
    const QString testKosulu = sinavTuru == SINAV_TURU_YGS ? QStringLiteral(" AND D.TestID = 1")
                                                           : QStringLiteral(" AND D.TestID > 1");
    const DbRows dersler = db.query(
        QStringLiteral(
            "SELECT D.DersAd, D.SoruSayisi, "
            "(SELECT COUNT(*) FROM Dersler WHERE UstDersID = D.DersID) AS GrupDersSayisi, "
            "(SELECT SUM(SoruSayisi) FROM Dersler WHERE UstDersID = D.DersID) AS GrupDersleriSoruSayisi "
            "FROM Dersler AS D WHERE D.UstDersID IS NULL")
        + testKosulu + QStringLiteral(" ORDER BY D.DersID"));

    // An empty figure counts as 0, as "0" followed by the value read as a number.
    auto sayi = [](const QVariant &v) { return Val(QString(u'0' + INFRA::N_NULL(v))); };
    QString satirlar;
    for (const DbRow &r : dersler) {
        // A subject without sub-subjects has nothing to add up to.
        if (sayi(r.value(2)) <= 0)
            continue;
        // A subject of 40 questions with sub-subjects of 20 and 15 sums to 35 and is reported. The
        // loop goes on, so the message names every such subject at once.
        if (sayi(r.value(3)) == sayi(r.value(1)))
            continue;
        satirlar += INFRA::N_NULL(r.value(0)) + QStringLiteral(" soru sayısı ") + INFRA::N_NULL(r.value(1))
                    + QStringLiteral(" alt derslerinin ") + INFRA::N_NULL(r.value(3)) + kCrLf;
    }
    if (satirlar.isEmpty())
        return {};
    return Failure{QStringLiteral("Aşağıdaki sorun/sorunlar nedeniyle hesaplama yapılamıyor;") + kCrLf
                   + satirlar + kCrLf + QStringLiteral("Lütfen 'Hesaplama Bilgilerinden' düzeltiniz.")};
}

// ---- Fixed YGS scores -------------------------------------------------------------------

QStringList SabitPuanlariOku(Db &db, int OgrenciID, bool *ok)
{
    const DbRows satirlar =
        db.query(QStringLiteral("SELECT Puan1, Puan2, Puan3, Puan4, Puan5, Puan6 "
                                "FROM LYSSabitPuan WHERE ogrenciID = ? ORDER BY rowid LIMIT 1"),
                 {OgrenciID});
    // Set before the early return, because an empty list can mean either no stored row or a failed
    // read.
    if (ok)
        *ok = db.ok();
    QStringList puanlar;
    if (satirlar.isEmpty())
        return puanlar;
    // Puan1 to Puan6 keep their column order; the list has either six texts or none.
    for (int i = 0; i < 6; ++i)
        puanlar.append(INFRA::N_NULL(satirlar.first().value(i)));
    return puanlar;
}

} // namespace PuanHesabiModule
