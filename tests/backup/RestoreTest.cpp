// The restore as a whole: what it refuses, the learning-outcome bank, the exam files it moves
// aside, and a restore killed at every step (a child process ends itself there), after which
// the next start leaves every database sound and the set entirely before or entirely after.

#include "BackupFixture.h"

#include "backup/BackupFiles.h"
#include "backup/BackupRun.h"
#include "backup/Reasons.h"
#include "backup/RestoreRun.h"
#include "backup/ZipFiles.h"
#include "core/Db.h"
#include "core/ExamCatalog.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "MsgBoxScript.h"
#include "core/YgsSonucModule.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

class RestoreTest : public BackupTest
{
protected:
    // The state before the restore: exam 1 "Yedekte" and exam 2 "Sonradan" listed, each with
    // its file; the archive holds the state of when only exam 1 was there.
    void SetUp() override
    {
        BackupTest::SetUp();
        makeStandardData();
        addExam(2026, 1, 1, QDate(2026, 12, 1), u"Yedekte"_s);
        m_arsiv = path(u"arsiv/YEDEK_8.ZIP"_s);
        writeArchive(m_arsiv, commonSnapshot());
        addExam(2026, 2, 1, QDate(2026, 12, 12), u"Sonradan"_s);
        makeDb(u"Data/2026/SINAV001.MDB"_s, {u"sonradan"_s});
        makeDb(u"Data/2026/SINAV002.MDB"_s, {u"ikinci sınavın öğrencisi"_s});
        makeDb(u"Data/2026/YgsSonuc.Mdb"_s, {u"sonradan"_s});
        makeDb(u"KAZANIM.MDB"_s, {u"sonradan"_s});
    }

    // A copy of the common database as it is now.
    QByteArray commonSnapshot()
    {
        KorvenModule::CloseSabitMDB();
        const QByteArray bytes = fileBytes(Backup::commonDatabaseFile());
        KorvenModule::OpenSabitMDB();
        return bytes;
    }
    // An archive as a backup makes it, with the outcome bank: the common database given, the
    // exam, the pool and the bank as they are now.
    void writeArchive(const QString &zip, const QByteArray &common)
    {
        QDir().mkpath(QFileInfo(zip).absolutePath());
        ASSERT_TRUE(
            writeCraftedZip(zip, {{u"Sabit.MDB"_s, common},
                                  {u"2026/SINAV001.MDB"_s, fileBytes(path(u"Data/2026/SINAV001.MDB"_s))},
                                  {u"2026/YgsSonuc.Mdb"_s, fileBytes(path(u"Data/2026/YgsSonuc.Mdb"_s))},
                                  {u"KAZANIM.MDB"_s, fileBytes(path(u"KAZANIM.MDB"_s))}}));
    }
    Backup::RestoreResult restore(const QString &zip, const Backup::UnpackLimits &limits = {})
    {
        EXPECT_TRUE(Backup::prepareWorkFolder());
        return Backup::restoreArchive(zip, {}, limits);
    }

    // The exam names of the common database, read from its file.
    QStringList examNames() const
    {
        Db db;
        if (!db.open(Backup::commonDatabaseFile(), Db::OpenMode::ReadOnly))
            return {u"<not a database>"_s};
        QStringList names;
        for (const DbRow &r : db.query(u"SELECT SinavAd FROM Sinavlar ORDER BY SinavID"_s))
            names << r.value(0).toString();
        return names;
    }
    // Everything a restore may change, as one line per database.
    QStringList state() const
    {
        return {u"Sabit: "_s + examNames().join(u',') + u'.',
                u"SINAV001: "_s + rowsOf(u"Data/2026/SINAV001.MDB"_s).join(u','),
                u"YgsSonuc: "_s + rowsOf(u"Data/2026/YgsSonuc.Mdb"_s).join(u','),
                u"KAZANIM: "_s + rowsOf(u"KAZANIM.MDB"_s).join(u',')};
    }
    static QStringList before()
    {
        return {u"Sabit: Yedekte,Sonradan."_s, u"SINAV001: sonradan"_s, u"YgsSonuc: sonradan"_s,
                u"KAZANIM: sonradan"_s};
    }
    static QStringList after()
    {
        return {u"Sabit: Yedekte."_s, u"SINAV001: a,b"_s, u"YgsSonuc: havuz"_s, u"KAZANIM: kazanim"_s};
    }
    // Files a restore leaves only while it runs.
    QStringList leftovers() const
    {
        QStringList found;
        QDirIterator it(path(QString()), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (f.endsWith(u".geriyukleme"_s) || f.endsWith(u"YEDEK_AC.JRN"_s) || f.contains(u"/TEMP/"_s))
                found << f;
        }
        return found;
    }
    void expectNothingReplaced(const Backup::RestoreResult &r)
    {
        EXPECT_EQ(r.status, Backup::RestoreResult::Status::Refused);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(state(), before());
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), QStringList{u"ikinci sınavın öğrencisi"_s});
        EXPECT_EQ(leftovers(), QStringList());
        EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
    }

    QString m_arsiv;
};

TEST_F(RestoreTest, AllOfTheArchiveComesBackTheBankToTheProgramFolder)
{
    const Backup::RestoreResult r = restore(m_arsiv);
    ASSERT_EQ(r.status, Backup::RestoreResult::Status::Restored) << r.error.toStdString();
    EXPECT_EQ(state(), after());
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/KAZANIM.MDB"_s)));
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());
}

