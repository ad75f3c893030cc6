#include "core/ui/YazmaYetkisi.h"

#include "core/Globals.h"
#include "core/KomutTablosu.h"
#include "core/MsgBox.h"

#include <QVariant>
#include <QWidget>

namespace YazmaYetkisi {

namespace {

constexpr const char *kEtiket = "korvenYazmaYetkisi";

// A window outside every command has no right: a window that was forgotten when the commands
// were tagged is refused rather than let through.
bool komutsuzYetki = false;

} // namespace

void Ver(QWidget *pencere, bool yazma)
{
    if (pencere)
        pencere->setProperty(kEtiket, yazma);
}

void KomutunkiniVer(QWidget *pencere, QStringView anahtar)
{
    Ver(pencere, gAnaVeritabani
                     && KomutTablosu::KomutYazmaYetkisi(*gAnaVeritabani, gKullaniciAdi, anahtar.toString()));
}

bool Oku(const QWidget *w)
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        const QVariant etiket = p->property(kEtiket);
        if (etiket.isValid())
            return etiket.toBool();
    }
    return komutsuzYetki;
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
