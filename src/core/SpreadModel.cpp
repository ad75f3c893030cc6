/*
 * Keeps a 1-based grid of cells in compact form and serves it to code through addressed calls and
 * to Qt views through 0-based model signals. A write goes through forCells, or a shorter path in
 * SetText for one data cell: textOf turns the value into text, normalise brings that to the stored
 * form of the cell's kind, and changed() tells the views. Reads take the stored text, and
 * displayText adds a number's decimals. Formats are shared by index in m_formats, and a cell
 * without its own follows its column's. While notices are held, m_toldRows and m_untold record
 * what views have yet to hear; inserting above the end or deleting flushes them first.
 */
#include "core/SpreadModel.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/FreedElsewhere.h"
#include "core/SpreadNumbers.h"
#include "core/SpreadRows.h"
#include "core/INFRA.h"

#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QMetaMethod>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace SpreadRows {

std::optional<double> parseNumber(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // A single comma is read as the decimal sign only when there is no point: "12,5" becomes
    // "12.5", while "1.234,5" and "1,2,3" go on to IsNumeric as they stand.
    if (!t.contains(u'.') && t.count(u',') == 1)
        t.replace(u',', u'.');
    if (!IsNumeric(t))
        return std::nullopt;
    return CDbl(t);
}

QDate dateOf(const QString &text)
{
    const QString t = text.trimmed();
    const QDate d = parseDate(t);
    // The program's own date form is tried first, and ISO "yyyy-MM-dd" only when that fails. An
    // invalid date comes back when neither fits, so callers test isValid().
    return d.isValid() ? d : QDate::fromString(t, Qt::ISODate);
}

} // namespace SpreadRows

using namespace SpreadRows;

QString SpreadNumbers::numberCellText(const QString &text, int decimals)
{
    const std::optional<double> v = parseNumber(text);
    // A text that is no number gives an empty string rather than "0", so an empty number cell
    // stays distinct from one holding zero.
    return v ? numberText(roundDecimal(*v, decimals)) : QString();
}

QString SpreadNumbers::decimalsPattern(int decimals)
{
    // 2 gives "0.00" and 3 gives "0.000"; 0 or less gives "0", without a trailing point.
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0");
}

SpreadModel::SpreadModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    // The default format has to be the first one interned: a fresh ColData refers to format 0, so
    // index 0 must exist before any column does.
    intern(Format{});
    // Column 0, the row header, exists even in a grid of no columns, so the column and header
    // lists hold one entry more than MaxCols().
    m_colData.resize(1);
    m_header.resize(1);
    m_header[0].resize(1);
}

SpreadModel::SpreadModel(int maxRows, int maxCols, QObject *parent)
    : SpreadModel(parent)
{
    // Columns come first so that the rows are made at their full width; the other way round,
    // SetMaxCols would have to resize each row again.
    SetMaxCols(maxCols);
    SetMaxRows(maxRows);
}

SpreadModel::~SpreadModel()
{
    // A window closed over a whole school's list lets its rows go with it: freed on the freeing
    // thread as rows let go of in bulk are, not while a screen reader waits for its answer.
    releaseRows(std::move(m_rows));
}

// ---- Size ----------------------------------------------------------------------------------

void SpreadModel::SetMaxCols(int cols)
{
    cols = std::max(0, cols);
    if (cols == m_cols)
        return;
    // Qt wants the begin call before the data changes, with 0-based ends: growing from 3 to 5
    // columns announces 3..4 as inserted, and shrinking from 5 to 3 announces 3..4 as removed.
    if (cols > m_cols)
        beginInsertColumns({}, m_cols, cols - 1);
    else
        beginRemoveColumns({}, cols, m_cols - 1);
    // The old width is kept because m_cols changes before the matching end call is chosen.
    const int old = m_cols;
    m_colData.resize(cols + 1);
    Format fresh;
    // Whole-grid locking carries over to columns added later through this format; their rows need
    // no lock of their own, since cells follow the column.
    fresh.locked = m_gridLock;
    const quint32 freshFormat = intern(fresh);
    for (int c = old + 1; c <= cols; ++c) {
        m_colData[c] = ColData{};
        m_colData[c].format = freshFormat;
    }
    m_cols = cols;
    // Rows and header rows must hold cols + 1 cells before the end call, because a view may read
    // the new columns as soon as it hears of them.
    for (RowData &r : m_rows)
        resizeRow(r, cols);
    for (QList<Cell> &h : m_header)
        h.resize(cols + 1);
    if (cols > old)
        endInsertColumns();
    else
        endRemoveColumns();
    emit LayoutSettingsChanged();
}

