/*
 * Drives a real SpreadGrid widget with synthetic mouse, key and help events and checks the cell
 * values, editors, header layout and signals that come back. The fixture gives each test a fresh,
 * shown grid of 3 rows by 4 columns. Tests that care about signal order attach a recorder and
 * compare its text log; it has to be attached before the step under test, since it sees only what
 * is raised afterwards. Cells are addressed from 1 through the grid's own methods but from 0
 * through Qt's index, section and span calls, so many expectations name the same cell in two ways.
 */
#include "core/ui/SpreadGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// Turns the grid's signals into one list of strings, so that a single comparison checks which
// signals came, how often and in what order.
struct Events
{
    QStringList log;
    explicit Events(SpreadGrid &g)
    {
        QObject::connect(&g, &SpreadGrid::Change, [this](int r, int c) { add(u"Change", r, c); });
        QObject::connect(&g, &SpreadGrid::ButtonClicked,
                         [this](int r, int c, int s) { add(u"Button", r, c, QString::number(s)); });
        // The cancel pointer is left untouched, so recording a LeaveCell never holds the active
        // cell back.
        QObject::connect(&g, &SpreadGrid::LeaveCell, [this](int r, int c, int nr, int nc, bool *) {
            add(u"Leave", r, c, QString::number(nr) + u',' + QString::number(nc));
        });
        QObject::connect(&g, &SpreadGrid::ComboCloseUp, [this](int r, int c) { add(u"CloseUp", r, c); });
    }
    // Builds an entry as name, space, row,column, then the extra part after another space if there
    // is one: a tick of cell 2,1 reads "Button 2,1 1", a move from 3,2 to 1,1 reads "Leave 3,2
    // 1,1".
    void add(QStringView what, int r, int c, const QString &extra = {})
    {
        log << what.toString() + u' ' + QString::number(r) + u',' + QString::number(c)
                   + (extra.isEmpty() ? QString() : u' ' + extra);
    }
};

// Sends a full click to the middle of a cell given in 1-based numbers. The events go to the
// viewport because visualRect answers in viewport coordinates; the release carries NoButton as its
// state, since no button is held any more by then.
void clickCell(SpreadGrid &g, int row, int col)
{
    const QPoint p = g.visualRect(g.sheet()->index(row - 1, col - 1)).center();
    QMouseEvent press(QEvent::MouseButtonPress, p, g.viewport()->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, g.viewport()->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g.viewport(), &release);
}

// Makes the cell active, starts editing and returns the first child of type W under the viewport,
// or null if the cell's editor is of another kind. An earlier editor still waiting for its
// deferred deletion could be found instead, so a test that reopens a cell must flush that first.
template <typename W> W *openEditor(SpreadGrid &g, int row, int col)
{
    g.SetActiveCell(row, col);
    g.SetEditMode(true);
    return g.viewport()->findChild<W *>();
}

class SpreadGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(500, 300);
        grid.SetMaxCols(4);
        grid.SetMaxRows(3);
        grid.show();
    }
    SpreadGrid grid;
};

TEST_F(SpreadGridTest, TypedTextRaisesChangeButCodeDoesNot)
{
    Events ev(grid);
    grid.SetText(1, 2, QStringLiteral("kod"));
    // Row -1 addresses the whole column: the limit of 4 and the capitals set here show up in row 2
    // below.
    grid.SetTextCell(-1, 2, 4, true);
    EXPECT_TRUE(ev.log.isEmpty());

    auto *editor = openEditor<QLineEdit>(grid, 2, 2);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 4);
    editor->setText(QStringLiteral("abcd"));
    // Ending edit mode commits the text; "abcd" reaches the cell as "ABCD" and gives the only
    // Change in the log.
    grid.SetEditMode(false);
    EXPECT_EQ(grid.GetText(2, 2), QStringLiteral("ABCD"));
    EXPECT_EQ(ev.log, QStringList{QStringLiteral("Change 2,2")});
    EXPECT_EQ(grid.ActiveRow(), 2);
}

TEST_F(SpreadGridTest, TickAndButtonCellsAnswerClicks)
{
    grid.SetCheckCell(-1, 1);
    grid.SetButtonCell(1, 3, QStringLiteral("..."));
    grid.SetLock(3, 1, true);
    Events ev(grid);
    // The first click ticks the cell (state 1) and the second clears it (state 0), each with its
    // own Change. The button cell adds a Button entry but no Change, which is why exactly two are
    // expected.
    clickCell(grid, 2, 1);
    clickCell(grid, 2, 1);
    clickCell(grid, 3, 1); // locked: nothing
    clickCell(grid, 1, 3);
    EXPECT_EQ(grid.GetText(2, 1), QStringLiteral("0"));
    // An empty text, not "0", shows that the locked cell was never toggled.
    EXPECT_EQ(grid.GetText(3, 1), QString());
    EXPECT_TRUE(ev.log.contains(QStringLiteral("Button 2,1 1")));
    EXPECT_TRUE(ev.log.contains(QStringLiteral("Button 2,1 0")));
    EXPECT_TRUE(ev.log.contains(QStringLiteral("Button 1,3 0")));
    EXPECT_EQ(ev.log.filter(QStringLiteral("Change")).size(), 2);
}