TEST_F(RestoreTest, ArchivesThatAreNotWhatTheySayAreRefusedAndNothingIsReplaced)
{
    Db yabanci;
    ASSERT_TRUE(yabanci.open(path(u"yabanci.db"_s), Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(yabanci.exec(u"CREATE TABLE Musteriler (Ad TEXT)"_s));
    yabanci.close();
    const QByteArray foreign = fileBytes(path(u"yabanci.db"_s));
    const QByteArray exam = fileBytes(path(u"Data/2026/SINAV001.MDB"_s));
    const QByteArray common = commonSnapshot();
    const struct
    {
        const char *why;
        QList<CraftedEntry> entries;
        QString reason; // part of the reason the restore window shows
    } cases[] = {
        {"a 0-byte common database",
         {{u"Sabit.MDB"_s, QByteArray()}, {u"2026/SINAV001.MDB"_s, exam}},
         u"boş"_s},
        {"a foreign SQLite file as the common database",
         {{u"Sabit.MDB"_s, foreign}, {u"2026/SINAV001.MDB"_s, exam}},
         u"ortak veritabanı değil"_s},
        {"a foreign SQLite file as an exam",
         {{u"Sabit.MDB"_s, common}, {u"2026/SINAV001.MDB"_s, foreign}},
         u"sınav veritabanı değil"_s},
        {"an exam database as the outcome bank",
         {{u"Sabit.MDB"_s, common}, {u"KAZANIM.MDB"_s, exam}},
         u"kazanım bankası değil"_s},
        {"an empty archive (nothing but its end record)", {}, u"veritabanı yok"_s},
        {"a database of no tables",
         {{u"Sabit.MDB"_s, common}, {u"2026/SINAV005.MDB"_s, QByteArray(4096, '\0')}},
         u"SINAV005.MDB"_s},
        // Entries the restore leaves out are still looked at: a crafted one refuses the archive.
        {"a climb out of the work folder by a file that is left out",
         {{u"Sabit.MDB"_s, common}, {u"2026/SINAV001.MDB"_s, exam}, {u"../../oku.txt"_s, "x"}},
         u"geçersiz bir dosya yolu"_s},
        {"a link under a name that is left out",
         {{u"Sabit.MDB"_s, common},
          {u"2026/SINAV001.MDB"_s, exam},
          {u"2026/kisayol.MDB"_s, "/etc/passwd", true}},
         u"bağlantı"_s},
        // 64 MB that pack into about 64 KB: refused on the stated sizes, before a byte is written.
        {"a ratio bomb",
         {{u"Sabit.MDB"_s, common}, {u"2026/SINAV001.MDB"_s, QByteArray(64 << 20, '\0')}},
         u"şüpheli"_s},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const QString zip = path(u"hazir/"_s + QString::number(++n) + u".zip"_s);
        QDir().mkpath(path(u"hazir"_s));
        if (c.entries.isEmpty())
            writeFile(u"hazir/"_s + QString::number(n) + u".zip"_s,
                      QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
        else
            ASSERT_TRUE(writeCraftedZip(zip, c.entries));
        const Backup::RestoreResult r = restore(zip);
        expectNothingReplaced(r);
        EXPECT_TRUE(r.error.contains(c.reason)) << r.error.toStdString();
    }
}

// An archive an earlier version wrote holds every "*.MDB" of the data folder: the copies users
// made beside their exams, files of other programs.
TEST_F(RestoreTest, AnOlderArchiveGivesBackTheProgramsDatabasesAndLeavesOutTheRest)
{
    const QByteArray exam = fileBytes(path(u"Data/2026/SINAV001.MDB"_s));
    const QString zip = path(u"hazir/eski.zip"_s);
    QDir().mkpath(path(u"hazir"_s));
    ASSERT_TRUE(writeCraftedZip(zip, {{u"Sabit.MDB"_s, commonSnapshot()},
                                      {u"2026/SINAV002.MDB"_s, exam},
                                      {u"2026/SINAV001 - Kopya.MDB"_s, exam},
                                      {u"YEDEK/EVIL.MDB"_s, exam},
                                      {u"YEDEK/SINAV001.MDB"_s, exam},
                                      {u"2026/oku.txt"_s, "x"},
                                      // Never unpacked, so its packing does not matter.
                                      {u"2026/BOS.MDB"_s, QByteArray(64 << 20, '\0')}}));
    const Backup::RestoreResult r = restore(zip);
    ASSERT_EQ(r.status, Backup::RestoreResult::Status::Restored) << r.error.toStdString();
    EXPECT_EQ(r.leftOut, (QStringList{u"2026/SINAV001 - Kopya.MDB"_s, u"YEDEK/EVIL.MDB"_s,
                                      u"YEDEK/SINAV001.MDB"_s, u"2026/oku.txt"_s, u"2026/BOS.MDB"_s}));
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), QStringList{u"sonradan"_s});
    EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
    for (const QString &f : {u"Data/2026/SINAV001 - Kopya.MDB"_s, u"Data/YEDEK/EVIL.MDB"_s,
                             u"Data/YEDEK/SINAV001.MDB"_s, u"Data/2026/oku.txt"_s, u"Data/2026/BOS.MDB"_s})
        EXPECT_FALSE(QFileInfo::exists(path(f))) << f.toStdString();
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(RestoreTest, TheFreeRoomAndTheSizeLimitsAreCheckedBeforeUnpacking)
{
    Backup::UnpackLimits dar;
    dar.freeBytes = 1000;
    Backup::RestoreResult r = restore(m_arsiv, dar);
    expectNothingReplaced(r);
    EXPECT_TRUE(r.error.contains(u"boş yer"_s)) << r.error.toStdString();

    Backup::UnpackLimits kucuk;
    kucuk.maxEntrySize = 1000;
    r = restore(m_arsiv, kucuk);
    expectNothingReplaced(r);
    EXPECT_TRUE(r.error.contains(u"çok büyük"_s)) << r.error.toStdString();
}

TEST_F(RestoreTest, ManySmallFilesThatAddUpToABombAreRefusedBeforeAByteIsWritten)
{
    // Each file of 8 MiB of zeros is below the size where one file's packing is looked at; the
    // archive as a whole packs 128 MiB into a few hundred KB.
    QList<CraftedEntry> entries{{u"Sabit.MDB"_s, commonSnapshot()}};
    for (int i = 0; i < 16; ++i)
        entries.append({u"2026/SINAV%1.MDB"_s.arg(100 + i), QByteArray(8 << 20, '\0')});
    const QString zip = path(u"hazir/bomba.zip"_s);
    QDir().mkpath(path(u"hazir"_s));
    ASSERT_TRUE(writeCraftedZip(zip, entries));
    ASSERT_LT(QFileInfo(zip).size(), 2 << 20);

    EXPECT_TRUE(Backup::prepareWorkFolder());
    int unpacked = 0;
    const Backup::RestoreResult r =
        Backup::restoreArchive(zip, [&unpacked](int percent) { unpacked = std::max(unpacked, percent); });
    expectNothingReplaced(r);
    EXPECT_TRUE(r.error.contains(u"şüpheli"_s)) << r.error.toStdString();
    EXPECT_EQ(unpacked, 0) << "files were unpacked before the archive was refused";
}

TEST_F(RestoreTest, TheReasonsOfARefusedArchiveAreTurkish)
{
    QDir().mkpath(path(u"hazir"_s));
    writeFile(u"hazir/metin.zip"_s, "bu bir arşiv değil\r\n");
    // An archive whose file is encrypted (libzip: "No password provided").
    const QString sifreli = path(u"hazir/sifreli.zip"_s);
    {
        int code = 0;
        zip_t *z = zip_open(QFile::encodeName(sifreli).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(z, nullptr);
        const QByteArray exam = fileBytes(path(u"Data/2026/SINAV001.MDB"_s));
        zip_source_t *src = zip_source_buffer(z, exam.constData(), zip_uint64_t(exam.size()), 0);
        const zip_int64_t index = zip_file_add(z, "2026/SINAV001.MDB", src, 0);
        ASSERT_GE(index, 0);
        ASSERT_EQ(zip_file_set_encryption(z, zip_uint64_t(index), ZIP_EM_AES_256, "gizli"), 0);
        ASSERT_EQ(zip_close(z), 0);
    }
    const struct
    {
        QString zip;
        QString reason;
    } cases[] = {
        {path(u"hazir/metin.zip"_s), u"bir ZIP arşivi değil"_s},
        {sifreli, u"arşiv şifreli"_s},
        {path(u"hazir/yok.zip"_s), u"dosya bulunamadı"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.zip.toStdString());
        const Backup::RestoreResult r = restore(c.zip);
        expectNothingReplaced(r);
        EXPECT_TRUE(r.error.contains(c.reason)) << r.error.toStdString();
    }

    // No libzip or SQLite error reaches the user in the library's English ("No password
    // provided", "File already exists", "database or disk is full", ...).
    for (int code = ZIP_ER_MULTIDISK; code <= ZIP_ER_CANCELLED; ++code) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString english = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        const QString reason = Backup::zipReason(code);
        EXPECT_FALSE(reason.isEmpty() || reason.contains(english)) << english.toStdString();
    }
    for (const int code : {SQLITE_FULL, SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_CANTOPEN, SQLITE_READONLY,
                           SQLITE_BUSY, SQLITE_IOERR, SQLITE_NOMEM, SQLITE_PERM}) {
        const QString english = QString::fromUtf8(sqlite3_errstr(code));
        const QString reason = Backup::sqliteReason(code);
        EXPECT_FALSE(reason.isEmpty() || reason.contains(english)) << english.toStdString();
    }
    EXPECT_EQ(Backup::systemReason(QString::fromLocal8Bit(strerror(ENOSPC))), u"diskte yer kalmadı"_s);
}

TEST_F(RestoreTest, AFileThatUnpacksBeyondItsStatedSizeIsStopped)
{
    // The sizes the archive states for its one file cut to a tenth: the unpacking must stop
    // there instead of trusting the packed stream.
    const QString zip = path(u"hazir/yalanci.zip"_s);
    QDir().mkpath(path(u"hazir"_s));
    const QByteArray dolu(200000, 'k');
    ASSERT_TRUE(writeCraftedZip(zip, {{u"2026/SINAV001.MDB"_s, dolu}}));
    QByteArray bytes = fileBytes(zip);
    const auto patchSize = [&bytes](const QByteArray &signature, int offset) {
        const qsizetype at = bytes.indexOf(signature);
        ASSERT_GE(at, 0);
        const quint32 kucuk = 20000;
        for (int i = 0; i < 4; ++i)
            bytes[at + offset + i] = char((kucuk >> (8 * i)) & 0xff);
    };
    patchSize(QByteArray("PK\x03\x04", 4), 22); // local header: uncompressed size
    patchSize(QByteArray("PK\x01\x02", 4), 24); // central directory: uncompressed size
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    expectNothingReplaced(restore(zip));
}

TEST_F(RestoreTest, AnExamTheRestoredListDoesNotHoldIsMovedAsideAndANewExamStartsEmpty)
{
    const Backup::RestoreResult r = restore(m_arsiv);
    ASSERT_EQ(r.status, Backup::RestoreResult::Status::Restored) << r.error.toStdString();
    const QString kenar = path(u"Data/2026/SINAV002_20261213-103000.MDB"_s);
    EXPECT_EQ(r.setAside, QStringList{kenar});
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV002.MDB"_s)));
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV002_20261213-103000.MDB"_s),
              QStringList{u"ikinci sınavın öğrencisi"_s});

    // The new exam takes SinavID 2 again: its database is a new one, not the old exam's.
    QString kenaraAlinan;
    const int id = ExamCatalog::sinavKaydet(*gAnaVeritabani, 2026, gKurumID, 3, u"Yepyeni Sınav"_s,
                                            QDate(2026, 12, 13), 1, &kenaraAlinan);
    ASSERT_EQ(id, 2);
    EXPECT_EQ(kenaraAlinan, QString());
    auto db = KorvenModule::OpenSinavMDB(id, 2026);
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Ogrenciler"_s).toInt(), 0);
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'T'"_s).toInt(), 0);
}

TEST_F(RestoreTest, ExamCreationNeverTakesOverAFileAtItsPlace)
{
    // A file at the place of the next exam with a journal beside it, as a killed restore could
    // have left it: both move aside together, and the new exam gets its own file.
    makeDb(u"Data/2026/SINAV003.MDB"_s, {u"başkasının"_s});
    writeFile(u"Data/2026/SINAV003.MDB-journal"_s, "j");
    const QByteArray eski = fileBytes(path(u"Data/2026/SINAV003.MDB"_s));
    QString kenaraAlinan;
    const int id = ExamCatalog::sinavKaydet(*gAnaVeritabani, 2026, gKurumID, 3, u"Yepyeni Sınav"_s,
                                            QDate(2026, 12, 13), 1, &kenaraAlinan);
    ASSERT_EQ(id, 3);
    EXPECT_EQ(kenaraAlinan, path(u"Data/2026/SINAV003_20261213-103000.MDB"_s));
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV003.MDB"_s)));
    EXPECT_EQ(fileBytes(kenaraAlinan + u"-journal"_s), "j");
    EXPECT_EQ(fileBytes(kenaraAlinan), eski);

    // The same second again: the dated name is taken, a number is added.
    makeDb(u"Data/2026/SINAV004.MDB"_s, {u"x"_s});
    ASSERT_TRUE(
        QFile::copy(path(u"Data/2026/SINAV004.MDB"_s), path(u"Data/2026/SINAV004_20261213-103000.MDB"_s)));
    EXPECT_EQ(ExamCatalog::kenaraAl(path(u"Data/2026/SINAV004.MDB"_s)),
              path(u"Data/2026/SINAV004_20261213-103000_2.MDB"_s));
}

TEST_F(RestoreTest, ADatabaseAnotherConnectionIsUsingRefusesTheRestoreAndIsNamed)
{
    // Another program in a transaction on the exam: a swap would leave it writing into a file
    // that is no longer the exam's.
    Db baskasi;
    ASSERT_TRUE(baskasi.open(path(u"Data/2026/SINAV001.MDB"_s)));
    ASSERT_TRUE(baskasi.exec(u"BEGIN IMMEDIATE"_s));
    const Backup::RestoreResult r = restore(m_arsiv);
    baskasi.exec(u"ROLLBACK"_s);
    baskasi.close();
    expectNothingReplaced(r);
    EXPECT_TRUE(r.error.contains(u"SINAV001.MDB"_s) && r.error.contains(u"kullanılıyor"_s))
        << r.error.toStdString();
}

TEST_F(RestoreTest, AFileThatCannotBePutInPlaceUndoesTheSwapAndLaterWorkIsNeverOverwritten)
{
    // Once the common database is in place, the exam's place is taken by a folder for a moment
    // (another program's doing): its rename fails, whatever rights the test runs with.
    const QString sabit = Backup::commonDatabaseFile();
    const QString sinav = path(u"Data/2026/SINAV001.MDB"_s);
    const QString jrn = path(u"YEDEK_AC.JRN"_s);
    int sabotage = 0;
    Backup::setRestoreStepHook([&](int) {
        if (sabotage == 0 && fileBytes(jrn).contains("DEGISIM")
            && !QFileInfo::exists(sabit + u".geriyukleme"_s)
            && QFileInfo::exists(sinav + u".geriyukleme"_s)) {
            sabotage = 1;
            QFile::remove(sinav);
            QDir().mkpath(sinav);
            writeFile(u"Data/2026/SINAV001.MDB/kilitli"_s, "x");
        } else if (sabotage == 1) {
            sabotage = 2;
            QDir(sinav).removeRecursively();
        }
    });
    const Backup::RestoreResult r = restore(m_arsiv);
    Backup::setRestoreStepHook({});
    ASSERT_EQ(sabotage, 2) << "the swap was never reached";
    EXPECT_EQ(r.status, Backup::RestoreResult::Status::Refused);
    EXPECT_TRUE(r.error.contains(u"SINAV001.MDB"_s)) << r.error.toStdString();
    EXPECT_EQ(state(), before());
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_TRUE(gAnaVeritabani && gAnaVeritabani->isOpen());

    // Work done after the failed restore (an import into the exam) stays through the next start.
    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"300 öğrenci"_s});
    KorvenModule::CloseSabitMDB();
    const Backup::RecoveryResult next = Backup::finishInterruptedRestore();
    KorvenModule::OpenSabitMDB();
    EXPECT_EQ(next.outcome, Backup::RecoveryResult::Outcome::Nothing);
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"300 öğrenci"_s});
    EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
}

