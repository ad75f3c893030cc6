// A run walking a shown grid row by row: the view follows the model's active cell, and the event
// loop turns, at the pace of a progress window; the view stands where the model's cell stands at
// every whole turn and when the walk ends.

#include "OkuyucuCagrisi.h"

#include "core/RunPacing.h"
#include "core/ui/IzgaraTakibi.h"
#include "core/ui/SpreadGrid.h"

#include <QApplication>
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

// On a clock that stands still only the first and the last row reach the screen; where each row
// is a pace of work every row does, and the view stands on it at its turn. Either way the view
// ends on the model's active cell.
TEST(IzgaraTakibiTest, GorunumTurlardaVeSondaModeleGider)
{
    for (const qint64 adim : {qint64(0), qint64(IlerlemeTemposu::AralikMs)}) {
        SCOPED_TRACE(adim);
        Izgara iz;
        SahteSaat saat(adim);
        QList<int> turlar; // the view's row at each turn
        {
            IzgaraTakibi takip(&iz.g, [&] { turlar.append(iz.gorunumSatiri()); });
            for (int r = 1; r <= kSatir; ++r) {
                iz.g.SetActiveCell(r, 2);
                takip.adim(r, kSatir);
                EXPECT_EQ(iz.g.ActiveRow(), r);
            }
            iz.g.SetActiveCell(1, 2);
        }
        QList<int> beklenen;
        for (int r = 1; r <= kSatir; ++r)
            if (adim > 0 || r == 1 || r == kSatir)
                beklenen.append(r);
        EXPECT_EQ(turlar, beklenen);
        beklenen.append(1);
        EXPECT_EQ(iz.gorunumSatirlari, beklenen);
        EXPECT_EQ(iz.gorunumSatiri(), 1);
        EXPECT_EQ(iz.g.currentIndex().column(), 1);
    }
}

// A whole turn of the event loop that someone else gives (a progress window's) brings the view to
// the model's cell too; the queued calls a run serves between its turns (a screen reader's) do
// not move it. Without a walk the view follows each move at once.
TEST(IzgaraTakibiTest, BaskasininTuruGorunumuGetirirBekleyenCagrilarGetirmez)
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
        EXPECT_EQ(iz.gorunumSatiri(), once);
        okuyucu.bitir();
        QApplication::processEvents();
        EXPECT_EQ(iz.gorunumSatiri(), 7);
        iz.g.SetActiveCell(9, 1);
        EXPECT_EQ(iz.gorunumSatiri(), 7);
    }
    EXPECT_EQ(iz.gorunumSatiri(), 9);
    iz.g.SetActiveCell(3, 1);
    EXPECT_EQ(iz.gorunumSatiri(), 3);
    EXPECT_EQ(iz.gorunumSatirlari, (QList<int>{7, 9, 3}));
}

} // namespace
