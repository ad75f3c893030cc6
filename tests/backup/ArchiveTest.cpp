#include "BackupFixture.h"
#include "OkuyucuCagrisi.h"

#include "backup/BackupFiles.h"
#include "backup/BackupRun.h"
#include "backup/DatabaseCheck.h"
#include "backup/Heartbeat.h"
#include "backup/RestoreRun.h"
#include "backup/ZipFiles.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class ArchiveTest : public BackupTest
{
protected:
    QString slotArchive(int slot) const { return Backup::backupFolder() + u'/' + Backup::archiveName(slot); }
    QStringList commonExamNames() const
    {
        QStringList names;
        for (const DbRow &r : gAnaVeritabani->query(u"SELECT SinavAd FROM Sinavlar ORDER BY SinavID"_s))
            names << r.value(0).toString();
        return names;
    }
    Backup::RestoreResult restore(const QString &zip)
    {
        EXPECT_TRUE(Backup::prepareWorkFolder());
        return Backup::restoreArchive(zip);
    }
    void expectNothingRestoredFrom(const Backup::RestoreResult &r)
    {
        EXPECT_EQ(r.status, Backup::RestoreResult::Status::Refused);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
        EXPECT_TRUE(QDir(Backup::workFolder()).isEmpty());
        ASSERT_NE(gAnaVeritabani, nullptr);
        EXPECT_TRUE(gAnaVeritabani->isOpen());
    }
};

