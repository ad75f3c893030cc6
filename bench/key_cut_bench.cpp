// A subject's save that lowers its question count and cuts the key, on a scored exam of 20 000
// students (the generated YGS exam of the scoring bench): "Türkçe" 56 -> 5 over 20 booklets, the
// officer asked about the questions the cut deletes and agreeing, as the subject editor saves it.
//
// BM_SubjectCutAsked: the whole save, from the press to its commit, the officer's question
// answered at once. Each round puts the count and the deleted questions back first, untimed.

#include "core/Db.h"
#include "core/Globals.h"
#include "definition/SinavTanimlari.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring_exam.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kOgrenci = 20000;
constexpr int kKitapcik = 20;
constexpr int kSoru = 56;

struct Sinav : ScoringExam::Scored
{
    bool hazir = false;

    Sinav()
        : Scored(kOgrenci)
    {
        hazir = ready && geriKoy();
    }

    // Türkçe at 56 questions in every booklet, each at its own number's place.
    bool geriKoy()
    {
        Transaction tx(db);
        bool ok = tx.isActive() && db.exec(u"DELETE FROM Sorular WHERE DersID = 1"_s)
                  && db.exec(u"UPDATE Dersler SET SoruSayisi = ? WHERE DersID = 1"_s, {kSoru});
        for (int k = 1; ok && k <= kKitapcik; ++k)
            for (int s = 1; ok && s <= kSoru; ++s)
                ok = db.exec(
                    u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (?, ?, 1, ?, 'A')"_s,
                    {SinavTanimlari::SonSoruNumarasi(1, 1, s), k, s});
        return ok && tx.commit();
    }
};

Sinav &sinav()
{
    static Sinav s;
    return s;
}

void BM_SubjectCutAsked(benchmark::State &state)
{
    Sinav &s = sinav();
    if (!s.hazir) {
        state.SkipWithError("the exam could not be made");
        return;
    }
    const SinavTanimlari::DersKayit kayit{1, 1, u"TRK"_s, u"Türkçe"_s, u"5"_s, {}, {}, {}, {}, kSoru};
    int soruldu = 0;
    const auto evet = [&](const QString &) {
        ++soruldu;
        return true;
    };
    for (auto _ : state) {
        state.PauseTiming();
        if (!s.geriKoy()) {
            state.SkipWithError("the key could not be put back");
            return;
        }
        state.ResumeTiming();
        if (!SinavTanimlari::DersKaydet(s.db, kayit, 1, nullptr, evet).ok) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    if (soruldu != int(state.iterations()))
        state.SkipWithError("the officer was not asked once per save");
}

} // namespace

BENCHMARK(BM_SubjectCutAsked)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
