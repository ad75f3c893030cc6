// The item-analysis window: the lists at load, choosing a subject, the result emptied by every
// change of subject or ticks, the print hook, refusals, a stop, the locked window during a run,
// database errors and a change of the active exam.

#include "../KonuAnaliziFixture.h"
#include "IlerlemeSirasi.h"
#include "MsgBoxScript.h"
#include "SonucOkumasi.h"
#include "PuanlanmisSinav.h"

#include "analysis/ui/frmMaddeAnalizi.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SonucDurumu.h"
#include "core/SpreadModel.h"
#include "core/ui/ColumnFit.h"
#include "core/ui/SpreadGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

class MaddeAnaliziPenceresiTest : public KonuAnaliziTest
{
protected:
    void SetUp() override
    {
        KonuAnaliziTest::SetUp();
        // Türkçe (1) and Fizik (5) belong to a test of the exam's type, Matematik (2) to another.
        ASSERT_TRUE(db->exec(u"DELETE FROM Testler"_s));
        ASSERT_TRUE(
            db->exec(u"INSERT INTO Testler (TestID, TestAd, SinavTuru) VALUES (1, 'T', ?), (2, 'U', ?)"_s,
                     {gSinavTuru, gSinavTuru + 1}));
        ders(5, u"Fizik"_s, {}, 1);
        ASSERT_TRUE(db->exec(u"UPDATE Dersler SET TestID = CASE WHEN DersID IN (1, 5) THEN 1 ELSE 2 END"_s));
        ASSERT_TRUE(db->exec(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES "
                             "(501, 1, 5, 1, 'A'), (501, 2, 5, 1, 'B')"_s));
        const char *cevaplar[] = {"A", "A", "A", "A", "A", "A", " ", "B", "B", "B"};
        for (int i = 0; i < 10; ++i)
            ASSERT_TRUE(db->exec(
                u"INSERT INTO Cevaplar (OgrenciID, DersID, Kitapcik, Cevaplar, Dogru, Net) "
                "VALUES (?, 5, 1, ?, ?, ?)"_s,
                {ogrenci(u"10"_s, u"A"_s, i + 1), QString::fromLatin1(cevaplar[i]), 10 - i, 10 - i}));
        // A scoring run leaves score rows: an exam without any is not scored.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) SELECT OgrenciID, 1, 300 FROM "
                     u"Cevaplar"_s));
        ogrenci(u"11"_s, u"B"_s, 50);
        sonuclariKaydet(*db);
        frmMaddeAnalizi::setYazdirKancasi([this](frmMaddeAnalizi &f, DigerSinavlar::Okuma sonuclar) {
            yazdirilan.append(f.SprMadde->sheet()->MaxRows());
            okunan = std::move(sonuclar);
        });
    }
    void TearDown() override
    {
        frmMaddeAnalizi::setYazdirKancasi({});
        KonuAnaliziTest::TearDown();
    }
    static void fizikSec(frmMaddeAnalizi &f)
    {
        // The cursor moved onto the second subject, as the arrow key does.
        f.SpDers->setCurrentIndex(f.SpDers->model()->index(1, 1));
    }
    QList<int> yazdirilan;
    std::optional<DigerSinavlar::Okuma> okunan; // what the last print carried
};

} // namespace

// "Hesapla" is a run from the press: the check of the results and what they are now (every
// stored result, kept for "Yazdır") are its first step, read under its progress window
// ("Sonuçların Denetlenmesi") with the window's commands off.
TEST_F(MaddeAnaliziPenceresiTest, TheComputationReadsTheResultsUnderItsProgressFromThePress)
{
    frmMaddeAnalizi f;
    fizikSec(f);
    f.SpSinif->sheet()->SetText(1, 1, u"1"_s);
    bool acikti = true;
    SonucOkumasi okuma([&] { acikti = f.cmdHesapla->isEnabled() || f.Command1->isEnabled(); });
    f.cmdHesapla->click();
    ASSERT_TRUE(okuma.okundu);
    EXPECT_EQ(okuma.pencere, u"Sonuçların Denetlenmesi"_s);
    EXPECT_FALSE(acikti);
    EXPECT_EQ(f.SprMadde->sheet()->MaxRows(), 3);
    f.Command1->click();
    EXPECT_EQ(yazdirilan, QList<int>{3});
}