TEST_F(RestoreTest, ATargetHeldThroughTheUndoAndTheStartsAfterItNeverCostsTheOtherExamsTheirLaterWork)
{
    // Three exams; the archive holds them all. Once the first two are in place the third is held
    // by another program (its place taken by a folder, the file itself elsewhere) until after
    // the first start: its swap fails, and so would any attempt to put something at its place.
    addExam(2026, 3, 1, QDate(2026, 12, 12), u"Üçüncü"_s);
    makeDb(u"Data/2026/SINAV003.MDB"_s, {u"üçüncü"_s});
    const QString arsiv = path(u"arsiv/YEDEK_9.ZIP"_s);
    ASSERT_TRUE(
        writeCraftedZip(arsiv, {{u"Sabit.MDB"_s, commonSnapshot()},
                                {u"2026/SINAV001.MDB"_s, fileBytes(path(u"Data/2026/SINAV001.MDB"_s))},
                                {u"2026/SINAV002.MDB"_s, fileBytes(path(u"Data/2026/SINAV002.MDB"_s))},
                                {u"2026/SINAV003.MDB"_s, fileBytes(path(u"Data/2026/SINAV003.MDB"_s))}}));
    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"bir"_s});
    makeDb(u"Data/2026/SINAV002.MDB"_s, {u"iki"_s});
    makeDb(u"Data/2026/SINAV003.MDB"_s, {u"üç"_s});
    const QString sinav2 = path(u"Data/2026/SINAV002.MDB"_s);
    const QString sinav3 = path(u"Data/2026/SINAV003.MDB"_s);
    const QString elde = path(u"baska-program/SINAV003.MDB"_s);
    QDir().mkpath(QFileInfo(elde).absolutePath());
    bool held = false;
    Backup::setRestoreStepHook([&](int) {
        if (!held && fileBytes(path(u"YEDEK_AC.JRN"_s)).contains("DEGISIM")
            && !QFileInfo::exists(sinav2 + u".geriyukleme"_s)
            && QFileInfo::exists(sinav3 + u".geriyukleme"_s)) {
            held = QFile::rename(sinav3, elde);
            writeFile(u"Data/2026/SINAV003.MDB/kilitli"_s, "x");
        }
    });
    const Backup::RestoreResult r = restore(arsiv);
    Backup::setRestoreStepHook({});
    ASSERT_TRUE(held) << "the swap never reached the third exam";
    // What the undo could not do is named: the third exam's file is not at its place.
    EXPECT_EQ(r.status, Backup::RestoreResult::Status::Failed) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(u"SINAV003.MDB"_s)) << r.error.toStdString();
    ASSERT_EQ(r.failedFiles.size(), 1) << r.failedFiles.join(u' ').toStdString();
    EXPECT_TRUE(r.failedFiles[0].contains(u"SINAV003.MDB"_s));
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"bir"_s});
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), QStringList{u"iki"_s});
    EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s, u"Üçüncü"_s}));

    // The user goes on working; the next start comes while the file is still held, the one
    // after it once the other program has let go.
    const auto laterWork = [&](const QString &relative, const QString &row) {
        Db db;
        ASSERT_TRUE(db.open(path(relative)));
        ASSERT_TRUE(db.exec(u"INSERT INTO T (v) VALUES (?)"_s, {row}));
    };
    laterWork(u"Data/2026/SINAV001.MDB"_s, u"sonraki iş"_s);
    laterWork(u"Data/2026/SINAV002.MDB"_s, u"sonraki iş"_s);
    QList<Backup::RecoveryResult> starts;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        if (start == 2) {
            ASSERT_TRUE(QDir(sinav3).removeRecursively());
            ASSERT_TRUE(QFile::rename(elde, sinav3));
        }
        KorvenModule::CloseSabitMDB();
        starts << Backup::finishInterruptedRestore();
        KorvenModule::OpenSabitMDB();
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"bir"_s, u"sonraki iş"_s}));
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), (QStringList{u"iki"_s, u"sonraki iş"_s}));
    }
    // The first start tries the held file again and names it, and only it; the second finds the
    // user's file back at its place and leaves it so.
    EXPECT_EQ(starts[0].outcome, Backup::RecoveryResult::Outcome::Incomplete);
    ASSERT_EQ(starts[0].failedFiles.size(), 1) << starts[0].failedFiles.join(u' ').toStdString();
    EXPECT_TRUE(starts[0].failedFiles[0].contains(u"SINAV003.MDB"_s));
    EXPECT_FALSE(Backup::recoveryMessage(starts[0]).contains(u"önceki halindedir"_s));
    EXPECT_EQ(starts[1].outcome, Backup::RecoveryResult::Outcome::RolledBack);
    EXPECT_EQ(starts[1].leftAsIs, QStringList());
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), (QStringList{u"bir"_s, u"sonraki iş"_s}));
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), (QStringList{u"iki"_s, u"sonraki iş"_s}));
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV003.MDB"_s), QStringList{u"üç"_s});
    EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s, u"Üçüncü"_s}));
    EXPECT_EQ(leftovers(), QStringList());
}

