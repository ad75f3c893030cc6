#pragma once

// The numbers of a grid's number cells (SpreadModel), for what writes such cells without a grid
// (a workbook written straight from the data).

#include <QString>

namespace SpreadNumbers {

// The text a number cell with `decimals` keeps of a text written to it: the number rounded on its
// decimals, in its general form ("12.5"); "" for no number. A value is written as its general
// text (numberText).
QString numberCellText(const QString &text, int decimals);
// The number pattern of a cell with this many decimals ("0.00"), the workbook's number format too.
QString decimalsPattern(int decimals);

} // namespace SpreadNumbers
