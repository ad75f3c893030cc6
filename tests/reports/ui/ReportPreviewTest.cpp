#include "MsgBoxScript.h"
#include "../ReportDbFixture.h"
#include "../SampleDesigner.h"

#include "core/Clock.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/Schema.h"
#include "core/Shell.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/frmIslem.h"
#include "core/ui/ShowModal.h"
#include "reports/RaporParametreModule.h"
#include "reports/mdlReportModule.h"
#include "reports/ui/ChartImage.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/mdlReportModuleUi.h"
#include "reports/ui/frmRaporSayfaAyar.h"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ReportPreviewTest : public ReportDbTest
{
protected:
    void SetUp() override
    {
        ReportDbTest::SetUp();
        RaporParametreModule::setPrinterProbe([this] { return m_printer; });
        FileDialogs::clearQueuedAnswers();
        m_previousShell = Shell::setHandler([this](const Shell::Request &r) {
            m_shell.append(r);
            return true;
        });
    }
    void TearDown() override
    {
        Shell::setHandler(m_previousShell);
        setModalHandler({});
        Report::setFrameStart({});
        Report::setToolbarDispatcher({});
        FileDialogs::clearQueuedAnswers();
        RaporParametreModule::setPrinterProbe({});
        ReportDbTest::TearDown();
    }

    std::unique_ptr<ReportPreview> open(QList<SampleStudent> data = sampleStudents())
    {
        auto preview = std::make_unique<ReportPreview>(std::make_unique<arOrnekListe>(std::move(data)));
        preview->ensureRun();
        return preview;
    }
    static QAction *tool(ReportPreview &p, int id)
    {
        return p.findChild<QAction *>(u"tool"_s + QString::number(id));
    }
    DbRows margins()
    {
        return m_db.query(
            u"SELECT BilgisayarAd, SolBosluk, UstBosluk, SagBosluk, AltBosluk FROM RaporDegerler "
            "ORDER BY BilgisayarAd"_s);
    }
    static QString pdfInfo(const QString &file)
    {
        QProcess p;
        p.start(u"pdfinfo"_s, {file});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    bool m_printer = true;
    QList<Shell::Request> m_shell;
    Shell::Handler m_previousShell;
};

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

class Slow : public arOrnekListe
{
public:
    Slow()
        : arOrnekListe(sampleStudents(400))
    {}
    std::function<void(int)> onRecord;
    int records = 0;

protected:
    void FetchData(bool &eof) override
    {
        arOrnekListe::FetchData(eof);
        if (!eof && onRecord)
            onRecord(++records);
    }
};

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

// A designer whose record fetch never ends the data: only the user can end its run.
class Endless : public Report
{
public:
    Endless()
        : Report(u"arSonsuz"_s)
    {
        Detail->height = 300;
        Detail->addField(u"fldNo"_s, 0, 0, 1000, 300, u"No"_s);
    }
    int records = 0;

protected:
    void FetchData(bool &eof) override
    {
        Fields[u"No"_s] = ++records;
        if (records > 5000000) // a fault of the engine must fail the test, not hang it
            eof = true;
    }
};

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

TEST_F(ReportPreviewTest, PdfIsSavedUnderTheTypedNameAndOpenedWithTheSameNumberOfPages)
{
    auto p = open();
    MsgBoxScript boxes;
    boxes.allowAny();
    // The name the user types is kept as typed; only the program's own proposal is cleaned.
    FileDialogs::setNextSaveFile(path(u"Öğrenci_Listesi_ş.pdf"_s));
    tool(*p, 24)->trigger();
    // The export ends with one line naming the file and its pages, before the file opens.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.texts().first(), u"PDF dosyası yazıldı: "_s
                                         + QDir::toNativeSeparators(path(u"Öğrenci_Listesi_ş.pdf"_s))
                                         + u" (3 sayfa)"_s);
    EXPECT_EQ(boxes.titles().first(), u"Açıklama"_s);
    EXPECT_EQ(boxes.shown().first().icon(), int(vb::Information));
    EXPECT_EQ(FileDialogs::lastSaveSuggestion(),
              path(mdlReportModule::PdfDosyaAdiDuzelt(p->report()->name())));
    const QString written = path(u"Öğrenci_Listesi_ş.pdf"_s);
    EXPECT_TRUE(QFileInfo::exists(written));
    EXPECT_FALSE(QFileInfo::exists(path(u"ÖgrenciListesis.pdf"_s)));
    ASSERT_EQ(m_shell.size(), 1);
    EXPECT_EQ(m_shell[0].action, Shell::Action::OpenDocument);
    EXPECT_EQ(m_shell[0].target, written);
    EXPECT_FALSE(QFileInfo::exists(path(u"a.bat"_s)));
    EXPECT_TRUE(pdfInfo(written).contains(
        QRegularExpression(u"Pages:\\s+"_s + QString::number(p->report()->pages().count()) + u"\\n"_s)));
    EXPECT_EQ(FileDialogs::shownDialogs().size(), 1);

    // The proposed name has no extension; confirmed as it is, the file still gets ".pdf".
    FileDialogs::setNextSaveFile(path(u"arOrnekListe"_s));
    tool(*p, 24)->trigger();
    EXPECT_TRUE(QFileInfo::exists(path(u"arOrnekListe.pdf"_s)));
    EXPECT_FALSE(QFileInfo::exists(path(u"arOrnekListe"_s)));
    ASSERT_EQ(m_shell.size(), 2);
    EXPECT_EQ(m_shell[1].target, path(u"arOrnekListe.pdf"_s));
}

