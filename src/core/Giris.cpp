/*
 * Passes the login's questions on to Kullanicilar, trimming name and password alike at creation
 * and at login, so blanks typed around either make no difference.
 */
#include "core/Giris.h"

#include "core/KomutTablosu.h"
#include "core/Kullanicilar.h"

namespace Giris {

bool KullaniciVarMi(Db &db)
{
    return Kullanicilar::KullaniciVarmi(db);
}

QString KullaniciDogrula(Db &db, const QString &ad, const QString &sifre)
{
    QString kayitliAd;
    if (!Kullanicilar::KullaniciDogrula(db, ad.trimmed(), sifre.trimmed(), &kayitliAd))
        return {};
    // An empty answer means no match, so a match that brings no stored name returns the typed one.
    return kayitliAd.isEmpty() ? ad.trimmed() : kayitliAd;
}

bool IlkKullaniciOlustur(Db &db, const QString &ad, const QString &sifre, QString *hata)
{
    QList<Kullanicilar::KomutSatiri> komutlar;
    for (const KomutTablosu::Komut &k : KomutTablosu::Komutlar())
        komutlar.append({k.anahtar, k.baslik});
    return Kullanicilar::IlkKullaniciOlustur(db, ad.trimmed(), sifre.trimmed(), komutlar, hata);
}

} // namespace Giris
