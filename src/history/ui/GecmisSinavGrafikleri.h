#pragma once

// The past-exams charts drawn with Qt Charts: the window's chart (bars or lines, one series per
// exam over the score types or subjects, on a fixed value axis widened only for a value outside
// it) and the small line pictures of
// one type each that the table report prints.

#include "history/GecmisSinavlar.h"

#include <QImage>
#include <QList>

class QChart;

namespace GecmisSinavGrafikleri {

// The window's chart; the caller owns it.
QChart *EkranGrafigi(const GecmisSinavlar::EkranGrafigi &veri, bool cubuk);
// One line picture, 240 × 220 pixels.
QImage Resim(const GecmisSinavlar::GrafikResmi &resim);
QList<QImage> Resimler(const QList<GecmisSinavlar::GrafikResmi> &resimler);
// The window's chart as the chart report prints it.
QImage RaporResmi(const GecmisSinavlar::EkranGrafigi &veri, bool cubuk);

} // namespace GecmisSinavGrafikleri
