#pragma once

// Report fonts: the families the designers name mapped to the installed metric twins, sized in
// twips (20 per point), so that measurements and positions are the same on screen, paper and PDF.

#include "reportengine/ReportControl.h"

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace ReportFonts {

// "Arial" -> "Liberation Sans", "Times New Roman" -> "Liberation Serif", "Courier New" ->
// "Liberation Mono", "Tahoma" -> "DejaVu Sans Condensed"; other names stay.
QString installedFamily(const QString &family);
// The font for drawing in a painter whose unit is the twip.
QFont font(const ReportFont &font);
// Cached metrics of that font (twips).
const QFontMetricsF &metrics(const ReportFont &font);
// The font's line measures (twips), read once: the metrics ask the font engine under a lock each
// time.
struct Measures
{
    double ascent = 0;
    double descent = 0;
    double height = 0;
    double maxWidth = 0;
};
const Measures &measures(const ReportFont &font);
// Width in twips of a text on one line (the metrics' horizontalAdvance); the last text each font
// measured is kept, for the one asked again straight after.
double advance(const ReportFont &font, const QString &text);
// Height in twips of a text wrapped to width (twips).
double textHeight(const ReportFont &font, const QString &text, double width, bool wordWrap);

// How far the ink of a text's letters reaches above and below its baseline (twips): the dots of
// "İ", "Ö" and "Ü", the breve of "Ğ" and the circumflex of "Â" stand above a capital's top, near
// the font's ascent; the cedillas of "Ç" and "Ş" below the baseline. Each letter is measured from
// the font once (per font and size) and kept.
struct Ink
{
    double above = 0;
    double below = 0;
};
Ink ink(const ReportFont &font, QStringView text);

} // namespace ReportFonts