void SpreadModel::SetMaxRows(int rows)
{
    // A negative count is taken as 0. Going from 10 to 12 rows inserts 2 at row 11; going back
    // deletes 2 from row 11.
    rows = std::max(0, rows);
    const int old = MaxRows();
    if (rows > old)
        InsertRows(old + 1, rows - old);
    else if (rows < old)
        DeleteRows(rows + 1, old - rows);
}

void SpreadModel::ReserveRows(int rows)
{
    m_rows.reserve(std::max(rows, MaxRows()));
}

void SpreadModel::InsertRows(int row, int count)
{
    // Row MaxRows() + 1 is allowed and appends; anything further would leave a gap and is ignored.
    if (count <= 0 || row < 1 || row > MaxRows() + 1)
        return;
    // The rows' code lists start out shared with the prototype; a write detaches its row only
    // (the tests hold this), and one insert moves the rows below once, not once per new row.
    // New cells have their column's format, which they refer to without a list of their own.
    const RowData proto = emptyRow(m_cols);
    if (NoticesHeld() && row == MaxRows() + 1) {
        m_rows.insert(row - 1, count, proto); // told at the flush
        return;
    }
    // Held notices are expressed in the old row positions, so they must go out before an insert
    // shifts the rows below.
    FlushNotices();
    // The range is 0-based and inclusive: 2 rows inserted before row 3 are announced as 2..3.
    beginInsertRows({}, row - 1, row + count - 2);
    m_rows.insert(row - 1, count, proto);
    // Set before endInsertRows, since views ask for the row count while that call runs and must
    // already get the new one.
    m_toldRows = MaxRows();
    endInsertRows();
}

void SpreadModel::DeleteRows(int row, int count)
{
    if (row < 1 || row > MaxRows() || count <= 0)
        return;
    // A count reaching past the end is cut to the rows there are: 5 from row 8 of 10 deletes 3.
    count = std::min(count, MaxRows() - row + 1);
    // The removal below is told in current positions, so views must first know of rows appended
    // and cells changed during a hold.
    FlushNotices();
    // The rows go from the grid at once and are freed after it has been told: many on the freeing
    // thread (a whole school's rows take the better part of half a second to free), a few here.
    // Until the grid has been told that they go (a selection in them is dropped and a reader told
    // of it then), they hold their cells. Of the rows that go and the rows that stay, the fewer
    // are moved: a whole school's list emptied as a run begins goes as it stands (moving 400 000
    // rows into a list of their own took a tenth of a second and more, nothing drawn meanwhile).
    beginRemoveRows({}, row - 1, row + count - 2);
    const qsizetype from = row - 1;
    const qsizetype to = from + count;
    QList<RowData> gone;
    // With 10 rows, deleting 6 takes the whole list over and moves the 4 kept rows back; deleting
    // 5 moves those 5 out instead, since 10 is not more than 10.
    if (count * 2 > MaxRows()) {
        gone = std::exchange(m_rows, {});
        m_rows.reserve(gone.size() - count);
        for (qsizetype i = 0; i < from; ++i)
            m_rows.append(std::move(gone[i]));
        for (qsizetype i = to; i < gone.size(); ++i)
            m_rows.append(std::move(gone[i]));
    } else {
        gone.reserve(count);
        for (qsizetype i = from; i < to; ++i)
            gone.append(std::move(m_rows[i]));
        m_rows.remove(from, count);
    }
    m_toldRows = MaxRows();
    endRemoveRows();
    // An active row past the new end moves to the last row; in an emptied grid that is row 0,
    // which means no active cell.
    if (m_activeRow > MaxRows())
        SetActiveCell(MaxRows(), m_activeCol);
    releaseRows(std::move(gone));
}

