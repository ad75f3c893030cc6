#include "reports/ui/mdlReportModuleUi.h"

#include "core/Genel_Ayarlar.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/YazilanDosya.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/HataKutusu.h"
#include "core/ui/IslemIlerlemesi.h"
#include "core/ui/RunGuard.h"
#include "core/ui/ShowModal.h"
#include "reports/RaporParametreModule.h"
#include "reportengine/PageModel.h"
#include "reportengine/Report.h"
#include "reports/mdlReportModule.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/frmRaporSayfaAyar.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWidget>

#include <optional>

using namespace Qt::StringLiterals;

namespace mdlReportModule {

void RaporAracTikla(Report &report, ReportTool &tool, const QString & /*tag*/)
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    if (tool.id == 25) {
        frmRaporSayfaAyar dialog(&report, qobject_cast<QWidget *>(report.parent()));
        showModal(&dialog);
        return;
    }
    if (tool.caption == u"&Kapat") {
        report.close();
    } else if (RaporParametreModule::DurdurAraci(tool)) {
        report.stop();
        tool.caption = QStringLiteral("&Kapat");
        tool.tooltip = QStringLiteral("Active Reports'tan çık");
        emit report.toolbarChanged();
    } else if (tool.caption == u"&Excel") {
        RaporAktar(ExportExcel, report);
    } else if (tool.caption == u"&Word") {
        RaporAktar(ExportWord, report);
    } else if (tool.caption == u"&Pdf") {
        RaporAktar(ExportPdf, report);
    }
}

namespace {

QString turAdi(int kind)
{
    return kind == ExportWord ? u"Word"_s : kind == ExportExcel ? u"Excel"_s : u"PDF"_s;
}

// What the line naming a written report file adds to the name: " (57 sayfa)".
QString sayfaEki(int pages)
{
    return u" ("_s + QString::number(pages) + u" sayfa)"_s;
}

// The results a preview's pages show still stand (the preview says otherwise and why).
bool sonuclarDegismedi(Report &report)
{
    auto *preview = qobject_cast<ReportPreview *>(report.parent());
    return !preview || preview->sonuclarDegismedi();
}

void aktar(int kind, Report &report)
{
    // The clean-up of a PDF's name (no "_", no lower-case Turkish letters) is applied to the name
    // the program proposes; a name the user types is written as typed.
    const QString onerilen = OnerilenDosyaAdi(kind, report);
    const QString suggested =
        QDir(gProgramYolu).filePath(kind == ExportPdf ? PdfDosyaAdiDuzelt(onerilen) : onerilen);
    // The name says the format the file holds: a name confirmed without an extension (the PDF's
    // proposed name has none) or with another format's gets the kind's own, and the dialog's replace
    // question names that file.
    const QString file = FileDialogs::saveFile(
        qobject_cast<QWidget *>(report.parent()), QStringLiteral("Farklı Kaydet"), suggested,
        DosyaFiltresi(kind), [kind](const QString &secilen) { return YazilacakDosyaAdi(kind, secilen); });
    if (file.isEmpty())
        return;
    // The results may have changed while the report was finished or the dialog was open.
    if (!sonuclarDegismedi(report))
        return;
    // While the file is written the preview takes no command and does not close: the pages the
    // file is written from stay as they are.
    std::optional<RunGuard::Scope> calisma;
    if (auto *preview = qobject_cast<ReportPreview *>(report.parent())) {
        calisma.emplace(preview->calisma());
        if (!*calisma)
            return;
    }
    QString error;
    PageProgress progress;
    bool yazildi = false;
    {
        IslemIlerlemesi ilerleme;
        progress.window = &ilerleme;
        progress.title = turAdi(kind) + u" Dosyasının Yazılması"_s;
        progress.description = u"Rapor sayfaları "_s + QFileInfo(file).fileName()
                               + u" dosyasına yazılıyor. Lütfen işlemin bitmesini bekleyiniz."_s;
        yazildi = RaporDosyaYaz(kind, report, file, &error, &progress);
    }
    calisma.reset();
    if (progress.stopped) {
        // A stop leaves no file: the user learns how far the export had come.
        MsgBox(AktarimDurdu(kind, progress.done, report.pages().count()), vb::Exclamation, u"DİKKAT"_s);
        return;
    }
    if (!yazildi) {
        // The file could not be written (path/file access error): the box names the file and why.
        constexpr long kFileError = 75;
        Genel_Ayarlar::HataGoster(kFileError, error, QStringLiteral("Rapor aktar"), true);
        return;
    }
    // One box ends the export: which file holds how many pages and, where no program on this
    // computer opens it, that it was not opened and where it lies.
    if (const Result<void> acildi = YazilanDosya::Ac(file, turAdi(kind), sayfaEki(report.pages().count()));
        !acildi)
        MsgBox(acildi.error(), vb::Exclamation, u"Açıklama"_s);
    else
        MsgBox(AktarimSonucu(kind, file, report.pages().count()), vb::Information, u"Açıklama"_s);
}

} // namespace

QString AktarimSonucu(int kind, const QString &file, int pages)
{
    return YazilanDosya::YazildiMetni(file, turAdi(kind), sayfaEki(pages));
}

QString AktarimDurdu(int kind, int done, int pages)
{
    return turAdi(kind) + u" dosyasının yazılması "_s + QString::number(done) + u" / "_s
           + QString::number(pages) + u" sayfada durduruldu; dosya yazılmadı."_s;
}

void RaporAktar(int kind, Report &report)
{
    if (!sonuclarDegismedi(report))
        return;
    // A file holds the whole report: a run still making pages is waited for (with its progress
    // and its stop), and a stopped run's pages are never written as the report.
    report.afterRun(turAdi(kind) + u" dosyası rapor tamamlanınca yazılacak."_s, [kind, &report](
                                                                                    Report::RunEnd end) {
        if (end == Report::RunEnd::Complete)
            aktar(kind, report);
        else
            MsgBox(u"Rapor tamamlanmadan durdurulduğu için dosya yazılmadı."_s, vb::Exclamation, u"DİKKAT"_s);
    });
}

} // namespace mdlReportModule
