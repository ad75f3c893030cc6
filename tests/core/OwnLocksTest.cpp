// What the results' stamps read of a database file while a connection of this process writes it:
// the write keeps its locks, and another process (another desk, another program) is refused until
// it ends. Each stamp reads the file as the exam, the catalog, a linked exam or the pool while its
// write transaction is open, then the other process tries to write the file without waiting.

#include "ExamFixture.h"
#include "OtherDesk.h"
#include "PuanlanmisSinav.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SonucDurumu.h"
#include "core/YgsSonucModule.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

class OwnLocksTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        exam = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(exam);
    }
    void TearDown() override
    {
        exam.reset();
        ActiveExamTest::TearDown();
    }
    static int userVersion(Db &db) { return db.scalar(u"PRAGMA user_version"_s).toInt(); }

    std::unique_ptr<Db> exam;
};

TEST_F(OwnLocksTest, AStampReadInsideAWriteKeepsItsLocks)
{
    const int linkedId = addExam(2011, 2);
    std::unique_ptr<Db> linked = KorvenModule::OpenSinavMDB(linkedId);
    ASSERT_TRUE(linked);
    ASSERT_TRUE(YgsSonucModule::YgsSonucDosyaHazirla());
    Db pool;
    ASSERT_TRUE(pool.open(YgsSonucModule::YgsSonucYolu()));
    // The exam is scored (the results' check reads its digest), and each case on it has a
    // connection of its own, which has read no digest yet.
    puanlanmisIsaretle(*exam);
    std::unique_ptr<Db> digest = KorvenModule::OpenSinavMDB(gSinavID);
    std::unique_ptr<Db> save = KorvenModule::OpenSinavMDB(gSinavID);
    std::unique_ptr<Db> window = KorvenModule::OpenSinavMDB(gSinavID);
    ASSERT_TRUE(digest && save && window);

    struct Case
    {
        const char *name;
        Db *writer;                  // the connection whose write transaction is open
        std::function<bool()> stamp; // what reads the stamps meanwhile
    };
    const Case cases[] = {
        {"the exam's digest in its own write", digest.get(),
         [&] { return SonucDurumu::GirdiOzeti(*digest).has_value(); }},
        {"whether the results stand, as a save asks first in its write", save.get(),
         [&] { return SonucDurumu::SonuclarGuncel(*save) == std::optional<bool>(true); }},
        {"a window's reading of the results while a run writes the exam", exam.get(),
         [&] { return SonucDurumu::Oku(*window).has_value() && !SonucDurumu::Damga(*window).isEmpty(); }},
        {"the exam's type in the catalog the program writes", gAnaVeritabani,
         [&] { return SonucDurumu::SinavTuru(gSinavID).has_value(); }},
        {"a linked exam the program writes", linked.get(),
         [&] {
             SonucDurumu::Kaynaklar k;
             k.sinavlar = {linkedId};
             return SonucDurumu::KaynaklariOzetle(*exam, k).size() == 2;
         }},
        {"the pool the program writes", &pool,
         [&] {
             SonucDurumu::Kaynaklar k;
             k.havuz = true;
             return SonucDurumu::KaynaklariOzetle(*exam, k).size() == 2;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Db &writer = *c.writer;
        const QString file = QFileInfo(writer.path()).absoluteFilePath();
        QString other;
        EXPECT_TRUE(writer.write([&] {
            if (!writer.exec(u"PRAGMA user_version = 7"_s) || !c.stamp())
                return false;
            other = otherDeskWrites(file);
            return true;
        })) << writer.lastError().toStdString();
        EXPECT_TRUE(other.startsWith(u"busy "_s)) << other.toStdString();
        EXPECT_EQ(userVersion(writer), 7);
    }
}

} // namespace
