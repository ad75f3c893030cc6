// The transfer run on reader files in the standard YGS layout (identity number, class, branch,
// number, name, booklet and four subjects of 40 questions), imported into a fresh exam:
// reading, checking every line, and writing students and answer rows in one transaction.
//
// BM_ImportAgainstRawInsert: 100 000 lines, and in the same iteration the same rows (student
// values and answer strings taken from the file beforehand) inserted straight into a fresh
// exam with prepared statements in one transaction, the least SQLite needs. The counters
// import_s and raw_insert_s are the two times, ratio the first over the second. In the same
// iteration again a raw import of the file: its lines read one by one, each cut by the line
// mapper and written as one student and its answer rows, in one transaction (raw_import_s;
// ratio_import the import's time over it). The processor time of the import and of the raw import
// (user and system) are import_cpu_s and raw_import_cpu_s, cpu_ratio_import the first over the
// second.
//
// BM_ImportAsTheOfficerWaits: the same 100 000 lines as the wizard runs them, from the first
// reading of the file to its closing box (DataAktarimi::Aktar: the look at what scoring reads
// before and after the run, every pass over the file, the writing, and the closing box's text),
// beside the raw import of the same file in the same iteration (wait_s, raw_import_s,
// ratio_wait; processor time wait_cpu_s, raw_import_cpu_s, cpu_ratio_wait).
//
// BM_Import1M: 1 000 000 lines; the counter peak_rss_mb is the process's peak resident memory
// (it runs first, so no other benchmark's peak is counted).

#include "core/Cp1254.h"
#include "core/Db.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "import/DataAktarimi.h"
#include "import/DatSatiri.h"
#include "import/OptikDuzen.h"
#include "scoring/SqlAdimi.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <ctime>
#include <random>