// Every export and the print from a preview still making pages: each waits for the end of the
// run, with the run's progress and stop, and then takes the whole report.
TEST_F(ReportPreviewTest, AnExportOrPrintAskedDuringTheRunTakesTheWholeReport)
{
    const struct
    {
        int tool;
        const char16_t *file; // nullptr: the print (to a PDF file)
        const char16_t *line; // the start of the line that ends the export
    } cases[] = {{24, u"tam.pdf", u"PDF dosyası yazıldı: "},
                 {22, u"tam.doc", u"Word dosyası yazıldı: "},
                 {23, u"tam.xlsx", u"Excel dosyası yazıldı: "},
                 {2, nullptr, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        auto slow = std::make_unique<Slow>();
        Slow *r = slow.get();
        ReportPreview p(std::move(slow));
        const QString file = path(c.file ? QString::fromUtf16(c.file) : u"yazici.pdf"_s);
        int recordsAtDialog = -1;
        if (c.file) {
            FileDialogs::setNextSaveFile(file);
        } else {
            setModalHandler([&](QDialog *d) {
                recordsAtDialog = r->records;
                auto *pd = qobject_cast<QPrintDialog *>(d);
                if (!pd)
                    return int(QDialog::Rejected);
                EXPECT_EQ(pd->printer()->toPage(), r->pages().count());
                pd->printer()->setOutputFormat(QPrinter::PdfFormat);
                pd->printer()->setOutputFileName(file);
                return int(QDialog::Accepted);
            });
        }
        QString status;
        r->onRecord = [&](int n) {
            if (n == 20) {
                tool(p, c.tool)->trigger();
                // Nothing is asked or written yet; the status line says what waits.
                EXPECT_FALSE(QFileInfo::exists(file));
                EXPECT_TRUE(FileDialogs::shownDialogs().isEmpty());
                status = p.findChild<QLabel *>(u"lblDurum"_s)->text();
            }
        };
        MsgBoxScript boxes;
        boxes.allowAny();
        p.ensureRun();
        ASSERT_FALSE(r->wasStopped());
        EXPECT_EQ(r->records, 405); // every record
        const int pages = r->pages().count();
        EXPECT_TRUE(QFileInfo::exists(file));
        EXPECT_TRUE(status.contains(c.file ? u"dosyası rapor tamamlanınca yazılacak."_s
                                           : u"Rapor tamamlanınca yazdırılacak."_s))
            << status.toStdString();
        EXPECT_EQ(r->waitingWork(), QStringList());
        EXPECT_FALSE(p.findChild<QLabel *>(u"lblDurum"_s)->text().contains(u"tamamlanınca"_s));
        if (c.file) {
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.texts().first(), QString::fromUtf16(c.line) + QDir::toNativeSeparators(file)
                                                 + u" ("_s + QString::number(pages) + u" sayfa)"_s);
        } else {
            EXPECT_EQ(recordsAtDialog, 405);
            EXPECT_EQ(boxes.count(), 0);
        }
        if (c.tool == 24 || c.tool == 2) {
            EXPECT_TRUE(pdfInfo(file).contains(
                QRegularExpression(u"Pages:\\s+"_s + QString::number(pages) + u"\\n"_s)))
                << pdfInfo(file).toStdString();
        }
        setModalHandler({});
        FileDialogs::clearQueuedAnswers();
    }
}