void SpreadModel::DeleteRows(const QList<int> &rows)
{
    if (rows.isEmpty())
        return;
    const int first = rows.first();
    // This test holds only for ascending rows named once each: 4, 5, 6 gives 6 - 4 + 1 = 3, the
    // size of the list, so they form one block.
    if (rows.last() - first + 1 == rows.size()) {
        DeleteRows(first, int(rows.size())); // one run of rows
        return;
    }
    FlushNotices();
    std::vector<RowData> gone;
    gone.reserve(size_t(rows.size()));
    // Counts the rows kept so far, which is also the 0-based place of the next one. Deleting rows
    // 2 and 4 of 6 starts it at 1; rows 3, 5 and 6 move to places 1, 2 and 3, and it ends at 4.
    int kept = first - 1;
    qsizetype k = 0;
    for (int r = first; r <= MaxRows(); ++r) {
        if (k < rows.size() && rows[k] == r) {
            // Deleted rows are moved aside rather than overwritten, so that their cells are freed
            // in bulk at the end and not one by one inside this loop.
            gone.push_back(std::move(m_rows[r - 1]));
            ++k;
        } else {
            m_rows[kept++] = std::move(m_rows[r - 1]);
        }
    }
    if (kept >= first)
        changed(first, 0, kept, m_cols);
    // The rows behind the kept ones are now emptied shells, and the ordinary delete drops them and
    // tells the views. During a hold, its flush also sends the change noted just above.
    DeleteRows(kept + 1, MaxRows() - kept);
    emit LayoutSettingsChanged(); // hidden rows and heights moved with their rows
    releaseRows(std::move(gone));
}

void SpreadModel::WaitForFreedRows()
{
    FreedElsewhere::waitForAll();
}

void SpreadModel::CopyRows(int from, int to, int dest)
{
    if (from < 1 || to < from || to > MaxRows() || dest < 1)
        return;
    // The block is taken before anything is written, so overlapping ranges work: copying rows 1..3
    // to row 2 does not read back a row already overwritten.
    const QList<RowData> block = m_rows.mid(from - 1, to - from + 1);
    // Rows that would land past the end are dropped; the grid does not grow.
    for (int i = 0; i < block.size() && dest + i <= MaxRows(); ++i) {
        RowData &d = m_rows[dest - 1 + i];
        // Just these four lists are copied, so the target row keeps its own hidden state and
        // height.
        d.codes = block[i].codes;
        d.texts = block[i].texts;
        d.tags = block[i].tags;
        d.formats = block[i].formats;
    }
    changed(dest, 0, std::min(MaxRows(), dest + int(block.size()) - 1), m_cols);
}

void SpreadModel::ClearRange(int row1, int col1, int row2, int col2)
{
    // A start below 1 becomes 1 and an end below 1 becomes the last row or column, so -1 for all
    // four clears the whole data area. Row headers in column 0 and the column headers are out of
    // reach.
    const int r1 = row1 < 1 ? 1 : row1;
    const int r2 = row2 < 1 ? MaxRows() : std::min(row2, MaxRows());
    const int c1 = col1 < 1 ? 1 : col1;
    const int c2 = col2 < 1 ? m_cols : std::min(col2, m_cols);
    if (r1 > r2 || c1 > c2)
        return;
    for (int r = r1; r <= r2; ++r) {
        RowData &row = m_rows[r - 1];
        for (int c = c1; c <= c2; ++c)
            clearCell(row, c);
    }
    changed(r1, c1, r2, c2);
}

void SpreadModel::ClearData()
{
    ClearRange(1, 1, MaxRows(), m_cols);
}

void SpreadModel::Reset()
{
    beginResetModel();
    // The reset makes views read everything anew, so pending changes are dropped, not flushed. The
    // count of holds stays, and a hold under way goes on from 0 told rows.
    m_untold.reset();
    m_toldRows = 0;
    releaseRows(std::exchange(m_rows, {}));
    m_formats.clear();
    m_formatIx.clear();
    // Clearing the formats also removed index 0, which must be the default again before any
    // ColData refers to it.
    intern(Format{});
    m_colData.clear();
    m_colData.resize(1);
    m_cols = 0;
    m_header.clear();
    m_header.resize(1);
    m_header[0].resize(1);
    m_spans.clear();
    m_headerSpans.clear();
    m_gridLock = false;
    m_curRow = m_curCol = 0;
    m_activeRow = m_activeCol = 0;
    endResetModel();
    emit LayoutSettingsChanged();
}

