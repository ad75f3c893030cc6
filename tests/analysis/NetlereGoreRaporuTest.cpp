// The threshold scan report by student, on its page model.

#include "ExamFixture.h"
#include "analysis/NetlereGoreKonuAnalizi.h"
#include "analysis/arKonuAnaliziNetlereGoreKonu.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "ReferenceFile.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Runs the threshold report on a hand-filled grid instead of a real scan and checks the texts and
// pages that come out. The fixture fills and sorts the grid inside one source object; a test then
// changes that object's flags or rows, builds a report on it and reads the page model by item
// name. The rows, the side of the threshold and the page-break choice reach the report through the
// source's three overrides, while the threshold itself is set on the report before it runs.
struct SabitKaynak : arKonuAnaliziNetlereGoreKonu::Kaynak
{
    SpreadModel grid;
    bool kucukMu = true;
    bool sayfaBasiMi = false;
    const SpreadModel &sonuclar() const override { return grid; }
    bool kucuk() const override { return kucukMu; }
    bool sayfaBasi() const override { return sayfaBasiMi; }
};

class NetlereGoreRaporuTest : public CommonDbTest
{
protected:
    void SetUp() override
    {
        CommonDbTest::SetUp();
        gKurumAd = u"Örnek Dershane"_s;
        gSinavAd = u"YGS Deneme 3"_s;
        gSinavKod = 7;
        gSinavTarih = QDate(2026, 11, 8);
        // Two students: three topics for Ali (10A, 12), one for Ece (10B, 4).
        const struct
        {
            int q, d, y, b;
            // The figures agree with one another: the net is d less a quarter of y, and the
            // percentage is the net over q, held at 0 when negative. So 6 - 4/4 = 5 of 10 gives
            // 50, while 0 - 3/4 = -0.75 of 3 gives 0.
            double net, yuzde;
            const char16_t *sinif;
            int id, numara;
            const char16_t *ad, *ders, *konu;
            int konuSira;
        } satirlar[] = {
            {10, 6, 4, 0, 5, 50, u"10A", 3, 12, u"Ali Veli", u"Matematik", u"Sayılar", 2},
            {4, 1, 2, 1, 0.5, 12.5, u"10A", 3, 12, u"Ali Veli", u"Türkçe", u"Paragraf", 1},
            {3, 0, 3, 0, -0.75, 0, u"10A", 3, 12, u"Ali Veli", u"Fizik", u"Kuvvet", 3},
            {10, 2, 0, 8, 2, 20, u"10B", 5, 4, u"Ece Kaya", u"Matematik", u"Sayılar", 2},
        };
        NetlereGoreKonuAnalizi::SonucKolonlariKur(k.grid);
        k.grid.SetMaxRows(int(std::size(satirlar)));
        int r = 0;
        for (const auto &s : satirlar) {
            ++r;
            // The order here is the grid's column order, 1 to 15, so a value moved here lands in
            // another column. Column 11 is the same for all rows, and column 13 is made from the
            // topic's order, 12 for Sayılar.
            const QVariant degerler[] = {s.q,
                                         s.d,
                                         s.y,
                                         s.b,
                                         s.net,
                                         s.yuzde,
                                         QString::fromUtf16(s.sinif),
                                         s.id,
                                         s.numara,
                                         QString::fromUtf16(s.ad),
                                         1,
                                         QString::fromUtf16(s.ders),
                                         10 + s.konuSira,
                                         QString::fromUtf16(s.konu),
                                         s.konuSira};
            for (int c = 1; c <= 15; ++c)
                k.grid.SetText(r, c, degerler[c - 1]);
        }
        NetlereGoreKonuAnalizi::OgrenciyeGoreSirala(k.grid);
    }
    // Gathers the texts of one named item over all pages, in page order, so an expected list
    // checks both the values and the order in which they print. A name that is on no page gives an
    // empty list.
    static QStringList metinler(const Report &r, const QString &ad)
    {
        QStringList out;
        for (const ReportPage &p : r.pages().pages)
            for (const PageItem *i : p.itemsNamed(ad))
                out.append(i->text);
        return out;
    }
    SabitKaynak k;
};

} // namespace

TEST_F(NetlereGoreRaporuTest, TitleSidesAndThreshold)
{
    const struct
    {
        bool kucuk;
        float esik;
        const char16_t *baslik;
    } durumlar[] = {{true, 45.5f, u"Başarı Oranına Göre Konu Taraması (< %45.50)"},
                    {false, 45.5f, u"Başarı Oranına Göre Konu Taraması (>= %45.50)"},
                    {true, 7.0f, u"Başarı Oranına Göre Konu Taraması (< %7.00)"}};
    for (const auto &d : durumlar) {
        k.kucukMu = d.kucuk;
        arKonuAnaliziNetlereGoreKonu r(k);
        r.NetSiniri = d.esik;
        ASSERT_TRUE(r.run());
        EXPECT_EQ(metinler(r, u"FldBaslik"_s).value(0), QString::fromUtf16(d.baslik));
    }
}

TEST_F(NetlereGoreRaporuTest, StudentBlocksAndPageBreakReadAtEveryPrinting)
{
    k.kucukMu = true;
    {
        arKonuAnaliziNetlereGoreKonu r(k);
        // Ali's first row stands at exactly 50 %, which is not below 50, yet its net 5.00 is
        // expected in print: the report prints the grid's rows as they are and does not apply the
        // threshold to them again.
        r.NetSiniri = 50.0f;
        ASSERT_TRUE(r.run());
        EXPECT_EQ(r.tag, u"Konu Analizleri (Öğrenci Bazında)"_s);
        EXPECT_EQ(r.pages().count(), 1);
        EXPECT_EQ(metinler(r, u"FldAdiSoyadi"_s), (QStringList{u"Ali Veli"_s, u"Ece Kaya"_s}));
        // The highest percentage first within a student, numbered from 1.
        EXPECT_EQ(metinler(r, u"FldSiraNo"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"1"_s}));
        EXPECT_EQ(metinler(r, u"FldNet"_s), (QStringList{u"5.00"_s, u"0.50"_s, u"-0.75"_s, u"2.00"_s}));
        expectMatchesReference(r.pages(), u"arKonuAnaliziNetlereGoreKonu"_s);
    }
    // Ticked between two printings: a page per student, each numbered 1.
    k.sayfaBasiMi = true;
    arKonuAnaliziNetlereGoreKonu r(k);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.pages().count(), 2);
    EXPECT_EQ(metinler(r, u"FldSayfaNo"_s), (QStringList{u"1"_s, u"1"_s}));

    // No reported pair: the report opens without a student block.
    k.grid.SetMaxRows(0);
    // With no rows run() still has to succeed, so an empty scan is not an error for the caller.
    arKonuAnaliziNetlereGoreKonu bos(k);
    ASSERT_TRUE(bos.run());
    EXPECT_TRUE(metinler(bos, u"FldAdiSoyadi"_s).isEmpty());
}
