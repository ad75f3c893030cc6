// The check of imported records on a large exam: rows of 4 subjects of 40 questions laid into
// the grid, then the fault finder over them (one in fifty rows a duplicate, one in thirty
// without a booklet, one in forty of an unknown class).

#include "core/SpreadModel.h"
#include "import/CevrilenBilgiler.h"

#include <benchmark/benchmark.h>

using namespace CevrilenBilgiler;

namespace {

SutunPlani plan()
{
    QList<DersSatiri> dersler;
    for (int d = 1; d <= 4; ++d)
        dersler.append({d, QStringLiteral("YGS"), QStringLiteral("Ders %1").arg(d), 40});
    return SutunPlaniYap(dersler);
}

QList<OgrenciSatiri> ogrenciler(int n)
{
    QList<OgrenciSatiri> l;
    l.reserve(n);
    for (int i = 0; i < n; ++i) {
        OgrenciSatiri o;
        o.ogrenciID = i + 1;
        o.kurumKod = QStringLiteral("12");
        o.numara = QString::number(i % 50 == 0 && i > 0 ? i - 1 : i + 1);
        o.ad = QStringLiteral("AD");
        o.soyad = QStringLiteral("SOYAD");
        o.sinif = i % 40 == 0 ? QStringLiteral("X") : QStringLiteral("12");
        o.sube = QStringLiteral("A");
        o.cinsiyet = QStringLiteral("E");
        o.tcKimlikNo = QStringLiteral("12345678901");
        for (int d = 1; d <= 4; ++d)
            o.cevaplar.insert(d, {1, i % 30 == 0, QString(40, QLatin1Char('A' + d))});
        l.append(o);
    }
    return l;
}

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