// A commit since the analysis was computed (one that changes nothing of the results) makes
// "Yazdır" read the results again: the check's step of the press, its progress window standing,
// named, before the first stored result is read, the window's commands off. "Durdur" there prints
// nothing, shows no box and keeps the analysis.
TEST_F(MaddeAnaliziPenceresiTest, PrintReadsTheResultsAgainUnderTheChecksProgress)
{
    const QString denetim = u"Sonuçların Denetlenmesi"_s;
    frmMaddeAnalizi f;
    fizikSec(f);
    f.SpSinif->sheet()->SetText(1, 1, u"1"_s);
    f.cmdHesapla->click();
    // The computation's window goes at the event loop's turn after its run.
    QApplication::processEvents();
    ASSERT_EQ(f.SprMadde->sheet()->MaxRows(), 3);
    for (const bool durdur : {false, true}) {
        SCOPED_TRACE(durdur ? "stopped in the check" : "not stopped");
        ASSERT_TRUE(baskaBirYazim(*db));
        yazdirilan.clear();
        MsgBoxScript kutular;
        if (durdur) {
            IlerlemeSirasi sira(denetim);
            f.Command1->click();
            EXPECT_EQ(sira.basliklar(), QStringList{denetim});
            EXPECT_TRUE(yazdirilan.isEmpty());
        } else {
            bool acikti = true;
            SonucOkumasi okuma([&] { acikti = f.cmdHesapla->isEnabled() || f.Command1->isEnabled(); });
            f.Command1->click();
            ASSERT_TRUE(okuma.okundu);
            EXPECT_EQ(okuma.pencere, denetim);
            EXPECT_FALSE(acikti);
            EXPECT_EQ(yazdirilan, QList<int>{3});
            // The preview carries the reading the check took: it holds the exam's results as they
            // were at the press, so a change after it is named at the preview's tools.
            ASSERT_TRUE(okunan);
            EXPECT_EQ(okunan->Degisenler(), QStringList{});
            ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, db.get()));
            EXPECT_EQ(okunan->Degisenler().size(), 1);
            ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, db.get()));
        }
        EXPECT_EQ(kutular.count(), 0);
        EXPECT_EQ(f.SprMadde->sheet()->MaxRows(), 3);
        EXPECT_TRUE(f.Command1->isEnabled());
    }
}

