// The item-analysis report on a grid shaped as the item-analysis window fills it.

#include "ExamFixture.h"
#include "analysis/MaddeAnalizi.h"
#include "analysis/arMaddeAnalizi.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "KagittakiSatirlar.h"
#include "KesikMetinler.h"
#include "ReferenceFile.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the item-analysis window: a test fills the two grids, then hands the object to
// arMaddeAnalizi. The accessors return references to these members, so a grid changed between two
// runs is what the next run reads, which the second run in BookletLinesAndThickTotalLines depends
// on.
struct SabitKaynak : arMaddeAnalizi::Kaynak
{
    // Both grids start with no rows, only columns: 17 for an item row and 5 for a class row. A
    // test has to set the row count itself.
    SpreadModel madde{0, 17};
    SpreadModel sinif{0, 5};
    const SpreadModel &maddeler() const override { return madde; }
    const SpreadModel &siniflar() const override { return sinif; }
    QString dersAdi() const override { return u"Matematik"_s; }
};

// Makes one class row per tick, with the tick in column 1 and the class name in column 2. Grid
// rows count from 1 and the lists from 0, hence the r - 1.
void sinifDoldur(SpreadModel &g, const QStringList &tikler)
{
    // Three names bound the helper: a fourth tick would read past this list.
    const QStringList adlar{u"11A"_s, u"11B"_s, u"11C"_s};
    // An empty list gives a grid without rows, a case ClassLine needs.
    g.SetMaxRows(int(tikler.size()));
    for (int r = 1; r <= tikler.size(); ++r) {
        g.SetText(r, 1, tikler[r - 1]);
        g.SetText(r, 2, adlar[r - 1]);
    }
}

} // namespace

// The program's reports lay out under its frame, whose margins the common database holds.
class MaddeAnaliziRaporu : public CommonDbTest
{
};

// Calls SinifSatiri on a bare grid, so the wording of the class line is checked without running a
// report.
TEST_F(MaddeAnaliziRaporu, ClassLine)
{
    // All classes ticked and no class rows at all give the same text for all classes, while rows
    // with no tick give an empty line. One class takes the singular ending, several are joined by
    // commas with the plural one. In the last case " 1" with its leading space is not a tick, so
    // only 11B is named.
    const struct
    {
        QStringList tikler;
        const char16_t *satir;
    } durumlar[] = {
        {{u"1"_s, u"1"_s, u"1"_s}, u"(Tüm Sınıflar)"},
        {{}, u"(Tüm Sınıflar)"},
        {{u"1"_s, u"0"_s, u"0"_s}, u"(11A Sınıfı)"},
        {{u"1"_s, u"1"_s, u"0"_s}, u"(11A, 11B Sınıfları)"},
        {{u"0"_s, u"0"_s, u"0"_s}, u""},
        {{u"0"_s, u"1"_s, u" 1"_s}, u"(11B Sınıfı)"},
    };
    for (const auto &d : durumlar) {
        // A new grid for each case, so no row or tick of the case before remains.
        SpreadModel g(0, 5);
        sinifDoldur(g, d.tikler);
        EXPECT_EQ(arMaddeAnalizi::SinifSatiri(g), QString::fromUtf16(d.satir))
            << d.tikler.join(u',').toStdString();
    }
}

