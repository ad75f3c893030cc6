#pragma once

// The text of an option (a radio button or a check box) wraps onto two lines at a word boundary
// before it holds room: the option's least width is its text broken where the longer half is
// shortest (ColumnFit::twoLineWidth), so a panel of options is not as wide as its longest option
// on one line while the grid beside it lacks room. Given less than its one-line width, the option
// shows its text on the lines it needs and is as tall as they are; given its one-line width it
// shows one line. Its text, its name for a screen reader and its size hint stay its own.
// The placement (placeOnScreen) applies it to every option of the windows it places.

class QAbstractButton;
class QWidget;

namespace OptionText {

// The option's text wraps as above, from now on (again whenever its text, font or width change).
// An option whose window set its least width keeps it.
void wrap(QAbstractButton *option);

// Every radio button and check box of the window (not those of windows within it) wraps.
void wrapAll(QWidget *window);

// Whether the option shows its text on more than one line now (for tests).
bool wrapped(const QAbstractButton *option);

} // namespace OptionText