TEST_F(SpreadGridTest, ComboPickIsTakenAtOnce)
{
    grid.SetComboCell(1, 4, {QStringLiteral("A"), QStringLiteral("B")});
    Events ev(grid);
    auto *combo = openEditor<QComboBox>(grid, 1, 4);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    combo->setCurrentIndex(1);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the pick is
    // completed by hand.
    emit combo->activated(1);
    EXPECT_EQ(grid.GetText(1, 4), QStringLiteral("B"));
    EXPECT_EQ(grid.GetComboIndex(1, 4), 1);
    EXPECT_TRUE(ev.log.contains(QStringLiteral("Change 1,4")));
    // The new text is checked before events run and the close-up only after, so the value must not
    // depend on the event loop.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ev.log.contains(QStringLiteral("CloseUp 1,4")));
}

TEST_F(SpreadGridTest, AListClosedWithOrWithoutAPickClosesUpOnce)
{
    grid.SetComboCell(1, 4, {QStringLiteral("A"), QStringLiteral("B")});
    grid.SetText(1, 4, QStringLiteral("A"));
    Events ev(grid);
    bool pickingDuringChange = false;
    // ComboPicking has to be sampled inside the handler, as it is false again once the pick is
    // over.
    QObject::connect(&grid, &SpreadGrid::Change, [&] { pickingDuringChange = grid.ComboPicking(); });
    auto *combo = openEditor<QComboBox>(grid, 1, 4);
    ASSERT_NE(combo, nullptr);

    // Opened and closed without a pick: one close-up, no change.
    combo->showPopup();
    combo->hidePopup();
    QCoreApplication::processEvents();
    EXPECT_EQ(ev.log, QStringList{QStringLiteral("CloseUp 1,4")});
    EXPECT_EQ(grid.GetText(1, 4), QStringLiteral("A"));

    // A pick closes the list first and is reported after it: still one close-up, after the
    // pick's change, which the grid marks as part of the pick.
    ev.log.clear();
    if (!combo->isVisible()) {
        // Closing the list may close the editor (the offscreen window never becomes active).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The closed editor must be gone by now, or the search under the viewport could return it
        // again.
        combo = openEditor<QComboBox>(grid, 1, 4);
        ASSERT_NE(combo, nullptr);
    }
    combo->showPopup();
    combo->hidePopup();
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QCoreApplication::processEvents();
    // Comparing the whole list pins both the order and the count: a second CloseUp, or one ahead
    // of the Change, fails here.
    EXPECT_EQ(ev.log, (QStringList{QStringLiteral("Change 1,4"), QStringLiteral("CloseUp 1,4")}));
    EXPECT_TRUE(pickingDuringChange);
    EXPECT_FALSE(grid.ComboPicking());
}

TEST_F(SpreadGridTest, AKeyReleasedInAnEditorRaisesKeyUpOnce)
{
    QStringList ups;
    QObject::connect(&grid, &SpreadGrid::KeyUp,
                     [&](int key, Qt::KeyboardModifiers) { ups << QString::number(key); });
    grid.SetComboCell(1, 4, {QStringLiteral("C"), QStringLiteral("D")});
    auto *editor = openEditor<QComboBox>(grid, 1, 4);
    ASSERT_NE(editor, nullptr);
    // The editor ignores the release, which then travels on to its parents.
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_C, Qt::NoModifier, QStringLiteral("C"));
    QApplication::sendEvent(editor, &up);
    // The same release can pass the grid on its way up from the editor, so one entry proves it is
    // not reported twice.
    EXPECT_EQ(ups, QStringList{QString::number(Qt::Key_C)});
    grid.SetEditMode(false);
    // With no editor open the release goes to the grid itself and brings the count from 1 to 2.
    QKeyEvent up2(QEvent::KeyRelease, Qt::Key_D, Qt::NoModifier, QStringLiteral("D"));
    QApplication::sendEvent(&grid, &up2);
    EXPECT_EQ(ups.size(), 2);
}

