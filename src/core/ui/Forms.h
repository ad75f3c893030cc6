#pragma once

// The window register: every working window exists once. It is created on first use with the
// main window as owner, shown modelessly, and only brought to the front while it is open; a
// closed window is created afresh the next time. Windows are known by their class name, which
// is the name the command table gives; a subsystem plugs its window in with one line in its
// register<Subsystem>Windows() (e.g. registerDefinitionWindows() in definition/ui):
//     Forms::add<frmSinavAyarlar>();
//
// A window never deletes itself on closing: whoever made it does. The register unloads the windows
// it shows (they are deleted when closed); a window made on the stack or by another window for a
// modal showing is deleted by its maker, so a box's event loop running while it closes cannot
// delete it a second time.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace Forms {

using Factory = std::function<QWidget *(QWidget *owner)>;

// Registers the factory of a window under its name (a later registration replaces it).
void add(const QString &name, Factory factory);
template <class T> void add()
{
    add(QString::fromLatin1(T::staticMetaObject.className()), [](QWidget *owner) { return new T(owner); });
}

bool isRegistered(const QString &name);

// The open instance of a window, nullptr when it is not open.
QWidget *find(const QString &name);

// Shows the window modelessly with `owner` as owner: created and shown when it is not open,
// raised and activated when it is. nullptr when no window of that name is registered, or when
// its opening named a failure of a database it reads (core/DbFailure: busy, damaged, not to be
// opened): the window is gone again, its box having said why.
QWidget *show(const QString &name, QWidget *owner);
template <class T> T *show(QWidget *owner)
{
    return qobject_cast<T *>(show(QString::fromLatin1(T::staticMetaObject.className()), owner));
}

// The first load of a window that loads once it shows (its progress and hourglass over it): runs
// `load` at the next turn of the event loop, outside any run (RunPacing::outsideRun), once the
// window is on screen. A load that named a failure of a database it reads closes the window, as
// show() does with an opening that named one: its box said why, and it does not stay open empty.
void loadWhenShown(QWidget *window, std::function<void()> load);

// Creates a window for a modal showing (not kept in the register); nullptr when unknown.
QWidget *create(const QString &name, QWidget *owner);

// Asks every open window to close, as the user would; a window that closes is gone at once.
// False when one refused (it stays open), e.g. while it runs a long operation.
bool closeOpenWindows();
// Closes and forgets every open window (the program's end, tests).
void closeAll();
// Forgets every registration (tests).
void clearRegistrations();

} // namespace Forms
