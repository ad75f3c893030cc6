// The check of imported records on a large exam: rows of 4 subjects of 40 questions laid into
// the grid, then the fault finder over them (one in fifty rows a duplicate, one in thirty
// without a booklet, one in forty of an unknown class).

#include "core/SpreadModel.h"
#include "import/CevrilenBilgiler.h"
#include "import_check_rows.h"

#include <benchmark/benchmark.h>

using namespace CevrilenBilgiler;
using ImportCheckRows::ogrenciler;
using ImportCheckRows::plan;

namespace {

void BM_SatirlariYukle(benchmark::State &state)
{
    const SutunPlani p = plan();
    const QList<OgrenciSatiri> l = ogrenciler(int(state.range(0)));
    for (auto _ : state) {
        SpreadModel g;
        GridiHazirla(g, p);
        benchmark::DoNotOptimize(SatirlariYukle(g, p, l, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_HatalariBul(benchmark::State &state)
{
    const SutunPlani p = plan();
    SpreadModel g;
    GridiHazirla(g, p);
    SatirlariYukle(g, p, ogrenciler(int(state.range(0))), nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(HatalariBul(g, p));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// The load must grow with the lines: 100 000 lines in under 3 s.
BENCHMARK(BM_SatirlariYukle)->Arg(2000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HatalariBul)->Arg(2000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
