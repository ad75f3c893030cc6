// The net-list windows driven as a user does.

#include "../NetListesiFixture.h"
#include "IlerlemeGozlemi.h"
#include "IlerlemeSirasi.h"
#include "MsgBoxScript.h"
#include "OkuyucuCagrisi.h"
#include "SonucOkumasi.h"

#include "core/RunPacing.h"
#include "core/SinavBaglami.h"
#include "core/SpreadModel.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/ShowModal.h"
#include "core/ui/frmIslem.h"
#include "core/ui/SpreadGrid.h"
#include "lists/ui/frmDersNetListesi.h"
#include "lists/ui/frmTestNetListesi.h"
#include "reports/ui/ReportPreview.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolButton>

using namespace Qt::StringLiterals;
using NetListeleri::ListeTuru;

namespace {

// Reports shown while it lives: their names and page counts, each run once.
class RaporKaydi
{
public:
    RaporKaydi()
    {
        m_onceki = setModalHandler([this](QDialog *d) {
            auto *p = qobject_cast<ReportPreview *>(d);
            EXPECT_TRUE(p);
            if (!p)
                return int(QDialog::Rejected);
            p->ensureRun();
            acilanlar << p->report()->name() + u":"_s + QString::number(p->report()->pages().count());
            return int(QDialog::Rejected);
        });
    }
    ~RaporKaydi() { setModalHandler(m_onceki); }
    QStringList acilanlar;

private:
    ModalHandler m_onceki;
};

class PencereTest : public NetListesiTest
{
protected:
    void SetUp() override
    {
        NetListesiTest::SetUp();
        const int a = ogrenci(5, u"Ali"_s, u"9"_s, u"A"_s);
        const int b = ogrenci(3, u"Can"_s, u"10"_s, u"A"_s);
        cevap(a, 1, 10, 2, 28, 9.5);
        cevap(b, 1, 12, 0, 28, 12.0);
        cevap(b, 4, 8, 4, 28, 7.0);
    }
};

TEST_F(PencereTest, TestListSwitchesKindKeepsClassTicksAndEmptiesRows)
{
    frmTestNetListesi w;
    EXPECT_EQ(w.windowTitle(), u"Test Bazında Net Listeleri"_s);
    EXPECT_EQ(w.LblSinavTuru->text(), u"YGS"_s);
    ASSERT_EQ(w.SpSinif->MaxRows(), 2);
    EXPECT_EQ(w.SpSinif->GetText(1, 2), u"10A"_s);
    ASSERT_EQ(w.SpTest->MaxRows(), 1);
    EXPECT_EQ(w.SpTest->GetText(1, 1), u"1"_s);
    EXPECT_TRUE(w.SpTest->GetLock(1, 1)); // the only test stays ticked
    EXPECT_EQ(w.SpSonuc->MaxCols(), 20);

    w.SpSinif->SetText(2, 1, u"0"_s); // 9A left out
    MsgBoxScript script;
    script.expect(u"Hesaplama İşlemi Tamamlandı."_s);
    w.cmdHesapla->click();
    ASSERT_EQ(w.SpSonuc->MaxRows(), 1);

    w.OpDers->setChecked(true);
    EXPECT_EQ(w.SpSonuc->MaxCols(), 40);
    EXPECT_EQ(w.SpSonuc->MaxRows(), 0);
    EXPECT_EQ(w.SpTest->GetText(1, 1), u"1"_s);
    EXPECT_EQ(w.SpSinif->GetText(2, 1), u"0"_s);

    // Print without rows; nothing ticked; then a list and its print.
    script.expect(u"Test Net Listesi İçin Sınıf ve Test Seçip Hesaplama İşlemi Yapılmalıdır."_s);
    w.cmdYazdir->click();
    w.picSelectAllSinif->click();
    w.picSelectNoneSinif->click();
    script.expect(u"Test Bazında Net Listesi İçin Sınıf Seçiniz."_s);
    w.cmdHesapla->click();
    w.picSelectAllSinif->click();
    w.OpTest->setChecked(true);
    script.expect(u"Hesaplama İşlemi Tamamlandı."_s);
    w.cmdHesapla->click();
    EXPECT_EQ(w.SpSonuc->GetText(1, 3), u"Can Soy"_s);
    EXPECT_EQ(w.SpSonuc->GetText(1, 20), u"19.00"_s);
    RaporKaydi raporlar;
    w.cmdYazdir->click();
    EXPECT_EQ(raporlar.acilanlar, (QStringList{u"arTestNetListesi:1"_s}));
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(script.titles().value(0), u"Açıklama"_s);
}

// "Hesapla" is a run from the press to its box: the check of the results and the list, in one
// progress window that stands until the box, with the list's count, and the buttons the run
// refuses drawn grey meanwhile.
TEST_F(PencereTest, TestListsRunShowsItsStepsFromThePressToItsBox)
{
    frmTestNetListesi w;
    w.show();
    QApplication::processEvents();
    int griCizim = 0;
    struct Cizim : QObject
    {
        int *sayi = nullptr;
        bool eventFilter(QObject *, QEvent *e) override
        {
            *sayi += e->type() == QEvent::Paint && RunPacing::insideRunTurn();
            return false;
        }
    } cizim;
    cizim.sayi = &griCizim;
    w.cmdCikis->installEventFilter(&cizim);
    IlerlemeGozlemi gozlem;
    w.cmdHesapla->click();
    w.cmdCikis->removeEventFilter(&cizim);
    EXPECT_EQ(gozlem.basliklar, (QStringList{u"Sonuçların Denetlenmesi"_s, u"Test Bazında Net Listesi"_s}));
    EXPECT_EQ(gozlem.bosluklar, QStringList{});
    EXPECT_TRUE(gozlem.kutudaPencere);
    EXPECT_EQ(gozlem.kutular, QStringList{u"Hesaplama İşlemi Tamamlandı."_s});
    EXPECT_GT(griCizim, 0);
    EXPECT_EQ(w.SpSonuc->MaxRows(), 2);
}

// A net list computed before another program made the results old is never printed: the press
// asks again, says so, and empties the list.
TEST_F(PencereTest, TestListPrintAsksAtThePressWhetherTheResultsAreCurrent)
{
    frmTestNetListesi w;
    MsgBoxScript script;
    script.expect(u"Hesaplama İşlemi Tamamlandı."_s);
    w.cmdHesapla->click();
    ASSERT_EQ(w.SpSonuc->MaxRows(), 2);
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, db.get()));
    script.expect(u"sınavın sonuçları güncel değil"_s);
    RaporKaydi raporlar;
    w.cmdYazdir->click();
    EXPECT_FALSE(script.pending());
    EXPECT_EQ(script.count(), 2);
    EXPECT_TRUE(raporlar.acilanlar.isEmpty());
    EXPECT_EQ(w.SpSonuc->MaxRows(), 0);
}

