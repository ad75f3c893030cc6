#pragma once

// The GenelModule helpers that work on grids and controls (the others are in
// core/GenelModule.h).
//
// Grid helpers address one cell by (row, col) in one call, on a SpreadGrid or on a hidden
// working grid (SpreadModel): pass either, by pointer or reference. Row 0 is the column
// header (also SpreadModel::SpreadHeader; SpreadHeader + 1 the second header row), column 0
// the row header, and row -1 writes the whole column (see SpreadModel.h). The list of
// SetSprComboList holds the items themselves, the first at index 0.
// They leave the grid's cell cursor (Row/Col) as the caller had it, except where noted.

#include "core/SpreadModel.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QComboBox;
class QLineEdit;
class QWidget;
class SpreadGrid;

namespace GenelModule {

// A grid argument: a SpreadGrid (view and cells) or a SpreadModel alone.
class Spr
{
public:
    Spr(SpreadGrid *grid);
    Spr(SpreadGrid &grid)
        : Spr(&grid)
    {}
    Spr(SpreadModel *model)
        : m_model(model)
    {}
    Spr(SpreadModel &model)
        : m_model(&model)
    {}
    SpreadModel &model() const { return *m_model; }
    SpreadGrid *view() const { return m_view; }

private:
    SpreadModel *m_model = nullptr;
    SpreadGrid *m_view = nullptr;
};

// Writes a cell's text; Null is written as "".
void SetSprText(Spr grid, int row, int col, const QVariant &value);
// The cell's text. nullSafe = true: trimmed (INFRA::N_NULL). readValue (given, whatever its
// value): the unformatted value instead, "0" when empty.
QString GetSprText(Spr grid, int row, int col, std::optional<bool> nullSafe = std::nullopt,
                   std::optional<bool> readValue = std::nullopt);
void SetSprTag(Spr grid, int row, int col, const QVariant &value);
QString GetSprTag(Spr grid, int row, int col);
// Colours as a 24-bit value (red in the low byte); an unset background reads as
// white (16777215).
void SetSprBackColor(Spr grid, int row, int col, int color);
int GetSprBackColor(Spr grid, int row, int col);
void SetSprForeColor(Spr grid, int row, int col, int color);
// Makes the cell the active cell.
void SetSprActiveCell(Spr grid, int row, int col);
// The same, then (when given) edit mode on or off and (when given) row mode on or off.
void SetSprActiveCellMode(Spr grid, int row, int col, std::optional<bool> edit = std::nullopt,
                          std::optional<bool> rowMode = std::nullopt);
void SetSprLock(Spr grid, int row, int col, bool locked);
// Changes a cell's kind (row -1: the whole column); the cursor is left on (row, col).
void SetSprCellType(Spr grid, int row, int col, SpreadModel::CellType type);
// Replaces a combo cell's item list; the cursor is left on (row, col).
void SetSprComboList(Spr grid, int row, int col, const QStringList &items);
int GetSprComboIndex(Spr grid, int row, int col);
void SetSprComboIndex(Spr grid, int row, int col, int index);
// The number of rows whose cell in col reads "1" (ticked); the cursor is left on the last
// row and col.
int GetSeciliSprSay(Spr grid, int col);
// Finds the next row below the active one (then from the top) whose cell in col, trimmed and
// in Turkish capitals, starts with a one-character search text or contains a longer one, and
// makes it the active cell. 0 when nothing is found or the text holds other characters than
// letters, digits, blanks and ".".
int SprAra(Spr grid, const QString &search, int col);

// ---- Controls -----------------------------------------------------------------------------

// Selects the first item whose numeric item data equals the value, and raises the combo's
// click event (QComboBox::activated) as a choice by hand would; connect a combo's click
// handler to activated. No match, an empty list or a value that is no number: nothing.
void ComboItemDataSec(QComboBox *combo, const QVariant &value);
// Selects the whole text of a text box or combo box (call it when the box gets the focus).
void TumunuSec(QWidget *control);
// The same for a masked input (the mask's literal characters included).
void TumunuSecMaske(QLineEdit *control);

} // namespace GenelModule
