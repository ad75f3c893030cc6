#pragma once

// Report services shared by every designer: margins per report and computer, export file
// names and the export writers. The parts that open dialogs (the toolbar dispatcher, the export
// with its Save dialog) live in reports/ui/mdlReportModuleUi.h.

#include <QString>

class Report;
struct PageProgress;

namespace mdlReportModule {

// Applies the margins stored for this report and computer (table RaporDegerler of the common
// database) and returns them in millimetres. No row: 5 mm on every side, nothing written.
// A row with left and top both 0 takes the report's present margins, which are stored.
void RaporAyarYukle(Report &report, int &left, int &top, int &right, int &bottom);
// Writes the row of this report and computer (adds it when missing).
void AyarKaydet(Report &report, int left, int top, int right, int bottom);

// The PDF file name cleaned: "_" removed and the lower-case Turkish letters folded
// (ı ç ö ğ ü ş -> i c o g u s; upper-case letters stay). Only the file name is cleaned: the
// folder is the one the user chose and must stay as it is, or the file could not be written.
QString PdfDosyaAdiDuzelt(const QString &path);

// Export kinds: 1 rich-text document, 2 spreadsheet, 4 PDF.
enum ExportKind { ExportWord = 1, ExportExcel = 2, ExportPdf = 4 };
// The extension of the format a kind is written in, without the dot: "rtf", "xlsx", "pdf".
QString DosyaUzantisi(int kind);
// The file name the Save dialog proposes and its filter.
QString OnerilenDosyaAdi(int kind, const Report &report);
QString DosyaFiltresi(int kind);
// The name the file of that kind is written under: the chosen one when it ends in the kind's
// extension; a document, spreadsheet or PDF extension of another format is replaced by the
// kind's (a rich-text document called "karne.docx" would be refused by a word processor as a
// .docx), and any other name gets the extension added.
QString YazilacakDosyaAdi(int kind, const QString &path);
// Writes the report's pages as that kind, counting them in `progress` (its "Durdur" ends the
// export and leaves no file: false, `progress->stopped` set, no reason). False with the reason
// when the file cannot be written.
bool RaporDosyaYaz(int kind, const Report &report, const QString &path, QString *error = nullptr,
                   PageProgress *progress = nullptr);

} // namespace mdlReportModule

namespace mdlReportModule {
// Installs the frame every designer shares at the start of a run: the toolbar set-up and the
// margin loader (installed at program start and by every preview window).
void installStandardFrame();
} // namespace mdlReportModule
