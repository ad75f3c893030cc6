#include "core/Db.h"
#include "core/DbFailure.h"
#include "core/RunPacing.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <optional>

namespace {

class DbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("t.mdb")), Db::OpenMode::ReadWriteCreate));
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Ogrenciler (OgrenciID INTEGER PRIMARY KEY "
                                           "AUTOINCREMENT, Adi TEXT(20), Puan REAL, Aktif INTEGER)")));
    }
    QTemporaryDir dir;
    Db db;
};

TEST_F(DbTest, BoundParametersCarryQuotesAndTypes)
{
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Ogrenciler (Adi, Puan, Aktif) VALUES (?, ?, ?)"),
                        {QStringLiteral("O'Brien; DROP TABLE Ogrenciler"), 12.5, true}));
    const DbRows rows = db.query(QStringLiteral("SELECT OgrenciID, Adi, Puan, Aktif FROM Ogrenciler"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][u"adi"].toString(), QStringLiteral("O'Brien; DROP TABLE Ogrenciler"));
    EXPECT_DOUBLE_EQ(rows[0][u"Puan"].toDouble(), 12.5);
    EXPECT_EQ(rows[0][u"Aktif"].toInt(), -1); // Yes/No columns hold -1 and 0
    EXPECT_EQ(db.lastInsertId(), 1);
    EXPECT_FALSE(db.scalar(QStringLiteral("SELECT Adi FROM Ogrenciler WHERE OgrenciID = ?"), {99}).isValid());
}

TEST_F(DbTest, ErrorsAreReportedNotThrown)
{
    EXPECT_FALSE(db.exec(QStringLiteral("INSERT INTO Yok VALUES (1)")));
    EXPECT_FALSE(db.lastError().isEmpty());
    EXPECT_FALSE(db.exec(QStringLiteral("SELECT ?"), {1, 2})); // wrong parameter count
    EXPECT_TRUE(db.exec(QStringLiteral("SELECT 1")));
    EXPECT_TRUE(db.ok());
}

