// A call served between a run's whole turns (a screen reader's, every few milliseconds of the run's
// work) is answered and nothing else: the grid a run fills is measured at the run's whole turns,
// not inside such a call, where a whole school's list was measured once for every few rows; and a
// whole turn repaints only the rows shown that changed.

#include "core/RunPacing.h"
#include "core/ui/SpreadGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

// A screen reader that has asked for the grid: the grid then sends its cells' notices from the
// event loop, one for all the cells written since the last.
void readerAsks(SpreadGrid &g)
{
    ASSERT_NE(QAccessible::queryAccessibleInterface(&g), nullptr);
}

TEST(ServedCall, MeasuresAndLaysOutNothingOfAGridTheRunFills)
{
    for (const bool reader : {false, true}) {
        SCOPED_TRACE(reader ? "screen reader on" : "no screen reader");
        SpreadGrid g;
        g.SetMaxCols(2);
        g.SetMaxRows(1);
        g.SetText(1, 1, QStringLiteral("a"));
        g.resize(600, 300);
        g.show();
        if (reader)
            readerAsks(g);
        QApplication::processEvents();
        const int width = g.columnWidth(0);
        int resized = 0;
        QObject::connect(g.horizontalHeader(), &QHeaderView::sectionResized, [&resized] { ++resized; });

        const RunPacing::RunCalls run;
        // The run writes its rows, with texts wider than the column.
        for (int r = 2; r <= 20; ++r) {
            g.SetMaxRows(r);
            g.SetText(r, 1, QStringLiteral("Abdurrahman Kılıçarslan Karamehmetoğlu %1").arg(r));
        }
        bool answered = false;
        QObject asked;
        QMetaObject::invokeMethod(
            &asked, [&answered] { answered = true; }, Qt::QueuedConnection);

        RunPacing::serveWaitingCalls();
        EXPECT_TRUE(answered);
        EXPECT_EQ(resized, 0);
        EXPECT_EQ(g.columnWidth(0), width);

        RunPacing::wholeTurn();
        EXPECT_GT(g.columnWidth(0), width);
    }
}

// The repaints a turn asked for, which the window system brings at the next turns.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Counts the paint events a widget gets.
struct Paints : QObject
{
    explicit Paints(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        count += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int count = 0;
};

// A whole turn draws again only what changed on the screen: rows a run appends below the rows the
// grid shows, and cells it writes there, repaint none of them; a cell written among them does.
TEST(ServedCall, AWholeTurnRepaintsOnlyTheRowsShownThatChanged)
{
    SpreadGrid g;
    g.SetMaxCols(2);
    g.SetMaxRows(200);
    for (int r = 1; r <= 200; ++r) {
        g.SetText(r, 1, QString::number(r % 10));
        g.SetText(r, 2, QStringLiteral("0"));
    }
    g.resize(300, 200);
    g.show();
    readerAsks(g);
    QApplication::processEvents();
    Paints paints(g.viewport());

    const RunPacing::RunCalls run;
    for (int r = 100; r <= 200; ++r)
        g.SetText(r, 2, QString::number(r % 7));
    for (int r = 201; r <= 300; ++r) {
        g.SetMaxRows(r);
        g.SetText(r, 1, QString::number(r % 10));
        g.SetText(r, 2, QStringLiteral("0"));
    }
    RunPacing::wholeTurn();
    settle();
    EXPECT_EQ(paints.count, 0);
    EXPECT_EQ(g.verticalHeader()->count(), 300);

    g.SetText(2, 2, QStringLiteral("5"));
    RunPacing::wholeTurn();
    settle();
    EXPECT_EQ(paints.count, 1);
}

} // namespace
