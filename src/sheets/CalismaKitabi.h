#pragma once

// A workbook's first worksheet as text: `.xls` files through FreeXL, `.csv` files read here
// (UTF-8 with a byte-order mark, else Windows-1254; ";" or "," as the first row uses; quoted
// fields). A workbook is outside input: it is read defensively and anything it cannot read
// is refused as a whole. A number cell is written as its shortest digits (3.0 gives "3").
//
// FreeXL runs in the reader program `korven-xls` (sheets/XlsOkuyucuMain.cpp), a short-lived
// process of its own: a damaged workbook that crashes FreeXL or runs it away ends or outlasts
// only that process, and the file is reported broken.

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

namespace CalismaKitabi {

struct Sayfa
{
    // The worksheet's name; a `.csv` file's base name, as a spreadsheet program gives it.
    QString ad;
    // A `.csv` file: one table and no worksheet of its own, so its name is only the file's.
    bool csv = false;
    // Rows from row 1; each row's cells from column A. A workbook's rows end at their last
    // non-empty cell.
    QList<QStringList> satirlar;

    // The text of a cell by 1-based row and column; empty outside the sheet.
    QString hucre(int satir, int sutun) const;
};

// Rows and columns read at most from a workbook; cells beyond them are not read.
constexpr int EN_COK_SATIR = 65536;
constexpr int EN_COK_SUTUN = 256;
// A `.csv` key lists a few hundred questions in six columns (under half a megabyte with long
// topic names); a file far larger is refused before it is read, since a dense one holds
// millions of cells.
constexpr qint64 EN_COK_CSV_BAYT = 2 * 1024 * 1024;

enum class Okuma {
    Tamam,
    // Not a workbook of its kind (FreeXL refused it, no such file, another extension).
    Okunamadi,
    // The reader program died on the file, ran out of its time or wrote what it must not.
    Bozuk,
    // The reader program is missing or does not start.
    OkuyucuYok,
    // A `.csv` file larger than EN_COK_CSV_BAYT.
    CokBuyuk,
};

// Reads the first worksheet of a `.xls` or `.csv` file (by its extension). Anything but Tamam
// leaves `sayfa` empty.
Okuma IlkSayfayiOku(const QString &path, Sayfa &sayfa);

// The `.csv` reading of bytes; the sheet takes the name `ad`.
Sayfa CsvCoz(QByteArrayView bytes, const QString &ad);

// The reader program's output (sheets/XlsCerceve.h) as a sheet. False for anything but a whole,
// well-formed output; `sayfa` is then left empty.
bool XlsCiktisiniCoz(QByteArrayView cikti, Sayfa &sayfa);

// The reader program: `korven-xls` beside the running program unless set (tests set the one
// they built), and how long a file may take before it counts as broken.
void setXlsOkuyucu(const QString &program, int sureMs = 20000);
QString xlsOkuyucu();

} // namespace CalismaKitabi
