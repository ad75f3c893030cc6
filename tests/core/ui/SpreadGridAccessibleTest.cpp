// A large grid with a screen reader on: what the reader sees, that the cell objects it asked for
// go all together when rows move or the grid closes, and that code filling the grid cell by cell
// still reads right. The time a close takes is measured in bench/grid_a11y_bench.cpp. (Offscreen
// no platform reader listens, so the view sends no notices of its own here.)

#include "core/ui/SpreadGrid.h"
#include "core/ui/SpreadGridAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The model's persistent indexes (a protected list, read through a derived class). Each one costs
// the model a lookup when it goes or its row moves; Qt's own cell objects hold one each.
int persistentIndexes(const SpreadModel *m)
{
    struct Peek : SpreadModel
    {
        using QAbstractItemModel::persistentIndexList;
    };
    return int((m->*(&Peek::persistentIndexList))().size());
}

class SpreadGridReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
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
    }
    SpreadGridAccessible *table() const
    {
        return dynamic_cast<SpreadGridAccessible *>(QAccessible::queryAccessibleInterface(grid));
    }
    // A reader that asks for every cell of the table, as a tree walker does.
    QList<QAccessible::Id> walk()
    {
        QList<QAccessible::Id> ids;
        SpreadGridAccessible *t = table();
        for (int i = 0; i < t->childCount(); ++i) {
            QAccessibleInterface *c = t->child(i);
            EXPECT_EQ(t->indexOfChild(c), i);
            ids << QAccessible::uniqueId(c);
        }
        return ids;
    }

    SpreadGrid *grid = nullptr;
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
    EXPECT_EQ(t->tableInterface()->columnDescription(1), u"Ad");
    EXPECT_EQ(t->tableInterface()->rowDescription(2), u"3");

    QAccessibleInterface *ayse = t->tableInterface()->cellAt(2, 1);
    ASSERT_NE(ayse, nullptr);
    EXPECT_EQ(ayse->role(), QAccessible::Cell);
    EXPECT_EQ(ayse->text(QAccessible::Name), u"AYŞE");
    EXPECT_EQ(ayse->parent(), t);
    ASSERT_NE(ayse->tableCellInterface(), nullptr);
    EXPECT_EQ(ayse->tableCellInterface()->rowIndex(), 2);
    EXPECT_EQ(ayse->tableCellInterface()->columnIndex(), 1);
    EXPECT_TRUE(ayse->state().editable);
    // The same object while nothing moves.
    EXPECT_EQ(t->tableInterface()->cellAt(2, 1), ayse);

    const QAccessible::State tick = t->tableInterface()->cellAt(2, 3)->state();
    EXPECT_TRUE(tick.checkable);
    EXPECT_TRUE(tick.checked);
    EXPECT_FALSE(t->tableInterface()->cellAt(3, 3)->state().checked);

    const QList<QAccessibleInterface *> baslik = ayse->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(baslik.size(), 1);
    EXPECT_EQ(baslik[0]->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(baslik[0]->text(QAccessible::Name), u"Ad");
    EXPECT_EQ(t->indexOfChild(baslik[0]), 2);
    const QList<QAccessibleInterface *> satir = ayse->tableCellInterface()->rowHeaderCells();
    ASSERT_EQ(satir.size(), 1);
    EXPECT_EQ(satir[0]->role(), QAccessible::RowHeader);
    EXPECT_EQ(satir[0]->text(QAccessible::Name), u"3");
    EXPECT_EQ(t->child(0)->role(), QAccessible::Pane);
    EXPECT_EQ(t->child(-1), nullptr);
    EXPECT_EQ(t->child(t->childCount()), nullptr);
    EXPECT_EQ(t->tableInterface()->cellAt(306, 0), nullptr);

    // The active cell is the focused child, numbered as the view numbers it in its own focus
    // notices.
    grid->activateWindow();
    QApplication::setActiveWindow(grid);
    grid->setFocus();
    for (int i = 0; i < 50 && !grid->hasFocus(); ++i)
        QCoreApplication::processEvents();
    ASSERT_TRUE(grid->hasFocus());
    grid->SetActiveCell(7, 5);
    QAccessibleInterface *focus = t->focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->tableCellInterface()->rowIndex(), 6);
    EXPECT_EQ(focus->tableCellInterface()->columnIndex(), 4);
    EXPECT_EQ(t->indexOfChild(focus), 7 * 180 + 5);
    EXPECT_TRUE(focus->state().focused);
    QAccessibleEvent notice(grid, QAccessible::Focus);
    notice.setChild(7 * 180 + 5);
    EXPECT_EQ(notice.accessibleInterface(), focus);
}

