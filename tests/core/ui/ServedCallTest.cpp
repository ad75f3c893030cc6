// A call served between a run's whole turns (a screen reader's, every few milliseconds of the run's
// work) is answered and nothing else: the grid a run fills is measured, told to its view and its
// spans laid at the run's whole turns, not inside such a call, where a whole school's list was
// measured once for every few rows.

#include "core/RunPacing.h"
#include "core/ui/SpreadGrid.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace {

// The view's notices of changed cells that reach a screen reader, for one grid.
int g_notices = 0;
const QObject *g_watched = nullptr;

void countNotices(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TableModelChanged && event->object() == g_watched
        && static_cast<QAccessibleTableModelChangeEvent *>(event)->modelChangeType()
               == QAccessibleTableModelChangeEvent::DataChanged)
        ++g_notices;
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
        QApplication::processEvents();
        QAccessible::setActive(reader);
        g_notices = 0;
        g_watched = &g;
        QAccessible::installUpdateHandler(countNotices);
        const int width = g.columnWidth(0);
        int resized = 0;
        QObject::connect(g.horizontalHeader(), &QHeaderView::sectionResized, [&resized] { ++resized; });

        {
            const RunPacing::RunCalls run;
            // The run writes its rows: a text wider than the column, a cell over two columns.
            for (int r = 2; r <= 20; ++r) {
                g.SetMaxRows(r);
                g.SetText(r, 1, QStringLiteral("Abdurrahman Kılıçarslan Karamehmetoğlu %1").arg(r));
            }
            g.sheet()->AddCellSpan(3, 1, 1, 2);
            bool answered = false;
            QObject asked;
            QMetaObject::invokeMethod(
                &asked, [&answered] { answered = true; }, Qt::QueuedConnection);

            RunPacing::serveWaitingCalls();
            EXPECT_TRUE(answered);
            EXPECT_EQ(resized, 0);
            EXPECT_EQ(g.columnWidth(0), width);
            EXPECT_EQ(g.columnSpan(2, 0), 1);
            EXPECT_EQ(g_notices, 0);

            RunPacing::wholeTurn();
            EXPECT_GT(g.columnWidth(0), width);
            EXPECT_EQ(g.columnSpan(2, 0), 2);
            // One notice for every cell written since the last turn.
            EXPECT_EQ(g_notices, reader ? 1 : 0);
        }
        QAccessible::installUpdateHandler(nullptr);
        g_watched = nullptr;
        QAccessible::setActive(false);
    }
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
// grid shows, and cells it writes there, repaint none of them (a screen reader is told of the
// cells all the same); a cell written among them does.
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
    QApplication::processEvents();
    QAccessible::setActive(true);
    g_notices = 0;
    g_watched = &g;
    QAccessible::installUpdateHandler(countNotices);
    QApplication::processEvents();
    Paints paints(g.viewport());
    {
        const RunPacing::RunCalls run;
        for (int r = 100; r <= 200; ++r)
            g.SetText(r, 2, QString::number(r % 7));
        for (int r = 201; r <= 300; ++r) {
            g.SetMaxRows(r);
            g.SetText(r, 1, QString::number(r % 10));
            g.SetText(r, 2, QStringLiteral("0"));
        }
        RunPacing::wholeTurn();
        EXPECT_EQ(paints.count, 0);
        EXPECT_EQ(g_notices, 1);
        EXPECT_EQ(g.verticalHeader()->count(), 300);

        g.SetText(2, 2, QStringLiteral("5"));
        RunPacing::wholeTurn();
        EXPECT_EQ(paints.count, 1);
        EXPECT_EQ(g_notices, 2);
    }
    QAccessible::installUpdateHandler(nullptr);
    g_watched = nullptr;
    QAccessible::setActive(false);
}

} // namespace
