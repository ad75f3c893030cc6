// The past-exams window: its lists at load, setting 1004, the table and chart after "&Hesapla",
// the rules that empty the table, the line and bar switch, Print's refusal and reports, the
// reload on an exam change and the hand-over to the topic window.

#include "../GecmisSinavFixture.h"
#include "BoyananIlerleme.h"
#include "IlerlemeSirasi.h"
#include "MsgBoxScript.h"
#include "SonucOkumasi.h"

#include "core/RunPacing.h"
#include "core/SinavBaglami.h"
#include "core/SpreadModel.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/ShowModal.h"
#include "core/ui/SpreadGrid.h"
#include "history/arDikeyGecmisSinav.h"
#include "history/arGecmisSinavlarGrafik.h"
#include "history/ui/FrmGecmisSivanlarKonuAnalizListesi.h"
#include "history/ui/frmGecmisSinavlar.h"
#include "reports/ui/ReportPreview.h"

#include <QApplication>
#include <QBarSeries>
#include <QChart>
#include <QCheckBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

const QString TC = u"12345678950"_s;

class GecmisSinavlarPenceresiTest : public GecmisSinavTest
{
protected:
    void SetUp() override
    {
        GecmisSinavTest::SetUp();
        sinav(2011, 1, QDate(2011, 11, 1), 1, u"Eski"_s);
        onceki = sinav(2012, 2, QDate(2013, 1, 10), 1, u"Ocak"_s);
        aktif = sinav(2012, 3, QDate(2013, 3, 15), 1, u"Mart"_s);
        // An exam is scored while it is the active one: its activation comes before its results.
        ASSERT_TRUE(KorvenModule::SinavAktifEt(aktif));
        for (const auto &[id, yil] : {std::pair{onceki, 2012}, {aktif, 2012}}) {
            auto db = ac(id, yil);
            const int o = ogrenci(*db, 5, u"Ali"_s, u"Veli"_s, TC, u"12"_s, u"A"_s);
            puan(*db, o, 1, id == aktif ? 350.25 : 310, 4);
            puan(*db, o, 2, id == aktif ? 330 : 300, 9);
            ogrenci(*db, 6, u"Can"_s, u"Kaya"_s, u"2"_s, u"12"_s, u"B"_s);
        }
    }
    void TearDown() override
    {
        setModalHandler({});
        GecmisSinavTest::TearDown();
    }
    // Ticks class 12A and makes Ali the chosen student.
    void ogrenciSec(frmGecmisSinavlar &f)
    {
        ASSERT_EQ(f.SpSinif->GetText(1, 2), u"12A"_s);
        f.SpSinif->SetText(1, 1, u"1"_s);
        emit f.SpSinif->ButtonClicked(1, 1, 1);
        ASSERT_EQ(f.SpOgrenci->MaxRows(), 1);
        EXPECT_EQ(f.SpOgrenci->ActiveRow(), 1);
    }
    void hesapla(frmGecmisSinavlar &f)
    {
        ogrenciSec(f);
        f.cmdHesapla->click();
    }
    int onceki = 0, aktif = 0;
};

TEST_F(GecmisSinavlarPenceresiTest, YuklenirkenListelerVeAyar)
{
    frmGecmisSinavlar f;
    EXPECT_EQ(f.windowTitle(), u"Geçmiş Sınavların Karşılaştırılması-Öğrenci"_s);
    ASSERT_EQ(f.SpYillar->MaxRows(), 2);
    EXPECT_EQ(f.SpYillar->GetText(1, 2), u"2012-2013"_s);
    EXPECT_EQ(f.SpYillar->GetText(1, 1), u"1"_s);
    EXPECT_TRUE(f.SpYillar->sheet()->GetLock(1, 1));
    EXPECT_EQ(f.SpYillar->GetText(2, 2), u"2011-2012"_s);
    EXPECT_EQ(f.SpYillar->GetText(2, 1), u"0"_s);
    EXPECT_FALSE(f.SpYillar->sheet()->GetLock(2, 1));
    EXPECT_EQ(f.SpSinif->MaxRows(), 2);
    EXPECT_EQ(f.SpOgrenci->MaxRows(), 0); // until a class is ticked
    EXPECT_GT(f.SpTip->MaxRows(), 0);
    EXPECT_EQ(f.SpTip->GetText(1, 3), u"1"_s);
    EXPECT_EQ(f.TxtSinavSayisi->text(), u"99"_s);
    EXPECT_EQ(f.TxtSinavSayisi->maxLength(), 3);
    EXPECT_TRUE(f.OpTCKimlik->isChecked());
    EXPECT_TRUE(f.OpPuan->isChecked());
    EXPECT_TRUE(f.optBar->isChecked());
    EXPECT_TRUE(f.chkTabloGrafik->isChecked());
    for (const char16_t *ad : {u"fraSinifSecim", u"fraYillar", u"fraTipler", u"fraKarsilastir",
                               u"fraSiralama", u"fraTablo", u"fraGrafik", u"fraGrafikTipi"})
        EXPECT_NE(f.findChild<QWidget *>(QString::fromUtf16(ad)), nullptr);

    // "3", Hesapla, open again: "3", stored under its name.
    f.TxtSinavSayisi->setText(u"3"_s);
    f.cmdHesapla->click();
    frmGecmisSinavlar yeni;
    EXPECT_EQ(yeni.TxtSinavSayisi->text(), u"3"_s);
    auto db = ac(aktif, 2012);
    EXPECT_EQ(db->scalar(u"SELECT AlanAd FROM GenelDegerler WHERE AlanID = 1004"_s).toString(),
              u"Değerlendirilecek Sınav Sayısı"_s);
}