TEST_F(SpreadGridReader, AWalkedGridLetsItsCellObjectsGoWhenRowsMoveAndWhenItCloses)
{
    grid->SetText(1, 1, u"İLK"_s);
    grid->SetText(2, 1, u"İKİNCİ"_s);
    const int before = persistentIndexes(grid->sheet());
    QList<QAccessible::Id> ids = walk();
    ASSERT_EQ(ids.size(), 307 * 180);
    EXPECT_EQ(table()->cellObjectCount(), 307 * 180);
    EXPECT_EQ(persistentIndexes(grid->sheet()), before);

    // A change of texts keeps every object; the reader reads the new text.
    grid->SetText(1, 1, u"BİR"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(QAccessible::accessibleInterface(ids[181]), table()->tableInterface()->cellAt(0, 0));
    EXPECT_EQ(table()->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), u"BİR");

    // Rows that come or go renumber every cell: none is kept, and a cell asked for again reads
    // what is there now.
    grid->InsertRows(1, 1);
    EXPECT_EQ(table()->cellObjectCount(), 0);
    for (const QAccessible::Id id : std::as_const(ids))
        ASSERT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_EQ(table()->tableInterface()->rowCount(), 307);
    EXPECT_EQ(table()->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), u"BİR");
    grid->DeleteRows(1, 2);
    EXPECT_EQ(table()->cellObjectCount(), 0);
    EXPECT_EQ(table()->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), u"İKİNCİ");

    // So does a grid cleared and filled again; a sort only changes what the cells read.
    ids = walk();
    grid->SetMaxRows(0);
    EXPECT_EQ(table()->cellObjectCount(), 0);
    EXPECT_EQ(table()->childCount(), 180);
    grid->SetMaxRows(3);
    grid->SetText(1, 1, u"C"_s);
    grid->SetText(2, 1, u"A"_s);
    grid->SetText(3, 1, u"B"_s);
    QAccessibleInterface *first = table()->tableInterface()->cellAt(0, 0);
    const QAccessible::Id firstId = QAccessible::uniqueId(first);
    grid->Sort(1, -1, {{1, SpreadGrid::SortOrder::Ascending, SpreadGrid::SortAs::Text}});
    QCoreApplication::processEvents();
    EXPECT_EQ(QAccessible::accessibleInterface(firstId), first);
    EXPECT_EQ(first->text(QAccessible::Name), u"A");
    EXPECT_EQ(table()->tableInterface()->cellAt(2, 0)->text(QAccessible::Name), u"C");

    // Closed: no cell object is left behind.
    ids = walk();
    delete grid;
    grid = nullptr;
    for (const QAccessible::Id id : std::as_const(ids))
        ASSERT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

TEST_F(SpreadGridReader, ACellOfRowsThatWentIsGone)
{
    QAccessibleInterface *cell = table()->tableInterface()->cellAt(305, 178);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->isValid());
    const QAccessible::Id id = QAccessible::uniqueId(cell);
    grid->SetMaxRows(10);
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
    EXPECT_EQ(table()->tableInterface()->cellAt(305, 178), nullptr);
    EXPECT_EQ(table()->tableInterface()->cellAt(9, 178)->text(QAccessible::Name), QString());
}

TEST_F(SpreadGridReader, CodeFillingTheGridReadsRightAndDrawsOnce)
{
    // Once a reader looked at the grid, code writes reach the view together from the event loop;
    // the cells read right at once all the same.
    walk();
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        for (int c = 1; c <= grid->MaxCols(); c += 7) {
            grid->SetText(r, c, u"A"_s);
            grid->SetBackColor(r, c, 255);
        }
    }
    EXPECT_EQ(grid->GetText(306, 176), u"A");
    EXPECT_EQ(table()->tableInterface()->cellAt(305, 175)->text(QAccessible::Name), u"A");
    QCoreApplication::processEvents();

    // Rows gone before the view heard of the change: it covers the cells that are left.
    grid->SetText(306, 1, u"B"_s);
    grid->SetText(2, 1, u"C"_s);
    grid->SetMaxRows(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(table()->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), u"C");

    // The cell being edited takes a code write at once.
    grid->SetActiveCell(2, 2);
    grid->SetEditMode(true);
    ASSERT_TRUE(grid->IsEditing(2, 2));
    grid->SetText(2, 2, u"YENİ"_s);
    EXPECT_EQ(grid->GetText(2, 2), u"YENİ");
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), u"YENİ");

    // What the user types after that survives the notice that goes out later, and is stored.
    editor->setText(u"ELLE"_s);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->text(), u"ELLE");
    grid->SetEditMode(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->GetText(2, 2), u"ELLE");
}

