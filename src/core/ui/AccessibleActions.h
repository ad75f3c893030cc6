#pragma once

// What a screen reader's press does. A reader presses a control through its accessible action,
// not with the mouse, so two things the window system does for the mouse are done here, for every
// control the program gives a reading of its own (buttons, check and option boxes, the commands of
// menu bars and menus, combo boxes):
//
// - A window under a waiting dialog or message box takes no press: the mouse cannot reach it, and
//   a press there (an exit under the dialog it opened) would pull the window from under the code
//   that waits in it. `blockedByDialog` is that one rule.
// - A press is carried out at the next turn of the event loop, never inside the reader's call: a
//   press that opens a dialog would otherwise keep the reader without an answer until its bus
//   gives up (about 25 s). The window is asked again when the press is carried out, so a dialog
//   that came up meanwhile still blocks it. While a written file's opening waits for the
//   desktop's opener (`Shell::openerWaiting`) no control takes a press: the wait runs inside the
//   export that wrote the file. A long run that yields to the event loop (its
//   progress window) takes a press made during the run at its next yield.
// - A disabled control takes no press, nor a hidden one (hidden itself, or on a page or in a frame
//   its window hides), nor an item of a view that is disabled or that the view hides
//   (`pressItem`). A reader's selection of a row through a list's or a grid's table
//   is such a press too. A control its window brings forward when it is wanted (`bringsForward`)
//   is brought forward by the press first, as the mouse would have shown it first.
// - A press the control does not take now is not offered: its action is listed only while it is
//   taken (`takesPress`), so a reader's press there is never answered as done (Qt's bridge answers
//   a listed action as carried out).
// - A control a run refuses while it works (RunGate) reads as a disabled one: unavailable, with no
//   action at all, its focus neither (`readState`, `readActions`), as the mouse finds it.

#include <QAccessible>
#include <QStringList>

#include <functional>

class QAbstractItemView;
class QModelIndex;
class QPersistentModelIndex;
class QWidget;

namespace AccessibleActions {

// Installs the readings (buttons, menu commands and plain widgets shown as windows here, combo
// boxes through ComboAccessible, lists and combo boxes' drop-down lists through ListAccessible,
// the items of trees through TreeAccessible, line edits, text boxes, spin boxes and tab bars
// through EditAccessible) once; safe to call again.
void install();

// The window of `w` is blocked by a dialog or box waiting for the user, as it is for the mouse: a
// modal window other than that window and the windows it owns is up (for a window-modal one: one
// of the window's own dialogs). A window owns its children and, as the window system counts them,
// the windows given to it as their transient (the progress window of a run over a modal window).
bool blockedByDialog(const QWidget *w);

// What a reader reads of the control `w` (or of an item of it): `state` and `actions` as its
// reading gives them, and, while a run refuses `w` (RunGate::refuses), unavailable (neither enabled
// nor sensitive on the bus) and without any action. Every reading of a control the program gives
// (buttons, menu commands, combo boxes, lists, trees, text boxes, tabs, grids and their items)
// answers through these.
QAccessible::State readState(const QWidget *w, QAccessible::State state);
QStringList readActions(const QWidget *w, QStringList actions);

// `w` takes a press now: it is enabled, not blocked by a dialog, and shown in its window or hidden
// only by controls its window brings forward on a press (`bringsForward`). A reading lists its
// press only while this holds.
bool takesPress(const QWidget *w);

// `w`, hidden in its window until it is wanted (a page of a stack the window turns to itself),
// is shown by `show` before a press on it or inside it is carried out. `show` lives as long as `w`.
void bringsForward(QWidget *w, std::function<void()> show);

// A reader's change of what a control holds (its text, its value, its tab) is a press on it, and
// is refused also while the control is read-only, as it is to the user's keys (`change`).
bool takesChange(const QWidget *w);
bool change(QWidget *w, std::function<void()> action);

// Carries out `action` on `w` at the next turn of the event loop, if `w` still exists and takes
// the press then (brought forward first where its window does so); nothing when it is refused now
// (false).
bool press(QWidget *w, std::function<void()> action);

// An item of a view takes a press as the mouse reaches it: it is enabled, and its row and column
// are shown (a row or column the view hides holds nothing a mouse can reach, a grid's button
// there included; so does a tree's row under a hidden one).
bool itemReachable(const QAbstractItemView *view, const QModelIndex &index);

// The press on the item `index` of `view`, made on the control `w`, is taken now (`takesPress`
// and `itemReachable`): a reading lists the item's action only then.
bool itemTakesPress(const QWidget *w, const QAbstractItemView *view, const QModelIndex &index);

// A press on the item `index` of `view`, made on the control `w` (the view, or the combo box
// whose list it is): as `press`, and only while the item is reachable, now and when it is
// carried out. False when it is refused now.
bool pressItem(QWidget *w, const QAbstractItemView *view, const QPersistentModelIndex &index,
               std::function<void()> action);

} // namespace AccessibleActions
