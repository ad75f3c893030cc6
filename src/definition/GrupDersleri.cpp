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

AyarKaydi::Anahtar sayiAnahtari(int dersID)
{
    return {u"Dersler"_s, dersID, u"SoruSayisi"_s};
}

// The sum of the group's sub-subjects as the file holds them, the count of `dersID` read as
// `yeni` (the count a save is about to write; -1: as stored). A subject without sub-subjects
// keeps its own count: there is no sum to move it to.
std::optional<int> altToplam(Db &db, int ustDersID, int dersID = 0, int yeni = -1)
{
    const QVariant v = db.scalar(
        u"SELECT IFNULL(SUM(CASE WHEN DersID = ? AND ? >= 0 THEN ? ELSE IFNULL(SoruSayisi, 0) END), "
        "(SELECT IFNULL(SoruSayisi, 0) FROM Dersler WHERE DersID = ?)) FROM Dersler WHERE UstDersID = ?"_s,
        {dersID, yeni, yeni, ustDersID, ustDersID});
    if (!db.ok())
        return std::nullopt;
    return v.toInt();
}

// The group's count and the sum of its sub-subjects' as the file holds them: false on a database
// error.
bool grupSayilari(Db &db, int ustDersID, int &eski, int &toplam)
{
    const std::optional<int> e = SinavTanimlari::SoruSayisi(db, ustDersID);
    const std::optional<int> t = altToplam(db, ustDersID);
    if (!e || !t)
        return false;
    eski = *e;
    toplam = *t;
    return true;
}

// The group's count written as `toplam` (the sum of its sub-subjects, read in the caller's
// transaction), its key cut to it: false on a database error; `reddi` names a key the new count
// cannot take, opening with `neKaydedilmedi`. Run within AnahtarKesimi::Yaz, which asks about the
// questions it deletes once the key took the count.
bool grubuYaz(Db &db, int sinavTuru, int ustDersID, int toplam, const QString &neKaydedilmedi, QString &reddi)
{
    reddi.clear();
    return db.exec(u"UPDATE Dersler SET SoruSayisi = ? WHERE DersID = ?"_s, {toplam, ustDersID})
           && SinavTanimlari::SorulariKirp(db, sinavTuru, ustDersID, toplam)
           && SinavTanimlari::YerleriDenetle(db, {ustDersID}, neKaydedilmedi, reddi);
}

// The counts as the file holds them: each sub-subject's and the group's.
AyarKaydi::Hucreler dosyadakiSayilar(Db &db, int ustDersID)
{
    AyarKaydi::Hucreler d;
    db.forEach(u"SELECT DersID, IFNULL(SoruSayisi, 0) FROM Dersler WHERE DersID = ? OR UstDersID = ?"_s,
               {ustDersID, ustDersID}, [&](const DbRow &r) {
                   d.insert(sayiAnahtari(r.value(0).toInt()), r.value(1).toString());
                   return true;
               });
    return d;
}

// The counts on the window's screen: the grid's, the one sub-subject as typed, the group's their sum.
AyarKaydi::Hucreler ekrandakiSayilar(const Pencere &p, int dersID = 0, int yeni = -1)
{
    AyarKaydi::Hucreler e;
    int toplam = 0;
    for (const AltDers &d : p.dersler) {
        const int n = d.dersID == dersID && yeni >= 0 ? yeni : int(Val(d.soruSayisi));
        e.insert(sayiAnahtari(d.dersID), QString::number(n));
        toplam += n;
    }
    e.insert(sayiAnahtari(p.ustDersID), QString::number(toplam));
    return e;
}

QString sayiAdi(const Pencere &p, int dersID)
{
    for (const AltDers &d : p.dersler) {
        if (d.dersID == dersID)
            return d.dersAd.trimmed() + u" soru sayısı"_s;
    }
    return p.ustDersAd + u" soru sayısı (alt derslerinin toplamı)"_s;
}

} // namespace

