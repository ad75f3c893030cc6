#include "core/SpreadModel.h"

#include "core/FileWriteError.h"

#include <QHash>
#include <QRegularExpression>

#include <xlsxwriter.h>

// The grid's cells as a worksheet: kept apart from the cell model because only the export
// speaks libxlsxwriter.

bool SpreadModel::ExportXlsx(const QString &path, const QString &sheetName, const ExportOptions &options,
                             QString *errorText) const
{
    auto fail = [&](const QString &why) {
        if (errorText)
            *errorText = why;
        return false;
    };
    if (sheetName.isEmpty() || sheetName.size() > 31
        || sheetName.contains(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]"))))
        return fail(QStringLiteral("Geçersiz sayfa adı: ") + sheetName);

    const QByteArray name = sheetName.toUtf8();
    const QByteArray file = path.toLocal8Bit();
    lxw_workbook *wb = workbook_new(file.constData());
    if (!wb)
        return fail(fileWriteError(path));
    lxw_worksheet *ws = workbook_add_worksheet(wb, name.constData());
    if (!ws) {
        workbook_close(wb);
        return fail(QStringLiteral("Sayfa eklenemedi: ") + sheetName);
    }
    QHash<QString, lxw_format *> formats;
    auto formatFor = [&](const Cell &c) -> lxw_format * {
        const bool number = c.type == CellType::Number;
        if (!number && !c.bold)
            return nullptr;
        const QString key = QString::number(number ? c.decimals : -1) + (c.bold ? u"b" : u"");
        if (lxw_format *f = formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(wb);
        if (number)
            format_set_num_format(f, decimalsPattern(c.decimals).toUtf8().constData());
        if (c.bold)
            format_set_bold(f);
        formats.insert(key, f);
        return f;
    };

    QList<int> cols;
    for (int c = 1; c <= m_cols; ++c) {
        if (options.hiddenColumns || !m_colData[c].hidden)
            cols.append(c);
    }
    lxw_row_t out = 0;
    auto writeCell = [&](lxw_row_t r, lxw_col_t x, const Cell &c) {
        if (c.text.isEmpty())
            return;
        if (c.type == CellType::Number) {
            worksheet_write_number(ws, r, x, c.text.toDouble(), formatFor(c));
        } else {
            const QByteArray utf8 = c.password ? QByteArray(c.text.size(), '*') : c.text.toUtf8();
            worksheet_write_string(ws, r, x, utf8.constData(), formatFor(c));
        }
    };
    if (options.headerRows) {
        for (const QList<Cell> &h : m_header) {
            for (int i = 0; i < cols.size(); ++i)
                writeCell(out, lxw_col_t(i), h[cols[i]]);
            ++out;
        }
    }
    for (int r = 1; r <= MaxRows(); ++r) {
        for (int i = 0; i < cols.size(); ++i)
            writeCell(out, lxw_col_t(i), *cell(r, cols[i]));
        ++out;
    }
    const lxw_error err = workbook_close(wb);
    // The library's own line is English and guesses at permissions: the user reads the path and
    // the reason.
    if (err != LXW_NO_ERROR)
        return fail(fileWriteError(path, err == LXW_ERROR_CREATING_XLSX_FILE ? QFileDevice::OpenError
                                                                             : QFileDevice::WriteError));
    return true;
}