TEST_F(RestoreTest, AnUndoLeftInTheJournalTouchesOnlyWhatTheJournalSaysIsStillToDo)
{
    const auto identity = [&](const QString &relative) -> QString {
        struct stat st;
        EXPECT_EQ(::lstat(QFile::encodeName(path(relative)).constData(), &st), 0);
        return QString::number(st.st_dev) + u'\t' + QString::number(st.st_ino);
    };
    const auto kept = [&](const QString &relative, const QStringList &rows) {
        makeDb(u"onceki.MDB"_s, rows);
        ASSERT_TRUE(QFile::rename(path(u"onceki.MDB"_s), path(relative + u".onceki.geriyukleme"_s)));
    };
    const auto staged = [&](const QString &relative) {
        makeDb(u"yedekteki.MDB"_s, {u"yedekteki"_s});
        ASSERT_TRUE(QFile::rename(path(u"yedekteki.MDB"_s), path(relative + u".geriyukleme"_s)));
    };
    struct Case
    {
        const char *what;
        QByteArray journal; // after the header and the state; %1 a kept copy's identity
        std::function<void()> setUp;
        QStringList rows001, rows002, rowsPool, rowsBank; // afterwards
        QStringList named;                                // left as they are and named
    };
    const Case cases[] = {
        {"left by the earlier version: it did not say what each target was",
         "Data/2026/SINAV001.MDB\nData/2026/SINAV002.MDB\nData/2026/YgsSonuc.Mdb\n",
         [&] {
             // SINAV001 was put back and has been worked on since: never deleted.
             kept(u"Data/2026/SINAV002.MDB"_s, {u"önceki"_s});
             staged(u"Data/2026/YgsSonuc.Mdb"_s);
         },
         {u"sonradan"_s},
         {u"önceki"_s},
         {u"sonradan"_s},
         {u"sonradan"_s},
         {u"SINAV001.MDB"_s}},
        {"written by this version: each target by what it was",
         "YOK\tData/2026/SINAV004.MDB\nVAR\t%1\tData/2026/SINAV001.MDB\nVAR\t%2\tData/2026/SINAV002.MDB\n"
         "VAR\t1\t1\tData/2026/YgsSonuc.Mdb\nVAR\t%3\tKAZANIM.MDB\n",
         [&] {
             makeDb(u"Data/2026/SINAV004.MDB"_s, {u"yedekteki"_s}); // new with the restore: goes
             kept(u"Data/2026/SINAV001.MDB"_s, {u"önceki"_s});      // put back
             // SINAV002 was put back already: the kept copy is the file now (its identity).
             // YgsSonuc: no copy to put back, not the kept one: left as it is.
             staged(u"KAZANIM.MDB"_s); // never replaced: keeps its work
             kept(u"KAZANIM.MDB"_s, {u"aynı dosyanın eski adı"_s});
         },
         {u"önceki"_s},
         {u"ikinci sınavın öğrencisi"_s},
         {u"sonradan"_s},
         {u"sonradan"_s},
         {u"YgsSonuc.Mdb"_s}},
    };
    KorvenModule::CloseSabitMDB();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        makeDb(u"Data/2026/SINAV001.MDB"_s, {u"sonradan"_s});
        makeDb(u"Data/2026/SINAV002.MDB"_s, {u"ikinci sınavın öğrencisi"_s});
        c.setUp();
        const bool marked = c.journal.contains("VAR");
        QByteArray journal = c.journal;
        if (marked) {
            journal.replace("%1", identity(u"Data/2026/SINAV001.MDB.onceki.geriyukleme"_s).toUtf8());
            journal.replace("%2", identity(u"Data/2026/SINAV002.MDB"_s).toUtf8());
            journal.replace("%3", identity(u"KAZANIM.MDB.onceki.geriyukleme"_s).toUtf8());
        }
        writeFile(u"YEDEK_AC.JRN"_s,
                  (marked ? "KORVEN GERI YUKLEME 3\nGERIALMA\n" : "KORVEN GERI YUKLEME 2\nGERIALMA\n")
                      + journal);
        const Backup::RecoveryResult r = Backup::finishInterruptedRestore();
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), c.rows001);
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), c.rows002);
        EXPECT_EQ(rowsOf(u"Data/2026/YgsSonuc.Mdb"_s), c.rowsPool);
        EXPECT_EQ(rowsOf(u"KAZANIM.MDB"_s), c.rowsBank);
        EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV004.MDB"_s)));
        EXPECT_EQ(r.outcome, Backup::RecoveryResult::Outcome::Incomplete);
        EXPECT_EQ(r.failedFiles, QStringList());
        ASSERT_EQ(r.leftAsIs.size(), c.named.size()) << r.leftAsIs.join(u' ').toStdString();
        for (qsizetype i = 0; i < c.named.size(); ++i)
            EXPECT_TRUE(r.leftAsIs[i].contains(c.named[i])) << r.leftAsIs[i].toStdString();
        const QString message = Backup::recoveryMessage(r);
        EXPECT_TRUE(message.contains(c.named.first())) << message.toStdString();
        EXPECT_FALSE(message.contains(u"önceki halindedir"_s)) << message.toStdString();
        EXPECT_EQ(leftovers(), QStringList());
        // Named once: the next start has nothing left to do.
        EXPECT_EQ(Backup::finishInterruptedRestore().outcome, Backup::RecoveryResult::Outcome::Nothing);
    }
}

