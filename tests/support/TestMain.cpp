// Entry point of every test program: a Qt application on the offscreen platform, the test
// seams installed, then GoogleTest.

#include "MsgBoxScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#ifdef KORVEN_TEST_WIDGETS
#include <QApplication>
#else
#include <QGuiApplication>
#endif

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
