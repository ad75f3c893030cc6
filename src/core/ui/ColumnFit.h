#pragma once

// Captions and cells of a grid that read whole: every column is widened to the longest line of its
// caption and to its widest cell, the columns under a caption over several columns share what
// that caption lacks (again whenever the grid's columns are laid out anew, so a window that
// rebuilds its columns keeps the rule); the grid asks its window for the room that takes
// (SpreadGrid::sizeHint, WindowPlacement's showWhole). A cell that still does not fit ends in "…"
// instead of being cut mid-word (the grid itself shows a cut cell or caption whole as its
// tooltip). Widths come from the texts, not from numbers per window.

#include <QList>
#include <QString>
#include <QStringList>

class QFontMetrics;
class SpreadGrid;

namespace ColumnFit {

// Every column of the grid is as wide as the longest line of its caption and its widest cell
// (SpreadGrid sets it up for every grid), again whenever rows come or change (measured together at
// the next turn of the event loop, so a list filled cell by cell is measured once) and whenever the
// grid is laid out anew; the columns fillRest shares out and those that wrap are theirs.
void fitTexts(SpreadGrid *grid);

// Cells that are still too narrow (the grid's window at the screen's edge) end in "…" with their
// whole text as tooltip instead of wrapping. For the grids a user reads.
void readable(SpreadGrid *grid);

// The column takes the room the grid's other shown columns leave (never less than its own
// width nor, unless it wraps, than its widest text), again whenever the grid is resized or laid
// out anew: the text column of a list reads across the whole grid.
void fillRest(SpreadGrid *grid, int col);

// The columns (a list's names: a student, a subject, a topic) share the room the grid's other shown
// columns leave: each widens to its widest cell and its caption, and what is left over goes to the
// last of them. Where the room is short (the window has none left) they give up first their white,
// then, a column with no data, all but its caption's room, then, only where that spares the grid
// its scroll bar and other columns stand after it, the room a long text takes beyond its column's
// share (its own width, and at least half the text: it ends in "…" and shows whole as its tip);
// else each keeps what its texts need and the grid scrolls across to it. Columns that wrap share
// the short room in proportion to what each lacks, their texts taking more lines. Again whenever a
// row comes or changes, the grid is resized or laid out anew.
void fillRest(SpreadGrid *grid, const QList<int> &cols);

// The grid's first `rows` rows hold its captions (a grid that shows no header: the answer key,
// its booklets chosen in its first row): their texts are the columns' captions, not data, so a
// column whose other cells are blank gives way as a column of blanks does, down to its caption
// (on two lines where its cell stands over two rows), and never further.
void captionRows(SpreadGrid *grid, int rows);

// The column's texts wrap onto further lines at word boundaries instead of ending in "…", and each
// row is as tall as the longest of its wrapped texts needs (never lower than the grid's own rows),
// again whenever a row or its text comes, the column's width changes or the grid is laid out
// anew: a long text reads whole in the room its column has. Several columns of a grid may wrap.
void wrap(SpreadGrid *grid, int col);

// A caption's lines, each longer than `room` pixels broken at word boundaries: how the header
// shows a caption over several columns that are narrower than it, and a column's own caption
// where it breaks onto no more than two lines for each of its own.
QString wrapCaption(const QFontMetrics &fm, const QString &caption, int room);

// The width a text's widest line needs when each of its lines may take two, broken at the word
// boundary where the longer half is shortest: the least room a caption or an option's text reads
// whole in before it is cut (wrapCaption breaks it there).
int twoLineWidth(const QFontMetrics &fm, const QString &text);

// The least width a column's own caption reads whole in, each of its lines wrapped onto two
// header lines at most: what a column gives up room down to before its caption is cut.
int wrappedCaptionWidth(const SpreadGrid *grid, int col);

// The pixel width a caption line needs in the grid's column header.
int captionWidth(const SpreadGrid *grid, const QString &line);

// The captions of visible columns that do not read whole in the column, or in the columns they
// stand over, even wrapped onto two lines ("col: caption"), for tests: empty when every caption
// shows whole. A column that gave its room to other columns is shortened on purpose, not cut.
QStringList cutCaptions(const SpreadGrid *grid);

// Whether a cell shows its whole text in its column: on one line as readable() draws it, or, in a
// column that wraps, on the lines its row's height holds.
bool cellFits(const SpreadGrid *grid, int row, int col);

// The pixels a cell's column lacks to show its text whole on one line; 0 when the cell fits.
int cellLacks(const SpreadGrid *grid, int row, int col);

} // namespace ColumnFit
