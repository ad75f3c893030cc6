#include "definition/GrupDersleri.h"

#include "core/SonucDurumu.h"
#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "definition/SinavTanimlari.h"

using namespace Qt::StringLiterals;

namespace GrupDersleri {

QList<AltDers> AltDersleriOku(Db &db, int ustDersID)
{
    QList<AltDers> list;
    const DbRows rows = db.query(
        u"SELECT DersID, DersKod, DersAd, SoruSayisi FROM Dersler WHERE UstDersID = ? ORDER BY DersID"_s,
        {ustDersID});
    for (const DbRow &r : rows)
        list.append({int(CDbl(INFRA::N_TVAL(r[u"DersID"]).toString())), INFRA::N_NULL(r[u"DersKod"]),
                     INFRA::N_NULL(r[u"DersAd"]), INFRA::N_NULL(r[u"SoruSayisi"])});
    return list;
}

QString DersKoduDuzenle(const QString &kod)
{
    return SinavTanimlari::KodDuzenle(kod);
}

QString SoruAdetMetni(const QString &metin)
{
    const double n = Val(metin);
    if (n < 0)
        return {};
    return numberText(n);
}

qint64 SoruIDSiniri(int sinavTuru, int dersID, int soruSayisi)
{
    return SinavTanimlari::SonSoruNumarasi(sinavTuru, dersID, soruSayisi);
}

Sonuc AltDersKaydet(Db &db, int sinavTuru, int dersID, const QString &kod, const QString &ad,
                    const QString &soruAdet, bool *sonuclarEskidi)
{
    if (kod.trimmed().isEmpty())
        return Sonuc::KodBos;
    if (ad.trimmed().isEmpty())
        return Sonuc::AdBos;
    const double adet = Val(soruAdet);
    if (adet < 0)
        return Sonuc::SoruSayisiYok;
    const int soruSayisi = int(adet);

    Transaction tr(db);
    if (!tr.isActive())
        return Sonuc::Hata;
    const std::optional<bool> once = SonucDurumu::SonuclarGuncel(db);
    if (!once)
        return Sonuc::Hata;
    if (!db.exec(u"UPDATE Dersler SET DersKod = ?, DersAd = ?, SoruSayisi = ? WHERE DersID = ?"_s,
                 {DersKoduDuzenle(kod), ad.trimmed(), soruSayisi, dersID}))
        return Sonuc::Hata;
    // The window offers no way to add a sub-subject: a row that is gone is not made again.
    if (db.changes() == 0)
        return Sonuc::Hata;
    if (!db.exec(u"DELETE FROM Sorular WHERE DersID = ? AND SoruID > ?"_s,
                 {dersID, SoruIDSiniri(sinavTuru, dersID, soruSayisi)}))
        return Sonuc::Hata;
    if (!SonucDurumu::Eskidi(db, *once, sonuclarEskidi))
        return Sonuc::Hata;
    return tr.commit() ? Sonuc::Tamam : Sonuc::Hata;
}

QString Mesaj(Sonuc sonuc)
{
    switch (sonuc) {
    case Sonuc::KodBos: return u"Lütfen Ders Kodunu giriniz!"_s;
    case Sonuc::AdBos: return u"Lütfen Ders Adını giriniz!"_s;
    case Sonuc::SoruSayisiYok: return u"Lütfen dersin soru sayısını giriniz!"_s;
    case Sonuc::Hata: return u"Ders bilgileri kaydedilemedi!"_s;
    case Sonuc::Tamam: break;
    }
    return {};
}

bool UstDersSoruSayisiYaz(Db &db, int ustDersID, int toplam, bool *sonuclarEskidi)
{
    return SonucDurumu::Kaydet(
        db,
        [&] {
            return db.exec(u"UPDATE Dersler SET SoruSayisi = ? WHERE DersID = ?"_s, {toplam, ustDersID});
        },
        sonuclarEskidi);
}

} // namespace GrupDersleri
