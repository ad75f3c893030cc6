#pragma once

// While a run works, nothing but its stop acts. A run hands the event loop turns
// (RunPacing::wholeTurn, the waiting calls it serves); whatever the user did there would be carried
// out inside the run: a window closed under the run that is filling it, a list laid for another
// score type inside the one being laid, a second run inside the first, a window of the main
// window's commands opened over an import. So inside a run's turn the program takes, as a modal
// window does, only:
//
// - the run's stop: a control marked with `markStop` (the progress window, a window's own
//   "Durdur") and what it holds, its keys and its close box among them (the progress window turns
//   its Esc and close box into its "Durdur"); the close box of a window whose close stops its run
//   (`closeStops`) while that run goes on;
// - the windows the run itself shows inside the turn (a box it puts up), and what they own;
// - a screen reader's readings, which are never input.
//
// Every other press, click, key, wheel, drag, shortcut and close box is refused there, in the
// run's window and in every other; a screen reader's press is refused through `refuses` (its
// control offers no action then and reads as unavailable). A run's own code is not input: what
// it does to its window stays its own.
//
// What is refused is also drawn so: a button, a check box, a drop-down, a text box, a tab or a menu
// bar that a run's turn refuses is drawn as a disabled one is, while its own enabled state stays
// as the window set it (nothing is turned off and on again); once the run has ended it is drawn
// as it is. A view that only shows (a grid filling as rows arrive) keeps its look.
//
// The one rule lives here and in RunPacing, where runs hand out their turns; no window guards its
// controls for it.

#include <functional>

class QWidget;

namespace RunGate {

// Installs the application's filter once; safe to call again.
void install();

// Inside a run's turn now, and `w` is neither the run's stop nor in a window the run showed in it:
// a press, key or click on `w` is refused.
bool refuses(const QWidget *w);

// `w` (and every control in it) is a run's stop: it takes presses inside a run's turn.
void markStop(QWidget *w);

// A close of `window` (its close box, or Esc) is its run's stop while `running` holds: the
// window's close handling stops the run and closes after it, never under it.
void closeStops(QWidget *window, std::function<bool()> running);

} // namespace RunGate
