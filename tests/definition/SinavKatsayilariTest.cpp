/*
 * Checks the weights that each score type gives to each subject, kept in the Katsayilar table.
 * KatsayilariOku returns the subjects, the score types and the cell texts keyed by the pair of
 * IDs; the tests turn this into a flat list of Hucre, edit it and give it to KatsayilariKaydet.
 * Loading the standard weights only changes rows that exist, while a save creates the missing
 * ones, so on an empty table the save has to come first. A save also reports whether it made the
 * exam's scored results out of date.
 */
#include "definition/SinavKatsayilari.h"

#include "ProgramFolderFixture.h"
#include "PuanlanmisSinav.h"
#include "core/Db.h"
#include "core/Schema.h"
#include "core/SonucDurumu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace SinavKatsayilari;

namespace {

class KatsayiTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(Schema::writeExamTemplate(path(u"sinav.db"_s)));
        ASSERT_TRUE(db.open(path(u"sinav.db"_s)));
    }
    // Every cell of the grid as read, with `metin` as its text.
    QList<Hucre> tumHucreler(const KatsayiTablosu &t)
    {
        // A pair without a stored weight is included with empty text, because value() returns a
        // default for a missing key. The subjects form the outer loop, so entries 0 and 1 are the
        // same subject under the first two score types.
        QList<Hucre> l;
        for (const DersSutun &d : t.dersler)
            for (const PuanTipSatir &p : t.puanTipleri)
                l.append({p.puanTipID, d.dersID, t.hucreler.value({p.puanTipID, d.dersID})});
        return l;
    }
    Db db;
};

TEST_F(KatsayiTest, StandardWeightsSumTo100AndEverythingElseIsZero)
{
    // Gives every weight a wrong value first, so that the sums of 100 can only come from the load.
    ASSERT_TRUE(db.exec(u"UPDATE Katsayilar SET Deger = 3"_s));
    // A weight on sub-subject 201. If the load left it alone, score type 7 would add up to 109.
    ASSERT_TRUE(db.exec(u"INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (7, 201, 9)"_s));
    ASSERT_TRUE(StandartKatsayilariYukle(db));

    for (const DbRow &r : db.query(u"SELECT PuanTipID, SUM(Deger) FROM Katsayilar GROUP BY PuanTipID"_s))
        EXPECT_DOUBLE_EQ(r[1].toDouble(), 100.0) << "PuanTipID " << r[0].toInt();
    EXPECT_EQ(db.scalar(u"SELECT COUNT(DISTINCT PuanTipID) FROM Katsayilar"_s).toInt(), 18);
    EXPECT_EQ(db.scalar(u"SELECT Deger FROM Katsayilar WHERE DersID = 201"_s).toDouble(), 0.0);

    const KatsayiTablosu t = KatsayilariOku(db);
    // Fifteen columns although 201 has a row too: sub-subjects are not part of the grid.
    ASSERT_EQ(t.dersler.size(), 15);
    ASSERT_EQ(t.puanTipleri.size(), 18);
    EXPECT_EQ(t.puanTipleri.at(6).puanTipKod, u"MF-1"_s);
    QStringList mf1;
    // Row 7 of the grid across all subjects: 11+5+16+8+26+13+10+6+5 is 100, and the six weights of
    // 0 are shown as empty text.
    for (int ders = 1; ders <= 15; ++ders)
        mf1.append(t.hucreler.value({7, ders}));
    EXPECT_EQ(mf1, (QStringList{u"11"_s, u"5"_s, u"16"_s, u"8"_s, u"26"_s, u"13"_s, u"10"_s, u"6"_s, u"5"_s,
                                QString(), QString(), QString(), QString(), QString(), QString()}));
}

TEST_F(KatsayiTest, FirstSaveOnAnEmptyTableCreatesEveryPair)
{
    ASSERT_TRUE(db.exec(u"DELETE FROM Katsayilar"_s));
    ASSERT_TRUE(StandartKatsayilariYukle(db)); // only changes rows that exist
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Katsayilar"_s).toInt(), 0);

    KatsayiTablosu t = KatsayilariOku(db);
    EXPECT_TRUE(t.hucreler.isEmpty());
    QList<Hucre> hucreler = tumHucreler(t);
    // 15 subjects times 18 score types.
    ASSERT_EQ(hucreler.size(), 270);
    hucreler[0].metin = u"25"_s;
    // Text that is no number is stored as 0, so the sum below is just the 25 of the first cell.
    hucreler[1].metin = u"abc"_s;
    ASSERT_TRUE(KatsayilariKaydet(db, hucreler));
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Katsayilar"_s).toInt(), 270);
    EXPECT_EQ(db.scalar(u"SELECT SUM(Deger) FROM Katsayilar"_s).toDouble(), 25.0);

    // A second save updates in place, and weights of sub-subjects go.
    ASSERT_TRUE(db.exec(u"INSERT INTO Katsayilar (PuanTipID, DersID, Deger) VALUES (1, 201, 4)"_s));
    hucreler[0].metin = u"12.5"_s;
    ASSERT_TRUE(KatsayilariKaydet(db, hucreler));
    // Still 270: the existing rows were updated, not added again, and the row for 201 was removed.
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Katsayilar"_s).toInt(), 270);
    t = KatsayilariOku(db);
    EXPECT_EQ(t.hucreler.value({hucreler[0].puanTipID, hucreler[0].dersID}), u"12.5"_s);
    // The 0 stored for "abc" reads back as an empty cell.
    EXPECT_EQ(t.hucreler.value({hucreler[1].puanTipID, hucreler[1].dersID}), QString());
}

// "Kaydet" with nothing changed writes every empty cell of the grid as 0, which the scoring run
// reads as the missing weight it was: a scored exam's results stay current, and a changed weight
// still makes them old.
TEST_F(KatsayiTest, ASaveThatChangesNoWeightLeavesTheResultsCurrent)
{
    puanlanmisIsaretle(db);
    const int satirlar = db.scalar(u"SELECT COUNT(*) FROM Katsayilar"_s).toInt();
    QList<Hucre> hucreler = tumHucreler(KatsayilariOku(db));
    // Starts as true so that the false below must have been set by the save.
    bool eskidi = true;
    ASSERT_TRUE(KatsayilariKaydet(db, hucreler, &eskidi));
    // Makes sure the test means something: if the grid had no empty cell, no new row would be
    // written and the check for current results would prove nothing.
    ASSERT_GT(db.scalar(u"SELECT COUNT(*) FROM Katsayilar"_s).toInt(), satirlar)
        << "the empty cells are written";
    EXPECT_FALSE(eskidi);
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(db), true);

    // One empty cell is enough: going from no weight to 5 is a real change, so the loop stops
    // after the first.
    for (Hucre &h : hucreler)
        if (h.metin.isEmpty()) {
            h.metin = u"5"_s;
            break;
        }
    ASSERT_TRUE(KatsayilariKaydet(db, hucreler, &eskidi));
    EXPECT_TRUE(eskidi);
    EXPECT_EQ(SonucDurumu::SonuclarGuncel(db), false);
}

} // namespace
