#include "IplikYok.h"
#include "OkunanAdlar.h"
#include "ReportPreviewFixture.h"

#include "core/FreedElsewhere.h"
#include "core/HeapSettings.h"
#include "core/ui/AccessibleActions.h"

#include <QAccessible>
#include <QComboBox>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSpinBox>
#include <QToolBar>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

TEST_F(ReportPreviewTest, ToolbarShowsTheSystemsToolsAndToolTwentyOneClosesAfterTheRun)
{
    auto p = open();
    EXPECT_EQ(p->windowTitle(), u"arOrnekListe (ActiveReport)"_s);
    for (int hidden : {0, 1, 5, 7, 8, 9, 10, 19, 20})
        EXPECT_EQ(tool(*p, hidden), nullptr) << hidden;
    ASSERT_NE(tool(*p, 2), nullptr);
    EXPECT_EQ(tool(*p, 2)->text(), u"&Yazdır"_s);
    EXPECT_EQ(tool(*p, 22)->text(), u"&Word"_s);
    EXPECT_EQ(tool(*p, 23)->text(), u"&Excel"_s);
    EXPECT_EQ(tool(*p, 24)->text(), u"&Pdf"_s);
    EXPECT_TRUE(tool(*p, 24)->icon().isNull());
    // The program's own four icons, each its own picture.
    QList<QImage> icons;
    for (int id : {21, 22, 23, 25}) {
        ASSERT_FALSE(tool(*p, id)->icon().isNull()) << id;
        const QImage img = tool(*p, id)->icon().pixmap(32, 32).toImage();
        EXPECT_FALSE(icons.contains(img)) << id;
        icons.append(img);
    }
    EXPECT_EQ(p->findChild<QToolBar *>(u"tbRapor"_s)->font().family(), u"DejaVu Sans Condensed"_s); // Tahoma
    EXPECT_EQ(tool(*p, 25)->text(), u"&Sayfa Ayarı"_s);
    EXPECT_EQ(tool(*p, 25)->toolTip(), u"Listenin boşluk ayarları"_s);
    const std::pair<int, QString> tips[] = {
        {2, u"Yazıcı'ya Gönder"_s}, {4, u"Kopyala"_s},     {6, u"Bul"_s},          {11, u"Uzaklaştır"_s},
        {12, u"Yakınlaştır"_s},     {15, u"Sayfa Geri"_s}, {16, u"Sayfa İleri"_s}, {22, u"Word'e aktar"_s},
        {23, u"Excel'e aktar"_s},   {24, u"PDF'e Aktar"_s}};
    for (const auto &[id, tip] : tips)
        EXPECT_EQ(tool(*p, id)->toolTip(), tip) << id;
    EXPECT_EQ(p->findChild<QWidget *>(u"cboZoom"_s)->toolTip(), u"Yakınlaştırma"_s);
    EXPECT_EQ(p->findChild<QWidget *>(u"txtSayfaNo"_s)->toolTip(), u"Sayfa No"_s);
    // The run has ended: the stop tool is the close tool.
    EXPECT_EQ(tool(*p, 21)->text(), u"&Kapat"_s);
    EXPECT_EQ(tool(*p, 21)->toolTip(), u"Çıkış"_s);
    EXPECT_EQ(p->report()->pages().count(), 3);

    // Paging, zoom and find.
    tool(*p, 16)->trigger();
    EXPECT_EQ(p->currentPage(), 1);
    tool(*p, 15)->trigger();
    EXPECT_EQ(p->currentPage(), 0);
    EXPECT_EQ(p->zoom(), -1);
    tool(*p, 12)->trigger();
    EXPECT_EQ(p->zoom(), 125);
    tool(*p, 11)->trigger();
    EXPECT_EQ(p->zoom(), 100);
    EXPECT_TRUE(p->findNext(u"öğrenci 60"_s));
    EXPECT_EQ(p->currentPage(), 2);
    EXPECT_FALSE(p->findNext(u"Yok Böyle Biri"_s));

    // "&Kapat" closes the preview.
    p->show();
    tool(*p, 21)->trigger();
    EXPECT_FALSE(p->isVisible());
}

