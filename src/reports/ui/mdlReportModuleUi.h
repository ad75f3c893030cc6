#pragma once

// The report services that open windows: the toolbar dispatcher and the export with its
// Save dialog.

#include <QString>

class Report;
struct ReportTool;

namespace mdlReportModule {

// Every toolbar click of a designer: page set-up (tool 25), close, stop, and the three exports.
void RaporAracTikla(Report &report, ReportTool &tool, const QString &tag);
// Asks for the file, writes the report's pages as the kind (1 document, 2 spreadsheet, 4 PDF)
// with the progress window, opens it with its program and says in one box which file holds how
// many pages (and, where no program opens it, where it lies).
// The progress window's "Durdur" ends the export: no file, and a line saying how far it came. A
// run still going on is waited for; the pages of a stopped run are not written.
void RaporAktar(int kind, Report &report);
// The line that ends an export: the kind, the file and its page count.
QString AktarimSonucu(int kind, const QString &file, int pages);
// The line of an export stopped from its progress window after `done` of `pages` pages: no file
// was written.
QString AktarimDurdu(int kind, int done, int pages);

} // namespace mdlReportModule
