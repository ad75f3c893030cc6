// Report cards with topic table for 1 000 students of a generated YGS exam (160 questions, two
// booklets, 40 topics), laid out in one run and written to one PDF; for 5 000 students the
// memory the PDF takes while it is written (export_peak_MB: the most the export held on top of
// the laid-out cards; pages_MB: the cards' pages themselves); and for 20 000 students the memory
// the laid-out cards hold (held_MB: the process's resident size with the cards laid out, above
// its size before the run; after_MB: the same once the report is gone).

#include "QtBenchMain.h"
#include "cards/arSinavKarneDuzKonulu.h"
#include "reportengine/ReportExport.h"

#include <QFileInfo>
#include <QGuiApplication>

#include "cards_exam.h"
#include "peak_memory.h"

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

} // namespace

int main(int argc, char **argv)
{
    return qtBenchMain<QGuiApplication>(argc, argv);
}
