/*
 * Writes the grid to one worksheet, header rows first if asked for, then the data rows, all
 * through a single running output row. Success is whatever closing the sheet reports.
 */
#include "core/SpreadModel.h"

#include "core/XlsxSayfasi.h"

// The grid's cells as a worksheet (XlsxSayfasi).

bool SpreadModel::ExportXlsx(const QString &path, const QString &sheetName, const ExportOptions &options,
                             QString *errorText) const
{
    XlsxSayfasi sayfa;
    if (!sayfa.ac(path, sheetName, errorText))
        return false;
    // Sheet position to grid column: with column 2 of 3 hidden and left out, this is {1, 3}, so
    // grid column 3 lands at position 1 without a gap.
    QList<int> cols;
    for (int c = 1; c <= m_cols; ++c) {
        if (options.hiddenColumns || !m_colData[c].hidden)
            cols.append(c);
    }
    int out = 0;
    auto writeCell = [&](int r, int x, const Cell &c) {
        // A skipped cell still keeps its place, since positions come from the loops.
        if (c.text.isEmpty())
            return;
        if (c.type == CellType::Number)
            sayfa.sayi(r, x, c.text.toDouble(), c.decimals, c.bold);
        else
            sayfa.metin(r, x, c.password ? QString(c.text.size(), u'*') : c.text, c.bold);
    };
    if (options.headerRows) {
        for (const QList<Cell> &h : m_header) {
            for (int i = 0; i < cols.size(); ++i)
                writeCell(out, i, h[cols[i]]);
            ++out;
        }
    }
    for (int r = 1; r <= MaxRows(); ++r) {
        for (int i = 0; i < cols.size(); ++i)
            writeCell(out, i, *cell(r, cols[i]));
        ++out;
    }
    return sayfa.kapat(errorText);
}