TEST_F(RestoreTest, AJournalCutShortIsKeptAndTheCopiesBesideTheFilesShowWhatToUndo)
{
    // As a crash leaves it while the undo rewrote its journal: SINAV001 was put back already,
    // SINAV002 still holds the archive's file with its earlier self kept beside it, the pool was
    // never replaced (its staged copy and a second name of it lie beside it).
    const auto copyBeside = [&](const QString &relative, const QString &suffix, const QStringList &rows) {
        makeDb(u"kopya.MDB"_s, rows);
        ASSERT_TRUE(QFile::rename(path(u"kopya.MDB"_s), path(relative + suffix)));
    };
    struct Case
    {
        const char *what;
        QByteArray journal;
        std::function<void()> setUp;
        Backup::RecoveryResult::Outcome outcome;
        QStringList rows002, rowsPool;
        QStringList named; // in the message besides the kept journal
    };
    const Case cases[] = {
        {"the copies show what to do",
         "KORVEN GERI YUKLEME 4\nGERIALMA\nVAR\t2049\t1234\t-\tData/2026/SINAV0",
         [&] {
             makeDb(u"Data/2026/SINAV002.MDB"_s, {u"yedekteki"_s});
             copyBeside(u"Data/2026/SINAV002.MDB"_s, u".onceki.geriyukleme"_s, {u"önceki"_s});
             copyBeside(u"Data/2026/YgsSonuc.Mdb"_s, u".geriyukleme"_s, {u"yedekteki"_s});
             ASSERT_EQ(
                 ::link(QFile::encodeName(path(u"Data/2026/YgsSonuc.Mdb"_s)).constData(),
                        QFile::encodeName(path(u"Data/2026/YgsSonuc.Mdb.onceki.geriyukleme"_s)).constData()),
                 0);
         },
         Backup::RecoveryResult::Outcome::RolledBack,
         {u"önceki"_s},
         {u"sonradan"_s},
         {u"SINAV002.MDB.onceki.geriyukleme"_s, u"YgsSonuc.Mdb.geriyukleme"_s, u"önceki halindedir"_s}},
        {"no copies beside the files: nothing is touched",
         "KORVEN GERI YUKLEME 4\nGERIAL",
         [&] { makeDb(u"Data/2026/SINAV002.MDB"_s, {u"yedekteki"_s}); },
         Backup::RecoveryResult::Outcome::Incomplete,
         {u"yedekteki"_s},
         {u"sonradan"_s},
         {u"denetlenmeleri gerekir"_s}},
    };
    KorvenModule::CloseSabitMDB();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        writeFile(u"YEDEK_AC.JRN"_s, c.journal);
        const Backup::RecoveryResult r = Backup::finishInterruptedRestore();
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"sonradan"_s});
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV002.MDB"_s), c.rows002);
        EXPECT_EQ(rowsOf(u"Data/2026/YgsSonuc.Mdb"_s), c.rowsPool);
        // The journal is kept, under a dated name, and named.
        const QStringList kept = QDir(path(QString())).entryList({u"YEDEK_AC_*.JRN"_s}, QDir::Files);
        ASSERT_EQ(kept.size(), 1) << kept.join(u' ').toStdString();
        EXPECT_EQ(fileBytes(path(kept[0])), c.journal);
        const QString message = Backup::recoveryMessage(r);
        EXPECT_TRUE(message.contains(u"okunamadı"_s) && message.contains(kept[0])) << message.toStdString();
        for (const QString &n : c.named)
            EXPECT_TRUE(message.contains(n)) << message.toStdString();
        EXPECT_EQ(leftovers(), QStringList());
        EXPECT_EQ(Backup::finishInterruptedRestore().outcome, Backup::RecoveryResult::Outcome::Nothing);
        QFile::remove(path(kept[0]));
    }
}

TEST_F(RestoreTest, ASwapLeftByAnEarlierVersionIsStillFinishedAtTheNextStart)
{
    // Its journal knows no kept files: the swap can only go forward, as it always did.
    makeDb(u"Data/2026/eski.MDB"_s, {u"yedekteki"_s});
    ASSERT_TRUE(QFile::rename(path(u"Data/2026/eski.MDB"_s), path(u"Data/2026/SINAV001.MDB.geriyukleme"_s)));
    writeFile(u"YEDEK_AC.JRN"_s, "KORVEN GERI YUKLEME 1\nDEGISIM\nData/2026/SINAV001.MDB\n");
    KorvenModule::CloseSabitMDB();
    const Backup::RecoveryResult r = Backup::finishInterruptedRestore();
    KorvenModule::OpenSabitMDB();
    EXPECT_EQ(r.outcome, Backup::RecoveryResult::Outcome::Finished);
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"yedekteki"_s});
    EXPECT_EQ(leftovers(), QStringList());
}

// ---- Killed at every step -------------------------------------------------------------------

// Runs the body in a child process that kills itself at step `killAt` of the restore's steps
// (0: never). True when the child was killed, false when it ran to its end.
bool runKilledAt(int killAt, const std::function<void()> &body)
{
    const pid_t child = fork();
    if (child == 0) {
        Backup::setRestoreStepHook([killAt](int step) {
            if (step == killAt)
                ::raise(SIGKILL);
        });
        body();
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    return WIFSIGNALED(status);
}

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : entries) {
        if (fi.isDir())
            copyTree(fi.filePath(), to + u'/' + fi.fileName());
        else
            QFile::copy(fi.filePath(), to + u'/' + fi.fileName());
    }
}