// Hidden columns hold keys and working values: a reader neither walks nor reads them, and the
// shown columns are numbered without them. (Offscreen no reader is active, so the notices
// themselves are not heard here.)
TEST_F(SpreadGridReader, HiddenColumnsAreLeftOutOfTheTable)
{
    grid->SetMaxCols(6);
    grid->SetMaxRows(4);
    for (int c = 1; c <= 6; ++c) {
        grid->SetText(0, c, QString(u"Başlık "_s + QString::number(c)));
        grid->SetText(2, c, QString(u"Gizli "_s + QString::number(c)));
    }
    grid->SetText(2, 1, u"Ad"_s);
    grid->SetText(2, 4, u"Soyad"_s);
    grid->SetText(2, 6, u"Not"_s);
    grid->SetColHidden(2, true);
    grid->SetColHidden(3, true);
    grid->SetColHidden(5, true);

    QAccessibleTableInterface *t = table()->tableInterface();
    ASSERT_EQ(t->columnCount(), 3);
    EXPECT_EQ(table()->childCount(), 5 * 4);
    QStringList basliklar, satir;
    for (int c = 0; c < t->columnCount(); ++c) {
        basliklar << t->columnDescription(c);
        QAccessibleInterface *cell = t->cellAt(1, c);
        satir << cell->text(QAccessible::Name);
        EXPECT_EQ(cell->tableCellInterface()->columnIndex(), c);
        EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name),
                  basliklar.last());
    }
    EXPECT_EQ(basliklar, (QStringList{u"Başlık 1"_s, u"Başlık 4"_s, u"Başlık 6"_s}));
    EXPECT_EQ(satir, (QStringList{u"Ad"_s, u"Soyad"_s, u"Not"_s}));
    EXPECT_EQ(t->cellAt(1, 3), nullptr);
    for (const QAccessible::Id id : walk()) {
        const QString ad = QAccessible::accessibleInterface(id)->text(QAccessible::Name);
        EXPECT_FALSE(ad.startsWith(u"Gizli")) << ad.toStdString();
    }

    // The active cell "Not" (model column 6) is the focused child under its number among the
    // shown columns; the grid's focus and selection notices carry that number.
    grid->setFocus();
    grid->SetActiveCell(2, 6);
    QAccessibleInterface *odak = table()->focusChild();
    ASSERT_NE(odak, nullptr);
    EXPECT_EQ(odak, t->cellAt(1, 2));
    EXPECT_EQ(table()->indexOfChild(odak), 2 * 4 + 3);
    EXPECT_EQ(table()->logicalIndex(1, 5), 2 * 4 + 3);
    EXPECT_EQ(table()->logicalIndex(1, 4), -1);

    // A column shown again renumbers the cells: the objects handed out before are gone.
    const QAccessible::Id eski = QAccessible::uniqueId(t->cellAt(1, 2));
    grid->SetColHidden(5, false);
    EXPECT_EQ(QAccessible::accessibleInterface(eski), nullptr);
    EXPECT_EQ(t->columnCount(), 4);
    EXPECT_EQ(t->cellAt(1, 3)->text(QAccessible::Name), u"Not");
}

