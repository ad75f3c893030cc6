#pragma once

// A workbook's first worksheet as text: `.xls` files through FreeXL, `.csv` files read here
// (UTF-8 with a byte-order mark, else Windows-1254; ";" or "," as the first row uses; quoted
// fields). A workbook is outside input: it is read defensively and anything it cannot read
// is refused as a whole. A number cell is written as its shortest digits (3.0 gives "3").

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace CalismaKitabi {

struct Sayfa
{
    // The worksheet's name; a `.csv` file's base name, as a spreadsheet program gives it.
    QString ad;
    // Rows from row 1; each row's cells from column A.
    QList<QStringList> satirlar;

    // The text of a cell by 1-based row and column; empty outside the sheet.
    QString hucre(int satir, int sutun) const;
};

// Rows and columns read at most from a workbook; cells beyond them are not read.
constexpr int EN_COK_SATIR = 65536;
constexpr int EN_COK_SUTUN = 256;

// Reads the first worksheet of a `.xls` or `.csv` file (by its extension). False when the
// file cannot be read as such a workbook; `sayfa` is then left empty.
bool IlkSayfayiOku(const QString &path, Sayfa &sayfa);

// The `.csv` reading of bytes; the sheet takes the name `ad`.
Sayfa CsvCoz(QByteArrayView bytes, const QString &ad);

} // namespace CalismaKitabi
