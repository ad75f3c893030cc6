#pragma once

// The class success chart of the analyses and net lists: one bar set per class, the subjects or
// topics along the horizontal axis, the net success percentage on a 0-100 scale that widens to
// take in a negative net (or one above 100), value labels that do not overlap. This is its data;
// reports/ui/BasariGrafigiCizimi draws it.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace BasariGrafigi {

struct Seri
{
    QString ad; // the class
    QList<double> degerler;
    QColor renk;
};

struct Veri
{
    QString baslik;
    QStringList etiketler; // one per bar group
    QList<Seri> seriler;
};

// The value axis: 0 to 100 with a line every 10, its ends moved out to whole tens when a value
// lies below 0 or above 100.
struct Olcek
{
    double enKucuk = 0;
    double enBuyuk = 100;
    int bolum = 10; // lines between the ends, one every 10
};
inline Olcek DegerOlcegi(const Veri &veri)
{
    Olcek o;
    for (const Seri &s : veri.seriler)
        for (double d : s.degerler) {
            if (!std::isfinite(d))
                continue;
            o.enKucuk = std::min(o.enKucuk, std::floor(d / 10) * 10);
            o.enBuyuk = std::max(o.enBuyuk, std::ceil(d / 10) * 10);
        }
    o.bolum = int(std::lround((o.enBuyuk - o.enKucuk) / 10));
    return o;
}

// The value labels: "%" and the bar's value, turned 90°, one above the end of every bar. The bars
// of a group stand side by side and take most of its width (CubukPayi of it); a label must not be
// thicker than one bar's share, or neighbouring labels overlap (twelve classes once printed their
// values over one another). The size goes down from 8 points to 5 until a label fits; 0 when even
// 5 points would not fit, and the bars then carry no labels (the scale still reads every value).
inline constexpr double CubukPayi = 0.9;
inline constexpr double CizimGenisligi = 900; // plot width of a chart of 1000 × 500 pixels
inline constexpr int EtiketPuntosu = 8;
inline constexpr int EnKucukEtiketPuntosu = 5;
// How thick a label turned 90° stands on the chart, in pixels at 96 dpi: its line and a margin,
// rounded up.
inline double EtiketKalinligi(int punto)
{
    return std::ceil(punto * 96.0 / 72.0 * 1.2) + 3;
}
inline int EtiketBoyutu(const Veri &veri, double cizimGenisligi = CizimGenisligi)
{
    qsizetype gruplar = veri.etiketler.size();
    for (const Seri &s : veri.seriler)
        gruplar = std::max(gruplar, s.degerler.size());
    const qsizetype cubuklar = veri.seriler.size();
    if (gruplar == 0 || cubuklar == 0)
        return EtiketPuntosu;
    const double pay = cizimGenisligi / double(gruplar) * CubukPayi / double(cubuklar);
    for (int p = EtiketPuntosu; p >= EnKucukEtiketPuntosu; --p)
        if (EtiketKalinligi(p) <= pay)
            return p;
    return 0;
}

// A random bar colour: red, green and blue drawn in that order, each 0..254.
inline QColor RastgeleRenk(const std::function<int()> &renkBileseni)
{
    const int r = renkBileseni();
    const int g = renkBileseni();
    const int b = renkBileseni();
    return QColor(r, g, b);
}

} // namespace BasariGrafigi
