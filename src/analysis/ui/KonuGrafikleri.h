#pragma once

// The class success charts of the topic analysis: one bar chart per subject, one bar set per
// class, the topics along the horizontal axis, the net success percentage on a fixed 0-100
// scale, drawn offscreen into 1000 × 500 images.

#include "analysis/KonuAnalizi.h"

#include <QImage>
#include <QSize>

class QChart;

namespace KonuGrafikleri {

inline constexpr QSize Boyut{1000, 500};

// The chart of one subject; the caller owns it.
QChart *Grafik(const KonuAnalizi::GrafikVerisi &veri);
// Every chart drawn as an image, in order.
QList<QImage> Ciz(const QList<KonuAnalizi::GrafikVerisi> &veriler);

} // namespace KonuGrafikleri
