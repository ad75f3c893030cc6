#pragma once

// Opening documents and addresses with their program, starting programs and waiting for them.
// Tests install a handler that records the calls instead of starting anything.

#include <QString>
#include <QStringList>

#include <functional>

namespace Shell {

enum class Action { OpenDocument, StartProgram, StartAndWait };

struct Request
{
    Action action;
    QString target; // document path, address, or program
    QStringList arguments;
};

// Opens a file or an address with the system's default program. A local file answers false when
// no program on this computer opens it (the desktop's opener says so), not only when the opener
// could not be started.
bool openDocument(const QString &pathOrUrl);
// True while `openDocument` waits on the window thread for the desktop's opener's answer (up to
// 3 s, the windows kept painted and a screen reader's questions answered): no command may run
// inside that wait, so the window layer takes no press then (a reader's press is refused as it is
// under a waiting dialog; the user's mouse and keys are not read).
bool openerWaiting();
// Starts a program detached.
bool startProgram(const QString &program, const QStringList &arguments = {});
// Starts a program and waits for its end, keeping the windows alive (events are processed
// every second). Returns false when it could not be started.
bool startAndWait(const QString &program, const QStringList &arguments = {});

using Handler = std::function<bool(const Request &)>;
// Returns the previous handler; an empty handler restores the real behaviour.
Handler setHandler(Handler handler);

} // namespace Shell