void SpreadModel::HoldNotices(bool hold)
{
    if (hold) {
        // Only the outermost hold records the row count; a nested one must not, or rows appended
        // since the first would count as already told.
        if (m_noticeHolds++ == 0)
            m_toldRows = MaxRows();
        return;
    }
    // A release without a matching hold is ignored, so the count cannot go below zero.
    if (m_noticeHolds == 0)
        return;
    // The flush comes before the count drops, because FlushNotices does nothing once no hold is
    // left.
    if (m_noticeHolds == 1)
        FlushNotices();
    --m_noticeHolds;
}

void SpreadModel::FlushNotices()
{
    if (!NoticesHeld())
        return;
    // The count views knew before this flush is kept to separate rows told as new from rows whose
    // cells changed.
    const int told = m_toldRows;
    if (MaxRows() > told) {
        beginInsertRows({}, told, MaxRows() - 1);
        m_toldRows = MaxRows();
        endInsertRows();
    }
    m_toldRows = MaxRows();
    // The pending area is emptied before the signal goes out, so a cell written by a listener
    // starts a new area instead of being lost.
    if (const std::optional<QRect> r = std::exchange(m_untold, std::nullopt)) {
        // Rows from `told` on were just announced by the insert, and columns may have been removed
        // during the hold, so the area is cut to what still needs telling.
        const int bottom = std::min(r->bottom(), told - 1), right = std::min(r->right(), m_cols - 1);
        if (r->top() <= bottom && r->left() <= right)
            emit dataChanged(index(r->top(), r->left()), index(bottom, right));
    }
}

bool SpreadModel::IsValidCell(int row, int col) const
{
    if (col < 0 || col > m_cols)
        return false;
    // With one header row, -1000 is valid and -999 is not; with two, both are. Row -1 and column
    // -1 name groups of cells and are not valid as a single cell.
    if (row == 0 || (row >= SpreadHeader && row < -1))
        return row == 0 || row - SpreadHeader < m_header.size();
    return row >= 1 && row <= MaxRows();
}

// ---- Cell access ---------------------------------------------------------------------------

void SpreadModel::connectNotify(const QMetaMethod &signal)
{
    // Until something connects to one of these two signals, changed() returns early, so a grid
    // used purely for work pays nothing for notices.
    QAbstractTableModel::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&QAbstractItemModel::dataChanged)
        || signal == QMetaMethod::fromSignal(&QAbstractItemModel::headerDataChanged))
        m_watched = true;
}

void SpreadModel::changed(int row1, int col1, int row2, int col2)
{
    // Callers may pass an empty block; setting a column's format in a grid without rows, for
    // instance, arrives here as rows 1..0.
    if (row1 > row2 || col1 > col2)
        return;
    // A hidden working grid has no one to tell; filling a large one cell by cell then costs
    // no model indexes.
    if (!m_watched)
        return;
    // Data cells are only noted during a hold, while header changes are still sent at once. A
    // change confined to header rows takes the ordinary path below.
    if (NoticesHeld() && row2 >= 1) {
        // Rows appended since the hold began are told whole by the flush's insert.
        const int r1 = std::max(row1, 1), r2 = std::min(row2, m_toldRows);
        const int c1 = std::max(col1, 1), c2 = std::min(col2, m_cols);
        if (r1 <= r2 && c1 <= c2) {
            const QRect r(QPoint(c1 - 1, r1 - 1), QPoint(c2 - 1, r2 - 1));
            // One rectangle covers all pending changes, including cells between them that did not
            // change: writes to (2, 1) and (5, 3) are told as rows 2..5, columns 1..3.
            m_untold = m_untold ? m_untold->united(r) : r;
        }
        if (row1 <= 0)
            emit headerDataChanged(Qt::Horizontal, std::max(col1, 1) - 1, std::max(col2, 1) - 1);
        // Limited to the rows views know of, since a section beyond those does not exist for them
        // yet.
        if (col1 <= 0 && r1 <= r2)
            emit headerDataChanged(Qt::Vertical, r1 - 1, r2 - 1);
        return;
    }
    if (row1 <= 0 || col1 <= 0) {
        if (row1 <= 0)
            emit headerDataChanged(Qt::Horizontal, std::max(col1, 1) - 1, std::max(col2, 1) - 1);
        if (col1 <= 0 && MaxRows() > 0)
            emit headerDataChanged(Qt::Vertical, std::max(row1, 1) - 1, std::max(row2, 1) - 1);
    }
    // The header part of the block has been told above, so the cell signal starts at row 1 and
    // column 1.
    const int r1 = std::max(row1, 1), c1 = std::max(col1, 1);
    if (r1 <= row2 && c1 <= col2 && row2 <= MaxRows() && col2 <= m_cols)
        emit dataChanged(index(r1 - 1, c1 - 1), index(row2 - 1, col2 - 1));
}

