#pragma once

// Charts in reports: a Qt Charts chart drawn into an image that a report's picture control
// prints (picGrafik->picture = ChartImage::render(chart, {1200, 600})).

#include <QImage>
#include <QSize>

class QChart;

namespace ChartImage {

// The chart at the given size in pixels on a white ground; a chart shown in a view stays
// there at its size.
QImage render(QChart *chart, const QSize &pixels);

} // namespace ChartImage
