#pragma once

// Writes a one-sheet Excel 97 workbook (.xls) for the workbook-import tests: a compound file
// holding one "Workbook" stream of BIFF8 records (shared strings, number cells). Only what a
// reader needs to see a named sheet with text and number cells; no styles beyond the
// mandatory cell formats.

#include <QList>
#include <QString>
#include <QStringList>

namespace XlsYazici {

// Rows from row 1, cells from column A. A cell that reads as a whole or decimal number
// (digits with at most one ".") is written as a number cell, any other non-empty cell as text.
bool yaz(const QString &path, const QString &sayfaAdi, const QList<QStringList> &satirlar);

} // namespace XlsYazici
