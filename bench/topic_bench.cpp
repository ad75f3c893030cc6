// The topic analysis of a large exam: 4 subjects of 40 questions (10 topics each), 2 booklets,
// students in 40 classes, every class ticked; the pooled, per-class and per-student lists.

#include "analysis/KonuAnalizi.h"
#include "core/Db.h"
#include "core/Schema.h"
#include "core/SpreadModel.h"
#include "core/RunProgress.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Times the three topic analyses on one generated exam. generate fills a temporary database inside
// a single transaction, and BM_KonuAnalizi then loads the answer key and the classes into one
// input. All of that comes before the timed loop, so only the chosen calculation is measured. The
// first benchmark argument picks the list, the second sets the number of students. SessizIlerleme
// stands in for a progress window and draws nothing.
class SessizIlerleme : public RunProgress
{
public:
    void begin(const QString &, const QString &, int) override {}
    void setDone(int) override {}
    // A constant false lets each calculation run to its end, so every round does the same work.
    bool stopRequested() const override { return false; }
    void end() override {}
};

bool generate(Db &db, int students)
{
    if (!Schema::createExamTables(db))
        return false;
    Transaction tx(db);
    // Subject rows already in the table would clash with, or add to, the four inserted below.
    bool ok = tx.isActive() && db.exec(QStringLiteral("DELETE FROM Dersler"));
    // The fixed seed gives the same key and answers on every run, which keeps timings comparable.
    std::mt19937 rng(7);
    const QString harfler = QStringLiteral("ABCDE");
    for (int d = 1; d <= 4 && ok; ++d) {
        ok = db.exec(QStringLiteral("INSERT INTO Dersler (DersID, DersAd, SoruSayisi) VALUES (?, ?, 40)"),
                     {d, QStringLiteral("Ders %1").arg(d)});
        for (int t = 1; t <= 10 && ok; ++t)
            ok = db.exec(QStringLiteral("INSERT INTO Konular (KonuID, DersID, KonuAd) VALUES (?, ?, ?)"),
                         {d * 100 + t, d, QStringLiteral("Konu %1 %2").arg(d).arg(t)});
        for (int p = 1; p <= 40 && ok; ++p) {
            // Drawn once per question, outside the booklet loop, because both booklets hold the
            // same question at mirrored positions. Subject 2, p = 7 becomes question 207 in topic
            // 202, seventh in booklet 1 and 34th in booklet 2.
            const QString cevap(harfler.at(int(rng() % 5)));
            for (int k = 1; k <= 2 && ok; ++k)
                ok = db.exec(
                    QStringLiteral("INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap, KonuID) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {d * 100 + p, k, d, k == 1 ? p : 41 - p, cevap, d * 100 + (p - 1) / 4 + 1});
        }
    }
    for (int s = 1; s <= students && ok; ++s) {
        // Grade and branch repeat every 40 students: 1 and 41 both land in 10 A.
        ok = db.exec(QStringLiteral("INSERT INTO Ogrenciler (OgrenciID, Numara, Ad, Soyad, Sinif, Sube) "
                                    "VALUES (?, ?, 'Ad', 'Soyad', ?, ?)"),
                     {s, s, QString::number(9 + s % 4), QString(QChar(u'A' + (s / 4) % 10))});
        for (int d = 1; d <= 4 && ok; ++d) {
            QString cevaplar;
            for (int p = 0; p < 40; ++p)
                cevaplar += harfler.at(int(rng() % 5));
            ok = db.exec(QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Kitapcik, Cevaplar) "
                                        "VALUES (?, ?, ?, ?)"),
                         {s, d, 1 + s % 2, cevaplar});
        }
    }
    return ok && tx.commit();
}

void BM_KonuAnalizi(benchmark::State &state)
{
    // Declared before db, so it is destroyed after it and the folder outlasts the open database.
    QTemporaryDir dir;
    Db db;
    if (!db.open(dir.path() + QStringLiteral("/SINAV001.MDB"), Db::OpenMode::ReadWriteCreate)
        || !generate(db, int(state.range(1)))) {
        state.SkipWithError("could not build the exam");
        return;
    }
    SpreadModel anahtar;
    KonuAnalizi::CevapAnahtariYukle(db, 2, anahtar);
    KonuAnalizi::Girdi girdi;
    girdi.anahtar = KonuAnalizi::AnahtarSatirlari(anahtar, 2);
    girdi.kitapcikSayisi = 2;
    girdi.k = 4;
    KonuAnalizi::SiniflariOku(db, girdi.siniflar);
    SessizIlerleme ilerleme;
    SpreadModel sonuc;
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: KonuAnalizi::TopluKonuAnaliziHesapla(db, girdi, ilerleme, sonuc); break;
        case 1: KonuAnalizi::SinifKonuAnaliziHesapla(db, girdi, ilerleme, sonuc); break;
        default: KonuAnalizi::OgrenciKonuAnaliziHesapla(db, girdi, ilerleme, sonuc); break;
        }
        benchmark::DoNotOptimize(sonuc.MaxRows());
    }
}

} // namespace

// Arguments: list (0 pooled, 1 per class, 2 per student), students.
BENCHMARK(BM_KonuAnalizi)->Args({0, 2000})->Args({1, 2000})->Args({2, 2000})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