TEST_F(ReportPreviewTest, StopDuringTheRunTurnsTheToolIntoCloseAndEscClosesAtAnyTime)
{
    auto slow = std::make_unique<Slow>();
    Slow *r = slow.get();
    ReportPreview p(std::move(slow));
    r->onRecord = [&](int n) {
        if (n == 20)
            tool(p, 21)->trigger(); // "&Durdur" while pages are made
    };
    p.ensureRun();
    EXPECT_TRUE(r->wasStopped());
    EXPECT_EQ(r->records, 20);
    EXPECT_EQ(tool(p, 21)->text(), u"&Kapat"_s);
    EXPECT_EQ(tool(p, 21)->toolTip(), u"Active Reports'tan çık"_s);

    // Esc in the middle of a restarted run closes the preview once the run has stopped.
    p.show();
    r->records = 0;
    r->onRecord = [&](int n) {
        if (n == 5) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&p, &esc);
        }
    };
    r->restart();
    QApplication::processEvents();
    EXPECT_TRUE(r->wasStopped());
    EXPECT_FALSE(p.isVisible());
}

TEST_F(ReportPreviewTest, PageSetupDuringTheRunRestartsItWithTheNewMarginsAndRunsToTheEnd)
{
    auto slow = std::make_unique<Slow>();
    Slow *r = slow.get();
    ReportPreview p(std::move(slow));
    setModalHandler([&](QDialog *d) {
        auto *f = qobject_cast<frmRaporSayfaAyar *>(d);
        f->txtLeft->setText(u"10"_s);
        f->cmdKaydet->click();
        return f->result();
    });
    r->onRecord = [&](int n) {
        if (n == 20) {
            EXPECT_EQ(tool(p, 21)->text(), u"&Durdur"_s);
            tool(p, 25)->trigger();
        }
    };
    p.ensureRun();
    EXPECT_EQ(r->runCount(), 2);
    EXPECT_FALSE(r->wasStopped());
    EXPECT_EQ(r->records, 20 + 405);
    EXPECT_EQ(r->reportEnds, 2);
    EXPECT_EQ(r->Toolbar.count(), 26);
    EXPECT_EQ(tool(p, 21)->text(), u"&Kapat"_s);
    EXPECT_EQ(tool(p, 21)->toolTip(), u"Çıkış"_s);
    for (const ReportPage &page : r->pages().pages)
        EXPECT_EQ(page.item(u"fldRaporSayfa"_s)->rect.left(), 567);
    EXPECT_NE(r->pages().pages.last().item(u"fldGenelOrt"_s), nullptr);

    // In a run restarted after a finished one, tool 21 already closes: a click ends the preview.
    p.show();
    r->records = 0;
    r->onRecord = [&](int n) {
        if (n == 30) {
            EXPECT_EQ(tool(p, 21)->toolTip(), u"Çıkış"_s);
            tool(p, 21)->trigger();
        }
    };
    tool(p, 25)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(r->runCount(), 3);
    EXPECT_TRUE(r->wasStopped());
    EXPECT_FALSE(p.isVisible());
}

