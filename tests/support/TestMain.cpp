// Entry point of every test program: a Qt application on the offscreen platform, the test
// seams installed, then GoogleTest. The offscreen screen is 1366×900, the smallest wide screen the
// windows are made for, so window sizes and places are checked against it (KORVEN_TEST_SCREEN
// gives another: the windows' own tests run again at 1024×768, the smallest of all).

#include "MsgBoxScript.h"
#include "ReferenceFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef KORVEN_TEST_WIDGETS
#include <QApplication>
#else
#include <QGuiApplication>
#endif

int main(int argc, char **argv)
{
    setReferenceFolder(QStringLiteral(KORVEN_REFERENCE_DIR));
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
    return RUN_ALL_TESTS();
}
