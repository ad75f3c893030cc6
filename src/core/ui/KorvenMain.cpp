#include "core/ui/KorvenMain.h"

#include "core/Globals.h"
#include "core/KorvenStartup.h"
#include "core/ProgramFolder.h"
#include "core/ui/AnaForm.h"
#include "core/ui/Forms.h"
#include "core/ui/MsgBoxPresenter.h"
#include "core/ui/frmSplash.h"
#include "reports/ui/ReportPreview.h"

#include <QApplication>
#include <QDir>

namespace KorvenModule {

int Main(int argc, char *argv[], const QString &version)
{
    if (ProgramModu() != 1)
        return 0;

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KORVEN"));
    QCoreApplication::setApplicationVersion(version);
    // The main window ends the program itself, after its question.
    QApplication::setQuitOnLastWindowClosed(false);
    installWidgetMsgBox();
    // A report run without a preview (card PDFs for e-mail) starts with the same toolbar and
    // margin frame as a previewed one, also before the first preview of the session.
    ReportViewer::installServices();
    registerCommandWindows();

    gProgramYolu = resolveProgramFolder(QCoreApplication::arguments());
    QDir().mkpath(gProgramYolu);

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