// A run stopped with an export or a print waiting, or a preview whose run was stopped: nothing
// partial leaves the program as the report.
TEST_F(ReportPreviewTest, AStoppedRunIsNeitherWrittenNorPrinted)
{
    const QString notWritten = u"Rapor tamamlanmadan durdurulduğu için dosya yazılmadı."_s;
    const QString notPrinted = u"Rapor tamamlanmadan durdurulduğu için yazdırılmadı."_s;
    for (const int id : {24, 22, 23, 2}) {
        SCOPED_TRACE(id);
        auto slow = std::make_unique<Slow>();
        Slow *r = slow.get();
        ReportPreview p(std::move(slow));
        int dialogs = 0;
        setModalHandler([&](QDialog *) {
            ++dialogs;
            return int(QDialog::Rejected);
        });
        const QString file = path(u"yarim"_s + QString::number(id));
        FileDialogs::setNextSaveFile(file);
        r->onRecord = [&](int n) {
            if (n == 20)
                tool(p, id)->trigger();
            if (n == 30)
                tool(p, 21)->trigger(); // "&Durdur"
        };
        MsgBoxScript boxes;
        boxes.expect(id == 2 ? notPrinted : notWritten);
        p.ensureRun();
        EXPECT_TRUE(r->wasStopped());
        EXPECT_EQ(r->records, 30);
        EXPECT_FALSE(boxes.pending());
        EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});
        EXPECT_TRUE(FileDialogs::shownDialogs().isEmpty());
        EXPECT_EQ(dialogs, 0);
        EXPECT_TRUE(m_shell.isEmpty());

        // Asked again on the stopped preview: refused at once.
        MsgBoxScript again;
        again.expect(id == 2 ? notPrinted : notWritten);
        tool(p, id)->trigger();
        EXPECT_FALSE(again.pending());
        EXPECT_TRUE(FileDialogs::shownDialogs().isEmpty());
        EXPECT_EQ(dialogs, 0);
        EXPECT_TRUE(QDir(gProgramYolu).entryList({u"yarim*"_s}).isEmpty());
        setModalHandler({});
        FileDialogs::clearQueuedAnswers();
    }
}

// Esc with an export waiting closes the preview; the export is dropped without a word.
TEST_F(ReportPreviewTest, ClosingThePreviewDropsTheExportThatWaits)
{
    auto slow = std::make_unique<Slow>();
    Slow *r = slow.get();
    ReportPreview p(std::move(slow));
    p.show();
    FileDialogs::setNextSaveFile(path(u"kapali.pdf"_s));
    r->onRecord = [&](int n) {
        if (n == 20)
            tool(p, 24)->trigger();
        if (n == 30) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&p, &esc);
        }
    };
    MsgBoxScript boxes; // no box
    p.ensureRun();
    QApplication::processEvents();
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(FileDialogs::shownDialogs().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(u"kapali.pdf"_s)));
    FileDialogs::clearQueuedAnswers();
}

