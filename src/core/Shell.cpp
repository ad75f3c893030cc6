#include "core/Shell.h"

#include "core/RunPacing.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>

namespace {
Shell::Handler &handler()
{
    static Shell::Handler h;
    return h;
}

// How long the desktop's opener is given to say that no program takes the file. The openers of
// the desktops hand the file over and end at once; the plain one runs the program itself, and is
// left running once this time has passed.
constexpr int kOpenerAnswerMs = 3000;

int &openerWaits()
{
    static int n = 0;
    return n;
}

// Opens a local file through xdg-open and reads its answer: it ends with a non-zero code when no
// program on this computer opens the file, where starting it alone would count as opened.
bool openWithOpener(const QString &opener, const QString &path)
{
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({path});
    process->setStandardInputFile(QProcess::nullDevice()); // an opener that would ask gets no answer
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    const QDeadlineTimer deadline(kOpenerAnswerMs);
    // The export that opens its file waits here: a command run inside the wait would run inside
    // the export (openerWaiting).
    ++openerWaits();
    const auto waitEnds = qScopeGuard([] { --openerWaits(); });
    while (process->state() != QProcess::NotRunning && !deadline.hasExpired()) {
        process->waitForFinished(50);
        RunPacing::wholeTurn(QEventLoop::ExcludeUserInputEvents);
    }
    if (process->state() != QProcess::NotRunning) {
        // Still running the program it found: it goes when it ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return true;
    }
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return opened;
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
    if (url.isLocalFile()) {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (!opener.isEmpty())
            return openWithOpener(opener, url.toLocalFile());
    }
    return QDesktopServices::openUrl(url);
}

bool openerWaiting()
{
    return openerWaits() > 0;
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
        RunPacing::wholeTurn();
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
