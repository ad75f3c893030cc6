#pragma once

// A long run on the window thread that walks a shown grid row by row (rows written one by one,
// rows read and summed one by one) keeps the grid's active cell on its row, so the grid scrolls
// along, and lets the window answer: its status line, its stop button, a screen reader.
//
// Moving the view's cell scrolls and lays out the visible grid and repaints it (every cell's
// text laid out anew) and, with a screen reader, tells the reader, which asks for the cell's
// place; a whole turn of the event loop paints what changed. Once per row they took a run of
// 55 000 rows from seconds to many minutes. So while a walk lasts the model's active cell moves
// with every row as before, but the view is held (SpreadGrid::HoldActiveCell). The event loop
// gets its whole turn at the pace of a progress window (IlerlemeTemposu: at most every 30 ms of
// work, further apart where a turn costs more yet never so far that a figure shown stands a fifth
// of a second, the last item of a step always; a stop pressed is seen at the turn after it), and
// between those turns the calls waiting for the window thread (a reader's) are served every few
// milliseconds (RunPacing). The view goes to the model's cell at the first and the last turn and
// at most every GorunumAralikMs between: a repaint of the whole grid at every turn still cost
// about half the run. The rows written and the cells changed reach the view at those moves too
// (the model's notices are held meanwhile): each row told on its own had the grid laid out and
// repainted at the next turn. When the walk ends the view stands on the model's active cell, and
// knows every row, as it would have without the walk.

#include "core/ui/IslemIlerlemesi.h"

#include <QPointer>

#include <functional>
#include <limits>

class SpreadGrid;

class IzgaraTakibi
{
public:
    // The least time between two moves of the view: the grid still scrolls along with the run.
    static constexpr int GorunumAralikMs = 250;

    // `tur` is the whole turn of the event loop (RunPacing::wholeTurn when empty).
    explicit IzgaraTakibi(SpreadGrid *izgara, std::function<void()> tur = {});
    ~IzgaraTakibi();
    IzgaraTakibi(const IzgaraTakibi &) = delete;
    IzgaraTakibi &operator=(const IzgaraTakibi &) = delete;

    // An item of the walk (a row reached, a stop check); `done` of `total` as IlerlemeTemposu
    // counts them (0 of 0: no last item). True when the item reached the screen: the event loop
    // had its turn, the view brought to the model's active cell first when its interval has passed.
    bool adim(qint64 done = 0, qint64 total = 0);

private:
    QPointer<SpreadGrid> m_izgara;
    std::function<void()> m_tur;
    IlerlemeTemposu m_tempo;
    // When the view last went to the model's cell (RunPacing's clock); not yet at the start.
    qint64 m_gosterildi = std::numeric_limits<qint64>::min();
};
