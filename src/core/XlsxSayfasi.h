#pragma once

// One sheet of a workbook file, written cell by cell: the one place the program speaks
// libxlsxwriter. A number cell carries the number format of its decimals ("0.00"), a bold cell
// the bold font; each distinct format is made once, in the order the cells first ask for it, so
// the same cells written in the same order give the same file. The grids' export
// (SpreadModel::ExportXlsx) and the result spreadsheet write through it.
//
// Nothing reaches the disk before `kapat`, which writes the whole file and may take a while: it
// touches nothing but the sheet, so a run may leave it to a thread of its own. A sheet dropped
// unclosed writes nothing. Written or dropped, its cells' memory goes back to the system
// (HeapSettings::giveBack).

#include <QString>

#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class XlsxSayfasi
{
public:
    XlsxSayfasi() = default;
    ~XlsxSayfasi();
    XlsxSayfasi(const XlsxSayfasi &) = delete;
    XlsxSayfasi &operator=(const XlsxSayfasi &) = delete;

    // Starts the workbook of `path` with one sheet named `sheetName`; false with the reason.
    bool ac(const QString &path, const QString &sheetName, QString *errorText = nullptr);
    // Cells by 0-based row and column.
    void sayi(int row, int col, double value, int decimals, bool bold = false);
    // An empty text writes nothing.
    void metin(int row, int col, const QString &text, bool bold = false);
    // Writes the file and closes the sheet; false with the reason ("<path>: <reason>").
    bool kapat(QString *errorText = nullptr);

private:
    lxw_format *bicim(int decimals, bool bold);

    lxw_workbook *m_wb = nullptr;
    lxw_worksheet *m_ws = nullptr;
    QString m_path;
    std::vector<lxw_format *> m_bicimler; // by (decimals + 1) * 2 + bold (decimals -1: a text)
};
