// Two desks (two processes) saving one scored exam's settings at the same moment: the second desk
// saves while the first is inside its save's transaction, past the check of the exam's results
// and at its first written row. Whatever a desk is told was written is in the file; the other is
// told the file is busy, never that its change was written when it was lost.

#include "definition/SinavAyarlari.h"

#include "ExamFixture.h"
#include "OtherDesk.h"
#include "PuanlanmisSinav.h"

#include "core/AyarKaydi.h"
#include "core/Db.h"
#include "core/DbFailure.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Runs `step` at the first row the connection writes.
class AtFirstRow
{
public:
    AtFirstRow(Db &db, std::function<void()> step)
        : m_db(db)
        , m_step(std::move(step))
    {
        sqlite3_update_hook(m_db.handle(), &AtFirstRow::hook, this);
    }
    ~AtFirstRow() { sqlite3_update_hook(m_db.handle(), nullptr, nullptr); }
    Q_DISABLE_COPY_MOVE(AtFirstRow)

private:
    static void hook(void *self, int, const char *, const char *, sqlite3_int64)
    {
        auto *a = static_cast<AtFirstRow *>(self);
        if (a->m_step)
            std::exchange(a->m_step, nullptr)();
    }
    Db &m_db;
    std::function<void()> m_step;
};

class TwoDesksSaveTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        exam = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(exam);
        puanlanmisIsaretle(*exam);
    }
    void TearDown() override
    {
        exam.reset();
        ActiveExamTest::TearDown();
    }
    std::unique_ptr<Db> exam;
};

TEST_F(TwoDesksSaveTest, TheDeskToldWrittenHasItsChangeInTheFile)
{
    KorvenModule::ExamSettings filled;
    ASSERT_TRUE(KorvenModule::readExamSettings(*exam, filled));
    AyarKaydi::Anlik anlik;
    anlik.doldu(SinavAyarlari::Degerler(filled), SinavAyarlari::Degerler(filled));
    KorvenModule::ExamSettings screen = filled;
    screen.yanlisDogruOrani = filled.yanlisDogruOrani == 6 ? 3 : 6;
    const int display = filled.puanGorunumu == 2 ? 1 : 2;

    QString other;
    SinavAyarlari::Kayit k;
    {
        const AtFirstRow atFirstRow(*exam, [&] {
            other = otherDeskSavesSetting(QFileInfo(exam->path()).absoluteFilePath(), u"display"_s, display);
        });
        k = SinavAyarlari::DegisenleriYaz(*exam, anlik, screen);
    }
    ASSERT_FALSE(other.isEmpty());

    KorvenModule::ExamSettings now;
    ASSERT_TRUE(KorvenModule::readExamSettings(*exam, now));
    if (k.sonuc == SinavAyarlari::Kayit::Sonuc::Yazildi)
        EXPECT_EQ(now.yanlisDogruOrani, screen.yanlisDogruOrani) << "this desk was told its save was written";
    else
        EXPECT_EQ(DbFailure::cause(exam->lastErrorCode()), DbFailure::Cause::Busy)
            << exam->lastError().toStdString();
    if (other == u"written"_s)
        EXPECT_EQ(now.puanGorunumu, display) << "the other desk was told its save was written";
    else
        EXPECT_TRUE(other.startsWith(u"busy "_s)) << other.toStdString();
    // The first desk holds the file from its save's start to its end: the second is the later one.
    EXPECT_EQ(k.sonuc, SinavAyarlari::Kayit::Sonuc::Yazildi) << exam->lastError().toStdString();
    EXPECT_TRUE(other.startsWith(u"busy "_s)) << other.toStdString();
}

} // namespace
