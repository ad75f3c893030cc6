// The fetch of many students' results: stand-ins never sent, failures counted with their reason
// instead of a box each, a stop between two queries, and the closing box's counts.

#include "KayitliIlerleme.h"
#include "NationalFixture.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/YgsSonucModule.h"
#include "national/SonucAlimi.h"
#include "national/YgsHavuzu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace YgsSonucModule;

namespace {

const QString kA = u"11111111110"_s;
const QString kB = u"22222222220"_s;
const QString kC = u"33333333330"_s;

class SonucAlimiTest : public NationalTest
{
protected:
    void SetUp() override
    {
        NationalTest::SetUp();
        addStudent(1, u"Ali"_s, u"Yılmaz"_s, kA, u"sifreA"_s);
        addStudent(10, u"Can"_s, u"Er"_s, u"10"_s, u"sifre10"_s); // read without an identity number
        addStudent(2, u"Bora"_s, u"Kaya"_s, kB, u"sifreB"_s);
        addStudent(3, u"Cem"_s, u"Ak"_s, kC, u"sifreC"_s);
        ASSERT_TRUE(YgsSonucAc());
        m_exam = aktifSinavOku();
    }
    void TearDown() override
    {
        m_exam.reset();
        YgsSonucKapat();
        NationalTest::TearDown();
    }
    AlimSonucu al(const QStringList &anahtarlar, RunProgress &ilerleme, QList<int> *yazilan = nullptr)
    {
        QList<AlinacakSatir> satirlar;
        for (int i = 0; i < anahtarlar.size(); ++i)
            satirlar.append({i + 1, anahtarlar[i]});
        return SonuclariAl(*gYgsSonucVeritabani, m_exam.get(), satirlar, ilerleme,
                           [yazilan](int satir, const QString &) {
                               if (yazilan)
                                   yazilan->append(satir);
                           });
    }
    std::unique_ptr<Db> m_exam;
};

} // namespace

// A stand-in (the student number a sheet without an identity number keeps in its place) is never
// sent as an identity number: it is counted, and so is every failed query with its reason.
TEST_F(SonucAlimiTest, StandInsAreSkippedAndFailuresCountedWithTheirReason)
{
    fake->answers.insert(kA, osymCevabi(kA, u"Ali Yılmaz"_s, {u"10"_s}));
    KayitliIlerleme ilerleme;
    QList<int> yazilan;
    const AlimSonucu s = al({kA, u"10"_s, kB, kC, u"0123456789X"_s}, ilerleme, &yazilan);
    ASSERT_EQ(fake->asked.size(), 3);
    EXPECT_EQ(fake->asked[0], qMakePair(kA, u"sifreA"_s));
    EXPECT_EQ(fake->asked[1], qMakePair(kB, u"sifreB"_s));
    EXPECT_EQ(fake->asked[2], qMakePair(kC, u"sifreC"_s));
    EXPECT_EQ(s.alinan, 1);
    EXPECT_EQ(s.atlanan, 2);
    EXPECT_EQ(s.alinamayan, 2);
    EXPECT_EQ(s.nedenler, (QList<QPair<QString, int>>{{u"no answer"_s, 2}}));
    EXPECT_FALSE(s.durduruldu);
    EXPECT_EQ(yazilan, QList<int>{1});
    EXPECT_EQ(poolValue(kA, u"TrkDogru"_s).toInt(), 10);
    EXPECT_EQ(ilerleme.adim, 5);
    EXPECT_EQ(ilerleme.bitti, 1);

    const QString ozet = AlimOzeti(s);
    EXPECT_TRUE(ozet.startsWith(u"YGS Sonuçlarının Internetten Alınma İşlemi Bitti; bazı öğrencilerin "
                                "sonuçları alınamadı."_s))
        << ozet.toStdString();
    EXPECT_TRUE(ozet.contains(u"Alınan: 1 öğrenci"_s));
    EXPECT_TRUE(ozet.contains(u"Alınamayan: 2 öğrenci"_s));
    EXPECT_TRUE(ozet.contains(u"Sorgulanmayan: 2 öğrenci"_s));
    EXPECT_TRUE(ozet.contains(u"- no answer (2 öğrenci)"_s));
    EXPECT_FALSE(ozet.contains(u"sifre"_s));
}

// None taken is never told as done; everything taken is.
TEST_F(SonucAlimiTest, TheClosingTextSaysWhetherAnythingWasTaken)
{
    KayitliIlerleme ilerleme;
    const AlimSonucu hicbiri = al({kB, kC}, ilerleme);
    EXPECT_EQ(hicbiri.alinan, 0);
    EXPECT_TRUE(
        AlimOzeti(hicbiri).startsWith(u"YGS Sonuçları Internetten Alınamadı.\r\n\r\nAlınan: 0 öğrenci"_s));
    EXPECT_FALSE(AlimOzeti(hicbiri).contains(u"Tamamlandı"_s));

    fake->answers.insert(kB, osymCevabi(kB, u"Bora Kaya"_s, {u"1"_s}));
    fake->answers.insert(kC, osymCevabi(kC, u"Cem Ak"_s, {u"2"_s}));
    const AlimSonucu hepsi = al({kB, kC}, ilerleme);
    EXPECT_EQ(hepsi.alinan, 2);
    EXPECT_EQ(AlimOzeti(hepsi), u"YGS Sonuçlarının Internetten Alınma İşlemi Tamamlandı."_s);
}

// A stop is seen before the next query: the rest is not tried, and is counted.
TEST_F(SonucAlimiTest, AStopEndsTheRunBeforeTheNextQuery)
{
    KayitliIlerleme ilerleme;
    ilerleme.durAdimi = 1;
    const AlimSonucu s = al({kA, kB, kC}, ilerleme);
    EXPECT_EQ(fake->asked.size(), 1);
    EXPECT_TRUE(s.durduruldu);
    EXPECT_EQ(s.yapilmayan, 2);
    EXPECT_EQ(ilerleme.bitti, 1);
    const QString ozet = AlimOzeti(s);
    EXPECT_TRUE(ozet.startsWith(u"YGS Sonuçlarının Internetten Alınması Durduruldu."_s));
    EXPECT_TRUE(ozet.contains(u"Durdurulduğu için sorgulanmayan: 2 öğrenci"_s));
}