class RestoreKillTest : public RestoreTest
{
protected:
    // A hot journal beside the exam database: a writer that died in its transaction. SQLite
    // would play it back into whatever file lies at that name when it is next opened.
    void leaveHotJournal()
    {
        const QString file = path(u"Data/2026/SINAV001.MDB"_s);
        const pid_t child = fork();
        if (child == 0) {
            Db db;
            if (!db.open(file))
                ::_exit(1);
            db.exec(u"PRAGMA cache_size = 1"_s);
            db.exec(u"BEGIN IMMEDIATE"_s);
            for (int i = 0; i < 2000; ++i)
                db.exec(u"INSERT INTO T (v) VALUES (?)"_s, {QString(200, u'y')});
            ::raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_GT(QFileInfo(file + u"-journal"_s).size(), 512) << "no hot journal was left";
    }
    // Every database under the program folder passes SQLite's own check.
    void expectEveryDatabaseSound()
    {
        QDirIterator it(path(QString()), {u"*.MDB"_s, u"*.mdb"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            Db db;
            ASSERT_TRUE(db.open(f, Db::OpenMode::ReadWrite)) << f.toStdString();
            EXPECT_EQ(db.scalar(u"PRAGMA integrity_check"_s).toString(), u"ok"_s) << f.toStdString();
        }
    }
    // The program folder as this test made it, to start every run from.
    void keepPristine()
    {
        KorvenModule::CloseSabitMDB();
        YgsSonucModule::YgsSonucKapat();
        m_pristine = m_pristineDir.path();
        copyTree(path(QString()), m_pristine);
    }
    void resetToPristine()
    {
        KorvenModule::CloseSabitMDB();
        QDir(path(QString())).removeRecursively();
        copyTree(m_pristine, path(QString()));
    }
    // The next start, itself killed at a step when asked, then run again to its end.
    void nextStart(int killRecoveryAt)
    {
        if (killRecoveryAt > 0)
            runKilledAt(killRecoveryAt, [] { Backup::finishInterruptedRestore(); });
        Backup::setRestoreStepHook({});
        Backup::finishInterruptedRestore();
    }

    QTemporaryDir m_pristineDir;
    QString m_pristine;
};

TEST_F(RestoreKillTest, ARestoreKilledAtAnyStepIsEntirelyBeforeOrEntirelyAfterAtTheNextStart)
{
    leaveHotJournal();
    keepPristine();
    const QString arsiv = m_arsiv;
    const auto restoreInChild = [arsiv] {
        Backup::prepareWorkFolder();
        Backup::restoreArchive(arsiv);
    };
    QRandomGenerator rng(4402);
    int befores = 0, afters = 0;
    bool killed = true;
    int step = 1;
    for (; killed && step < 100; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        resetToPristine();
        killed = runKilledAt(step, restoreInChild);
        // At some starts the recovery is killed too, and the start after finishes it.
        nextStart(rng.bounded(3) == 0 ? 1 + int(rng.bounded(4)) : 0);
        expectEveryDatabaseSound();
        const QStringList s = state();
        EXPECT_TRUE(s == before() || s == after()) << s.join(u" | "_s).toStdString();
        befores += s == before();
        afters += s == after();
        EXPECT_EQ(leftovers(), QStringList());
        if (s == after()) {
            EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV001.MDB-journal"_s)));
        }
        if (HasFailure())
            break;
    }
    EXPECT_FALSE(killed) << "the restore never ran to its end";
    EXPECT_GT(step, 10) << "too few steps to kill at";
    EXPECT_GT(befores, 1);
    EXPECT_GT(afters, 1);
}

TEST_F(RestoreKillTest, AStartThatCannotFinishAnInterruptedSwapUndoesItAndLaterWorkStays)
{
    leaveHotJournal();
    const QString arsiv = m_arsiv;
    const QString sabit = Backup::commonDatabaseFile();
    const QString jrn = path(u"YEDEK_AC.JRN"_s);
    KorvenModule::CloseSabitMDB();
    // Killed in the swap, once the common database is in place.
    ASSERT_TRUE(runKilledAt(0, [&] {
        Backup::setRestoreStepHook([&](int) {
            if (fileBytes(jrn).contains("DEGISIM") && !QFileInfo::exists(sabit + u".geriyukleme"_s))
                ::raise(SIGKILL);
        });
        Backup::prepareWorkFolder();
        Backup::restoreArchive(arsiv);
    }));
    // At the next start the exam cannot be put in place: the swap goes back whole.
    Backup::setRestoreSwapFault([](const QString &target) {
        return target.endsWith(u"SINAV001.MDB"_s) ? u"erişim izni yok"_s : QString();
    });
    const Backup::RecoveryResult r = Backup::finishInterruptedRestore();
    Backup::setRestoreSwapFault({});
    EXPECT_EQ(r.outcome, Backup::RecoveryResult::Outcome::RolledBack);
    EXPECT_TRUE(r.failedFiles.join(u' ').contains(u"SINAV001.MDB"_s))
        << r.failedFiles.join(u' ').toStdString();
    EXPECT_TRUE(Backup::recoveryMessage(r).contains(u"SINAV001.MDB"_s));
    expectEveryDatabaseSound();
    EXPECT_EQ(state(), before());
    EXPECT_EQ(leftovers(), QStringList());

    makeDb(u"Data/2026/SINAV001.MDB"_s, {u"300 öğrenci"_s});
    EXPECT_EQ(Backup::finishInterruptedRestore().outcome, Backup::RecoveryResult::Outcome::Nothing);
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"300 öğrenci"_s});
}

TEST_F(RestoreKillTest, AFailedRestoreItsOwnUndoAndTheStartsAfterItKilledAtAnyStepKeepLaterWork)
{
    // The bank is held by another program all along: its swap fails. By then the common
    // database, the exam and the pool are in place; when the undo begins, the common database
    // and the pool are held too, until after the first start. What the undo has put back is
    // worked on; the start that can put the rest back must leave that work alone.
    leaveHotJournal();
    keepPristine();
    const QString arsiv = m_arsiv;
    const QString jrn = path(u"YEDEK_AC.JRN"_s);
    const auto held = [jrn](const QString &target) {
        if (target.endsWith(u"KAZANIM.MDB"_s))
            return u"başka bir program kullanıyor"_s;
        if ((target.endsWith(u"Sabit.MDB"_s, Qt::CaseInsensitive) || target.endsWith(u"YgsSonuc.Mdb"_s))
            && fileBytes(jrn).contains("GERIALMA"))
            return u"başka bir program kullanıyor"_s;
        return QString();
    };
    const auto restoreInChild = [arsiv] {
        Backup::prepareWorkFolder();
        Backup::restoreArchive(arsiv);
    };
    const auto recoveryInChild = [] { Backup::finishInterruptedRestore(); };
    const QStringList later{u"sonradan"_s, u"sonraki iş"_s};
    const auto laterWork = [&](const QString &relative) {
        Db db;
        ASSERT_TRUE(db.open(path(relative)));
        ASSERT_TRUE(db.exec(u"INSERT INTO T (v) VALUES (?)"_s, {later.last()}));
    };
    // One run: the restore, the start while the files are held, the user's work, the start
    // after they are free; the one of the three named killed at a step first.
    enum Killed { InTheRestore, InTheFirstStart, InTheSecondStart };
    int runs = 0;
    const auto run = [&](Killed where, int killAt) {
        resetToPristine();
        ++runs;
        Backup::setRestoreSwapFault(held);
        bool killed = runKilledAt(where == InTheRestore ? killAt : 0, restoreInChild);
        if (where != InTheRestore) {
            // The restore ran to its end, its undo done as far as it could: only what is still
            // to put back is left in the journal.
            const QByteArray journal = fileBytes(jrn).toLower();
            EXPECT_TRUE(journal.contains("gerialma") && journal.contains("sabit.mdb")
                        && journal.contains("ygssonuc.mdb") && !journal.contains("sinav001")
                        && !journal.contains("kazanim"))
                << journal.toStdString();
        }
        if (where == InTheFirstStart)
            killed = runKilledAt(killAt, recoveryInChild);
        Backup::setRestoreStepHook({});
        const Backup::RecoveryResult first = Backup::finishInterruptedRestore();
        EXPECT_EQ(first.leftAsIs, QStringList());
        const QString named = first.failedFiles.join(u' ');
        if (!named.isEmpty()) {
            EXPECT_FALSE(Backup::recoveryMessage(first).contains(u"önceki halindedir"_s));
        }
        // The program runs: the user works on every file the start did not name.
        QStringList worked;
        for (const QString &f :
             {u"Data/2026/SINAV001.MDB"_s, u"Data/2026/YgsSonuc.Mdb"_s, u"KAZANIM.MDB"_s}) {
            if (!named.contains(QFileInfo(f).fileName())) {
                laterWork(f);
                worked << f;
            }
        }
        Backup::setRestoreSwapFault({});
        if (where == InTheSecondStart)
            killed = runKilledAt(killAt, recoveryInChild);
        Backup::setRestoreStepHook({});
        const Backup::RecoveryResult second = Backup::finishInterruptedRestore();
        EXPECT_EQ(second.failedFiles, QStringList());
        EXPECT_EQ(second.leftAsIs, QStringList());
        EXPECT_NE(second.outcome, Backup::RecoveryResult::Outcome::Incomplete);

        expectEveryDatabaseSound();
        EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
        for (const QString &f : {u"Data/2026/SINAV001.MDB"_s, u"Data/2026/YgsSonuc.Mdb"_s, u"KAZANIM.MDB"_s})
            EXPECT_EQ(rowsOf(f), worked.contains(f) ? later : QStringList{later.first()}) << f.toStdString();
        EXPECT_EQ(leftovers(), QStringList());
        return killed;
    };
    for (int restoreKilledAt = 1;; ++restoreKilledAt) {
        SCOPED_TRACE("restore killed at step " + std::to_string(restoreKilledAt));
        if (!run(InTheRestore, restoreKilledAt) || HasFailure())
            break;
    }
    for (Killed where : {InTheFirstStart, InTheSecondStart}) {
        for (int step = 1; !HasFailure(); ++step) {
            SCOPED_TRACE((where == InTheFirstStart ? "first" : "second")
                         + std::string(" start killed at step ") + std::to_string(step));
            if (!run(where, step))
                break;
        }
    }
    EXPECT_GT(runs, 12) << "too few steps to kill at";
}