TEST_F(GecmisSinavlarPenceresiTest, HesaplaTabloyuVeGrafigiDoldurur)
{
    frmGecmisSinavlar f;
    // Only the first two score types.
    for (int r = 3; r <= f.SpTip->MaxRows(); ++r)
        f.SpTip->SetText(r, 3, u"0"_s);
    hesapla(f);
    ASSERT_EQ(f.SpPuan->MaxRows(), 2);
    EXPECT_EQ(f.SpPuan->GetText(1, 3), u"Ocak"_s);
    EXPECT_EQ(f.SpPuan->GetText(2, 5), u"350.250"_s);
    EXPECT_EQ(f.SpPuan->GetText(2, 6), u"4/2"_s);
    QChart *c = f.grafik();
    ASSERT_EQ(c->series().size(), 1);
    auto *bar = qobject_cast<QBarSeries *>(c->series().first());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->count(), 2); // one set per exam
    EXPECT_EQ(f.ekranGrafigi().kategoriler.size(), 2);

    // Lines at once, without a new computation; bars again.
    f.optLine->click();
    EXPECT_EQ(f.grafik()->series().size(), 2);
    EXPECT_NE(qobject_cast<QLineSeries *>(f.grafik()->series().first()), nullptr);
    f.optBar->click();
    EXPECT_NE(qobject_cast<QBarSeries *>(f.grafik()->series().first()), nullptr);

    // The chart view hides the table frame; the table stays.
    f.show();
    f.optGrafik->click();
    EXPECT_FALSE(f.fraTablo->isVisible());
    EXPECT_TRUE(f.fraGrafik->isVisible());
    EXPECT_TRUE(f.fraGrafikTipi->isVisible());
    EXPECT_FALSE(f.chkTabloGrafik->isVisible());
    f.optTablo->click();
    EXPECT_TRUE(f.fraTablo->isVisible());
    EXPECT_EQ(f.SpPuan->MaxRows(), 2);

    // Tick-all of the types keeps the table; the chart still reads the computed groups.
    f.picSelectAll2->click();
    EXPECT_EQ(f.SpPuan->MaxRows(), 2);
    EXPECT_TRUE(f.picSelectNone2->isVisible());
    // Clicking one type tick empties it.
    emit f.SpTip->ButtonClicked(1, 3, 0);
    EXPECT_EQ(f.SpPuan->MaxRows(), 0);
}

