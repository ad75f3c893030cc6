/*
 * Puts backup input on disk and reads the outcome back by another route: rowsOf reopens the files
 * makeDb wrote and returns the rows of T in insertion order, and archives are judged by the unzip
 * program rather than by libzip. makeStandardData builds on makeDb, and backUp then runs the steps
 * of a backup in their order, from the work folder to the backup folder. crashInTheMiddleOfAWrite
 * needs a database that makeDb made before, since it inserts into T. The helpers that use ASSERT_
 * macros leave only themselves on a failure, so their caller goes on unless it checks.
 */
#include "BackupFixture.h"

#include "backup/BackupFiles.h"
#include "backup/BackupRun.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "core/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QRegularExpression>

#include <sqlite3.h>
#include <zip.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

void BackupTest::SetUp()
{
    CommonDbTest::SetUp();
    // Whatever asks Clock for the time gets this moment, so results that depend on the date do not
    // change with the day the tests run.
    Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(10, 30)));
}

void BackupTest::makeDb(const QString &relative, const QStringList &rows)
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // A test may make the same file again with other rows. Without the removal, CREATE TABLE T
    // would fail on the second call.
    QFile::remove(file);
    Db db;
    ASSERT_TRUE(db.open(file, Db::OpenMode::ReadWriteCreate)) << db.lastError().toStdString();
    // The tables of the kind its name says, so a restore takes it.
    const QString name = QFileInfo(file).fileName();
    // A name that fits none of the kinds below keeps true and gets only T. SINAV002.MDB.deleted
    // also begins with SINAV, so it gets the exam tables.
    bool tablolar = true;
    if (name.startsWith(u"SINAV", Qt::CaseInsensitive))
        tablolar = Schema::createExamTables(db);
    else if (name.compare(u"YgsSonuc.Mdb", Qt::CaseInsensitive) == 0)
        tablolar = Schema::createPoolTable(db);
    else if (name.compare(u"KAZANIM.MDB", Qt::CaseInsensitive) == 0)
        tablolar = Schema::createOutcomeTables(db);
    ASSERT_TRUE(tablolar) << db.lastError().toStdString();
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE T (v TEXT)")));
    for (const QString &r : rows)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO T (v) VALUES (?)"), {r}));
}

QStringList BackupTest::rowsOf(const QString &relative) const
{
    Db db;
    if (!db.open(path(relative), Db::OpenMode::ReadOnly))
        return {QStringLiteral("<not a database>")};
    QStringList rows;
    const DbRows result = db.query(QStringLiteral("SELECT v FROM T ORDER BY rowid"));
    // SQLite can open a file that is no database and notice it only at the first read, so the
    // query is checked as well as the open. A database without T ends here too.
    if (!db.ok())
        return {QStringLiteral("<not a database>")};
    for (const DbRow &r : result)
        rows << r.value(0).toString();
    return rows;
}

QStringList BackupTest::unzipList(const QString &zip)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-l"), zip});
    p.waitForFinished(30000);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    // The names stand between the two dashed lines, after length, date and time.
    static const QRegularExpression row(QStringLiteral("^\\s*\\d+\\s+\\S+\\s+\\S+\\s+(.+)$"));
    QStringList names;
    // The heading is read at 0, the entries at 1 and the totals at 2, so only the entries reach
    // the pattern. From "12288 2026-12-13 10:30 2026/SINAV001.MDB" it captures the last part, and
    // a name with spaces stays whole.
    int dashes = 0;
    for (const QString &line : lines) {
        if (line.trimmed().startsWith(u"---")) {
            ++dashes;
            continue;
        }
        if (dashes != 1)
            continue;
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch())
            names << m.captured(1).trimmed();
    }
    // Sorted, so a test's expected list does not depend on the order in which the entries were
    // written.
    names.sort();
    return names;
}

bool BackupTest::unzipTest(const QString &zip)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-t"), zip});
    // A timeout, a crash and a nonzero exit code all count as failure. unzip returns 1 for mere
    // warnings, so these fail the test as well.
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void BackupTest::makeStandardData()
{
    makeDb(QStringLiteral("Data/2026/SINAV001.MDB"), {QStringLiteral("a"), QStringLiteral("b")});
    makeDb(QStringLiteral("Data/2026/YgsSonuc.Mdb"), {QStringLiteral("havuz")});
    makeDb(QStringLiteral("Data/2026/SINAV002.MDB.deleted"), {QStringLiteral("silinmis")});
    makeDb(QStringLiteral("KAZANIM.MDB"), {QStringLiteral("kazanim")});
}