namespace {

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

// Writes the file line by line, never holding it whole.
bool dosyaYaz(const QString &yol, int satir)
{
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    std::mt19937 rng(20261212);
    for (int i = 0; i < satir; ++i)
        if (f.write(Cp1254::encode(satirYaz(rng, i)) + "\r\n") < 0)
            return false;
    return true;
}

// The processor time of the process so far (user and system), in seconds.
double islemciSn()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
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

DataAktarimi::Istek istekYap(const QList<OptikDuzen::Satir> &duzen, const QString &dosya)
{
    DataAktarimi::Istek istek;
    istek.duzen = duzen;
    istek.dosyalar = {{dosya, 0, {}}};
    istek.sinavTuru = 1;
    istek.kitapcikSayisi = 2;
    istek.kurumId = 1;
    // The wizard always asks about booklets the exam does not have.
    istek.kitapcikOnayi = [](const QString &) { return true; };
    return istek;
}

// The baseline: the import's rows, as plain values, inserted the plainest way.
class HamYazici
{
public:
    explicit HamYazici(Db &db)
        : m_db(db)
        , m_e(db.prepare(QStringLiteral("INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube, "
                                        "TCKimlikNo, Cinsiyet, CepTelefon, OkulAd, VeliCepTelefon) VALUES "
                                        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
              db)
        , m_c(db.prepare(
                  QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Dogru, Yanlis, Bos, "
                                 "Net, NetYuzde, Kitapcik, KitapcikYok) VALUES (?, ?, ?, 0, 0, 0, 0, 0, "
                                 "?, ?)")),
              db)
    {}

    void ekle(const DatSatiri::Degerler &d)
    {
        m_e.bagla(1, qint64(1));
        m_e.bagla(2, d.Numara);
        m_e.bagla(3, d.Ad);
        m_e.bagla(4, d.Soyad);
        m_e.bagla(5, d.Sinif);
        m_e.bagla(6, d.Sube);
        m_e.bagla(7, d.TCKimlikNo);
        m_e.bagla(8, d.Cinsiyet);
        m_e.bagla(9, d.CepTelefon);
        m_e.bagla(10, d.OkulAd);
        m_e.bagla(11, d.VeliCepTelefon);
        m_e.calistir();
        const qint64 id = sqlite3_last_insert_rowid(m_db.handle());
        for (const DatSatiri::DersCevabi &cevap : d.cevaplar) {
            m_c.bagla(1, id);
            m_c.bagla(2, qint64(cevap.dersId));
            m_c.bagla(3, cevap.cevaplar);
            m_c.bagla(4, qint64(d.kitapcik));
            m_c.bagla(5, DatSatiri::KitapcikYokDegeri(d.kitapcikYok));
            m_c.calistir();
        }
    }

private:
    Db &m_db;
    SqlAdimi m_e;
    SqlAdimi m_c;
};

bool hamEkle(Db &db, const QList<DatSatiri::Degerler> &satirlar)
{
    Transaction t(db);
    if (!t.isActive())
        return false;
    try {
        HamYazici yazici(db);
        for (const DatSatiri::Degerler &d : satirlar)
            yazici.ekle(d);
    } catch (const std::exception &) {
        return false;
    }
    return t.commit();
}

// The raw import: the file read line by line, each line cut by the mapper and its rows inserted
// as above, in one transaction.
bool hamAktar(Db &db, const QString &dosya, const QList<OptikDuzen::Satir> &duzen)
{
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const OptikDuzen::Duzen d(duzen);
    Transaction t(db);
    if (!t.isActive())
        return false;
    try {
        HamYazici yazici(db);
        while (!f.atEnd()) {
            QByteArray bayt = f.readLine();
            while (bayt.endsWith('\n') || bayt.endsWith('\r'))
                bayt.chop(1);
            yazici.ekle(DatSatiri::SatiriCoz(Cp1254::decode(bayt), d, {1, 2, 0, {}}));
        }
    } catch (const std::exception &) {
        return false;
    }
    return t.commit();
}

void BM_ImportAgainstRawInsert(benchmark::State &state)
{
    constexpr int kSatir = 100000;
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("ygs.dat"));
    if (!dosyaYaz(dosya, kSatir)) {
        state.SkipWithError("the reader file could not be written");
        return;
    }
    const QString sinav = dir.filePath(QStringLiteral("SINAV001.MDB"));
    const QString ham = dir.filePath(QStringLiteral("SINAV002.MDB"));
    const QString hamAktarim = dir.filePath(QStringLiteral("SINAV003.MDB"));
    double importToplam = 0, hamToplam = 0, hamAktarimToplam = 0;
    double importCpu = 0, hamAktarimCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<Db>();
        auto hdb = std::make_unique<Db>();
        auto adb = std::make_unique<Db>();
        QList<OptikDuzen::Satir> duzen;
        if (!sinavHazirla(*db, sinav) || !sinavHazirla(*hdb, ham) || !sinavHazirla(*adb, hamAktarim)
            || !OptikDuzen::ParametreleriYukle(*db, 1, duzen)) {
            state.SkipWithError("the exam could not be prepared");
            return;
        }
        QList<DatSatiri::Degerler> satirlar;
        {
            QStringList metin;
            if (!Cp1254::readLines(dosya, metin)) {
                state.SkipWithError("the reader file could not be read");
                return;
            }
            const OptikDuzen::Duzen d(duzen);
            for (const QString &s : metin)
                satirlar.append(DatSatiri::SatiriCoz(s, d, {1, 2, 0, {}}));
        }
        state.ResumeTiming();

        QElapsedTimer saat;
        double cpu = islemciSn();
        saat.start();
        const DataAktarimi::Sonuc sonuc = DataAktarimi::Calistir(*db, istekYap(duzen, dosya));
        const double importSn = saat.nsecsElapsed() / 1e9;
        const double importCpuSn = islemciSn() - cpu;
        saat.restart();
        const bool hamTamam = hamEkle(*hdb, satirlar);
        const double hamSn = saat.nsecsElapsed() / 1e9;
        cpu = islemciSn();
        saat.restart();
        const bool hamAktarimTamam = hamAktar(*adb, dosya, duzen);
        const double hamAktarimSn = saat.nsecsElapsed() / 1e9;
        const double hamAktarimCpuSn = islemciSn() - cpu;

