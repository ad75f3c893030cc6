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

namespace {

// The group's count inside the caller's transaction: false on a database error; `reddi` names a
// key the new count cannot take, opening with `neKaydedilmedi`.
bool ustDersiYaz(Db &db, int sinavTuru, int ustDersID, int toplam, const QString &neKaydedilmedi,
                 QString &reddi)
{
    reddi.clear();
    const DbRows eski =
        db.query(u"SELECT IFNULL(SoruSayisi, 0) FROM Dersler WHERE DersID = ?"_s, {ustDersID});
    if (!db.ok())
        return false;
    if (eski.isEmpty() || eski.first().value(0).toInt() == toplam)
        return true;
    return db.exec(u"UPDATE Dersler SET SoruSayisi = ? WHERE DersID = ?"_s, {toplam, ustDersID})
           && SinavTanimlari::SorulariKirp(db, sinavTuru, ustDersID, toplam)
           && SinavTanimlari::YerleriDenetle(db, {ustDersID}, neKaydedilmedi, reddi);
}

} // namespace

Sonuc AltDersKaydet(Db &db, int sinavTuru, int dersID, const QString &kod, const QString &ad,
                    const QString &soruAdet, bool *sonuclarEskidi, QString *yerReddi)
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
    const DbRows eski = db.query(u"SELECT IFNULL(SoruSayisi, 0) FROM Dersler WHERE DersID = ?"_s, {dersID});
    if (!db.ok())
        return Sonuc::Hata;
    if (!db.exec(u"UPDATE Dersler SET DersKod = ?, DersAd = ?, SoruSayisi = ? WHERE DersID = ?"_s,
                 {DersKoduDuzenle(kod), ad.trimmed(), soruSayisi, dersID}))
        return Sonuc::Hata;
    // The window offers no way to add a sub-subject: a row that is gone is not made again.
    if (db.changes() == 0)
        return Sonuc::Hata;
    if (!SinavTanimlari::SorulariKirp(db, sinavTuru, dersID, soruSayisi))
        return Sonuc::Hata;
    // A changed count moves the group's with it; an unchanged one leaves the group to the window's
    // close, as before.
    DbRows ust;
    if (!eski.isEmpty() && eski.first().value(0).toInt() != soruSayisi) {
        ust = db.query(u"SELECT u.DersID, (SELECT IFNULL(SUM(a.SoruSayisi), 0) FROM Dersler a "
                       "WHERE a.UstDersID = u.DersID) "
                       "FROM Dersler d JOIN Dersler u ON u.DersID = d.UstDersID WHERE d.DersID = ?"_s,
                       {dersID});
        if (!db.ok())
            return Sonuc::Hata;
    }
    QString reddi;
    if (!ust.isEmpty()
        && !ustDersiYaz(db, sinavTuru, ust.first().value(0).toInt(), ust.first().value(1).toInt(),
                        u"Ders bilgileri kaydedilmedi"_s, reddi))
        return Sonuc::Hata;
    if (!reddi.isEmpty()) {
        if (yerReddi)
            *yerReddi = reddi;
        return Sonuc::Reddedildi;
    }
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
    case Sonuc::Reddedildi:
    case Sonuc::Tamam: break;
    }
    return {};
}

bool UstDersSoruSayisiYaz(Db &db, int sinavTuru, int ustDersID, int toplam, bool *sonuclarEskidi,
                          QString *yerReddi)
{
    QString reddi;
    const bool ok = SonucDurumu::Kaydet(
        db,
        [&] {
            return ustDersiYaz(db, sinavTuru, ustDersID, toplam, u"Soru sayısı kaydedilmedi"_s, reddi)
                   && reddi.isEmpty();
        },
        sonuclarEskidi);
    if (yerReddi)
        *yerReddi = ok ? QString() : reddi;
    return ok;
}

} // namespace GrupDersleri
