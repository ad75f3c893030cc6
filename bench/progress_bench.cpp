// Long runs behind the real progress window against the same work without one, in one run:
// the score screen's list load and the scoring run (a rerun) on an exam of 20 000 students, and
// the record check's load of 20 000 imported records. pencere 0: no window; 1: the progress
// window, as the windows run it (offscreen unless a display is asked for).

#include "QtBenchMain.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/RunProgress.h"
#include "core/SpreadModel.h"
#include "core/ui/IslemIlerlemesi.h"
#include "import/CevrilenBilgiler.h"
#include "import_check_rows.h"
#include "scoring/OgrenciIslemleri.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring_exam.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kOgrenciler = 20000;

std::unique_ptr<RunProgress> ilerleme(const benchmark::State &state)
{
    if (state.range(0) == 0)
        return nullptr;
    return std::make_unique<IslemIlerlemesi>();
}

// The exam, scored once, so the list has its scores and ranks and the scoring run is a rerun.
ScoringExam::Scored &sinav()
{
    static ScoringExam::Scored s(kOgrenciler);
    return s;
}

void BM_PuanListesi(benchmark::State &state)
{
    ScoringExam::Scored &s = sinav();
    if (!s.ready) {
        state.SkipWithError("could not build the exam");
        return;
    }
    for (auto _ : state) {
        QList<OgrenciIslemleri::PuanListesiSatiri> satirlar;
        const std::unique_ptr<RunProgress> p = ilerleme(state);
        if (!OgrenciIslemleri::PuanListesi(s.db, 1, satirlar, p.get()) || satirlar.size() != kOgrenciler)
            state.SkipWithError("list failed");
    }
}
BENCHMARK(BM_PuanListesi)->ArgName("pencere")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_PuanHesapla(benchmark::State &state)
{
    ScoringExam::Scored &s = sinav();
    if (!s.ready) {
        state.SkipWithError("could not build the exam");
        return;
    }
    for (auto _ : state) {
        const std::unique_ptr<RunProgress> p = ilerleme(state);
        if (PuanHesabiModule::PuanHesapla(s.db, p.get()) != PuanHesabiModule::RunStatus::Done)
            state.SkipWithError("run failed");
    }
}
BENCHMARK(BM_PuanHesapla)->ArgName("pencere")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_KayitKontroluYukle(benchmark::State &state)
{
    const CevrilenBilgiler::SutunPlani plan = ImportCheckRows::plan();
    const QList<CevrilenBilgiler::OgrenciSatiri> satirlar = ImportCheckRows::ogrenciler(kOgrenciler);
    for (auto _ : state) {
        SpreadModel g;
        CevrilenBilgiler::GridiHazirla(g, plan);
        const std::unique_ptr<RunProgress> p = ilerleme(state);
        if (CevrilenBilgiler::SatirlariYukle(g, plan, satirlar, p.get()) != kOgrenciler)
            state.SkipWithError("load failed");
    }
}
BENCHMARK(BM_KayitKontroluYukle)
    ->ArgName("pencere")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The program has shown windows before any long run: fonts and styles are loaded.
    return qtBenchMain<QApplication>(argc, argv, [] {
        IslemIlerlemesi ilk;
        ilk.begin(QStringLiteral("İşlem"), QStringLiteral("Hazırlık"), 1);
        ilk.setDone(1);
    });
}