TEST_F(MaddeAnaliziRaporu, BookletLinesAndThickTotalLines)
{
    // These globals get fixed values before the run, the date included, so that they are the same
    // each time the pages are compared with the stored reference.
    gKurumAd = u"Örnek Dershane"_s;
    gSinavAd = u"YGS Deneme 3"_s;
    gSinavKod = 7;
    gSinavTarih = QDate(2026, 11, 8);
    SabitKaynak k;
    sinifDoldur(k.sinif, {u"1"_s, u"1"_s, u"0"_s});
    // Three questions, two booklets: booklet A, booklet B, then the total row.
    const char *const satirlar[][17] = {
        {"1", "A", "C", "2", "-", "5", "1", "-", "5", "3", "0", "62.50", "37.50", "Sayılar", "1", "", ""},
        {"4", "B", "C", "1", "1", "4", "-", "-", "4", "2", "0", "66.67", "33.33", "Sayılar", "1", "", ""},
        {"", "", "", "", "", "", "", "", "9", "5", "-", "64.29", "35.71", "", "1", "Orta Üstü", "İyi Soru"},
        {"2", "A", "A", "-", "-", "-", "-", "-", "-", "-", "8", "-", "-", "", "2", "", ""},
        {"3", "B", "A", "-", "-", "-", "-", "-", "-", "-", "6", "-", "-", "", "2", "", ""},
        {"", "", "", "", "", "", "", "", "-", "-", "14", "-", "-", "", "2", "Çok Zor", "Zayıf Soru"},
        {"3", "A", "E", "-", "-", "-", "-", "8", "8", "-", "-", "100.00", "-", "Geometri", "3", "", ""},
        {"1", "B", "E", "-", "-", "-", "-", "6", "6", "-", "-", "100.00", "-", "Geometri", "3", "", ""},
        {"", "", "", "", "", "", "", "", "14", "-", "-", "100.00", "-", "", "3", "Çok Kolay", "Zayıf Soru"},
    };
    // Three questions with two booklet rows and one total row each make nine rows.
    k.madde.SetMaxRows(9);
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 17; ++c)
            k.madde.SetText(r, c, QString::fromUtf8(satirlar[r - 1][c - 1]));

    arMaddeAnalizi rapor(k);
    // An ASSERT, because the checks below take page 0 and need a finished run.
    ASSERT_TRUE(rapor.run());
    EXPECT_EQ(rapor.tag, u"SINAV MADDE ANALİZİ"_s);
    // Refers into the pages of this first run. The second run below fetches its page anew instead
    // of using p again.
    const ReportPage &p = rapor.pages().pages.at(0);
    EXPECT_EQ(p.item(u"FldSiniflar"_s)->text, u"(11A, 11B Sınıfları)"_s);
    EXPECT_EQ(p.item(u"FldDersAdi"_s)->text, u"Matematik"_s);
    const auto sorular = p.itemsNamed(u"FldSoruNo"_s);
    // The loop indexes this list up to 8, so a wrong count must end the test here.
    ASSERT_EQ(sorular.size(), 9);
    for (int i = 0; i < 9; ++i) {
        // A question's block is three lines, so the indices 2, 5 and 8 are total lines and get the
        // thick rule. For example, i = 4 gives 5 % 3 = 2, a booklet line with a solid one.
        const LineStyle beklenen = (i + 1) % 3 == 0 ? LineStyle::Thick : LineStyle::Solid;
        EXPECT_EQ(sorular[i]->style().border.bottom, beklenen) << i;
        // A second field of the same line has to carry the same border, so that the rule does not
        // change along the line.
        EXPECT_EQ(p.itemsNamed(u"FldAyirtEtme"_s).at(i)->style().border.bottom, beklenen) << i;
    }
    // Compared before the ticks are changed below, while the pages still show classes 11A and 11B.
    expectMatchesReference(rapor.pages(), u"arMaddeAnalizi"_s);

    // A second run of the same object walks from the first row again with the class line anew.
    sinifDoldur(k.sinif, {u"1"_s, u"0"_s, u"0"_s});
    ASSERT_TRUE(rapor.run());
    EXPECT_EQ(rapor.pages().pages.at(0).item(u"FldSiniflar"_s)->text, u"(11A Sınıfı)"_s);
    // Nine again, not eighteen: the second run replaces the lines of the first instead of adding
    // to them.
    EXPECT_EQ(rapor.pages().pages.at(0).itemsNamed(u"FldSoruNo"_s).size(), 9);
}

// A topic name that wraps makes its question's line as tall as its lines, the total line too.
TEST_F(MaddeAnaliziRaporu, AWrappedTopicMakesItsLineTaller)
{
    SabitKaynak k;
    sinifDoldur(k.sinif, {u"1"_s});
    const QString uzun =
        u"Osmanlı Devleti'nin kuruluşundan dağılmasına kadar siyasi, askeri ve kültürel gelişmeler"_s;
    // One question with one booklet: a booklet row that carries the long topic and a total row
    // whose topic is empty.
    const QStringList satirlar[] = {
        {u"1"_s, u"A"_s, u"C"_s, u"2"_s, u"-"_s, u"5"_s, u"1"_s, u"-"_s, u"5"_s, u"3"_s, u"0"_s, u"62.50"_s,
         u"37.50"_s, uzun, u"1"_s, u""_s, u""_s},
        {u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"5"_s, u"3"_s, u"-"_s, u"62.50"_s,
         u"37.50"_s, u""_s, u"1"_s, u"Orta Üstü"_s, u"İyi Soru"_s},
    };
    k.madde.SetMaxRows(2);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 17; ++c)
            k.madde.SetText(r, c, satirlar[r - 1][c - 1]);
    arMaddeAnalizi rapor(k);
    ASSERT_TRUE(rapor.run());
    EXPECT_EQ(kesikMetinler(rapor.pages(), u"Detail"_s), QStringList());
    // The item keeps the whole topic as one text even though it is drawn on several lines.
    EXPECT_EQ(rapor.pages().pages.at(0).itemsNamed(u"FldKonuAdi"_s).value(0)->text, uzun);
}

