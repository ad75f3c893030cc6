// Class and institution ranks of the stored scores.

#include "scoring/PuanHesabiModule.h"
#include "core/RunProgress.h"

#include "SinavFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace PuanHesabiModule;

namespace {

// Writes scores straight into Puanlar, so the ranking is tested without a scoring run before it.
// Ranks are read through toInt, so a rank of 0 and an empty one look alike here.
class SiralamaTest : public SinavTest
{
protected:
    // A student with one score of a type; returns the student.
    int puanli(const QString &sinif, const QString &sube, int kurum, const QVariant &puan, int tip = 1)
    {
        const int o = ogrenci(sinif, sube, kurum);
        puanEkle(o, tip, puan);
        return o;
    }
    void puanEkle(int o, int tip, const QVariant &puan)
    {
        EXPECT_TRUE(m_db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, ?, ?)"_s,
                               {o, tip, puan}));
    }
    int sinifSirasi(int o, int tip = 1) { return puanSatiri(o, tip)[u"SiraSinif"].toInt(); }
    int kurumSirasi(int o, int tip = 1) { return puanSatiri(o, tip)[u"SiraKurum"].toInt(); }
};

// Asks to stop as soon as the class pass reports progress above 0, and not in the institution
// pass, whose begin clears m_sinif. It knows the class pass by the word "Sınıf" in the title, so
// the stop test depends on that wording.
class StopInClassPass : public RunProgress
{
public:
    void begin(const QString &title, const QString &, int) override { m_sinif = title.contains(u"Sınıf"); }
    void setDone(int done) override { m_done = done; }
    bool stopRequested() const override { return m_sinif && m_done > 0; }
    void end() override {}

private:
    bool m_sinif = false;
    int m_done = 0;
};

} // namespace

TEST_F(SiralamaTest, CompetitionRanksWithinClass)
{
    struct Case
    {
        QList<QVariant> puanlar;
        QList<int> siralar;
    };
    // Equal scores share a rank and the next one is skipped: 395.1, 410, 480.512, 410 give 4, 2,
    // 1, 2. A 0 is ranked once someone in the group scored above it, and scores that differ in the
    // third decimal do not tie.
    const Case cases[] = {
        {{395.1, 410, 480.512, 410}, {4, 2, 1, 2}},
        {{0, 350, 0}, {2, 1, 2}},
        {{0, QVariant()}, {0, 0}}, // no score at all: rank 0 throughout
        {{500, 450, 500}, {1, 3, 1}},
        {{350.124, 350.125}, {2, 1}},
    };
    int sinif = 1;
    QList<QList<int>> ogrenciler;
    for (const Case &c : cases) {
        QList<int> ids;
        // The running number serves as both class and institution, which keeps the cases apart in
        // the single ranking call below.
        for (const QVariant &p : c.puanlar)
            ids.append(puanli(QString::number(sinif), u"A"_s, sinif, p));
        ogrenciler.append(ids);
        ++sinif;
    }
    PuanSiralamasi();
    for (int i = 0; i < int(std::size(cases)); ++i)
        for (int j = 0; j < ogrenciler[i].size(); ++j) {
            EXPECT_EQ(sinifSirasi(ogrenciler[i][j]), cases[i].siralar[j]) << "case " << i << " row " << j;
            // Each class is an institution of its own here.
            EXPECT_EQ(kurumSirasi(ogrenciler[i][j]), cases[i].siralar[j]) << "case " << i << " row " << j;
        }
}