TEST_F(SpreadGridTest, KeysCanBeDroppedOrReplaced)
{
    // The handler edits the character code in place: 0 drops the key, another value replaces it.
    // For "axb", 'a' (97) becomes 'A' (65), 'x' vanishes and 'b' becomes 'B', leaving "AB".
    QObject::connect(&grid, &SpreadGrid::KeyPress, [](int *key) {
        if (*key == 'x')
            *key = 0;
        else if (*key >= 'a' && *key <= 'z')
            *key -= 32;
    });
    bool sawDelete = false;
    QObject::connect(&grid, &SpreadGrid::KeyDown, [&](int key, Qt::KeyboardModifiers, bool *handled) {
        if (key == Qt::Key_Delete) {
            sawDelete = true;
            *handled = true;
        }
    });
    auto *editor = openEditor<QLineEdit>(grid, 1, 1);
    ASSERT_NE(editor, nullptr);
    editor->clear();
    for (const QChar ch : QStringLiteral("axb")) {
        // Key code 0 leaves the event's text as the only source of the character.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(editor, &key);
    }
    EXPECT_EQ(editor->text(), QStringLiteral("AB"));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&grid, &del);
    EXPECT_TRUE(sawDelete);
}

TEST_F(SpreadGridTest, APasswordCellsEditorHidesWhatIsTyped)
{
    grid.SetPassword(-1, 2, true);
    auto *editor = openEditor<QLineEdit>(grid, 1, 2);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
}

TEST_F(SpreadGridTest, ViewFollowsLayoutAndActiveCell)
{
    Events ev(grid);
    grid.SetColHidden(3, true);
    grid.SetColHeaderRows(2);
    grid.SetHeaderText(1, 1, QStringLiteral("Test"));
    grid.AddHeaderSpan(1, 1, 1, 2);
    grid.SetHeaderText(2, 1, QStringLiteral("D"));
    grid.SetRowHeight(1, 30);
    grid.SetActiveCell(3, 2);
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.currentIndex(), grid.sheet()->index(2, 1));
    // Only row 1 was given a height, so row 2 serves as the default to compare with.
    EXPECT_GT(grid.rowHeight(0), grid.rowHeight(1));
    EXPECT_GT(grid.horizontalHeader()->sizeHint().height(), 30);
    EXPECT_TRUE(ev.log.isEmpty()); // moving the active cell from code raises no LeaveCell

    grid.SetText(1, 4, QStringLiteral("Türkçe"));
    grid.SetText(2, 4, QStringLiteral("Türkçe"));
    grid.SetText(3, 4, QStringLiteral("Matematik"));
    grid.SetColMerge(4, true);
    QApplication::processEvents();
    // Rows 1 and 2 of column 4 hold equal texts and join into a span of 2; row 3 differs and stays
    // alone.
    EXPECT_EQ(grid.rowSpan(0, 3), 2);
    EXPECT_EQ(grid.rowSpan(2, 3), 1);

    grid.setCurrentIndex(grid.sheet()->index(0, 0)); // as the user's click would
    // The log was still empty before this move, so none of the layout calls or text writes above
    // raised a recorded signal.
    EXPECT_EQ(ev.log, QStringList{QStringLiteral("Leave 3,2 1,1")});
    EXPECT_EQ(grid.ActiveRow(), 1);
}

} // namespace

namespace {

// The tip text after a hover over `pos` of `target` ("" while no tip was ever shown).
QString tipAt(QWidget *target, const QPoint &pos)
{
    QHelpEvent help(QEvent::ToolTip, pos, target->mapToGlobal(pos));
    QApplication::sendEvent(target, &help);
    return QToolTip::text();
}

} // namespace

TEST_F(SpreadGridTest, TextCutShortShowsWholeAsATipAndFittingTextShowsNone)
{
    grid.SetText(0, 1, QStringLiteral("Temel Matematik"));
    grid.SetText(0, 2, QStringLiteral("D"));
    grid.SetColWidth(1, 4);
    grid.SetColWidth(2, 4);
    grid.SetText(1, 1, QStringLiteral("Sözcükte Anlam ve Paragraf"));
    grid.SetText(1, 2, QStringLiteral("12"));
    // Pending events run before the column is narrowed, so that late layout work does not undo the
    // 40 pixels.
    QApplication::processEvents();
    // The grid widens a column to its texts; a user narrows it again.
    grid.horizontalHeader()->resizeSection(0, 40);

    // Texts that fit show no tip (asked first: a tip once shown keeps its text offscreen).
    const QRect fits = grid.visualRect(grid.sheet()->index(0, 1));
    EXPECT_EQ(tipAt(grid.viewport(), fits.center()), QString());
    QHeaderView *header = grid.horizontalHeader();
    // Half the header's height and 5 pixels into a section give a point well inside that column's
    // caption.
    const int y = header->height() / 2;
    EXPECT_EQ(tipAt(header->viewport(), QPoint(header->sectionViewportPosition(1) + 5, y)), QString());

    const QRect cut = grid.visualRect(grid.sheet()->index(0, 0));
    EXPECT_EQ(tipAt(grid.viewport(), cut.center()), QStringLiteral("Sözcükte Anlam ve Paragraf"));
    EXPECT_EQ(tipAt(header->viewport(), QPoint(header->sectionViewportPosition(0) + 5, y)),
              QStringLiteral("Temel Matematik"));
    QToolTip::hideText();
}