// After a commit "Hesapla" reads each exam by its state (a whole school's stored results): the
// check's step of a run from the press, its window standing, named and drawn, before the first
// stored result is read, "Hesapla" and the window's other controls off, and a reader's call asked
// then answered within the run. Pressed again with nothing committed since (the count it
// remembers written as it stands), it reads no stored result. "Durdur" in the check leaves no
// table and shows no box.
TEST_F(GecmisSinavlarPenceresiTest, HesaplaReadsTheExamsUnderTheChecksProgressFromThePress)
{
    const QString denetim = u"Sonuçların Denetlenmesi"_s;
    frmGecmisSinavlar f;
    f.show();
    ogrenciSec(f);
    const auto baskaBirYazimlar = [&] {
        for (const int id : {onceki, aktif})
            ASSERT_TRUE(baskaBirYazim(*ac(id, 2012)));
    };
    baskaBirYazimlar();
    {
        BoyananIlerleme boya;
        QStringList acikKontroller;
        bool boyaliydi = false;
        bool yanitlandi = false;
        bool calisirkenYanitlandi = false;
        SonucOkumasi okuma([&] {
            for (QWidget *k :
                 std::initializer_list<QWidget *>{f.cmdHesapla, f.cmdYazdir, f.cmdCikis,
                                                  f.CmdKonuAnalizListesi, f.fraOgrenci, f.fraTipler})
                if (k->isEnabled())
                    acikKontroller << k->objectName();
            boyaliydi = boya.boyandi();
            QMetaObject::invokeMethod(
                &f,
                [&] {
                    yanitlandi = true;
                    calisirkenYanitlandi = RunPacing::runWorking();
                },
                Qt::QueuedConnection);
        });
        MsgBoxScript kutular;
        f.cmdHesapla->click();
        ASSERT_TRUE(okuma.okundu);
        EXPECT_EQ(okuma.pencere, denetim);
        EXPECT_TRUE(boyaliydi);
        EXPECT_EQ(acikKontroller, QStringList{});
        EXPECT_TRUE(yanitlandi);
        EXPECT_TRUE(calisirkenYanitlandi);
        EXPECT_EQ(kutular.count(), 0);
        EXPECT_EQ(f.SpPuan->MaxRows(), 2);
        EXPECT_TRUE(f.cmdHesapla->isEnabled());
    }
    {
        SonucOkumasi okuma;
        f.cmdHesapla->click();
        EXPECT_FALSE(okuma.okundu);
        EXPECT_EQ(f.SpPuan->MaxRows(), 2);
    }
    baskaBirYazimlar();
    IlerlemeSirasi sira(denetim);
    MsgBoxScript durdurulunca;
    f.cmdHesapla->click();
    EXPECT_EQ(sira.basliklar(), QStringList{denetim});
    EXPECT_EQ(durdurulunca.count(), 0);
    EXPECT_EQ(f.SpPuan->MaxRows(), 0);
    EXPECT_TRUE(f.cmdHesapla->isEnabled());
}

