#pragma once

// Where windows open: centred on the window of their owner (on the screen when they have no
// owner or it is hidden) and wholly inside that screen's available area. A placed window that
// grows while it is shown (a part of it appearing) is moved back onto the screen.
// showModal and the window register place every window they open; FormuOrtala places a window
// when it is shown.

#include <QMargins>
#include <Qt>

#include <functional>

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

// From now on the window is placed at the size of its screen's available area (less its frame): for a window
// whose lists and results read better the more room they have. A user may still make it smaller.
void fillAvailableArea(QWidget *window);

// The grid shows whole (Qt::Horizontal: every column, Qt::Vertical: every row) where the screen
// has room before it shows a scroll bar: the room those parts take (the grid's size hint) becomes
// its least size in them, so every box that holds it grows with it whatever its layout shares
// out, and its window grows to hold it, within its screen's available area, when it is placed,
// once it is framed and whenever the grid's columns or rows change while it is shown (about its
// centre, kept on the screen; a window of a fixed size stays fixed at the larger size). Where the
// screen is short the grid gives up what it lacks and scrolls.
void showWhole(SpreadGrid *grid, Qt::Orientations parts);

// The frame the window system puts around the window's client area: its own once the window
// system has framed it; before that (a window not yet shown, or shown and not yet framed) the frame
// of its owner's window, else of the last window framed, which it will frame alike. Nothing for a
// window the window system does not frame (a popup, a splash, a frameless window). Placement
// leaves room for it, and takes the window's own in when it comes (where it differs, once).
QMargins windowFrame(const QWidget *window);

// Moves the window so that the corner of its frame stands at `corner`, also while it is shown and
// not yet framed (when QWidget::move places its client area there).
void moveFrameTo(QWidget *window, const QPoint &corner);

// The window system's frame around a window as it stands (by default its frame geometry less its
// geometry; nothing before the window system framed it): tests give one of their own to place
// windows as a window system that frames them after they are shown would. An empty lookup restores
// the default; the lookup before is returned.
using FrameLookup = std::function<QMargins(const QWidget *window)>;
FrameLookup setFrameLookup(FrameLookup lookup);
