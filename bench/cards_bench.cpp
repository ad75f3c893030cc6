// Report cards with topic table for 1 000 students of a generated YGS exam (160 questions, two
// booklets, 40 topics), laid out in one run and written to one PDF; for 5 000 students the
// memory the PDF takes while it is written (export_peak_MB: the most the export held on top of
// the laid-out cards; pages_MB: the cards' pages themselves); and for 20 000 students the memory
// the laid-out cards hold (held_MB: the process's resident size with the cards laid out, above
// its size before the run; after_MB: the same once the report is gone).
// BM_KarnePdfOkuyucuIle: the card PDF of 2 000, 20 000 and 100 000 students as an officer makes it
// in the real windows ("Sınav Sonuç Belgeleri", "Yazdır", the preview's "Pdf", the closing box, the
// preview closed), with a screen reader's client asking the window thread every 10 ms, beside the
// same run without it, in every round (side_by_side.h). Counters: longest_wait_ms (the longest a
// call of the client waited, over the rounds; must stay within 500), calls, and the side-by-side
// counters (reader_s, quiet_s, ratio: must stay within 1.2).

#include "QtBenchMain.h"
#include "cards/KarneTasarimlari.h"
#include "cards/arSinavKarneDuzKonulu.h"
#include "cards/ui/frmSinavSonucBelgeleri.h"
#include "core/MsgBox.h"
#include "core/Shell.h"
#include "core/ui/FileDialogs.h"
#include "core/ui/ShowModal.h"
#include "reportengine/ReportExport.h"
#include "reports/mdlReportModule.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/mdlReportModuleUi.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>

#include "cards_exam.h"
#include "peak_memory.h"
#include "reader_client.h"
#include "side_by_side.h"

namespace {

using CardsExam::karneHazirla;
using CardsExam::Kaynak;

void BM_KonuluKarnePdf(benchmark::State &state)
{
    QTemporaryDir klasor;
    Kaynak kaynak;
    if (!karneHazirla(state, klasor, kaynak))
        return;
    for (auto _ : state) {
        arSinavKarneDuzKonulu r(kaynak);
        r.run();
        if (r.pages().count() != state.range(0))
            state.SkipWithError("one page per card expected");
        if (!ReportExport::writePdf(r.pages(), klasor.filePath(QStringLiteral("karneler.pdf"))))
            state.SkipWithError("PDF not written");
    }
    KorvenModule::CloseSabitMDB();
}

BENCHMARK(BM_KonuluKarnePdf)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_KarnePdfBellegi(benchmark::State &state)
{
    QTemporaryDir klasor;
    Kaynak kaynak;
    if (!karneHazirla(state, klasor, kaynak))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        const long onceSayfalar = PeakMemory::start();
        arSinavKarneDuzKonulu r(kaynak);
        r.run();
        state.counters["pages_MB"] = PeakMemory::megabytesAbove(onceSayfalar);
        state.ResumeTiming();
        const long once = PeakMemory::start();
        if (!ReportExport::writePdf(r.pages(), klasor.filePath(QStringLiteral("karneler.pdf"))))
            state.SkipWithError("PDF not written");
        state.counters["export_peak_MB"] = PeakMemory::megabytesAbove(once);
        state.counters["pdf_MB"] =
            double(QFileInfo(klasor.filePath(QStringLiteral("karneler.pdf"))).size()) / 1048576.0;
    }
    KorvenModule::CloseSabitMDB();
}

BENCHMARK(BM_KarnePdfBellegi)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_KarneSayfaBellegi(benchmark::State &state)
{
    QTemporaryDir klasor;
    Kaynak kaynak;
    if (!karneHazirla(state, klasor, kaynak))
        return;
    for (auto _ : state) {
        const long once = PeakMemory::residentKb();
        {
            arSinavKarneDuzKonulu r(kaynak);
            r.run();
            if (r.pages().count() != state.range(0))
                state.SkipWithError("one page per card expected");
            state.counters["held_MB"] = double(PeakMemory::residentKb() - once) / 1024.0;
            state.counters["KB_per_page"] =
                double(PeakMemory::residentKb() - once) / double(qMax(1, r.pages().count()));
            qsizetype items = 0;
            for (const ReportPage &p : r.pages().pages)
                items += p.items.size();
            state.counters["items_per_page"] = double(items) / double(qMax(1, r.pages().count()));
        }
        state.counters["after_MB"] = double(PeakMemory::residentKb() - once) / 1024.0;
    }
    KorvenModule::CloseSabitMDB();
}