// A reader ticks a tick cell by its "Toggle" as Space and a click on its box tick it: the grid
// reports the user's change; the current cell and the selection stay. Other cells offer nothing.
TEST_F(SpreadGridReader, ATickCellIsTickedByItsToggleAsSpaceTicksIt)
{
    grid->SetCheckCell(-1, 4);
    grid->SetText(3, 2, u"AYŞE"_s);
    QList<QList<int>> clicks;
    QObject::connect(grid, &SpreadGrid::ButtonClicked, grid, [&clicks](int row, int col, int state) {
        clicks.append({row, col, state});
    });
    grid->setCurrentIndex(grid->sheet()->index(0, 1));
    grid->clearSelection();
    SpreadGridAccessible *t = table();
    QAccessibleInterface *tik = t->child(t->logicalIndex(2, 3));
    ASSERT_NE(tik, nullptr);
    EXPECT_FALSE(tik->state().checked);
    ASSERT_NE(tik->actionInterface(), nullptr);
    EXPECT_EQ(tik->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});

    tik->actionInterface()->doAction(tik->actionInterface()->actionNames().first());
    EXPECT_TRUE(clicks.isEmpty()) << "ticked inside the reader's call";
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid->IsChecked(3, 4));
    EXPECT_TRUE(tik->state().checked);
    EXPECT_EQ(clicks, (QList<QList<int>>{{3, 4, 1}}));
    tik->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::processEvents();
    EXPECT_FALSE(grid->IsChecked(3, 4));
    EXPECT_EQ(clicks, (QList<QList<int>>{{3, 4, 1}, {3, 4, 0}}));
    EXPECT_EQ(grid->currentIndex(), grid->sheet()->index(0, 1));
    EXPECT_EQ(t->selectedRowCount(), 0);

    QAccessibleInterface *ad = t->child(t->logicalIndex(2, 1));
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(!ad->actionInterface() || ad->actionInterface()->actionNames().isEmpty());
}

// A reader presses a button cell by its "Press" as a click or Space presses it: the window hears
// ButtonClicked(row, col, 0) after the reader's call returns. A locked button does nothing, as for
// a click; the cell reads by its caption.
TEST_F(SpreadGridReader, AButtonCellIsPressedByItsPressAsAClickPressesIt)
{
    grid->SetButtonCell(-1, 4, u"Seç"_s);
    grid->sheet()->SetLock(5, 4, true);
    QList<QList<int>> clicks;
    QObject::connect(grid, &SpreadGrid::ButtonClicked, grid, [&clicks](int row, int col, int state) {
        clicks.append({row, col, state});
    });
    SpreadGridAccessible *t = table();
    QAccessibleInterface *dugme = t->child(t->logicalIndex(2, 3));
    ASSERT_NE(dugme, nullptr);
    EXPECT_EQ(dugme->text(QAccessible::Name), u"Seç"_s);
    ASSERT_NE(dugme->actionInterface(), nullptr);
    EXPECT_EQ(dugme->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});

    dugme->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(clicks.isEmpty()) << "pressed inside the reader's call";
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, (QList<QList<int>>{{3, 4, 0}}));

    QAccessibleInterface *kilitli = t->child(t->logicalIndex(4, 3));
    ASSERT_NE(kilitli, nullptr);
    EXPECT_TRUE(!kilitli->actionInterface() || kilitli->actionInterface()->actionNames().isEmpty());
    if (kilitli->actionInterface())
        kilitli->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks.size(), 1);
}

