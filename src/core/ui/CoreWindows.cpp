#include "core/ui/CoreWindows.h"

#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/ui/Forms.h"
#include "core/ui/YazmaYetkisi.h"
#include "core/ui/frmVersiyonGuncelleInternet.h"

void registerCoreWindows()
{
    Forms::add<frmVersiyonGuncelleInternet>();
    // Activation, wherever it starts, offers an exam whose layout serves the other exam type the
    // standard layout of its own type; the layout is an exam setting, changed only with that
    // command's right.
    KorvenModule::setOptikFormOnayi([](const QString &soru) {
        if (!YazmaYetkisi::KomutYetkisi(YazmaYetkisi::SinavEkleSilKomutu)) {
            MsgBox(soru.section(QStringLiteral("\n\n"), 0, 0)
                       + QStringLiteral("\n\nOptik formu Sınav Ayarları ekranından değiştirme yetkiniz yok. "
                                        "Lütfen sistem yetkilisi ile görüşünüz."),
                   vb::Exclamation, QStringLiteral("DİKKAT"));
            return false;
        }
        return MsgBox(soru, vb::YesNo | vb::Question | vb::DefaultButton1, QStringLiteral("DİKKAT"))
               == vb::Yes;
    });
}
