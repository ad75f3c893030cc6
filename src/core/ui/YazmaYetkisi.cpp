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
    if (pencere)
        pencere->setProperty(kKomut, anahtar.toString());
}

bool Oku(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        const QVariant etiket = p->property(kEtiket);
        if (etiket.isValid())
            return etiket.toBool();
        const QVariant komut = p->property(kKomut);
        if (komut.isValid())
            return KomutYetkisi(komut.toString());
    }
    return komutsuzYetki;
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