// Topics that wrap onto two and three lines, a question with one, two and four booklets as the
// window fills its table: on the page model every text of a line stands on its baseline at its
// designed size, clear of the rules; on paper a wrapped topic's first line stands level with its
// question's figures.
TEST_F(MaddeAnaliziRaporu, AWrappedTopicsFirstLineStandsLevelWithItsFigures)
{
    // The second and third topics wrap, the first and last fit on one line. The expected line
    // counts and the 2 * kitapcik below depend on this mix.
    const QString konular[] = {
        u"Sayılar"_s,
        u"Üslü ve Köklü İfadelerde Çarpanlara Ayırma Yöntemleri"_s,
        u"Osmanlı Devleti'nin kuruluşundan dağılmasına kadar siyasi, askeri, iktisadi ve kültürel gelişmeler"_s,
        u"Çarpanlara Ayırma"_s,
    };
    for (const int kitapcik : {1, 2, 4}) {
        SCOPED_TRACE(kitapcik);
        QList<MaddeAnalizi::Slot> slotlar;
        for (int q = 1; q <= int(std::size(konular)); ++q) {
            for (int b = 0; b < kitapcik; ++b) {
                MaddeAnalizi::Slot s;
                // Shifts each booklet's places by two and wraps them within 1 to 4. Question 3 is
                // at place 3 in booklet A and at (3 + 2 - 1) % 4 + 1 = 1 in booklet B.
                s.siraNo = (q + b * 2 - 1) % int(std::size(konular)) + 1;
                s.kitap = QString(QChar(u'A' + b));
                s.cevap = u"C"_s;
                // The letter counts agree with the marks: five chose C, the key, and two chose A,
                // which gives five right and two wrong.
                s.harf[0] = 2;
                s.harf[2] = 5;
                s.dogru = 5;
                s.yanlis = 2;
                s.bos = 1;
                // Needs the three counts set first: 5 of 8 right gives 62.5 percent, 2 of 8 wrong
                // gives 25.
                MaddeAnalizi::YuzdeleriHesapla(s);
                s.konu = konular[q - 1];
                s.soruNo = q;
                slotlar.append(s);
            }
            // The summary slot follows its question's booklet slots, so each question takes
            // kitapcik + 1 slots in a row.
            MaddeAnalizi::Slot ozet;
            ozet.ozet = true;
            ozet.soruNo = q;
            // The sums over the booklets grow together, so the percentage stays 62.5 for one, two
            // or four booklets.
            ozet.dogru = 5 * kitapcik;
            ozet.yanlis = 2 * kitapcik;
            ozet.bos = kitapcik;
            MaddeAnalizi::YuzdeleriHesapla(ozet);
            // Reads the percentage computed just above, so the order of these two calls matters.
            ozet.zorluk = MaddeAnalizi::ZorlukDerecesi(ozet.yuzdeDogru);
            ozet.ayirtEtme = MaddeAnalizi::AyirtEtmeGucu(30);
            slotlar.append(ozet);
        }
        SabitKaynak k;
        sinifDoldur(k.sinif, {u"1"_s, u"1"_s});
        // The columns are set up before the slots are written into the grid.
        MaddeAnalizi::KolonlariKur(k.madde);
        MaddeAnalizi::IzgaraDoldur(slotlar, kitapcik, k.madde);
        arMaddeAnalizi rapor(k);
        ASSERT_TRUE(rapor.run());
        const PageModel &sayfalar = rapor.pages();

        QList<qsizetype> satirSayilari;
        for (const ReportPage &p : sayfalar.pages)
            for (const PageItem &it : p.items) {
                if (it.kind != PageItem::Text || it.style().section != u"Detail")
                    continue;
                // A size other than 8 would mean that a text was shrunk to fit its field.
                EXPECT_EQ(it.style().font.size, 8)
                    << it.style().name.toStdString() << ": " << it.text.toStdString();
                // Keeps each line count once, however many topics have it.
                if (it.style().name == u"FldKonuAdi" && !satirSayilari.contains(cizilenSatirlar(it).size()))
                    satirSayilari.append(cizilenSatirlar(it).size());
            }
        // Sorted because the counts are gathered in the order the items are met. Finding 1, 2 and
        // 3 proves that the layout checks below really had wrapped topics to look at.
        std::sort(satirSayilari.begin(), satirSayilari.end());
        EXPECT_EQ(satirSayilari, (QList<qsizetype>{1, 2, 3}));
        // The three lists are joined so that one failure message shows the findings of all the
        // helpers.
        const QStringList hatalar =
            kesikMetinler(sayfalar, u"Detail"_s) + yazimHatalari(sayfalar) + boyuAyriSatirlar(sayfalar);
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();

        const KagittakiSatirlar kagit = kagittakiSatirlar(sayfalar, u"Detail"_s);
        // Two topics wrap, once on each booklet line. The summary slots have no topic, so the
        // counts are 2, 4 and 8.
        EXPECT_EQ(kagit.sarilanlar, 2 * kitapcik);
        EXPECT_TRUE(kagit.kayanlar.isEmpty()) << kagit.kayanlar.join(u'\n').toStdString();
    }
}
