// A grid's layout: columns and rows hidden, their widths and heights, spans, the header rows, and
// the active cell.

#include "core/SpreadModel.h"

#include <QColor>

#include <algorithm>

// ---- Columns, rows, spans, headers ---------------------------------------------------------

void SpreadModel::SetColHidden(int col, bool hidden)
{
    // Column 0 is refused here, although SetColWidth accepts it.
    if (col < 1 || col > m_cols)
        return;
    m_colData[col].hidden = hidden;
    emit LayoutSettingsChanged();
}

bool SpreadModel::GetColHidden(int col) const
{
    return col >= 1 && col <= m_cols && m_colData[col].hidden;
}

void SpreadModel::SetRowHidden(int row, bool hidden)
{
    if (row < 1 || row > MaxRows())
        return;
    // Data rows count from 1 but are stored from 0, so row 1 is m_rows[0].
    m_rows[row - 1].hidden = hidden;
    emit LayoutSettingsChanged();
}

bool SpreadModel::GetRowHidden(int row) const
{
    return row >= 1 && row <= MaxRows() && m_rows[row - 1].hidden;
}

void SpreadModel::SetColWidth(int col, double chars)
{
    if (col < 0 || col > m_cols)
        return;
    m_colData[col].width = std::max(0.0, chars);
    emit LayoutSettingsChanged();
}

double SpreadModel::GetColWidth(int col) const
{
    return col >= 0 && col <= m_cols ? m_colData[col].width : 0.0;
}

void SpreadModel::SetRowHeight(int row, double points)
{
    // Row -1 means every data row; the signal then goes out once, after the loop, not per row.
    if (row == -1) {
        for (RowData &r : m_rows)
            r.height = std::max(0.0, points);
    } else if (row >= 1 && row <= MaxRows()) {
        m_rows[row - 1].height = std::max(0.0, points);
    } else {
        // Row 0 and rows out of range change nothing, so no signal is sent.
        return;
    }
    emit LayoutSettingsChanged();
}

double SpreadModel::GetRowHeight(int row) const
{
    return row >= 1 && row <= MaxRows() ? m_rows[row - 1].height : 0.0;
}

void SpreadModel::SetColMerge(int col, bool merge)
{
    if (col < 1 || col > m_cols)
        return;
    m_colData[col].merge = merge;
    emit LayoutSettingsChanged();
}

bool SpreadModel::GetColMerge(int col) const
{
    return col >= 1 && col <= m_cols && m_colData[col].merge;
}

void SpreadModel::AddCellSpan(int row, int col, int rowCount, int colCount)
{
    // Removing first lets a new span replace the one starting at the same cell. A 1x1 span covers
    // nothing extra, so asking for one just takes the old span away.
    RemoveCellSpan(row, col);
    if (row < 1 || col < 1 || rowCount < 1 || colCount < 1 || (rowCount == 1 && colCount == 1))
        return;
    m_spans.append(Span{row, col, rowCount, colCount});
    emit LayoutSettingsChanged();
}

void SpreadModel::RemoveCellSpan(int row, int col)
{
    // Only the starting cell identifies a span: one of 2x2 at (2, 3) is not found through (3, 3),
    // though it covers that cell.
    const auto n = m_spans.removeIf([&](const Span &s) { return s.row == row && s.col == col; });
    if (n > 0)
        emit LayoutSettingsChanged();
}

void SpreadModel::SetColHeaderRows(int count)
{
    // At least one header row must remain, because cell() and headerCell() read m_header[0] for
    // row 0.
    count = std::max(1, count);
    const int old = int(m_header.size());
    m_header.resize(count);
    // Added rows come without cells, yet they are indexed by column from 0 to m_cols, hence m_cols
    // + 1. Growing from 1 to 3 fills indexes 1 and 2; when shrinking, the loop doesn't run.
    for (int i = old; i < count; ++i)
        m_header[i].resize(m_cols + 1);
    m_headerSpans.removeIf([&](const Span &s) { return s.row > count; });
    emit LayoutSettingsChanged();
    // Qt counts header sections from 0 and the grid's columns from 1, so column m_cols is section
    // m_cols - 1. Without columns the range would end at -1.
    if (m_cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, m_cols - 1);
}

void SpreadModel::SetHeaderText(int headerRow, int col, const QString &text)
{
    if (headerRow < 1 || headerRow > ColHeaderRows() || col < 0 || col > m_cols)
        return;
    m_header[headerRow - 1][col].text = text;
    emit LayoutSettingsChanged();
    // Column 0 has no section in the horizontal header, so its text is announced by the layout
    // signal alone.
    if (col >= 1)
        emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
}

QString SpreadModel::GetHeaderText(int headerRow, int col) const
{
    if (headerRow < 1 || headerRow > ColHeaderRows() || col < 0 || col > m_cols)
        return {};
    return m_header[headerRow - 1][col].text;
}

void SpreadModel::AddHeaderSpan(int headerRow, int col, int rowCount, int colCount)
{
    m_headerSpans.removeIf([&](const Span &s) { return s.row == headerRow && s.col == col; });
    // The product leaves out 1x1, which therefore only removes an earlier span with the same
    // start.
    if (headerRow >= 1 && col >= 1 && rowCount >= 1 && colCount >= 1 && rowCount * colCount > 1)
        m_headerSpans.append(Span{headerRow, col, rowCount, colCount});
    emit LayoutSettingsChanged();
}

void SpreadModel::SetColHeadersShow(bool show)
{
    m_colHeadersShow = show;
    emit LayoutSettingsChanged();
}

void SpreadModel::SetRowHeadersShow(bool show)
{
    m_rowHeadersShow = show;
    emit LayoutSettingsChanged();
}

void SpreadModel::SetShadowColor(const QColor &color)
{
    m_shadowColor = color;
    emit LayoutSettingsChanged();
}

// ---- Active cell ---------------------------------------------------------------------------

void SpreadModel::SetActiveCell(int row, int col)
{
    // Clamping comes before the comparison, so repeated requests beyond the edge settle on the
    // same cell and signal once: with 10 rows, 12 and then 15 both give 10. Listeners receive the
    // clamped position.
    row = std::clamp(row, 0, MaxRows());
    col = std::clamp(col, 0, m_cols);
    if (row == m_activeRow && col == m_activeCol)
        return;
    m_activeRow = row;
    m_activeCol = col;
    emit ActiveCellChanged(row, col);
}
