// The per-student topic report: a page per student, each numbered from 1.

#include "ExamFixture.h"
#include "analysis/KonuAnalizi.h"
#include "analysis/arKonuAnaliziOgrenci.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "ReferenceFile.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The program's reports lay out under its frame, whose margins the common database holds.
class OgrenciRaporu : public CommonDbTest
{
};

// Fills the result grid by hand with two students on three rows and checks that a change of
// student, not of row, opens a page: Ali's two topics share the first one.
TEST_F(OgrenciRaporu, PagePerStudentNumberedFromOne)
{
    gKurumAd = u"Örnek Dershane"_s;
    gSinavAd = u"YGS Deneme 3"_s;
    gSinavKod = 7;
    gSinavTarih = QDate(2026, 11, 8);
    SpreadModel g;
    KonuAnalizi::SonucKolonlariKur(g);
    const struct
    {
        // The cells are texts already formatted, with zero counts left empty. Ali's first row is 3
        // - 1/4 = 2.75 net, and 2.75 of 4 is 68.75 %; his second has a net of -0.50 but a
        // percentage of 0.00.
        const char16_t *id, *sinif, *numara, *ad, *soyad, *sira, *ders, *konu, *q, *d, *y, *b, *net, *yuzde;
    } satirlar[] = {
        {u"3", u"10A", u"12", u"Ali", u"Veli", u"1", u"Türkçe", u"Paragraf", u"4", u"3", u"1", u"", u"2.75",
         u"68.75"},
        {u"3", u"10A", u"12", u"Ali", u"Veli", u"2", u"Matematik", u"Sayılar", u"2", u"", u"2", u"", u"-0.50",
         u"0.00"},
        {u"8", u"10B", u"4", u"", u"Demir", u"1", u"Türkçe", u"Paragraf", u"4", u"4", u"", u"", u"4.00",
         u"100.00"},
    };
    g.SetMaxRows(int(std::size(satirlar)));
    int r = 0;
    for (const auto &s : satirlar) {
        ++r;
        // Each value is paired with its grid column, counted from 1, so the order of the pairs
        // does not matter. Columns 1, 3 and 13 stay unfilled.
        const std::pair<int, const char16_t *> hucreler[] = {
            {17, s.id},   {12, s.sinif}, {14, s.numara}, {15, s.ad},   {16, s.soyad},
            {11, s.sira}, {2, s.ders},   {4, s.konu},    {5, s.q},     {6, s.d},
            {7, s.y},     {8, s.b},      {9, s.net},     {10, s.yuzde}};
        for (const auto &[c, v] : hucreler)
            g.SetText(r, c, QString::fromUtf16(v));
    }
    arKonuAnaliziOgrenci rapor(g);
    ASSERT_TRUE(rapor.run());
    EXPECT_EQ(rapor.tag, u"Konu Analizleri (Öğrenci Bazında)"_s);
    // This check has to stop the test on failure, because the lines below index the second page
    // directly.
    ASSERT_EQ(rapor.pages().count(), 2);
    EXPECT_EQ(rapor.pages().pages[0].item(u"FldSayfaNo"_s)->text, u"1"_s);
    EXPECT_EQ(rapor.pages().pages[1].item(u"FldSayfaNo"_s)->text, u"1"_s);
    EXPECT_EQ(rapor.pages().pages[0].item(u"FldAdiSoyadi"_s)->text, u"Ali Veli"_s);
    // No first name: the blank stays in front of the surname.
    EXPECT_EQ(rapor.pages().pages[1].item(u"FldAdiSoyadi"_s)->text, u" Demir"_s);
    expectMatchesReference(rapor.pages(), u"arKonuAnaliziOgrenci"_s);
}
