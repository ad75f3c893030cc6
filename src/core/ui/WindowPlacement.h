#pragma once

// Where windows open: centred on the window of their owner (on the screen when they have no
// owner or it is hidden) and wholly inside that screen's available area. A placed window that
// grows while it is shown (a part of it appearing) is moved back onto the screen.
// showModal and the window register place every window they open; FormuOrtala places a window
// when it is shown.

#include <Qt>

class QWidget;
class SpreadGrid;

// Places the window now, at the size it will show with (its layout's size when it was never
// resized). A window larger than the available area is made as small as its minimum size allows;
// one whose least size is larger still shows its contents in a scroll area. A placed window that
// comes to hold more than its screen while shown (a page turned, a note shown) comes back inside
// the same way, its grids giving up room first.
void placeOnScreen(QWidget *window);

// Places the window on its next showing, when its contents and size are known.
void placeOnShow(QWidget *window);

// From now on the window is placed at the size of its screen's available area (less its frame,
// once the window system has framed it): for a window whose lists and results read better the
// more room they have. A user may still make it smaller.
void fillAvailableArea(QWidget *window);

// The grid shows whole (Qt::Horizontal: every column, Qt::Vertical: every row) where the screen
// has room before it shows a scroll bar: the room those parts take (the grid's size hint) becomes
// its least size in them, so every box that holds it grows with it whatever its layout shares
// out, and its window grows to hold it, within its screen's available area, when it is placed,
// once it is framed and whenever the grid's columns or rows change while it is shown (about its
// centre, kept on the screen; a window of a fixed size stays fixed at the larger size). Where the
// screen is short the grid gives up what it lacks and scrolls.
void showWhole(SpreadGrid *grid, Qt::Orientations parts);
