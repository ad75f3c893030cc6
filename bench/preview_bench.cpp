// The preview window of 20 000 report cards (one a student, the topic table on each), made and
// closed five times in a row as an office prints a whole school's cards a few times a day, and
// paged through on the way so the page pictures and the fonts they need are made. Counters:
// the process's resident size before the first preview (before_MB), with the first one open
// (open_MB), after each close (closed1_MB ... closed5_MB), and after the last close above the
// size before the first, in percent (growth_pct).

#include "cards/arSinavKarneDuzKonulu.h"
#include "reports/ui/ReportPreview.h"

#include <QApplication>

#include "cards_exam.h"
#include "peak_memory.h"

namespace {

using CardsExam::karneHazirla;
using CardsExam::Kaynak;

double residentMb()
{
    return double(PeakMemory::residentKb()) / 1024.0;
}

void BM_KarneOnizlemeleri(benchmark::State &state)
{
    QTemporaryDir klasor;
    Kaynak kaynak;
    if (!karneHazirla(state, klasor, kaynak))
        return;
    for (auto _ : state) {
        const double once = residentMb();
        state.counters["before_MB"] = once;
        for (int i = 1; i <= 5; ++i) {
            {
                ReportPreview onizleme(std::make_unique<arSinavKarneDuzKonulu>(kaynak));
                onizleme.show();
                onizleme.ensureRun();
                QApplication::processEvents();
                if (onizleme.report()->pages().count() != state.range(0))
                    state.SkipWithError("one page per card expected");
                // Paging: a page picture each, the last one left on screen.
                for (int sayfa = 0; sayfa < state.range(0); sayfa += state.range(0) / 10) {
                    onizleme.showPage(sayfa);
                    QApplication::processEvents();
                }
                if (i == 1)
                    state.counters["open_MB"] = residentMb();
                onizleme.close();
                QApplication::processEvents();
            }
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            state.counters["closed" + std::to_string(i) + "_MB"] = residentMb();
        }
        state.counters["growth_pct"] = (residentMb() - once) / once * 100.0;
    }
    KorvenModule::CloseSabitMDB();
}

BENCHMARK(BM_KarneOnizlemeleri)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