// A cell of a row or column the grid hides is out of the mouse's reach: a reader's "Press" on a
// button cell there and its "Toggle" on a tick cell do nothing, whether the row or column was
// hidden before the press or before its turn came. Shown again, the cell takes the press.
TEST_F(SpreadGridReader, AButtonOrTickCellOfAHiddenRowOrColumnTakesNoPress)
{
    grid->SetMaxCols(4);
    grid->SetMaxRows(3);
    grid->SetButtonCell(-1, 3, u"Seç"_s);
    grid->SetCheckCell(-1, 4);
    QList<QList<int>> clicks;
    QObject::connect(grid, &SpreadGrid::ButtonClicked, grid, [&clicks](int row, int col, int state) {
        clicks.append({row, col, state});
    });
    enum class Gizli { Satir, Sutun };
    const struct
    {
        const char *ad;
        int sutun; // the model column of the cell (3 button, 4 tick)
        Gizli gizli;
        bool baskidanOnce; // hidden before the press, else between the press and its turn
    } durumlar[] = {
        {"button, row hidden before the press", 3, Gizli::Satir, true},
        {"button, row hidden before the press's turn", 3, Gizli::Satir, false},
        {"button, column hidden before the press's turn", 3, Gizli::Sutun, false},
        {"tick, row hidden before the toggle", 4, Gizli::Satir, true},
        {"tick, row hidden before the toggle's turn", 4, Gizli::Satir, false},
        {"tick, column hidden before the toggle's turn", 4, Gizli::Sutun, false},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        clicks.clear();
        grid->SetChecked(2, 4, false);
        const QString eylem = d.sutun == 3 ? QAccessibleActionInterface::pressAction()
                                           : QAccessibleActionInterface::toggleAction();
        const auto gizle = [&](bool gizli) {
            if (d.gizli == Gizli::Satir)
                grid->SetRowHidden(2, gizli);
            else
                grid->SetColHidden(d.sutun, gizli);
        };
        const auto hucre = [&] { return table()->child(table()->logicalIndex(1, d.sutun - 1)); };

        if (d.baskidanOnce)
            gizle(true);
        QAccessibleInterface *h = hucre();
        ASSERT_NE(h, nullptr);
        ASSERT_NE(h->actionInterface(), nullptr);
        if (d.baskidanOnce) {
            EXPECT_TRUE(h->actionInterface()->actionNames().isEmpty());
        }
        h->actionInterface()->doAction(eylem);
        if (!d.baskidanOnce)
            gizle(true);
        QCoreApplication::processEvents();
        EXPECT_TRUE(clicks.isEmpty());
        EXPECT_FALSE(grid->IsChecked(2, 4));

        gizle(false);
        h = hucre();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->actionInterface()->actionNames(), QStringList{eylem});
        h->actionInterface()->doAction(eylem);
        QCoreApplication::processEvents();
        EXPECT_EQ(clicks, (QList<QList<int>>{{2, d.sutun, d.sutun == 3 ? 0 : 1}}));
    }
}

// A reader's selection of a row or column through the table is a press like any other: carried
// out after the reader's call returns, refused under a waiting dialog and on a disabled grid; a
// hidden row is not selected. (A grid selects whole rows in its row mode only.)
TEST_F(SpreadGridReader, SelectingThroughTheTableGoesTheWayOfEveryPress)
{
    grid->SetMaxCols(4);
    grid->SetMaxRows(3);
    grid->SetColHidden(1, true);
    grid->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    QAccessibleTableInterface *t = table()->tableInterface();
    QItemSelectionModel *s = grid->selectionModel();
    const QModelIndex satir2 = grid->sheet()->index(1, 2), sutun3 = grid->sheet()->index(0, 3);
    const struct
    {
        const char *ad;
        std::function<bool()> cagri;
        QModelIndex secili; // selected before the call, if valid
        QModelIndex degisen;
    } secimler[] = {
        {"select row 2", [&] { return t->selectRow(1); }, {}, satir2},
        {"unselect row 2", [&] { return t->unselectRow(1); }, satir2, satir2},
        {"unselect the third column", [&] { return t->unselectColumn(2); }, sutun3, sutun3},
    };
    enum class Engel { Yok, Diyalog, KapaliIzgara };
    for (const auto &[engel, engelAdi] :
         {std::pair{Engel::Yok, "nothing in the way"}, std::pair{Engel::Diyalog, "under a waiting dialog"},
          std::pair{Engel::KapaliIzgara, "on a disabled grid"}}) {
        for (const auto &secim : secimler) {
            SCOPED_TRACE(std::string(secim.ad) + ", " + engelAdi);
            grid->setEnabled(true);
            s->clearSelection();
            if (secim.secili.isValid())
                s->select(secim.secili, QItemSelectionModel::Select);
            const bool onceSecili = s->isSelected(secim.degisen);
            QDialog diyalog;
            if (engel == Engel::Diyalog) {
                diyalog.setWindowModality(Qt::ApplicationModal);
                diyalog.show();
            }
            grid->setEnabled(engel != Engel::KapaliIzgara);
            const bool yapilir = engel == Engel::Yok;
            EXPECT_EQ(secim.cagri(), yapilir);
            EXPECT_EQ(s->isSelected(secim.degisen), onceSecili) << "changed inside the reader's call";
            QCoreApplication::processEvents();
            EXPECT_EQ(s->isSelected(secim.degisen), yapilir ? !onceSecili : onceSecili);
        }
    }

    grid->setEnabled(true);
    s->clearSelection();
    grid->SetRowHidden(2, true);
    EXPECT_FALSE(t->selectRow(1));
    QCoreApplication::processEvents();
    EXPECT_FALSE(s->isSelected(satir2));
}