// At 1366 × 900 the table's captions ("Sınav Kodu") and cells read whole, a rank of a large
// course ("1106/12500") too.
TEST_F(GecmisSinavlarPenceresiTest, TabloBasliklariVeHucreleriTamOkunur)
{
    frmGecmisSinavlar f;
    f.show();
    hesapla(f);
    ASSERT_EQ(f.SpPuan->MaxRows(), 2);
    f.SpPuan->SetText(2, 6, u"1106/12500"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(ColumnFit::cutCaptions(f.SpPuan), QStringList());
    for (int r = 1; r <= f.SpPuan->MaxRows(); ++r)
        for (int c = 2; c <= f.SpPuan->MaxCols(); ++c) {
            if (!f.SpPuan->sheet()->GetColHidden(c)) {
                EXPECT_TRUE(ColumnFit::cellFits(f.SpPuan, r, c)) << f.SpPuan->GetText(r, c).toStdString();
            }
        }
}

TEST_F(GecmisSinavlarPenceresiTest, TabloyuBosaltanOlaylar)
{
    const struct
    {
        const char *olay;
        std::function<void(frmGecmisSinavlar &)> yap;
    } olaylar[] = {
        {"yil", [](frmGecmisSinavlar &f) { emit f.SpYillar->ButtonClicked(2, 1, 1); }},
        {"ders", [](frmGecmisSinavlar &f) { f.OpDers->click(); }},
        {"ogrenci", [](frmGecmisSinavlar &f) { emit f.SpOgrenci->LeaveRow(1, 2); }},
        {"sinav", [](frmGecmisSinavlar &) { SinavBaglami::instance().bildir(); }},
    };
    for (const auto &o : olaylar) {
        frmGecmisSinavlar f;
        hesapla(f);
        ASSERT_EQ(f.SpPuan->MaxRows(), 2) << o.olay;
        o.yap(f);
        EXPECT_EQ(f.SpPuan->MaxRows(), 0) << o.olay;
    }
    // The subject list comes ticked with the codes hidden.
    frmGecmisSinavlar f;
    f.OpDers->click();
    ASSERT_GT(f.SpTip->MaxRows(), 0);
    EXPECT_EQ(f.SpTip->GetText(1, 2), u"Türkçe"_s);
    EXPECT_EQ(f.SpTip->GetText(1, 4), u"TRK"_s);
    EXPECT_EQ(f.SpTip->GetText(1, 3), u"1"_s);
}

// A student chosen with the arrow keys is the chosen one. By name, a student whom a namesake of
// the active exam shares the name with still sees his own row of the active exam, and the window
// says why no earlier exam is there.
TEST_F(GecmisSinavlarPenceresiTest, KlavyeyleSecilenAdasinKendiSatiriVeUyari)
{
    {
        auto db = ac(aktif, 2012);
        puan(*db, ogrenci(*db, 7, u"Ali"_s, u"Veli"_s, {}, u"12"_s, u"B"_s), 1, 222, 8);
    }
    frmGecmisSinavlar f;
    f.show();
    for (int r = 1; r <= 2; ++r) {
        f.SpSinif->SetText(r, 1, u"1"_s);
        emit f.SpSinif->ButtonClicked(r, 1, 1);
    }
    ASSERT_EQ(f.SpOgrenci->MaxRows(), 3); // Ali (12A), Can and Ali (12B)
    ASSERT_EQ(f.SpOgrenci->GetText(3, 2), u"7"_s);
    f.SpOgrenci->setFocus();
    QTest::keyClick(f.SpOgrenci, Qt::Key_Down);
    QTest::keyClick(f.SpOgrenci, Qt::Key_Down);
    ASSERT_EQ(f.SpOgrenci->ActiveRow(), 3);

    f.opAdSoyad->click();
    {
        MsgBoxScript kutular;
        kutular.expect(u"Seçilen öğrencinin adı ve soyadı bu sınavda başka bir öğrencide de var."_s);
        f.cmdHesapla->click();
        EXPECT_FALSE(kutular.pending());
    }
    ASSERT_EQ(f.SpPuan->MaxRows(), 1);
    EXPECT_EQ(f.SpPuan->GetText(1, 3), u"Mart"_s);
    EXPECT_EQ(f.SpPuan->GetText(1, 5), u"222.000"_s);

    // By identity number (none: number and names) he is told apart, and nothing is said.
    f.OpTCKimlik->click();
    MsgBoxScript kutular;
    f.cmdHesapla->click();
    EXPECT_EQ(kutular.count(), 0);
    ASSERT_EQ(f.SpPuan->MaxRows(), 1);
    EXPECT_EQ(f.SpPuan->GetText(1, 5), u"222.000"_s);
}

TEST_F(GecmisSinavlarPenceresiTest, YazdirSeciliSinavIster)
{
    frmGecmisSinavlar f;
    f.cmdYazdir->click(); // an empty table: nothing
    hesapla(f);
    f.picSelectNone1->click();
    {
        MsgBoxScript boxes;
        boxes.expect(u"Seçili sınav bulunamadı. Sınav seçimi yaptıktan sonra tekrar deneyiniz."_s);
        f.cmdYazdir->click();
        EXPECT_EQ(boxes.titles(), QStringList{u"Açıklama"_s});
    }
    EXPECT_TRUE(f.findChildren<ReportPreview *>().isEmpty());

    // Table report with its pictures, then the chart report.
    f.SpPuan->SetText(2, 1, u"1"_s);
    for (int r = 3; r <= f.SpTip->MaxRows(); ++r)
        f.SpTip->SetText(r, 3, u"0"_s);
    f.cmdYazdir->click();
    QList<ReportPreview *> onizlemeler = f.findChildren<ReportPreview *>();
    ASSERT_EQ(onizlemeler.size(), 1);
    auto *tablo = dynamic_cast<arDikeyGecmisSinav *>(onizlemeler.first()->report());
    ASSERT_NE(tablo, nullptr);
    EXPECT_EQ(f.grafikResimleri().size(), 2);
    EXPECT_EQ(f.grafikResimleri().first().size(), QSize(240, 220));
    onizlemeler.first()->ensureRun();
    EXPECT_EQ(tablo->pages().pages[0].itemsNamed(u"fldSinavAdi"_s).size(), 1);
    onizlemeler.first()->close();
    QApplication::processEvents();

    f.optGrafik->click();
    f.cmdYazdir->click();
    onizlemeler = f.findChildren<ReportPreview *>();
    ASSERT_FALSE(onizlemeler.isEmpty());
    EXPECT_NE(dynamic_cast<arGecmisSinavlarGrafik *>(onizlemeler.last()->report()), nullptr);
    for (ReportPreview *p : onizlemeler)
        p->close();
    QApplication::processEvents();
}

TEST_F(GecmisSinavlarPenceresiTest, KonuAnalizListesiPencereyiKapatipAcilir)
{
    auto *f = new frmGecmisSinavlar;
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    QPointer<frmGecmisSinavlar> izle(f);
    QString acilan;
    bool gizli = false;
    setModalHandler([&](QDialog *d) {
        acilan = d->objectName();
        gizli = izle && !izle->isVisible();
        return int(QDialog::Rejected);
    });
    f->CmdKonuAnalizListesi->click();
    EXPECT_EQ(acilan, u"FrmGecmisSivanlarKonuAnalizListesi"_s);
    EXPECT_TRUE(gizli);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(izle.isNull());
}

} // namespace
