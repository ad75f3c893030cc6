#pragma once

// The order a screen reader walks a window in. A reader looking for a control reads a window's
// children depth first, in their order among their siblings, and a grid answers with every one of
// its cells: behind a grid of a large exam a button is found only after seconds or minutes on the
// reader's bus.

class QWidget;

namespace OkumaSirasi {

// Puts a control that can hold thousands of cells (a grid, or the frame or stack holding it) last:
// it and each of its holders come after their siblings (raise()), so a reader finds every button
// and box of the window before the cells. What is drawn stays as it was (the controls of a
// laid-out window do not overlap) and so does the tab order.
void sonaAl(QWidget *w);

} // namespace OkumaSirasi
