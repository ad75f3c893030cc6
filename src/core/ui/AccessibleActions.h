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
//   that came up meanwhile still blocks it. A long run that yields to the event loop (its
//   progress window) takes a press made during the run at its next yield.

#include <functional>

class QWidget;

namespace AccessibleActions {

// Installs the readings (buttons, menu commands and plain widgets shown as windows here, combo
// boxes through ComboAccessible, lists and combo boxes' drop-down lists through ListAccessible,
// the items of trees through TreeAccessible) once; safe to call again.
void install();

// The window of `w` is blocked by a dialog or box waiting for the user, as it is for the mouse: a
// modal window other than that window and the windows it owns is up (for a window-modal one: one
// of the window's own dialogs). A window owns its children and, as the window system counts them,
// the windows given to it as their transient (the progress window of a run over a modal window).
bool blockedByDialog(const QWidget *w);

// Carries out `action` on `w` at the next turn of the event loop, if `w` still exists, is enabled
// and is not blocked by a dialog then; nothing when it is blocked now.
void press(QWidget *w, std::function<void()> action);

} // namespace AccessibleActions