template <typename Fn> void SpreadModel::forCells(int row, int col, bool updateDefaults, Fn fn)
{
    // Header addresses run from SpreadHeader to -2. Row -1 must stay out of them, as it stands for
    // all data rows.
    const bool headerRow = row >= SpreadHeader && row < -1;
    if ((row < -1 && !headerRow) || col < -1 || row > MaxRows() || col > m_cols)
        return;
    // -1 expands to 1..last, so writes to a whole row or column leave the header cells alone.
    const int r1 = row == -1 ? 1 : row, r2 = row == -1 ? MaxRows() : row;
    const int c1 = col == -1 ? 1 : col, c2 = col == -1 ? m_cols : col;
    // Cells that follow their column's format are read with the format they had before.
    const bool defaults = updateDefaults && row == -1;
    // The loop below replaces the column formats before the rows are visited, so the old ones are
    // kept here by column number.
    QList<quint32> before;
    if (defaults) {
        before.resize(c2 + 1);
        for (int c = c1; c <= c2; ++c)
            before[c] = m_colData[c].format;
        for (int c = c1; c <= c2; ++c) {
            Cell d;
            // The column's format is copied into a temporary cell so that the same fn serves
            // defaults and cells alike; whatever fn does to its text is discarded. Being a copy,
            // it also stays valid if intern adds to m_formats.
            static_cast<Format &>(d) = m_formats[m_colData[c].format];
            fn(d);
            const Format &f = d;
            m_colData[c].format = intern(f);
        }
    }
    for (int r = r1; r <= r2; ++r) {
        if (r < 1) {
            for (int c = c1; c <= c2; ++c) {
                // A header row that does not exist yields null and is skipped.
                if (Cell *p = headerCell(r, c))
                    fn(*p);
            }
            continue;
        }
        RowData &data = m_rows[r - 1];
        for (int c = c1; c <= c2; ++c) {
            const quint32 *own = ownFormat(data, c);
            // A cell's own format wins; otherwise it follows the column, using the old format if
            // the defaults were just changed.
            const quint32 format = own ? *own : (defaults ? before[c] : m_colData[c].format);
            Cell cell = loadCell(data, c, format);
            fn(cell);
            storeCell(data, c, cell, format);
        }
    }
    // The whole block is told once after the loops, not cell by cell.
    changed(r1, c1, r2, c2);
}

QString SpreadModel::textOf(const Format &c, const QVariant &value)
{
    // A null variant of any type gives "", so a null number does not turn into "0".
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Check cells store "1" or "0", and other kinds spell the value out; the type must
        // therefore be set before a Boolean is written.
        if (c.type == CellType::Check)
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float: return numberText(value.toDouble());
    case QMetaType::QDate: return formatDate(value.toDate());
    // The time of day is dropped, as a date cell keeps only the day.
    case QMetaType::QDateTime: return formatDate(value.toDateTime().date());
    default: return value.toString();
    }
}

QString SpreadModel::decimalsPattern(int decimals)
{
    return SpreadNumbers::decimalsPattern(decimals);
}

