// Every operation on an exam opens its database and runs the schema upgrade; loops over
// earlier exams pay it once per exam, so it must stay far below 50 ms.

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/MsgBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A temporary program folder with its settings database and one exam, made anew for each bench
// function that declares it.
struct Folder
{
    QTemporaryDir dir;
    int sinavID = 0;

    Folder()
    {
        // Has to come before OpenSabitMDB, which is to work in this folder.
        gProgramYolu = dir.path();
        KorvenModule::OpenSabitMDB();
        KorvenModule::LoadSabitler();
        // The exam takes its SabitID from the settings row, so LoadSabitler runs first; with no
        // such row the SELECT would yield nothing and no exam would be added.
        gAnaVeritabani->exec(
            QStringLiteral("INSERT INTO Sinavlar (SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) "
                           "SELECT SabitID, '1', 'Deneme', '2011-10-01', 1 FROM SabitBilgiler LIMIT 1"));
        sinavID = int(gAnaVeritabani->lastInsertId());
        KorvenModule::SinavAktifEt(sinavID); // creates the file
    }
    // The destructor body runs before the members are destroyed, so the settings database is
    // closed before QTemporaryDir removes the files.
    ~Folder() { KorvenModule::CloseSabitMDB(); }
};

// An old database: settings keyed by PrimaryKey, no parent column, a 14-wide password,
// the key numbered 1..40 in two booklets without its index.
bool writeOldDatabase(const QString &file)
{
    // The previous round leaves a file here, and the CREATE TABLE statements below need an empty
    // database.
    QFile::remove(file);
    Db db;
    if (!db.open(file, Db::OpenMode::ReadWriteCreate))
        return false;
    const bool schema = db.execScript(
        QStringLiteral("CREATE TABLE GenelDegerler (AlanID INTEGER, AlanAd TEXT(100), AlanDeger TEXT(255));"
                       "CREATE UNIQUE INDEX PrimaryKey ON GenelDegerler (AlanID);"
                       "CREATE TABLE Testler (TestID INTEGER PRIMARY KEY, TestKod TEXT(20), TestAd "
                       "TEXT(100), SinavTuru INTEGER);"
                       "CREATE TABLE Dersler (DersID INTEGER PRIMARY KEY, TestID INTEGER, DersKod TEXT(20), "
                       "DersAd TEXT(100),"
                       " SoruSayisi INTEGER, DersAOrt REAL, DersSSap REAL, DersAOrt2 REAL, DersSSap2 REAL);"
                       "CREATE TABLE OptikFormlar (FormID INTEGER PRIMARY KEY AUTOINCREMENT, FormAd "
                       "TEXT(100), SinavTuru INTEGER);"
                       "CREATE TABLE Sorular (SoruID INTEGER, Kitapcik INTEGER, DersID INTEGER, SiraNo "
                       "INTEGER, Cevap TEXT(5),"
                       " KonuID INTEGER, SoruTurID INTEGER, KazanimlarIDs TEXT(255), CevapID INTEGER PRIMARY "
                       "KEY AUTOINCREMENT);"
                       "CREATE TABLE Ogrenciler (OgrenciID INTEGER PRIMARY KEY AUTOINCREMENT, Ad TEXT(50), "
                       "OsymSifre TEXT(14));"
                       "INSERT INTO Testler VALUES (1, 'YGS', 'YGS', 1);"
                       "INSERT INTO Dersler VALUES (1, 1, 'TRK', 'Türkçe', 40, 0, 0, 0, 0);"));
    // Rows are written only if the whole script ran; a failed insert turns ok false and skips the
    // rest.
    return schema && db.write([&] {
        bool ok = true;
        // The settings carry no name, only their number 1 to 19, as AlanAd is NULL.
        for (int id = 1; id <= 19; ++id)
            ok = ok && db.exec(QStringLiteral("INSERT INTO GenelDegerler VALUES (?, NULL, '0')"), {id});
        // SoruID runs from 1 to 40 in both booklets, so the 80 rows hold each number twice; the
        // autoincremented CevapID alone tells them apart.
        for (int k = 1; k <= 2; ++k)
            for (int q = 1; q <= 40; ++q)
                ok = ok
                     && db.exec(
                         QStringLiteral(
                             "INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo) VALUES (?, ?, 1, ?)"),
                         {q, k, q});
        for (int s = 0; s < 500; ++s)
            ok = ok
                 && db.exec(
                     QStringLiteral("INSERT INTO Ogrenciler (Ad, OsymSifre) VALUES ('Öğrenci', 'abc')"));
        return ok;
    });
}

} // namespace

// The folder is prepared before the loop, so only the opening counts, together with the
// destruction of the Db at the end of each round, which makes the next round open the file afresh.
static void BM_OpenUpToDateExamDatabase(benchmark::State &state)
{
    Folder folder;
    for (auto _ : state) {
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(folder.sinavID);
        benchmark::DoNotOptimize(db.get());
    }
}
BENCHMARK(BM_OpenUpToDateExamDatabase)->Unit(benchmark::kMillisecond);

static void BM_OpenAndUpgradeOldExamDatabase(benchmark::State &state)
{
    Folder folder;
    // The path of the exam the Folder registered: the old database takes the place of its file, so
    // OpenSinavMDB finds it by the usual id.
    const QString file = KorvenModule::SinavMDBYolu(folder.sinavID);
    // The renumbering notice is answered by no one here.
    setMsgBoxPresenter([](const MsgBoxRequest &) { return 1; });
    for (auto _ : state) {
        // An upgraded file cannot be upgraded again, so each round writes the old one anew, with
        // the clock stopped so that its inserts do not count.
        state.PauseTiming();
        if (!writeOldDatabase(file)) {
            state.SkipWithError("old database could not be written");
            return;
        }
        state.ResumeTiming();
        // The Db is destroyed when the round ends, before the next one removes the file.
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(folder.sinavID);
        benchmark::DoNotOptimize(db.get());
    }
}
BENCHMARK(BM_OpenAndUpgradeOldExamDatabase)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Nothing here opens a window, as the message box presenter is replaced, so a QCoreApplication
    // is enough and no display platform has to be chosen.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
