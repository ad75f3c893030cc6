// The work the program does at start-up before it opens a database: a restore that was stopped
// during its swap is finished first, so the common database opened is the restored one.

#include "app/KomutPencereleri.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/KorvenStartup.h"

#include "MsgBoxScript.h"
#include "ProgramFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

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
};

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
