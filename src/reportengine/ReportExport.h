#pragma once

// Files written from a report's finished pages: PDF, the ".doc" rich-text document and the
// spreadsheet. Each returns false with a reason when the file cannot be written: the path and,
// in Turkish, why (writeError).

#include "reportengine/PageModel.h"

#include <QFileDevice>
#include <QString>

namespace ReportExport {

// "<path>: <reason>" for a file that could not be written (core's fileWriteError).
QString writeError(const QString &path, QFileDevice::FileError error);

// The pages with the preview's geometry; text stays text (fonts embedded).
bool writePdf(const PageModel &pages, const QString &path, const QString &title = {},
              QString *error = nullptr);
// Rich text: every text run in a frame at its place on the page, lines and boxes as drawing
// objects, a page break between pages.
bool writeRtf(const PageModel &pages, const QString &path, QString *error = nullptr);
// The rich text itself.
QByteArray rtfText(const PageModel &pages);
// Spreadsheet: the text runs of each page grouped into rows (by their top) and columns (by
// their left edge); texts that are numbers go in as numbers.
bool writeXlsx(const PageModel &pages, const QString &path, QString *error = nullptr);

} // namespace ReportExport
