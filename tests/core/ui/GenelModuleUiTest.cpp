/*
 * Checks the grid helpers of GenelModule and the combo, text box and key helpers beside them. The
 * grid tests share a fixture that fills one column with names and parks the grid's cursor (Row,
 * Col) on a known cell. That cursor is separate from the active cell: most helpers must put it
 * back after working on another cell, while the tick counter, the combo list and the cell type
 * setters leave it moved. The control tests use no fixture and build their own widgets.
 */
#include "core/ui/GenelModuleUi.h"
#include "core/ui/KorvenModuleUi.h"
#include "core/ui/SpreadGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace GenelModule;

class GridHelpers : public ::testing::Test
{
protected:
    // Column 2 holds the texts the searches run on; columns 1 and 3 stay blank. The cursor goes to
    // (4, 3) last, a cell that no restoring helper is called on, so a helper that leaves the
    // cursor on its own cell shows up.
    void SetUp() override
    {
        grid.SetMaxCols(3);
        grid.SetMaxRows(5);
        // Three names start with A, while "Veli Ak" and "ismail Er" only contain the letter, which
        // separates a starts-with match from a contains match. The small dotted i tests Turkish
        // case folding.
        const QStringList names = {"Ali Kaya", "Ayşe Işık", "Veli Ak", "ismail Er", "Ahmet Can"};
        for (int r = 1; r <= 5; ++r)
            grid.SetText(r, 2, names[r - 1]);
        grid.SetRow(4);
        grid.SetCol(3);
    }
    void expectCursorKept() const
    {
        EXPECT_EQ(grid.Row(), 4);
        EXPECT_EQ(grid.Col(), 3);
    }
    SpreadGrid grid;
};

TEST_F(GridHelpers, ReadAndWriteCellsAndKeepTheCursor)
{
    // A null value is written as an empty cell and reads back as empty text.
    SetSprText(grid, 1, 1, QVariant());
    EXPECT_EQ(GetSprText(grid, 1, 1), QString());
    EXPECT_EQ(GetSprText(grid, 1, 1, true), QString());
    EXPECT_EQ(GetSprText(grid, 1, 1, std::nullopt, false), QStringLiteral("0")); // value of an empty cell
    // The helper takes the grid by pointer as well as by reference. The blanks around 12 are
    // stored as given; only a read with the trim argument drops them.
    SetSprText(&grid, 2, 1, QStringLiteral("  12 "));
    EXPECT_EQ(GetSprText(grid, 2, 1), QStringLiteral("  12 "));
    EXPECT_EQ(GetSprText(grid, 2, 1, true), QStringLiteral("12"));
    SetSprTag(grid, 2, 1, 42);
    EXPECT_EQ(GetSprTag(grid, 2, 1), QStringLiteral("42"));
    SetSprBackColor(grid, 2, 1, 13140558);
    EXPECT_EQ(GetSprBackColor(grid, 2, 1), 13140558);
    // A cell whose colour was never set still reports a number.
    EXPECT_EQ(GetSprBackColor(grid, 3, 1), 16777215);
    SetSprLock(grid, 2, 1, true);
    EXPECT_TRUE(grid.GetLock(2, 1));
    // Row -1 writes the whole column, which is why the count below finds 5 ticks, one for each
    // row.
    SetSprText(grid, -1, 3, QStringLiteral("1"));
    expectCursorKept();
    EXPECT_EQ(GetSeciliSprSay(grid, 3), 5);
    EXPECT_EQ(grid.Row(), 5); // the counter leaves it on the last row

    // The helpers work the same on a hidden working grid.
    SpreadModel hidden(2, 1);
    SetSprText(hidden, 2, 1, QStringLiteral("1"));
    EXPECT_EQ(GetSeciliSprSay(hidden, 1), 1);
    EXPECT_EQ(hidden.Row(), 2); // left on the last row
}