Pencere PencereyiDoldur(Db &db, int ustDersID)
{
    Pencere p;
    p.ustDersID = ustDersID;
    p.ustDersAd =
        INFRA::N_NULL(db.scalar(u"SELECT DersAd FROM Dersler WHERE DersID = ?"_s, {ustDersID})).trimmed();
    p.dersler = AltDersleriOku(db, ustDersID);
    p.anlik.doldu(ekrandakiSayilar(p), dosyadakiSayilar(db, ustDersID));
    return p;
}

Sonuc AltDersKaydet(Db &db, int sinavTuru, int dersID, const QString &kod, const QString &ad,
                    const QString &soruAdet, bool *sonuclarEskidi, QString *reddi,
                    const AnahtarKesimi::Onay &onay, const Pencere *pencere)
{
    if (kod.trimmed().isEmpty())
        return Sonuc::KodBos;
    if (ad.trimmed().isEmpty())
        return Sonuc::AdBos;
    const double adet = Val(soruAdet);
    if (adet < 0)
        return Sonuc::SoruSayisiYok;
    const int soruSayisi = int(adet);

    Pencere dosyadan;
    if (!pencere) {
        const DbRows ust = db.query(u"SELECT IFNULL(UstDersID, 0) FROM Dersler WHERE DersID = ?"_s, {dersID});
        if (!db.ok())
            return Sonuc::Hata;
        dosyadan = PencereyiDoldur(db, ust.isEmpty() ? 0 : ust.first().value(0).toInt());
        pencere = &dosyadan;
    }
    const int ustDersID = pencere->ustDersID;
    const AyarKaydi::Anahtar altAnahtar = sayiAnahtari(dersID);
    const AyarKaydi::Anahtar ustAnahtar = sayiAnahtari(ustDersID);

    QString yerReddi;
    AyarKaydi::HucreKaydi kayit;
    const bool soruldu = AnahtarKesimi::Sorarak(onay, [&](const QList<AnahtarKesimi::Soru> &onaylanan,
                                                          QList<AnahtarKesimi::Soru> &sorulacak) {
        kayit = AyarKaydi::DegisenleriYaz<AyarKaydi::Anahtar>(
            pencere->anlik, ekrandakiSayilar(*pencere, dersID, soruSayisi),
            [&](const std::function<bool()> &adim) { return SonucDurumu::Kaydet(db, adim, sonuclarEskidi); },
            [&](AyarKaydi::Hucreler &d) {
                d = dosyadakiSayilar(db, ustDersID);
                return db.ok();
            },
            [&](const AyarKaydi::Hucreler &yazilacak, const AyarKaydi::Hucreler &dosya) {
                // A count the officer left as shown stays as the file holds it, and cuts nothing; a
                // count written moves the group's to the sum the file then holds.
                const bool sayiYazilir = yazilacak.contains(altAnahtar);
                const bool ustYazilir = sayiYazilir || yazilacak.contains(ustAnahtar);
                QList<AnahtarKesimi::Sayi> sayilar;
                if (sayiYazilir)
                    sayilar.append({sinavTuru, dersID, soruSayisi});
                // The group's count once this save is written, where it moves.
                std::optional<int> ustSayi;
                if (ustYazilir) {
                    ustSayi = altToplam(db, ustDersID, dersID, sayiYazilir ? soruSayisi : -1);
                    if (!ustSayi)
                        return false;
                    if (QString::number(*ustSayi) == dosya.value(ustAnahtar))
                        ustSayi.reset();
                    else
                        sayilar.append({sinavTuru, ustDersID, *ustSayi});
                }
                return AnahtarKesimi::Yaz(db, sayilar, onaylanan, sorulacak, yerReddi, [&](QString &red) {
                    const int yazilan = sayiYazilir ? soruSayisi : int(Val(dosya.value(altAnahtar)));
                    if (!db.exec(
                            u"UPDATE Dersler SET DersKod = ?, DersAd = ?, SoruSayisi = ? WHERE DersID = ?"_s,
                            {DersKoduDuzenle(kod), ad.trimmed(), yazilan, dersID}))
                        return false;
                    // The window offers no way to add a sub-subject: a row that is gone is not made again.
                    if (db.changes() == 0
                        || (sayiYazilir && !SinavTanimlari::SorulariKirp(db, sinavTuru, dersID, yazilan)))
                        return false;
                    return !ustSayi
                           || grubuYaz(db, sinavTuru, ustDersID, *ustSayi, u"Ders bilgileri kaydedilmedi"_s,
                                       red);
                });
            });
    });
    if (!soruldu)
        return Sonuc::Vazgecildi;
    if (kayit.sonuc == AyarKaydi::HucreKaydi::Sonuc::Cakisti) {
        QList<AyarKaydi::CakisanAyar> cakisanlar;
        const AyarKaydi::Hucreler ekran = ekrandakiSayilar(*pencere, dersID, soruSayisi);
        for (const AyarKaydi::Anahtar &k : kayit.plan.cakisanlar)
            cakisanlar.append({sayiAdi(*pencere, int(k.satir)), kayit.dosya.value(k), ekran.value(k)});
        if (reddi)
            *reddi = AyarKaydi::CakismaMesaji(cakisanlar, u"derslerin şu soru sayıları"_s);
        return Sonuc::Reddedildi;
    }
    if (!yerReddi.isEmpty()) {
        if (reddi)
            *reddi = yerReddi;
        return Sonuc::Reddedildi;
    }
    return kayit.yazildi() ? Sonuc::Tamam : Sonuc::Hata;
}

