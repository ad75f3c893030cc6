#pragma once

// Input limited to the text column a window saves it into: typing stops at the column's width
// (Schema::columnWidth) and a longer paste is cut there, so a save never meets a value the
// column refuses.

#include <QString>

class QLineEdit;
class SpreadModel;

namespace ColumnLimits {

// The width of table.column; a column that is not a known text column is a programming error.
int width(const QString &table, const QString &column);

// A line edit saved into table.column; a smaller limit the box already has stays.
void limit(QLineEdit *edit, const QString &table, const QString &column);

// Grid cells saved into table.column get the column's width (the grid's addressing: row -1 =
// every row, also those added later).
void limit(SpreadModel &grid, int row, int col, const QString &table, const QString &column);

} // namespace ColumnLimits
