/*
 * Shows an error in a box and, by the overload called and the button pressed, ends the program or
 * returns. installHataKutusu hands Genel_Ayarlar two callbacks that bring reports and notices to
 * their boxes, so it has to run before the first report.
 */
#include "core/ui/HataKutusu.h"

#include "core/Genel_Ayarlar.h"
#include "core/MsgBox.h"
#include "core/ProgramEnd.h"

namespace Genel_Ayarlar {

namespace {
int showBox(long errorNumber, const QString &text, const QString &routine)
{
    ImleciBirak();
    return MsgBox(HataMetni(errorNumber, text, routine), vb::OKCancel | vb::Critical | vb::DefaultButton1,
                  QStringLiteral("Genel HATA"));
}
} // namespace

void HataGoster(long errorNumber, const QString &text, const QString &routine)
{
    showBox(errorNumber, text, routine);
    ProgramEnd();
}

void HataGoster(long errorNumber, const QString &text, const QString &routine, bool)
{
    if (showBox(errorNumber, text, routine) == vb::Cancel)
        ProgramEnd();
}

} // namespace Genel_Ayarlar

void installHataKutusu()
{
    Genel_Ayarlar::setHataPresenter([](const Genel_Ayarlar::GenelHata &e) {
        // The value passed is not read: true only picks the four-argument overload.
        if (e.devam)
            Genel_Ayarlar::HataGoster(e.numara, e.metin, e.rutin, true);
        else
            Genel_Ayarlar::HataGoster(e.numara, e.metin, e.rutin);
    });
    Genel_Ayarlar::setUyariPresenter(
        [](const Genel_Ayarlar::Uyari &u) { MsgBox(u.metin, u.stil, u.baslik); });
}
