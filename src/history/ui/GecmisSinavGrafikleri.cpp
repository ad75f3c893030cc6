/*
 * Turns prepared series into Qt charts, either as a live chart for the window or rendered to
 * images for the reports. RaporResmi builds its picture through EkranGrafigi, so the printed chart
 * follows the same scale, colours and series order as the window's; Resim builds its own small
 * single-line chart. Points are placed by their index, which ties each value to the category at
 * the same position.
 */
#include "history/ui/GecmisSinavGrafikleri.h"

#include "history/arGecmisSinavlarGrafik.h"
#include "reports/ui/ChartImage.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace GecmisSinavGrafikleri {

namespace {

// Eight colours, taken in turn by series index: the ninth series (index 8) gets the first colour
// again.
const QList<QColor> &renkler()
{
    static const QList<QColor> r{QColor(0x40, 0x60, 0xC0), QColor(0xCF, 0x40, 0x40), QColor(0x40, 0xA0, 0x40),
                                 QColor(0xE0, 0xA0, 0x20), QColor(0x80, 0x40, 0xA0), QColor(0x20, 0xA0, 0xA0),
                                 QColor(0x90, 0x60, 0x30), QColor(0x60, 0x60, 0x60)};
    return r;
}

// The window's fixed scale, widened by whole divisions to take in a value outside it (a net
// below -20 with few wrong answers cancelling a right one): a bar or point is never cut off.
struct Olcek
{
    // The ends of the value axis and the number of equal divisions between them.
    double enKucuk, enBuyuk;
    int bolum;
};
Olcek ekranOlcegi(const GecmisSinavlar::EkranGrafigi &veri)
{
    Olcek o{veri.enKucuk, veri.enBuyuk, veri.bolum};
    // Without at least one division and a positive span there is no usable step, so the scale is
    // returned as it came.
    if (o.bolum < 1 || o.enBuyuk <= o.enKucuk)
        return o;
    // The step is fixed before any widening, so the divisions keep their size: -20 to 100 in 12
    // divisions gives 10.
    const double adim = (o.enBuyuk - o.enKucuk) / o.bolum;
    for (const GecmisSinavlar::Seri &s : veri.seriler)
        for (double d : s.degerler) {
            // NaN and infinity give no usable whole number of divisions, so they do not take part
            // in the scaling.
            if (!std::isfinite(d))
                continue;
            if (d < o.enKucuk) {
                // Rounded up to whole divisions: with a step of 10, a value of -23 under -20 adds
                // one, giving -30 and 13 divisions.
                const int ek = int(std::ceil((o.enKucuk - d) / adim));
                o.enKucuk -= ek * adim;
                o.bolum += ek;
            } else if (d > o.enBuyuk) {
                const int ek = int(std::ceil((d - o.enBuyuk) / adim));
                o.enBuyuk += ek * adim;
                o.bolum += ek;
            }
        }
    return o;
}

} // namespace

QChart *EkranGrafigi(const GecmisSinavlar::EkranGrafigi &veri, bool cubuk)
{
    auto *grafik = new QChart;
    grafik->setAnimationOptions(QChart::NoAnimation);
    grafik->setBackgroundBrush(Qt::white);
    auto *x = new QBarCategoryAxis;
    x->append(veri.kategoriler);
    grafik->addAxis(x, Qt::AlignBottom);
    const Olcek olcek = ekranOlcegi(veri);
    auto *y = new QValueAxis;
    y->setRange(olcek.enKucuk, olcek.enBuyuk);
    // Both ends carry a tick, so 12 divisions need 13.
    y->setTickCount(olcek.bolum + 1);
    y->setMinorTickCount(0);
    y->setLabelFormat(u"%d"_s);
    grafik->addAxis(y, Qt::AlignLeft);
    if (cubuk) {
        // All exams are sets of one bar series, which puts their bars side by side within each
        // category.
        auto *seri = new QBarSeries;
        for (int i = 0; i < veri.seriler.size(); ++i) {
            auto *set = new QBarSet(veri.seriler[i].ad);
            for (double d : veri.seriler[i].degerler)
                *set << d;
            set->setColor(renkler()[i % renkler().size()]);
            seri->append(set);
        }
        // A series can be attached to an axis only once the chart has it, so addSeries comes
        // first; the chart then owns the series.
        grafik->addSeries(seri);
        seri->attachAxis(x);
        seri->attachAxis(y);
    } else {
        for (int i = 0; i < veri.seriler.size(); ++i) {
            auto *seri = new QLineSeries;
            seri->setName(veri.seriler[i].ad);
            // On a bar category axis the category number k is centred at x = k, so the index puts
            // the point over its label.
            for (int k = 0; k < veri.seriler[i].degerler.size(); ++k)
                seri->append(k, veri.seriler[i].degerler[k]);
            seri->setPen(QPen(renkler()[i % renkler().size()], 2));
            seri->setPointsVisible(true);
            grafik->addSeries(seri);
            seri->attachAxis(x);
            seri->attachAxis(y);
        }
    }
    grafik->legend()->setVisible(true);
    grafik->legend()->setAlignment(Qt::AlignRight);
    return grafik;
}

