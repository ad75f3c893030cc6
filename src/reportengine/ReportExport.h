#pragma once

// Files written from a report's finished pages: PDF, the rich-text document (".rtf") and the
// spreadsheet. Each returns false with a reason when the file cannot be written: the path and,
// in Turkish, why (writeError).
//
// An export is written page by page straight from the page model into a temporary file beside
// the target, which takes the target's place only once it is whole: a failure or a stop leaves
// no file and an older file of that name as it was. With a PageProgress the pages are counted in
// its window and its "Durdur" ends the export between two pages (false, `stopped` set, no error
// text). A target that is no plain file (a device) is written straight to.

#include "reportengine/PageModel.h"

#include <QFileDevice>
#include <QString>

namespace ReportExport {

// "<path>: <reason>" for a file that could not be written (core's fileWriteError).
QString writeError(const QString &path, QFileDevice::FileError error);

// The pages with the preview's geometry; text stays text (fonts embedded).
bool writePdf(const PageModel &pages, const QString &path, const QString &title = {},
              QString *error = nullptr, PageProgress *progress = nullptr);
// Rich text: every text run in a frame at its place on the page, lines and boxes as drawing
// objects, a page break between pages.
bool writeRtf(const PageModel &pages, const QString &path, QString *error = nullptr,
              PageProgress *progress = nullptr);
// The rich text itself.
QByteArray rtfText(const PageModel &pages);
// Spreadsheet: the text runs of each page grouped into rows (by their top) and columns (by
// their left edge); texts that are numbers go in as numbers. Rows are written one after another
// and not kept; a sheet that is full goes on in the next one ("Sayfa2", ...), never cut short.
bool writeXlsx(const PageModel &pages, const QString &path, QString *error = nullptr,
               PageProgress *progress = nullptr);

} // namespace ReportExport