// A commit since the list was computed (one that changes nothing of the results) makes "Yazdır"
// read the results again: the check's step of the press, its progress window standing, named,
// before the first stored result is read, the program's other controls waiting. "Durdur" there
// prints nothing, shows no box and keeps the list.
TEST_F(PencereTest, TestListPrintReadsTheResultsAgainUnderTheChecksProgress)
{
    const QString denetim = u"Sonuçların Denetlenmesi"_s;
    frmTestNetListesi w;
    {
        MsgBoxScript script;
        script.allowAny();
        w.cmdHesapla->click();
    }
    // The computation's window goes at the event loop's turn after its run.
    QApplication::processEvents();
    ASSERT_EQ(w.SpSonuc->MaxRows(), 2);
    for (const bool durdur : {false, true}) {
        SCOPED_TRACE(durdur ? "stopped in the check" : "not stopped");
        ASSERT_TRUE(baskaBirYazim(*db));
        MsgBoxScript kutular;
        RaporKaydi raporlar;
        if (durdur) {
            IlerlemeSirasi sira(denetim);
            w.cmdYazdir->click();
            EXPECT_EQ(sira.basliklar(), QStringList{denetim});
            EXPECT_TRUE(raporlar.acilanlar.isEmpty());
        } else {
            bool bekliyordu = false;
            SonucOkumasi okuma([&] { bekliyordu = RunPacing::runWorking(); });
            w.cmdYazdir->click();
            ASSERT_TRUE(okuma.okundu);
            EXPECT_EQ(okuma.pencere, denetim);
            EXPECT_TRUE(bekliyordu);
            EXPECT_EQ(raporlar.acilanlar.size(), 1);
        }
        EXPECT_EQ(kutular.count(), 0);
        EXPECT_EQ(w.SpSonuc->MaxRows(), 2);
    }
}