TEST_F(ReportPreviewTest, CancellingTheSaveDialogWritesAndShowsNothing)
{
    auto p = open();
    const QStringList before = QDir(gProgramYolu).entryList(QDir::Files);
    MsgBoxScript boxes; // any box fails the test
    for (int id : {22, 23, 24}) {
        FileDialogs::setNextSaveFile(u"   "_s);
        tool(*p, id)->trigger();
    }
    EXPECT_EQ(QDir(gProgramYolu).entryList(QDir::Files), before);
    EXPECT_TRUE(m_shell.isEmpty());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ReportPreviewTest, DocumentAndSpreadsheetExportsAreWrittenAndOpened)
{
    auto p = open();
    {
        MsgBoxScript written;
        written.expect(u"Word dosyası yazıldı: "_s + QDir::toNativeSeparators(path(u"liste_ş.doc"_s))
                       + u" (3 sayfa)"_s);
        written.expect(u"Excel dosyası yazıldı: "_s + QDir::toNativeSeparators(path(u"liste_ş.xlsx"_s))
                       + u" (3 sayfa)"_s);
        FileDialogs::setNextSaveFile(path(u"liste_ş.doc"_s));
        tool(*p, 22)->trigger();
        FileDialogs::setNextSaveFile(path(u"liste_ş.xlsx"_s));
        tool(*p, 23)->trigger();
        EXPECT_FALSE(written.pending());
    }
    EXPECT_TRUE(QFileInfo::exists(path(u"liste_ş.doc"_s))); // only PDF names are cleaned
    EXPECT_TRUE(QFileInfo::exists(path(u"liste_ş.xlsx"_s)));
    ASSERT_EQ(m_shell.size(), 2);
    EXPECT_EQ(m_shell[1].target, path(u"liste_ş.xlsx"_s));

    // A folder that does not exist: the error box names the file and the reason, and the preview
    // goes on.
    MsgBoxScript boxes;
    boxes.expect(u"Rapor aktar"_s, vb::OK);
    FileDialogs::setNextSaveFile(path(u"yok/liste.pdf"_s));
    tool(*p, 24)->trigger();
    EXPECT_EQ(m_shell.size(), 2);
    ASSERT_EQ(boxes.count(), 1);
    const QString kutu = boxes.shown()[0].text;
    EXPECT_TRUE(kutu.endsWith(u" Hata Kodu      : 75\r\n Hata Aciklamasi: \r\n"_s
                              + QDir::toNativeSeparators(path(u"yok/liste.pdf"_s))
                              + u": Böyle bir klasör yok.\r\n"_s))
        << kutu.toStdString();
}

// Watches the progress windows of an export or a print as they show: their titles, how far the
// bar came of how many, whether the preview's commands were off; presses "Durdur" when asked.
class IlerlemeIzleyici
{
public:
    IlerlemeIzleyici(ReportPreview &preview, bool durdur)
    {
        m_zamanlayici.setInterval(0);
        QObject::connect(&m_zamanlayici, &QTimer::timeout, [this, &preview, durdur] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *f = qobject_cast<frmIslem *>(w);
                if (!f || !f->isVisible() || f == m_son)
                    continue;
                m_son = f;
                basliklar.append(f->lblBaslik->text());
                toplam = f->ProgressBar1->maximum();
                QObject::connect(f->ProgressBar1, &QProgressBar::valueChanged,
                                 [this](int v) { enCok = qMax(enCok, v); });
                komutlarAcik = preview.findChild<QToolBar *>(u"tbRapor"_s)->isEnabled();
                // Closing the preview or Esc while the pages go out changes nothing.
                preview.close();
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&preview, &esc);
                acikKaldi = preview.isVisible();
                if (durdur)
                    f->CmdDurdur->click();
            }
        });
        m_zamanlayici.start();
    }

    QStringList basliklar;
    int toplam = -1;
    int enCok = -1;
    bool komutlarAcik = true;
    bool acikKaldi = false;

private:
    QTimer m_zamanlayici;
    QPointer<frmIslem> m_son;
};

// Every file the preview writes and its print go out with the program's progress window, whose
// bar reaches the last page; meanwhile the preview takes no command and does not close.
TEST_F(ReportPreviewTest, FilesAndThePrintShowTheProgressWindowToTheLastPage)
{
    const struct
    {
        int tool;
        const char16_t *file; // nullptr: the print (to a PDF file)
        const char16_t *title;
    } cases[] = {{24, u"ilerleme.pdf", u"PDF Dosyasının Yazılması"},
                 {22, u"ilerleme.doc", u"Word Dosyasının Yazılması"},
                 {23, u"ilerleme.xlsx", u"Excel Dosyasının Yazılması"},
                 {2, nullptr, u"Raporun Yazdırılması"}};
    auto p = open(sampleStudents(150));
    p->show();
    const int pages = p->report()->pages().count();
    ASSERT_GE(pages, 3);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        const QString file = path(c.file ? QString::fromUtf16(c.file) : u"yazici.pdf"_s);
        if (c.file)
            FileDialogs::setNextSaveFile(file);
        else
            setModalHandler([&](QDialog *d) {
                auto *pd = qobject_cast<QPrintDialog *>(d);
                pd->printer()->setOutputFormat(QPrinter::PdfFormat);
                pd->printer()->setOutputFileName(file);
                return int(QDialog::Accepted);
            });
        MsgBoxScript boxes;
        boxes.allowAny();
        m_shell.clear();
        {
            IlerlemeIzleyici izleyici(*p, false);
            tool(*p, c.tool)->trigger();
            EXPECT_EQ(izleyici.basliklar, QStringList{QString::fromUtf16(c.title)});
            EXPECT_EQ(izleyici.toplam, pages);
            EXPECT_EQ(izleyici.enCok, pages);
            EXPECT_FALSE(izleyici.komutlarAcik);
            EXPECT_TRUE(izleyici.acikKaldi);
        }
        EXPECT_TRUE(p->isVisible());
        EXPECT_TRUE(p->findChild<QToolBar *>(u"tbRapor"_s)->isEnabled());
        EXPECT_TRUE(QFileInfo::exists(file));
        // The line that says the file is written comes only now, once it is whole.
        EXPECT_EQ(boxes.count(), c.file ? 1 : 0);
        EXPECT_EQ(m_shell.size(), c.file ? 1 : 0);
        if (c.tool == 24 || c.tool == 2) {
            EXPECT_TRUE(pdfInfo(file).contains(
                QRegularExpression(u"Pages:\\s+"_s + QString::number(pages) + u"\\n"_s)));
        }
        setModalHandler({});
    }
}

