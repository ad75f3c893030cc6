// The threshold scan window: the stored threshold, the two refusals, the report hooks, the
// options, a refused second start during a scan and the reload on an exam change; and the
// "Web Sonuç" run of the topic-analysis window.

#include "../KonuAnaliziFixture.h"
#include "MsgBoxScript.h"
#include "SonucOkumasi.h"

#include "analysis/WebSonuc.h"
#include "analysis/ui/WebSonucDosyalari.h"
#include "analysis/ui/frmKonuAnalizi.h"
#include "analysis/ui/frmKonuAnaliziBasariSiniri.h"
#include "core/Cp1254.h"
#include "core/SinavBaglami.h"
#include "core/SpreadModel.h"
#include "core/ui/SpreadGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class BasariSiniriPenceresiTest : public KonuAnaliziTest
{
protected:
    void SetUp() override
    {
        KonuAnaliziTest::SetUp();
        onSinifi();
        for (int gruplama : {0, 1})
            frmKonuAnaliziBasariSiniri::setRaporKancasi(
                gruplama, [this, gruplama](frmKonuAnaliziBasariSiniri &f, float esik) {
                    acilanlar.append({gruplama, esik, f.SpSonuc->MaxRows()});
                });
    }
    void TearDown() override
    {
        frmKonuAnaliziBasariSiniri::clearKancalar();
        frmKonuAnalizi::clearKancalar();
        KonuAnaliziTest::TearDown();
    }
    struct Acilan
    {
        int gruplama;
        float esik;
        int satir;
        bool operator==(const Acilan &) const = default;
    };
    QList<Acilan> acilanlar;
};

} // namespace

TEST_F(BasariSiniriPenceresiTest, ThresholdRefusalsAndReports)
{
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(1003, u"7.5"_s, db.get()));
    frmKonuAnaliziBasariSiniri f;
    EXPECT_EQ(f.windowTitle(), u"Netlere Göre Konu Analizi"_s);
    EXPECT_EQ(f.mskAltDeger->displayText(), u"07.50"_s);
    EXPECT_EQ(f.spKonular->MaxRows(), 3);
    EXPECT_EQ(f.SpSinif->MaxRows(), 1);
    EXPECT_TRUE(f.optdeger[0]->isChecked());
    EXPECT_TRUE(f.optSiralama[0]->isChecked());
    EXPECT_FALSE(f.ChkSayfaBasi->isEnabled());
    f.optSiralama[1]->setChecked(true);
    EXPECT_TRUE(f.ChkSayfaBasi->isEnabled());
    f.optSiralama[0]->setChecked(true);
    EXPECT_FALSE(f.ChkSayfaBasi->isEnabled());

    // Each refusal comes after the box text was stored.
    f.mskAltDeger->setText(u"45."_s);
    EXPECT_EQ(f.mskAltDeger->displayText(), u"45.__"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Konu Analizi İçin En Az 1 Konu Seçilmelidir."_s);
        f.cmdYazdir->click();
        EXPECT_EQ(boxes.titles(), QStringList{u"Açıklama"_s});
        EXPECT_EQ(KorvenModule::GenelDegerOku(1003, db.get()), u"45.__"_s);
    }
    f.picKonuSelectAll->click();
    EXPECT_EQ(f.spKonular->GetText(3, 1), u"1"_s);
    f.mskAltDeger->setText(u"30.00"_s);
    {
        MsgBoxScript boxes;
        boxes.expect(u"Konu Analizi İçin En Az 1 Sınıf Seçilmelidir."_s);
        f.cmdYazdir->click();
        EXPECT_EQ(KorvenModule::GenelDegerOku(1003, db.get()), u"30.00"_s);
    }
    EXPECT_TRUE(acilanlar.isEmpty());

    // Topic 11 of class 10A: six students at 100 %, two at 75 % (3 right, 1 blank) and two at 0 %
    // (3 wrong, 1 blank: a negative net). A half-typed threshold scans at 50.
    f.picSinifSelectAll->click();
    f.mskAltDeger->setText(u"45."_s);
    f.cmdYazdir->click();
    ASSERT_EQ(acilanlar.size(), 1);
    EXPECT_EQ(acilanlar[0].gruplama, 0);
    EXPECT_FLOAT_EQ(acilanlar[0].esik, 50.0f);
    EXPECT_EQ(f.netSiniri(), 50.0f);
    // Below 50: the two students at 0 % on topic 11 and everybody on the topics they never answered.
    const int kucuk = acilanlar[0].satir;
    EXPECT_GT(kucuk, 2);
    EXPECT_EQ(f.SpSonuc->GetText(1, 16), u"1"_s);

    // The other side, grouped by student; the report opens even when empty.
    f.optdeger[1]->setChecked(true);
    f.optSiralama[1]->setChecked(true);
    f.mskAltDeger->setText(u"99.99"_s);
    f.cmdYazdir->click();
    ASSERT_EQ(acilanlar.size(), 2);
    EXPECT_EQ(acilanlar[1].gruplama, 1);
    EXPECT_EQ(acilanlar[1].satir, 6);
    f.picKonuSelectNone->click();
    f.spKonular->SetText(2, 1, u"1"_s); // a Matematik topic: nobody answered it
    f.cmdYazdir->click();
    ASSERT_EQ(acilanlar.size(), 3);
    EXPECT_EQ(acilanlar[2].satir, 0);
}

