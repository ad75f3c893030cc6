// The class threshold counts: the threshold text, the counts per class and score type, and
// the order a header click gives.

#include "KarsilastirmaFixture.h"

#include "compare/SinifKarsilastirma.h"
#include "compare/SinifOrtalamalari.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;
namespace SK = SinifKarsilastirma;

namespace {

// Flattens the grid to one string per data row so a whole result compares in a single EXPECT_EQ.
// Row 0, the header, is skipped, and only columns 1 to 4 are read: class, student count and the
// first two score types. A count in a later score type does not show here.
QStringList satirlar(const SpreadModel &g)
{
    QStringList s;
    for (int r = 1; r <= g.MaxRows(); ++r) {
        QStringList hucreler;
        for (int c = 1; c <= 4; ++c)
            hucreler.append(g.GetText(r, c));
        s.append(hucreler.join(u" | "_s));
    }
    return s;
}

class SinifKarsilastirmaTest : public KarsilastirmaTest
{
protected:
    // Runs the whole path from class list to filled grid for one threshold text. The checks are
    // EXPECT, not ASSERT, because a GoogleTest ASSERT returns without a value and cannot stand in
    // a function that returns one.
    QStringList say(const QString &kutu)
    {
        QList<SinifListesi::Sinif> siniflar;
        EXPECT_TRUE(SinifSecimi::SiniflariYukle(*db, siniflar));
        const QList<int> ids = SinifOrtalamalari::PuanTipIDleri(1);
        QStringList adlar;
        EXPECT_TRUE(SK::PuanTipAdlari(*db, ids, adlar));
        SK::SonucIzgarasiniHazirla(g, adlar);
        EXPECT_TRUE(SK::SayilariHesapla(*db, siniflar, ids, SK::Esik(kutu), g));
        return satirlar(g);
    }
    // A member, so a test can still read the header and column count after say(). Repeated calls
    // within a test refill this same grid, so rows of an earlier call must not survive.
    SpreadModel g;
};

} // namespace

TEST(SinifKarsilastirmaEsik, BoxTextAndStartingText)
{
    // Underscores are unfilled places of the box: "25_.5__" reads as 25.5, and a box with no
    // digits as 0.
    const struct
    {
        const char16_t *kutu;
        double esik;
    } esikler[] = {
        {u"250.500", 250.5},  {u"250.100", 250.1}, {u"300.000", 300}, {u"045.500", 45.5}, {u"000.000", 0},
        {u"___.___", 0},      {u"25_.5__", 25.5},  {u"110.___", 110}, {u"abc", 0},        {u"", 0},
        {u"999.999", 999.999}};
    for (const auto &e : esikler)
        EXPECT_EQ(SK::Esik(QString::fromUtf16(e.kutu)), e.esik) << QString::fromUtf16(e.kutu).toStdString();

    // Unlike the threshold itself, a starting text with no number falls back to 300.000, while a
    // real "0" is kept and padded. A partly filled "25_.___" also falls back.
    const struct
    {
        const char16_t *ayar, *metin;
    } baslangic[] = {{u"", u"300.000"},        {u"250.500", u"250.500"}, {u"45.5", u"045.500"},
                     {u"___.___", u"300.000"}, {u"0", u"000.000"},       {u"25_.___", u"300.000"}};
    for (const auto &b : baslangic)
        EXPECT_EQ(SK::BaslangicMetni(QString::fromUtf16(b.ayar)), QString::fromUtf16(b.metin))
            << QString::fromUtf16(b.ayar).toStdString();
}

TEST_F(SinifKarsilastirmaTest, CountsScoresAtOrAboveTheThreshold)
{
    for (double p : {250.5, 250.4, 300.0})
        puan(ogrenci(u"12"_s, u"A"_s), 1, p);
    // Has no score row, so he raises the student count of 12A to 4 but no score count; of the
    // other three, 250.5 and 300 reach the threshold.
    ogrenci(u"12"_s, u"A"_s);
    puan(ogrenci(u"12"_s, u"B"_s), 1, 0);
    puan(ogrenci(u"12"_s, u"B"_s), 2, 251);
    EXPECT_EQ(say(u"250.500"_s), (QStringList{u"12A | 4 | 2 | 0"_s, u"12B | 2 | 0 | 1"_s}));
    EXPECT_EQ(g.GetText(0, 3), u"YGS-1"_s);
    // Two leading columns plus one for each of the six score types.
    EXPECT_EQ(g.MaxCols(), 8);
    // Seven significant digits: 250.100 counts a score of exactly 250.1.
    puan(ogrenci(u"12"_s, u"C"_s), 1, 250.1);
    EXPECT_EQ(say(u"250.100"_s).last(), u"12C | 1 | 1 | 0"_s);
    // Threshold 0, or a text that is no number, counts every score row, 0 included.
    EXPECT_EQ(say(u"___.___"_s),
              (QStringList{u"12A | 4 | 3 | 0"_s, u"12B | 2 | 1 | 1"_s, u"12C | 1 | 1 | 0"_s}));
    EXPECT_EQ(say(u"000.000"_s)[1], u"12B | 2 | 1 | 1"_s);
}