// A restore whose own undo is stuck: the exam SINAV003 is new with the archive, the bank is held
// by another program all along (its swap fails), and while the other program holds them the
// exam files cannot be put back either. Whatever the user does next, no version is lost.
class StuckUndoTest : public RestoreKillTest
{
protected:
    void SetUp() override
    {
        RestoreKillTest::SetUp();
        addExam(2026, 3, 1, QDate(2026, 12, 12), u"Üçüncü"_s);
        makeDb(u"Data/2026/SINAV001.MDB"_s, {u"yedekteki"_s});
        makeDb(u"Data/2026/SINAV003.MDB"_s, {u"yedekteki üçüncü"_s});
        m_stuckArchive = path(u"arsiv/YEDEK_9.ZIP"_s);
        ASSERT_TRUE(writeCraftedZip(m_stuckArchive,
                                    {{u"Sabit.MDB"_s, commonSnapshot()},
                                     {u"2026/SINAV001.MDB"_s, fileBytes(path(u"Data/2026/SINAV001.MDB"_s))},
                                     {u"2026/SINAV003.MDB"_s, fileBytes(path(u"Data/2026/SINAV003.MDB"_s))},
                                     {u"KAZANIM.MDB"_s, fileBytes(path(u"KAZANIM.MDB"_s))}}));
        // Before the restore: two exams, SINAV003 not there.
        ASSERT_TRUE(gAnaVeritabani->exec(u"DELETE FROM Sinavlar WHERE SinavID = 3"_s));
        ASSERT_TRUE(QFile::remove(path(u"Data/2026/SINAV003.MDB"_s)));
        makeDb(u"Data/2026/SINAV001.MDB"_s, {u"önceki"_s});
        const QString jrn = path(u"YEDEK_AC.JRN"_s);
        Backup::setRestoreSwapFault([this, jrn](const QString &target) {
            if (target.endsWith(u"KAZANIM.MDB"_s)
                || (m_held && fileBytes(jrn).contains("GERIALMA")
                    && (target.endsWith(u"SINAV001.MDB"_s) || target.endsWith(u"SINAV003.MDB"_s))))
                return u"başka bir program kullanıyor"_s;
            return QString();
        });
    }
    void TearDown() override
    {
        Backup::setRestoreSwapFault({});
        RestoreKillTest::TearDown();
    }
    // The files set aside in the exams' folder under a dated name.
    QStringList setAside(const QString &exam) const
    {
        return QDir(path(u"Data/2026"_s)).entryList({exam + u"_*.MDB"_s}, QDir::Files);
    }
    void startAfter(Backup::RecoveryResult *r)
    {
        KorvenModule::CloseSabitMDB();
        *r = Backup::finishInterruptedRestore();
        KorvenModule::OpenSabitMDB();
    }

    QString m_stuckArchive;
    bool m_held = true;
};

TEST_F(StuckUndoTest, TheFailedRestoreSaysWhatIsWhereAndKeepsTheExamsClosedUntilItIsUndone)
{
    const Backup::RestoreResult r = restore(m_stuckArchive);
    ASSERT_EQ(r.status, Backup::RestoreResult::Status::Failed) << r.error.toStdString();
    ASSERT_EQ(r.failedFiles.size(), 2) << r.failedFiles.join(u" | "_s).toStdString();
    EXPECT_TRUE(r.failedFiles[0].contains(u"SINAV001.MDB"_s));
    EXPECT_TRUE(r.failedFiles[1].contains(u"SINAV003.MDB"_s));
    EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
    const QString text = Backup::restoreFailureText(r);
    EXPECT_FALSE(text.contains(u"Hiçbir dosya değiştirilmedi"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"eski hallerine döndürüldü"_s)) << text.toStdString();
    // The common database is as before, the two exam files still the archive's.
    const qsizetype asBefore = text.indexOf(u"önceki halinde olan dosyalar:"_s);
    const qsizetype archive = text.indexOf(u"Yedekteki halinde kalan"_s);
    ASSERT_TRUE(asBefore >= 0 && archive > asBefore) << text.toStdString();
    EXPECT_TRUE(text.mid(asBefore, archive - asBefore).contains(u"Sabit"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(text.mid(archive).contains(u"SINAV001.MDB"_s)
                && text.mid(archive).contains(u"SINAV003.MDB"_s));
    EXPECT_TRUE(text.contains(u"yazılamaz"_s)) << text.toStdString();

    // The exams stay closed to writing: no exam opens for writing, none is made, no backup taken.
    {
        MsgBoxScript boxes;
        boxes.expect(u"SINAV001.MDB"_s);
        EXPECT_EQ(KorvenModule::OpenSinavMDB(2, 2026), nullptr);
        EXPECT_EQ(boxes.count(), 1);
    }
    EXPECT_EQ(ExamCatalog::sinavKaydet(*gAnaVeritabani, 2026, gKurumID, 7, u"Yeni"_s, QDate(2026, 12, 13), 1),
              0);
    EXPECT_TRUE(gAnaVeritabani->lastError().contains(u"SINAV003.MDB"_s))
        << gAnaVeritabani->lastError().toStdString();
    EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
    QString arsiv, hata;
    EXPECT_TRUE(Backup::prepareWorkFolder());
    EXPECT_EQ(Backup::makeArchive(8, &arsiv, &hata), Backup::ArchiveStatus::SnapshotFailed);
    EXPECT_TRUE(hata.contains(u"SINAV001.MDB"_s)) << hata.toStdString();
    Backup::emptyWorkFolder();

    // Once the other program lets go, the next start puts them back and the exams open again.
    m_held = false;
    Backup::RecoveryResult next;
    startAfter(&next);
    EXPECT_EQ(next.outcome, Backup::RecoveryResult::Outcome::RolledBack);
    EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"önceki"_s});
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV003.MDB"_s)));
    EXPECT_EQ(leftovers(), QStringList());
    EXPECT_NE(KorvenModule::OpenSinavMDB(2, 2026), nullptr);
}