TEST_F(GridHelpers, EveryHelperThatRestoresTheCursorRestoresIt)
{
    // The two combo index helpers in the table need a combo cell with at least two items at (2,
    // 1).
    grid.SetComboCell(2, 1, {QStringLiteral("A"), QStringLiteral("B")});
    // The search stays last: the active cell entries before it move the active row to 2 and then
    // 1, and the check after the loop expects the row the search found.
    const std::pair<const char *, std::function<void()>> helpers[] = {
        {"SetSprText", [&] { SetSprText(grid, 1, 1, 5); }},
        {"GetSprText", [&] { GetSprText(grid, 1, 1, true, true); }},
        {"SetSprTag", [&] { SetSprTag(grid, 1, 1, QStringLiteral("t")); }},
        {"GetSprTag", [&] { GetSprTag(grid, 1, 1); }},
        {"SetSprBackColor", [&] { SetSprBackColor(grid, 1, 1, 255); }},
        {"GetSprBackColor", [&] { GetSprBackColor(grid, 1, 1); }},
        {"SetSprForeColor", [&] { SetSprForeColor(grid, 1, 1, 255); }},
        {"SetSprActiveCell", [&] { SetSprActiveCell(grid, 2, 2); }},
        {"SetSprActiveCellMode", [&] { SetSprActiveCellMode(grid, 1, 2, false, true); }},
        {"SetSprLock", [&] { SetSprLock(grid, 1, 1, true); }},
        {"GetSprComboIndex", [&] { GetSprComboIndex(grid, 2, 1); }},
        {"SetSprComboIndex", [&] { SetSprComboIndex(grid, 2, 1, 1); }},
        {"SprAra", [&] { SprAra(grid, QStringLiteral("veli"), 2); }},
    };
    for (const auto &[name, call] : helpers) {
        // The cursor is parked again before each call, so one helper's failure is not blamed on
        // the next.
        grid.SetRow(4);
        grid.SetCol(3);
        call();
        EXPECT_EQ(grid.Row(), 4) << name;
        EXPECT_EQ(grid.Col(), 3) << name;
    }
    EXPECT_EQ(grid.ActiveRow(), 3); // the search moved the active cell, not the cursor
}

// Rows 1 ("1") and 5 (true) count; "0" in row 2 and the blank rows 3 and 4 do not, giving 2. A
// grid without rows gives 0.
TEST_F(GridHelpers, CountsOnlyTicks)
{
    grid.SetCheckCell(-1, 1);
    grid.SetText(1, 1, QStringLiteral("1"));
    grid.SetText(2, 1, QStringLiteral("0"));
    grid.SetText(5, 1, true);
    EXPECT_EQ(GetSeciliSprSay(grid, 1), 2);
    SpreadModel empty(0, 1);
    EXPECT_EQ(GetSeciliSprSay(empty, 1), 0);
}

