#pragma once

// Where a text goes within its place on the page, and the font size at which a text fits there:
// for columns so narrow that a value or heading would print cut ("300.000" as "00.00"), the
// designer prints it smaller instead.

#include "reportengine/PageModel.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

class Control;
class Report;
class Section;

namespace ReportFit {

// The width the sections print across (twips): the report's printWidth, else the paper's width
// for its orientation less the left and right margins. The layout spans a section's background
// over it; a designer whose columns share the page's width lays them across it once the margins
// are known (ReportStart), so its list ends inside the right margin.
double bandWidth(const Report &report);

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

// The width a control needs to print the text at its own size with every line whole: its widest
// line and the room its drawn side lines keep (textRoom). A text that may wrap asks for its lines
// whole too: it wraps, or prints smaller, only where a column cannot have that room.
double widthNeeded(const Control &control, const QString &text);

// A column that shares a width with its neighbours: the width its designer gave it and the width
// its widest text needs (widthNeeded).
struct ColumnShare
{
    double designed = 0;
    double need = 0;
};

// The whole-twip widths of columns that share `room` side by side, summing to it: each column its
// designed part of the room, save that a column whose part would fall short of its need takes its
// need first and the others share what is left in proportion to their designs. So no column is
// narrower than its text while a neighbour has room to spare. Needs that overrun the room are
// each cut in the same proportion (their texts then print smaller: fittingSize).
QList<int> shareWidths(double room, const QList<ColumnShare> &columns);

// The lines of `text` as they stand in the control's room at its own size: each line of the text
// broken at blanks where it would run past the room, a word longer than the room within it.
QStringList wrappedLines(const Control &control, const QString &text);

// A table whose rows are the lines of controls that stand side by side (line i of each control
// is row i: the topic table of a card): breaks every line of `wrapping` that runs past its room
// (wrappedLines) and gives each of `others` a blank line for every line a row gained, so each row
// starts level across the table. The texts are the controls' own, as the page will print them.
void wrapRows(Control &wrapping, const QList<Control *> &others);

} // namespace ReportFit
