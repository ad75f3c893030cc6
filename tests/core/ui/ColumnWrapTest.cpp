// A column whose texts wrap: a long text reads whole on the lines its row grows to, again when the
// column narrows, its text changes or rows come; the grid's other columns keep one line.

#include "core/ui/ColumnFit.h"
#include "core/ui/SpreadGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kUzun =
    u"Gerçek sayılarda aralık kavramını açıklar, sayı doğrusunda gösterir ve aralıklar "
    u"arasında kesişim ve birleşim işlemlerini yaparak sonucu sayı doğrusunda ifade eder."_s;

class ColumnWrapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(600, 400);
        grid.SetMaxCols(2);
        grid.SetMaxRows(2);
        grid.SetColWidth(1, 20);
        grid.SetColWidth(2, 8);
        grid.show();
        ColumnFit::wrap(&grid, 1);
        grid.SetText(1, 1, kUzun);
        grid.SetText(2, 1, u"Kısa"_s);
        grid.SetText(1, 2, u"12"_s);
        grid.SetText(2, 2, kUzun);
        QApplication::processEvents();
    }
    int standard() const { return grid.verticalHeader()->defaultSectionSize(); }
    int line() const { return grid.fontMetrics().height(); }

    SpreadGrid grid;
};

TEST_F(ColumnWrapTest, ALongTextTakesTheLinesItNeedsAndOtherColumnsKeepOne)
{
    EXPECT_TRUE(grid.GetColWrap(1));
    EXPECT_FALSE(grid.GetColWrap(2));
    EXPECT_GT(grid.rowHeight(0), 3 * line()) << "the long text wraps onto several lines";
    EXPECT_TRUE(ColumnFit::cellFits(&grid, 1, 1));
    // A short text, and a long one in a column that does not wrap, leave the row as it was: that
    // column widens to its text instead.
    EXPECT_EQ(grid.rowHeight(1), standard());
    EXPECT_TRUE(ColumnFit::cellFits(&grid, 2, 1));
    EXPECT_TRUE(ColumnFit::cellFits(&grid, 2, 2));
    EXPECT_GT(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(kUzun));

    // Read whole, the wrapped text needs no tooltip.
    QToolTip::hideText();
    const QRect hucre = grid.visualRect(grid.sheet()->index(0, 0));
    QHelpEvent ipucu(QEvent::ToolTip, hucre.center(), grid.viewport()->mapToGlobal(hucre.center()));
    QApplication::sendEvent(grid.viewport(), &ipucu);
    EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
    QToolTip::hideText();
}

TEST_F(ColumnWrapTest, RowsFollowTheColumnsWidthTheirTextsAndNewRows)
{
    // A narrower column: more lines.
    const int genis = grid.rowHeight(0);
    grid.SetColWidth(1, 12);
    QApplication::processEvents();
    EXPECT_GT(grid.rowHeight(0), genis);
    EXPECT_TRUE(ColumnFit::cellFits(&grid, 1, 1));

    // The texts change places: each row as its own text needs.
    grid.SetText(1, 1, u"Kısa"_s);
    grid.SetText(2, 1, kUzun);
    EXPECT_EQ(grid.rowHeight(0), standard());
    EXPECT_GT(grid.rowHeight(1), 3 * line());
    EXPECT_TRUE(ColumnFit::cellFits(&grid, 2, 1));

    // A row that comes with a long text.
    grid.SetMaxRows(3);
    grid.SetText(3, 1, kUzun);
    EXPECT_EQ(grid.rowHeight(2), grid.rowHeight(1));
    EXPECT_TRUE(ColumnFit::cellFits(&grid, 3, 1));
}

} // namespace
