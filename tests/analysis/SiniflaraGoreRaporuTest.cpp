// The class ranking per topic report: bar widths and the subject pages, on its page model.

#include "ExamFixture.h"
#include "analysis/KonuAnalizi.h"
#include "analysis/arKonuAnalizSiniflaraGore.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "KesikMetinler.h"
#include "ReferenceFile.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The program's reports lay out under its frame, whose margins the common database holds.
class SiniflaraGoreRaporu : public CommonDbTest
{
};

TEST_F(SiniflaraGoreRaporu, BarWidths)
{
    const struct
    {
        const char16_t *metin;
        int genislik;
    } cubuklar[] = {{u"0.00", 0},   {u"100.00", 8000}, {u"45.50", 3640}, {u"33.33", 2666}, {u"12.5", 1000},
                    {u"100.01", 0}, {u"-5", 0},        {u"", 0},         {u"abc", 0}};
    for (const auto &c : cubuklar)
        EXPECT_EQ(arKonuAnalizSiniflaraGore::CubukGenisligi(QString::fromUtf16(c.metin)), c.genislik)
            << QString::fromUtf16(c.metin).toStdString();
}

TEST_F(SiniflaraGoreRaporu, TopicsUnderSubjectsAndPagesPerSubject)
{
    gKurumAd = u"Örnek Dershane"_s;
    gSinavAd = u"YGS Deneme 3"_s;
    gSinavKod = 7;
    gSinavTarih = QDate(2026, 11, 8);
    SpreadModel g;
    KonuAnalizi::SonucKolonlariKur(g);
    const struct
    {
        const char16_t *ders, *konu, *sira, *sinif, *yuzde;
    } satirlar[] = {
        {u"Türkçe", u"Paragraf", u"1", u"10A", u"45.50"},
        {u"Türkçe", u"Paragraf", u"2", u"10B", u"abc"},
        {u"Türkçe", u"Sözcükte Anlam", u"1", u"10A", u"100.00"},
        {u"Matematik", u"Sayılar", u"1", u"10A", u"100.01"},
    };
    g.SetMaxRows(int(std::size(satirlar)));
    int r = 0;
    for (const auto &s : satirlar) {
        ++r;
        g.SetText(r, 2, QString::fromUtf16(s.ders));
        g.SetText(r, 4, QString::fromUtf16(s.konu));
        g.SetText(r, 11, QString::fromUtf16(s.sira));
        g.SetText(r, 12, QString::fromUtf16(s.sinif));
        g.SetText(r, 10, QString::fromUtf16(s.yuzde));
    }
    arKonuAnalizSiniflaraGore rapor(g);
    ASSERT_TRUE(rapor.run());
    EXPECT_EQ(rapor.tag, u"Sınıf Konu Analizi Listesi"_s);
    ASSERT_EQ(rapor.pages().count(), 2);
    // A new subject starts a page numbered 1; the bar text is printed unchanged.
    EXPECT_EQ(rapor.pages().pages[1].item(u"FldSayfaNo"_s)->text, u"1"_s);
    EXPECT_EQ(rapor.pages().pages[1].item(u"FldYuzdeNet"_s)->text, u"100.01"_s);
    EXPECT_EQ(rapor.pages().pages[0].itemsNamed(u"FldKonu"_s).size(), 2);
    expectMatchesReference(rapor.pages(), u"arKonuAnalizSiniflaraGore"_s);

    // A second run of the same object walks the grid from its first row again.
    ASSERT_TRUE(rapor.run());
    EXPECT_EQ(rapor.pages().pages[0].itemsNamed(u"FldSinif"_s).size(), 3);
}

// A subject name that wraps in a topic's heading makes the heading as tall as its lines and moves
// the column captions under it down.
TEST_F(SiniflaraGoreRaporu, AWrappedSubjectNameMovesTheCaptionsDown)
{
    SpreadModel g;
    KonuAnalizi::SonucKolonlariKur(g);
    const QString uzun = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    g.SetMaxRows(1);
    g.SetText(1, 2, uzun);
    g.SetText(1, 4, u"Tarih"_s);
    g.SetText(1, 11, u"1"_s);
    g.SetText(1, 12, u"10A"_s);
    g.SetText(1, 10, u"45.50"_s);
    arKonuAnalizSiniflaraGore rapor(g);
    ASSERT_TRUE(rapor.run());
    EXPECT_EQ(kesikMetinler(rapor.pages(), u"GHKonu"_s, false), QStringList());
    const ReportPage &p = rapor.pages().pages[0];
    const QRectF ders = p.item(u"FldDersAdi"_s)->rect;
    EXPECT_EQ(p.item(u"FldKonu"_s)->rect.bottom(), ders.bottom());
    EXPECT_EQ(p.item(u"lblSinif"_s)->rect.top(), ders.bottom());
    EXPECT_GE(p.item(u"FldSinif"_s)->rect.top(), p.item(u"lblSinif"_s)->rect.bottom());
}

// With all classes, wherever the last class of a subject's last topic falls on its page, the
// empty room after it (the topic's and the subject's footers) opens no page holding only the
// page header: the next subject's page follows the last page with lines.
TEST_F(SiniflaraGoreRaporu, NoPageHoldsOnlyItsHeader)
{
    bool sonSatirSayfaSonunda = false;
    for (int siniflar = 40; siniflar <= 70; ++siniflar) {
        SpreadModel g;
        KonuAnalizi::SonucKolonlariKur(g);
        g.SetMaxRows(siniflar + 1);
        for (int r = 1; r <= siniflar + 1; ++r) {
            const bool turkce = r <= siniflar;
            g.SetText(r, 2, turkce ? u"Türkçe"_s : u"Matematik"_s);
            g.SetText(r, 4, turkce ? u"Paragraf"_s : u"Sayılar"_s);
            g.SetText(r, 11, QString::number(turkce ? r : 1));
            g.SetText(r, 12, QString(u"Sınıf "_s + QString::number(r)));
            g.SetText(r, 10, u"50.00"_s);
        }
        arKonuAnalizSiniflaraGore rapor(g);
        ASSERT_TRUE(rapor.run());
        const PageModel &m = rapor.pages();
        for (int p = 0; p < m.count(); ++p)
            EXPECT_FALSE(m.pages[p].itemsNamed(u"FldSinif"_s).isEmpty())
                << siniflar << " classes: page " << p + 1 << " holds no line";
        EXPECT_EQ(m.pages.last().item(u"FldKonu"_s)->text, u"Sayılar"_s) << siniflar;
        EXPECT_EQ(m.pages.last().item(u"FldSayfaNo"_s)->text, u"1"_s) << siniflar;
        const ReportPage &turkceSonu = m.pages[m.count() - 2];
        const double kalan = m.paperSize.height() - rapor.pageSettings.bottomMargin
                             - turkceSonu.itemsNamed(u"FldSinif"_s).last()->rect.bottom();
        sonSatirSayfaSonunda = sonSatirSayfaSonunda || kalan < 500;
    }
    // Some class count puts the last line where the footers' room no longer fits.
    EXPECT_TRUE(sonSatirSayfaSonunda);
}