void BackupTest::backUp(int slot)
{
    ASSERT_TRUE(Backup::prepareWorkFolder());
    QString arsiv, hata;
    ASSERT_EQ(Backup::makeArchive(slot, &arsiv, &hata), Backup::ArchiveStatus::Made) << hata.toStdString();
    QDir().mkpath(Backup::backupFolder());
    ASSERT_TRUE(Backup::placeArchive(arsiv, Backup::backupFolder(), &hata)) << hata.toStdString();
    // Reached only when the archive is in its place. A failed assertion above returns first and
    // leaves the work folder as it is.
    Backup::emptyWorkFolder();
}

void BackupTest::crashInTheMiddleOfAWrite(const QString &relative)
{
    const QByteArray file = QFile::encodeName(path(relative));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child uses SQLite directly and answers only by its exit code: a gtest failure recorded
    // here would stay in the child's own memory and never reach the parent.
    if (child == 0) {
        // A cache of one page spills the changed pages into the file before any commit.
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || sqlite3_exec(db, "PRAGMA cache_size = 1; BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(1);
        // 2000 rows of 500 characters are about a million bytes, far more than one cached page can
        // hold.
        for (int i = 0; i < 2000; ++i) {
            if (sqlite3_exec(db, "INSERT INTO T (v) VALUES (printf('%.500c', 'y'))", nullptr, nullptr,
                             nullptr)
                != SQLITE_OK)
                _exit(1);
        }
        _exit(0); // killed: no commit, no rollback, the journal stays
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The journal is what SQLite rolls the half-written rows back from at the next open. Without
    // it there would be no crashed state to test.
    ASSERT_GT(QFileInfo(path(relative + QStringLiteral("-journal"))).size(), 0);
}

void BackupTest::setFloppy(const QString &folder)
{
    writeFile(QStringLiteral("Ayarlar.ini"),
              "[Yedek]\r\nDisketKlasoru=" + QFile::encodeName(folder) + "\r\n");
}

void BackupTest::backUpSlot8()
{
    backUp(8);
    QFile f(Backup::backupFolder() + QStringLiteral("/YEDEK_8.ZIP"));
    // setFileTime needs an open file, and ReadWrite opens it without cutting its content.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QDateTime(QDate(2026, 12, 11), QTime(17, 45, 3)), QFileDevice::FileModificationTime));
}

bool writeCraftedZip(const QString &zipPath, const QList<CraftedEntry> &entries)
{
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z)
        return false;
    for (const CraftedEntry &e : entries) {
        // libzip reads the buffer only in zip_close and frees it itself (the last argument 1
        // below), so each entry needs its own malloc copy. At least one byte is asked for, so an
        // empty entry has a real pointer too.
        void *copy = malloc(size_t(std::max<qsizetype>(e.bytes.size(), 1)));
        memcpy(copy, e.bytes.constData(), size_t(e.bytes.size()));
        zip_source_t *src = zip_source_buffer(z, copy, zip_uint64_t(e.bytes.size()), 1);
        const zip_int64_t index = zip_file_add(z, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        // A source that was not added still belongs to the caller and is freed here; after a
        // successful add the archive owns it. A name used twice ends here, because the add does
        // not ask to overwrite.
        if (index < 0) {
            zip_source_free(src);
            zip_discard(z);
            return false;
        }
        // Zip keeps the Unix mode in the upper 16 bits of the attributes: S_IFLNK | 0777 is
        // 0xA1FF, shifted to 0xA1FF0000. The entry's bytes are then the link's target.
        if (e.link)
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    // The file is written only now, so a full disk or a bad path can still make this false.
    return zip_close(z) == 0;
}

QByteArray fileBytes(const QString &path)
{
    // A file that cannot be opened and an empty file both give an empty array.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void sendKey(QObject *target, int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // sendEvent delivers before it returns and does not take the event over, so both events can
    // live on the stack and the caller can check the effect at once.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(target, &release);
}