QString SpreadModel::normalise(const Format &c, const QString &text)
{
    // Gives the form in which a text is stored; what does not fit a Number or Date cell becomes
    // empty.
    switch (c.type) {
    case CellType::Number: return SpreadNumbers::numberCellText(text, c.decimals);
    case CellType::Date: {
        const QDate d = dateOf(text);
        return d.isValid() ? formatDate(d) : QString();
    }
    case CellType::Check: {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return {};
        // "1", "-1" and "true" in any case tick the cell, and any other text, such as "yes",
        // stores "0". Blank was handled before, so a cell never set stays different from an
        // unticked one.
        if (t == u"1" || t == u"-1" || t.compare(u"True", Qt::CaseInsensitive) == 0)
            return QStringLiteral("1");
        return QStringLiteral("0");
    }
    default: return text;
    }
}

QString SpreadModel::displayText(const Format &f, const QString &text)
{
    // An empty number cell stays empty instead of showing "0.00"; a stored "12.5" with 2 decimals
    // shows as "12.50". The leading :: picks the global formatting function over this class's
    // Format struct.
    if (f.type == CellType::Number && !text.isEmpty())
        return ::Format(text.toDouble(), decimalsPattern(f.decimals));
    return text;
}

QString SpreadModel::GetText(int row, int col) const
{
    if (isDataCell(row, col)) {
        const RowData &r = m_rows[row - 1];
        // Data cells are read in place; other addresses go through cell(), which builds a full
        // copy.
        return displayText(formatAt(r, col), textAt(r, col));
    }
    const std::optional<Cell> c = cell(row, col);
    return c ? displayText(*c, c->text) : QString();
}

QString SpreadModel::GetValue(int row, int col) const
{
    if (isDataCell(row, col))
        return textAt(m_rows[row - 1], col);
    const std::optional<Cell> c = cell(row, col);
    return c ? c->text : QString();
}

double SpreadModel::GetNumber(int row, int col) const
{
    // A data cell's text is read as it lies, without a copy of its whole cell (a list numbered by
    // its groups reads a whole school's rows).
    if (isDataCell(row, col))
        return parseNumber(textAt(m_rows[row - 1], col)).value_or(0.0);
    const std::optional<Cell> c = cell(row, col);
    if (!c)
        return 0.0;
    return parseNumber(c->text).value_or(0.0);
}

void SpreadModel::SetText(int row, int col, const QVariant &value)
{
    // One data cell, the common call, without copying its format.
    if (isDataCell(row, col)) {
        RowData &r = m_rows[row - 1];
        const Format &f = formatAt(r, col);
        // The order matters: textOf first makes text of the value, and normalise then fits it to
        // the kind. True in a check cell becomes "1", and "12,50" in a number cell becomes "12.5".
        setTextAt(r, col, normalise(f, textOf(f, value)));
        changed(row, col, row, col);
        return;
    }
    // Text is no part of the column defaults, so writing to row -1 fills the rows there are, while
    // rows added later start empty.
    forCells(row, col, false, [&](Cell &c) { c.text = normalise(c, textOf(c, value)); });
}

QString SpreadModel::GetTag(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c ? c->tag : QString();
}

void SpreadModel::SetTag(int row, int col, const QVariant &tag)
{
    forCells(row, col, false, [&](Cell &c) { c.tag = INFRA::MetinHali(tag); });
}

// ---- Cell kinds ----------------------------------------------------------------------------

SpreadModel::CellType SpreadModel::GetCellType(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c ? c->type : CellType::Text;
}

SpreadModel::CellType SpreadModel::GetColumnCellType(int col) const
{
    if (col < 1 || col > m_cols)
        return CellType::Text;
    return m_formats[m_colData[col].format].type;
}

void SpreadModel::SetCellType(int row, int col, CellType type)
{
    forCells(row, col, true, [&](Cell &c) {
        c.type = type;
        // The text is refitted to the new kind, which can lose it: "abc" becomes empty in a number
        // cell and "0" in a check cell, and changing the kind back does not restore it.
        c.text = normalise(c, c.text);
    });
}