// A grid that selects single cells holds no selected row: a reader's row selection moves its
// current cell to that row, in the column it stands in, after the reader's call; refused (false,
// the cell stays) under a waiting dialog, on a disabled grid or on a row the grid hides.
TEST_F(SpreadGridReader, SelectingARowOfACellGridMovesItsCurrentCellThere)
{
    grid->SetMaxCols(4);
    grid->SetMaxRows(4);
    QAccessibleTableInterface *t = table()->tableInterface();
    const QModelIndex basta = grid->sheet()->index(0, 2);
    enum class Engel { Yok, Diyalog, KapaliIzgara, GizliSatir };
    for (const auto &[engel, engelAdi] :
         {std::pair{Engel::Yok, "nothing in the way"}, std::pair{Engel::Diyalog, "under a waiting dialog"},
          std::pair{Engel::KapaliIzgara, "on a disabled grid"},
          std::pair{Engel::GizliSatir, "on a hidden row"}}) {
        SCOPED_TRACE(engelAdi);
        grid->setEnabled(true);
        grid->SetRowHidden(3, false);
        grid->setCurrentIndex(basta);
        QDialog diyalog;
        if (engel == Engel::Diyalog) {
            diyalog.setWindowModality(Qt::ApplicationModal);
            diyalog.show();
        }
        grid->setEnabled(engel != Engel::KapaliIzgara);
        grid->SetRowHidden(3, engel == Engel::GizliSatir);
        const bool yapilir = engel == Engel::Yok;
        EXPECT_EQ(t->selectRow(2), yapilir);
        EXPECT_EQ(grid->currentIndex(), basta) << "moved inside the reader's call";
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->currentIndex(), yapilir ? grid->sheet()->index(2, 2) : basta);
        if (yapilir) {
            EXPECT_TRUE(grid->selectionModel()->isSelected(grid->sheet()->index(2, 2)));
            EXPECT_EQ(t->selectedCellCount(), 1);
        }
        // The reader reads back the row it selected, and only that one.
        EXPECT_EQ(t->isRowSelected(2), yapilir);
        EXPECT_EQ(t->isRowSelected(0), !yapilir);
        EXPECT_EQ(t->selectedRows(), yapilir ? QList<int>{2} : QList<int>{0});
        EXPECT_EQ(t->selectedRowCount(), 1);
    }

    // Unselected again through the table: no row reads as selected.
    grid->setEnabled(true);
    grid->SetRowHidden(3, false);
    ASSERT_TRUE(t->selectRow(1));
    QCoreApplication::processEvents();
    ASSERT_TRUE(t->isRowSelected(1));
    EXPECT_TRUE(t->unselectRow(1));
    QCoreApplication::processEvents();
    EXPECT_FALSE(t->isRowSelected(1));
    EXPECT_TRUE(t->selectedRows().isEmpty());
}