TEST_F(ReportPreviewTest, EscDuringARunRestartedFromPageSetupClosesAModelessPreviewOnce)
{
    auto slow = std::make_unique<Slow>();
    Slow *r = slow.get();
    QPointer<ReportPreview> p = ReportViewer::show(std::move(slow));
    p->ensureRun();
    QPointer<Report> alive = r;
    setModalHandler([&](QDialog *d) {
        auto *f = qobject_cast<frmRaporSayfaAyar *>(d);
        f->CmdGoster->click();
        return f->result();
    });
    r->records = 0;
    r->onRecord = [&](int n) {
        if (n == 10) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(p, &esc);
        }
    };
    tool(*p, 25)->trigger();
    EXPECT_FALSE(alive.isNull()); // the report outlives the click that restarted it
    for (int i = 0; i < 5 && p; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(p.isNull());
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ReportPreviewTest, ARunWhoseDataNeverEndsIsEndedByTheStopToolOrEsc)
{
    {
        auto endless = std::make_unique<Endless>();
        Endless *r = endless.get();
        ReportPreview p(std::move(endless));
        p.show();
        // Stopped once a few pages are made, however slow the machine is.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &p, [&] {
            if (r->pages().count() > 2) {
                poll.stop();
                tool(p, 21)->trigger();
            }
        });
        poll.start(20);
        p.ensureRun();
        EXPECT_TRUE(r->wasStopped());
        EXPECT_LT(r->records, 5000000);
        EXPECT_GT(r->pages().count(), 1); // the pages made so far stay
        EXPECT_EQ(tool(p, 21)->text(), u"&Kapat"_s);
        EXPECT_TRUE(p.isVisible());
    }
    {
        auto endless = std::make_unique<Endless>();
        Endless *r = endless.get();
        ReportPreview p(std::move(endless));
        p.show();
        QTimer::singleShot(300, &p, [&] {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&p, &esc);
        });
        p.ensureRun();
        QApplication::processEvents();
        EXPECT_TRUE(r->wasStopped());
        EXPECT_LT(r->records, 5000000);
        EXPECT_FALSE(p.isVisible());
    }
}

TEST_F(ReportPreviewTest, PageSetupStoresTheBoxesAsWholeMillimetresAndRunsTheReportAgain)
{
    auto p = open();
    EXPECT_EQ(p->report()->pageSettings.leftMargin, 283); // no row: 5 mm
    EXPECT_TRUE(margins().isEmpty());
    QStringList opened;
    setModalHandler([&](QDialog *d) {
        auto *f = qobject_cast<frmRaporSayfaAyar *>(d);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        opened << f->txtLeft->text() << f->txtTop->text() << f->txtRight->text() << f->txtBottom->text();
        f->txtLeft->setText(u"7,5"_s);
        f->txtTop->setText(u"7.5"_s);
        f->txtRight->setText(u"6.5"_s);
        f->txtBottom->setText(QString());
        f->CmdGoster->click();
        return f->result();
    });
    tool(*p, 25)->trigger();
    EXPECT_EQ(opened, (QStringList{u"5"_s, u"5"_s, u"5"_s, u"5"_s}));
    const DbRows rows = margins();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(u"SolBosluk").toInt(), 7);
    EXPECT_EQ(rows[0].value(u"UstBosluk").toInt(), 8);
    EXPECT_EQ(rows[0].value(u"SagBosluk").toInt(), 6);
    EXPECT_EQ(rows[0].value(u"AltBosluk").toInt(), 0);
    // The run was restarted with the new margins.
    EXPECT_EQ(p->report()->runCount(), 2);
    EXPECT_EQ(p->report()->pages().pages[0].item(u"fldRaporSayfa"_s)->rect.left(), 396);
    EXPECT_EQ(p->report()->pages().pages[0].item(u"fldRaporSayfa"_s)->rect.top(), 453 + 400);
    EXPECT_EQ(tool(*p, 21)->text(), u"&Kapat"_s);
    EXPECT_EQ(p->report()->Toolbar.count(), 26);

    // Another computer gets its own row; "Çı&kış" with all boxes 0 stores the opening values.
    ComputerName::setOverride(u"IKINCIPC"_s);
    setModalHandler([&](QDialog *d) {
        auto *f = qobject_cast<frmRaporSayfaAyar *>(d);
        for (QLineEdit *e : {f->txtLeft, f->txtTop, f->txtRight, f->txtBottom})
            e->setText(u"0"_s);
        f->cmdCikis->click();
        return f->result();
    });
    tool(*p, 25)->trigger();
    const DbRows two = margins();
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].value(0).toString(), u"IKINCIPC"_s);
    EXPECT_EQ(two[0].value(u"SolBosluk").toInt(), 5);
    EXPECT_EQ(p->report()->runCount(), 2); // not run again

    // "Çı&kış" with a box not 0 writes nothing.
    ComputerName::setOverride(u"UCUNCUPC"_s);
    setModalHandler([&](QDialog *d) {
        auto *f = qobject_cast<frmRaporSayfaAyar *>(d);
        f->txtLeft->setText(u"9"_s);
        f->cmdCikis->click();
        return f->result();
    });
    tool(*p, 25)->trigger();
    EXPECT_EQ(margins().size(), 2);

    // A number too long for a margin is stored as the largest whole-number margin.
    setModalHandler([&](QDialog *d) {
        auto *f = qobject_cast<frmRaporSayfaAyar *>(d);
        f->txtLeft->setText(u"99999999999"_s);
        f->cmdKaydet->click();
        return f->result();
    });
    tool(*p, 25)->trigger();
    const DbRows three = margins();
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[2].value(0).toString(), u"UCUNCUPC"_s);
    EXPECT_EQ(three[2].value(u"SolBosluk").toInt(), 32767);
}

