// A large grid with a screen reader on: what the reader sees, how few cell objects stay alive, and
// that code filling the grid cell by cell is announced once, not once per cell. The time a close
// takes is measured in bench/grid_a11y_bench.cpp.

#include "core/ui/SpreadGrid.h"
#include "core/ui/SpreadGridAccessible.h"

#include <QAccessible>
#include <QApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What reached the screen reader's side.
struct Notices
{
    int dataChanged = 0;
    int focusRow = -1, focusColumn = -1;
};
Notices *g_notices = nullptr;

void recordNotice(QAccessibleEvent *event)
{
    if (!g_notices)
        return;
    if (event->type() == QAccessible::TableModelChanged
        && static_cast<QAccessibleTableModelChangeEvent *>(event)->modelChangeType()
               == QAccessibleTableModelChangeEvent::DataChanged)
        ++g_notices->dataChanged;
    if (event->type() == QAccessible::Focus) {
        if (QAccessibleInterface *i = event->accessibleInterface(); i && i->tableCellInterface()) {
            g_notices->focusRow = i->tableCellInterface()->rowIndex();
            g_notices->focusColumn = i->tableCellInterface()->columnIndex();
        }
    }
}

class SpreadGridReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_notices = &notices;
        m_old = QAccessible::installUpdateHandler(recordNotice);
        QAccessible::setActive(true);
        grid = new SpreadGrid;
        grid->resize(800, 500);
        grid->SetMaxCols(179);
        grid->SetMaxRows(306);
        grid->SetText(0, 2, u"Ad"_s);
        grid->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        delete grid;
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(m_old);
        g_notices = nullptr;
    }
    SpreadGridAccessible *table() const
    {
        return dynamic_cast<SpreadGridAccessible *>(QAccessible::queryAccessibleInterface(grid));
    }
    // A reader that walks every cell of the table, as a tree walker does.
    QList<QAccessible::Id> walk()
    {
        QList<QAccessible::Id> ids;
        SpreadGridAccessible *t = table();
        for (int i = 0; i < t->childCount(); ++i) {
            QAccessibleInterface *c = t->child(i);
            EXPECT_EQ(t->indexOfChild(c), i);
            ids << QAccessible::uniqueId(c);
            if (ids.size() % 1000 == 0)
                QCoreApplication::processEvents(); // the reader's requests come one by one
        }
        QCoreApplication::processEvents();
        return ids;
    }

    Notices notices;
    SpreadGrid *grid = nullptr;
    QAccessible::UpdateHandler m_old = nullptr;
};

} // namespace

TEST_F(SpreadGridReader, ReaderSeesTheCellsHeadersAndFocus)
{
    grid->SetText(3, 2, u"AYŞE"_s);
    grid->SetCheckCell(-1, 4);
    grid->SetChecked(3, 4, true);
    SpreadGridAccessible *t = table();
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->tableInterface(), nullptr);
    EXPECT_EQ(t->role(), QAccessible::Table);
    EXPECT_EQ(t->tableInterface()->rowCount(), 306);
    EXPECT_EQ(t->tableInterface()->columnCount(), 179);
    EXPECT_EQ(t->childCount(), 307 * 180);

    QAccessibleInterface *ayse = t->tableInterface()->cellAt(2, 1);
    ASSERT_NE(ayse, nullptr);
    EXPECT_EQ(ayse->role(), QAccessible::Cell);
    EXPECT_EQ(ayse->text(QAccessible::Name), u"AYŞE");
    EXPECT_EQ(ayse->parent(), t);
    EXPECT_EQ(t->tableInterface()->cellAt(2, 3)->text(QAccessible::Name), u"1");
    const QList<QAccessibleInterface *> baslik = ayse->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(baslik.size(), 1);
    EXPECT_EQ(baslik[0]->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(baslik[0]->text(QAccessible::Name), u"Ad");
    EXPECT_EQ(t->child(0)->role(), QAccessible::Pane);

    // The view's own notice of the active cell names the cell a reader finds there.
    grid->activateWindow();
    QApplication::setActiveWindow(grid);
    grid->setFocus();
    for (int i = 0; i < 50 && !grid->hasFocus(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(grid->hasFocus());
    grid->SetActiveCell(7, 5);
    EXPECT_EQ(notices.focusRow, 6);
    EXPECT_EQ(notices.focusColumn, 4);
    EXPECT_EQ(t->focusChild()->tableCellInterface()->rowIndex(), 6);
}

TEST_F(SpreadGridReader, AWalkedGridKeepsFewCellObjectsAndLetsThemGoOnAMoveAndAClose)
{
    const QList<QAccessible::Id> ids = walk();
    ASSERT_EQ(ids.size(), 307 * 180);
    EXPECT_LE(table()->cellObjectCount(), SpreadGridAccessible::kCellObjects);
    // The oldest went; a cell asked for again is made again and reads the same.
    EXPECT_EQ(QAccessible::accessibleInterface(ids[500]), nullptr);
    grid->SetText(1, 1, u"X"_s);
    EXPECT_EQ(table()->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), u"X");

    // Rows that move renumber every cell: none is kept.
    grid->InsertRows(1, 1);
    EXPECT_EQ(table()->cellObjectCount(), 0);
    for (const QAccessible::Id id : ids)
        ASSERT_EQ(QAccessible::accessibleInterface(id), nullptr);

    // Closed: no cell object is left behind.
    table()->tableInterface()->cellAt(5, 5);
    const QAccessible::Id last = QAccessible::uniqueId(table()->tableInterface()->cellAt(6, 6));
    delete grid;
    grid = nullptr;
    EXPECT_EQ(QAccessible::accessibleInterface(last), nullptr);
}

TEST_F(SpreadGridReader, CodeFillingTheGridIsAnnouncedOnce)
{
    walk();
    notices.dataChanged = 0;
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        for (int c = 1; c <= grid->MaxCols(); c += 7) {
            grid->SetText(r, c, u"A"_s);
            grid->SetBackColor(r, c, 255);
        }
    }
    EXPECT_EQ(notices.dataChanged, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(notices.dataChanged, 1);
    EXPECT_EQ(grid->GetText(306, 176), u"A");

    // The cell being edited takes a code write at once.
    grid->SetActiveCell(2, 2);
    grid->SetEditMode(true);
    ASSERT_TRUE(grid->IsEditing(2, 2));
    grid->SetText(2, 2, u"YENİ"_s);
    EXPECT_EQ(grid->GetText(2, 2), u"YENİ");
}
