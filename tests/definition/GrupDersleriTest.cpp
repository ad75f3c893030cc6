/*
 * Checks how saving a sub-subject changes its Dersler row and the answer key in Sorular together.
 * Each test starts from the template subjects in a fresh database, adds keys if it needs them,
 * saves through AltDersKaydet and then reads the tables directly.
 */
#include "definition/GrupDersleri.h"

#include "DefinitionTestDb.h"
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace GrupDersleri;

namespace {

class GrupDersTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(db.open(path(u"sinav.db"_s), Db::OpenMode::ReadWriteCreate));
        olusturSinavTablolari(db);
    }
    // Sorted ascending, so last() is the highest question left in that booklet.
    QList<qint64> soruIDler(int dersID, int kitapcik)
    {
        QList<qint64> l;
        for (const DbRow &r :
             db.query(u"SELECT SoruID FROM Sorular WHERE DersID = ? AND Kitapcik = ? ORDER BY SoruID"_s,
                      {dersID, kitapcik}))
            l.append(r[0].toLongLong());
        return l;
    }
    Db db;
};

TEST_F(GrupDersTest, LoweringTheCountTrimsTheKeyInEveryBooklet)
{
    // Subject 202 is the control: its 14 questions in 3 booklets make the 42 rows that must
    // survive the trimming of 201.
    ekleSorular(db, 1, 201, 17, 3);
    ekleSorular(db, 1, 202, 14, 3);
    EXPECT_EQ(SoruIDSiniri(1, 201, 15), 1201015);

    // Going from 17 to 15 has to remove questions 16 and 17 from all three booklets, leaving
    // 1201015 as the highest ID.
    ASSERT_EQ(AltDersKaydet(db, 1, 201, u"TAR"_s, u"Tarih"_s, u"15"_s, nullptr, nullptr, evet), Sonuc::Tamam);
    for (int k = 1; k <= 3; ++k) {
        const QList<qint64> ids = soruIDler(201, k);
        ASSERT_EQ(ids.size(), 15);
        EXPECT_EQ(ids.last(), 1201015);
    }
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Sorular WHERE SoruID IN (1201016, 1201017)"_s).toInt(), 0);
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM Sorular WHERE DersID = 202"_s).toInt(), 42);
    EXPECT_EQ(db.scalar(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 201"_s).toInt(), 15);

    // Raising it back restores nothing; an empty box stores 0 and empties the key.
    ASSERT_EQ(AltDersKaydet(db, 1, 201, u"TAR"_s, u"Tarih"_s, u"17"_s, nullptr, nullptr, evet), Sonuc::Tamam);
    EXPECT_EQ(soruIDler(201, 1).size(), 15);
    ASSERT_EQ(AltDersKaydet(db, 1, 201, u"TAR"_s, u"Tarih"_s, QString(), nullptr, nullptr, evet),
              Sonuc::Tamam);
    EXPECT_TRUE(soruIDler(201, 2).isEmpty());

    // The group's count written on closing is the sum the file holds, not one handed in.
    ASSERT_TRUE(db.exec(u"UPDATE Dersler SET SoruSayisi = 99 WHERE DersID = 2"_s));
    // By now 201 holds 0, 202 still 14 and 203 still 9, so the sum that replaces 99 is 23.
    ASSERT_EQ(UstDersSoruSayisiYaz(db, 1, 2), Sonuc::Tamam);
    EXPECT_EQ(db.scalar(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s).toInt(), 23);
}

TEST_F(GrupDersTest, ChecksCodeFormAndCountBox)
{
    // Blank means blank after trimming, and a negative count is refused. Subject 999 passes the
    // text checks but has no row, which gives Hata.
    EXPECT_EQ(AltDersKaydet(db, 1, 201, u" "_s, u"Tarih"_s, u"5"_s), Sonuc::KodBos);
    EXPECT_EQ(AltDersKaydet(db, 1, 201, u"T"_s, u" "_s, u"5"_s), Sonuc::AdBos);
    EXPECT_EQ(AltDersKaydet(db, 1, 201, u"T"_s, u"Tarih"_s, u"-2"_s), Sonuc::SoruSayisiYok);
    EXPECT_EQ(AltDersKaydet(db, 1, 999, u"T"_s, u"Yok"_s, u"2"_s), Sonuc::Hata);

    // The name is only trimmed, while the code is also upper-cased and its ğ becomes G.
    ASSERT_EQ(AltDersKaydet(db, 1, 202, u" coğrafyaı "_s, u" coğrafya "_s, u"12"_s), Sonuc::Tamam);
    const DbRow r = db.query(u"SELECT DersKod, DersAd FROM Dersler WHERE DersID = 202"_s).first();
    EXPECT_EQ(r[0].toString(), u"COGRAFYAİ"_s);
    EXPECT_EQ(r[1].toString(), u"coğrafya"_s);
    EXPECT_EQ(DersKoduDuzenle(u"FIZİK"_s), u"FIZIK"_s);

    // Leading digits are kept, text without digits reads as 0, and a negative number leaves the
    // box empty.
    EXPECT_EQ(SoruAdetMetni(u"12a"_s), u"12"_s);
    EXPECT_EQ(SoruAdetMetni(u"abc"_s), u"0"_s);
    EXPECT_EQ(SoruAdetMetni(u"-3"_s), QString());
    EXPECT_EQ(AltDersleriOku(db, 2).size(), 3);
}

} // namespace
