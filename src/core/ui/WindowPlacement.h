#pragma once

// Where windows open: centred on the window of their owner (on the screen when they have no
// owner or it is hidden) and wholly inside that screen's available area. A placed window that
// grows while it is shown (a part of it appearing) is moved back onto the screen.
// showModal and the window register place every window they open; FormuOrtala places a window
// when it is shown.

class QWidget;

// Places the window now, at the size it will show with (its layout's size when it was never
// resized). A window larger than the available area is made as small as its minimum size allows.
void placeOnScreen(QWidget *window);

// Places the window on its next showing, when its contents and size are known.
void placeOnShow(QWidget *window);

// From now on the window is placed at the size of its screen's available area (less its frame,
// once the window system has framed it): for a window whose lists and results read better the
// more room they have. A user may still make it smaller.
void fillAvailableArea(QWidget *window);