TEST_F(DbTest, TransactionRollsBackUnlessCommitted)
{
    {
        Transaction t(db);
        ASSERT_TRUE(t.isActive());
        db.exec(QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES ('A')"));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Ogrenciler")).toInt(), 0);
    {
        Transaction outer(db);
        db.exec(QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES ('B')"));
        {
            Transaction inner(db); // a savepoint inside the outer transaction
            db.exec(QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES ('C')"));
        }
        EXPECT_TRUE(outer.commit());
    }
    const DbRows rows = db.query(QStringLiteral("SELECT Adi FROM Ogrenciler"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("B"));
}

// A save that deletes and writes again, as the bulk saves of the program do.
bool rewrite(Db &db, const QStringList &names)
{
    return db.write([&] {
        if (!db.exec(QStringLiteral("DELETE FROM Ogrenciler")))
            return false;
        for (const QString &n : names)
            if (!db.exec(QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES (?)"), {n}))
                return false;
        return true;
    });
}

QStringList names(Db &db)
{
    QStringList out;
    for (const DbRow &r : db.query(QStringLiteral("SELECT Adi FROM Ogrenciler ORDER BY OgrenciID")))
        out << r.value(0).toString();
    return out;
}

TEST_F(DbTest, ATransactionThatCannotBeginRefusesEveryWriteUntilItEnds)
{
    ASSERT_TRUE(rewrite(db, {QStringLiteral("A"), QStringLiteral("B")}));
    Db other;
    ASSERT_TRUE(other.open(db.path()));
    ASSERT_TRUE(other.exec(QStringLiteral("BEGIN IMMEDIATE"))); // holds the write lock
    db.setBusyTimeout(0);

    EXPECT_FALSE(rewrite(db, {QStringLiteral("C")}));
    EXPECT_FALSE(db.lastError().isEmpty());
    EXPECT_EQ(names(db), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    bool ran = false;
    EXPECT_FALSE(db.write([&] { return ran = true; }));
    EXPECT_FALSE(ran); // the body never runs outside its transaction
    {
        Transaction tx(db);
        EXPECT_FALSE(tx.isActive());
        ASSERT_TRUE(other.exec(QStringLiteral("ROLLBACK"))); // even once the lock is free again
        EXPECT_TRUE(db.writesRefused());
        EXPECT_FALSE(db.exec(QStringLiteral("DELETE FROM Ogrenciler")));
        EXPECT_FALSE(db.execScript(QStringLiteral("DELETE FROM Ogrenciler")));
        EXPECT_FALSE(db.prepare(QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES ('X')")));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Ogrenciler")).toInt(), 2); // reads go on
        Transaction inner(db);
        EXPECT_FALSE(inner.isActive()); // nor can a nested guard start a transaction of its own
        EXPECT_FALSE(db.write([] { return true; }));
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_FALSE(db.writesRefused());
    EXPECT_TRUE(rewrite(db, {QStringLiteral("C")}));
    EXPECT_EQ(names(db), QStringList{QStringLiteral("C")});
}

TEST_F(DbTest, WritesAreRefusedAfterSQLiteRollsTheTransactionBackOnItsOwn)
{
    ASSERT_TRUE(rewrite(db, {QStringLiteral("A")}));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TEMP TRIGGER geriAl BEFORE INSERT ON Ogrenciler "
                                       "WHEN NEW.Adi = 'X' BEGIN SELECT RAISE(ROLLBACK, 'geri'); END")));
    {
        Transaction tx(db);
        ASSERT_TRUE(tx.isActive());
        ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM Ogrenciler")));
        EXPECT_FALSE(db.exec(QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES ('X')")));
        ASSERT_FALSE(db.inTransaction());
        // A caller that goes on would otherwise write in autocommit mode.
        EXPECT_FALSE(db.exec(QStringLiteral("DELETE FROM Ogrenciler")));
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(names(db), QStringList{QStringLiteral("A")});
    EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES ('B')")));
}

TEST_F(DbTest, NestedTransactionsLeaveTheStatementCacheFlat)
{
    const QString insert = QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES (?)");
    ASSERT_TRUE(rewrite(db, {QStringLiteral("A")})); // caches the statements of the loop below
    const int before = db.cachedStatements();
    ASSERT_TRUE(db.write([&] {
        for (int i = 0; i < 1000; ++i)
            if (!db.write([&] { return db.exec(insert, {QString::number(i)}); }))
                return false;
        return true;
    }));
    EXPECT_EQ(db.cachedStatements(), before);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Ogrenciler")).toInt(), 1001);
}

TEST_F(DbTest, AutoincrementNeverReusesADeletedKey)
{
    db.exec(QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES ('A')"));
    db.exec(QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES ('B')"));
    db.exec(QStringLiteral("DELETE FROM Ogrenciler WHERE OgrenciID = 2"));
    db.exec(QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES ('C')"));
    EXPECT_EQ(db.lastInsertId(), 3);
    EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO Ogrenciler (OgrenciID, Adi) VALUES (10, 'D')")));
}

TEST_F(DbTest, TurkishCollationSortsAndMatches)
{
    const QStringList names = {QStringLiteral("Şule"),  QStringLiteral("Irmak"), QStringLiteral("Oya"),
                               QStringLiteral("Çiçek"), QStringLiteral("Sema"),  QStringLiteral("İnci"),
                               QStringLiteral("Ömer"),  QStringLiteral("Cem")};
    for (const QString &n : names)
        db.exec(QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES (?)"), {n});
    QStringList sorted;
    for (const DbRow &r : db.query(QStringLiteral("SELECT Adi FROM Ogrenciler ORDER BY Adi COLLATE TURKISH")))
        sorted << r[0].toString();
    EXPECT_EQ(sorted.join(u','), QStringLiteral("Cem,Çiçek,Irmak,İnci,Oya,Ömer,Sema,Şule"));

    db.exec(QStringLiteral("INSERT INTO Ogrenciler (Adi) VALUES ('ALİ')"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Ogrenciler WHERE Adi = ? COLLATE TURKISH"),
                        {QStringLiteral("ali")})
                  .toInt(),
              1);
    // dotless ı is another letter: "ALI" is not "ali"
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Ogrenciler WHERE Adi = ? COLLATE TURKISH"),
                        {QStringLiteral("alı")})
                  .toInt(),
              0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TRUPPER(?)"), {QStringLiteral("istanbul ılıca")}).toString(),
              QStringLiteral("İSTANBUL ILICA"));

    // Letters past the Turkish alphabet follow it in their own order, either case alike, in the
    // Latin letters and beyond them.
    EXPECT_LT(turkishCompare(u"Zeki", u"Ærø"), 0);
    EXPECT_LT(turkishCompare(u"Ærø", u"Ωmega"), 0);
    EXPECT_EQ(turkishCompare(u"æ", u"Æ"), 0);
    EXPECT_EQ(turkishCompare(u"ωmega", u"Ωmega"), 0);
    EXPECT_LT(turkishCompare(u"Ωmega", u"ЖЖ"), 0);
}

TEST_F(DbTest, SchemaInspection)
{
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE UNIQUE INDEX PrimaryKey ON Ogrenciler (Adi, Puan)")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("ogrenciler")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("Yok")));
    EXPECT_TRUE(db.columnExists(QStringLiteral("Ogrenciler"), QStringLiteral("puan")));
    const auto cols = db.columns(QStringLiteral("Ogrenciler"));
    ASSERT_EQ(cols.size(), 4);
    EXPECT_EQ(cols[1].width, 20);
    EXPECT_TRUE(cols[0].primaryKey);
    const auto idx = db.indexes(QStringLiteral("Ogrenciler"));
    ASSERT_EQ(idx.size(), 1);
    EXPECT_TRUE(idx[0].unique);
    EXPECT_EQ(idx[0].columns, (QStringList{QStringLiteral("Adi"), QStringLiteral("Puan")}));
    EXPECT_TRUE(db.indexExists(QStringLiteral("PrimaryKey")));
}

TEST(DbOpen, ReadOpenNeverCreatesAFile)
{
    QTemporaryDir dir;
    Db db;
    const QString p = dir.filePath(QStringLiteral("SINAV002.MDB"));
    EXPECT_FALSE(db.open(p, Db::OpenMode::ReadOnly));
    EXPECT_FALSE(db.open(p, Db::OpenMode::ReadWrite));
    EXPECT_FALSE(QFileInfo::exists(p));
    EXPECT_TRUE(db.open(p, Db::OpenMode::ReadWriteCreate));
    db.exec(QStringLiteral("CREATE TABLE A (x)"));
    db.close();
    ASSERT_TRUE(db.open(p, Db::OpenMode::ReadOnly));
    EXPECT_FALSE(db.exec(QStringLiteral("INSERT INTO A VALUES (1)")));
}

// A run's commit that has to wait (another desk still reads the file) answers the run's waiting
// calls meanwhile, as a statement of the run does: here the call waiting is the one that ends the
// reading, so the commit goes through; answered only after it, the commit waited out its time and
// was refused. Outside a run nothing is served during a commit.
TEST(DbCommit, ARunsCommitServesTheWaitingCallsWhileItWaits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString yol = dir.filePath(QStringLiteral("t.mdb"));
    Db yazan;
    ASSERT_TRUE(yazan.open(yol, Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(yazan.exec(QStringLiteral("CREATE TABLE t (x INTEGER)")));
    // The other desk reads in a transaction of its own, holding the file's shared lock until it ends.
    sqlite3 *okuyan = nullptr;
    ASSERT_EQ(sqlite3_open_v2(yol.toUtf8().constData(), &okuyan, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const auto sayi = [okuyan] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(okuyan, "SELECT count(*) FROM t", -1, &st, nullptr);
        const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
        sqlite3_finalize(st);
        return n;
    };

    for (const bool calisma : {true, false}) {
        SCOPED_TRACE(calisma ? "inside a run" : "outside a run");
        // Long enough for the call to come inside a run; outside one it only waits.
        yazan.setBusyTimeout(calisma ? 5000 : 200);
        ASSERT_EQ(sqlite3_exec(okuyan, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sayi(), 0);
        Transaction yazim(yazan);
        ASSERT_TRUE(yazan.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
        bool okumaBitti = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [&] {
                sqlite3_exec(okuyan, "COMMIT", nullptr, nullptr, nullptr);
                okumaBitti = true;
            },
            Qt::QueuedConnection);
        bool yazildi = false;
        {
            std::optional<RunPacing::RunCalls> run;
            if (calisma)
                run.emplace();
            yazildi = yazim.commit();
        }
        EXPECT_EQ(yazildi, calisma);
        EXPECT_EQ(okumaBitti, calisma);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        EXPECT_TRUE(okumaBitti);
        EXPECT_EQ(sayi(), calisma ? 1 : 0);
        ASSERT_TRUE(yazan.exec(QStringLiteral("DELETE FROM t")));
    }
    sqlite3_close(okuyan);
}

// Whether the work a run hands a thread of its own (a commit, a table cleared) serves a call that
// has waited its interval follows the run's work, not the time the work takes: work quicker than
// a wait serves it too, so the waits a test measures on its own clock are the same at every run.
TEST(DbCommit, ACallThatHasWaitedItsIntervalIsServedAsTheWorkBegins)
{
    qint64 ms = 0;
    RunPacing::setClock([&] { return ms; });
    const auto saat = qScopeGuard([] { RunPacing::setClock({}); });
    const RunPacing::RunCalls run;
    RunPacing::RunCalls::atItem(); // the run's first item: served
    ms += RunPacing::CallIntervalMs;
    bool yanitlandi = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { yanitlandi = true; }, Qt::QueuedConnection);
    EXPECT_TRUE(RunPacing::servingWhile([] { return true; }));
    EXPECT_TRUE(yanitlandi);
}

TEST(DbForEach, NestedUseOfTheSameStatement)
{
    QTemporaryDir dir;
    Db db;
    ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("n.db")), Db::OpenMode::ReadWriteCreate));
    db.exec(QStringLiteral("CREATE TABLE A (x INTEGER)"));
    for (int i = 1; i <= 3; ++i)
        db.exec(QStringLiteral("INSERT INTO A VALUES (?)"), {i});
    const QString sql = QStringLiteral("SELECT x FROM A WHERE x >= ? ORDER BY x");
    int pairs = 0;
    db.forEach(sql, {1}, [&](const DbRow &outer) {
        pairs += int(db.query(sql, {outer[0]}).size());
        return true;
    });
    EXPECT_EQ(pairs, 3 + 2 + 1);
}

} // namespace

namespace {

TEST(DbValues, InvalidDatesAreNullAndTablesListsOnlyUserTables)
{
    QTemporaryDir dir;
    Db db;
    ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("d.db")), Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE Sinavlar (Tarih TEXT(10), Zaman TEXT(19))")));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE sqlitexyz (a)"))); // not an SQLite table
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Sinavlar VALUES (?, ?)"), {QDate(), QDateTime()}));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO Sinavlar VALUES (?, ?)"),
                        {QDate(2011, 3, 15), QDateTime(QDate(2011, 3, 15), QTime(9, 5))}));
    const DbRows rows = db.query(QStringLiteral("SELECT Tarih, Zaman FROM Sinavlar"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0][0].isNull());
    EXPECT_TRUE(rows[0][1].isNull());
    EXPECT_EQ(rows[1][0].toString(), QStringLiteral("2011-03-15"));
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("2011-03-15 09:05:00"));
    EXPECT_EQ(db.tables(), (QStringList{QStringLiteral("Sinavlar"), QStringLiteral("sqlitexyz")}));
}

} // namespace

