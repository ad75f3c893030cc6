// The readings of a school's classes that a run's window waits on, as the logic does them, on the
// card benches' generated scored exam (cards_exam.h: 40 classes of a level and a branch). The same
// file builds on an older tree, so two builds can be timed side by side.
//   BM_SmsSonucListesi/20000, /100000: the results SMS window's students of every class with their
//     scores (SmsListeleri::SonucOgrencileriGetir under its step), the exam's state read before as
//     the press's check does.
//   BM_OrtalamaSiniflari/100000/0, /100000/1: the average scores over the exam, every class ticked
//     (0) or its first class alone (1), to the table laid (PuanOrtalama::OrtalamaPuanHesapla).
// Counters: run_ms (the mean time of a run), gap_max_ms (the longest time, over every run, from the
// run's start to its first item told to the progress, between two items, or from the last to the
// run's end: what a window paced by its items would stand still for; within 160 so the screen
// moves every fifth of a second), rows.

#include "QtBenchMain.h"
#include "cards_exam.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/RunProgress.h"
#include "core/SinifListesi.h"
#include "core/SonucDurumu.h"
#include "core/SpreadModel.h"
#include "history/PuanOrtalama.h"
#include "messaging/SmsListeleri.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// A progress that notes the longest time between the items a run tells it.
class AraOlcen : public RunProgress
{
public:
    void begin(const QString &, const QString &, int) override { an(); }
    void setDone(int) override { an(); }
    bool stopRequested() const override { return false; }
    void end() override { an(); }

    template <class F> void olc(F &&calis)
    {
        m_saat.start();
        m_son = 0;
        calis();
        an();
    }
    double enUzunMs() const { return double(m_enUzun) / 1e6; }

private:
    void an()
    {
        const qint64 simdi = m_saat.nsecsElapsed();
        m_enUzun = std::max(m_enUzun, simdi - m_son);
        m_son = simdi;
    }

    QElapsedTimer m_saat;
    qint64 m_son = 0;
    qint64 m_enUzun = 0;
};

struct Okul
{
    QTemporaryDir klasor;
    CardsExam::Kaynak kaynak;
    bool hazir = false;
};

// The generated exam of `ogrenci` students, made once per size.
Okul &okul(int ogrenci)
{
    static std::map<int, std::unique_ptr<Okul>> okullar;
    auto &o = okullar[ogrenci];
    if (!o) {
        o = std::make_unique<Okul>();
        o->hazir = CardsExam::sinavHazirla(o->klasor.path(), ogrenci, o->kaynak);
    }
    gProgramYolu = o->klasor.path();
    return *o;
}

void BM_SmsSonucListesi(benchmark::State &state)
{
    const int ogrenci = int(state.range(0));
    if (!okul(ogrenci).hazir) {
        state.SkipWithError("exam could not be generated");
        return;
    }
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    SpreadModel siniflar(0, SmsListeleri::kSinifSutunSayisi);
    if (!db || !SmsListeleri::SinifGetir(*db, siniflar)) {
        state.SkipWithError("no classes");
        return;
    }
    siniflar.SetText(-1, SmsListeleri::kSinifTik, QStringLiteral("1"));
    // The window's press reads the exam's state first, as the step before this one.
    if (!SonucDurumu::Oku(*db)) {
        state.SkipWithError("the results could not be read");
        return;
    }
    SpreadModel ogrenciler(0, SmsListeleri::kSonucSutunSayisi);
    AraOlcen ara;
    double toplamMs = 0;
    for (auto _ : state) {
        QElapsedTimer saat;
        saat.start();
        ara.olc([&] {
            ara.begin(QStringLiteral("Öğrenciler Yükleniyor"), QString(), 0);
            SmsListeleri::SonucOgrencileriGetir(*db, siniflar, ogrenciler, &ara);
        });
        toplamMs += double(saat.nsecsElapsed()) / 1e6;
        if (ogrenciler.MaxRows() != ogrenci) {
            state.SkipWithError("the students were not listed");
            return;
        }
    }
    state.counters["run_ms"] = toplamMs / double(state.iterations());
    state.counters["gap_max_ms"] = ara.enUzunMs();
    state.counters["rows"] = ogrenciler.MaxRows();
}

void BM_OrtalamaSiniflari(benchmark::State &state)
{
    const int ogrenci = int(state.range(0));
    if (!okul(ogrenci).hazir) {
        state.SkipWithError("exam could not be generated");
        return;
    }
    PuanOrtalama::Girdi girdi;
    {
        const auto db = KorvenModule::OpenSinavMDB(gSinavID);
        if (!db || !SinifListesi::Oku(*db, girdi.siniflar) || girdi.siniflar.isEmpty()) {
            state.SkipWithError("no classes");
            return;
        }
    }
    if (state.range(1) == 1)
        girdi.siniflar = {girdi.siniflar.first()};
    girdi.sinavlar = {PuanOrtalama::Sinav{gYil, gSinavAd, gSinavTarih, gSinavID}};
    girdi.puanTipleri = {1, 2, 3, 4, 5, 6};
    girdi.esleme = [] { return PuanOrtalama::Esleme::TcKimlik; };
    girdi.tumOgrenciler = [] { return true; };
    SpreadModel g;
    AraOlcen ara;
    double toplamMs = 0;
    for (auto _ : state) {
        QElapsedTimer saat;
        saat.start();
        ara.olc([&] { PuanOrtalama::OrtalamaPuanHesapla(girdi, ara, g); });
        toplamMs += double(saat.nsecsElapsed()) / 1e6;
        if (g.MaxRows() == 0) {
            state.SkipWithError("no row was laid");
            return;
        }
    }
    state.counters["run_ms"] = toplamMs / double(state.iterations());
    state.counters["gap_max_ms"] = ara.enUzunMs();
    state.counters["rows"] = g.MaxRows();
}

} // namespace

BENCHMARK(BM_SmsSonucListesi)->Arg(20000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrtalamaSiniflari)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return qtBenchMain<QCoreApplication>(argc, argv);
}
