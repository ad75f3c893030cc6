// The whole scoring run (marking, nets, scores, ranks) on generated YGS exams: 4 subjects with
// their sub-subjects, 160 questions, 2 booklets, students in 40 classes of 2 institutions.
// The first run adds every sub-subject and score row; the rerun finds and rewrites them.
//
// BM_ScoringAgainstRawWrites: the run on an exam, and in the same iteration the rows that run
// wrote (taken from its exam afterwards) written into an identical copy of the exam with
// prepared statements in one transaction, the least SQLite needs for them: the main answer rows
// updated, the sub-subject rows added (first run) or updated (rerun), the score rows added or,
// where they changed, updated. The counters scoring_s and raw_writes_s are the two times, ratio
// the median of the iterations' first over second. In the same iteration again a raw program of
// the run's whole I/O: what the run reads (students, score rows, answer rows with their answers,
// the key) read into plain vectors with prepared statements, then the same raw writes
// (raw_run_s; ratio_run the median of the run's time over it): what the run adds to the least
// SQLite needs is its marking, scoring and ranking. ratio_run_cpu is the same ratio on the
// thread's processor time, which a machine shared with other work does not disturb.

#include "core/Db.h"
#include "core/Globals.h"
#include "scoring_exam.h"
#include "scoring/PuanHesabiModule.h"
#include "scoring/SqlAdimi.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <time.h>
#include <vector>

