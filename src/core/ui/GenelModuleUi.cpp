/*
 * Works on grid cells in single calls, adds a search and a count over a column, and selects items
 * or text in Qt controls. A Spr carries the model that holds the cells and a view that is null
 * when only a model was given, so steps on edit or operation mode run only with a view. The
 * model's Row/Col cursor is shared with the caller: most helpers restore it through CursorKeeper,
 * others end by setting it to the cell they addressed.
 */
#include "core/ui/GenelModuleUi.h"

#include "core/Format.h"
#include "core/INFRA.h"
#include "core/ui/SpreadGrid.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

namespace GenelModule {

namespace {
// Keeps the caller's cell cursor across a helper.
class CursorKeeper
{
public:
    explicit CursorKeeper(SpreadModel &m)
        : m_model(m)
        , m_row(m.Row())
        , m_col(m.Col())
    {}
    // Runs after the return value is built, so what a getter reads cannot disturb the restored
    // cursor.
    ~CursorKeeper()
    {
        m_model.SetRow(m_row);
        m_model.SetCol(m_col);
    }
    CursorKeeper(const CursorKeeper &) = delete;
    CursorKeeper &operator=(const CursorKeeper &) = delete;

private:
    SpreadModel &m_model;
    int m_row, m_col;
};

void leaveCursorAt(SpreadModel &m, int row, int col)
{
    m.SetRow(row);
    m.SetCol(col);
}
} // namespace

// A null grid yields a null model, which model() would dereference, so such a Spr must not reach a
// helper.
Spr::Spr(SpreadGrid *grid)
    : m_model(grid ? grid->sheet() : nullptr)
    , m_view(grid)
{}

void SetSprText(Spr grid, int row, int col, const QVariant &value)
{
    CursorKeeper keep(grid.model());
    grid.model().SetText(row, col, value.isNull() ? QVariant(QString()) : value);
}

QString GetSprText(Spr grid, int row, int col, std::optional<bool> nullSafe, std::optional<bool> readValue)
{
    CursorKeeper keep(grid.model());
    QString text;
    // The cell the user is editing reads as what has been typed so far.
    const bool editing = grid.view() && grid.view()->IsEditing(row, col);
    if (readValue) {
        // While the cell is edited both branches give the typed text; only the "0" for an empty
        // one then differs.
        text = editing ? grid.view()->GetText(row, col) : grid.model().GetValue(row, col);
        if (text.isEmpty())
            text = QStringLiteral("0");
    } else {
        text = editing ? grid.view()->GetText(row, col) : grid.model().GetText(row, col);
    }
    if (nullSafe.value_or(false))
        text = INFRA::N_NULL(text);
    return text;
}

void SetSprTag(Spr grid, int row, int col, const QVariant &value)
{
    CursorKeeper keep(grid.model());
    grid.model().SetTag(row, col, value.isNull() ? QVariant(QString()) : value);
}

QString GetSprTag(Spr grid, int row, int col)
{
    CursorKeeper keep(grid.model());
    return grid.model().GetTag(row, col);
}

void SetSprBackColor(Spr grid, int row, int col, int color)
{
    CursorKeeper keep(grid.model());
    grid.model().SetBackColor(row, col, color);
}

int GetSprBackColor(Spr grid, int row, int col)
{
    CursorKeeper keep(grid.model());
    const QColor c = grid.model().GetBackColor(row, col);
    return c.isValid() ? SpreadModel::colorToInt(c) : 16777215;
}

void SetSprForeColor(Spr grid, int row, int col, int color)
{
    CursorKeeper keep(grid.model());
    grid.model().SetForeColor(row, col, color);
}

void SetSprActiveCell(Spr grid, int row, int col)
{
    CursorKeeper keep(grid.model());
    grid.model().SetActiveCell(row, col);
}

void SetSprActiveCellMode(Spr grid, int row, int col, std::optional<bool> edit, std::optional<bool> rowMode)
{
    CursorKeeper keep(grid.model());
    grid.model().SetActiveCell(row, col);
    if (SpreadGrid *view = grid.view()) {
        if (edit)
            view->SetEditMode(*edit);
        if (rowMode) {
            // Normal is set in either case: false stops there, true goes on to RowMode.
            view->SetOperationMode(SpreadGrid::OperationMode::Normal);
            if (*rowMode)
                view->SetOperationMode(SpreadGrid::OperationMode::RowMode);
        }
    }
}

void SetSprLock(Spr grid, int row, int col, bool locked)
{
    CursorKeeper keep(grid.model());
    grid.model().SetLock(row, col, locked);
}

void SetSprCellType(Spr grid, int row, int col, SpreadModel::CellType type)
{
    // No CursorKeeper here: it would undo the position set on the next line.
    grid.model().SetCellType(row, col, type);
    leaveCursorAt(grid.model(), row, col);
}

void SetSprComboList(Spr grid, int row, int col, const QStringList &items)
{
    grid.model().SetComboList(row, col, items);
    leaveCursorAt(grid.model(), row, col);
}

int GetSprComboIndex(Spr grid, int row, int col)
{
    CursorKeeper keep(grid.model());
    return grid.model().GetComboIndex(row, col);
}

void SetSprComboIndex(Spr grid, int row, int col, int index)
{
    CursorKeeper keep(grid.model());
    grid.model().SetComboIndex(row, col, index);
}

int GetSeciliSprSay(Spr grid, int col)
{
    SpreadModel &m = grid.model();
    int count = 0;
    for (int r = 1; r <= m.MaxRows(); ++r) {
        leaveCursorAt(m, r, col);
        // Compares the whole text: cells "1", "0" and "1" count as 2, and "10" is not counted.
        if (m.GetText(r, col) == u"1")
            ++count;
    }
    return count;
}

int SprAra(Spr grid, const QString &search, int col)
{
    const QString key = INFRA::TurkceBuyukHarf(search);
    if (!INFRA::GecerliKarakterler(key, 0))
        return 0;
    SpreadModel &m = grid.model();
    auto matches = [&](int row) {
        const QString cell = INFRA::TurkceBuyukHarf(GetSprText(grid, row, col));
        // The key "A" finds "ALI" but not "KAYA"; the key "AY" finds "KAYA".
        return key.size() == 1 ? cell.startsWith(key) : cell.contains(key);
    };
    for (int r = m.ActiveRow() + 1; r <= m.MaxRows(); ++r) {
        if (matches(r)) {
            SetSprActiveCellMode(grid, r, col);
            return r;
        }
    }
    // Starts over at row 1 and takes in the active row too: with row 4 of 10 active and matches in
    // 2 and 4, rows 5 to 10 fail and 2 is returned.
    for (int r = 1; r <= m.MaxRows(); ++r) {
        if (matches(r)) {
            // Unlike a match below the active row, this one also switches edit mode off and sets
            // Normal mode.
            SetSprActiveCellMode(grid, r, col, false, false);
            return r;
        }
    }
    return 0;
}

void ComboItemDataSec(QComboBox *combo, const QVariant &value)
{
    if (!combo || combo->count() == 0)
        return;
    const QString text = value.toString().trimmed();
    if (!IsNumeric(text))
        return;
    const double wanted = CDbl(text);
    for (int i = 0; i < combo->count(); ++i) {
        bool ok = false;
        const double data = combo->itemData(i).toDouble(&ok);
        // Without ok, an item with no numeric data would convert to 0 and match a wanted 0.
        if (ok && data == wanted) {
            combo->setCurrentIndex(i);
            // setCurrentIndex does not raise activated, so it is emitted here. The combo is not
            // touched afterwards, so a handler may refill it.
            emit combo->activated(i);
            return;
        }
    }
}

void TumunuSec(QWidget *control)
{
    // A combo that is not editable has no line edit and ends with nothing selected; so does a null
    // control, which qobject_cast passes on as null.
    if (auto *line = qobject_cast<QLineEdit *>(control))
        line->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        spin->selectAll();
}

void TumunuSecMaske(QLineEdit *control)
{
    if (control)
        control->selectAll();
}

} // namespace GenelModule
