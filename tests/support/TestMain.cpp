// Entry point of every test program: a Qt application on the offscreen platform, the test
// seams installed, then GoogleTest. The offscreen screen is 1366×900, the smallest wide screen the
// windows are made for, so window sizes and places are checked against it (KORVEN_TEST_SCREEN
// gives another: the windows' own tests run again at 1024×768, the smallest of all).

#include "MsgBoxScript.h"
#include "ReferenceFile.h"

#include "reportengine/Report.h"
#include "reports/mdlReportModule.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef KORVEN_TEST_WIDGETS
#include "core/ui/IslemIlerlemesi.h"

#include <QApplication>
#else
#include <QGuiApplication>
#endif

namespace {

// Each case starts from what a process of its own gives it, as under CTest (a process per case),
// so a program's cases pass in any order as one process: the report frame is the one the program
// installs at its start for the whole program (the toolbar and the margins stored for the
// computer, 5 mm when none are), whatever frame or toolbar dispatcher an earlier case or preview
// left, and no progress window a run left standing for the event loop's next turn, which a case
// ends without giving. A case that needs another frame sets it itself.
class FreshStart : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        mdlReportModule::installStandardFrame();
        Report::setToolbarDispatcher({});
    }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
#ifdef KORVEN_TEST_WIDGETS
        IslemIlerlemesi::araPencereyiKapat();
#endif
    }
};

} // namespace

// The program's reference folder, from the build (support/ReferenceFolder.cpp).
extern const char kReferenceFolder[];

int main(int argc, char **argv)
{
    setReferenceFolder(QString::fromUtf8(kReferenceFolder));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir screenConfig;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screenConfig.isValid()) {
        const QString path = screenConfig.filePath(QStringLiteral("screen.json"));
        // KORVEN_TEST_SCREEN=1024x768 runs the tests on that screen instead.
        const QList<QByteArray> size =
            qEnvironmentVariable("KORVEN_TEST_SCREEN", QStringLiteral("1366x900")).toLatin1().split('x');
        const QByteArray config = R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": )" + size.value(0)
                                  + R"(, "height": )" + size.value(1) + "}]}";
        QFile f(path);
        if (f.open(QIODevice::WriteOnly) && f.write(config) > 0) {
            f.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
        }
    }
#ifdef KORVEN_TEST_WIDGETS
    QApplication app(argc, argv);
#else
    QGuiApplication app(argc, argv);
#endif
    QCoreApplication::setApplicationName(QStringLiteral("KORVEN"));
    ::testing::InitGoogleMock(&argc, argv);
    installTestSeams();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return RUN_ALL_TESTS();
}
