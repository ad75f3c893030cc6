#include "core/XlsxSayfasi.h"

#include "core/FileWriteError.h"
#include "core/HeapSettings.h"
#include "core/SpreadNumbers.h"

#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>
#include <utility>

XlsxSayfasi::~XlsxSayfasi()
{
    if (!m_wb)
        return;
    lxw_workbook_free(m_wb);
    HeapSettings::giveBack();
}

bool XlsxSayfasi::ac(const QString &path, const QString &sheetName, QString *errorText)
{
    auto fail = [&](const QString &why) {
        if (errorText)
            *errorText = why;
        return false;
    };
    if (sheetName.isEmpty() || sheetName.size() > 31
        || sheetName.contains(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]"))))
        return fail(QStringLiteral("Geçersiz sayfa adı: ") + sheetName);
    if (m_wb) {
        lxw_workbook_free(m_wb);
        m_wb = nullptr;
        m_bicimler.clear();
    }
    m_path = path;
    m_wb = workbook_new(path.toLocal8Bit().constData());
    if (!m_wb)
        return fail(fileWriteError(path));
    m_ws = workbook_add_worksheet(m_wb, sheetName.toUtf8().constData());
    if (!m_ws) {
        lxw_workbook_free(m_wb);
        m_wb = nullptr;
        return fail(QStringLiteral("Sayfa eklenemedi: ") + sheetName);
    }
    return true;
}

lxw_format *XlsxSayfasi::bicim(int decimals, bool bold)
{
    if (decimals < 0 && !bold)
        return nullptr;
    // Looked up for every cell: by place, not by hash.
    const size_t key = size_t(std::max(decimals + 1, 0)) * 2 + (bold ? 1 : 0);
    if (key < m_bicimler.size() && m_bicimler[key])
        return m_bicimler[key];
    lxw_format *f = workbook_add_format(m_wb);
    if (decimals >= 0)
        format_set_num_format(f, SpreadNumbers::decimalsPattern(decimals).toUtf8().constData());
    if (bold)
        format_set_bold(f);
    if (key >= m_bicimler.size())
        m_bicimler.resize(key + 1, nullptr);
    m_bicimler[key] = f;
    return f;
}

void XlsxSayfasi::sayi(int row, int col, double value, int decimals, bool bold)
{
    if (m_ws)
        worksheet_write_number(m_ws, lxw_row_t(row), lxw_col_t(col), value, bicim(decimals, bold));
}

void XlsxSayfasi::metin(int row, int col, const QString &text, bool bold)
{
    if (!m_ws || text.isEmpty())
        return;
    worksheet_write_string(m_ws, lxw_row_t(row), lxw_col_t(col), text.toUtf8().constData(), bicim(-1, bold));
}

bool XlsxSayfasi::kapat(QString *errorText)
{
    if (!m_wb)
        return true;
    lxw_workbook *wb = std::exchange(m_wb, nullptr);
    m_ws = nullptr;
    m_bicimler.clear();
    const lxw_error err = workbook_close(wb);
    // The sheet's cells, every one a block of its own, are free now: they go back to the system
    // with the sheet, not at the first larger block the program asks for after it (a whole
    // school's cells were a few hundred megabytes, sorted through at that moment).
    HeapSettings::giveBack();
    // The library's own line is English and guesses at permissions: the user reads the path and
    // the reason.
    if (err == LXW_NO_ERROR)
        return true;
    if (errorText)
        *errorText = fileWriteError(m_path, err == LXW_ERROR_CREATING_XLSX_FILE ? QFileDevice::OpenError
                                                                                : QFileDevice::WriteError);
    return false;
}