// SQLite's codes, extended ones too, decide the cause: a lock is busy, only SQLite's finding of a
// damaged file or none is damage, and the rest are named as they are, never in SQLite's English.
TEST(DbFailureCause, BusyDamagedAndOtherByTheResultCode)
{
    using DbFailure::Cause;
    const struct
    {
        int kod;
        Cause neden;
    } durumlar[] = {
        {SQLITE_OK, Cause::None},
        {SQLITE_DONE, Cause::None},
        {SQLITE_BUSY, Cause::Busy},
        {SQLITE_BUSY_RECOVERY, Cause::Busy},
        {SQLITE_BUSY_SNAPSHOT, Cause::Busy},
        {SQLITE_BUSY_TIMEOUT, Cause::Busy},
        {SQLITE_LOCKED, Cause::Busy},
        {SQLITE_LOCKED_SHAREDCACHE, Cause::Busy},
        {SQLITE_NOTADB, Cause::Damaged},
        {SQLITE_CORRUPT, Cause::Damaged},
        {SQLITE_CORRUPT_INDEX, Cause::Damaged},
        {SQLITE_IOERR, Cause::Other},
        {SQLITE_IOERR_SHORT_READ, Cause::Other},
        {SQLITE_IOERR_LOCK, Cause::Other},
        {SQLITE_CANTOPEN, Cause::Other},
        {SQLITE_CANTOPEN_ISDIR, Cause::Other},
        {SQLITE_PERM, Cause::Other},
        {SQLITE_READONLY, Cause::Other},
        {SQLITE_READONLY_DBMOVED, Cause::Moved},
        {SQLITE_FULL, Cause::Other},
    };
    for (const auto &d : durumlar) {
        const QString english = QString::fromUtf8(sqlite3_errstr(d.kod));
        SCOPED_TRACE(english.toStdString());
        EXPECT_EQ(DbFailure::cause(d.kod), d.neden);
        const QString neden = DbFailure::reason(d.kod);
        EXPECT_EQ(neden.isEmpty(), d.neden == Cause::None);
        if (d.neden != Cause::None) {
            EXPECT_FALSE(neden.contains(english, Qt::CaseInsensitive));
        }
        EXPECT_EQ(neden.contains(u"bozuk"), d.kod == SQLITE_CORRUPT || d.kod == SQLITE_CORRUPT_INDEX);
        // A failure handed on as SQLite's words alone is known by its code again.
        EXPECT_EQ(DbFailure::code(english + QStringLiteral(" (SELECT * FROM Ogrenciler)")),
                  d.neden == Cause::None ? 0 : d.kod & 0xff);
    }
    EXPECT_EQ(DbFailure::code(QStringLiteral("UNIQUE constraint failed: Dersler.DersKod")),
              SQLITE_CONSTRAINT);
    EXPECT_EQ(DbFailure::code(QStringLiteral("Veritabanı açık değil")), 0);
    EXPECT_EQ(DbFailure::code(QString()), 0);
    EXPECT_EQ(DbFailure::reasonWithCode(SQLITE_CORRUPT),
              QStringLiteral("veritabanı dosyası bozuk (hata kodu 11)"));
    EXPECT_EQ(DbFailure::reasonWithCode(SQLITE_OK), QString());
}

