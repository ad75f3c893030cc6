#pragma once

// The write right of a window. The right is kept per command in Kullanici; a window takes the
// right of the command that opened it (the main window tags it when it shows it), and a window
// that a command window opens itself works under its opener's right. A window or dialog that
// edits the data of one command belongs to that command, whichever window opens it: it names
// the command (KomutaAit) and works under that command's right; it shows that command's data,
// so it opens only for a user who may open the command. Every action that changes stored data
// asks here first, so a right read for one window never leaks into another:
//     if (!YazmaYetkisiVar(this))
//         return;
// Reading, previews, printing and exports ask nothing.

#include <QStringView>

class QWidget;

namespace YazmaYetkisi {

// Actions of windows that belong to no command of the tree follow the command whose data they
// change (YazmaKomutu): the exam chooser's new and deleted exams the exam settings' command, a
// restore the data transfer's command (the backup subsystem's own).
inline constexpr QStringView SinavEkleSilKomutu = u"S1";
inline constexpr QStringView GeriYuklemeKomutu = u"I1";

// Tags the window with the write right of its command.
void Ver(QWidget *pencere, bool yazma);
// The window belongs to the command of this key: it, and every window it opens, works under
// the logged-in user's right for that command (read at each check), whatever window opened it,
// and it opens only for a user who may open that command (AcmaYetkisiVar, asked by showModal).
void KomutaAit(QWidget *pencere, QStringView anahtar);
// The window belongs to no command and opens for every user, but what it changes is the data of
// the command of this key: its changes, and those of every window it opens, work under that
// command's right as with KomutaAit.
void YazmaKomutu(QWidget *pencere, QStringView anahtar);

// Whether the window may open: it belongs to no command, or to one the logged-in user may open
// (read at each check). While nobody is logged in, as the right set by setKomutsuz.
bool Acilabilir(const QWidget *pencere);
// The refusal of a command the user may not open, wherever it is asked for.
void AcmaYetkisiYok();

// The right of w's window: the nearest window up the chain of openers that is tagged or names
// its command. A window with neither above it has the right set by setKomutsuz (none in the
// program).
bool Oku(const QWidget *w);

// The logged-in user's right for the command of this key, for a change that no window of the
// command makes (the exam activation's offer of a layout); as Oku for a window naming the command.
bool KomutYetkisi(QStringView anahtar);

// The right of a window that no command opened (tests build windows on their own); also the
// right of a command's window while nobody is logged in.
void setKomutsuz(bool yazma);

} // namespace YazmaYetkisi

// True when w's window may change stored data; otherwise the users window's refusal is shown
// and the answer is false.
bool YazmaYetkisiVar(QWidget *w);

// True when the window may open (YazmaYetkisi::Acilabilir); otherwise the refusal of
// AcmaYetkisiYok is shown and the answer is false.
bool AcmaYetkisiVar(const QWidget *pencere);