QString Mesaj(Sonuc sonuc)
{
    switch (sonuc) {
    case Sonuc::KodBos: return u"Lütfen Ders Kodunu giriniz!"_s;
    case Sonuc::AdBos: return u"Lütfen Ders Adını giriniz!"_s;
    case Sonuc::SoruSayisiYok: return u"Lütfen dersin soru sayısını giriniz!"_s;
    case Sonuc::Hata: return u"Ders bilgileri kaydedilemedi!"_s;
    case Sonuc::Reddedildi:
    case Sonuc::Vazgecildi:
    case Sonuc::Tamam: break;
    }
    return {};
}

Sonuc UstDersSoruSayisiYaz(Db &db, int sinavTuru, int ustDersID, bool *sonuclarEskidi, QString *reddi,
                           const AnahtarKesimi::Onay &onay, bool *yazildi)
{
    QString yerReddi;
    bool ok = false;
    bool degisti = false;
    const bool soruldu = AnahtarKesimi::Sorarak(onay, [&](const QList<AnahtarKesimi::Soru> &onaylanan,
                                                          QList<AnahtarKesimi::Soru> &sorulacak) {
        ok = SonucDurumu::Kaydet(
            db,
            [&] {
                degisti = false;
                int eski = 0;
                int toplam = 0;
                if (!grupSayilari(db, ustDersID, eski, toplam))
                    return false;
                if (eski == toplam)
                    return true;
                degisti = true;
                return AnahtarKesimi::Yaz(
                    db, {{sinavTuru, ustDersID, toplam}}, onaylanan, sorulacak, yerReddi, [&](QString &red) {
                        return grubuYaz(db, sinavTuru, ustDersID, toplam, u"Soru sayısı kaydedilmedi"_s, red);
                    });
            },
            sonuclarEskidi);
    });
    if (yazildi)
        *yazildi = soruldu && ok && degisti;
    if (reddi)
        *reddi = soruldu && !ok ? yerReddi : QString();
    if (!soruldu)
        return Sonuc::Vazgecildi;
    if (!ok)
        return yerReddi.isEmpty() ? Sonuc::Hata : Sonuc::Reddedildi;
    return Sonuc::Tamam;
}

} // namespace GrupDersleri
