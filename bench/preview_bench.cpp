// The preview window of 20 000 report cards (one a student, the topic table on each), made and
// closed five times in a row as an office prints a whole school's cards a few times a day, and
// paged through on the way so the page pictures and the fonts they need are made. A program has
// shown windows and drawn text before its first preview: a preview of 20 cards made and closed
// first brings the bench there (its fonts, the window style, the exam database's cache), so what
// is measured is what the large previews leave. Counters: the process's resident size before
// that small preview (bare_MB), before the first large one (before_MB), with the first one open
// (open_MB), after each close (closed1_MB ... closed5_MB), and after the last close above the
// size before the first, in percent (growth_pct).

#include "QtBenchMain.h"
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

// Shows the cards of the source in a preview, pages through them and closes it; false when the
// preview does not hold one card a student.
bool onizle(const Kaynak &kaynak, benchmark::State &state, bool olcAcikken)
{
    bool tam = true;
    {
        ReportPreview onizleme(std::make_unique<arSinavKarneDuzKonulu>(kaynak));
        onizleme.show();
        onizleme.ensureRun();
        QApplication::processEvents();
        const int sayfalar = onizleme.report()->pages().count();
        tam = sayfalar == kaynak.ogrenciler.MaxRows();
        // Paging: a page picture each, the last one left on screen.
        for (int sayfa = 0; sayfa < sayfalar; sayfa += qMax(1, sayfalar / 10)) {
            onizleme.showPage(sayfa);
            QApplication::processEvents();
        }
        if (olcAcikken)
            state.counters["open_MB"] = residentMb();
        onizleme.close();
        QApplication::processEvents();
    }
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    return tam;
}

void BM_KarneOnizlemeleri(benchmark::State &state)
{
    QTemporaryDir klasor;
    Kaynak kaynak;
    if (!karneHazirla(state, klasor, kaynak))
        return;
    Kaynak az;
    for (int r = 1; r <= 20; ++r) {
        az.ogrenciler.SetMaxRows(r);
        az.ogrenciler.SetText(r, 1, kaynak.ogrenciler.GetText(r, 1));
        az.ogrenciler.SetText(r, 7, kaynak.ogrenciler.GetText(r, 7));
    }
    for (auto _ : state) {
        state.counters["bare_MB"] = residentMb();
        if (!onizle(az, state, false))
            state.SkipWithError("one page per card expected");
        const double once = residentMb();
        state.counters["before_MB"] = once;
        for (int i = 1; i <= 5; ++i) {
            if (!onizle(kaynak, state, i == 1))
                state.SkipWithError("one page per card expected");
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
    return qtBenchMain<QApplication>(argc, argv);
}
