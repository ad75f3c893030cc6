// Averages over the exams of a year: 20 YGS exam files of 2 000 students each (6 score types,
// 12 subjects, 20 classes), every exam and class ticked; average scores and average nets over
// all 20, each with its averaging and sort; the average scores once more under the name key
// (every student's own name, one pair of namesakes in every hundred).

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "core/SpreadModel.h"
#include "history/PuanOrtalama.h"
#include "core/RunProgress.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kYil = 2011;
constexpr int kSinavlar = 20;
constexpr int kOgrenciler = 2000;
const QList<int> kDersler{1, 2, 201, 202, 203, 3, 301, 302, 4, 401, 402, 403};

class SessizIlerleme : public RunProgress
{
public:
    void begin(const QString &, const QString &, int) override {}
    void setDone(int) override {}
    bool stopRequested() const override { return false; }
    void end() override {}
};

bool sinavYaz(int sinavID, std::mt19937 &rng)
{
    Db db;
    if (!db.open(KorvenModule::SinavMDBYolu(sinavID, kYil), Db::OpenMode::ReadWriteCreate)
        || !Schema::createExamTables(db))
        return false;
    return db.write([&] {
        for (int s = 1; s <= kOgrenciler; ++s) {
            if (!db.exec(QStringLiteral("INSERT INTO Ogrenciler (OgrenciID, Numara, Ad, Soyad, Sinif, Sube, "
                                        "TCKimlikNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {s, s, QStringLiteral("Ad%1").arg(s % 100 == 1 ? s + 1 : s), QStringLiteral("Soyad"),
                          QString::number(9 + s % 4), QString(QChar(u'A' + (s / 4) % 5)),
                          QString::number(10000000000LL + s)}))
                return false;
            for (int t = 1; t <= 6; ++t)
                if (!db.exec(
                        QStringLiteral("INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, ?, ?)"),
                        {s, t, 100.0 + double(rng() % 400000) / 1000.0}))
                    return false;
            for (int d : kDersler) {
                const int dogru = int(rng() % 30);
                const int yanlis = int(rng() % 10);
                if (!db.exec(QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Yanlis, Net) "
                                            "VALUES (?, ?, ?, ?, ?)"),
                             {s, d, dogru, yanlis, dogru - yanlis / 4.0}))
                    return false;
            }
        }
        return true;
    });
}

struct Yil
{
    QTemporaryDir klasor;
    PuanOrtalama::Girdi girdi;
    QStringList kodlar;
    bool hazir = false;

    Yil()
    {
        gProgramYolu = klasor.path();
        std::mt19937 rng(11);
        for (int id = 1; id <= kSinavlar; ++id) {
            if (!sinavYaz(id, rng))
                return;
            girdi.sinavlar.append(PuanOrtalama::Sinav{kYil, QStringLiteral("Deneme %1").arg(id), {}, id});
        }
        for (int s = 9; s <= 12; ++s)
            for (int b = 0; b < 5; ++b)
                girdi.siniflar.append(SinifListesi::Sinif{QString::number(s), QString(QChar(u'A' + b)), 0});
        girdi.puanTipleri = {1, 2, 3, 4, 5, 6};
        girdi.dersler = kDersler;
        girdi.esleme = [] { return PuanOrtalama::Esleme::TcKimlik; };
        girdi.tumOgrenciler = [] { return true; };
        for (int d : kDersler)
            kodlar << QStringLiteral("D%1").arg(d);
        hazir = true;
    }
};

Yil &yil()
{
    static Yil y;
    return y;
}

void BM_OrtalamaPuan(benchmark::State &state)
{
    Yil &y = yil();
    y.girdi.esleme = [esleme = PuanOrtalama::Esleme(state.range(0))] { return esleme; };
    if (!y.hazir) {
        state.SkipWithError("could not build the exams");
        return;
    }
    SessizIlerleme ilerleme;
    SpreadModel g;
    for (auto _ : state) {
        PuanOrtalama::OrtalamaPuanHesapla(y.girdi, ilerleme, g);
        PuanOrtalama::PuanListesiniSirala(
            g, PuanOrtalama::Siralama{true, PuanOrtalama::SiraSecenegi::Puan, 1, 0});
        benchmark::DoNotOptimize(g.MaxRows());
    }
    state.counters["rows"] = g.MaxRows();
}
BENCHMARK(BM_OrtalamaPuan)
    ->ArgName("esleme")
    ->Arg(int(PuanOrtalama::Esleme::TcKimlik))
    ->Arg(int(PuanOrtalama::Esleme::AdSoyad))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_OrtalamaNet(benchmark::State &state)
{
    Yil &y = yil();
    if (!y.hazir) {
        state.SkipWithError("could not build the exams");
        return;
    }
    y.girdi.esleme = [] { return PuanOrtalama::Esleme::TcKimlik; };
    SessizIlerleme ilerleme;
    SpreadModel g;
    for (auto _ : state) {
        PuanOrtalama::OrtalamaNetHesapla(y.girdi, y.kodlar, ilerleme, g);
        PuanOrtalama::NetListesiniSirala(
            g, PuanOrtalama::Siralama{false, PuanOrtalama::SiraSecenegi::Net, 0, 1});
        benchmark::DoNotOptimize(g.MaxRows());
    }
    state.counters["rows"] = g.MaxRows();
}
BENCHMARK(BM_OrtalamaNet)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