TEST_F(StuckUndoTest, WorkARetryOrANewExamAfterTheStuckUndoIsNeverLost)
{
    struct Case
    {
        const char *what;
        std::function<void()> meanwhile; // while the files are held, after the failed restore
        QStringList rows001, rows003;    // afterwards ({} : no file)
        QStringList aside001;            // the rows of SINAV001's later version set aside ({} : none)
        QStringList named;               // what the start names as kept
    };
    const auto write = [&](const QString &relative, const QString &row) {
        Db db;
        ASSERT_TRUE(db.open(path(relative)));
        ASSERT_TRUE(db.exec(u"INSERT INTO T (v) VALUES (?)"_s, {row}));
    };
    const Case cases[] = {
        {"work saved into the exam file that holds the archive's data",
         [&] { write(u"Data/2026/SINAV001.MDB"_s, u"sonraki iş"_s); },
         {u"önceki"_s},
         {},
         {u"yedekteki"_s, u"sonraki iş"_s},
         {u"SINAV001.MDB"_s}},
        {"the same restore tried again at once",
         [&] {
             const Backup::RestoreResult again = restore(m_stuckArchive);
             EXPECT_EQ(again.status, Backup::RestoreResult::Status::Failed);
             EXPECT_TRUE(again.error.contains(u"geri alınamadığı için"_s)) << again.error.toStdString();
             EXPECT_FALSE(Backup::restoreFailureText(again).contains(u"Hiçbir dosya değiştirilmedi"_s));
             EXPECT_TRUE(QFileInfo::exists(path(u"Data/2026/SINAV001.MDB.onceki.geriyukleme"_s)));
         },
         {u"önceki"_s},
         {},
         {},
         {}},
        {"a new exam's file made at the place of one the restore brought",
         [&] {
             ASSERT_TRUE(QFile::remove(path(u"Data/2026/SINAV003.MDB"_s)));
             makeDb(u"Data/2026/SINAV003.MDB"_s, {u"yeni sınav"_s});
         },
         {u"önceki"_s},
         {u"yeni sınav"_s},
         {},
         {u"SINAV003.MDB"_s}},
    };
    keepPristine();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        resetToPristine();
        m_held = true;
        ASSERT_EQ(restore(m_stuckArchive).status, Backup::RestoreResult::Status::Failed);
        c.meanwhile();
        m_held = false;
        Backup::RecoveryResult next;
        startAfter(&next);
        EXPECT_EQ(next.outcome, Backup::RecoveryResult::Outcome::RolledBack);
        EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), c.rows001);
        if (c.rows003.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV003.MDB"_s)));
        } else {
            EXPECT_EQ(rowsOf(u"Data/2026/SINAV003.MDB"_s), c.rows003);
        }
        const QStringList aside = setAside(u"SINAV001"_s);
        if (c.aside001.isEmpty()) {
            EXPECT_EQ(aside, QStringList());
        } else {
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(rowsOf(u"Data/2026/"_s + aside[0]), c.aside001);
        }
        ASSERT_EQ(next.keptWork.size(), c.named.size()) << next.keptWork.join(u" | "_s).toStdString();
        const QString message = Backup::recoveryMessage(next);
        for (const QString &n : c.named) {
            EXPECT_TRUE(message.contains(n)) << message.toStdString();
        }
        if (!aside.isEmpty()) {
            EXPECT_TRUE(message.contains(aside[0])) << message.toStdString();
        }
        EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
        EXPECT_EQ(leftovers(), QStringList());
    }
}

TEST_F(StuckUndoTest, KilledAtAnyStepAfterAStuckUndoNoVersionIsLost)
{
    keepPristine();
    const QString arsiv = m_stuckArchive;
    enum Meanwhile { Work, Retry, NewExam };
    int runs = 0;
    for (Meanwhile m : {Work, Retry, NewExam}) {
        for (int killAt = 1; !HasFailure(); ++killAt) {
            SCOPED_TRACE((m == Work    ? "work"
                          : m == Retry ? "retry"
                                       : "new exam")
                         + std::string(", killed at step ") + std::to_string(killAt));
            ++runs;
            resetToPristine();
            m_held = true;
            ASSERT_EQ(restore(arsiv).status, Backup::RestoreResult::Status::Failed);
            bool killed = false;
            if (m == Work) {
                Db db;
                ASSERT_TRUE(db.open(path(u"Data/2026/SINAV001.MDB"_s)));
                ASSERT_TRUE(db.exec(u"INSERT INTO T (v) VALUES (?)"_s, {u"sonraki iş"_s}));
            } else if (m == NewExam) {
                ASSERT_TRUE(QFile::remove(path(u"Data/2026/SINAV003.MDB"_s)));
                makeDb(u"Data/2026/SINAV003.MDB"_s, {u"yeni sınav"_s});
            } else {
                KorvenModule::CloseSabitMDB();
                killed = runKilledAt(killAt, [arsiv] {
                    Backup::prepareWorkFolder();
                    Backup::restoreArchive(arsiv);
                });
            }
            m_held = false;
            KorvenModule::CloseSabitMDB();
            if (m != Retry)
                killed = runKilledAt(killAt, [] { Backup::finishInterruptedRestore(); });
            Backup::setRestoreStepHook({});
            Backup::finishInterruptedRestore();

            expectEveryDatabaseSound();
            EXPECT_EQ(rowsOf(u"Data/2026/SINAV001.MDB"_s), QStringList{u"önceki"_s});
            const QStringList aside = setAside(u"SINAV001"_s);
            if (m == Work) {
                ASSERT_EQ(aside.size(), 1) << aside.join(u' ').toStdString();
                EXPECT_EQ(rowsOf(u"Data/2026/"_s + aside[0]), (QStringList{u"yedekteki"_s, u"sonraki iş"_s}));
            } else {
                EXPECT_EQ(aside, QStringList());
            }
            if (m == NewExam) {
                EXPECT_EQ(rowsOf(u"Data/2026/SINAV003.MDB"_s), QStringList{u"yeni sınav"_s});
            } else {
                EXPECT_FALSE(QFileInfo::exists(path(u"Data/2026/SINAV003.MDB"_s)));
            }
            EXPECT_EQ(examNames(), (QStringList{u"Yedekte"_s, u"Sonradan"_s}));
            EXPECT_EQ(leftovers(), QStringList());
            if (!killed)
                break;
        }
    }
    EXPECT_GT(runs, 9) << "too few steps to kill at";
}

TEST_F(RestoreKillTest, KilledAtRandomMomentsTheNextStartLeavesOneWholeSet)
{
    leaveHotJournal();
    keepPristine();
    const QString arsiv = m_arsiv;
    QRandomGenerator rng(4403);
    for (int run = 0; run < 12; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        resetToPristine();
        const pid_t child = fork();
        if (child == 0) {
            // A little time at each step, so the kills fall inside the swap as well.
            Backup::setRestoreStepHook([](int) { ::usleep(3000); });
            Backup::prepareWorkFolder();
            Backup::restoreArchive(arsiv);
            ::_exit(0);
        }
        ::usleep(useconds_t(rng.bounded(60000)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        nextStart(0);
        expectEveryDatabaseSound();
        const QStringList s = state();
        EXPECT_TRUE(s == before() || s == after()) << s.join(u" | "_s).toStdString();
        EXPECT_EQ(leftovers(), QStringList());
        if (HasFailure())
            break;
    }
}

} // namespace
