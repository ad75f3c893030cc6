#include "sheets/AnahtarAktarimi.h"

#include "core/Db.h"
#include "core/INFRA.h"
#include "core/SpreadModel.h"
#include "sheets/CevapAnahtari.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace AnahtarIzgarasi {

bool KitapDersleri(Db &db, int sinavTuru, QList<KitapDersi> &dersler)
{
    dersler.clear();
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

int KitaptanYaz(const CalismaKitabi::Sayfa &sayfa, const QList<KitapDersi> &dersler, int testID,
                SpreadModel &model)
{
    const int son = model.MaxRows();
    int c = 0;
    int satir = ILK_SORU_SATIRI;
    int yazilan = 0;
    for (const KitapDersi &d : dersler) {
        for (int n = 1; n <= d.soruSayisi; ++n) {
            ++c;
            if (d.testID != testID)
                continue;
            if (satir > son)
                return yazilan;
            const int w = c + 1;
            model.SetText(satir, SUT_KONU_AD, sayfa.hucre(w, 2));
            model.SetText(satir, SUT_SIRA1, sayfa.hucre(w, 3));
            model.SetText(satir, SUT_CEVAP1, sayfa.hucre(w, 4));
            model.SetText(satir, SUT_SIRA2, sayfa.hucre(w, 5));
            model.SetText(satir, SUT_CEVAP2, sayfa.hucre(w, 6));
            ++satir;
            ++yazilan;
        }
    }
    return yazilan;
}

namespace {

QString ad(const QString &s)
{
    return u"["_s + QString(s).remove(u']') + u"]"_s;
}

// The columns of a table that both databases have, in the source's order.
QStringList ortakSutunlar(Db &hedef, Db &kaynak, const QString &tablo)
{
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

bool AnahtariKopyala(Db &hedef, Db &kaynak, QString *hata)
{
    auto hataVer = [&](Db &db) {
        if (hata)
            *hata = db.lastError();
        return false;
    };
    const QStringList konuSut = ortakSutunlar(hedef, kaynak, u"Konular"_s);
    const QStringList soruSut = ortakSutunlar(hedef, kaynak, u"Sorular"_s);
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
    const DbRows konular = kaynak.query(u"SELECT "_s + secim(konuSut) + u" FROM Konular ORDER BY KonuID"_s);
    if (!kaynak.ok())
        return hataVer(kaynak);
    const DbRows dersler = kaynak.query(u"SELECT DersID, SoruSayisi FROM Dersler"_s);
    if (!kaynak.ok())
        return hataVer(kaynak);
    const DbRows sorular = kaynak.query(u"SELECT "_s + secim(soruSut) + u" FROM Sorular"_s);
    if (!kaynak.ok())
        return hataVer(kaynak);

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

    const bool ok = hedef.write([&] {
        if (!hedef.exec(u"DELETE FROM Sorular"_s))
            return false;
        for (const DbRow &k : konular) {
            const QVariant id = k[u"KonuID"];
            const QVariant var = hedef.scalar(u"SELECT COUNT(*) FROM Konular WHERE KonuID = ?"_s, {id});
            if (!hedef.ok())
                return false;
            QVariantList p;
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
        return true;
    });
    if (!ok)
        return hataVer(hedef);
    return true;
}

} // namespace AnahtarIzgarasi