TEST_F(ReportPreviewTest, PageSetupLeftAndTopZeroKeepThePreviewsMarginsThroughEitherStoreButton)
{
    // Both store buttons: left and top 0 make the restarted run keep the margins the preview
    // had and write those back over all four stored values; a new preview then gets them.
    for (const char *button : {"CmdGoster", "cmdKaydet"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(m_db.exec(u"DELETE FROM RaporDegerler"_s));
        auto p = open(sampleStudents(3));
        ASSERT_TRUE(m_db.exec(u"INSERT INTO RaporDegerler (RaporAd, BilgisayarAd, SolBosluk, SagBosluk, "
                              "UstBosluk, AltBosluk) VALUES ('arOrnekListe', 'TESTPC', 8, 8, 8, 8)"_s));
        QStringList opened;
        setModalHandler([&](QDialog *d) {
            auto *f = qobject_cast<frmRaporSayfaAyar *>(d);
            opened << f->txtLeft->text() << f->txtTop->text();
            f->txtLeft->setText(u"0"_s);
            f->txtTop->setText(u"0"_s);
            f->txtRight->setText(u"9"_s);
            f->txtBottom->setText(u"9"_s);
            f->findChild<QPushButton *>(QString::fromLatin1(button))->click();
            return f->result();
        });
        tool(*p, 25)->trigger();
        // Opening the dialog loaded the stored 8 mm into the preview's report.
        EXPECT_EQ(opened, (QStringList{u"8"_s, u"8"_s}));
        EXPECT_EQ(p->report()->runCount(), 2);
        EXPECT_EQ(p->report()->pageSettings.leftMargin, 453);
        EXPECT_EQ(p->report()->pageSettings.rightMargin, 453);
        EXPECT_EQ(p->report()->pages().pages[0].item(u"fldRaporSayfa"_s)->rect.left(), 453);
        const DbRows rows = margins();
        ASSERT_EQ(rows.size(), 1);
        for (const char16_t *c : {u"SolBosluk", u"UstBosluk", u"SagBosluk", u"AltBosluk"})
            EXPECT_EQ(rows[0].value(QString::fromUtf16(c)).toInt(), 8) << QString::fromUtf16(c).toStdString();

        auto next = open(sampleStudents(3));
        EXPECT_EQ(next->report()->pageSettings.topMargin, 453);
    }
}

TEST_F(ReportPreviewTest, AStandardToolOnlyResetsTheMousePointerBesidesItsOwnWork)
{
    auto p = open();
    ASSERT_GT(p->report()->pages().count(), 1);
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    MsgBoxScript boxes; // no box
    tool(*p, 16)->trigger();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(p->currentPage(), 1);
    EXPECT_EQ(p->report()->runCount(), 1);
    EXPECT_EQ(p->report()->Toolbar.tool(21).caption, u"&Kapat"_s);
    EXPECT_TRUE(m_shell.isEmpty());
}

TEST_F(ReportPreviewTest, PageSetupBoxesTakeOnlyNumbersAndEnterOrArrowsMoveBetweenThem)
{
    arOrnekListe r(sampleStudents(1));
    frmRaporSayfaAyar f(&r);
    EXPECT_EQ(f.windowTitle(), u"Sayfa Ayarı"_s);
    EXPECT_EQ(f.CmdGoster->text(), u"&Göster"_s);
    EXPECT_EQ(f.cmdKaydet->text(), u"&Kaydet"_s);
    EXPECT_EQ(f.cmdCikis->text(), u"Çı&kış"_s);
    f.show();
    QApplication::setActiveWindow(&f);
    f.txtLeft->setFocus();
    f.txtLeft->clear();
    for (QChar ch : u"a7x,5-"_s) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(f.txtLeft, &key);
    }
    EXPECT_EQ(f.txtLeft->text(), u"7,5"_s);
    const std::pair<int, QLineEdit *> moves[] = {
        {Qt::Key_Return, f.txtRight}, {Qt::Key_Down, f.txtTop}, {Qt::Key_Up, f.txtRight}};
    for (const auto &[keyCode, next] : moves) {
        QKeyEvent key(QEvent::KeyPress, keyCode, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &key);
        EXPECT_EQ(QApplication::focusWidget(), next) << keyCode;
    }
    EXPECT_TRUE(margins().isEmpty()); // opening stores nothing
}

