#include "core/GenelModule.h"
#include "core/Globals.h"
#include "core/KorvenStartup.h"
#include "core/ProgramEnd.h"

#include "ProgramFolderFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QSysInfo>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

using namespace KorvenModule;

class StartupTest : public ProgramFolderTest
{
};

TEST_F(StartupTest, ASecondCopyFindsTheFolderLocked)
{
    ProgramKilidi ilk;
    ASSERT_TRUE(ilk.al(gProgramYolu));
    // Another process sees the lock file of a live owner.
    QLockFile ikinci(gProgramYolu + QStringLiteral("/korven.lock"));
    EXPECT_FALSE(ikinci.tryLock(0));
    ilk.birak();
    EXPECT_TRUE(ikinci.tryLock(0));
    ikinci.unlock();
    ProgramKilidi tekrar;
    EXPECT_TRUE(tekrar.al(gProgramYolu));
    ProgramKilidi ucuncu;
    EXPECT_FALSE(ucuncu.al(gProgramYolu));
    EXPECT_FALSE(ucuncu.yazilamadi());
}

// The lock file leaves with the copy that held it: a normal end (the program leaves through
// ProgramEnd, which calls exit(), so no local object is destroyed) removes it, and a lock left by
// a copy that died is taken over by the next one.
TEST_F(StartupTest, TheLockFileLeavesWithItsCopy)
{
    const QString dosya = gProgramYolu + QStringLiteral("/korven.lock");
    {
        ProgramKilidi kilit;
        ASSERT_TRUE(kilit.al(gProgramYolu));
        EXPECT_TRUE(QFileInfo::exists(dosya));
    }
    EXPECT_FALSE(QFileInfo::exists(dosya)) << "released by its owner";

    EXPECT_EXIT(
        {
            ProgramKilidi kilit;
            if (!kilit.al(gProgramYolu))
                std::_Exit(3);
            setProgramEndHandler(nullptr);
            ProgramEnd();
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_FALSE(QFileInfo::exists(dosya)) << "removed at the program's end";

    EXPECT_EXIT(
        {
            ProgramKilidi kilit;
            std::_Exit(kilit.al(gProgramYolu) ? 4 : 3);
        },
        ::testing::ExitedWithCode(4), "");
    ASSERT_TRUE(QFileInfo::exists(dosya)) << "left behind by a copy that died";
    ProgramKilidi sonraki;
    EXPECT_TRUE(sonraki.al(gProgramYolu));
}

// A lock whose owner cannot be read (a power cut leaves it empty; a damaged disk leaves
// anything) is judged as a dead owner's: it is taken over and the program starts, while a live
// copy's lock still holds.
TEST_F(StartupTest, ALockThatNamesNoOwnerIsTakenOverAsADeadOwnersIs)
{
    const QString dosya = gProgramYolu + QStringLiteral("/korven.lock");
    const QByteArray kilitler[] = {"", "\x01\x02zz\xFF\r\n", "korven\n\n", QByteArray(4096, '\0')};
    for (const QByteArray &icerik : kilitler) {
        writeFile(QStringLiteral("korven.lock"), icerik);
        ProgramKilidi kilit;
        EXPECT_TRUE(kilit.al(gProgramYolu)) << icerik.left(16).toHex().toStdString();
        EXPECT_FALSE(kilit.yazilamadi());
        EXPECT_FALSE(kilit.kilitOkunamadi());
        EXPECT_TRUE(kilit.baskaBilgisayar().isEmpty());
        // The lock is this copy's now: a second copy finds it held.
        ProgramKilidi ikinci;
        EXPECT_FALSE(ikinci.al(gProgramYolu));
        EXPECT_FALSE(ikinci.kilitOkunamadi());
        kilit.birak();
        EXPECT_FALSE(QFileInfo::exists(dosya));
    }

    // The same check as for a dead owner: a live owner keeps its file locked, so even a lock of
    // it that reads as garbage is never removed.
    QLockFile canli(dosya);
    ASSERT_TRUE(canli.tryLock(0));
    writeFile(QStringLiteral("korven.lock"), "bozuk");
    ProgramKilidi kilit;
    EXPECT_FALSE(kilit.al(gProgramYolu));
    EXPECT_FALSE(kilit.yazilamadi());
    EXPECT_FALSE(kilit.kilitOkunamadi());
    EXPECT_TRUE(QFileInfo::exists(dosya));
    canli.unlock();
}

// A lock with this computer's name written under another machine id (a folder copied from a
// computer of the same name, or two of one name sharing it) is one QLockFile never judges stale.
// Unless its owner runs the program here, it is asked about as another computer's lock instead of
// ending the start in silence; a copy that does run here still keeps a second one out.
TEST_F(StartupTest, ALockOfThisComputersNameFromAnotherMachineIsAskedAboutUnlessItsCopyRunsHere)
{
    const QString dosya = gProgramYolu + QStringLiteral("/korven.lock");
    const QString buBilgisayar = QSysInfo::machineHostName();
    const QByteArray baskaMakine = QSysInfo::machineUniqueId() == "0123456789abcdef0123456789abcdef"
                                       ? QByteArray("fedcba9876543210fedcba9876543210")
                                       : QByteArray("0123456789abcdef0123456789abcdef");
    const auto kilitYaz = [&](qint64 pid, const QString &uygulama) {
        writeFile(QStringLiteral("korven.lock"), QByteArray::number(pid) + '\n' + uygulama.toUtf8() + '\n'
                                                     + buBilgisayar.toUtf8() + '\n' + baskaMakine
                                                     + "\nbaska-acilis\n");
    };
    const auto kilidiOku = [&] {
        QFile f(dosya);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    QProcess biten;
    biten.start(QStringLiteral("true"), {});
    ASSERT_TRUE(biten.waitForStarted());
    const qint64 bitenPid = biten.processId();
    ASSERT_TRUE(biten.waitForFinished());
    QProcess baskaProgram;
    baskaProgram.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(baskaProgram.waitForStarted());
    const qint64 canliPid = baskaProgram.processId();
    const QString buProgram = QFileInfo(QCoreApplication::applicationFilePath()).fileName();

    struct Sahip
    {
        const char *durum;
        qint64 pid;
        QString uygulama;
    };
    const Sahip calismayanlar[] = {
        {"its process has ended", bitenPid, buProgram},
        {"its number now runs another program", canliPid, buProgram},
        {"it names this process, which holds no lock", QCoreApplication::applicationPid(), buProgram},
    };
    for (const Sahip &s : calismayanlar) {
        SCOPED_TRACE(s.durum);
        kilitYaz(s.pid, s.uygulama);
        ProgramKilidi kilit;
        EXPECT_FALSE(kilit.al(gProgramYolu)) << "never taken without asking";
        EXPECT_FALSE(kilit.yazilamadi());
        EXPECT_EQ(kilit.baskaBilgisayar(), buBilgisayar);
        EXPECT_TRUE(kilit.buBilgisayarinAdiyla());
        ASSERT_TRUE(kilit.devral(gProgramYolu));
        EXPECT_FALSE(kilidiOku().contains(baskaMakine));
        ProgramKilidi ikinci;
        EXPECT_FALSE(ikinci.al(gProgramYolu));
        EXPECT_TRUE(ikinci.baskaBilgisayar().isEmpty()) << "the copy that took it over runs here";
        kilit.birak();
    }

    // The program the lock names runs under that number here: a running copy, no question.
    kilitYaz(canliPid, QStringLiteral("sleep"));
    ProgramKilidi kilit;
    EXPECT_FALSE(kilit.al(gProgramYolu));
    EXPECT_FALSE(kilit.yazilamadi());
    EXPECT_TRUE(kilit.baskaBilgisayar().isEmpty());
    EXPECT_TRUE(kilidiOku().contains(baskaMakine));
    baskaProgram.kill();
    baskaProgram.waitForFinished();
}

TEST_F(StartupTest, AFolderThatTakesNoLockIsToldApartFromARunningCopy)
{
    writeFile(QStringLiteral("dosya"), "x");
    ProgramKilidi kilit;
    EXPECT_FALSE(kilit.al(path(QStringLiteral("dosya/alt"))));
    EXPECT_TRUE(kilit.yazilamadi());
}

TEST_F(StartupTest, AccessWordsAreSettingsWithTheirDefaults)
{
    gGirisSozcugu.clear();
    gYedekSifresi.clear();
    ErisimSozcukleriniOku();
    EXPECT_EQ(gGirisSozcugu, QStringLiteral("Lkcsn"));
    EXPECT_EQ(gYedekSifresi, QStringLiteral("lkcsn"));
    EXPECT_EQ(GenelModule::IniOkuYaz(QStringLiteral("GET"), AyarDosyasi(), QStringLiteral("Erisim"),
                                     QStringLiteral("YedekSifresi")),
              QStringLiteral("lkcsn"));
    GenelModule::IniOkuYaz(QStringLiteral("WRITE"), AyarDosyasi(), QStringLiteral("Erisim"),
                           QStringLiteral("GirisSozcugu"), QStringLiteral("Baska"));
    ErisimSozcukleriniOku();
    EXPECT_EQ(gGirisSozcugu, QStringLiteral("Baska"));
    // The database password keeps its default and is never written out; a set one is read.
    EXPECT_EQ(gVeritabaniSifresi, QStringLiteral("KELVOPAZRIMSYB"));
    EXPECT_EQ(GenelModule::IniOkuYaz(QStringLiteral("GET"), AyarDosyasi(), QStringLiteral("Erisim"),
                                     QStringLiteral("VeritabaniSifresi")),
              QString());
    GenelModule::IniOkuYaz(QStringLiteral("WRITE"), AyarDosyasi(), QStringLiteral("Erisim"),
                           QStringLiteral("VeritabaniSifresi"), QStringLiteral("yeni"));
    ErisimSozcukleriniOku();
    EXPECT_EQ(gVeritabaniSifresi, QStringLiteral("yeni"));
}

TEST_F(StartupTest, VersionAndUpdaterCommandLines)
{
    EXPECT_EQ(VersiyonNumarasi(QStringLiteral("1.06.0003")), QStringLiteral("1.6.3"));
    EXPECT_EQ(VersiyonNumarasi(QStringLiteral("1.0")), QStringLiteral("1.0.0"));
    EXPECT_EQ(GuncellemeArgumanlari(GuncellemeKanali::Internet, QStringLiteral("1.6.3")),
              (QStringList{QStringLiteral("ztv2000"), QStringLiteral("47")}));
    EXPECT_EQ(GuncellemeArgumanlari(GuncellemeKanali::CD, QStringLiteral("1.6.3")),
              (QStringList{QStringLiteral("zentacd"), QStringLiteral("471.6.3")}));
    EXPECT_TRUE(GuncellemeProgrami().isEmpty());
    writeFile(QStringLiteral("Update.exe"), "x");
    EXPECT_EQ(GuncellemeProgrami(), path(QStringLiteral("Update.exe")));
}

} // namespace
