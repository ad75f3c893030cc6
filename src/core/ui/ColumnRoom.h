#pragma once

// How the columns of a grid short of room give it up: the arithmetic ColumnFit's rules share
// (a text over several columns, the names that take the room the others leave).

#include <QList>

namespace ColumnRoom {

// `amount` shared out in proportion to `weights`, the last taking the rounding (the first all of
// it when the weights add up to nothing).
QList<int> shares(int amount, const QList<int> &weights);

// What a column that takes the room the others leave (a list's names) keeps where the room is
// short, each giving way in turn: its own width beyond what its texts and caption need (from
// `full` to `need`), then, where it holds no data, all but its caption's room on two lines (to
// `blank`), then the room its longest text takes beyond the column's share (to `trimmed`): the
// column's own width, and at least half the text, so the text still reads.
struct Named
{
    int full = 0, need = 0, blank = 0, trimmed = 0;
};
// `own`: the column's own width; `texts`: what its widest text and caption need on one line;
// `caption`: its caption's room on two lines (at least an "…"'s); `margin`: a cell's room beside
// its text.
Named named(int own, int texts, int caption, int margin, bool data);

// The widths of the columns in `room`: each at its full width where they all fit; else their white
// goes, then the room of the columns of blanks down to their captions, then the room the longest
// texts take beyond their share, the longest first, down together, as far as the columns fit;
// where they still do not, each keeps what its texts need (the grid scrolls to them). The columns
// marked in `passed` are left out (0), those marked in `keep` give no text's room.
QList<int> giveWay(const QList<Named> &named, const QList<bool> &passed, const QList<bool> &keep, int room);

} // namespace ColumnRoom
