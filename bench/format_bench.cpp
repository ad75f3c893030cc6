// Formatting and Turkish collation are on the hot path of every list and report.

#include "core/Db.h"
#include "core/Format.h"

#include <benchmark/benchmark.h>

static void BM_Format(benchmark::State &state)
{
    double x = 0.125;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Format(x, u"##0.000"));
        x += 0.001;
    }
}
BENCHMARK(BM_Format);

// Nets and scores as a scoring run rounds them, millions of times over a large exam.
static void BM_RoundDecimal(benchmark::State &state)
{
    double x = 0.125;
    for (auto _ : state) {
        benchmark::DoNotOptimize(roundDecimal(x, 2));
        benchmark::DoNotOptimize(roundDecimal(x * 3.7, 3));
        x += 0.00317;
        if (x > 600)
            x = 0.125;
    }
}
BENCHMARK(BM_RoundDecimal);

static void BM_TurkishCompare(benchmark::State &state)
{
    const QString a = QStringLiteral("ŞÜKRÜ ÇAĞLAYAN");
    const QString b = QStringLiteral("şükrü çağlar");
    for (auto _ : state)
        benchmark::DoNotOptimize(turkishCompare(a, b));
}
BENCHMARK(BM_TurkishCompare);

BENCHMARK_MAIN();