TEST_F(SiralamaTest, ClassIsTrimmedLevelAndBranchAndTypesAreRankedApart)
{
    const int a = puanli(u"12"_s, u"A"_s, 1, 300);
    const int b = puanli(u" 12 "_s, u"A "_s, 1, 400); // same class once trimmed
    const int c = puanli(u"12"_s, u"B"_s, 1, 350);
    const int d = puanli(u"11"_s, u"A"_s, 1, 200);
    const int e = puanli(u"12"_s, u"a"_s, 1, 100); // case counts
    // With neither level nor branch the two students still form one class: 260 ranks before 250.
    const int f = puanli(QString(), QString(), 1, 250);
    const int g = puanli(QString(), QString(), 1, 260);
    // Type 2 turns the order of a and b round, so ranks carried over between types would show.
    puanEkle(a, 2, 500);
    puanEkle(b, 2, 100);
    ASSERT_EQ(PuanSiralamasi(*m_db), RunStatus::Done);
    EXPECT_EQ(sinifSirasi(a), 2);
    EXPECT_EQ(sinifSirasi(b), 1);
    EXPECT_EQ(sinifSirasi(c), 1);
    EXPECT_EQ(sinifSirasi(d), 1);
    EXPECT_EQ(sinifSirasi(e), 1);
    EXPECT_EQ(sinifSirasi(f), 2);
    EXPECT_EQ(sinifSirasi(g), 1);
    EXPECT_EQ(sinifSirasi(a, 2), 1);
    EXPECT_EQ(sinifSirasi(b, 2), 2);
    // The institution ranks everyone of the institution across classes.
    const QList<int> kurum = {kurumSirasi(b), kurumSirasi(c), kurumSirasi(a), kurumSirasi(g),
                              kurumSirasi(f), kurumSirasi(d), kurumSirasi(e)};
    EXPECT_EQ(kurum, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(SiralamaTest, InstitutionsAreGroupsOfTheirOwn)
{
    const int a = puanli(u"12"_s, u"A"_s, 1, 300);
    const int b = puanli(u"12"_s, u"A"_s, 2, 400);
    const int c = puanli(u"12"_s, u"A"_s, 0, 200);
    // ogrenci takes the institution as an int, so NULL has to be set afterwards.
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET KurumID = NULL WHERE OgrenciID = ?"_s, {c}));
    const int d = puanli(u"12"_s, u"A"_s, 0, 100);
    PuanSiralamasi();
    EXPECT_EQ(kurumSirasi(a), 1);
    EXPECT_EQ(kurumSirasi(b), 1);
    EXPECT_EQ(kurumSirasi(c), 1); // an empty institution is group 0
    EXPECT_EQ(kurumSirasi(d), 2);
    // The class pass spans institutions: 400, 300, 200 and 100 are one class here, and d is
    // fourth.
    EXPECT_EQ(sinifSirasi(d), 4);
}

TEST_F(SiralamaTest, RowsOfDeletedStudentsKeepTheirRanks)
{
    const int a = puanli(u"12"_s, u"A"_s, 1, 300);
    // No Ogrenciler row exists for 99. Its 450 must not push the 300 of a down to second.
    ASSERT_TRUE(m_db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum) "
                           "VALUES (99, 1, 450, 7, 8)"_s));
    PuanSiralamasi();
    EXPECT_EQ(sinifSirasi(a), 1);
    EXPECT_EQ(sinifSirasi(99), 7);
    EXPECT_EQ(kurumSirasi(99), 8);
}

TEST_F(SiralamaTest, StopInTheClassPassLeavesTheRestAndStillRanksTheInstitution)
{
    // Scores 100 to 399, more rows than the 256 ranked before the stop takes hold; the lowest of
    // the best 256 is 399 - 255 = 144.
    for (int i = 0; i < 300; ++i)
        puanli(u"12"_s, u"A"_s, 1, 100 + i);
    StopInClassPass stop;
    ASSERT_EQ(PuanSiralamasi(*m_db, &stop), RunStatus::Stopped);
    // Class order is best first: the 256 best got their rank before the stop was seen.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar WHERE SiraSinif IS NOT NULL"_s), 256);
    EXPECT_EQ(sayi(u"SELECT MIN(Puan) FROM Puanlar WHERE SiraSinif IS NOT NULL"_s), 144);
    // Institution ranks are complete despite the Stopped result: 399 gets 301 - 300 = 1 and 100
    // gets 301 - 1 = 300.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar WHERE SiraKurum = 301 - (Puan - 99)"_s), 300);
}

TEST_F(SiralamaTest, ExamWithoutScoresWritesNothing)
{
    ogrenci();
    EXPECT_EQ(PuanSiralamasi(*m_db), RunStatus::Done);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 0);
}