TEST_F(MaddeAnaliziPenceresiTest, LoadChooseComputePrintAndClear)
{
    frmMaddeAnalizi f;
    EXPECT_EQ(f.windowTitle(), u"Sınav Madde Analizi"_s);
    ASSERT_EQ(f.SpDers->sheet()->MaxRows(), 2);
    EXPECT_EQ(f.SpDers->sheet()->GetText(2, 2), u"Fizik"_s);
    EXPECT_TRUE(f.SpDers->sheet()->GetColHidden(1));
    EXPECT_EQ(f.FraSecim->title(), u"Seçilen Ders : Türkçe"_s);
    EXPECT_EQ(f.lblDers->text(), u"Türkçe"_s);
    EXPECT_TRUE(f.lblDers->isHidden());
    ASSERT_EQ(f.SpSinif->sheet()->MaxRows(), 2);
    EXPECT_EQ(f.SpSinif->sheet()->GetText(1, 2), u"10A"_s);
    EXPECT_EQ(f.SpSinif->sheet()->GetText(1, 1), u"0"_s);
    EXPECT_FALSE(f.picSelectAll->isHidden());
    EXPECT_EQ(f.SprMadde->sheet()->MaxCols(), 17);
    for (int c = 1; c <= 17; ++c)
        EXPECT_EQ(f.SprMadde->sheet()->GetColHidden(c), c >= 14) << c;
    EXPECT_EQ(f.cmdHesapla->text(), u"&Hesapla"_s);
    EXPECT_EQ(f.Command1->text(), u"Yazdır"_s);
    EXPECT_EQ(f.cmdStep1Cikis->text(), u"Çıkış"_s);

    fizikSec(f);
    EXPECT_EQ(f.FraSecim->title(), u"Seçilen Ders : Fizik"_s);
    EXPECT_EQ(f.lblDers->text(), u"Fizik"_s);

    // Ticked 10A: the question's rows as the analysis gives them.
    f.SpSinif->sheet()->SetText(1, 1, u"1"_s);
    f.cmdHesapla->click();
    SpreadModel &g = *f.SprMadde->sheet();
    ASSERT_EQ(g.MaxRows(), 3);
    EXPECT_EQ(g.GetText(1, 4), u"6"_s);
    EXPECT_EQ(g.GetText(3, 12), u"60.00"_s);
    EXPECT_EQ(g.GetText(3, 16), u"Orta Altı"_s);
    EXPECT_EQ(g.GetText(3, 17), u"Çok İyi Soru"_s);
    EXPECT_EQ(g.GetText(2, 2), u"B"_s);
    EXPECT_EQ(g.GetText(2, 9), u"-"_s);
    f.Command1->click();
    EXPECT_EQ(yazdirilan, QList<int>{3});

    // A tick by the user empties the result; "Yazdır" then opens nothing.
    emit f.SpSinif->Change(2, 1);
    EXPECT_EQ(g.MaxRows(), 0);
    f.Command1->click();
    EXPECT_EQ(yazdirilan, QList<int>{3});

    // Computed again, then select all, select none and another subject each empty it.
    const auto yeniden = [&] {
        f.cmdHesapla->click();
        ASSERT_GT(g.MaxRows(), 0);
    };
    yeniden();
    f.picSelectAll->click();
    EXPECT_EQ(g.MaxRows(), 0);
    EXPECT_EQ(f.SpSinif->sheet()->GetText(2, 1), u"1"_s);
    yeniden();
    f.picSelectNone->click();
    EXPECT_EQ(g.MaxRows(), 0);
    EXPECT_FALSE(f.picSelectAll->isHidden());
    EXPECT_TRUE(f.picSelectNone->isHidden());
    EXPECT_EQ(f.SpSinif->sheet()->GetText(1, 1), u"0"_s);
    // No class ticked: the window says to tick one instead of a grid of "-" read as a result.
    {
        MsgBoxScript boxes;
        boxes.expect(u"Madde analizi için önce en az bir sınıf işaretleyiniz."_s);
        f.cmdHesapla->click();
        EXPECT_EQ(boxes.titles(), QStringList{u"Dikkat !"_s});
        EXPECT_EQ(boxes.shown()[0].icon(), vb::Exclamation);
    }
    EXPECT_EQ(g.MaxRows(), 0);
    f.Command1->click();
    EXPECT_EQ(yazdirilan, QList<int>{3});
    f.picSelectAll->click();
    yeniden();
    f.SpDers->setCurrentIndex(f.SpDers->model()->index(0, 1));
    EXPECT_EQ(g.MaxRows(), 0);
    EXPECT_EQ(f.FraSecim->title(), u"Seçilen Ders : Türkçe"_s);
}

