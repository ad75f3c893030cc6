// The student window's "Veli Bilgilerini Al": the parents' contacts read from the course
// program's files into the exam's students, under a progress window.

#include "scoring/ui/frmOgrenciGirisi.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/YazmaYetkisi.h"
#include "scoring/KurumProgrami.h"
#include "scoring/PuanHesabiModule.h"

#include <QPushButton>

#include <memory>

using namespace Qt::StringLiterals;

// The refusals come first, so the exam database is opened only when the user may write, no such
// import is running and the path is not blank. The button is off only while the import runs.
void frmOgrenciGirisi::cmdVeliBilgileriAl_Click()
{
    if (!YazmaYetkisiVar(this))
        return;
    using KurumProgrami::VeliDurumu;
    if (KurumProgrami::VeliBilgileriSuruyor())
        return;
    if (gKurumDataYolu.trimmed().isEmpty()) {
        MsgBox(KurumProgrami::YolYokMesaji(), vb::Exclamation, u"Kurum Data Yolu"_s);
        return;
    }
    std::unique_ptr<Db> db = PuanHesabiModule::SinavAc();
    if (!db)
        return;
    KurumProgrami::VeliSonucu sonuc;
    cmdVeliBilgileriAl->setEnabled(false);
    {
        // The inner block ends the progress window's life before the switch below, so no message
        // box opens over it.
        IslemIlerlemesi ilerleme;
        sonuc = KurumProgrami::VeliBilgileriniAl(*db, gKurumDataYolu, &ilerleme);
    }
    // Lets go of the exam database before a box can wait on the user; the error text below comes
    // from sonuc.hata, not from the connection.
    db.reset();
    cmdVeliBilgileriAl->setEnabled(true);
    switch (sonuc.durum) {
    case VeliDurumu::YolYok:
        MsgBox(KurumProgrami::YolYokMesaji(), vb::Exclamation, u"Kurum Data Yolu"_s);
        return;
    case VeliDurumu::DataYok:
        MsgBox(KurumProgrami::DataYokMesaji(gKurumDataYolu), vb::Exclamation, u"Kurum Data"_s);
        return;
    // A refusal ends here without a box.
    case VeliDurumu::Reddedildi: return;
    case VeliDurumu::Hata:
        MsgBox(Genel_Ayarlar::VeritabaniHatasi(sonuc.hata, u"frmOgrenciGirisi.cmdVeliBilgileriAl_Click"_s),
               vb::Critical, windowTitle());
        return;
    case VeliDurumu::Tamam:
    // A stopped import still reports its result, with the exclamation icon in place of the
    // information one.
    case VeliDurumu::Durduruldu: break;
    }
    MsgBox(KurumProgrami::VeliSonucMesaji(sonuc),
           sonuc.durum == VeliDurumu::Durduruldu ? vb::Exclamation : vb::Information, u"Güncellenen"_s);
}
