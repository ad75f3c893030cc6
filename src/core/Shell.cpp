#include "core/Shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {
Shell::Handler &handler()
{
    static Shell::Handler h;
    return h;
}
} // namespace

namespace Shell {

bool openDocument(const QString &pathOrUrl)
{
    if (handler())
        return handler()({Action::OpenDocument, pathOrUrl, {}});
    QUrl url = QUrl(pathOrUrl, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().size() <= 1) // no scheme, or a drive letter
        url = QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath());
    return QDesktopServices::openUrl(url);
}

bool startProgram(const QString &program, const QStringList &arguments)
{
    if (handler())
        return handler()({Action::StartProgram, program, arguments});
    return QProcess::startDetached(program, arguments);
}

bool startAndWait(const QString &program, const QStringList &arguments)
{
    if (handler())
        return handler()({Action::StartAndWait, program, arguments});
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    while (!process.waitForFinished(1000)) {
        if (process.state() == QProcess::NotRunning)
            break;
        QCoreApplication::processEvents();
    }
    return true;
}

Handler setHandler(Handler h)
{
    Handler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

} // namespace Shell
