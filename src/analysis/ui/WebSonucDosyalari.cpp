#include "analysis/ui/WebSonucDosyalari.h"

#include "analysis/WebSonuc.h"
#include "analysis/ui/frmKonuAnalizi.h"
#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"
#include "core/SpreadModel.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/RunGuard.h"

#include <algorithm>

using namespace Qt::StringLiterals;

void WebSonucKonuAnalizHazirla(frmKonuAnalizi &w)
{
    if (w.calisiyor())
        return;
    // The exam number and the course folder as the exam's file holds them, not memory.
    KorvenModule::ExamSettings ayarlar;
    {
        const auto db = KorvenModule::OpenSinavMDB(gSinavID);
        if (!db)
            return;
        if (!KorvenModule::readExamSettings(*db, ayarlar)) {
            Genel_Ayarlar::VeritabaniHatasiGoster(*db, u"frmKonuAnalizi.WebSonucKonuAnalizHazirla"_s);
            return;
        }
    }
    if (ayarlar.aktarilacakSinavNo == 0) {
        MsgBox(
            u"Web Sonuç işlemi gerçekleştirilemedi.\r\nSınav İşlemleri menüsünde Sınav Ayarları ekranından "
            u"Öğrenci Getirme Şekli'ni datadan getir olarak seçiniz ve aktarılacak sınav numarasını "
            u"belirleyiniz."_s,
            vb::Information | vb::OKOnly, u"UYARI!"_s);
        return;
    }
    if (!w.sinifIsaretli(u"Web Sonuç dosyalarını hazırlamak"_s))
        return;
    if (!w.OgrenciKonuAnaliziHesapla())
        return;
    WebSonuc::Sirala(*w.SpKonuOrt);

    WebSonuc::Girdi girdi;
    girdi.klasor = WebSonuc::Klasor(gProgramYolu, gYil);
    girdi.nn = WebSonuc::KlasorNumarasiBul(w.hesapAyarlari().kurumDataYolu);
    girdi.nnn = w.hesapAyarlari().aktarilacakSinavNo;
    girdi.kitapcikSayisi = w.anahtarKitapcikSayisi();

    // The write is one of the window's runs: the window does not close under it, and a change of
    // the exam waits for its end, so the files are made whole from the grid of the exam it began
    // with; the window loads the new exam after the run's box.
    QString hata;
    WebSonuc::Sonuc sonuc;
    RunGuard::Scope calisma(w.calisma());
    if (!calisma)
        return;
    {
        Genel_Ayarlar::KumSaati kum;
        IslemIlerlemesi ilerleme;
        sonuc = WebSonuc::DosyalariYaz(girdi, *w.SpKonuOrt, *w.SpCevap->sheet(), ilerleme, &hata);
    }
    calisma.end();
    switch (sonuc) {
    case WebSonuc::Sonuc::Tamam:
        MsgBox(u"Web Sonuç için dosya hazırlama işlemi tamamlandı."_s, vb::Information | vb::OKOnly,
               u"Açıklama"_s);
        break;
    case WebSonuc::Sonuc::Hata:
        Genel_Ayarlar::HataGoster(0, hata, u"frmKonuAnalizi.WebSonucKonuAnalizHazirla"_s, true);
        break;
    case WebSonuc::Sonuc::Durduruldu: break;
    }
}
