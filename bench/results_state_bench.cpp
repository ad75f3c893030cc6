// Reading whether an exam's results are current, on a scored exam of 20 000 students (the
// generated YGS exam of the scoring bench): every window asks before it shows, prints or sends.
//
// BM_StateNothingChanged: the state read again with nothing written since (what every reader
// pays): the digest of what the run read comes from what was taken before.
// BM_StateAfterAChange: one student's answers written through another connection (a window or
// an import), then the state read on the first: the digest is taken again from the file.
// BM_PlainSelectOfTheSameRows: the same rows stepped through with prepared statements and every
// value read, no digest: what reading them costs SQLite alone. The state after a change should
// stay within 1.5 times of it; with nothing changed, under a millisecond.
//
// BM_WindowsReadNothingChanged, BM_WindowsReadAfterAChange: the same for the read the windows
// call (SonucDurumu::Oku: the state, whether any student is current and the names and classes
// of those who are not, in order). After a change it alternates between results that are old
// (every student named) and results current again. BM_PlainSelectOfTheRowsTheWindowsRead is its
// plain SELECT: the rows above and every student's names and class.

#include "core/Db.h"
#include "core/Globals.h"
#include "core/SonucDurumu.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring_exam.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kOgrenci = 20000;

struct Sinav : ScoringExam::Scored
{
    Db yazan;             // another connection, as a window's
    bool degisik = false; // the answer written by the last iteration is the changed one
    bool hazir = false;

    Sinav()
        : Scored(kOgrenci)
    {
        hazir = ready && yazan.open(path, Db::OpenMode::ReadWrite);
    }
};

Sinav &sinav()
{
    static Sinav s;
    return s;
}

void BM_StateNothingChanged(benchmark::State &state)
{
    Sinav &s = sinav();
    if (!s.hazir || !SonucDurumu::SonuclarGuncel(s.db).value_or(false)) {
        state.SkipWithError("the exam could not be scored");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SonucDurumu::SonuclarGuncel(s.db));
}

// One answer changed and put back in turn through the other connection: every read after it
// meets a changed exam. False when it could not be written.
bool degistir(Sinav &s, benchmark::State &state)
{
    const bool yazildi = s.yazan.exec(
        !s.degisik ? QStringLiteral("UPDATE Cevaplar SET Cevaplar = 'X' || Cevaplar WHERE rowid = "
                                    "(SELECT MIN(rowid) FROM Cevaplar WHERE DersID = 1)")
                   : QStringLiteral("UPDATE Cevaplar SET Cevaplar = SUBSTR(Cevaplar, 2) WHERE rowid = "
                                    "(SELECT MIN(rowid) FROM Cevaplar WHERE DersID = 1)"));
    if (!yazildi || s.yazan.changes() != 1) {
        state.SkipWithError(qPrintable(u"the change could not be written: "_s + s.yazan.lastError()));
        return false;
    }
    s.degisik = !s.degisik;
    return true;
}

// Writes the change and its undo in turn through the other connection, timing only `oku`, which
// answers whether what it read followed them (results old after the change, current after the
// undo).
template <typename Oku> void degisiklikSonrasi(benchmark::State &state, const char *hata, Oku oku)
{
    Sinav &s = sinav();
    if (!s.hazir) {
        state.SkipWithError("the exam could not be scored");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!degistir(s, state))
            return;
        const bool guncelOlmali = !s.degisik;
        state.ResumeTiming();
        if (!oku(s, guncelOlmali)) {
            state.SkipWithError(hata);
            return;
        }
    }
}

void BM_StateAfterAChange(benchmark::State &state)
{
    degisiklikSonrasi(state, "the state did not follow the change", [](Sinav &s, bool guncelOlmali) {
        return SonucDurumu::SonuclarGuncel(s.db).value_or(!guncelOlmali) == guncelOlmali;
    });
}

// The windows' read gives what it should: old results name every student, current ones none.
bool dogruOkundu(Sinav &s, const std::optional<SonucDurumu::Durum> &d, bool guncelOlmali)
{
    return d && d->eskimis == !guncelOlmali && d->puanlanmis == guncelOlmali
           && d->guncelOlmayanlar.size() == (guncelOlmali ? 0 : kOgrenci) && !s.db.writesRefused();
}

void BM_WindowsReadNothingChanged(benchmark::State &state)
{
    Sinav &s = sinav();
    // An earlier case may have left the answer changed: it is put back first.
    if (s.hazir && s.degisik && !degistir(s, state))
        return;
    if (!s.hazir || s.degisik || !dogruOkundu(s, SonucDurumu::Oku(s.db), true)) {
        state.SkipWithError("the exam could not be scored");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(SonucDurumu::Oku(s.db));
}

void BM_WindowsReadAfterAChange(benchmark::State &state)
{
    degisiklikSonrasi(state, "the windows' read did not follow the change", [](Sinav &s, bool guncelOlmali) {
        return dogruOkundu(s, SonucDurumu::Oku(s.db), guncelOlmali);
    });
}

// Steps through the statements' rows reading every value; the bytes and numbers read.
qint64 oku(sqlite3 *h, std::initializer_list<const char *> sorgular)
{
    qint64 bayt = 0;
    for (const char *sql : sorgular) {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        const int n = sqlite3_column_count(st);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int i = 0; i < n; ++i) {
                if (sqlite3_column_type(st, i) == SQLITE_TEXT)
                    bayt += sqlite3_column_bytes(st, i) + (sqlite3_column_text(st, i) != nullptr);
                else
                    bayt += sqlite3_column_int64(st, i);
            }
        sqlite3_finalize(st);
    }
    return bayt;
}

// The statements the digest reads the records and sheets with (the exam's definition tables add
// a few hundred rows).
constexpr const char *kKayitlar =
    "SELECT OgrenciID, Numara, TCKimlikNo, TRIM(COALESCE(Sinif, '')), TRIM(COALESCE(Sube, '')), "
    "COALESCE(CAST(KurumID AS REAL), 0.0) FROM Ogrenciler ORDER BY OgrenciID, rowid";
constexpr const char *kCevaplar = "SELECT OgrenciID, DersID, Cevaplar, Kitapcik FROM Cevaplar WHERE DersID "
                                  "BETWEEN 1 AND 15 ORDER BY OgrenciID, DersID, rowid";
constexpr const char *kAnahtar =
    "SELECT DersID, Kitapcik, SiraNo, SUBSTR(TRIM(Cevap), 1, 1) FROM Sorular WHERE "
    "TRIM(COALESCE(Cevap, '')) <> '' ORDER BY DersID, Kitapcik, SiraNo, SoruID, rowid";

void BM_PlainSelectOfTheSameRows(benchmark::State &state)
{
    Sinav &s = sinav();
    if (!s.hazir) {
        state.SkipWithError("the exam could not be scored");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(oku(s.db.handle(), {kKayitlar, kCevaplar, kAnahtar}));
}

void BM_PlainSelectOfTheRowsTheWindowsRead(benchmark::State &state)
{
    Sinav &s = sinav();
    if (!s.hazir) {
        state.SkipWithError("the exam could not be scored");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(
            oku(s.db.handle(), {kKayitlar, kCevaplar, kAnahtar,
                                "SELECT OgrenciID, Numara, Ad, Soyad, TRIM(COALESCE(Sinif, '')), "
                                "TRIM(COALESCE(Sube, '')) FROM Ogrenciler ORDER BY OgrenciID"}));
}

} // namespace

BENCHMARK(BM_StateNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StateAfterAChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSelectOfTheSameRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowsReadNothingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowsReadAfterAChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSelectOfTheRowsTheWindowsRead)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
