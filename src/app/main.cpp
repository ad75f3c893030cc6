#include "core/Globals.h"
#include "core/ProgramFolder.h"
#include "core/ui/AnaForm.h"
#include "core/ui/MsgBoxPresenter.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KORVEN"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVEN_VERSION));
    installWidgetMsgBox();

    gProgramYolu = resolveProgramFolder(QCoreApplication::arguments());
    QDir().mkpath(gProgramYolu);

    AnaForm w;
    w.show();
    return app.exec();
}