// An analysis computed before another program made the results old (the fixed YGS scores file
// came, the ratio in the exam file changed) is never printed: "Yazdır" asks at the press, says
// so and empties it.
TEST_F(MaddeAnaliziPenceresiTest, PrintAsksAtThePressWhetherTheResultsAreCurrent)
{
    const QString sabitPuan = QDir(gProgramYolu).filePath(u"YGS_puan.ini"_s);
    struct Degisim
    {
        const char *ad;
        std::function<void()> yap;
    };
    const Degisim degisimler[] = {
        {"ratio changed in the exam file", [&] { ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, db.get())); }},
        {"fixed scores file created",
         [&] {
             QFile f(sabitPuan);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }},
    };
    for (const Degisim &d : degisimler) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, db.get()));
        QFile::remove(sabitPuan);
        const std::optional<QString> girdi = SonucDurumu::GirdiOzeti(*db);
        ASSERT_TRUE(girdi);
        ASSERT_TRUE(db->write([&] {
            return SonucDurumu::SonuclariKaydet(*db, *girdi, SonucDurumu::KaynaklariOzetle(*db, {}));
        }));
        yazdirilan.clear();
        frmMaddeAnalizi f;
        fizikSec(f);
        f.SpSinif->sheet()->SetText(1, 1, u"1"_s);
        f.cmdHesapla->click();
        ASSERT_EQ(f.SprMadde->sheet()->MaxRows(), 3);
        d.yap();
        MsgBoxScript boxes;
        boxes.expect(u"sınavın sonuçları güncel değil"_s);
        f.Command1->click();
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_TRUE(yazdirilan.isEmpty());
        EXPECT_EQ(f.SprMadde->sheet()->MaxRows(), 0);
    }
    QFile::remove(sabitPuan);
}

// At 1366 × 900 the window fits the screen and every heading ("Doğru Cevap", "Zorluk Derecesi")
// and every cell of a computed analysis shows whole.
TEST_F(MaddeAnaliziPenceresiTest, HeadingsAndCellsReadWhole)
{
    frmMaddeAnalizi f;
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.screen()->availableGeometry().contains(f.frameGeometry()));
    f.SpSinif->sheet()->SetText(1, 1, u"1"_s);
    f.cmdHesapla->click();
    ASSERT_GT(f.SprMadde->MaxRows(), 0);
    for (SpreadGrid *g : {f.SpDers, f.SpSinif, f.SprMadde}) {
        EXPECT_EQ(ColumnFit::cutCaptions(g), QStringList()) << g->objectName().toStdString();
        for (int r = 1; r <= g->MaxRows(); ++r)
            for (int c = 1; c <= g->MaxCols(); ++c) {
                if (!g->sheet()->GetColHidden(c)) {
                    EXPECT_TRUE(ColumnFit::cellFits(g, r, c)) << g->GetText(r, c).toStdString();
                }
            }
    }
}

// A subject's name longer than the list is wide reads whole on further lines of its row.
TEST_F(MaddeAnaliziPenceresiTest, ALongSubjectNameReadsWholeInTheList)
{
    const QString uzun = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET DersAd = ? WHERE DersID = 5"_s, {uzun}));
    frmMaddeAnalizi f;
    f.show();
    QApplication::processEvents();
    ASSERT_EQ(f.SpDers->GetText(2, 2), uzun);
    for (int r = 1; r <= f.SpDers->MaxRows(); ++r)
        EXPECT_TRUE(ColumnFit::cellFits(f.SpDers, r, 2)) << f.SpDers->GetText(r, 2).toStdString();
}

TEST_F(MaddeAnaliziPenceresiTest, NoQuestionsIsRefusedWithAMessage)
{
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = 0 WHERE DersID = 5"_s));
    sonuclariKaydet(*db); // scored as defined: the refusal is the question count's, not the results'
    frmMaddeAnalizi f;
    fizikSec(f);
    f.picSelectAll->click();
    MsgBoxScript boxes;
    boxes.expect(u"soru sayısı"_s, vb::OK);
    f.cmdHesapla->click();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(f.SprMadde->sheet()->MaxRows(), 0);
    EXPECT_TRUE(f.cmdHesapla->isEnabled());
}

TEST_F(MaddeAnaliziPenceresiTest, DatabaseErrorShowsTheBoxAndGoesOn)
{
    frmMaddeAnalizi f;
    fizikSec(f);
    f.picSelectAll->click();
    // A damaged file: the students' table is gone (a missing table of sheets alone makes the
    // results old, and the box says so).
    ASSERT_TRUE(db->exec(u"DROP TABLE Ogrenciler"_s));
    MsgBoxScript boxes;
    boxes.expect(QString(), vb::OK);
    f.cmdHesapla->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown().first().title, u"Genel HATA"_s);
    EXPECT_FALSE(boxes.shown().first().text.contains(u"no such table"_s));
    EXPECT_EQ(f.SprMadde->sheet()->MaxRows(), 0);
    EXPECT_TRUE(f.cmdHesapla->isEnabled());
}

