// The open editor of the grid (what has been typed reads as the cell's text, code writes go
// into the editor, the edit selection lets a window complete a typed name) and the drawing of
// joined header cells.

#include "core/INFRA.h"
#include "core/ui/GenelModuleUi.h"
#include "core/ui/SpreadGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

using namespace GenelModule;
using namespace Qt::StringLiterals;

void type(QWidget *target, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}

class SpreadGridEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(500, 300);
        grid.SetMaxCols(3);
        grid.SetMaxRows(4);
        grid.show();
    }
    template <typename W> W *edit(int row, int col)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed editors
        SetSprActiveCell(grid, row, col);
        grid.SetEditMode(true);
        return grid.viewport()->findChild<W *>();
    }
    SpreadGrid grid;
};

// A key-up handler completes a typed topic name from the cell's list, selecting the part it
// added, so that the next key typed replaces it.
TEST_F(SpreadGridEdit, TypedNameIsCompletedThroughTheEditSelection)
{
    const QStringList konular = {u" "_s, u"Kümeler"_s, u"Mantık"_s, u"Matematiksel Modelleme"_s};
    grid.SetComboCell(-1, 3, konular, true);
    grid.SetMaxLength(-1, 3, 100);
    int changes = 0;
    QObject::connect(&grid, &SpreadGrid::Change, [&] { ++changes; });
    QObject::connect(&grid, &SpreadGrid::KeyUp, [&](int, Qt::KeyboardModifiers) {
        const int row = grid.ActiveRow(), col = grid.ActiveCol();
        const QString typed = GetSprText(grid, row, col);
        const QString bas = INFRA::TurkceBuyukHarf(typed);
        if (bas.isEmpty())
            return;
        for (int i = 1; i < grid.GetComboCount(row, col); ++i) {
            const QString item = grid.GetComboItem(row, col, i);
            if (INFRA::TurkceBuyukHarf(item.left(typed.size())) == bas && typed.size() <= item.size()) {
                SetSprText(grid, row, col, item);
                grid.SetSelStart(int(typed.size()));
                grid.SetSelLength(int(item.size() - typed.size()));
                return;
            }
        }
    });

    auto *combo = edit<QComboBox>(2, 3);
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->completer(), nullptr); // the window completes, not the list
    combo->lineEdit()->clear();

    type(combo->lineEdit(), u"ma"_s);
    EXPECT_TRUE(grid.IsEditing(2, 3));
    EXPECT_EQ(combo->currentText(), u"Mantık"_s);
    EXPECT_EQ(grid.SelStart(), 2);
    EXPECT_EQ(grid.SelLength(), 4);
    EXPECT_EQ(combo->lineEdit()->selectedText(), u"ntık"_s);

    type(combo->lineEdit(), u"t"_s); // replaces the completed part, completes again
    EXPECT_EQ(combo->currentText(), u"Matematiksel Modelleme"_s);
    EXPECT_EQ(grid.SelStart(), 3);
    EXPECT_EQ(GetSprText(grid, 2, 3), u"Matematiksel Modelleme"_s);

    EXPECT_EQ(changes, 0); // code writes while typing raise nothing
    grid.SetEditMode(false);
    EXPECT_FALSE(grid.IsEditing(2, 3));
    EXPECT_EQ(grid.GetText(2, 3), u"Matematiksel Modelleme"_s);
    EXPECT_EQ(grid.GetComboIndex(2, 3), 3);
    EXPECT_EQ(changes, 1); // the user's edit did change the cell
}

