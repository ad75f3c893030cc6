// A grid of 306 x 179 cells (the result list of a large exam) with a screen reader on: closing it
// after the reader walked every cell, and filling it cell by cell from code, against the same
// fill without a reader. Runs offscreen.

#include "core/ui/SpreadGrid.h"

#include <QAccessible>
#include <QApplication>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 306;
constexpr int kCols = 179;

SpreadGrid *yeniIzgara()
{
    auto *g = new SpreadGrid;
    g->resize(1300, 700);
    g->SetMaxCols(kCols);
    g->SetMaxRows(kRows);
    g->show();
    QCoreApplication::processEvents();
    return g;
}

void doldur(SpreadGrid &g)
{
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= kCols; ++c)
            g.SetText(r, c, QString::number(r * c));
    QCoreApplication::processEvents();
}

// Closing after a reader asked for every cell, as a tree walker does.
void BM_CloseAfterReaderWalk(benchmark::State &state)
{
    QAccessible::setActive(true);
    for (auto _ : state) {
        state.PauseTiming();
        SpreadGrid *g = yeniIzgara();
        doldur(*g);
        QAccessibleInterface *t = QAccessible::queryAccessibleInterface(g);
        for (int i = 0; i < t->childCount(); ++i) {
            benchmark::DoNotOptimize(t->child(i)->text(QAccessible::Name));
            if (i % 1000 == 0)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        state.ResumeTiming();
        delete g;
        QCoreApplication::processEvents();
    }
    QAccessible::setActive(false);
}

// Every cell written by code (a load or a save writing back), with and without a reader.
void BM_FillCellByCell(benchmark::State &state)
{
    QAccessible::setActive(state.range(0) != 0);
    SpreadGrid *g = yeniIzgara();
    for (auto _ : state)
        doldur(*g);
    delete g;
    QAccessible::setActive(false);
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}

} // namespace

BENCHMARK(BM_CloseAfterReaderWalk)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillCellByCell)->ArgName("reader")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
