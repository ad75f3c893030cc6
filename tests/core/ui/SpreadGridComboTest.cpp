// A drop-down cell of the grid (an import's "Sınav Grubu", a key's booklet): a click on its arrow
// drops its list, as on a combo box, while a click on its text only makes it the active cell; a
// locked cell and a grid that does not edit drop nothing. A screen reader finds the cell's list
// under the cell: the cell opens it by its action, the open editor is the cell's child, the list's
// items read by their names, and a press on one (or the selection of its row) sets the cell as a
// pick with the mouse does.

#include "core/ui/AccessibleActions.h"
#include "core/ui/SpreadGrid.h"
#include "core/ui/SpreadGridAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList kGruplar = {u"Sayısal"_s, u"Eşit Ağırlık"_s, u"Sözel"_s};

class SpreadGridCombo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AccessibleActions::install();
        grid.resize(600, 300);
        grid.SetMaxCols(3);
        grid.SetMaxRows(5);
        grid.SetText(0, 1, u"Dosya"_s);
        grid.SetText(0, 2, u"Sınav Grubu"_s);
        grid.SetColWidth(2, 20);
        grid.SetComboCell(-1, 2, kGruplar);
        for (int r = 1; r <= 5; ++r) {
            grid.SetText(r, 1, u"OPTIK%1.DAT"_s.arg(r));
            grid.SetComboIndex(r, 2, 0);
        }
        grid.SetLock(5, 2, true);
        QObject::connect(&grid, &SpreadGrid::Change, &grid, [this](int r, int c) {
            degisenler.append({r, c});
        });
        QObject::connect(&grid, &SpreadGrid::ComboCloseUp, &grid,
                         [this](int r, int) { kapananlar.append(r); });
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    void TearDown() override
    {
        if (QComboBox *k = kutu())
            k->hidePopup();
        QCoreApplication::processEvents();
    }

    QPoint ok(int row, int col) const
    {
        return SpreadGrid::comboArrowRect(grid.visualRect(grid.sheet()->index(row - 1, col - 1))).center();
    }
    QPoint yazi(int row, int col) const
    {
        return grid.visualRect(grid.sheet()->index(row - 1, col - 1)).adjusted(4, 0, 0, 0).topLeft()
               + QPoint(0, 4);
    }
    QComboBox *kutu() const { return qobject_cast<QComboBox *>(grid.openEditor()); }
    bool listeAcik(int row, int col) const
    {
        return grid.IsEditing(row, col) && kutu() && kutu()->view()->isVisible();
    }
    SpreadGridAccessible *tablo()
    {
        return dynamic_cast<SpreadGridAccessible *>(QAccessible::queryAccessibleInterface(&grid));
    }
    QAccessibleInterface *hucre(int row, int col)
    {
        SpreadGridAccessible *t = tablo();
        return t ? t->child(t->logicalIndex(row - 1, col - 1)) : nullptr;
    }

    SpreadGrid grid;
    QList<QList<int>> degisenler;
    QList<int> kapananlar;
};

TEST_F(SpreadGridCombo, AClickOnTheArrowDropsTheList)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, yazi(2, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.ActiveRow(), 2);
    EXPECT_FALSE(listeAcik(2, 2)) << "a click on the text only makes the cell active";

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, ok(3, 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.ActiveRow(), 3);
    ASSERT_TRUE(listeAcik(3, 2));
    EXPECT_EQ(kutu()->count(), 3);
    EXPECT_EQ(kutu()->currentText(), u"Sayısal"_s);
    kutu()->hidePopup();
    QCoreApplication::processEvents();

    // F4 on the active cell drops it too.
    grid.setFocus();
    grid.SetEditMode(false);
    grid.setCurrentIndex(grid.sheet()->index(3, 1));
    QTest::keyClick(&grid, Qt::Key_F4);
    QCoreApplication::processEvents();
    EXPECT_TRUE(listeAcik(4, 2));
}

TEST_F(SpreadGridCombo, ALockedCellOrAGridThatDoesNotEditDropsNothing)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, ok(5, 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid.IsEditing(5, 2));
    EXPECT_FALSE(grid.OpenComboList(1, 1)) << "a text cell has no list";

    grid.SetOperationMode(SpreadGrid::OperationMode::ReadOnly);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, ok(2, 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid.IsEditing(2, 2));
}