TEST_F(GridHelpers, ComboListsAndCellTypesLeaveTheCursorOnTheCell)
{
    SetSprCellType(grid, 1, 1, SpreadModel::CellType::Combo);
    SetSprComboList(grid, 1, 1, {QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    // Combo indexes start at 0, unlike rows and columns, so index 1 picks "B".
    SetSprComboIndex(grid, 1, 1, 1);
    EXPECT_EQ(GetSprComboIndex(grid, 1, 1), 1);
    EXPECT_EQ(GetSprText(grid, 1, 1), QStringLiteral("B"));
    SetSprComboList(grid, 1, 1, {});
    EXPECT_EQ(grid.GetComboCount(1, 1), 0);
}

// Each search starts from the active row the one before it left, so the order of the calls
// matters. From row 1, "a" gives 2, then 5 (rows 3 and 4 only contain the letter), then wraps to
// 1. A search without a hit returns 0 and leaves the active row where it was.
TEST_F(GridHelpers, SearchMovesTheActiveCell)
{
    grid.SetActiveCell(1, 2);
    EXPECT_EQ(SprAra(grid, QStringLiteral("a"), 2), 2); // one letter: starts with, below the active row
    EXPECT_EQ(grid.ActiveRow(), 2);
    EXPECT_EQ(SprAra(grid, QStringLiteral("a"), 2), 5);
    EXPECT_EQ(SprAra(grid, QStringLiteral("a"), 2), 1);    // second pass from the top
    EXPECT_EQ(SprAra(grid, QStringLiteral("ışık"), 2), 2); // Turkish capitals: IŞIK
    EXPECT_EQ(SprAra(grid, QStringLiteral("İSMA"), 2), 4); // "ismail" in Turkish capitals
    EXPECT_EQ(SprAra(grid, QStringLiteral("İSMA"), 2), 4); // the only hit found again
    EXPECT_EQ(SprAra(grid, QStringLiteral("a_b"), 2), 0);
    EXPECT_EQ(SprAra(grid, QStringLiteral("zz"), 2), 0);
    EXPECT_EQ(grid.ActiveRow(), 4);
    EXPECT_EQ(SprAra(grid, QStringLiteral("-"), 2), 0);
    EXPECT_EQ(grid.ActiveRow(), 4);

    // One letter that only the active row starts with: found again by the second pass, which
    // also ends editing and row mode.
    grid.SetActiveCell(3, 2);
    grid.SetOperationMode(SpreadGrid::OperationMode::RowMode);
    // The pass below row 3 sees only rows 4 and 5 and finds nothing; the pass from the top comes
    // back to row 3.
    EXPECT_EQ(SprAra(grid, QStringLiteral("v"), 2), 3);
    EXPECT_EQ(grid.ActiveRow(), 3);
    EXPECT_EQ(grid.GetOperationMode(), SpreadGrid::OperationMode::Normal);
    expectCursorKept();
}

TEST(ControlHelpers, ComboByItemDataRaisesItsClickEvent)
{
    QComboBox combo;
    int clicks = 0;
    QObject::connect(&combo, &QComboBox::activated, [&] { ++clicks; });
    ComboItemDataSec(&combo, QString()); // empty list: nothing, even for an empty value
    combo.addItem(QStringLiteral("Adana"), 1);
    combo.addItem(QStringLiteral("Ankara"), 6);
    combo.addItem(QStringLiteral("Ankara 2"), 6);
    // Setting the index in code does not emit activated, so the single click counted below comes
    // from the helper.
    combo.setCurrentIndex(0);
    // The text "6" matches the number 6, and the first of the two items carrying it wins. A value
    // no item has, such as 99 below, changes neither the index nor the click count.
    ComboItemDataSec(&combo, QStringLiteral("6"));
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(clicks, 1);
    ComboItemDataSec(&combo, 99);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST(ControlHelpers, SelectAllAndNumberKeys)
{
    QLineEdit box(QStringLiteral("metin"));
    TumunuSec(&box);
    EXPECT_EQ(box.selectedText(), QStringLiteral("metin"));
    QLineEdit empty;
    TumunuSec(&empty);
    EXPECT_EQ(empty.selectionLength(), 0);
    QLineEdit masked;
    masked.setInputMask(QStringLiteral("99/99"));
    masked.setText(QStringLiteral("1234"));
    TumunuSecMaske(&masked);
    // The selection covers the mask's own separator too: "1234" is shown as 12/34.
    EXPECT_EQ(masked.selectedText(), QStringLiteral("12/34"));

    // An accepted key code comes back unchanged and a refused one becomes 0; the minus sign is
    // refused like a letter.
    EXPECT_EQ(KorvenModule::SayiTusu('5'), '5');
    EXPECT_EQ(KorvenModule::SayiTusu(','), ',');
    EXPECT_EQ(KorvenModule::SayiTusu('.'), '.');
    EXPECT_EQ(KorvenModule::SayiTusu(8), 8);
    EXPECT_EQ(KorvenModule::SayiTusu('a'), 0);
    EXPECT_EQ(KorvenModule::SayiTusu('-'), 0);
}

TEST(ControlHelpers, EnterMovesToTheNextField)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *a = new QLineEdit(&form);
    auto *b = new QLineEdit(&form);
    auto *c = new QComboBox(&form);
    layout->addWidget(a);
    layout->addWidget(b);
    layout->addWidget(c);
    form.show();
    // The window is made the active one outright: a platform without a window manager (offscreen)
    // activates none by itself, and the test must run there too.
    QApplication::setActiveWindow(&form);
    // The key helpers are given no widget, so they depend on which field has the focus. Starting
    // on the middle field leaves a neighbour in both directions.
    b->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    // Every later step counts from this field, so the test stops here if the focus did not arrive.
    ASSERT_EQ(QApplication::focusWidget(), b);
    KorvenModule::EnterOkTab(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), c);
    KorvenModule::EnterOkTab(Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), b);
    KorvenModule::EnterTab(Qt::Key_Down); // stays
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), b);
    KorvenModule::EnterTab(Qt::Key_Enter);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), c);
}

} // namespace