void SpreadModel::SetTextCell(int row, int col, int maxLength, bool upperCase, bool multiLine)
{
    forCells(row, col, true, [&](Cell &c) {
        c.type = CellType::Text;
        // A negative length counts as 0, no limit. A text already longer is not cut here.
        c.maxLength = std::max(0, maxLength);
        c.upperCase = upperCase;
        c.multiLine = multiLine;
    });
}

void SpreadModel::SetNumberCell(int row, int col, double minimum, double maximum, int decimals)
{
    forCells(row, col, true, [&](Cell &c) {
        c.type = CellType::Number;
        c.minimum = minimum;
        c.maximum = maximum;
        // Decimals must be set before the text is normalised, because normalise rounds to them.
        // The bounds do not alter a stored number; AcceptsInput applies them to typed text.
        c.decimals = std::clamp(decimals, 0, 15);
        c.text = normalise(c, c.text);
    });
}

void SpreadModel::SetCheckCell(int row, int col)
{
    SetCellType(row, col, CellType::Check);
}

void SpreadModel::SetDateCell(int row, int col)
{
    SetCellType(row, col, CellType::Date);
}

void SpreadModel::SetComboCell(int row, int col, const QStringList &items, bool editable)
{
    forCells(row, col, true, [&](Cell &c) {
        c.type = CellType::Combo;
        // The cell's text is left alone even when it is not among the items; GetComboIndex then
        // gives -1.
        c.items = items;
        c.comboEditable = editable;
    });
}

void SpreadModel::SetButtonCell(int row, int col, const QString &caption)
{
    forCells(row, col, true, [&](Cell &c) {
        c.type = CellType::Button;
        // The default caption is null and keeps the present text, whereas an empty but non-null
        // string clears it.
        if (!caption.isNull())
            c.text = caption;
    });
}

void SpreadModel::SetMaxLength(int row, int col, int maxLength)
{
    forCells(row, col, true, [&](Cell &c) { c.maxLength = std::max(0, maxLength); });
}

int SpreadModel::GetMaxLength(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c ? c->maxLength : 0;
}

void SpreadModel::SetUpperCase(int row, int col, bool upperCase)
{
    forCells(row, col, true, [&](Cell &c) { c.upperCase = upperCase; });
}

bool SpreadModel::GetUpperCase(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c && c->upperCase;
}

void SpreadModel::SetMultiLine(int row, int col, bool multiLine)
{
    forCells(row, col, true, [&](Cell &c) { c.multiLine = multiLine; });
}

bool SpreadModel::GetMultiLine(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c && c->multiLine;
}

void SpreadModel::SetPassword(int row, int col, bool password)
{
    forCells(row, col, true, [&](Cell &c) { c.password = password; });
}

bool SpreadModel::GetPassword(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c && c->password;
}

void SpreadModel::SetNumberBounds(int row, int col, double minimum, double maximum)
{
    forCells(row, col, true, [&](Cell &c) {
        c.minimum = minimum;
        c.maximum = maximum;
    });
}

void SpreadModel::SetDecimals(int row, int col, int decimals)
{
    forCells(row, col, true, [&](Cell &c) {
        c.decimals = std::clamp(decimals, 0, 15);
        // Rounding changes the stored value, not just its display: "12.3" set to 0 decimals
        // becomes "12", and going back to 2 decimals shows "12.00".
        c.text = normalise(c, c.text);
    });
}

double SpreadModel::GetMinimum(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c ? c->minimum : 0.0;
}

double SpreadModel::GetMaximum(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c ? c->maximum : 0.0;
}

int SpreadModel::GetDecimals(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c ? c->decimals : 0;
}

bool SpreadModel::AcceptsInput(int row, int col, const QString &text) const
{
    const std::optional<Cell> c = cell(row, col);
    // Header cells and addresses outside the grid refuse all input.
    if (!c || row < 1 || col < 1)
        return false;
    switch (c->type) {
    case CellType::Number: {
        // Blank is accepted whatever the bounds, so a user can empty a number cell even when 0
        // lies outside them.
        if (text.trimmed().isEmpty())
            return true;
        const std::optional<double> v = parseNumber(text);
        return v && *v >= c->minimum && *v <= c->maximum;
    }
    // A list that is not editable takes an exact, case-sensitive match of one of its items, or an
    // empty text to clear the choice.
    case CellType::Combo: return c->comboEditable || text.isEmpty() || c->items.contains(text);
    case CellType::Date: return text.trimmed().isEmpty() || dateOf(text).isValid();
    default: return true;
    }
}

