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
// Height in twips of a text wrapped to width (twips).
double textHeight(const ReportFont &font, const QString &text, double width, bool wordWrap);

} // namespace ReportFonts
