#pragma once

// Where a text goes within its place on the page, and the font size at which a text fits there:
// for columns so narrow that a value or heading would print cut ("300.000" as "00.00"), the
// designer prints it smaller instead.

#include "reportengine/PageModel.h"

#include <QRectF>
#include <QString>

class Control;

namespace ReportFit {

// The room of a text item: its rectangle less a small margin at each side that draws a line, so
// that a number at the right of one cell and a word at the left of the next do not read as one.
// Fixed-pitch texts (answer and key rows under their ruler) keep the whole rectangle, so their
// characters stay under the ruler's.
QRectF textRoom(const PageItem &item);

// The height a control's text takes where the page draws it: wrapped within its room (textRoom),
// not within its whole width, which can hold a line's last word and leave the printed text a line
// longer than the box; and, over a drawn bottom line, clear of it: the half of the line that
// lies inside the box would cover the last line's descenders, so the box grows by the line's
// width. What a can-grow box and a row made as tall as its tallest cell are measured by.
double textHeight(const Control &control);

// The largest font size, from the control's own down to minSize in steps of a quarter point, at
// which the text fits the control's room: every line within the width (broken at blanks when
// the control wraps), all lines within the height. minSize when none fits.
double fittingSize(const Control &control, const QString &text, double minSize);

} // namespace ReportFit