TEST_F(SpreadGridEdit, CodeWritesReachTheOpenEditorOnlyForItsCell)
{
    grid.SetText(1, 1, u"eski"_s);
    auto *line = edit<QLineEdit>(1, 1);
    ASSERT_NE(line, nullptr);
    line->setText(u"yazılan"_s);
    EXPECT_EQ(grid.GetText(1, 1), u"yazılan"_s);
    EXPECT_EQ(GetSprText(grid, 1, 1, std::nullopt, true), u"yazılan"_s);
    EXPECT_EQ(grid.sheet()->GetText(1, 1), u"eski"_s); // the cell takes it when editing ends

    grid.SetText(2, 1, u"başka"_s); // another cell: the editor keeps its text
    EXPECT_EQ(line->text(), u"yazılan"_s);
    SetSprText(grid, 1, 1, u"koddan"_s);
    EXPECT_EQ(line->text(), u"koddan"_s);
    EXPECT_TRUE(grid.IsEditing(1, 1));
    grid.SetSelStart(1);
    grid.SetSelLength(99); // cut at the end of the text
    EXPECT_EQ(line->selectedText(), u"oddan"_s);

    grid.InsertRows(1, 1); // the editor's cell moves down with its row
    EXPECT_FALSE(grid.IsEditing(1, 1));
    EXPECT_EQ(grid.GetText(1, 1), QString());
    EXPECT_EQ(grid.GetText(2, 1), u"koddan"_s);
    grid.DeleteRows(1, 1);

    grid.SetEditMode(false);
    EXPECT_EQ(grid.GetText(1, 1), u"koddan"_s);
    EXPECT_EQ(grid.SelStart(), 0); // no editor: nothing selected
    EXPECT_EQ(grid.SelLength(), 0);
    grid.SetSelLength(3); // does nothing
}

TEST_F(SpreadGridEdit, FixedListSearchesAsSeveralCharactersAreTyped)
{
    QStringList sira;
    for (int i = 1; i <= 20; ++i)
        sira << QString::number(i);
    grid.SetComboCell(1, 2, sira);
    auto *combo = edit<QComboBox>(1, 2);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEditable());
    type(combo, u"15"_s);
    EXPECT_EQ(combo->currentText(), u"15"_s);
    EXPECT_EQ(grid.GetText(1, 2), u"15"_s);
}

TEST_F(SpreadGridEdit, DateCellTakesOnlyADate)
{
    grid.SetDateCell(-1, 1);
    grid.SetText(1, 1, u"03.10.2011"_s);
    auto *line = edit<QLineEdit>(1, 1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->maxLength(), 10);
    line->clear();
    type(line, u"3a1.02.2012"_s); // letters never reach the box
    EXPECT_EQ(line->text(), u"31.02.2012"_s);
    grid.SetEditMode(false); // no such day: the cell keeps its date
    EXPECT_EQ(grid.GetText(1, 1), u"03.10.2011"_s);

    line = edit<QLineEdit>(1, 1);
    ASSERT_NE(line, nullptr);
    line->setText(u"29.02.2012"_s);
    grid.SetEditMode(false);
    EXPECT_EQ(grid.GetText(1, 1), u"29.02.2012"_s);
}

// A header cell joined over columns whose first column is hidden still shows its caption,
// over the visible columns.
TEST_F(SpreadGridEdit, JoinedHeaderCellShowsWhenItsFirstColumnIsHidden)
{
    grid.SetColHeaderRows(2);
    grid.SetHeaderText(1, 1, u"ÖĞRENCİ BİLGİLERİ"_s);
    grid.AddHeaderSpan(1, 1, 1, 3);
    grid.SetColWidth(2, 20);
    grid.SetColWidth(3, 20);
    QHeaderView *header = grid.horizontalHeader();
    auto inkOverColumns2And3 = [&] {
        const QImage image = header->viewport()->grab().toImage();
        const int rowHeight = header->height() / 2;
        const int x1 = header->sectionViewportPosition(1);
        const int x2 = header->sectionViewportPosition(2) + header->sectionSize(2);
        int dark = 0;
        for (int y = 3; y < rowHeight - 3; ++y)
            for (int x = x1 + 3; x < x2 - 3; ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(inkOverColumns2And3(), 20);
    grid.SetColHidden(1, true);
    EXPECT_GT(inkOverColumns2And3(), 20);
}

// A caption of two lines (CR LF) gets the header lines it needs; joined over two header rows
// it shares theirs.
TEST_F(SpreadGridEdit, HeaderGrowsForCaptionsOfSeveralLines)
{
    QHeaderView *header = grid.horizontalHeader();
    const int oneLine = header->sizeHint().height();
    grid.SetText(0, 2, u"Soru\r\nSayısı"_s); // written as a cell of row 0
    const int twoLines = header->sizeHint().height();
    EXPECT_GT(twoLines, oneLine);
    EXPECT_EQ(grid.horizontalHeader()->height(), twoLines);

    grid.SetColHeaderRows(2);
    EXPECT_EQ(header->sizeHint().height(), 2 * twoLines);
    grid.AddHeaderSpan(1, 2, 2, 1);
    EXPECT_EQ(header->sizeHint().height(), 2 * oneLine);
}

} // namespace
