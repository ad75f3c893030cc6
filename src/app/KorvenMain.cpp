/*
 * Takes the program from its command line to the event loop in a fixed order and returns the exit
 * code. Options are answered before the application object exists; the registrations, the program
 * folder, the splash and the main window follow, each relying on what was set up earlier. A wrong
 * command line gives 2, while a splash or main window that declines to go on gives 0.
 */
#include "app/KorvenMain.h"

#include "app/KomutPencereleri.h"
#include "app/StartOptions.h"
#include "core/HeapSettings.h"
#include "core/Globals.h"
#include "core/KorvenStartup.h"
#include "core/ProgramFolder.h"
#include "core/ui/AnaForm.h"
#include "core/ui/AccessibleActions.h"
#include "core/ui/MetinBasi.h"
#include "core/ui/RunGate.h"
#include "core/ui/MsgBoxPresenter.h"
#include "core/ui/QtTranslations.h"
#include "core/ui/frmSplash.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace KorvenModule {

int Main(int argc, char *argv[], const QString &version)
{
    if (ProgramModu() != 1)
        return 0;

    // The options first: nothing may create a folder or file before they are read.
    QStringList argumanlar;
    for (int i = 0; i < argc; ++i)
        argumanlar << QString::fromLocal8Bit(argv[i]);
    const StartOptions secenekler = parseStartOptions(argumanlar);
    switch (secenekler.action) {
    case StartOptions::Action::Help: std::fputs(qUtf8Printable(startOptionsHelp()), stdout); return 0;
    case StartOptions::Action::Version:
        std::fputs(qUtf8Printable(QStringLiteral("KORVEN ") + version + u'\n'), stdout);
        return 0;
    case StartOptions::Action::Error:
        std::fputs(qUtf8Printable(secenekler.error + u'\n' + startOptionsHelp()), stderr);
        return 2;
    case StartOptions::Action::Run: break;
    }

    HeapSettings::apply();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KORVEN"));
    QCoreApplication::setApplicationVersion(version);
    // The main window ends the program itself, after its question.
    QApplication::setQuitOnLastWindowClosed(false);
    installTurkishLocale();
    installQtTranslations();
    installWidgetMsgBox();
    AccessibleActions::install();
    RunGate::install();
    MetinBasi::install();
    registerCommandWindows();
    registerStartupWork();

    // Asked only after QApplication is built, which takes the options Qt knows out of the list.
    // mkpath also creates missing parent folders and accepts a folder that already exists.
    gProgramYolu = resolveProgramFolder(QCoreApplication::arguments());
    QDir().mkpath(gProgramYolu);

    // Declared outside the splash's block: the splash is destroyed before the main window is made,
    // but the lock must last until Main returns.
    ProgramKilidi kilit;
    {
        frmSplash splash;
        if (!splash.Form_Load(kilit))
            return 0;
    }

    AnaForm anaForm;
    if (!anaForm.Form_Load())
        return 0;
    return QApplication::exec();
}

} // namespace KorvenModule
