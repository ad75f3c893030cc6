#pragma once

// The class success chart of the analyses and net lists: one bar set per class, the subjects or
// topics along the horizontal axis, the net success percentage on a 0-100 scale that widens to
// take in a negative net (or one above 100). This is its data; reports/ui/BasariGrafigiCizimi
// draws it.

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

// A random bar colour: red, green and blue drawn in that order, each 0..254.
inline QColor RastgeleRenk(const std::function<int()> &renkBileseni)
{
    const int r = renkBileseni();
    const int g = renkBileseni();
    const int b = renkBileseni();
    return QColor(r, g, b);
}

} // namespace BasariGrafigi
