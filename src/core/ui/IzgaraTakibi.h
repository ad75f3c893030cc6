#pragma once

// A long run on the window thread that walks a shown grid row by row (rows written one by one,
// rows read and summed one by one) keeps the grid's active cell on its row, so the grid scrolls
// along, and lets the window answer: its status line, its stop button, a screen reader.
//
// Moving the view's cell scrolls and lays out the visible grid and, with a screen reader, tells
// the reader, which asks for the cell's place and lays the grid out again; a whole turn of the
// event loop paints the window. Each costs milliseconds, far more than a row's work, and once per
// row they took a run of 55 000 rows from seconds to many minutes. So while a walk lasts the
// model's active cell moves with every row as before, but the view is held (SpreadGrid::
// HoldActiveCell) and goes to it, and the event loop gets its whole turn, at the pace of a
// progress window (IlerlemeTemposu: at most every 30 ms of work, the last item of a step always;
// a stop pressed is seen at the turn after it); between those turns the calls waiting for the
// window thread (a reader's) are served every few milliseconds (RunPacing). When the walk ends
// the view stands on the model's active cell, as it would have without the walk.

#include "core/ui/IslemIlerlemesi.h"

#include <QPointer>

#include <functional>

class SpreadGrid;

class IzgaraTakibi
{
public:
    // `tur` is the whole turn of the event loop (QCoreApplication::processEvents when empty).
    explicit IzgaraTakibi(SpreadGrid *izgara, std::function<void()> tur = {});
    ~IzgaraTakibi();
    IzgaraTakibi(const IzgaraTakibi &) = delete;
    IzgaraTakibi &operator=(const IzgaraTakibi &) = delete;

    // An item of the walk (a row reached, a stop check); `done` of `total` as IlerlemeTemposu
    // counts them (0 of 0: no last item). True when the item reached the screen: the view was
    // brought to the model's active cell and the event loop had its turn.
    bool adim(qint64 done = 0, qint64 total = 0);

private:
    QPointer<SpreadGrid> m_izgara;
    std::function<void()> m_tur;
    IlerlemeTemposu m_tempo;
};