// A column selection is taken only where the grid selects columns or many cells; a grid that
// selects rows or one cell at a time refuses it (false) and nothing is selected, so a reader is
// never told that a selection was made that was not.
TEST_F(SpreadGridReader, AColumnIsSelectedOnlyWhereTheGridCanSelectIt)
{
    grid->SetMaxCols(4);
    grid->SetMaxRows(3);
    const struct
    {
        const char *ad;
        std::function<void()> kur;
        bool secilir;
    } durumlar[] = {
        {"a grid of rows (the exam choice)",
         [&] { grid->SetOperationMode(SpreadGrid::OperationMode::RowMode); }, false},
        {"a grid of single cells",
         [&] {
             grid->SetOperationMode(SpreadGrid::OperationMode::Normal);
             grid->setSelectionBehavior(QAbstractItemView::SelectItems);
             grid->setSelectionMode(QAbstractItemView::SingleSelection);
         },
         false},
        {"a grid of many cells",
         [&] {
             grid->SetOperationMode(SpreadGrid::OperationMode::Normal);
             grid->setSelectionBehavior(QAbstractItemView::SelectItems);
             grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
         },
         true},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ad);
        d.kur();
        grid->selectionModel()->clearSelection();
        QAccessibleTableInterface *t = table()->tableInterface();
        EXPECT_EQ(t->selectColumn(2), d.secilir);
        QCoreApplication::processEvents();
        EXPECT_EQ(t->isColumnSelected(2), d.secilir);
        EXPECT_EQ(t->selectedColumns(), d.secilir ? QList<int>{2} : QList<int>{});
        if (!d.secilir) {
            EXPECT_FALSE(grid->selectionModel()->hasSelection());
        }
    }

    // The one row of a grid of rows, selected, covers every column: still no column reads as
    // selected (the exam choice with one exam).
    grid->SetMaxRows(1);
    grid->SetOperationMode(SpreadGrid::OperationMode::RowMode);
    QAccessibleTableInterface *t = table()->tableInterface();
    ASSERT_TRUE(t->selectRow(0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(t->isRowSelected(0));
    EXPECT_FALSE(t->isColumnSelected(1));
    EXPECT_TRUE(t->selectedColumns().isEmpty());
    EXPECT_EQ(t->selectedColumnCount(), 0);
}

// A grid its window hides, itself or in a frame the window hides (a table filled only to write a
// file from), exposes nothing to a reader walking the window: no cell, row or column and no
// notice of its current cell. Shown again, it has its cells again.
TEST(HiddenSpreadGrid, ExposesNoChildrenWhileItsWindowHidesIt)
{
    QAccessible::setActive(true);
    struct Durum
    {
        const char *ad;
        bool cerceveyiGizle;
    };
    for (const Durum &d : {Durum{"the grid hidden", false}, Durum{"its frame hidden", true}}) {
        SCOPED_TRACE(d.ad);
        QWidget pencere;
        auto *cerceve = new QWidget(&pencere);
        auto *g = new SpreadGrid(cerceve);
        g->SetMaxCols(5);
        g->SetMaxRows(400);
        g->SetText(3, 2, u"AYŞE"_s);
        pencere.show();
        QCoreApplication::processEvents();
        auto *t = dynamic_cast<SpreadGridAccessible *>(QAccessible::queryAccessibleInterface(g));
        ASSERT_NE(t, nullptr);
        ASSERT_EQ(t->childCount(), 401 * 6);

        (d.cerceveyiGizle ? static_cast<QWidget *>(cerceve) : g)->hide();
        EXPECT_EQ(t->childCount(), 0);
        EXPECT_EQ(t->child(0), nullptr);
        EXPECT_EQ(t->rowCount(), 0);
        EXPECT_EQ(t->columnCount(), 0);
        EXPECT_EQ(t->cellAt(2, 1), nullptr);
        EXPECT_EQ(t->logicalIndex(2, 1), -1);
        g->SetActiveCell(3, 2);
        EXPECT_EQ(t->focusChild(), nullptr);

        (d.cerceveyiGizle ? static_cast<QWidget *>(cerceve) : g)->show();
        EXPECT_EQ(t->childCount(), 401 * 6);
        EXPECT_EQ(t->cellAt(2, 1)->text(QAccessible::Name), u"AYŞE");
    }
    QAccessible::setActive(false);
}

// Rows deleted with a reader on: the view and the reader are told before the rows go (a selection
// in them is dropped then, and the platform's bridge reads the cell it names), and the rows still
// hold their cells while they are told.
TEST_F(SpreadGridReader, RowsBeingDeletedReadWholeUntilTheyGo)
{
    grid->SetMaxCols(4);
    grid->SetMaxRows(9000);
    for (int r = 8990; r <= 9000; ++r)
        grid->SetText(r, 2, QString(u"Öğrenci "_s + QString::number(r)));
    QStringList okunan;
    QObject::connect(grid->model(), &QAbstractItemModel::rowsAboutToBeRemoved, grid,
                     [&](const QModelIndex &, int ilk, int son) {
                         QAccessibleTableInterface *t = table()->tableInterface();
                         for (int r : {ilk, 8994, son})
                             okunan << t->cellAt(r, 1)->text(QAccessible::Name);
                     });
    grid->SetMaxRows(10);
    EXPECT_EQ(okunan, (QStringList{QString(), u"Öğrenci 8995"_s, u"Öğrenci 9000"_s}));
    EXPECT_EQ(grid->MaxRows(), 10);
    EXPECT_EQ(table()->tableInterface()->rowCount(), 10);
}
