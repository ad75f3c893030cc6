#pragma once

// The progress bar drawn as flat rectangles: its groove, then the part done or, for a step
// whose count is not known yet (its range 0 to 0), a block that moves along the groove a step at
// each repaint (the run repaints it at every turn it gives the window). The style's own contents
// are slanted stripes over the bar, moving, which the painting draws in pieces on threads of its
// own and waits for: on a machine busy with other work each of those waits is a turn of the
// system's scheduler, tens of milliseconds at every repaint of a run's window, the better part of
// the run's time where its turns come every 0.2 s. A rectangle is filled where it is drawn.

class QProgressBar;

namespace DuzCubuk {

// `cubuk` drawn so from now on (its text, where shown, as the style writes it); the style goes
// with the bar.
void uygula(QProgressBar *cubuk);

} // namespace DuzCubuk