TEST_F(PencereTest, TestListFollowsTheActiveExam)
{
    frmTestNetListesi w;
    MsgBoxScript script;
    script.expect(u"Hesaplama İşlemi Tamamlandı."_s);
    w.cmdHesapla->click();
    ASSERT_EQ(w.SpSonuc->MaxRows(), 2);
    db.reset();
    const int lys = addExam(2011, 2, 2);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(lys));
    EXPECT_EQ(w.LblSinavTuru->text(), u"LYS"_s);
    EXPECT_EQ(w.SpSinif->MaxRows(), 0);
    EXPECT_GE(w.SpTest->MaxRows(), 1);
    EXPECT_EQ(w.SpSonuc->MaxRows(), 0);
}

TEST_F(PencereTest, SubjectListRefusesWhatIsMissingAndPrintsEachKind)
{
    frmDersNetListesi w;
    EXPECT_EQ(w.windowTitle(), u"Ders Bazında Net Listeleri"_s);
    ASSERT_EQ(w.SpDers->MaxRows(), 4);
    EXPECT_EQ(w.SpDers->GetText(4, 2), u"Fen Bilimleri"_s);
    w.OpDers->setChecked(true);
    EXPECT_EQ(w.SpDers->MaxRows(), 9);
    w.OpTest->setChecked(true);

    MsgBoxScript script;
    for (int tur : {0, 2}) {
        w.OpListe[tur]->setChecked(true);
        script.expect(tur == 0 ? u"Liste İçin En Az 1 Adet Ders Seçilmiş Olmalıdır."_s
                               : u"Liste İçin En Az 1 Ders ve En Az 1 Sınıf Seçilmiş Olmalıdır."_s);
        w.liste_al->click();
    }
    w.SpDers->SetText(1, 1, u"1"_s);
    w.SpDers->SetText(4, 1, u"1"_s);
    w.OpListe[0]->setChecked(true);
    script.expect(u"Liste İçin En Az 1 Adet Sınıf Seçilmiş Olmalıdır."_s);
    w.liste_al->click();
    EXPECT_FALSE(script.pending());

    w.picSelectAllSinif->click();
    RaporKaydi raporlar;
    for (int tur : {0, 1, 2, 3}) {
        w.OpListe[tur]->setChecked(true);
        w.liste_al->click();
    }
    EXPECT_EQ(raporlar.acilanlar,
              (QStringList{u"arDersNetleriOgrenci:2"_s, u"arDersNetleriSinif:3"_s,
                           u"arDersNetAnaliziSinif:2"_s, u"arDersNetAnaliziSinifGrafik:1"_s}));
    EXPECT_EQ(w.cw.size(), 1);
    EXPECT_EQ(w.cw.value(0).size(), QSize(1000, 500));
    EXPECT_FALSE(w.calisiyor());
}

// "Hesapla" starts the run at the press: its first step, the check of the results (a whole
// school's take a while), shows its progress window, and the controls the run refuses are off from
// then on.
TEST_F(PencereTest, TheListsProgressAndItsControlsOffStandFromThePress)
{
    frmDersNetListesi w;
    w.show();
    w.SpDers->SetText(1, 1, u"1"_s);
    w.picSelectAllSinif->click();
    w.OpListe[0]->setChecked(true);
    RaporKaydi raporlar;
    IlerlemeGozlemi gozlem;
    QStringList acikKalanlar;
    gozlem.adimGeldi = [&](const QString &baslik) {
        if (w.liste_al->isEnabled() || w.cmd_cikis->isEnabled())
            acikKalanlar << baslik;
    };
    w.liste_al->click();
    ASSERT_FALSE(gozlem.basliklar.isEmpty());
    EXPECT_EQ(gozlem.basliklar.first(), u"Sonuçların Denetlenmesi"_s);
    EXPECT_EQ(acikKalanlar, QStringList{});
    EXPECT_EQ(raporlar.acilanlar, QStringList{u"arDersNetleriOgrenci:1"_s});
    EXPECT_TRUE(w.liste_al->isEnabled());
}

