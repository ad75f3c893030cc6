// A grid shown whole: its window makes room for every column where the screen has it, also for
// columns that come while it is shown and beside a neighbour that takes the larger share of the
// room, and where the screen is short the window stays on it and the grid scrolls.

#include "core/ui/SpreadGrid.h"
#include "core/ui/WindowPlacement.h"

#include <QDialog>
#include <QEventLoop>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

void olayDongusu()
{
    for (int i = 0; i < 5; ++i) {
        QEventLoop dongu;
        QTimer::singleShot(0, &dongu, &QEventLoop::quit);
        dongu.exec();
    }
}

// Columns of the grid past its viewport.
int gorunmeyenSutunlar(const SpreadGrid &g)
{
    int n = 0;
    for (int c = 0; c < g.model()->columnCount(); ++c)
        n += g.columnViewportPosition(c) + g.columnWidth(c) > g.viewport()->width() ? 1 : 0;
    return n;
}

TEST(ShowWholeTest, TheWindowMakesRoomForEveryColumnWhereTheScreenHasIt)
{
    const struct
    {
        const char *ad;
        bool sabit; // a window of a fixed size
        int sutunlar;
        bool butun; // every column shows
    } tablo[] = {
        {"resizable", false, 14, true},
        {"fixed size", true, 14, true},
        {"more than the screen holds", false, 60, false},
    };
    const QRect ekran = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto &d : tablo) {
        SCOPED_TRACE(d.ad);
        QDialog pencere;
        // The grid's box beside a list that takes the larger share of the room.
        auto *liste = new QListWidget(&pencere);
        auto *kutu = new QGroupBox(QStringLiteral("Sonuçlar"), &pencere);
        auto *g = new SpreadGrid(kutu);
        (new QVBoxLayout(kutu))->addWidget(g);
        auto *yatay = new QHBoxLayout(&pencere);
        yatay->addWidget(kutu, 4);
        yatay->addWidget(liste, 7);
        if (d.sabit)
            pencere.setFixedSize(600, 400);
        else
            pencere.resize(600, 400);
        g->SetMaxCols(2);
        showWhole(g, Qt::Horizontal);
        placeOnScreen(&pencere);
        pencere.show();
        olayDongusu();
        EXPECT_EQ(gorunmeyenSutunlar(*g), 0);

        // Columns come while it is shown.
        g->SetMaxCols(d.sutunlar);
        for (int c = 1; c <= d.sutunlar; ++c) {
            g->SetText(0, c, QStringLiteral("Sütun %1").arg(c));
            g->SetColWidth(c, 10);
        }
        olayDongusu();
        EXPECT_TRUE(ekran.contains(pencere.frameGeometry()));
        if (d.butun) {
            EXPECT_EQ(gorunmeyenSutunlar(*g), 0);
            EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
            // Grown about its centre.
            const QPoint rahmen = pencere.geometry().topLeft() - pencere.frameGeometry().topLeft();
            EXPECT_LE((pencere.frameGeometry().center() - ekran.center()).manhattanLength(),
                      rahmen.manhattanLength());
            EXPECT_GT(pencere.width(), 600);
            if (d.sabit) {
                EXPECT_EQ(pencere.minimumSize(), pencere.maximumSize());
            }
        } else {
            EXPECT_GT(g->horizontalScrollBar()->maximum(), 0);
            EXPECT_GT(gorunmeyenSutunlar(*g), 0);
        }
    }
}

} // namespace