namespace {

void BM_PuanHesapla(benchmark::State &state)
{
    const int students = int(state.range(0));
    const bool rerun = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        ScoringExam::settings(dir.path());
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

// The rows a scoring run wrote, as plain values.
struct AnaSatir
{
    qint64 rowid;
    qint64 dogru, yanlis, bos;
    double net, netYuzde;
};
struct AltSatir
{
    qint64 rowid, ogrenci, ders;
    QString cevaplar;
    double kitapcik;
    qint64 dogru, yanlis, bos;
    double net, netYuzde;
};
struct PuanSatiri
{
    qint64 rowid, ogrenci, tip;
    double puan;
    qint64 siraSinif, siraKurum;
    bool operator==(const PuanSatiri &) const = default;
};
struct Yazilanlar
{
    std::vector<AnaSatir> ana;
    std::vector<AltSatir> alt;
    std::vector<PuanSatiri> puan;
};

std::vector<PuanSatiri> puanlariOku(Db &db)
{
    std::vector<PuanSatiri> v;
    SqlAdimi s(
        db.prepare(QStringLiteral(
            "SELECT rowid, OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum FROM Puanlar ORDER BY rowid")),
        db);
    while (s.satir())
        v.push_back({s.tamsayi(0), s.tamsayi(1), s.tamsayi(2), s.sayi(3), s.tamsayi(4), s.tamsayi(5)});
    return v;
}

// What the run left in `db` that `onceki` (the score rows before it) did not hold.
Yazilanlar yazilanlariOku(Db &db, const std::vector<PuanSatiri> &onceki)
{
    Yazilanlar y;
    SqlAdimi s(
        db.prepare(QStringLiteral("SELECT rowid, OgrenciID, DersID, Cevaplar, Kitapcik, Dogru, Yanlis, "
                                  "Bos, Net, NetYuzde FROM Cevaplar ORDER BY rowid")),
        db);
    while (s.satir()) {
        if (s.tamsayi(2) <= 15)
            y.ana.push_back({s.tamsayi(0), s.tamsayi(5), s.tamsayi(6), s.tamsayi(7), s.sayi(8), s.sayi(9)});
        else
            y.alt.push_back({s.tamsayi(0), s.tamsayi(1), s.tamsayi(2), s.metin(3), s.sayi(4), s.tamsayi(5),
                             s.tamsayi(6), s.tamsayi(7), s.sayi(8), s.sayi(9)});
    }
    for (const PuanSatiri &p : puanlariOku(db))
        if (p.rowid > qint64(onceki.size()) || !(onceki[size_t(p.rowid - 1)] == p))
            y.puan.push_back(p);
    return y;
}

// The processor time this thread has used, in seconds (SQLite works in the caller's thread).
double islemciSn()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

double ortanca(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// The rows the run reads, read the plainest way into plain values; false on an error.
struct Okunanlar
{
    std::vector<std::array<QString, 6>> ogrenciler;
    std::vector<PuanSatiri> puanlar;
    std::vector<std::pair<std::array<qint64, 3>, QString>> cevaplar;
    std::vector<double> kitapciklar;
    std::vector<std::array<QString, 5>> anahtar;
};
bool hamOku(Db &db, Okunanlar &o)
{
    try {
        SqlAdimi ogr(
            db.prepare(QStringLiteral(
                "SELECT OgrenciID, TCKimlikNo, Numara, Sinif, Sube, KurumID FROM Ogrenciler ORDER BY "
                "OgrenciID")),
            db);
        while (ogr.satir())
            o.ogrenciler.push_back(
                {ogr.metin(0), ogr.metin(1), ogr.metin(2), ogr.metin(3), ogr.metin(4), ogr.metin(5)});
        o.puanlar = puanlariOku(db);
        SqlAdimi cvp(db.prepare(QStringLiteral(
                         "SELECT rowid, OgrenciID, DersID, Cevaplar, Kitapcik FROM Cevaplar ORDER BY rowid")),
                     db);
        while (cvp.satir()) {
            o.cevaplar.push_back({{cvp.tamsayi(0), cvp.tamsayi(1), cvp.tamsayi(2)}, cvp.metin(3)});
            o.kitapciklar.push_back(cvp.sayi(4));
        }
        SqlAdimi anh(
            db.prepare(QStringLiteral(
                "SELECT Sorular.DersID, Sorular.Kitapcik, Sorular.SiraNo, Sorular.Cevap, Dersler.SoruSayisi "
                "FROM Sorular INNER JOIN Dersler ON Sorular.DersID = Dersler.DersID "
                "ORDER BY Sorular.DersID, Sorular.Kitapcik, Sorular.SiraNo")),
            db);
        while (anh.satir())
            o.anahtar.push_back({anh.metin(0), anh.metin(1), anh.metin(2), anh.metin(3), anh.metin(4)});
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// The baseline: those rows written the plainest way into the copy of the exam.
bool hamYaz(Db &db, const Yazilanlar &y, bool rerun, qint64 puanSayisi)
{
    Transaction t(db);
    if (!t.isActive())
        return false;
    try {
        SqlAdimi ana(
            db.prepare(QStringLiteral(
                "UPDATE Cevaplar SET Dogru = ?, Yanlis = ?, Bos = ?, Net = ?, NetYuzde = ? WHERE rowid = ?")),
            db);
        for (const AnaSatir &r : y.ana) {
            ana.bagla(1, r.dogru);
            ana.bagla(2, r.yanlis);
            ana.bagla(3, r.bos);
            ana.bagla(4, r.net);
            ana.bagla(5, r.netYuzde);
            ana.bagla(6, r.rowid);
            ana.calistir();
        }
        SqlAdimi alt(
            db.prepare(rerun ? QStringLiteral("UPDATE Cevaplar SET Cevaplar = ?, Kitapcik = ?, Dogru = ?, "
                                              "Yanlis = ?, Bos = ?, Net = ?, NetYuzde = ? WHERE rowid = ?")
                             : QStringLiteral("INSERT INTO Cevaplar (Cevaplar, Kitapcik, Dogru, Yanlis, "
                                              "Bos, Net, NetYuzde, OgrenciID, DersID) VALUES (?, ?, ?, "
                                              "?, ?, ?, ?, ?, ?)")),
            db);
        for (const AltSatir &r : y.alt) {
            alt.bagla(1, r.cevaplar);
            alt.bagla(2, r.kitapcik);
            alt.bagla(3, r.dogru);
            alt.bagla(4, r.yanlis);
            alt.bagla(5, r.bos);
            alt.bagla(6, r.net);
            alt.bagla(7, r.netYuzde);
            if (rerun) {
                alt.bagla(8, r.rowid);
            } else {
                alt.bagla(8, r.ogrenci);
                alt.bagla(9, r.ders);
            }
            alt.calistir();
        }
        SqlAdimi ekle(db.prepare(QStringLiteral("INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, "
                                                "SiraKurum) VALUES (?, ?, ?, ?, ?)")),
                      db);
        SqlAdimi guncelle(db.prepare(QStringLiteral(
                              "UPDATE Puanlar SET Puan = ?, SiraSinif = ?, SiraKurum = ? WHERE rowid = ?")),
                          db);
        for (const PuanSatiri &r : y.puan) {
            if (r.rowid > puanSayisi) {
                ekle.bagla(1, r.ogrenci);
                ekle.bagla(2, r.tip);
                ekle.bagla(3, r.puan);
                ekle.bagla(4, r.siraSinif);
                ekle.bagla(5, r.siraKurum);
                ekle.calistir();
            } else {
                guncelle.bagla(1, r.puan);
                guncelle.bagla(2, r.siraSinif);
                guncelle.bagla(3, r.siraKurum);
                guncelle.bagla(4, r.rowid);
                guncelle.calistir();
            }
        }
    } catch (const std::exception &) {
        return false;
    }
    return t.commit();
}

void BM_ScoringAgainstRawWrites(benchmark::State &state)
{
    const int students = int(state.range(0));
    const bool rerun = state.range(1) != 0;
    QTemporaryDir dir;
    ScoringExam::settings(dir.path());
    const QString sinav = dir.filePath(QStringLiteral("SINAV001.MDB"));
    const QString ham = dir.filePath(QStringLiteral("SINAV002.MDB"));
    const QString hamCalisma = dir.filePath(QStringLiteral("SINAV003.MDB"));
    double hesapToplam = 0, hamToplam = 0, hamCalismaToplam = 0;
    std::vector<double> oranlar, calismaOranlari; // each iteration's own, paired in time
    std::vector<double> islemciOranlari;          // the same on the processor time of the thread
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(sinav);
        QFile::remove(ham);
        QFile::remove(hamCalisma);
        {
            Db db;
            if (!db.open(sinav, Db::OpenMode::ReadWriteCreate) || !ScoringExam::generate(db, students)
                || (rerun && PuanHesabiModule::PuanHesapla(db) != PuanHesabiModule::RunStatus::Done)) {
                state.SkipWithError("exam could not be generated");
                return;
            }
        }
        auto db = std::make_unique<Db>();
        auto hdb = std::make_unique<Db>();
        auto cdb = std::make_unique<Db>();
        if (!QFile::copy(sinav, ham) || !QFile::copy(sinav, hamCalisma)
            || !db->open(sinav, Db::OpenMode::ReadWrite) || !hdb->open(ham, Db::OpenMode::ReadWrite)
            || !cdb->open(hamCalisma, Db::OpenMode::ReadWrite)) {
            state.SkipWithError("exam could not be copied");
            return;
        }
        const std::vector<PuanSatiri> onceki = puanlariOku(*db);
        state.ResumeTiming();

        QElapsedTimer saat;
        saat.start();
        double islemci = islemciSn();
        const PuanHesabiModule::RunStatus durum = PuanHesabiModule::PuanHesapla(*db);
        const double hesapSn = saat.nsecsElapsed() / 1e9;
        const double hesapIslemciSn = islemciSn() - islemci;

        state.PauseTiming();
        const Yazilanlar y = yazilanlariOku(*db, onceki);
        state.ResumeTiming();

        saat.restart();
        const bool hamTamam = hamYaz(*hdb, y, rerun, qint64(onceki.size()));
        const double hamSn = saat.nsecsElapsed() / 1e9;

        saat.restart();
        islemci = islemciSn();
        Okunanlar okunanlar;
        const bool calismaTamam =
            hamOku(*cdb, okunanlar) && hamYaz(*cdb, y, rerun, qint64(okunanlar.puanlar.size()));
        const double hamCalismaSn = saat.nsecsElapsed() / 1e9;
        const double hamCalismaIslemciSn = islemciSn() - islemci;

        state.PauseTiming();
        if (durum != PuanHesabiModule::RunStatus::Done || !hamTamam || !calismaTamam) {
            state.SkipWithError("the run or the baseline did not complete");
            return;
        }
        hesapToplam += hesapSn;
        hamToplam += hamSn;
        hamCalismaToplam += hamCalismaSn;
        oranlar.push_back(hesapSn / hamSn);
        calismaOranlari.push_back(hesapSn / hamCalismaSn);
        islemciOranlari.push_back(hesapIslemciSn / hamCalismaIslemciSn);
        db.reset();
        hdb.reset();
        cdb.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["students"] = students;
    state.counters["scoring_s"] = hesapToplam / n;
    state.counters["raw_writes_s"] = hamToplam / n;
    // A machine shared with other work slows one phase of an iteration now and then: the
    // ratios are the middle of the iterations' own, not of the sums.
    state.counters["ratio"] = ortanca(oranlar);
    state.counters["raw_run_s"] = hamCalismaToplam / n;
    state.counters["ratio_run"] = ortanca(calismaOranlari);
    // The processor time leaves out what neither the run nor the raw program decides: waiting for
    // the disk (the same rows, the same commit) and for other work on the machine. The waits add
    // the same to both sides, so the ratio of wall times is at most this one.
    state.counters["ratio_run_cpu"] = ortanca(islemciOranlari);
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

BENCHMARK(BM_ScoringAgainstRawWrites)
    ->ArgNames({"students", "rerun"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