        state.PauseTiming();
        if (sonuc.durum != DataAktarimi::Durum::Tamam || sonuc.ogrenci != kSatir || !hamTamam
            || !hamAktarimTamam) {
            state.SkipWithError("the import or the baseline did not complete");
            return;
        }
        importToplam += importSn;
        hamToplam += hamSn;
        hamAktarimToplam += hamAktarimSn;
        importCpu += importCpuSn;
        hamAktarimCpu += hamAktarimCpuSn;
        db.reset();
        hdb.reset();
        adb.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["import_s"] = importToplam / n;
    state.counters["raw_insert_s"] = hamToplam / n;
    state.counters["ratio"] = hamToplam > 0 ? importToplam / hamToplam : 0;
    state.counters["raw_import_s"] = hamAktarimToplam / n;
    state.counters["ratio_import"] = hamAktarimToplam > 0 ? importToplam / hamAktarimToplam : 0;
    state.counters["import_cpu_s"] = importCpu / n;
    state.counters["raw_import_cpu_s"] = hamAktarimCpu / n;
    state.counters["cpu_ratio_import"] = hamAktarimCpu > 0 ? importCpu / hamAktarimCpu : 0;
    state.SetItemsProcessed(state.iterations() * kSatir);
}

void BM_ImportAsTheOfficerWaits(benchmark::State &state)
{
    constexpr int kSatir = 100000;
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("ygs.dat"));
    if (!dosyaYaz(dosya, kSatir)) {
        state.SkipWithError("the reader file could not be written");
        return;
    }
    const QString sinav = dir.filePath(QStringLiteral("SINAV001.MDB"));
    const QString hamAktarim = dir.filePath(QStringLiteral("SINAV003.MDB"));
    double bekleme = 0, ham = 0, beklemeCpu = 0, hamCpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<Db>();
        auto adb = std::make_unique<Db>();
        QList<OptikDuzen::Satir> duzen;
        if (!sinavHazirla(*db, sinav) || !sinavHazirla(*adb, hamAktarim)
            || !OptikDuzen::ParametreleriYukle(*db, 1, duzen)) {
            state.SkipWithError("the exam could not be prepared");
            return;
        }
        state.ResumeTiming();

        QElapsedTimer saat;
        double cpu = islemciSn();
        saat.start();
        const DataAktarimi::SihirbazSonucu sonuc = DataAktarimi::Aktar(*db, istekYap(duzen, dosya));
        const QString kapanis = DataAktarimi::KapanisMetni(sonuc.sonuc);
        const double beklemeSn = saat.nsecsElapsed() / 1e9;
        const double beklemeCpuSn = islemciSn() - cpu;
        cpu = islemciSn();
        saat.restart();
        const bool hamTamam = hamAktar(*adb, dosya, duzen);
        const double hamSn = saat.nsecsElapsed() / 1e9;
        const double hamCpuSn = islemciSn() - cpu;

        state.PauseTiming();
        if (sonuc.sonuc.durum != DataAktarimi::Durum::Tamam || sonuc.sonuc.ogrenci != kSatir
            || !sonuc.hesaplamaSorulsun || kapanis.isEmpty() || !hamTamam) {
            state.SkipWithError("the import or the baseline did not complete");
            return;
        }
        bekleme += beklemeSn;
        ham += hamSn;
        beklemeCpu += beklemeCpuSn;
        hamCpu += hamCpuSn;
        db.reset();
        adb.reset();
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["wait_s"] = bekleme / n;
    state.counters["raw_import_s"] = ham / n;
    state.counters["ratio_wait"] = ham > 0 ? bekleme / ham : 0;
    state.counters["wait_cpu_s"] = beklemeCpu / n;
    state.counters["raw_import_cpu_s"] = hamCpu / n;
    state.counters["cpu_ratio_wait"] = hamCpu > 0 ? beklemeCpu / hamCpu : 0;
    state.SetItemsProcessed(state.iterations() * kSatir);
}

void BM_Import1M(benchmark::State &state)
{
    constexpr int kSatir = 1000000;
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("ygs1m.dat"));
    if (!dosyaYaz(dosya, kSatir)) {
        state.SkipWithError("the reader file could not be written");
        return;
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
        state.ResumeTiming();
        const DataAktarimi::Sonuc sonuc = DataAktarimi::Calistir(*db, istekYap(duzen, dosya));
        state.PauseTiming();
        if (sonuc.durum != DataAktarimi::Durum::Tamam || sonuc.ogrenci != kSatir) {
            state.SkipWithError("the import did not complete");
            return;
        }
        db.reset();
        QFile::remove(sinav);
        state.ResumeTiming();
    }
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    state.counters["peak_rss_mb"] = double(r.ru_maxrss) / 1024.0;
    state.SetItemsProcessed(state.iterations() * kSatir);
}

} // namespace

// The million lines first, so the peak it reports is its own.
BENCHMARK(BM_Import1M)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportAgainstRawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportAsTheOfficerWaits)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
