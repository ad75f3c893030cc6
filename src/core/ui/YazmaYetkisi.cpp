/*
 * Decides whether a window may change data or open, from dynamic properties set on it beforehand.
 * Ver stores a ready answer, while KomutaAit and YazmaKomutu store only a command key, looked up
 * for the logged-in user at each check. Oku climbs the parents to the nearest such property;
 * Acilabilir looks at the given window alone.
 */
#include "core/ui/YazmaYetkisi.h"

#include "core/Globals.h"
#include "core/KomutTablosu.h"
#include "core/MsgBox.h"

#include <QVariant>
#include <QWidget>

namespace YazmaYetkisi {

namespace {

constexpr const char *kEtiket = "korvenYazmaYetkisi";
constexpr const char *kKomut = "korvenYazmaKomutu";
// Set on a window that belongs to its command (KomutaAit), not only writes its data.
constexpr const char *kAit = "korvenKomutaAit";

// A window outside every command has no right: a window that was forgotten when the commands
// were tagged is refused rather than let through.
bool komutsuzYetki = false;

} // namespace

void Ver(QWidget *pencere, bool yazma)
{
    if (pencere)
        pencere->setProperty(kEtiket, yazma);
}

void KomutaAit(QWidget *pencere, QStringView anahtar)
{
    if (!pencere)
        return;
    // toString copies the characters, so the property does not depend on the life of the view.
    pencere->setProperty(kKomut, anahtar.toString());
    pencere->setProperty(kAit, true);
}

void YazmaKomutu(QWidget *pencere, QStringView anahtar)
{
    if (pencere)
        pencere->setProperty(kKomut, anahtar.toString());
}

void AcmaYetkisiYok()
{
    MsgBox(QStringLiteral("Bu bölümü açma yetkiniz yok. Lütfen sistem yetkilisi ile görüşünüz!"),
           vb::Critical, QStringLiteral("DİKKAT"));
}

bool Oku(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        const QVariant etiket = p->property(kEtiket);
        // An unset property gives an invalid variant and the climb goes on; a stored false is
        // valid and ends it, so an opener's true cannot override it. On one widget the tag of Ver
        // wins over a command key.
        if (etiket.isValid())
            return etiket.toBool();
        const QVariant komut = p->property(kKomut);
        if (komut.isValid())
            return KomutYetkisi(komut.toString());
    }
    return komutsuzYetki;
}

bool Acilabilir(const QWidget *pencere)
{
    // YazmaKomutu leaves kAit unset, so a window with only its key opens for everyone, as does a
    // null pointer.
    if (!pencere || !pencere->property(kAit).toBool())
        return true;
    if (gKullaniciAdi.isEmpty() || !gAnaVeritabani)
        return komutsuzYetki;
    return KomutTablosu::KomutAcilabilir(*gAnaVeritabani, gKullaniciAdi,
                                         pencere->property(kKomut).toString());
}

bool KomutYetkisi(QStringView anahtar)
{
    if (gKullaniciAdi.isEmpty() || !gAnaVeritabani)
        return komutsuzYetki;
    return KomutTablosu::KomutYazmaYetkisi(*gAnaVeritabani, gKullaniciAdi, anahtar.toString());
}

void setKomutsuz(bool yazma)
{
    komutsuzYetki = yazma;
}

} // namespace YazmaYetkisi

bool YazmaYetkisiVar(QWidget *w)
{
    if (YazmaYetkisi::Oku(w))
        return true;
    MsgBox(QStringLiteral("Değişiklik yapma yetkiniz yok. Lütfen sistem yetkilisi ile görüşünüz"), vb::OKOnly,
           QStringLiteral("Uyarı"));
    return false;
}

bool AcmaYetkisiVar(const QWidget *pencere)
{
    if (YazmaYetkisi::Acilabilir(pencere))
        return true;
    YazmaYetkisi::AcmaYetkisiYok();
    return false;
}