// The report carries the results the scan read: read in the scan's run, before it scans, under
// its progress window ("Sonuçların Denetlenmesi").
TEST_F(BasariSiniriPenceresiTest, TheScanReadsTheResultsItsReportCarriesUnderItsProgress)
{
    frmKonuAnaliziBasariSiniri f;
    f.picKonuSelectAll->click();
    f.picSinifSelectAll->click();
    SonucOkumasi okuma;
    f.cmdYazdir->click();
    ASSERT_TRUE(okuma.okundu);
    EXPECT_EQ(okuma.pencere, u"Sonuçların Denetlenmesi"_s);
    EXPECT_EQ(acilanlar.size(), 1);
}

TEST_F(BasariSiniriPenceresiTest, SecondStartRefusedAndExamChangeReloads)
{
    frmKonuAnaliziBasariSiniri f;
    f.picKonuSelectAll->click();
    f.picSinifSelectAll->click();
    bool calisiyordu = false, yazdirAcikti = true, kapandi = true;
    QTimer::singleShot(0, &f, [&] {
        calisiyordu = f.calisiyor();
        yazdirAcikti = f.cmdYazdir->isEnabled();
        f.NetlereGoreKonuAnaliziHesapla(); // refused while the scan runs
        f.show();
        kapandi = f.close();
    });
    f.cmdYazdir->click();
    EXPECT_TRUE(calisiyordu);
    EXPECT_FALSE(yazdirAcikti);
    EXPECT_FALSE(kapandi);
    EXPECT_EQ(acilanlar.size(), 1);
    EXPECT_TRUE(f.cmdYazdir->isEnabled());

    // A change of the active exam reloads the lists (ticks cleared).
    ASSERT_TRUE(db->exec(u"DELETE FROM Sorular WHERE DersID = 2"_s));
    SinavBaglami::instance().bildir();
    EXPECT_EQ(f.spKonular->MaxRows(), 1);
    EXPECT_EQ(f.SpSinif->GetText(1, 1), u"0"_s);
    EXPECT_EQ(f.SpSonuc->MaxRows(), 0);
}

TEST_F(BasariSiniriPenceresiTest, WebResultFilesFromTheTopicWindow)
{
    frmKonuAnalizi::setWebSonucKancasi(&WebSonucKonuAnalizHazirla);
    frmKonuAnalizi f;
    f.picSelectAll->click();
    const QString klasor = WebSonuc::Klasor(gProgramYolu, gYil);
    // The exam number and the course folder are the exam's file's: this copy's memory holds
    // another copy's older values.
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(6, u"C:\\KurumYonetim\\03\\Data\\"_s, db.get()));
    gKurumDataYolu = u"C:\\KurumYonetim\\05\\Data\\"_s;

    ASSERT_TRUE(KorvenModule::GenelDegerYaz(16, 0, db.get()));
    gAktarilacakSinavNo = 12;
    {
        MsgBoxScript boxes;
        boxes.expect(
            u"Web Sonuç işlemi gerçekleştirilemedi.\r\nSınav İşlemleri menüsünde Sınav Ayarları ekranından "
            u"Öğrenci Getirme Şekli'ni datadan getir olarak seçiniz ve aktarılacak sınav numarasını "
            u"belirleyiniz."_s);
        f.cmdWebSonuc->click();
        EXPECT_EQ(boxes.titles(), QStringList{u"UYARI!"_s});
    }
    EXPECT_EQ(f.SpKonuOrt->MaxRows(), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(klasor).filePath(u"KorvenKonular03-000.Txt"_s)));

    ASSERT_TRUE(KorvenModule::GenelDegerYaz(16, 12, db.get()));
    gAktarilacakSinavNo = 0;
    {
        MsgBoxScript boxes;
        boxes.expect(u"Web Sonuç için dosya hazırlama işlemi tamamlandı."_s);
        f.cmdWebSonuc->click();
        EXPECT_EQ(boxes.titles(), QStringList{u"Açıklama"_s});
    }
    QStringList konular, cevaplar;
    ASSERT_TRUE(Cp1254::readLines(QDir(klasor).filePath(u"KorvenKonular03-012.Txt"_s), konular));
    ASSERT_TRUE(Cp1254::readLines(QDir(klasor).filePath(u"KorvenCevaplar03-012.Txt"_s), cevaplar));
    EXPECT_EQ(konular.size(), 10);
    EXPECT_TRUE(konular[0].startsWith(u"12,1,'Ali Can','A','1_11_"_s)) << konular[0].toStdString();
    EXPECT_EQ(cevaplar.size(), f.SpCevap->MaxRows());
    EXPECT_EQ(cevaplar[0], u"'Türkçe',1,'Sözcükte Anlam',11,1,'A',4,'A',1,'',1,''"_s);
    gKurumDataYolu.clear();
}
