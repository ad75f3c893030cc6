// The transfer run on a reader file of 100 000 lines in the standard YGS layout (identity
// number, class, branch, number, name, booklet and four subjects of 40 questions), imported
// into a fresh exam: reading, checking every line, and writing students and answer rows in
// one transaction.

#include "core/Cp1254.h"
#include "core/Db.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "import/DataAktarimi.h"
#include "import/OptikDuzen.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kSatir = 100000;

QString satirYaz(std::mt19937 &rng, int i)
{
    static const QString secenek = QStringLiteral("ABCDE ");
    QString s(270, u' ');
    const auto koy = [&s](int konum, const QString &metin) { s.replace(konum - 1, metin.size(), metin); };
    koy(1, QString::number(10000000000LL + i));
    koy(12, QString(QChar(u'A' + i % 3)));
    koy(13, QString(QChar(u'A' + (i / 3) % 8)));
    koy(24, QString::number(i % 100000).rightJustified(5, u'0'));
    koy(30, QStringLiteral("ALİ VELİ 5AH3N"));
    koy(48, QString(QChar(u'A' + i % 2)));
    for (const int bas : {51, 111, 171, 231})
        for (int q = 0; q < 40; ++q)
            s[bas - 1 + q] = secenek.at(int(rng() % 6));
    return s;
}

bool sinavHazirla(Db &db, const QString &yol)
{
    QFile::remove(yol);
    if (!db.open(yol, Db::OpenMode::ReadWriteCreate) || !Schema::createExamTables(db)
        || !Schema::createExamActivationTables(db) || !KorvenModule::VarsayilanOptikFormlar(db, 1))
        return false;
    for (int d = 1; d <= 4; ++d)
        if (!db.exec(QStringLiteral(
                         "INSERT INTO Dersler (DersID, TestID, DersAd, SoruSayisi) VALUES (?, 1, ?, 40)"),
                     {d, QString::number(d)}))
            return false;
    return true;
}

void BM_ImportYgs100k(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("ygs.dat"));
    {
        std::mt19937 rng(20261212);
        QStringList satirlar;
        satirlar.reserve(kSatir);
        for (int i = 0; i < kSatir; ++i)
            satirlar << satirYaz(rng, i);
        if (!Cp1254::writeLines(dosya, satirlar)) {
            state.SkipWithError("the reader file could not be written");
            return;
        }
    }
    const QString sinav = dir.filePath(QStringLiteral("SINAV001.MDB"));
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<Db>();
        QList<OptikDuzen::Satir> duzen;
        if (!sinavHazirla(*db, sinav) || !OptikDuzen::ParametreleriYukle(*db, 1, duzen)) {
            state.SkipWithError("the exam could not be prepared");
            return;
        }
        DataAktarimi::Istek istek;
        istek.duzen = duzen;
        istek.dosyalar = {{dosya, 0, {}}};
        istek.gridSatirSayisi = 2;
        istek.sinavTuru = 1;
        istek.kitapcikSayisi = 2;
        istek.kurumId = 1;
        state.ResumeTiming();
        const DataAktarimi::Sonuc sonuc = DataAktarimi::Calistir(*db, istek);
        state.PauseTiming();
        if (sonuc.durum != DataAktarimi::Durum::Tamam || sonuc.ogrenci != kSatir) {
            state.SkipWithError("the import did not complete");
            return;
        }
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSatir);
}

} // namespace

BENCHMARK(BM_ImportYgs100k)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
