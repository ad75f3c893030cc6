#pragma once

// A frame's title (a group box's) wraps onto two lines at a word boundary before it holds room,
// as an option's text does (OptionText): the frame's least width is what its contents need or
// its title broken where the longer half is shortest (ColumnFit::twoLineWidth), whichever is
// wider, so a panel titled more widely than its contents is not as wide as its title on one line
// while the grid beside it lacks room. Given less than its title's one-line width, the frame shows
// the title on the lines it needs and moves its contents down by the lines added. Its title, its
// name for a screen reader and its size hint stay its own. A checkable frame keeps its title on
// one line. The placement (placeOnScreen) applies it to every frame of the windows it places.

class QGroupBox;
class QWidget;

namespace FrameTitle {

// The frame's title wraps as above, from now on (again whenever its title, font, contents or
// width change). A frame whose window set its least width keeps it.
void wrap(QGroupBox *frame);

// Every frame of the window (not those of windows within it) wraps.
void wrapAll(QWidget *window);

// Whether the frame shows its title on more than one line now (for tests).
bool wrapped(const QGroupBox *frame);

} // namespace FrameTitle