// A connection whose file was replaced under it (a backup restored) writes nothing into the file
// that is gone: SQLite refuses the write, and the program names why and what to do.
TEST(DbFailureCause, AWriteIntoAFileAnotherWasPutInPlaceOfIsRefusedAndNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sinav = dir.filePath(QStringLiteral("sinav.mdb"));
    const QString arsiv = dir.filePath(QStringLiteral("arsiv.mdb"));
    for (const QString &f : {sinav, arsiv}) {
        Db d;
        ASSERT_TRUE(d.open(f, Db::OpenMode::ReadWriteCreate));
        ASSERT_TRUE(d.exec(QStringLiteral("CREATE TABLE T (v TEXT)")));
    }
    Db db;
    ASSERT_TRUE(db.open(sinav));
    ASSERT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 0);
    ASSERT_EQ(::rename(QFile::encodeName(arsiv).constData(), QFile::encodeName(sinav).constData()), 0);
    EXPECT_FALSE(db.write([&] { return db.exec(QStringLiteral("INSERT INTO T (v) VALUES (?)"), {1}); }));
    EXPECT_EQ(db.lastErrorCode(), SQLITE_READONLY_DBMOVED);
    EXPECT_EQ(DbFailure::cause(db.lastErrorCode()), DbFailure::Cause::Moved);
    EXPECT_EQ(DbFailure::reason(db),
              QStringLiteral("veritabanı dosyasının yerine başka bir dosya kondu (bir yedek "
                             "geri yüklendi)"));
    EXPECT_EQ(DbFailure::causeSentence(db), DbFailure::movedSentence());
    EXPECT_EQ(DbFailure::fileSentence(db, sinav), DbFailure::movedSentence());
}

// The code of a failed opening is kept, so it is named by SQLite's finding, not its English.
TEST(DbFailureCause, AFailedOpeningKeepsSQLitesCode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Db db;
    // A path under a file cannot be made a database.
    QFile f(dir.filePath(QStringLiteral("dosya")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(db.open(dir.filePath(QStringLiteral("dosya/t.mdb")), Db::OpenMode::ReadWriteCreate));
    EXPECT_EQ(DbFailure::cause(db.lastErrorCode()), DbFailure::Cause::Other);
    EXPECT_EQ(db.lastErrorCode() & 0xff, SQLITE_CANTOPEN);
    EXPECT_EQ(DbFailure::fileSentence(db, dir.filePath(QStringLiteral("dosya/t.mdb"))),
              QStringLiteral("Veritabanı dosyası açılamadı."));
    Db yok;
    EXPECT_FALSE(yok.open(dir.filePath(QStringLiteral("yok.mdb"))));
    EXPECT_EQ(DbFailure::fileSentence(yok, dir.filePath(QStringLiteral("yok.mdb"))),
              QStringLiteral("Dosya bulunamadı."));
}
