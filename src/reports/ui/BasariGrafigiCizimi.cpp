#include "reports/ui/BasariGrafigiCizimi.h"

#include "reports/ui/ChartImage.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace BasariGrafigi {

QChart *Grafik(const Veri &veri)
{
    auto *grafik = new QChart;
    grafik->setBackgroundBrush(Qt::white);
    grafik->setBackgroundPen(QPen(Qt::black, 2));
    grafik->setTitle(veri.baslik);
    grafik->setTitleFont(QFont(u"Tahoma"_s, 10));
    grafik->setAnimationOptions(QChart::NoAnimation);

    const int etiketBoyutu = EtiketBoyutu(veri);
    auto *seri = new QBarSeries;
    seri->setBarWidth(CubukPayi);
    // A class without a result in a group (NaN) has no bar there. The chart library drops such a
    // value, moving the class's later values into the wrong groups: it stands as an empty bar.
    // The value labels belong to the whole series; one of them would read "%0" for that class,
    // so a chart with such a gap carries none (the scale still reads every value).
    bool bosluk = false;
    for (const Seri &s : veri.seriler) {
        auto *set = new QBarSet(s.ad);
        for (double d : s.degerler) {
            bosluk = bosluk || !std::isfinite(d);
            *set << (std::isfinite(d) ? d : 0.0);
        }
        set->setColor(s.renk);
        set->setLabelColor(Qt::black);
        set->setLabelFont(QFont(u"Tahoma"_s, std::max(etiketBoyutu, EnKucukEtiketPuntosu)));
        seri->append(set);
    }
    seri->setLabelsVisible(etiketBoyutu > 0 && !bosluk);
    seri->setLabelsFormat(u"%@value"_s);
    seri->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    seri->setLabelsAngle(-90);
    grafik->addSeries(seri);

    auto *x = new QBarCategoryAxis;
    x->append(veri.etiketler);
    x->setLabelsFont(QFont(u"Tahoma"_s, 8));
    x->setLabelsAngle(0);
    x->setGridLineVisible(false);
    grafik->addAxis(x, Qt::AlignBottom);
    seri->attachAxis(x);

    const Olcek olcek = DegerOlcegi(veri);
    auto *y = new QValueAxis;
    y->setRange(olcek.enKucuk, olcek.enBuyuk);
    y->setTickCount(olcek.bolum + 1); // a major tick every 10
    y->setMinorTickCount(0);
    y->setLabelFormat(u"%d"_s);
    y->setGridLineColor(QColor(0xC0, 0xC0, 0xC0));
    grafik->addAxis(y, Qt::AlignLeft);
    seri->attachAxis(y);

    QLegend *legend = grafik->legend();
    legend->setVisible(true);
    legend->setAlignment(Qt::AlignTop);
    legend->setFont(QFont(u"Tahoma"_s, 8));
    legend->setBackgroundVisible(true);
    legend->setBrush(QColor(0, 255, 255));
    legend->setPen(QPen(Qt::black));
    return grafik;
}

QList<QImage> Ciz(const QList<Veri> &veriler)
{
    QList<QImage> resimler;
    for (const Veri &v : veriler) {
        std::unique_ptr<QChart> grafik(Grafik(v));
        resimler.append(ChartImage::render(grafik.get(), Boyut));
    }
    return resimler;
}

} // namespace BasariGrafigi
