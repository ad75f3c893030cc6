// The grid with a screen reader on (QAccessible active) against the same work without one, each as
// the argument "reader" 1 or 0. Runs offscreen.
//   BM_CloseGrid         closing a grid of 306 x 179 cells (the result list of a large exam) after
//                        the reader asked for every cell, as a tree walker does; must stay far
//                        below a second
//   BM_FillCellByCell    every cell of that grid written by code (a load)
//   BM_KeySaveWriteBack  what a save of the answer key does to its grid (160 questions, 18
//                        columns): the topic and both answer numbers written back row by row
//   BM_KeyReload         the key grid emptied and filled again row by row, as a load does

#include "QtBenchMain.h"
#include "core/ui/SpreadGrid.h"

#include <QAccessible>
#include <QApplication>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 306;
constexpr int kCols = 179;
constexpr int kKeyRows = 162; // two header rows and 160 questions
constexpr int kKeyCols = 18;

SpreadGrid *yeniIzgara(int rows, int cols)
{
    auto *g = new SpreadGrid;
    g->resize(1300, 700);
    g->SetMaxCols(cols);
    g->SetMaxRows(rows);
    g->show();
    QCoreApplication::processEvents();
    return g;
}

void doldur(SpreadGrid &g)
{
    for (int r = 1; r <= g.MaxRows(); ++r)
        for (int c = 1; c <= g.MaxCols(); ++c)
            g.SetText(r, c, QString::number(r * c));
    QCoreApplication::processEvents();
}

bool g_okuyucu = false; // a screen reader is on

// A reader that asks for every cell, as a tree walker does (nothing without a reader).
void oku(SpreadGrid &g)
{
    if (!g_okuyucu)
        return;
    QAccessibleInterface *t = QAccessible::queryAccessibleInterface(&g);
    for (int i = 0; i < t->childCount(); ++i)
        benchmark::DoNotOptimize(t->child(i)->text(QAccessible::Name));
    QCoreApplication::processEvents();
}

struct Okuyucu
{
    explicit Okuyucu(const benchmark::State &state)
    {
        g_okuyucu = state.range(0) != 0;
        QAccessible::setActive(g_okuyucu);
    }
    ~Okuyucu()
    {
        QAccessible::setActive(false);
        g_okuyucu = false;
    }
};

void BM_CloseGrid(benchmark::State &state)
{
    Okuyucu okuyucu(state);
    for (auto _ : state) {
        state.PauseTiming();
        SpreadGrid *g = yeniIzgara(kRows, kCols);
        doldur(*g);
        oku(*g);
        state.ResumeTiming();
        delete g;
        QCoreApplication::processEvents();
    }
}

void BM_FillCellByCell(benchmark::State &state)
{
    Okuyucu okuyucu(state);
    SpreadGrid *g = yeniIzgara(kRows, kCols);
    oku(*g);
    for (auto _ : state)
        doldur(*g);
    delete g;
    state.SetItemsProcessed(state.iterations() * kRows * kCols);
}

void BM_KeySaveWriteBack(benchmark::State &state)
{
    Okuyucu okuyucu(state);
    SpreadGrid *g = yeniIzgara(kKeyRows, kKeyCols);
    doldur(*g);
    oku(*g);
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (int r = 3; r <= kKeyRows; ++r) {
            g->SetText(r, 2, n + r);
            g->SetText(r, 8, n * 1000 + r);
            g->SetText(r, 11, n * 2000 + r);
        }
        QCoreApplication::processEvents();
    }
    delete g;
}

void BM_KeyReload(benchmark::State &state)
{
    Okuyucu okuyucu(state);
    SpreadGrid *g = yeniIzgara(kKeyRows, kKeyCols);
    doldur(*g);
    for (auto _ : state) {
        state.PauseTiming();
        oku(*g);
        state.ResumeTiming();
        g->SetMaxRows(2);
        for (int r = 3; r <= kKeyRows; ++r) {
            g->SetMaxRows(r);
            for (int c = 1; c <= kKeyCols; ++c)
                g->SetText(r, c, u"A"_s);
        }
        QCoreApplication::processEvents();
    }
    delete g;
}

} // namespace

BENCHMARK(BM_CloseGrid)->ArgName("reader")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FillCellByCell)->ArgName("reader")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeySaveWriteBack)->ArgName("reader")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyReload)->ArgName("reader")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return qtBenchMain<QApplication>(argc, argv);
}