BENCHMARK(BM_KarneSayfaBellegi)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The card PDF in the real windows: the window lists every student (all ticked), "Yazdır" opens
// the preview, whose run lays the cards out; its "Pdf" writes them into `pdf`, the closing box is
// answered, and the preview closes. False when the file holds not one page a student.
bool karnePdfiYaz(frmSinavSonucBelgeleri &pencere, const QString &pdf, int ogrenciler)
{
    QFile::remove(pdf);
    int sayfalar = 0;
    const ModalHandler onceki = setModalHandler([&](QDialog *d) {
        auto *onizleme = qobject_cast<ReportPreview *>(d);
        if (!onizleme)
            return 0;
        onizleme->show();
        onizleme->ensureRun();
        FileDialogs::setNextSaveFile(pdf);
        mdlReportModule::RaporAktar(mdlReportModule::ExportPdf, *onizleme->report());
        sayfalar = onizleme->report()->pages().count();
        onizleme->close();
        return 0;
    });
    pencere.cmdYazdir->click();
    setModalHandler(onceki);
    QApplication::processEvents();
    return sayfalar == ogrenciler && QFileInfo(pdf).size() > 0;
}

void BM_KarnePdfOkuyucuIle(benchmark::State &state)
{
    QTemporaryDir klasor;
    Kaynak kaynak;
    if (!karneHazirla(state, klasor, kaynak))
        return;
    ReportViewer::installServices();
    Karne::kartTasarimlariniKaydet(); // as the program does at its start
    // The written file is not handed to a program, and every box takes its default answer.
    const Shell::Handler kabuk = Shell::setHandler([](const Shell::Request &) { return true; });
    const MsgBoxPresenter kutular = setMsgBoxPresenter({});
    QAccessible::setActive(true); // a screen reader is on in both runs
    {
        frmSinavSonucBelgeleri pencere;
        pencere.show();
        pencere.OpSonucDuzKonuluTest->click();
        pencere.CmdGoster->click();
        QApplication::processEvents();
        const int ogrenciler = int(state.range(0));
        const QString pdf = klasor.filePath(QStringLiteral("KARNELER.pdf"));
        OkuyucuIstemcisi istemci;
        YanYana turlar;
        double enUzun = 0;
        int cagrilar = 0;
        bool tamam = true;
        for (auto _ : state) {
            turlar.tur(
                [&] {
                    istemci.basla(&pencere);
                    tamam = karnePdfiYaz(pencere, pdf, ogrenciler) && tamam;
                    istemci.bitir();
                    enUzun = std::max(enUzun, istemci.enUzunBeklemeMs());
                    cagrilar += istemci.cagriSayisi();
                },
                [&] { tamam = karnePdfiYaz(pencere, pdf, ogrenciler) && tamam; });
        }
        if (!tamam)
            state.SkipWithError("one card a student expected in the file");
        state.counters["longest_wait_ms"] = enUzun;
        state.counters["calls"] = cagrilar;
        turlar.yaz(state, "reader", "quiet", "ratio");
    }
    QAccessible::setActive(false);
    setMsgBoxPresenter(kutular);
    Shell::setHandler(kabuk);
    KorvenModule::CloseSabitMDB();
}

BENCHMARK(BM_KarnePdfOkuyucuIle)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
// A whole school's cards (some minutes a round): one round.
BENCHMARK(BM_KarnePdfOkuyucuIle)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    return qtBenchMain<QApplication>(argc, argv);
}
