#pragma once

// The write right of a window. The right is kept per command in Kullanici; a window takes the
// right of the command that opened it (the main window tags it when it shows it), and a window
// that a command window opens itself works under its opener's right. Every action that changes
// stored data asks here first, so a right read for one window never leaks into another:
//     if (!YazmaYetkisiVar(this))
//         return;
// Reading, previews, printing and exports ask nothing.

#include <QStringView>

class QWidget;

namespace YazmaYetkisi {

// Actions that belong to no command of the tree follow the command whose data they change:
// the exam chooser's new and deleted exams the exam settings' command, a restore the data
// transfer's command (the backup subsystem's own).
inline constexpr QStringView SinavEkleSilKomutu = u"S1";
inline constexpr QStringView GeriYuklemeKomutu = u"I1";

// Tags the window with the write right of its command.
void Ver(QWidget *pencere, bool yazma);
// Tags the window with the logged-in user's write right for the command of this key.
void KomutunkiniVer(QWidget *pencere, QStringView anahtar);

// The right of w's window: the tag of the nearest window up the chain of openers. A window with
// no tagged opener has the right set by setKomutsuz (none in the program).
bool Oku(const QWidget *w);

// The right of a window that no command opened (tests build windows on their own).
void setKomutsuz(bool yazma);

} // namespace YazmaYetkisi

// True when w's window may change stored data; otherwise the users window's refusal is shown
// and the answer is false.
bool YazmaYetkisiVar(QWidget *w);