// A school's student lists take seconds to order and number: that is the run's last step, before
// its preview. As the sort moves the rows its progress window stands on the screen, named and
// drawn, the window's controls off, and a screen reader's call asked then is answered while the
// rows move (a thousand rows a chunk), not after.
TEST_F(PencereTest, TheStudentListsAreOrderedAndNumberedUnderTheRunsWindow)
{
    ASSERT_TRUE(db->exec(
        u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1100) "
        u"INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube) "
        u"SELECT 100 + i, 'Öğr' || i, 'Soy', '9', CASE i % 2 WHEN 0 THEN 'A' ELSE 'B' END FROM n"_s));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Yanlis, Bos, Net) SELECT OgrenciID, 1, "
                 u"OgrenciID % 40, 0, 40 - OgrenciID % 40, OgrenciID % 40 FROM Ogrenciler "
                 u"WHERE Numara > 100"_s));
    ASSERT_TRUE(db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) SELECT OgrenciID, 1, 300 "
                         u"FROM Ogrenciler WHERE Numara > 100"_s));
    sonuclariKaydet(*db);
    frmDersNetListesi w;
    w.show();
    w.SpDers->SetText(1, 1, u"1"_s);
    w.picSelectAllSinif->click();
    // The paints of a progress window with the sort's title.
    struct Cizimler : QObject
    {
        bool cizildi = false;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *f =
                o->isWidgetType() ? qobject_cast<frmIslem *>(static_cast<QWidget *>(o)->window()) : nullptr;
            if (e->type() == QEvent::Paint && f && f->lblBaslik->text() == NetListeleri::kSiralamaBasligi)
                cizildi = true;
            return false;
        }
    } cizimler;
    qApp->installEventFilter(&cizimler);
    // Every look at the clock is a waiting call's interval of work: the sort serves at each chunk.
    SahteSaat saat(RunPacing::CallIntervalMs);
    for (const ListeTuru tur : {ListeTuru::GenelOgrenci, ListeTuru::SinifOgrenci}) {
        SCOPED_TRACE(int(tur));
        w.OpListe[int(tur)]->setChecked(true);
        cizimler.cizildi = false;
        QString pencere;
        bool cizilmisti = false, kapaliydi = false, tasindi = false, siralarkenYanitlandi = false;
        const QMetaObject::Connection basla =
            QObject::connect(w.SpSonuc.get(), &SpreadModel::RowsAboutToBeSorted, [&] {
                if (const frmIslem *f = IlerlemeGozlemi::gorunenPencere(nullptr))
                    pencere = f->lblBaslik->text();
                cizilmisti = cizimler.cizildi;
                kapaliydi = !w.liste_al->isEnabled() && !w.cmd_cikis->isEnabled();
                QMetaObject::invokeMethod(
                    &w, [&] { siralarkenYanitlandi = !tasindi; }, Qt::QueuedConnection);
            });
        const QMetaObject::Connection bitir =
            QObject::connect(w.SpSonuc.get(), &SpreadModel::RowsSorted, [&] { tasindi = true; });
        RaporKaydi raporlar;
        w.liste_al->click();
        QObject::disconnect(basla);
        QObject::disconnect(bitir);
        EXPECT_EQ(raporlar.acilanlar.size(), 1);
        EXPECT_EQ(pencere, NetListeleri::kSiralamaBasligi);
        EXPECT_TRUE(cizilmisti);
        EXPECT_TRUE(kapaliydi);
        EXPECT_TRUE(siralarkenYanitlandi);
        // Numbered in its groups, the best net first: the school's, or that of the first class
        // ("10 / A", Can's alone).
        ASSERT_EQ(w.SpSonuc->MaxRows(), 1102);
        EXPECT_EQ(w.SpSonuc->GetText(1, NetListeleri::SutunOgrenciSira), u"1"_s);
        EXPECT_EQ(w.SpSonuc->GetNumber(1, NetListeleri::SutunNet), tur == ListeTuru::GenelOgrenci ? 39 : 12);
        EXPECT_EQ(w.SpSonuc->GetText(2, NetListeleri::SutunOgrenciSira),
                  tur == ListeTuru::GenelOgrenci ? u"2"_s : u"1"_s);
    }
    qApp->removeEventFilter(&cizimler);
}