QImage Resim(const GecmisSinavlar::GrafikResmi &resim)
{
    auto grafik = std::make_unique<QChart>();
    grafik->setAnimationOptions(QChart::NoAnimation);
    grafik->setBackgroundBrush(QColor(0xFF, 0xFF, 0xC0));
    grafik->setBackgroundPen(QPen(Qt::black, 1));
    grafik->setBackgroundRoundness(0);
    grafik->setMargins(QMargins(2, 2, 2, 2));
    grafik->setTitle(resim.baslik);
    grafik->setTitleFont(QFont(u"Arial"_s, 8, QFont::Bold));
    grafik->setTitleBrush(QColor(0x40, 0x00, 0x80));

    auto *seri = new QLineSeries;
    seri->setName(resim.seriAdi);
    for (int i = 0; i < resim.degerler.size(); ++i)
        seri->append(i, resim.degerler[i]);
    seri->setPen(QPen(QColor(0xCF, 0x40, 0x40), 2));
    seri->setPointsVisible(true);
    seri->setPointLabelsVisible(true);
    seri->setPointLabelsFormat(u"@yPoint"_s);
    seri->setPointLabelsFont(QFont(u"Tahoma"_s, 6));
    // Keeps the value labels of points near the edge of the plot from being cut off.
    seri->setPointLabelsClipping(false);
    grafik->addSeries(seri);

    auto *x = new QBarCategoryAxis;
    x->append(resim.etiketler);
    x->setLabelsAngle(-40);
    x->setLabelsFont(QFont(u"Tahoma"_s, 6));
    x->setTruncateLabels(false);
    x->setTitleText(u"Sınav Tarihleri"_s);
    x->setTitleFont(QFont(u"Tahoma"_s, 6));
    grafik->addAxis(x, Qt::AlignBottom);
    seri->attachAxis(x);
    auto *y = new QValueAxis;
    y->setLabelFormat(u"%d"_s);
    y->setLabelsFont(QFont(u"Tahoma"_s, 6));
    y->setGridLineColor(QColor(0xC0, 0xC0, 0xC0));
    if (resim.olcekli) {
        y->setRange(resim.enKucuk, resim.enBuyuk);
        // Grid lines on multiples of 10 points, at most about five of them in the picture.
        const int aralik = 10 * std::max(1, (resim.enBuyuk - resim.enKucuk + 49) / 50);
        y->setTickType(QValueAxis::TicksDynamic);
        // Lines are counted from 0, not from the lower end: from -20 to 100 in steps of 30 they
        // fall on 0, 30, 60 and 90.
        y->setTickAnchor(0);
        y->setTickInterval(aralik);
    } else {
        y->applyNiceNumbers();
    }
    grafik->addAxis(y, Qt::AlignLeft);
    seri->attachAxis(y);
    // An empty list is kept out, as there would be no smallest or largest value to read.
    if (!resim.olcekli && !resim.degerler.isEmpty()) {
        double lo = *std::min_element(resim.degerler.begin(), resim.degerler.end());
        double hi = *std::max_element(resim.degerler.begin(), resim.degerler.end());
        // A flat line would leave the axis almost no height: a single value of 5 gets the range 4
        // to 6 before rounding.
        if (hi - lo < 1) {
            lo -= 1;
            hi += 1;
        }
        y->setRange(lo, hi);
        y->applyNiceNumbers();
    }
    grafik->legend()->setVisible(true);
    grafik->legend()->setAlignment(Qt::AlignTop);
    grafik->legend()->setFont(QFont(u"Tahoma"_s, 6));
    // The chart is destroyed on return; only the rendered image leaves the function.
    return ChartImage::render(grafik.get(), {GecmisSinavlar::ResimGenislik, GecmisSinavlar::ResimYukseklik});
}

QList<QImage> Resimler(const QList<GecmisSinavlar::GrafikResmi> &resimler)
{
    QList<QImage> out;
    for (const GecmisSinavlar::GrafikResmi &r : resimler)
        out.append(Resim(r));
    return out;
}

QImage RaporResmi(const GecmisSinavlar::EkranGrafigi &veri, bool cubuk)
{
    // EkranGrafigi hands over ownership, so the chart is held here until it is rendered.
    std::unique_ptr<QChart> grafik(EkranGrafigi(veri, cubuk));
    // The picture's place in the report, at 144 pixels per inch.
    const QSize boyut(arGecmisSinavlarGrafik::GrafikGenislik / 10,
                      arGecmisSinavlarGrafik::GrafikYukseklik / 10);
    return ChartImage::render(grafik.get(), boyut);
}

} // namespace GecmisSinavGrafikleri
