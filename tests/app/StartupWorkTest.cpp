// The start of the program after a copy of it was killed half-way through a backup or a
// restore: a restore stopped during its swap is finished before the common database opens, and
// what a killed run left behind goes, and nothing else.

#include "app/KomutPencereleri.h"
#include "MsgBoxScript.h"
#include "ProgramFolderFixture.h"
#include "backup/BackupFiles.h"
#include "backup/BackupRun.h"
#include "core/Db.h"
#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/KarneDosyalari.h"
#include "core/KorvenStartup.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

class StartupWorkTest : public ProgramFolderTest
{
protected:
    void TearDown() override
    {
        KorvenModule::AcilisIsleriniTemizle();
        KorvenModule::CloseSabitMDB();
        ProgramFolderTest::TearDown();
    }

    // Runs `copy`, which reads the named pipe `source`, in a child process and kills it once it
    // has read the first bytes: the copy is then half-way, as in a program killed while it copies
    // a large file.
    void killWhileCopying(const QString &source, const std::function<void()> &copy)
    {
        QDir().mkpath(QFileInfo(source).absolutePath());
        ASSERT_EQ(mkfifo(QFile::encodeName(source).constData(), 0600), 0);
        const pid_t child = fork();
        if (child == 0) {
            copy();
            _exit(0);
        }
        ASSERT_GT(child, 0);
        // The child waits for the writer of the pipe, then for more bytes than it is given.
        QDeadlineTimer deadline(20000);
        int fd = -1;
        while (fd < 0 && !deadline.hasExpired()) {
            fd = ::open(QFile::encodeName(source).constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                QThread::msleep(5);
        }
        EXPECT_GE(fd, 0);
        const QByteArray bytes(16 * 1024, 'x');
        EXPECT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), bytes.size());
        int waiting = 1;
        while (waiting > 0 && !deadline.hasExpired() && ioctl(fd, FIONREAD, &waiting) == 0)
            QThread::msleep(5);
        EXPECT_EQ(waiting, 0) << "the copy never began";
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ::close(fd);
    }

    QByteArray fileBytes(const QString &relative) const
    {
        QFile f(path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
    }
    // Every file under the program folder, relative to it.
    QStringList files() const
    {
        QStringList found;
        QDirIterator it(path(QString()), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(path(QString())).relativeFilePath(it.next());
        found.sort();
        return found;
    }
};

TEST_F(StartupWorkTest, WhatAKilledBackupOrRestoreLeftIsRemovedAtTheNextStart)
{
    // A disk backup killed while it put its archive into a folder of the user's choice. Where
    // the file system keeps unfinished files nameless nothing is left there; elsewhere (a FAT
    // stick) the passing copy has its name.
    const QString hedef = path(u"usb"_s);
    QDir().mkpath(hedef);
    killWhileCopying(Backup::workFolder() + u"/YEDEK_8.ZIP"_s, [&] {
        QString hata;
        Backup::placeArchive(Backup::workFolder() + u"/YEDEK_8.ZIP"_s, hedef, &hata);
    });
    writeFile(u"usb/YEDEK_8.ZIP.~Ab12Cd.tmp"_s, "yarim");
    // A restore killed while it wrote an exam's database over the old one.
    QDir().mkpath(path(u"Data/2026"_s));
    killWhileCopying(path(u"boru"_s),
                     [&] { GenelModule::replaceFile(path(u"boru"_s), path(u"Data/2026/SINAV001.MDB"_s)); });
    QFile::remove(path(u"boru"_s));
    writeFile(u"Data/2026/SINAV001.MDB.~Qw34Er.tmp"_s, "yarim");
    writeFile(u"Sabit.mdb.~Zx56Cv.tmp"_s, "yarim");
    // The snapshots of a backup in the work folder, a template copy of an older version and a
    // piece being written onto a floppy.
    writeFile(u"Data/YEDEK/TEMP/2026/SINAV001.MDB"_s, "anlik kopya");
    writeFile(u"Data/2026/qt_temp.Ab12Cd"_s, "yarim");
    writeFile(u"disket/YEDEK_8.ZIP.3.#.~Xy98Zt.tmp"_s, "yarim");
    writeFile(u"Ayarlar.ini"_s, "[Yedek]\r\nDisketKlasoru=" + QFile::encodeName(path(u"disket"_s)) + "\r\n");
    // What is not a passing copy of the program's stays, wherever it is.
    const QStringList kalanlar = {
        u"Data/2026/SINAV001.MDB"_s, u"Data/2026/SINAV002.MDB.deleted"_s,
        u"Data/YEDEK/YEDEK_1.ZIP"_s, u"Data/YEDEK/YEDEK_1.ZIP.eskisi"_s,
        u"disket/YEDEK_8.ZIP.2"_s,   u"disket/notlar.txt"_s,
        u"usb/YEDEK_8.ZIP"_s,        u"usb/notlar.tmp"_s,
        u"usb/qt_temp.Ab12Cd"_s, // another program's, in a folder that is not the program's own
    };
    for (const QString &k : kalanlar)
        writeFile(k, "kalir");

    registerStartupWork();
    ASSERT_TRUE(KorvenModule::AcilisHazirla());

    for (const QString &k : kalanlar)
        EXPECT_EQ(fileBytes(k), "kalir") << k.toStdString();
    EXPECT_TRUE(QDir(Backup::workFolder()).isEmpty());
    QStringList gecici = files().filter(u"qt_temp"_s) + files().filter(u".tmp"_s);
    gecici.removeAll(u"usb/notlar.tmp"_s);
    gecici.removeAll(u"usb/qt_temp.Ab12Cd"_s);
    EXPECT_EQ(gecici, QStringList());
}

// A send ended by a signal (a logout during it) leaves its cards, the students' results, in the
// program's card folder: the next start deletes them before anyone logs in. Nothing else goes: a
// file of another name there, one in a folder below it, a link named like a card and what it
// points at, a card's name outside the folder; nor, where the folder is itself a link, what lies
// where it points.
TEST_F(StartupWorkTest, TheCardsAStoppedSendLeftGoAtTheNextStart)
{
    const QStringList kartlar = {u"TEMP/1_15.03.2011_12.PDF"_s, u"TEMP/60_15.03.2011_12.PDF"_s,
                                 u"TEMP/1700_01.02.2012_7.PDF"_s, u"TEMP/3__0.PDF"_s};
    for (const QString &k : kartlar)
        writeFile(k, "%PDF");
    const QStringList kalanlar = {
        u"TEMP/notlar.txt"_s,
        u"TEMP/1_15.03.2011_12.pdf"_s, // not a name the program gives
        u"TEMP/1_15.03.2011_12.PDF.yedek"_s,
        u"TEMP/x1_15.03.2011_12.PDF"_s,
        u"TEMP/alt/2_15.03.2011_12.PDF"_s, // in a folder below
        u"1_15.03.2011_12.PDF"_s,          // outside the card folder
        u"disarida/5_15.03.2011_12.PDF"_s,
    };
    for (const QString &k : kalanlar)
        writeFile(k, "kalir");
    const QString bag = path(u"TEMP/4_15.03.2011_12.PDF"_s);
    ASSERT_TRUE(QFile::link(path(u"disarida/5_15.03.2011_12.PDF"_s), bag));

    registerStartupWork();
    ASSERT_TRUE(KorvenModule::AcilisHazirla());

    for (const QString &k : kartlar)
        EXPECT_FALSE(QFileInfo::exists(path(k))) << k.toStdString();
    for (const QString &k : kalanlar)
        EXPECT_EQ(fileBytes(k), "kalir") << k.toStdString();
    EXPECT_TRUE(QFileInfo(bag).isSymLink());

    // The card folder a link to another folder: what lies there is not the program's to delete.
    ASSERT_TRUE(QDir(path(u"TEMP"_s)).removeRecursively());
    writeFile(u"baska/6_15.03.2011_12.PDF"_s, "kalir");
    ASSERT_TRUE(QFile::link(path(u"baska"_s), path(u"TEMP"_s)));
    EXPECT_EQ(KarneDosyalari::kalanlariSil(), 0);
    EXPECT_EQ(fileBytes(u"baska/6_15.03.2011_12.PDF"_s), "kalir");
}

TEST_F(StartupWorkTest, ARestoreStoppedDuringItsSwapIsFinishedBeforeTheCommonDatabaseOpens)
{
    ASSERT_TRUE(KorvenModule::SabitSablonuHazirla());
    const QString sabit = path(QStringLiteral("Sabit.mdb"));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("Sabit.mdx")), sabit));
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("Sabit.mdx")), sabit + QStringLiteral(".geriyukleme")));
    {
        Db yeni;
        ASSERT_TRUE(yeni.open(sabit + QStringLiteral(".geriyukleme")));
        ASSERT_TRUE(yeni.exec(QStringLiteral("CREATE TABLE GeriYuklenen (v TEXT)")));
    }
    writeFile(QStringLiteral("YEDEK_AC.JRN"), "KORVEN GERI YUKLEME 1\nDEGISIM\nSabit.mdb\n");
    writeFile(QStringLiteral("Data/YEDEK/TEMP/2026/SINAV001.MDB"), "yarim");

    registerStartupWork();
    MsgBoxScript boxes;
    boxes.expect(QStringLiteral("Yarıda kalan yedek geri yükleme işlemi tamamlandı"));
    ASSERT_TRUE(KorvenModule::AcilisHazirla());
    EXPECT_EQ(boxes.count(), 1);
    ASSERT_NE(gAnaVeritabani, nullptr);
    EXPECT_EQ(gAnaVeritabani
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'GeriYuklenen'"))
                  .toInt(),
              1);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("YEDEK_AC.JRN"))));
    EXPECT_FALSE(QFileInfo::exists(sabit + QStringLiteral(".geriyukleme")));
    EXPECT_TRUE(QDir(path(QStringLiteral("Data/YEDEK/TEMP"))).isEmpty());
}

} // namespace
