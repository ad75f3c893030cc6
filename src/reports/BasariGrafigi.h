#pragma once

// The class success chart of the analyses and net lists: one bar set per class, the subjects or
// topics along the horizontal axis, the net success percentage on a fixed 0-100 scale. This is
// its data; reports/ui/BasariGrafigiCizimi draws it.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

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

// A random bar colour: red, green and blue drawn in that order, each 0..254.
inline QColor RastgeleRenk(const std::function<int()> &renkBileseni)
{
    const int r = renkBileseni();
    const int g = renkBileseni();
    const int b = renkBileseni();
    return QColor(r, g, b);
}

} // namespace BasariGrafigi