// The page shown is drawn whole as soon as it is laid, while the run lays the pages after it: a
// page opens with its header alone, and the first used to stand so until the run's end.
TEST_F(ReportPreviewTest, TheFirstPageIsShownWholeAsSoonAsItIsLaid)
{
    auto preview = std::make_unique<ReportPreview>(std::make_unique<arOrnekListe>(sampleStudents(400)));
    const auto *sayfa = preview->findChild<QLabel *>(u"lblSayfa"_s);
    ASSERT_NE(sayfa, nullptr);
    // What the screen shows of the first page as it opens and as the second opens.
    QImage acilinca, ikinciAcilinca;
    QObject::connect(preview->report(), &Report::pageAdded, preview.get(), [&](int sayi) {
        if (sayi <= 2)
            (sayi == 1 ? acilinca : ikinciAcilinca) = sayfa->pixmap().toImage();
    });
    preview->ensureRun();
    ASSERT_GE(preview->report()->pages().count(), 2);
    ASSERT_FALSE(acilinca.isNull());
    ASSERT_FALSE(ikinciAcilinca.isNull());
    EXPECT_FALSE(ikinciAcilinca == acilinca) << "the first page stood as it opened, its header alone";
}

TEST_F(ReportPreviewTest, EveryShowingGetsAFreshReportObject)
{
    QList<Report *> seen;
    QList<int> runs;
    setModalHandler([&](QDialog *d) {
        auto *p = qobject_cast<ReportPreview *>(d);
        p->ensureRun();
        seen.append(p->report());
        runs.append(p->report()->runCount());
        EXPECT_EQ(p->report()->Toolbar.tool(21).caption, u"&Kapat"_s);
        return 0;
    });
    int destroyed = 0;
    for (int i = 0; i < 2; ++i) {
        auto r = std::make_unique<arOrnekListe>(sampleStudents(3));
        QObject::connect(r.get(), &QObject::destroyed, [&] { ++destroyed; });
        ReportViewer::showModal(std::move(r));
    }
    EXPECT_EQ(runs, (QList<int>{1, 1}));
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(ReportViewer::showModal<arOrnekListe>(nullptr, sampleStudents(1)), 0);
}