TEST_F(SinifKarsilastirmaTest, ClassesWithoutScoresAreLeftOutAndNamed)
{
    puan(ogrenci(u"12"_s, u"A"_s), 1, 400);
    ogrenci(u"12"_s, u"B"_s); // no score rows at all
    const int c = ogrenci(u"12"_s, u"C"_s);
    // Score type 3 has its column beyond the four that satirlar reads, so 12C shows 0 and 0 yet
    // keeps its row.
    puan(c, 3, 100); // a score under the threshold is still a score
    QList<SinifListesi::Sinif> siniflar;
    ASSERT_TRUE(SinifSecimi::SiniflariYukle(*db, siniflar));
    const QList<int> ids = SinifOrtalamalari::PuanTipIDleri(1);
    // The header texts do not matter here, only that there is one for each score type.
    SK::SonucIzgarasiniHazirla(g, QStringList(ids.size(), u"X"_s));
    QStringList sonucsuz;
    ASSERT_TRUE(SK::SayilariHesapla(*db, siniflar, ids, 300, g, &sonucsuz));
    EXPECT_EQ(satirlar(g), (QStringList{u"12A | 1 | 1 | 0"_s, u"12C | 1 | 0 | 0"_s}));
    EXPECT_EQ(sonucsuz, QStringList{u"12B"_s});
}

TEST_F(SinifKarsilastirmaTest, ApostropheAndNullBranchClassesAreCounted)
{
    puan(ogrenci(u"10"_s, u"A'"_s), 1, 400);
    puan(ogrenci(u"10"_s, QVariant()), 1, 350);
    // Null and empty branches fall into one class "10": two students, of whom only the 350 reaches
    // 300.
    puan(ogrenci(u"10"_s, u""_s), 1, 100);
    EXPECT_EQ(say(u"300.000"_s), (QStringList{u"10 | 2 | 1 | 0"_s, u"10A' | 1 | 1 | 0"_s}));
}

TEST(SinifKarsilastirmaSiralama, ScoreHeaderClicksOrderMostFirstFewerStudentsFirst)
{
    // Both score columns hold a tie: 9A and 10A share 5 in column 3, 10A and 10B share 2 in column
    // 4. The 20 students of 10A put it first in both.
    const QStringList baslangic = {u"9A | 30 | 5 | 1"_s, u"10A | 20 | 5 | 2"_s, u"10B | 25 | 7 | 2"_s,
                                   u"11A | 10 | 2 | 9"_s};
    const struct
    {
        int kolon;
        // Expected return value: clicks on the class, student count, row header or a column past
        // the grid report false and leave the order alone.
        bool siralandi;
        QStringList sonuc;
    } tiklar[] = {
        {3,
         true,
         {u"10B | 25 | 7 | 2"_s, u"10A | 20 | 5 | 2"_s, u"9A | 30 | 5 | 1"_s, u"11A | 10 | 2 | 9"_s}},
        {4,
         true,
         {u"11A | 10 | 2 | 9"_s, u"10A | 20 | 5 | 2"_s, u"10B | 25 | 7 | 2"_s, u"9A | 30 | 5 | 1"_s}},
        {1, false, baslangic},
        {2, false, baslangic},
        {0, false, baslangic},
        {9, false, baslangic},
    };
    for (const auto &t : tiklar) {
        // A new grid for each click, so no case starts from the order the previous one left.
        SpreadModel g;
        SK::SonucIzgarasiniHazirla(g, {u"YGS-1"_s, u"YGS-2"_s});
        g.SetMaxRows(int(baslangic.size()));
        for (int r = 1; r <= baslangic.size(); ++r) {
            const QStringList hucreler = baslangic[r - 1].split(u" | "_s);
            for (int c = 1; c <= 4; ++c)
                g.SetText(r, c, c == 1 ? QVariant(hucreler[c - 1]) : QVariant(hucreler[c - 1].toInt()));
        }
        EXPECT_EQ(SK::BaslikTiklandi(g, t.kolon), t.siralandi) << t.kolon;
        EXPECT_EQ(satirlar(g), t.sonuc) << t.kolon;
    }
}