// The window keeps its active cell (LeaveCell): the list of the cell clicked does not open.
TEST_F(SpreadGridCombo, ACellTheWindowDoesNotLetGoKeepsTheListClosed)
{
    grid.setCurrentIndex(grid.sheet()->index(0, 0));
    QObject::connect(&grid, &SpreadGrid::LeaveCell, &grid,
                     [](int, int, int, int, bool *cancel) { *cancel = true; });
    EXPECT_FALSE(grid.OpenComboList(3, 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid.IsEditing(3, 2));
    EXPECT_EQ(grid.ActiveRow(), 1);
}

TEST_F(SpreadGridCombo, AReaderOpensTheListUnderTheCellAndPicksAnItem)
{
    QAccessibleInterface *c = hucre(3, 2);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->actionInterface(), nullptr);
    ASSERT_TRUE(c->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    EXPECT_TRUE(c->state().expandable);
    EXPECT_FALSE(c->state().expanded);
    EXPECT_EQ(c->childCount(), 0);

    c->actionInterface()->doAction(c->actionInterface()->actionNames().first());
    EXPECT_FALSE(grid.IsEditing(3, 2)) << "opened inside the reader's call";
    QCoreApplication::processEvents();
    ASSERT_TRUE(listeAcik(3, 2));
    EXPECT_TRUE(c->state().expanded);

    // The editor is the cell's child and reads the cell as its parent; its list holds the items.
    ASSERT_EQ(c->childCount(), 1);
    QAccessibleInterface *k = c->child(0);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->object(), kutu());
    EXPECT_EQ(k->role(), QAccessible::ComboBox);
    EXPECT_EQ(k->parent(), c);
    EXPECT_EQ(c->indexOfChild(k), 0);
    QAccessibleInterface *liste = k->child(0);
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->role(), QAccessible::List);
    ASSERT_EQ(liste->childCount(), 3);
    QStringList adlar;
    for (int i = 0; i < liste->childCount(); ++i)
        adlar << liste->child(i)->text(QAccessible::Name);
    EXPECT_EQ(adlar, kGruplar);

    QAccessibleInterface *sozel = liste->child(2);
    ASSERT_NE(sozel->actionInterface(), nullptr);
    sozel->actionInterface()->doAction(sozel->actionInterface()->actionNames().first());
    EXPECT_EQ(grid.sheet()->GetText(3, 2), u"Sayısal"_s) << "picked inside the reader's call";
    for (int i = 0; i < 3; ++i) // the pick, then its close-up
        QCoreApplication::processEvents();
    EXPECT_EQ(grid.sheet()->GetText(3, 2), u"Sözel"_s);
    EXPECT_EQ(grid.GetComboIndex(3, 2), 2);
    EXPECT_EQ(degisenler, (QList<QList<int>>{{3, 2}}));
    EXPECT_EQ(kapananlar, QList<int>{3});
    EXPECT_FALSE(kutu() && kutu()->view()->isVisible());
}

// A reader's selection of a row of the list picks its item, as Qt's list reading offers it.
TEST_F(SpreadGridCombo, SelectingARowOfTheCellsListPicksIt)
{
    ASSERT_TRUE(grid.OpenComboList(2, 2));
    QAccessibleInterface *k = hucre(2, 2)->child(0);
    ASSERT_NE(k, nullptr);
    QAccessibleTableInterface *liste = k->child(0)->tableInterface();
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(liste->selectRow(1));
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.sheet()->GetText(2, 2), u"Eşit Ağırlık"_s);
}

// An editor opened otherwise (a double click, typing) is read under its cell too, and the locked
// cell offers no opening.
TEST_F(SpreadGridCombo, AnOpenEditorIsTheCellsChild)
{
    grid.setCurrentIndex(grid.sheet()->index(3, 1));
    grid.SetEditMode(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(grid.IsEditing(4, 2));
    QAccessibleInterface *c = hucre(4, 2);
    ASSERT_EQ(c->childCount(), 1);
    EXPECT_EQ(c->child(0)->object(), kutu());
    EXPECT_EQ(c->child(0)->parent(), c);
    EXPECT_EQ(hucre(3, 2)->childCount(), 0);

    QAccessibleInterface *kilitli = hucre(5, 2);
    EXPECT_TRUE(!kilitli->actionInterface() || kilitli->actionInterface()->actionNames().isEmpty());
}

} // namespace
