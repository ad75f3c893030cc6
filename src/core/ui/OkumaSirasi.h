#pragma once

// The order a screen reader walks a window in. A reader looking for a control reads a window's
// children depth first, in their order among their siblings, and a grid answers with every one of
// its cells: behind a grid of a large exam a button is found only after seconds or minutes on the
// reader's bus, and even a few hundred cells (a class list of forty classes, a key of forty
// questions) cost it half a second or more.

#include <initializer_list>

class QWidget;

namespace OkumaSirasi {

// Puts a control that holds a grid's cells (a grid, or the frame or stack holding it) last: it and
// each of its holders come after their siblings (raise()), so a reader finds every button and box
// of the window before the cells. What is drawn stays as it was (the controls of a laid-out window
// do not overlap) and so does the tab order.
void sonaAl(QWidget *w);

// Every grid of a window after its buttons, in the order given: the one that can hold the most
// cells (the students, the result lines) last, so the smaller ones are read before it.
void sonaAl(std::initializer_list<QWidget *> izgaralar);

} // namespace OkumaSirasi
