#pragma once

// The class success chart drawn with Qt Charts: white ground with a black border, one bar set
// per class in its colour, bar labels "%" and the value turned 90° (sized so that they do not
// overlap, left out where even the smallest size would, EtiketBoyutu), the group labels along the
// horizontal axis, a 0-100 scale (widened for a negative net, DegerOlcegi) with a grey line every
// 10, the class legend on a cyan ground; drawn offscreen into 1000 × 500 images for the reports.

#include "reports/BasariGrafigi.h"

#include <QImage>
#include <QList>
#include <QSize>

class QChart;

namespace BasariGrafigi {

inline constexpr QSize Boyut{1000, 500};

// The chart of one data set; the caller owns it.
QChart *Grafik(const Veri &veri);
// Every chart drawn as an image, in order.
QList<QImage> Ciz(const QList<Veri> &veriler);

} // namespace BasariGrafigi