// "Durdur" in the progress window of an export: no file is written (a file of that name from
// before stays as it was), no line says it was, nothing opens, and the box says how far the
// export had come. A print stopped says how many pages went to the printer.
TEST_F(ReportPreviewTest, DurdurWhileAFileIsWrittenLeavesNoFileAndSaysHowFarItCame)
{
    auto p = open(sampleStudents(150));
    const int pages = p->report()->pages().count();
    const struct
    {
        int tool;
        int kind;
        const char16_t *file;
    } cases[] = {{24, mdlReportModule::ExportPdf, u"durdur.pdf"},
                 {22, mdlReportModule::ExportWord, u"durdur.doc"},
                 {23, mdlReportModule::ExportExcel, u"durdur.xlsx"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tool);
        const QString file = path(QString::fromUtf16(c.file));
        {
            QFile eski(file);
            ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
            eski.write("eski dosya");
        }
        const QStringList before = QDir(gProgramYolu).entryList(QDir::Files | QDir::Hidden);
        FileDialogs::setNextSaveFile(file);
        MsgBoxScript boxes;
        boxes.expect(mdlReportModule::AktarimDurdu(c.kind, 1, pages));
        m_shell.clear();
        {
            IlerlemeIzleyici izleyici(*p, true);
            tool(*p, c.tool)->trigger();
            EXPECT_EQ(izleyici.basliklar.size(), 1);
        }
        EXPECT_FALSE(boxes.pending());
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.titles().first(), u"DİKKAT"_s);
        EXPECT_TRUE(m_shell.isEmpty());
        QFile eski(file);
        ASSERT_TRUE(eski.open(QIODevice::ReadOnly));
        EXPECT_EQ(eski.readAll(), QByteArray("eski dosya"));
        EXPECT_EQ(QDir(gProgramYolu).entryList(QDir::Files | QDir::Hidden), before);
        EXPECT_TRUE(p->findChild<QToolBar *>(u"tbRapor"_s)->isEnabled());
    }
    EXPECT_EQ(mdlReportModule::AktarimDurdu(mdlReportModule::ExportPdf, 1, pages),
              u"PDF dosyasının yazılması 1 / "_s + QString::number(pages)
                  + u" sayfada durduruldu; dosya yazılmadı."_s);

    // The print: the pages drawn before the stop are the printer's; the user is told how many.
    const QString printed = path(u"yazici.pdf"_s);
    setModalHandler([&](QDialog *d) {
        auto *pd = qobject_cast<QPrintDialog *>(d);
        pd->printer()->setOutputFormat(QPrinter::PdfFormat);
        pd->printer()->setOutputFileName(printed);
        return int(QDialog::Accepted);
    });
    MsgBoxScript boxes;
    boxes.allowAny();
    {
        IlerlemeIzleyici izleyici(*p, true);
        EXPECT_FALSE(p->printReport());
    }
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.titles().first(), u"DİKKAT"_s);
    const QString kisim = u"Yazdırma durduruldu; yazıcıya yalnızca ilk 1 sayfa gönderildi (toplam "_s
                          + QString::number(pages) + u" sayfa)."_s;
    EXPECT_TRUE(boxes.texts().first() == kisim
                || boxes.texts().first() == u"Yazdırma durduruldu; yazıcıya hiçbir sayfa gönderilmedi."_s)
        << boxes.texts().first().toStdString();
    if (boxes.texts().first() == kisim) {
        EXPECT_TRUE(pdfInfo(printed).contains(QRegularExpression(u"Pages:\\s+1\\n"_s)));
    }
}

