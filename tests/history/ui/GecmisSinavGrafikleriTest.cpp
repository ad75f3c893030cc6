// The past-exams window's chart: its fixed scale, widened only for a value outside it.

#include "history/ui/GecmisSinavGrafikleri.h"

#include <QChart>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

GecmisSinavlar::EkranGrafigi netGrafigi(const QList<double> &degerler)
{
    GecmisSinavlar::EkranGrafigi g;
    g.enKucuk = -20;
    g.enBuyuk = 80;
    g.bolum = 10;
    g.kategoriler = {u"Türkçe"_s, u"Sosyal"_s};
    g.seriler.append({u"01.10.2011"_s, degerler});
    return g;
}

} // namespace

// Nets inside -20..80 keep the fixed scale; a net below -20 (or above 80) widens it by whole
// divisions of 10, for bars and lines alike.
TEST(GecmisSinavGrafikleriTest, NetScaleTakesInEveryNet)
{
    const struct
    {
        QList<double> degerler;
        double enKucuk, enBuyuk;
        int bolum;
    } cases[] = {
        {{-20, 80}, -20, 80, 10},
        {{-20.25, 10}, -30, 80, 11},
        {{-45, 81}, -50, 90, 14},
    };
    for (const auto &c : cases)
        for (bool cubuk : {true, false}) {
            std::unique_ptr<QChart> grafik(
                GecmisSinavGrafikleri::EkranGrafigi(netGrafigi(c.degerler), cubuk));
            auto *y = qobject_cast<QValueAxis *>(grafik->axes(Qt::Vertical).first());
            ASSERT_TRUE(y);
            EXPECT_EQ(y->min(), c.enKucuk) << c.degerler.front();
            EXPECT_EQ(y->max(), c.enBuyuk) << c.degerler.front();
            EXPECT_EQ(y->tickCount(), c.bolum + 1) << c.degerler.front();
        }
}
