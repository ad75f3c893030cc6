#include "sheets/CevapOptikDat.h"

#include "AnahtarFixture.h"

#include "core/Globals.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace CevapOptik;

namespace {

// Student number 1-5, booklet 6, group 7; subject blocks of 40 from 11 (subjects 1 to 4), and a
// sub-subject field that is never written.
Yerlesim yerlesim()
{
    Yerlesim y;
    y.ogrenci = {1, 5};
    y.kitapcik = {6, 6};
    y.grup = {7, 7};
    for (int d = 1; d <= 4; ++d)
        y.dersler.append({d, 11 + 40 * (d - 1), 50 + 40 * (d - 1), 40});
    y.dersler.append({201, 11, 50, 40});
    return y;
}

TEST(CevapAnahtariSatiri, RuleTable)
{
    struct Durum
    {
        QString satir;
        int kitapcikSayisi;
        int sinavTuru;
        bool anahtar;
        int grup;
    };
    const QList<Durum> durumlar = {
        {u"00000A1"_s, 2, 1, true, 1},  {u"00000B3"_s, 2, 2, true, 3},
        {u"00000a1"_s, 2, 1, false, 1}, // lower case booklet
        {u"00000 1"_s, 2, 1, false, 1}, // blank booklet
        {u"00000C1"_s, 2, 1, false, 1}, // past the booklet count
        {u"00000A0"_s, 2, 1, true, 1},  // group 0: the type's first group
        {u"00000A "_s, 2, 1, true, 1},  // blank group
        {u"00000A8"_s, 2, 1, true, 1},  // 7 to 9 as well
        {u"00000A0"_s, 2, 2, true, 2},  // LYS: group 2 "LYS1"
        {u"00000A9"_s, 2, 2, true, 2},  //
        {u"00000A*"_s, 2, 2, true, 2},  // a mark that is no digit
        {u"00100A1"_s, 2, 1, false, 1}, // a digit other than 0
        {u"0 000A1"_s, 2, 1, false, 1}, // a blank in the number
        {u"000"_s, 2, 1, false, 1},     // the line ends inside the student field
        {u""_s, 2, 1, false, 1},        //
    };
    const Yerlesim y = yerlesim();
    for (const Durum &d : durumlar) {
        const SatirBilgisi b = CevapAnahtariSatiriMi(d.satir, y, d.kitapcikSayisi, d.sinavTuru);
        EXPECT_EQ(b.anahtar, d.anahtar) << d.satir.toStdString();
        EXPECT_EQ(b.grup, d.grup) << d.satir.toStdString();
        EXPECT_EQ(b.grupAd, GrupAdi(d.grup));
    }
    // Without a group field no line is a key line.
    Yerlesim grupsuz = y;
    grupsuz.grup = {};
    EXPECT_FALSE(CevapAnahtariSatiriMi(u"00000A1"_s, grupsuz, 2, 1).anahtar);
    EXPECT_EQ(GrupAdi(2), u"LYS1"_s);
    EXPECT_EQ(GrupAdi(6), u"LYS5"_s);
}

class CevapOptikTest : public AnahtarTest
{
protected:
    // A key line: header, then subject d's block of 40 answers built from its letter.
    static QString anahtarSatiri(const QString &kitapcik, const QString &grup)
    {
        QString s = u"00000"_s + kitapcik + grup + u"xxx"_s;
        const QString harfler = u"ABCDE"_s;
        for (int d = 1; d <= 4; ++d)
            for (int q = 1; q <= 40; ++q)
                s += harfler.at((d + q) % 5);
        return s;
    }
    static QString beklenen(int d, int q) { return QString(u"ABCDE"_s.at((d + q) % 5)); }
};

TEST_F(CevapOptikTest, BookletALineCreatesEveryQuestionOfTheGroupsSubjects)
{
    ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s));
    QString hata;
    EXPECT_FALSE(KitapcikAnahtariVarmi(*db, 1, 1));
    EXPECT_EQ(CevapAnahtarKaydet(*db, yerlesim(), u"A"_s, 1, anahtarSatiri(u"A"_s, u"1"_s), &hata),
              KayitSonucu::Yazildi)
        << hata.toStdString();
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 160);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE Kitapcik <> 1"_s), 0);
    for (int d = 1; d <= 4; ++d)
        for (int q : {1, 17, 40}) {
            const qint64 id = 100000 + d * 1000 + q;
            EXPECT_EQ(soruCevap(id, 1).toString(), beklenen(d, q)) << id;
            EXPECT_EQ(soruSira(id, 1).toInt(), q) << id;
        }
    EXPECT_TRUE(KitapcikAnahtariVarmi(*db, 1, 1));
}

