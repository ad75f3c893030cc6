// The whole scoring run (marking, nets, scores, ranks) on generated YGS exams: 4 subjects with
// their sub-subjects, 160 questions, 2 booklets, students in 40 classes of 2 institutions.
// The first run adds every sub-subject and score row; the rerun finds and rewrites them.

#include "core/Db.h"
#include "core/Globals.h"
#include "scoring_exam.h"
#include "scoring/PuanHesabiModule.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

void BM_PuanHesapla(benchmark::State &state)
{
    const int students = int(state.range(0));
    const bool rerun = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        gProgramYolu = dir.path();
        gSinavTuru = SINAV_TURU_YGS;
        gKitapcikSayisi = 2;
        gYanlisDogruOrani = 4;
        Db db;
        if (!db.open(dir.path() + QStringLiteral("/SINAV001.MDB"), Db::OpenMode::ReadWriteCreate)
            || !ScoringExam::generate(db, students)) {
            state.SkipWithError("exam could not be generated");
            return;
        }
        if (rerun && PuanHesabiModule::PuanHesapla(db) != PuanHesabiModule::RunStatus::Done) {
            state.SkipWithError("first run failed");
            return;
        }
        state.ResumeTiming();
        if (PuanHesabiModule::PuanHesapla(db) != PuanHesabiModule::RunStatus::Done)
            state.SkipWithError("run failed");
    }
    state.counters["students"] = students;
}

} // namespace

BENCHMARK(BM_PuanHesapla)
    ->ArgNames({"students", "rerun"})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