void SpreadModel::SetComboList(int row, int col, const QStringList &items)
{
    forCells(row, col, true, [&](Cell &c) { c.items = items; });
}

QStringList SpreadModel::GetComboList(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c ? c->items : QStringList();
}

QString SpreadModel::GetComboItem(int row, int col, int index) const
{
    // An index outside the list, or a cell without items, gives an empty string.
    return GetComboList(row, col).value(index);
}

int SpreadModel::GetComboIndex(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    // If the list holds the same text twice, the first index is returned, so choosing the second
    // one reads back as the first.
    return c ? int(c->items.indexOf(c->text)) : -1;
}

void SpreadModel::SetComboIndex(int row, int col, int index)
{
    // Each cell looks the index up in its own list, so over a whole column the same index can give
    // different texts; an index outside a list empties that cell.
    forCells(row, col, false, [&](Cell &c) { c.text = c.items.value(index); });
}

void SpreadModel::SetComboEditable(int row, int col, bool editable)
{
    forCells(row, col, true, [&](Cell &c) { c.comboEditable = editable; });
}

bool SpreadModel::GetComboEditable(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c && c->comboEditable;
}

// ---- Look ----------------------------------------------------------------------------------

void SpreadModel::SetLock(int row, int col, bool locked)
{
    // Only the whole-grid address sets this flag, which SetMaxCols reads for new columns. New rows
    // get the lock from their column's format.
    if (row == -1 && col == -1)
        m_gridLock = locked;
    forCells(row, col, true, [&](Cell &c) { c.locked = locked; });
}

bool SpreadModel::GetLock(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c && c->locked;
}

void SpreadModel::SetGridLock(bool locked)
{
    SetLock(-1, -1, locked);
}

void SpreadModel::SetBackColor(int row, int col, const QColor &color)
{
    forCells(row, col, true, [&](Cell &c) { c.back = color; });
}

QColor SpreadModel::GetBackColor(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c ? c->back : QColor();
}

void SpreadModel::SetForeColor(int row, int col, const QColor &color)
{
    forCells(row, col, true, [&](Cell &c) { c.fore = color; });
}

QColor SpreadModel::GetForeColor(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c ? c->fore : QColor();
}

void SpreadModel::SetBold(int row, int col, bool bold)
{
    forCells(row, col, true, [&](Cell &c) { c.bold = bold; });
}

bool SpreadModel::GetBold(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c && c->bold;
}

void SpreadModel::SetHAlign(int row, int col, HAlign align)
{
    forCells(row, col, true, [&](Cell &c) { c.hAlign = align; });
}

void SpreadModel::SetVAlign(int row, int col, VAlign align)
{
    forCells(row, col, true, [&](Cell &c) { c.vAlign = align; });
}

SpreadModel::HAlign SpreadModel::GetHAlign(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c ? c->hAlign : HAlign::Default;
}

SpreadModel::VAlign SpreadModel::GetVAlign(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c ? c->vAlign : VAlign::Default;
}

void SpreadModel::SetFontName(int row, int col, const QString &family)
{
    forCells(row, col, true, [&](Cell &c) { c.font = family; });
}

QString SpreadModel::GetFontName(int row, int col) const
{
    const std::optional<Cell> c = cell(row, col);
    return c ? c->font : QString();
}

QColor SpreadModel::colorFromInt(int rgbLowRed)
{
    // 255 gives pure red, 65280 green and 16711680 blue; bits above the lowest 24 are ignored.
    return QColor(rgbLowRed & 0xFF, (rgbLowRed >> 8) & 0xFF, (rgbLowRed >> 16) & 0xFF);
}

int SpreadModel::colorToInt(const QColor &color)
{
    // The reverse of colorFromInt: red 1, green 2, blue 3 gives 1 + 512 + 196608 = 197121.
    // Transparency is not kept.
    return color.red() + 256 * color.green() + 65536 * color.blue();
}
