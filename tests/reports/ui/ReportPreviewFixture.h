/*
 * Holds the process-wide hooks a preview reaches during a test and the reports fed to it. The
 * fixture installs its hooks after the base set-up and takes them down before the base tear-down.
 * The two reports count their fetched records, so a test can act in the middle of a run and
 * afterwards tell how far it got.
 */
#pragma once

// The preview's fixture: a report database, the printer probe, the shell and the file dialogs
// scripted; and two sample reports whose data comes slowly or never ends.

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

class ReportPreviewTest : public ReportDbTest
{
protected:
    void SetUp() override
    {
        ReportDbTest::SetUp();
        // The probe reads m_printer at each call, so a test may change the flag at any moment.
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
        // Tests set modal handlers that capture their own locals by reference; one left in place
        // would dangle in the next test.
        setModalHandler({});
        Report::setToolbarDispatcher({});
        FileDialogs::clearQueuedAnswers();
        RaporParametreModule::setPrinterProbe({});
        ReportDbTest::TearDown();
    }

    // The run has ended on return; a test that must act during it builds the preview itself and
    // sets its hook before ensureRun().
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
    // Sorted by computer name, so a row's index follows the names and not the order of storing:
    // IKINCIPC comes before TESTPC.
    DbRows margins()
    {
        return m_db.query(
            u"SELECT BilgisayarAd, SolBosluk, UstBosluk, SagBosluk, AltBosluk FROM RaporDegerler "
            "ORDER BY BilgisayarAd"_s);
    }
    // Yields an empty string when pdfinfo cannot be started.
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

class Slow : public arOrnekListe
{
public:
    Slow()
        : arOrnekListe(sampleStudents(400))
    {}
    std::function<void(int)> onRecord;
    // Not reset by a restart: a run restarted at record 20 goes on from 21, so a hook testing n ==
    // 20 fires once.
    int records = 0;

protected:
    void FetchData(bool &eof) override
    {
        arOrnekListe::FetchData(eof);
        // The fetch that finds the end is not counted.
        if (!eof && onRecord)
            onRecord(++records);
    }
};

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
        // Fetch 5000001 ends the data, which breaks the tests' check that records stayed below
        // 5000000.
        if (records > 5000000) // a fault of the engine must fail the test, not hang it
            eof = true;
    }
};