// The tick pictures over the subject list say what their press will do to the list shown: the
// list filled anew ("Dersler" for "Testler") comes unticked under "Tüm dersleri işaretle", whose
// press ticks it for the print; a row unticked by hand brings that picture back, the last row
// ticked by hand the clearing one.
TEST_F(PencereTest, TheTickPicturesSayWhatTheirPressDoesToTheListShown)
{
    frmDersNetListesi w;
    const auto gosterilen = [&w] {
        QApplication::processEvents();
        EXPECT_NE(w.picSelectAll->isHidden(), w.picSelectNone->isHidden()) << "one picture at a time";
        return (w.picSelectAll->isHidden() ? w.picSelectNone : w.picSelectAll)->accessibleName();
    };
    const QString hepsi = u"Tüm dersleri işaretle"_s, hicbiri = u"Hiçbir dersi işaretleme"_s;
    EXPECT_EQ(gosterilen(), hepsi);
    w.picSelectAll->click();
    EXPECT_EQ(gosterilen(), hicbiri);

    w.OpDers->setChecked(true);
    ASSERT_EQ(w.SpDers->MaxRows(), 9);
    EXPECT_EQ(w.SpDers->GetText(1, 1), u"0"_s);
    EXPECT_EQ(gosterilen(), hepsi);
    w.picSelectAll->click();
    for (int r = 1; r <= w.SpDers->MaxRows(); ++r)
        EXPECT_EQ(w.SpDers->GetText(r, 1), u"1"_s) << r;
    EXPECT_EQ(gosterilen(), hicbiri);
    w.picSelectAllSinif->click();
    w.OpListe[0]->setChecked(true);
    RaporKaydi raporlar;
    w.liste_al->click();
    EXPECT_EQ(raporlar.acilanlar.size(), 1) << "printed with every subject ticked";

    w.SpDers->SetText(2, 1, u"0"_s);
    EXPECT_EQ(gosterilen(), hepsi);
    w.SpDers->SetText(2, 1, u"1"_s);
    EXPECT_EQ(gosterilen(), hicbiri);
    w.OpTest->setChecked(true);
    EXPECT_EQ(gosterilen(), hepsi);
}

// A long test or subject name ("Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü") and the
// template's "Temel Matematik" show whole in the lists: the name takes the room the other columns
// leave and wraps where even that is too narrow.
TEST_F(PencereTest, LongNamesReadWholeInTheLists)
{
    const QString uzun = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET DersAd = ? WHERE DersID = 2"_s, {uzun}));
    ASSERT_TRUE(db->exec(u"UPDATE Testler SET TestAd = ? WHERE TestID = 1"_s, {uzun}));
    frmTestNetListesi test;
    frmDersNetListesi ders;
    for (QWidget *w : {static_cast<QWidget *>(&test), static_cast<QWidget *>(&ders)})
        w->show();
    QApplication::processEvents();
    for (SpreadGrid *g : {test.SpTest, ders.SpDers}) {
        SCOPED_TRACE(g->objectName().toStdString());
        QStringList adlar;
        for (int r = 1; r <= g->MaxRows(); ++r) {
            adlar.append(g->GetText(r, 2));
            EXPECT_TRUE(ColumnFit::cellFits(g, r, 2)) << g->GetText(r, 2).toStdString();
        }
        EXPECT_TRUE(adlar.contains(uzun)) << adlar.join(u" | ").toStdString();
    }
}

// At 1366 × 900 both net-list windows fit the screen and every heading and every test, subject
// and class name of their lists shows whole (or ends in "…" with a tooltip).
TEST_F(PencereTest, ListsReadWhole)
{
    frmTestNetListesi test;
    frmDersNetListesi ders;
    ders.OpDers->setChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(&test), static_cast<QWidget *>(&ders)}) {
        w->show();
        QApplication::processEvents();
        EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()))
            << w->objectName().toStdString();
    }
    for (SpreadGrid *g : {test.SpSinif, test.SpTest, ders.SpSinif, ders.SpDers}) {
        EXPECT_EQ(ColumnFit::cutCaptions(g), QStringList()) << g->objectName().toStdString();
        for (int r = 1; r <= g->MaxRows(); ++r)
            for (int c = 1; c <= g->MaxCols(); ++c) {
                if (!g->sheet()->GetColHidden(c)) {
                    EXPECT_TRUE(ColumnFit::cellFits(g, r, c)) << g->GetText(r, c).toStdString();
                }
            }
    }
}

} // namespace