TEST_F(ArchiveTest, ArchiveHoldsTheDatabasesOfTheDataFolderTheCommonDatabaseAndTheOutcomeBank)
{
    makeStandardData();
    makeDb(u"Data/YEDEK/arsivde_degil.MDB"_s, {u"x"_s});
    // A stray copy where the bank's entry would stand is not taken for the bank.
    makeDb(u"Data/KAZANIM.MDB"_s, {u"eski"_s});
    backUp(8);
    EXPECT_EQ(unzipList(slotArchive(8)), (QStringList{u"2026/SINAV001.MDB"_s, u"2026/YgsSonuc.Mdb"_s,
                                                      u"KAZANIM.MDB"_s, u"Sabit.MDB"_s}));
    EXPECT_TRUE(unzipTest(slotArchive(8)));
    EXPECT_TRUE(QDir(Backup::workFolder()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/Sabit.MDB"_s))) << "the snapshot stays in the work folder";

    ASSERT_TRUE(Backup::prepareWorkFolder());
    ASSERT_TRUE(Backup::unpackDatabases(slotArchive(8), Backup::workFolder(), nullptr, nullptr));
    EXPECT_EQ(rowsOf(u"Data/YEDEK/TEMP/KAZANIM.MDB"_s), QStringList{u"kazanim"_s});
    Backup::emptyWorkFolder();

    // A bank that was never opened has no file yet: the archive is made without it.
    ASSERT_TRUE(QFile::remove(path(u"KAZANIM.MDB"_s)));
    backUp(8);
    EXPECT_FALSE(unzipList(slotArchive(8)).contains(u"KAZANIM.MDB"_s));
}

TEST_F(ArchiveTest, OpenWriteIsNotInTheSnapshot)
{
    makeStandardData();
    Db yazan;
    ASSERT_TRUE(yazan.open(path(u"Data/2026/SINAV001.MDB"_s)));
    {
        // A write left open while the backup runs; it ends without a commit.
        Transaction acik(yazan);
        ASSERT_TRUE(acik.isActive());
        ASSERT_TRUE(yazan.exec(u"INSERT INTO T (v) VALUES ('yarim')"_s));
        backUp(8);
    }
    yazan.close();

    ASSERT_TRUE(Backup::prepareWorkFolder());
    QStringList files;
    ASSERT_TRUE(Backup::unpackDatabases(slotArchive(8), Backup::workFolder(), &files, nullptr));
    Db db;
    ASSERT_TRUE(db.open(Backup::workFolder() + u"/2026/SINAV001.MDB"_s, Db::OpenMode::ReadOnly));
    EXPECT_EQ(db.scalar(u"SELECT group_concat(v) FROM T"_s).toString(), u"a,b"_s);
}

TEST_F(ArchiveTest, ANewArchiveReplacesTheSlotsOldOne)
{
    makeStandardData();
    makeDb(u"Data/2026/SINAV009.MDB"_s, {u"sonra silinen"_s});
    backUp(8);
    ASSERT_TRUE(unzipList(slotArchive(8)).contains(u"2026/SINAV009.MDB"_s));
    ASSERT_TRUE(QFile::rename(path(u"Data/2026/SINAV009.MDB"_s), path(u"Data/2026/SINAV009.MDB.deleted"_s)));
    backUp(8);
    EXPECT_EQ(unzipList(slotArchive(8)), (QStringList{u"2026/SINAV001.MDB"_s, u"2026/YgsSonuc.Mdb"_s,
                                                      u"KAZANIM.MDB"_s, u"Sabit.MDB"_s}));
    EXPECT_EQ(QDir(Backup::backupFolder()).entryList(QDir::Files), QStringList{u"YEDEK_8.ZIP"_s});
}

TEST_F(ArchiveTest, AFileThatIsNoDatabaseStopsTheArchive)
{
    makeStandardData();
    writeFile(u"Data/2026/SINAV009.MDB"_s, QByteArray(4096, 'z'));
    ASSERT_TRUE(Backup::prepareWorkFolder());
    QString arsiv, hata;
    EXPECT_EQ(Backup::makeArchive(2, &arsiv, &hata), Backup::ArchiveStatus::SnapshotFailed);
    EXPECT_TRUE(hata.contains(u"SINAV009.MDB"_s)) << hata.toStdString();
}

TEST_F(ArchiveTest, ADatabaseTheRestoreWouldRefuseIsNeverStoredAndTheSlotKeepsItsArchive)
{
    makeStandardData();
    backUp(8);
    const QByteArray onceki = fileBytes(slotArchive(8));
    ASSERT_FALSE(onceki.isEmpty());
    Db yabanci;
    ASSERT_TRUE(yabanci.open(path(u"yabanci.db"_s), Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(yabanci.exec(u"CREATE TABLE Musteriler (Ad TEXT)"_s));
    yabanci.close();
    const struct
    {
        const char *why;
        std::function<void(const QString &file)> spoil;
        QString reason; // part of the reason the backup gives
    } cases[] = {
        {"a 0-byte exam file", [](const QString &file) { QFile(file).resize(0); }, u"dosya boş"_s},
        {"a damaged exam file",
         [](const QString &file) {
             // The third page, a table's tree, overwritten.
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_GT(f.size(), 3 * 4096);
             f.seek(2 * 4096);
             f.write(QByteArray(4096, '\xa5'));
         },
         u"bozuk"_s},
        {"a foreign database under an exam's name",
         [this](const QString &file) {
             QFile::remove(file);
             QFile::copy(path(u"yabanci.db"_s), file);
         },
         u"sınav veritabanı değil"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        makeDb(u"Data/2026/SINAV003.MDB"_s, {u"c"_s});
        c.spoil(path(u"Data/2026/SINAV003.MDB"_s));
        // The run as the backup window makes it: the archive goes over the slot's only when made.
        ASSERT_TRUE(Backup::prepareWorkFolder());
        QString arsiv, hata;
        const Backup::ArchiveStatus status = Backup::makeArchive(8, &arsiv, &hata);
        if (status == Backup::ArchiveStatus::Made)
            Backup::placeArchive(arsiv, Backup::backupFolder(), &hata);
        Backup::emptyWorkFolder();
        EXPECT_EQ(status, Backup::ArchiveStatus::SnapshotFailed);
        EXPECT_TRUE(hata.contains(u"SINAV003.MDB"_s) && hata.contains(c.reason)) << hata.toStdString();
        EXPECT_EQ(fileBytes(slotArchive(8)), onceki);
    }
}

// A damaged or empty exam file is named in the program's words, a damaged one with SQLite's code
// (the check's own lines, "*** in database main *** Page 3: btreeInitPage() returns error code
// 11", are SQLite's English), and the box says what to do about it: the last backup restored, as
// every box that names a damaged file says; the restore's check names an archive's file alike.
TEST_F(ArchiveTest, ADamagedOrEmptyExamIsNamedInTheProgramsWordsWithTheRestoreAdvice)
{
    makeStandardData();
    const struct
    {
        const char *why;
        std::function<void(const QString &file)> spoil;
        QString reason; // as the check and the box give it
    } cases[] = {
        {"a damaged exam file",
         [](const QString &file) {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_GT(f.size(), 3 * 4096);
             f.seek(2 * 4096);
             f.write(QByteArray(4096, '\xa5'));
         },
         u"veritabanı dosyası bozuk (hata kodu 11)"_s},
        {"an empty exam file", [](const QString &file) { QFile(file).resize(0); }, u"dosya boş"_s},
    };
    static const QRegularExpression english(u"database|btree|page|error code|\\*\\*\\*"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        makeDb(u"Data/2026/SINAV003.MDB"_s, {u"c"_s});
        const QString file = path(u"Data/2026/SINAV003.MDB"_s);
        c.spoil(file);
        EXPECT_EQ(Backup::checkDatabase(file, Backup::DatabaseKind::Exam), c.reason);
        ASSERT_TRUE(Backup::prepareWorkFolder());
        QString arsiv, hata;
        EXPECT_EQ(Backup::makeArchive(8, &arsiv, &hata), Backup::ArchiveStatus::SnapshotFailed);
        Backup::emptyWorkFolder();
        EXPECT_EQ(hata,
                  u"Yedek alınmadı. "_s + QDir::toNativeSeparators(file) + u": "_s + c.reason
                      + u". Lütfen son aldığınız yedeği \"Yedekleri Geriye Yükle\" ile geri yükleyiniz; "
                        u"yedekten sonra girilen bilgileri yeniden girmeniz gerekir. Dosya düzelmeden "
                        u"yedek alınamaz. Bu yedeğin önceki arşivi olduğu gibi duruyor."_s);
        EXPECT_FALSE(hata.contains(english)) << hata.toStdString();
    }
}

// A database another program (or a run of this one) keeps locked is sound: the backup and the
// check of a database name it busy and say what to do, never call it damaged.
TEST_F(ArchiveTest, ALockedDatabaseIsNamedBusyNeverDamaged)
{
    makeStandardData();
    backUp(8);
    const QByteArray onceki = fileBytes(slotArchive(8));
    const QString file = path(u"Data/2026/SINAV001.MDB"_s);
    const int bekleme = Db::defaultBusyTimeout();
    Db::setDefaultBusyTimeout(0); // the lock is seen at once instead of after the usual wait
    Db kilit;
    ASSERT_TRUE(kilit.open(file));
    ASSERT_TRUE(kilit.exec(u"BEGIN EXCLUSIVE"_s));

    EXPECT_EQ(Backup::checkDatabase(file, Backup::DatabaseKind::Exam),
              u"veritabanı okunamadı (veritabanı başka bir program tarafından kullanılıyor)"_s);
    ASSERT_TRUE(Backup::prepareWorkFolder());
    QString arsiv, hata;
    EXPECT_EQ(Backup::makeArchive(8, &arsiv, &hata), Backup::ArchiveStatus::SnapshotFailed);
    Backup::emptyWorkFolder();
    EXPECT_EQ(hata,
              u"Yedek alınmadı. "_s + QDir::toNativeSeparators(file)
                  + u": veritabanı başka bir program tarafından kullanılıyor. Lütfen dosyayı kullanan "
                    u"işlemin bitmesini bekleyiniz ya da diğer programı kapatınız, sonra yedeği yeniden "
                    u"alınız. Bu yedeğin önceki arşivi olduğu gibi duruyor."_s);
    EXPECT_EQ(fileBytes(slotArchive(8)), onceki);

    ASSERT_TRUE(kilit.exec(u"ROLLBACK"_s));
    kilit.close();
    Db::setDefaultBusyTimeout(bekleme);
}

TEST_F(ArchiveTest, FilesOfTheDataFolderThatAreNotTheProgramsAreLeftOutAndNamed)
{
    makeStandardData();
    // A copy a file manager made beside an exam, a file of no database and an old copy of the
    // common database: none stops the backup, none goes in.
    ASSERT_TRUE(QFile::copy(path(u"Data/2026/SINAV001.MDB"_s), path(u"Data/2026/SINAV001 - Kopya.MDB"_s)));
    writeFile(u"Data/2026/notlar.mdb"_s, "bir not");
    makeDb(u"Data/Sabit.MDB"_s, {u"eski"_s});
    makeDb(u"Data/YEDEKLER/EVIL.MDB"_s, {u"x"_s});
    ASSERT_TRUE(Backup::prepareWorkFolder());
    QString arsiv, hata;
    QStringList disarida;
    ASSERT_EQ(Backup::makeArchive(8, &arsiv, &hata, {}, &disarida), Backup::ArchiveStatus::Made)
        << hata.toStdString();
    EXPECT_EQ(disarida,
              (QStringList{path(u"Data/2026/SINAV001 - Kopya.MDB"_s), path(u"Data/2026/notlar.mdb"_s),
                           path(u"Data/Sabit.MDB"_s), path(u"Data/YEDEKLER/EVIL.MDB"_s)}));
    EXPECT_EQ(unzipList(arsiv), (QStringList{u"2026/SINAV001.MDB"_s, u"2026/YgsSonuc.Mdb"_s, u"KAZANIM.MDB"_s,
                                             u"Sabit.MDB"_s}));
}

TEST_F(ArchiveTest, OfTwoNamesForOneDatabaseTheProgramsOwnGoesInAndTheOtherIsNamed)
{
    makeStandardData();
    // Copies a file system that tells letter case apart lets lie beside the program's files.
    makeDb(u"Data/2026/sinav001.mdb"_s, {u"ikinci ad"_s});
    makeDb(u"Data/2026/YGSSONUC.MDB"_s, {u"ikinci ad"_s});
    ASSERT_TRUE(Backup::prepareWorkFolder());
    QString arsiv, hata;
    QStringList disarida;
    ASSERT_EQ(Backup::makeArchive(8, &arsiv, &hata, {}, &disarida), Backup::ArchiveStatus::Made)
        << hata.toStdString();
    EXPECT_EQ(disarida, (QStringList{path(u"Data/2026/YGSSONUC.MDB"_s), path(u"Data/2026/sinav001.mdb"_s)}));
    EXPECT_EQ(unzipList(arsiv), (QStringList{u"2026/SINAV001.MDB"_s, u"2026/YgsSonuc.Mdb"_s, u"KAZANIM.MDB"_s,
                                             u"Sabit.MDB"_s}));
    // What went in is the program's file.
    ASSERT_TRUE(QFile::rename(arsiv, path(u"arsiv.zip"_s)));
    EXPECT_TRUE(Backup::prepareWorkFolder());
    ASSERT_TRUE(Backup::unpackDatabases(path(u"arsiv.zip"_s), Backup::workFolder(), nullptr, &hata))
        << hata.toStdString();
    EXPECT_EQ(rowsOf(u"Data/YEDEK/TEMP/2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
    Backup::emptyWorkFolder();
}

TEST_F(ArchiveTest, AnExamOfTheListWithoutItsFileIsNamed)
{
    makeStandardData();
    // The first exam's file is there (the standard data); the second was never opened.
    ASSERT_TRUE(QFileInfo::exists(KorvenModule::SinavMDBYolu(addExam(2026, 5), 2026)));
    const int id = addExam(2026, 6);
    EXPECT_EQ(Backup::missingExamFiles(), QStringList{KorvenModule::SinavMDBYolu(id, 2026)});
    const QStringList missing = Backup::missingExamFiles();
    ASSERT_EQ(missing.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(missing[0]));
}

TEST_F(ArchiveTest, ACopyThatCannotBeWrittenNamesTheDiskItIsWrittenToNotTheSource)
{
    makeStandardData();
    {
        Db db;
        ASSERT_TRUE(db.open(path(u"Data/2026/SINAV001.MDB"_s)));
        ASSERT_TRUE(db.exec(u"CREATE TABLE B (b BLOB)"_s)
                    && db.exec(u"INSERT INTO B VALUES (?)"_s, {QByteArray(600000, 'q')}));
    }
    ASSERT_TRUE(Backup::prepareWorkFolder());
    const QString source = path(u"Data/2026/SINAV001.MDB"_s);
    const QString copy = Backup::workFolder() + u"/kopya.MDB"_s;
    // The disk fills under the copy: no file may grow past 64 KB in the child.
    const pid_t child = fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{65536, 65536};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        QString hata;
        const bool ok = Backup::snapshotDatabase(source, copy, &hata);
        const bool blamesTheDisk = hata.startsWith(QDir::toNativeSeparators(Backup::workFolder()))
                                   && !hata.contains(u"SINAV001"_s) && hata.contains(u"disk"_s);
        if (!blamesTheDisk)
            fprintf(stderr, "%s\n", hata.toUtf8().constData());
        ::_exit(!ok && blamesTheDisk ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    Backup::emptyWorkFolder();
}

// A file whose deflated form is almost nothing: an exam file whose students were mostly deleted
// (the freed pages are zeros), or a database that holds long runs of one byte.
TEST_F(ArchiveTest, EveryArchiveABackupMakesIsOneTheRestoreTakes)
{
    const struct
    {
        const char *why;
        std::function<void()> make;
    } cases[] = {
        {"an exam file of 9 MiB whose rows were deleted",
         [this] {
             Db db;
             ASSERT_TRUE(db.open(path(u"Data/2026/SINAV001.MDB"_s)));
             ASSERT_TRUE(db.exec(u"PRAGMA secure_delete = ON"_s));
             ASSERT_TRUE(
                 db.exec(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
                         u"INSERT INTO T (v) SELECT hex(randomblob(500)) FROM n"_s));
             ASSERT_TRUE(db.exec(u"DELETE FROM T WHERE length(v) = 1000"_s));
             db.close();
             ASSERT_GT(QFileInfo(path(u"Data/2026/SINAV001.MDB"_s)).size(), 8 << 20);
         }},
        {"an exam file holding 9 MiB of zeros",
         [this] {
             Db db;
             ASSERT_TRUE(db.open(path(u"Data/2026/SINAV001.MDB"_s)));
             ASSERT_TRUE(db.exec(u"CREATE TABLE B (b BLOB)"_s)
                         && db.exec(u"INSERT INTO B VALUES (zeroblob(9 * 1048576))"_s));
         }},
        {"two exam files of 5 MiB of zeros, each below the size where its own packing counts",
         [this] {
             makeDb(u"Data/2026/SINAV002.MDB"_s, {u"c"_s});
             for (const QString &f : {u"Data/2026/SINAV001.MDB"_s, u"Data/2026/SINAV002.MDB"_s}) {
                 Db db;
                 ASSERT_TRUE(db.open(path(f)));
                 ASSERT_TRUE(db.exec(u"CREATE TABLE B (b BLOB)"_s)
                             && db.exec(u"INSERT INTO B VALUES (zeroblob(5 * 1048576))"_s));
             }
         }},
    };
    addExam(2026, 1, 1, QDate(2026, 12, 1), u"Birinci"_s);
    addExam(2026, 2, 1, QDate(2026, 12, 2), u"İkinci"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        makeStandardData();
        QFile::remove(path(u"Data/2026/SINAV002.MDB"_s));
        ASSERT_NO_FATAL_FAILURE(c.make());
        ASSERT_NO_FATAL_FAILURE(backUp(8));
        const Backup::RestoreResult r = restore(slotArchive(8));
        EXPECT_EQ(r.status, Backup::RestoreResult::Status::Restored) << r.error.toStdString();
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
    }
    // The deleted rows did not travel: the exam's copy in the archive is compacted.
    makeStandardData();
    ASSERT_NO_FATAL_FAILURE(cases[0].make());
    ASSERT_NO_FATAL_FAILURE(backUp(8));
    ASSERT_TRUE(Backup::prepareWorkFolder());
    ASSERT_TRUE(Backup::unpackDatabases(slotArchive(8), Backup::workFolder(), nullptr, nullptr));
    EXPECT_LT(QFileInfo(Backup::workFolder() + u"/2026/SINAV001.MDB"_s).size(), 1 << 20);
    Backup::emptyWorkFolder();
}

TEST_F(ArchiveTest, RoundTripBringsBackWhatWasBackedUpAndKeepsNewerFiles)
{
    makeStandardData();
    addExam(2026, 1, 1, QDate(2026, 12, 1), u"Yedekte"_s);
    backUp(8);

    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"sonradan"_s});
    makeDb(u"Data/2026/SINAV003.MDB"_s, {u"yeni"_s});
    addExam(2026, 2, 1, QDate(2026, 12, 12), u"Sonradan"_s);
    ASSERT_EQ(commonExamNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
    // A journal the replaced file left behind must not be played into the restored one.
    writeFile(u"Data/2026/SINAV001.MDB-journal"_s, QByteArray(512, '\0'));

    const Backup::RestoreResult r = restore(slotArchive(8));
    EXPECT_EQ(r.status, Backup::RestoreResult::Status::Restored) << r.error.toStdString();
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"a"_s, u"b"_s}));
    // The newer file stays, aside: the restored list does not hold its exam.
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV003.MDB"_s)));
    EXPECT_EQ(r.setAside, QStringList{path(u"Data/2026/SINAV003_20261213-103000.MDB"_s)});
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV003_20261213-103000.MDB"_s), QStringList{u"yeni"_s});
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV001.MDB-journal"_s)));
    ASSERT_NE(gAnaVeritabani, nullptr);
    EXPECT_EQ(commonExamNames(), QStringList{u"Yedekte"_s});
    EXPECT_TRUE(QDir(Backup::workFolder()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/Sabit.MDB"_s)));
}

// The window's picture moves only when a run hands the event loop a turn: the steps that report no
// percentage (the copies and checks of the databases, the reading of the archive through) beat.
TEST_F(ArchiveTest, ARunBeatsThroughItsStepsThatReportNoPercentage)
{
    makeStandardData();
    QStringList olaylar;
    const auto yuzde = [&](int p) { olaylar << u"%"_s + QString::number(p); };
    const auto ilkYuzde = [&] { return olaylar.indexOf(QRegularExpression(u"%\\d+"_s)); };
    const auto sonYuzde = [&] { return olaylar.lastIndexOf(QRegularExpression(u"%\\d+"_s)); };
    {
        const Backup::HeartbeatScope nabiz([&] { olaylar << u"beat"_s; }, std::chrono::milliseconds(0));
        ASSERT_TRUE(Backup::prepareWorkFolder());
        QString arsiv, hata;
        ASSERT_EQ(Backup::makeArchive(8, &arsiv, &hata, yuzde), Backup::ArchiveStatus::Made)
            << hata.toStdString();
        ASSERT_GE(ilkYuzde(), 0);
        EXPECT_GT(olaylar.indexOf(u"beat"_s), -1);
        EXPECT_LT(olaylar.indexOf(u"beat"_s), ilkYuzde()) << "the copies of the databases";
        EXPECT_GT(olaylar.lastIndexOf(u"beat"_s), sonYuzde()) << "the archive read through";
        olaylar.clear();
        ASSERT_TRUE(Backup::placeArchive(arsiv, Backup::backupFolder(), &hata)) << hata.toStdString();
        EXPECT_TRUE(olaylar.contains(u"beat"_s)) << "the archive copied into the folder";
        Backup::emptyWorkFolder();

        olaylar.clear();
        ASSERT_TRUE(Backup::prepareWorkFolder());
        const Backup::RestoreResult r = Backup::restoreArchive(slotArchive(8), yuzde);
        ASSERT_EQ(r.status, Backup::RestoreResult::Status::Restored) << r.error.toStdString();
        ASSERT_GE(sonYuzde(), 0);
        EXPECT_LT(olaylar.indexOf(u"beat"_s), sonYuzde()) << "the files unpacked";
        EXPECT_GT(olaylar.lastIndexOf(u"beat"_s), sonYuzde()) << "the checks of the databases";

        // At most one beat in an interval, the first at once; the outer scope is back after an inner one.
        olaylar.clear();
        {
            const Backup::HeartbeatScope seyrek([&] { olaylar << u"seyrek"_s; }, std::chrono::hours(1));
            Backup::beat();
            Backup::beat();
        }
        Backup::beat();
        EXPECT_EQ(olaylar, (QStringList{u"seyrek"_s, u"beat"_s}));
    }
    olaylar.clear();
    Backup::beat();
    EXPECT_TRUE(olaylar.isEmpty()) << "no beat outside a run";
}

// The pace of the beats never depends on how long the machine has run: a monotonic clock starts
// at the machine's start, a moment, a minute or a year ago.
TEST(Heartbeat, TheFirstBeatOfAScopeComesAtOnceWhateverTheClockReads)
{
    using namespace std::chrono;
    qint64 saat = 0;
    RunPacing::setClock([&] { return saat; });
    const qint64 saatMs = 3'600'000;
    const struct
    {
        const char *why;
        qint64 sinceStart;
    } cases[] = {
        {"the machine started now", 0},
        {"a minute ago", 60'000},
        {"a year ago", 365 * 24 * saatMs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        saat = c.sinceStart;
        QStringList olaylar;
        {
            const Backup::HeartbeatScope dis([&] { olaylar << u"dis"_s; }, hours(1));
            Backup::beat();
            Backup::beat();
            {
                const Backup::HeartbeatScope ic([&] { olaylar << u"ic"_s; }, hours(1));
                Backup::beat();
            }
            Backup::beat(); // the outer scope keeps its own pace
            saat += saatMs;
            Backup::beat();
        }
        EXPECT_EQ(olaylar, (QStringList{u"dis"_s, u"ic"_s, u"dis"_s}));
    }
    RunPacing::setClock({});
}

// Between two beats of the window (its whole turns, one an interval) a screen reader's calls are
// served every couple of milliseconds of the run's work: a database copied, an archive read.
TEST(Heartbeat, AScreenReadersCallsWaitOnlyAFewMillisecondsOfWork)
{
    SahteSaat saat;
    OkuyucuCagrisi okuyucu(saat);
    int donus = 0;
    {
        const Backup::HeartbeatScope nabiz(
            [&] {
                ++donus; // the window's whole turn serves them too
                RunPacing::serveWaitingCalls();
            },
            std::chrono::milliseconds(40));
        okuyucu.basla();
        for (int i = 0; i < 400; ++i) {
            saat.ms += 1;
            Backup::beat();
        }
        okuyucu.bitir();
    }
    EXPECT_EQ(donus, 10);
    EXPECT_GE(okuyucu.beklemeler.size(), 400 / (RunPacing::CallIntervalMs + 1));
    EXPECT_LE(okuyucu.enUzunBekleme(), RunPacing::CallIntervalMs);

    // Outside a run a beat serves nothing.
    const qsizetype yanitlanan = okuyucu.beklemeler.size();
    saat.ms += 100;
    Backup::beat();
    EXPECT_EQ(okuyucu.beklemeler.size(), yanitlanan);
}

TEST_F(ArchiveTest, UnsafeOrBrokenArchivesAreRefusedBeforeAnythingIsWritten)
{
    makeStandardData();
    backUp(8);
    const QByteArray saglam = fileBytes(path(u"Data/2026/YgsSonuc.Mdb"_s));
    const QString disarisi = path(u"disarisi/x.MDB"_s);
    const struct
    {
        const char *why;
        QList<CraftedEntry> entries;
    } cases[] = {
        {"a climb out of the work folder", {{u"2026/SINAV001.MDB"_s, saglam}, {u"../../x.MDB"_s, saglam}}},
        {"an absolute name", {{u"2026/SINAV001.MDB"_s, saglam}, {disarisi, saglam}}},
        {"a link", {{u"2026/SINAV001.MDB"_s, QFile::encodeName(disarisi), true}}},
        {"a database name on something else", {{u"2026/SINAV001.MDB"_s, QByteArray(8192, 'q')}}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString zip = path(u"hazir/"_s + QString::number(++n) + u".zip"_s);
        QDir().mkpath(path(u"hazir"_s));
        ASSERT_TRUE(writeCraftedZip(zip, c.entries));
        expectNothingRestoredFrom(restore(zip));
        EXPECT_FALSE(QFileInfo::exists(path(u"Data/x.MDB"_s)));
        EXPECT_FALSE(QFileInfo::exists(path(u"x.MDB"_s)));
        EXPECT_FALSE(QFileInfo::exists(disarisi));
    }

    SCOPED_TRACE("a truncated archive");
    const QByteArray tam = fileBytes(slotArchive(8));
    writeFile(u"hazir/kesik.zip"_s, tam.left(tam.size() - 200));
    expectNothingRestoredFrom(restore(path(u"hazir/kesik.zip"_s)));
}

TEST_F(ArchiveTest, ATargetThatCannotTakeItsFileRefusesTheWholeArchiveAndNamesIt)
{
    makeStandardData();
    addExam(2026, 1, 1, QDate(2026, 12, 1), u"Yedekte"_s);
    backUp(8);
    addExam(2026, 2, 1, QDate(2026, 12, 12), u"Sonradan"_s);
    makeDb(u"Data/2026/YgsSonuc.Mdb"_s, {u"sonradan"_s});
    // 2026/SINAV001.MDB cannot be replaced: a folder of that name holds a file.
    ASSERT_TRUE(QFile::remove(path(u"Data/2026/SINAV001.MDB"_s)));
    writeFile(u"Data/2026/SINAV001.MDB/icinde"_s, "x");

    const Backup::RestoreResult r = restore(slotArchive(8));
    EXPECT_EQ(r.status, Backup::RestoreResult::Status::Refused);
    EXPECT_TRUE(r.error.contains(u"SINAV001.MDB"_s)) << r.error.toStdString();
    // Nothing replaced: not the common database before it, nor the pool after it.
    EXPECT_EQ(commonExamNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
    EXPECT_EQ(rowsOf(u"Data/2026/YgsSonuc.Mdb"_s), QStringList{u"sonradan"_s});
    EXPECT_EQ(fileBytes(path(u"Data/2026/SINAV001.MDB/icinde"_s)), "x");
    QDirIterator it(path(QString()), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        EXPECT_FALSE(f.endsWith(u".geriyukleme"_s) || f.endsWith(u".JRN"_s)) << "left: " << f.toStdString();
    }
    EXPECT_TRUE(QDir(Backup::workFolder()).isEmpty());
}

TEST_F(ArchiveTest, RestoredFilesFindTheirFoldersWhateverTheLetterCase)
{
    QDir().mkpath(path(u"DATA/2026"_s));
    EXPECT_EQ(Backup::restoreTarget(u"2026/SINAV001.MDB"_s), path(u"DATA/2026/SINAV001.MDB"_s));
    EXPECT_EQ(Backup::restoreTarget(u"SABIT.MDB"_s), path(u"Sabit.mdb"_s));
    writeFile(u"DATA/2026/sinav004.mdb"_s, "x");
    EXPECT_EQ(Backup::restoreTarget(u"2026/SINAV004.MDB"_s), path(u"DATA/2026/sinav004.mdb"_s));
}

TEST_F(ArchiveTest, FloppyPiecesGatheredInTheWorkFolderJoinIntoTheArchive)
{
    makeStandardData();
    backUp(4);
    ASSERT_TRUE(Backup::prepareWorkFolder());
    const QString parca = Backup::workFolder() + u"/YEDEK_4.ZIP"_s;
    ASSERT_TRUE(QFile::copy(slotArchive(4), parca));
    const int k = Backup::splitFile(parca, 1000);
    ASSERT_GT(k, 1);
    QFile::remove(parca);
    const QString birlesik = Backup::joinGatheredPieces(u"YEDEK_4.ZIP.1"_s, k);
    ASSERT_EQ(birlesik, Backup::workFolder() + u"/TEMP.ZIP"_s);
    EXPECT_TRUE(unzipTest(birlesik));
    EXPECT_EQ(QDir(Backup::workFolder()).entryList(QDir::Files), QStringList{u"TEMP.ZIP"_s});
    EXPECT_EQ(Backup::joinGatheredPieces(QString(), 0), QString()) << "nothing gathered, nothing joined";
}

} // namespace
