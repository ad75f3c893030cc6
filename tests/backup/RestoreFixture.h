#pragma once

// The restore's fixtures: an archive of the program folder and a restore killed at a chosen step
// (RestoreKillTest), or one whose own undo is stuck (StuckUndoTest).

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

// ---- Killed at every step -------------------------------------------------------------------

// Runs the body in a child process that kills itself at step `killAt` of the restore's steps
// (0: never). True when the child was killed, false when it ran to its end.
inline bool runKilledAt(int killAt, const std::function<void()> &body)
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

inline void copyTree(const QString &from, const QString &to)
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