TEST_F(MaddeAnaliziPenceresiTest, LockedDuringARunAndAStopLeavesItEmpty)
{
    auto *f = new frmMaddeAnalizi;
    QPointer<frmMaddeAnalizi> p(f);
    fizikSec(*f);
    f->picSelectAll->click();
    bool denendi = false;
    int basildi = 0;
    QTimer zamanlayici;
    zamanlayici.setInterval(0);
    QObject::connect(&zamanlayici, &QTimer::timeout, f, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            for (QPushButton *b : w->findChildren<QPushButton *>(u"CmdDurdur"_s)) {
                if (basildi > 0)
                    return;
                denendi = true;
                EXPECT_TRUE(f->calisiyor());
                for (QWidget *k : std::initializer_list<QWidget *>{f->SpDers, f->SpSinif, f->cmdHesapla,
                                                                   f->Command1, f->cmdStep1Cikis})
                    EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
                EXPECT_FALSE(f->close());
                f->reject();
                f->cmdHesapla->click(); // refused, no second run
                b->click();
                ++basildi;
                zamanlayici.stop();
            }
    });
    zamanlayici.start();
    f->cmdHesapla->click();
    EXPECT_TRUE(denendi);
    ASSERT_TRUE(p);
    EXPECT_EQ(f->SprMadde->sheet()->MaxRows(), 0);
    EXPECT_TRUE(f->cmdHesapla->isEnabled());
    f->Command1->click();
    EXPECT_TRUE(yazdirilan.isEmpty());
    delete f;
}

TEST_F(MaddeAnaliziPenceresiTest, EscClosesAndReentryStartsEmpty)
{
    {
        frmMaddeAnalizi f;
        f.show();
        fizikSec(f);
        f.picSelectAll->click();
        f.cmdHesapla->click();
        ASSERT_GT(f.SprMadde->sheet()->MaxRows(), 0);
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), int(QDialog::Rejected));
    }
    // Opened again: first subject chosen, nothing ticked, no result.
    frmMaddeAnalizi g;
    EXPECT_EQ(g.lblDers->text(), u"Türkçe"_s);
    EXPECT_EQ(g.SpSinif->sheet()->GetText(1, 1), u"0"_s);
    EXPECT_EQ(g.SprMadde->sheet()->MaxRows(), 0);
    g.Command1->click();
    EXPECT_TRUE(yazdirilan.isEmpty());
}

TEST_F(MaddeAnaliziPenceresiTest, ExamChangeReloadsTheLists)
{
    frmMaddeAnalizi f;
    fizikSec(f);
    f.picSelectAll->click();
    f.cmdHesapla->click();
    ASSERT_GT(f.SprMadde->sheet()->MaxRows(), 0);
    db.reset();
    const int id = addExam(2011, 7);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(id));
    EXPECT_EQ(f.SprMadde->sheet()->MaxRows(), 0);
    EXPECT_EQ(f.SpSinif->sheet()->MaxRows(), 0);
    EXPECT_NE(f.lblDers->text(), u"Fizik"_s);
}

// Another copy of the program saved 2 booklets into the exam's file while this copy's memory holds
// 1: the analysis lists booklet B's rows, as the run that scored the exam read 2.
TEST_F(MaddeAnaliziPenceresiTest, BookletsAreTheExamsFilesNotMemorys)
{
    gKitapcikSayisi = 1;
    frmMaddeAnalizi f;
    fizikSec(f);
    f.SpSinif->sheet()->SetText(1, 1, u"1"_s);
    f.cmdHesapla->click();
    const SpreadModel &g = *f.SprMadde->sheet();
    ASSERT_EQ(g.MaxRows(), 3);
    EXPECT_EQ(g.GetText(2, 2), u"B"_s);
}
