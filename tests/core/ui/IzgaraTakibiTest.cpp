// A run walking a shown grid row by row: the event loop turns at the pace of a progress window and
// the view follows the model's active cell at a slower one; the view stands where the model's
// cell stands when the walk ends.

#include "OkuyucuCagrisi.h"

#include "core/RunPacing.h"
#include "core/ui/IzgaraTakibi.h"
#include "core/ui/SpreadGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>

#include <gtest/gtest.h>

namespace {

constexpr int kSatir = 40;

struct Izgara
{
    Izgara()
    {
        g.SetMaxCols(3);
        g.SetMaxRows(kSatir);
        g.resize(300, 200);
        g.show();
        QApplication::processEvents();
        QObject::connect(g.selectionModel(), &QItemSelectionModel::currentChanged,
                         [this](const QModelIndex &i) { gorunumSatirlari.append(i.row() + 1); });
    }
    int gorunumSatiri() const { return g.currentIndex().isValid() ? g.currentIndex().row() + 1 : 0; }

    SpreadGrid g;
    QList<int> gorunumSatirlari; // the rows the view moved to
};

// Each row a pace of work (30 ms on the test's clock) or none: every row, or the first and the
// last, gets a turn of the event loop; the view goes to the model's row at the first and the last
// turn and at most every GorunumAralikMs between, and stands on it at those turns; it ends on the
// model's active cell.
TEST(IzgaraTakibiTest, GorunumTempoylaVeSondaModeleGider)
{
    for (const qint64 adim : {qint64(0), qint64(IlerlemeTemposu::AralikMs)}) {
        SCOPED_TRACE(adim);
        Izgara iz;
        SahteSaat saat;
        QList<int> turlar; // the view's row at each turn
        {
            IzgaraTakibi takip(&iz.g, [&] { turlar.append(iz.gorunumSatiri()); });
            for (int r = 1; r <= kSatir; ++r) {
                saat.ms += adim;
                iz.g.SetActiveCell(r, 2);
                takip.adim(r, kSatir);
                EXPECT_EQ(iz.g.ActiveRow(), r);
            }
            iz.g.SetActiveCell(1, 2);
        }
        // 30 ms a row: the view moves every ninth row (270 ms).
        const QList<int> gosterilen =
            adim == 0 ? QList<int>{1, kSatir} : QList<int>{1, 10, 19, 28, 37, kSatir};
        QList<int> beklenenTurlar;
        int son = 0;
        for (int r = 1; r <= kSatir; ++r) {
            if (gosterilen.contains(r))
                son = r;
            if (adim > 0 || r == 1 || r == kSatir)
                beklenenTurlar.append(son);
        }
        EXPECT_EQ(turlar, beklenenTurlar);
        EXPECT_EQ(iz.gorunumSatirlari, gosterilen + QList<int>{1});
        EXPECT_EQ(iz.gorunumSatiri(), 1);
        EXPECT_EQ(iz.g.currentIndex().column(), 1);
    }
}

// While a walk holds the grid, neither a turn of the event loop given elsewhere (a progress
// window's) nor the queued calls served between turns (a screen reader's) move the view; the
// release brings it to the model's cell. Without a walk the view follows each move at once.
TEST(IzgaraTakibiTest, TutulanGorunumYalnizYuruyusleGider)
{
    Izgara iz;
    SahteSaat saat;
    OkuyucuCagrisi okuyucu(saat);
    const int once = iz.gorunumSatiri();
    {
        IzgaraTakibi takip(&iz.g);
        iz.g.SetActiveCell(7, 1);
        okuyucu.basla();
        RunPacing::serveWaitingCalls();
        EXPECT_FALSE(okuyucu.beklemeler.isEmpty());
        okuyucu.bitir();
        QApplication::processEvents();
        EXPECT_EQ(iz.gorunumSatiri(), once);
        EXPECT_TRUE(takip.adim());
        EXPECT_EQ(iz.gorunumSatiri(), 7);
        iz.g.SetActiveCell(9, 1);
        EXPECT_EQ(iz.gorunumSatiri(), 7);
    }
    EXPECT_EQ(iz.gorunumSatiri(), 9);
    iz.g.SetActiveCell(3, 1);
    EXPECT_EQ(iz.gorunumSatiri(), 3);
    EXPECT_EQ(iz.gorunumSatirlari, (QList<int>{7, 9, 3}));
}

// A walk that appends its rows (the topic list over earlier exams): the view learns the rows
// written when it moves, all at once, and the rest when the walk ends; between its moves it keeps
// the rows it knew, and so does a screen reader's table, which counts as the view does.
TEST(IzgaraTakibiTest, YazilanSatirlarGorunumleGelir)
{
    SpreadGrid g;
    g.SetMaxCols(3);
    g.resize(300, 200);
    g.show();
    QApplication::processEvents();
    QAccessible::setActive(true);
    SahteSaat saat;
    QList<int> gorunen, okunan; // the rows the view and the reader's table knew at each turn
    {
        IzgaraTakibi takip(&g, [&] {
            gorunen.append(g.verticalHeader()->count());
            okunan.append(QAccessible::queryAccessibleInterface(&g)->tableInterface()->rowCount());
        });
        for (int r = 1; r <= kSatir; ++r) {
            saat.ms += IlerlemeTemposu::AralikMs;
            g.SetMaxRows(r);
            g.SetText(r, 1, QString::number(r));
            g.SetActiveCell(r, 1);
            takip.adim(r, kSatir);
        }
        g.SetText(1, 2, QStringLiteral("son"));
        g.SetMaxRows(kSatir + 2);
    }
    // The view moves at rows 1, 10, 19, 28, 37 and 40 (every 270 ms and the last).
    QList<int> beklenen;
    int son = 0;
    for (int r = 1; r <= kSatir; ++r) {
        if (QList<int>{1, 10, 19, 28, 37, kSatir}.contains(r))
            son = r;
        beklenen.append(son);
    }
    EXPECT_EQ(gorunen, beklenen);
    EXPECT_EQ(okunan, beklenen);
    EXPECT_EQ(g.verticalHeader()->count(), kSatir + 2);
    EXPECT_EQ(g.model()->index(0, 1).data().toString(), QStringLiteral("son"));
    EXPECT_EQ(g.model()->index(kSatir - 1, 0).data().toString(), QString::number(kSatir));
    QAccessible::setActive(false);
}

} // namespace