// The preview is a modal window: the progress window over it still takes the mouse, and a
// "Durdur" clicked there ends the export.
TEST_F(ReportPreviewTest, DurdurTakesTheMouseOverTheModalPreview)
{
    ReportPreview p(std::make_unique<arOrnekListe>(sampleStudents(150)));
    const QString file = path(u"modal.pdf"_s);
    FileDialogs::setNextSaveFile(file);
    MsgBoxScript boxes;
    boxes.allowAny();
    bool tiklandi = false;
    QTimer izleyici;
    izleyici.setInterval(0);
    QObject::connect(&izleyici, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *f = qobject_cast<frmIslem *>(w);
            if (tiklandi || !f || !f->isVisible() || !f->windowHandle())
                continue;
            tiklandi = true;
            QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {},
                              f->CmdDurdur->mapTo(f, f->CmdDurdur->rect().center()));
        }
    });
    QTimer::singleShot(0, &p, [&] {
        p.ensureRun();
        EXPECT_EQ(QApplication::activeModalWidget(), &p);
        izleyici.start();
        tool(p, 24)->trigger();
        izleyici.stop();
        p.accept();
    });
    p.exec();
    EXPECT_TRUE(tiklandi);
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.texts().first().contains(u"sayfada durduruldu; dosya yazılmadı."_s))
        << boxes.texts().first().toStdString();
}

TEST_F(ReportPreviewTest, PrintingWithoutAPrinterTellsTheUser)
{
    auto p = open();
    m_printer = false;
    MsgBoxScript boxes;
    boxes.expect(u"Bilgisayarınızda tanımlı bir yazıcı bulunamadı."_s);
    tool(*p, 2)->trigger();
    EXPECT_EQ(boxes.titles(), QStringList{u"DİKKAT"_s});

    // With a printer the print dialog is offered; cancelling it prints nothing.
    m_printer = true;
    int dialogs = 0;
    setModalHandler([&](QDialog *) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    tool(*p, 2)->trigger();
    EXPECT_EQ(dialogs, 1);

    // Accepted, every page goes to the printer (here a PDF file) on A4.
    const QString printed = path(u"yazici.pdf"_s);
    setModalHandler([&](QDialog *d) {
        auto *pd = qobject_cast<QPrintDialog *>(d);
        EXPECT_NE(pd, nullptr);
        if (!pd)
            return int(QDialog::Rejected);
        pd->printer()->setOutputFormat(QPrinter::PdfFormat);
        pd->printer()->setOutputFileName(printed);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(p->printReport());
    const QString info = pdfInfo(printed);
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+3\\n"_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(u"(A4)"_s)) << info.toStdString();

    // A printer that cannot start (here a file in a folder that does not exist) is said.
    const QString yazilamaz = path(u"yok/yazici.pdf"_s);
    setModalHandler([&](QDialog *d) {
        auto *pd = qobject_cast<QPrintDialog *>(d);
        pd->printer()->setOutputFormat(QPrinter::PdfFormat);
        pd->printer()->setOutputFileName(yazilamaz);
        return int(QDialog::Accepted);
    });
    MsgBoxScript kutular;
    kutular.expect(u"Yazıcı başlatılamadığı için rapor yazdırılamadı."_s);
    EXPECT_FALSE(p->printReport());
    ASSERT_EQ(kutular.count(), 1);
    EXPECT_EQ(kutular.shown().first().title, u"DİKKAT"_s);
    EXPECT_EQ(kutular.shown().first().icon(), int(vb::Critical));
    EXPECT_TRUE(kutular.texts().first().endsWith(yazilamaz));
    EXPECT_FALSE(QFile::exists(yazilamaz));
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

TEST(ReportChart, AChartDrawnByQtChartsPrintsAsAPicture)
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
    EXPECT_EQ(pic->image, img);
}

} // namespace
