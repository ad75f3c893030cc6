#pragma once

// Where a text goes within its place on the page, and the font size at which a text fits there:
// for columns so narrow that a value or heading would print cut ("300.000" as "00.00"), the
// designer prints it smaller instead.

#include "reportengine/PageModel.h"

#include <QRectF>
#include <QString>

class Control;
class Section;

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
// the control wraps), all lines within the height, clear of a drawn bottom line as textHeight
// measures them. A control that can grow takes as many lines as its text needs, so for it only
// the width counts. minSize when none fits.
double fittingSize(const Control &control, const QString &text, double minSize);

// Puts the text into the control at the largest size from `size` down to minSize at which it
// fits (fittingSize): a field filled row by row starts from its designed size on every row.
void setFittingText(Control &control, const QString &text, double size, double minSize);

// Makes every text of a band print whole, row by row: just before the band is measured, each of
// its text controls takes the largest size from its designed one (its size when the band was
// first measured) down to minSize at which its text fits (setFittingText). A Format event the
// band already has runs first.
void fitBandTexts(Section &band, double minSize);

} // namespace ReportFit