// Closing a preview gives its pages' memory back to the system, once, after its report is gone,
// on a thread of its own (the hand-back walks the whole heap, a second or two after a whole
// school's pages): the modal preview and the one that deletes itself when closed.
TEST_F(ReportPreviewTest, ClosingAPreviewGivesItsPagesMemoryBackOnceTheReportIsGone)
{
    QList<bool> reportGone;        // at each giving back
    QList<bool> onTheWindowThread; // likewise
    const std::thread::id windowThread = std::this_thread::get_id();
    QPointer<Report> report;
    HeapSettings::setGiveBackObserver([&] {
        reportGone.append(report.isNull());
        onTheWindowThread.append(std::this_thread::get_id() == windowThread);
    });
    const auto noObserver = qScopeGuard([] { HeapSettings::setGiveBackObserver({}); });
    setModalHandler([&](QDialog *d) {
        auto *p = qobject_cast<ReportPreview *>(d);
        p->ensureRun();
        report = p->report();
        FreedElsewhere::waitForAll();
        EXPECT_TRUE(reportGone.isEmpty()); // nothing while it is open
        return 0;
    });
    ReportViewer::showModal<arOrnekListe>(nullptr, sampleStudents(3));
    FreedElsewhere::waitForAll();
    EXPECT_EQ(reportGone, QList<bool>{true});
    EXPECT_EQ(onTheWindowThread, QList<bool>{false});

    reportGone.clear();
    onTheWindowThread.clear();
    QPointer<ReportPreview> p = ReportViewer::show(std::make_unique<arOrnekListe>(sampleStudents(3)));
    p->ensureRun();
    report = p->report();
    QApplication::processEvents();
    FreedElsewhere::waitForAll();
    EXPECT_TRUE(reportGone.isEmpty());
    p->close();
    for (int i = 0; i < 5 && p; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(p.isNull());
    FreedElsewhere::waitForAll();
    EXPECT_EQ(reportGone, QList<bool>{true});
    EXPECT_EQ(onTheWindowThread, QList<bool>{false});
}

// Where no thread can be had, the closing preview hands its memory back itself, as it closes.
TEST_F(ReportPreviewTest, ClosingAPreviewWithNoThreadToHaveGivesItsMemoryBackAsItCloses)
{
    int givenBack = 0;
    HeapSettings::setGiveBackObserver([&] { ++givenBack; });
    const auto noObserver = qScopeGuard([] { HeapSettings::setGiveBackObserver({}); });
    auto p = open(sampleStudents(3));
    const IplikYok iplikYok;
    p.reset();
    EXPECT_EQ(givenBack, 1);
}

// A preview of a whole school's pages hands their memory back while they go, some hundreds of
// pages at a time, not all at once when the last has gone: one hand-back of a gigabyte keeps the
// window thread, and a screen reader's call, waiting for a second.
TEST_F(ReportPreviewTest, ClosingAPreviewOfManyPagesGivesTheirMemoryBackAsTheyGo)
{
    QList<SampleStudent> ogrenciler;
    for (int i = 0; i < 1200; ++i) // a class a page
        ogrenciler.append({QString::number(i), u"A"_s, u"Öğrenci"_s, 300.0});
    auto p = open(ogrenciler);
    QPointer<Report> report = p->report();
    ASSERT_EQ(report->pages().count(), 1200);
    QList<int> held; // the pages the report still held at each hand-back; -1 once it is gone
    HeapSettings::setGiveBackObserver([&] { held.append(report ? report->pages().count() : -1); });
    const auto noObserver = qScopeGuard([] { HeapSettings::setGiveBackObserver({}); });
    p.reset();
    FreedElsewhere::waitForAll();
    ASSERT_GE(held.size(), 3);
    EXPECT_EQ(held.last(), -1);
    int before = 1200;
    for (int h : held) {
        const int freed = before - qMax(0, h);
        if (h >= 0) {
            EXPECT_GT(freed, 0);
        }
        EXPECT_LE(freed, 512) << "pages freed between two hand-backs";
        before = qMax(0, h);
    }
}

// The report lays out under the program's frame, whose margins the common database holds.
class ReportChart : public ReportDbTest
{
};

TEST_F(ReportChart, AChartDrawnByQtChartsPrintsAsAPicture)
{
    auto *set = new QBarSet(u"9-A"_s);
    *set << 249.9 << 371.7;
    auto *series = new QBarSeries;
    series->append(set);
    QChart chart;
    chart.addSeries(series);
    chart.setTitle(u"Şube Ortalamaları"_s);
    const QImage img = ChartImage::render(&chart, QSize(600, 300));
    ASSERT_EQ(img.size(), QSize(600, 300));
    int coloured = 0;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                ++coloured;
    EXPECT_GT(coloured, 500);

    // A chart shown in a view goes back to it at its size.
    auto *shown = new QChart;
    auto *shownSet = new QBarSet(u"9-B"_s);
    *shownSet << 1 << 2;
    auto *shownSeries = new QBarSeries;
    shownSeries->append(shownSet);
    shown->addSeries(shownSeries);
    QChartView view(shown);
    view.resize(400, 300);
    view.show();
    QApplication::processEvents();
    const QSizeF before = shown->size();
    EXPECT_FALSE(ChartImage::render(shown, QSize(800, 500)).isNull());
    EXPECT_EQ(shown->scene(), view.scene());
    EXPECT_EQ(shown->size(), before);

    arOrnekListe r(sampleStudents(2));
    r.gfSinif->Format = [&] { r.picGrafik->picture = img; };
    r.run();
    const PageItem *pic = r.pages().pages[0].item(u"picGrafik"_s);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->style().image, img);
}

