#pragma once

// What ColumnFit's rules (ColumnFit.cpp) and the wrapping of a grid's columns (ColumnWrap.cpp)
// measure alike; not for use outside ColumnFit.

class QString;
class SpreadGrid;

namespace ColumnFit::detail {

// Room a cell's text loses to the item margins of the style.
int cellMargin(const SpreadGrid *grid);

// Room above and below a cell's text: the grid's own rows are a line and this high.
constexpr int kRowPad = 6;

// The height of a text wrapped at word boundaries in the room a cell of the column leaves it.
int wrappedHeight(const SpreadGrid *grid, int col, const QString &text);

} // namespace ColumnFit::detail