TEST_F(CevapOptikTest, OtherBookletsTakeTheCharacterAtTheirOwnPosition)
{
    ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s));
    // Without booklet-2 rows nothing is written and that is told.
    EXPECT_EQ(CevapAnahtarKaydet(*db, yerlesim(), u"B"_s, 1, anahtarSatiri(u"B"_s, u"1"_s)),
              KayitSonucu::CevapYok);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 0);

    soruEkle(101001, 2, 5, u"X"_s);
    soruEkle(101002, 2, 0, u"K"_s);  // no position
    soruEkle(102040, 2, 45, u"Y"_s); // past the subject's count
    // A booklet whose places do not stand is not written, and its places are named.
    QString hata;
    EXPECT_EQ(CevapAnahtarKaydet(*db, yerlesim(), u"B"_s, 1, anahtarSatiri(u"B"_s, u"1"_s), &hata),
              KayitSonucu::Reddedildi);
    EXPECT_TRUE(
        hata.contains(u"Türkçe dersinin B kitapçığında 2. sorunun sırası 0; sıra 1 ile 40 arasında"_s))
        << hata.toStdString();
    EXPECT_TRUE(hata.contains(u"Sosyal Bilgiler dersinin B kitapçığında 40. sorunun sırası 45;"_s));
    EXPECT_EQ(soruCevap(101001, 2).toString(), u"X"_s);

    ASSERT_TRUE(db->exec(u"UPDATE Sorular SET SiraNo = 2 WHERE SoruID = 101002"_s));
    ASSERT_TRUE(db->exec(u"UPDATE Sorular SET SiraNo = 1 WHERE SoruID = 102040"_s));
    EXPECT_EQ(CevapAnahtarKaydet(*db, yerlesim(), u"B"_s, 1, anahtarSatiri(u"B"_s, u"1"_s)),
              KayitSonucu::Yazildi);
    EXPECT_EQ(soruCevap(101001, 2).toString(), beklenen(1, 5));
    EXPECT_EQ(soruCevap(101002, 2).toString(), beklenen(1, 2));
    EXPECT_EQ(soruCevap(102040, 2).toString(), beklenen(2, 1));
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 3);
}

// Booklet A's line makes the questions it lacks at their own numbers: beside a question the
// officer placed at another's number, two questions would share a place. Nothing of the line is
// written and the place is named.
TEST_F(CevapOptikTest, ALineThatWouldLeaveTwoQuestionsAtOnePlaceWritesNothing)
{
    ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s));
    soruEkle(101001, 1, 2, u"X"_s);
    QString hata;
    EXPECT_EQ(CevapAnahtarKaydet(*db, yerlesim(), u"A"_s, 1, anahtarSatiri(u"A"_s, u"1"_s), &hata),
              KayitSonucu::Reddedildi);
    EXPECT_TRUE(hata.contains(u"Türkçe dersinin A kitapçığında 2. sırada iki soru var: 1. ve 2. sorular."_s))
        << hata.toStdString();
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 1);
    EXPECT_EQ(soruCevap(101001, 1).toString(), u"X"_s);
}

TEST_F(CevapOptikTest, AFailingLineIsRolledBackWhole)
{
    ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s));
    ASSERT_TRUE(db->exec(u"CREATE TRIGGER engel BEFORE INSERT ON Sorular WHEN NEW.SoruID = 103001 "
                         "BEGIN SELECT RAISE(ABORT, 'engel'); END"_s));
    QString hata;
    EXPECT_EQ(CevapAnahtarKaydet(*db, yerlesim(), u"A"_s, 1, anahtarSatiri(u"A"_s, u"1"_s), &hata),
              KayitSonucu::Hata);
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 0);
}

} // namespace