// A preview being closed gives its pages back a batch at a time, answering a screen reader between
// batches; a press made there on its tools is refused: no file is written of the pages not yet
// given back, no page set-up opens over them.
TEST_F(ReportPreviewTest, APreviewBeingClosedTakesNoPressWhileItGivesItsPagesBack)
{
    AccessibleActions::install();
    QList<SampleStudent> ogrenciler;
    for (int i = 0; i < 1200; ++i) // a class a page
        ogrenciler.append({QString::number(i), u"A"_s, u"Öğrenci"_s, 300.0});
    for (const int arac : {24, 25}) {
        SCOPED_TRACE(arac);
        auto p = open(ogrenciler);
        p->show();
        QApplication::processEvents();
        const QString dosya = path(u"kapanirken.pdf"_s);
        FileDialogs::setNextSaveFile(dosya);
        int sayfaAyari = 0;
        setModalHandler([&](QDialog *) {
            ++sayfaAyari;
            return 0;
        });
        auto *tb = p->findChild<QToolBar *>(u"tbRapor"_s);
        QPointer<QWidget> dugme = tb->widgetForAction(tool(*p, arac));
        ASSERT_FALSE(dugme.isNull());
        bool basildi = false;
        // Asked as the reader's calls are, served while the pages go.
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                if (!dugme)
                    return;
                basildi = true;
                QAccessible::queryAccessibleInterface(dugme)->actionInterface()->doAction(
                    QAccessibleActionInterface::pressAction());
            },
            Qt::QueuedConnection);
        p->close();
        p.reset();
        QApplication::processEvents();
        EXPECT_TRUE(basildi);
        EXPECT_FALSE(QFileInfo::exists(dosya));
        EXPECT_EQ(sayfaAyari, 0);
        EXPECT_TRUE(m_shell.isEmpty());
        FileDialogs::clearQueuedAnswers();
    }
}

// A screen reader hears every control of the preview by its words: a tool whose caption is a sign
// by its tooltip, the zoom and page boxes by what they are and not by their value.
TEST_F(ReportPreviewTest, AScreenReaderHearsEveryToolByItsWords)
{
    AccessibleActions::install();
    auto p = open();
    const QStringList h = OkunanAdlar::hatalar(p.get());
    EXPECT_TRUE(h.isEmpty()) << h.join(u"\n"_s).toStdString();
    const auto ad = [](QWidget *w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    auto *tb = p->findChild<QToolBar *>(u"tbRapor"_s);
    const std::pair<int, const char16_t *> araclar[] = {
        {11, u"Uzaklaştır"}, {12, u"Yakınlaştır"}, {15, u"Sayfa Geri"}, {16, u"Sayfa İleri"}, {2, u"Yazdır"}};
    for (const auto &[id, beklenen] : araclar) {
        ASSERT_NE(tool(*p, id), nullptr) << id;
        EXPECT_EQ(ad(tb->widgetForAction(tool(*p, id))), QString::fromUtf16(beklenen)) << id;
    }
    EXPECT_EQ(ad(p->findChild<QComboBox *>(u"cboZoom"_s)), u"Yakınlaştırma"_s);
    EXPECT_EQ(ad(p->findChild<QSpinBox *>(u"txtSayfaNo"_s)), u"Sayfa No"_s);
}

} // namespace
