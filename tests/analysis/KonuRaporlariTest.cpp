// The pooled, per-class, chart and threshold-by-topic reports of the topic analysis, on their
// page models, from grids shaped as the topic windows leave them.

#include "analysis/KonuAnalizi.h"
#include "analysis/NetlereGoreKonuAnalizi.h"
#include "analysis/arKonuAnalizSiniflaraGore.h"
#include "analysis/arKonuAnaliziGrafik.h"
#include "analysis/arKonuAnaliziNetlereGoreKonu.h"
#include "analysis/arKonuAnaliziOgrenci.h"
#include "analysis/arKonuAnaliziNetlereGoreOgrenci.h"
#include "analysis/arKonuAnaliziSinif.h"
#include "analysis/arKonuAnaliziToplu.h"
#include "analysis/arMaddeAnalizi.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "ExamFixture.h"
#include "KagittakiSatirlar.h"
#include "KesikMetinler.h"
#include "ReferenceFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The program's report frame (margins of 5 mm) over a common database.
class KonuRaporlariTest : public CommonDbTest
{
protected:
    // Runs before each test of the fixture, so the names, code and date below are back at these
    // values even after a test that overwrites them, as the longest-names test does with gKurumAd
    // and gSinavAd.
    void SetUp() override
    {
        CommonDbTest::SetUp();
        gKurumAd = u"Örnek Dershane"_s;
        gSinavAd = u"YGS Deneme 3"_s;
        gSinavKod = 7;
        gSinavTarih = QDate(2026, 11, 8);
    }
    // Walks the pages in order and joins the items of one control name into a flat list, without
    // page borders. The report must have been run first. Callers that look at a single text use
    // value(0), which yields an empty string on an empty list, so a missing control fails the
    // comparison instead of indexing out of range.
    static QStringList metinler(const Report &r, const QString &ad)
    {
        QStringList out;
        for (const ReportPage &p : r.pages().pages)
            for (const PageItem *i : p.itemsNamed(ad))
                out.append(i->text);
        return out;
    }
    // Texts of a control page by page: "1:a|b" per page.
    static QStringList sayfaSayfa(const Report &r, const QString &ad)
    {
        QStringList out;
        for (const ReportPage &p : r.pages().pages) {
            QStringList s;
            for (const PageItem *i : p.itemsNamed(ad))
                s.append(i->text);
            // Appended for a page without the control too, as an empty string, so the list has one
            // entry per page and a position in it is a page index.
            out.append(s.join(u'|'));
        }
        return out;
    }
};

// Fills the class selection grid: column 1 holds the tick as "1" or "0", column 2 the class name.
// The names come from a fixed list of five, so tikler may hold at most five entries.
void siniflar(SpreadModel &g, const QStringList &tikler)
{
    KonuAnalizi::SinifKolonlariKur(g);
    g.SetMaxRows(int(tikler.size()));
    const QStringList adlar{u"11A"_s, u"11B"_s, u"11C"_s, u"12A"_s, u"12B"_s};
    // Grid rows count from 1 and the lists from 0, hence the r - 1.
    for (int r = 1; r <= tikler.size(); ++r) {
        g.SetText(r, 1, tikler[r - 1]);
        g.SetText(r, 2, adlar[r - 1]);
    }
}

// One line of the pooled grid. The texts are null-terminated UTF-16 literals, as
// QString::fromUtf16 without a length requires, and the averages and percentages are strings
// already written with two decimals.
struct TopluSatir
{
    const char16_t *ders, *konu;
    int soru;
    const char16_t *dogru, *yanlis, *basari;
};

// Writes the columns the pooled test needs and leaves the others unset. Lines of one subject must
// stand next to each other, because the running number is worked out by comparing each line with
// the one before it.
void topluDoldur(SpreadModel &g, std::initializer_list<TopluSatir> satirlar)
{
    KonuAnalizi::SonucKolonlariKur(g);
    g.SetMaxRows(int(satirlar.size()));
    int r = 0, sira = 0;
    QString onceki;
    for (const TopluSatir &s : satirlar) {
        ++r;
        const QString ders = QString::fromUtf16(s.ders);
        // The number restarts when the subject changes: three Matematik lines followed by two
        // Türkçe lines get 1, 2, 3, 1, 2. On the first line onceki is still empty, so a named
        // subject starts at 1.
        sira = ders == onceki ? sira + 1 : 1;
        onceki = ders;
        g.SetText(r, 2, ders);
        g.SetText(r, 4, QString::fromUtf16(s.konu));
        g.SetText(r, 5, s.soru);
        g.SetText(r, 6, QString::fromUtf16(s.dogru));
        g.SetText(r, 7, QString::fromUtf16(s.yanlis));
        g.SetText(r, 10, QString::fromUtf16(s.basari));
        g.SetText(r, 11, sira);
    }
}

} // namespace

// ToplamBasari takes the totals as printed text and returns correct answers over questions as a
// percentage with two decimals: 6.75 of 10 is 67.50 and 2 of 3 rounds to 66.67. Zero questions, an
// empty or non-numeric text and a negative total all come out as 0.00, so -1.00 of 3 does not
// print as -33.33.
TEST(KonuAnaliziTopluRaporu, TotalSuccessFromShownTotals)
{
    const struct
    {
        const char16_t *dogru, *soru, *basari;
    } durumlar[] = {
        {u"6.75", u"10", u"67.50"}, {u"0.00", u"10", u"0.00"}, {u"2.00", u"0", u"0.00"},
        {u"", u"4", u"0.00"},       {u"1.00", u"3", u"33.33"}, {u"2.00", u"3", u"66.67"},
        {u"-1.00", u"3", u"0.00"},  {u"3.5", u"x", u"0.00"},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(arKonuAnaliziToplu::ToplamBasari(QString::fromUtf16(d.dogru), QString::fromUtf16(d.soru)),
                  QString::fromUtf16(d.basari))
            << QString::fromUtf16(d.dogru).toStdString() << "/" << QString::fromUtf16(d.soru).toStdString();
}

TEST_F(KonuRaporlariTest, PooledReportPagePerSubjectWithTotals)
{
    SpreadModel sonuc, sinif;
    // The Matematik lines add up to 4 + 2 + 4 = 10 questions, 2.50 + 1.25 + 3.00 = 6.75 correct
    // and 1.00 + 0.50 + 0.75 = 2.25 wrong, so the total success is 67.50. Türkçe has 5 questions
    // and no correct answer, which covers a total success of 0.00.
    topluDoldur(sonuc, {{u"Matematik", u"Sayılar", 4, u"2.50", u"1.00", u"62.50"},
                        {u"Matematik", u"Kümeler", 2, u"1.25", u"0.50", u"62.50"},
                        {u"Matematik", u"Geometri", 4, u"3.00", u"0.75", u"75.00"},
                        {u"Türkçe", u"Paragraf", 3, u"0.00", u"2.00", u"0.00"},
                        {u"Türkçe", u"Sözcükte Anlam", 2, u"0.00", u"0.00", u"0.00"}});
    // Two ticks out of five make the class line list the ticked names; with every row ticked, as
    // in the second run, it prints one phrase for all classes instead.
    siniflar(sinif, {u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"0"_s});
    arKonuAnaliziToplu r(sonuc, sinif);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.tag, u"Sınıf Konu Analizi Listesi"_s);
    ASSERT_EQ(r.pages().count(), 2); // one subject per page
    EXPECT_EQ(metinler(r, u"FldSiniflar"_s),
              (QStringList{u"(11A, 11B Sınıfları)"_s, u"(11A, 11B Sınıfları)"_s}));
    EXPECT_EQ(metinler(r, u"FldBaslik"_s).value(0), u"Konulara Verilen Doğru Cevapların % Başarısı"_s);
    EXPECT_EQ(metinler(r, u"FldSayfaNo"_s), (QStringList{u"1"_s, u"2"_s})); // over the report
    EXPECT_EQ(sayfaSayfa(r, u"FldSira"_s), (QStringList{u"1|2|3"_s, u"1|2"_s}));
    EXPECT_EQ(metinler(r, u"FldToplamAd"_s), (QStringList{u"Matematik"_s, u"Türkçe"_s}));
    EXPECT_EQ(metinler(r, u"FldTopSoruSayisi"_s), (QStringList{u"10"_s, u"5"_s}));
    EXPECT_EQ(metinler(r, u"FldTopDogru"_s), (QStringList{u"6.75"_s, u"0.00"_s}));
    EXPECT_EQ(metinler(r, u"FldTopYanlis"_s), (QStringList{u"2.25"_s, u"2.00"_s}));
    EXPECT_EQ(metinler(r, u"FldTopBasari"_s), (QStringList{u"67.50"_s, u"0.00"_s}));
    expectMatchesReference(r.pages(), u"arKonuAnaliziToplu"_s);

    // Printed again with other ticks: the class line and the page numbers start anew.
    siniflar(sinif, {u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s});
    // The same report object runs a second time over the changed grid. The new class line shows
    // that the ticks are read during run() and not fixed at construction.
    ASSERT_TRUE(r.run());
    EXPECT_EQ(metinler(r, u"FldSiniflar"_s).value(0), u"(Tüm Sınıflar)"_s);
    EXPECT_EQ(metinler(r, u"FldSayfaNo"_s), (QStringList{u"1"_s, u"2"_s}));
    // Three lines plus two. Ten would mean that the second run had added its pages to those of the
    // first.
    EXPECT_EQ(metinler(r, u"FldSira"_s).size(), 5);
}

TEST_F(KonuRaporlariTest, ClassReportGroupsNumberedPerClass)
{
    SpreadModel g;
    KonuAnalizi::SonucKolonlariKur(g);
    g.SetMaxRows(24);
    for (int c = 0; c < 2; ++c)
        for (int t = 1; t <= 12; ++t) {
            // Rows of a class are contiguous: 11A takes rows 1 to 12 and 11B rows 13 to 24, for
            // example c = 1 and t = 1 give row 13. The grouping expected below is by column 12.
            const int r = c * 12 + t;
            g.SetText(r, 2, u"Matematik"_s);
            g.SetText(r, 4, QString(u"Konu "_s + QString::number(t)));
            // The figures of a line agree with each other: 1.50, 1.00 and 0.50 add up to the 3
            // questions, and 1.25 of 3 is 41.67 percent.
            g.SetText(r, 5, 3);
            g.SetText(r, 6, u"1.50"_s);
            g.SetText(r, 7, u"1.00"_s);
            g.SetText(r, 8, u"0.50"_s);
            g.SetText(r, 9, u"1.25"_s);
            g.SetText(r, 10, u"41.67"_s);
            g.SetText(r, 12, c == 0 ? u"11A"_s : u"11B"_s);
            g.SetText(r, 13, t);
            g.SetText(r, 16, t);
            g.SetText(r, 17, c == 0 ? 20 : 18);
        }
    arKonuAnaliziSinif r(g);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.tag, u"Konu Analizleri (Sınıf Bazında)"_s);
    ASSERT_EQ(r.pages().count(), 2);
    EXPECT_EQ(metinler(r, u"FldSinif"_s), (QStringList{u"11A"_s, u"11B"_s}));
    EXPECT_EQ(metinler(r, u"FldOgrSayi"_s), (QStringList{u"20"_s, u"18"_s}));
    // Each class starts its page count at 1, unlike the pooled report, whose numbers run on
    // through the subjects.
    EXPECT_EQ(metinler(r, u"FldSayfaNo"_s), (QStringList{u"1"_s, u"1"_s}));
    QStringList sira;
    for (int t = 1; t <= 12; ++t)
        sira.append(QString::number(t));
    EXPECT_EQ(sayfaSayfa(r, u"FldSiraNo"_s), (QStringList{sira.join(u'|'), sira.join(u'|')}));
    // The captions are compared with their leading and inner spaces, so trimming or collapsing the
    // blanks would fail here.
    EXPECT_EQ(r.pages().pages.at(0).item(u"LblBos"_s)->text, u"    Ort.    Boş"_s);
    EXPECT_EQ(r.pages().pages.at(0).item(u"LblNet"_s)->text, u"     Ort.     Net"_s);
    expectMatchesReference(r.pages(), u"arKonuAnaliziSinif"_s);

    // A class longer than a page: its pages count 1, 2, the next class starts at 1 again.
    g.SetMaxRows(0);
    g.SetMaxRows(60);
    // Only the class and the place in the class are written now. The first 55 rows belong to 11A
    // and the last five to 11B, where t - 55 restarts the place: row 56 gets 1.
    for (int t = 1; t <= 60; ++t) {
        g.SetText(t, 12, t <= 55 ? u"11A"_s : u"11B"_s);
        g.SetText(t, 16, t <= 55 ? t : t - 55);
    }
    arKonuAnaliziSinif uzun(g);
    ASSERT_TRUE(uzun.run());
    // The 55 lines of 11A need two pages and the five of 11B one, which gives 1, 2, 1. The class
    // name is expected on the continuation page as well.
    EXPECT_EQ(metinler(uzun, u"FldSayfaNo"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(metinler(uzun, u"FldSinif"_s), (QStringList{u"11A"_s, u"11A"_s, u"11B"_s}));
}

// A subject or topic name that wraps makes its whole line as tall as its lines: none runs under
// the next line, and the cells of a line end on one rule, in the pooled, per-class and
// per-student lists alike.
TEST_F(KonuRaporlariTest, AWrappedNameMakesItsLineTaller)
{
    SpreadModel g, sinif;
    KonuAnalizi::SonucKolonlariKur(g);
    const QString uzunDers = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    const QString uzunKonu =
        u"Osmanlı Devleti'nin kuruluşundan dağılmasına kadar siyasi, askeri ve kültürel gelişmeler"_s;
    // The second line has a topic that wraps and the third a subject that wraps. Each is followed
    // by another line, so a row that did not grow with its text would run into a neighbour.
    const struct
    {
        QString ders, konu;
    } satirlar[] = {{u"Temel Matematik"_s, u"Sayılar"_s},
                    {u"Temel Matematik"_s, uzunKonu},
                    {uzunDers, u"Tarih"_s},
                    {u"Türkçe"_s, u"Paragraf"_s}};
    g.SetMaxRows(int(std::size(satirlar)));
    for (int r = 1; r <= g.MaxRows(); ++r) {
        // Pairs of column and text. One grid serves all three reports, so it fills the class
        // columns and the student columns together, and each row gets its own number in columns
        // 11, 13 and 16.
        const std::pair<int, QString> hucreler[] = {{2, satirlar[r - 1].ders},
                                                    {4, satirlar[r - 1].konu},
                                                    {5, u"3"_s},
                                                    {6, u"1.50"_s},
                                                    {7, u"1.00"_s},
                                                    {8, u"0.50"_s},
                                                    {9, u"1.25"_s},
                                                    {10, u"41.67"_s},
                                                    {11, QString::number(r)},
                                                    {12, u"11A"_s},
                                                    {13, QString::number(r)},
                                                    {14, u"12"_s},
                                                    {15, u"Ali"_s},
                                                    {16, QString::number(r)},
                                                    {17, u"20"_s}};
        for (const auto &[c, v] : hucreler)
            g.SetText(r, c, v);
    }
    siniflar(sinif, {u"1"_s});
    arKonuAnaliziSinif sinifBazinda(g);
    arKonuAnaliziOgrenci ogrenciBazinda(g);
    arKonuAnaliziToplu toplu(g, sinif);
    // The three designs are unrelated apart from their base, so the loop goes through Report
    // pointers to objects that live until the end of the test. The trace adds the report's name to
    // a failure.
    for (Report *r : std::initializer_list<Report *>{&sinifBazinda, &ogrenciBazinda, &toplu}) {
        SCOPED_TRACE(r->name().toStdString());
        ASSERT_TRUE(r->run());
        // The check is limited to the Detail section, where the wrapping lines are. Comparing with
        // an empty list makes a failure print the texts that were cut.
        EXPECT_EQ(kesikMetinler(r->pages(), u"Detail"_s), QStringList());
        // The long names are there, each whole in one cell.
        const QStringList dersler = metinler(*r, u"FldDersAdi"_s);
        EXPECT_TRUE(dersler.contains(uzunDers)) << dersler.join(u" | ").toStdString();
        EXPECT_TRUE(metinler(*r, u"FldKonuAdi"_s).contains(uzunKonu));
    }
}

TEST_F(KonuRaporlariTest, ChartReportOneLandscapePagePerChart)
{
    QList<QImage> cw;
    for (const QColor renk : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        // Each chart is an image of one solid colour, so a single pixel is enough to tell later
        // which chart ended up on which page.
        QImage img(1000, 500, QImage::Format_RGB32);
        img.fill(renk);
        cw.append(img);
    }
    arKonuAnaliziGrafik r(cw);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.tag, u"Ders Bazında Konuların Sınıflara Göre Başarı Grafiği"_s);
    EXPECT_GT(r.pages().paperSize.width(), r.pages().paperSize.height()); // landscape
    ASSERT_EQ(r.pages().count(), 3);
    for (int i = 0; i < 3; ++i) {
        const ReportPage &p = r.pages().pages.at(i);
        QList<const PageItem *> resimler;
        for (const PageItem &it : p.items)
            if (it.kind == PageItem::Image)
                resimler.append(&it);
        ASSERT_EQ(resimler.size(), 1) << i;
        // The size on the page is fixed and does not follow the image: 1000 by 500 has a ratio of
        // 2, while 15300 by 7230 is about 2.12.
        EXPECT_EQ(resimler[0]->rect.width(), 15300);
        EXPECT_EQ(resimler[0]->rect.height(), 7230);
        // Page i must carry chart i, so this covers the order of the charts as well as their
        // presence.
        EXPECT_EQ(resimler[0]->style().image.pixelColor(10, 10), cw[i].pixelColor(10, 10)) << i;
        // The page number and class fields of the other topic reports must be absent from the page
        // model, not just empty.
        EXPECT_EQ(p.item(u"FldSayfaNo"_s), nullptr);
        EXPECT_EQ(p.item(u"FldSinif"_s), nullptr);
        EXPECT_EQ(p.item(u"FldBaslik"_s)->text, u"Ders Bazında Konuların Sınıflara Göre Başarı Grafiği"_s);
    }
    // No charts: a report without records.
    QList<QImage> bos;
    arKonuAnaliziGrafik b(bos);
    ASSERT_TRUE(b.run());
    // Whether an empty chart list gives no page or a page with headings alone is left open; the
    // loop accepts both and rejects only images.
    for (const ReportPage &p : b.pages().pages)
        for (const PageItem &it : p.items)
            EXPECT_NE(it.kind, PageItem::Image);
}

namespace {

// Stands in for the window the report reads from. sonuclar() hands out a reference to the grid
// kept here, so the source has to outlive the reports built on it, and a refill of the grid is
// seen by reports made afterwards.
struct BasariKaynagi : arKonuAnaliziNetlereGoreOgrenci::Kaynak
{
    SpreadModel grid;
    // Selects the comparison sign in the title: "<" when true, ">=" when false.
    bool kucukMu = true;
    const SpreadModel &sonuclar() const override { return grid; }
    bool kucuk() const override { return kucukMu; }
    bool sayfaBasi() const override { return false; }
};

// Rows of the threshold scan: topic place, topic id, student, percentage.
void taramaDoldur(SpreadModel &g, int ikinciKonuOgrenci)
{
    NetlereGoreKonuAnalizi::SonucKolonlariKur(g);
    struct Satir
    {
        int konuSira, konuId;
        const char16_t *konu;
        int numara;
        double yuzde;
    };
    // Deliberately out of order: student 12 has the lowest percentage but comes first, and
    // students 4 and 7 tie at 40. Sorting has to turn 12, 4, 7 into 4, 7, 12.
    QList<Satir> satirlar{
        {1, 11, u"Sayılar", 12, 25}, {1, 11, u"Sayılar", 4, 40}, {1, 11, u"Sayılar", 7, 40}};
    for (int i = 0; i < ikinciKonuOgrenci; ++i)
        satirlar.append({2, 14, u"Geometri", 100 + i, double(i % 40)});
    g.SetMaxRows(int(satirlar.size()));
    int r = 0;
    for (const Satir &s : satirlar) {
        ++r;
        // The 15 values stand in column order, value 1 in column 1. The fifth is the percentage
        // taken of the 4 in the first column: 25 percent gives 1 and 40 percent gives 1.6.
        const QVariant degerler[] = {4,
                                     1,
                                     1,
                                     2,
                                     s.yuzde / 25,
                                     s.yuzde,
                                     u"10A"_s,
                                     s.numara,
                                     s.numara,
                                     QString(u"Öğrenci "_s + QString::number(s.numara)),
                                     2,
                                     u"Matematik"_s,
                                     s.konuId,
                                     QString::fromUtf16(s.konu),
                                     s.konuSira};
        for (int c = 1; c <= 15; ++c)
            g.SetText(r, c, degerler[c - 1]);
    }
    // Must come after the rows are written. The groups, order and ranks that the tests expect
    // depend on the grid being sorted by topic before a report reads it.
    NetlereGoreKonuAnalizi::KonuyaGoreSirala(g);
}

} // namespace

TEST_F(KonuRaporlariTest, ThresholdByTopicTitles)
{
    const struct
    {
        bool kucuk;
        float esik;
        const char16_t *baslik;
    } durumlar[] = {{true, 50.0f, u"Başarı Oranına Göre Konu Taraması (< %50.00)"},
                    {false, 62.5f, u"Başarı Oranına Göre Konu Taraması (>= %62.50)"},
                    {true, 0.0f, u"Başarı Oranına Göre Konu Taraması (< %0.00)"}};
    BasariKaynagi k;
    taramaDoldur(k.grid, 0);
    for (const auto &d : durumlar) {
        // All rounds share one source, so the direction is set again each time, and the threshold
        // goes into a new report before run() builds the title from both.
        k.kucukMu = d.kucuk;
        arKonuAnaliziNetlereGoreOgrenci r(k);
        r.NetSiniri = d.esik;
        ASSERT_TRUE(r.run());
        EXPECT_EQ(r.tag, u"Konu Analizleri (Öğrenci Bazında)"_s);
        EXPECT_EQ(metinler(r, u"FldBaslik"_s).value(0), QString::fromUtf16(d.baslik));
    }
    // A fresh report holds the threshold 0.
    EXPECT_EQ(arKonuAnaliziNetlereGoreOgrenci(k).NetSiniri, 0.0f);
}

TEST_F(KonuRaporlariTest, ThresholdByTopicGroupsRanksAndPages)
{
    BasariKaynagi k;
    taramaDoldur(k.grid, 2);
    {
        // The inner block ends this report's life before the grid it was built on is refilled
        // below.
        arKonuAnaliziNetlereGoreOgrenci r(k);
        r.NetSiniri = 50.0f;
        ASSERT_TRUE(r.run());
        ASSERT_EQ(r.pages().count(), 2);
        EXPECT_EQ(metinler(r, u"FldKonuAdi"_s), (QStringList{u"Sayılar"_s, u"Geometri"_s}));
        // The scan's order and ranks: highest percentage first, ties by number.
        EXPECT_EQ(sayfaSayfa(r, u"FldNumara"_s), (QStringList{u"4|7|12"_s, u"101|100"_s}));
        // Ranks restart with each topic and are not shared on a tie: students 4 and 7 both have 40
        // percent and still get 1 and 2. In the second topic student 101 has 1 percent and student
        // 100 has 0, so 101 leads.
        EXPECT_EQ(sayfaSayfa(r, u"FldSiraNo"_s), (QStringList{u"1|2|3"_s, u"1|2"_s}));
        EXPECT_EQ(metinler(r, u"FldSayfaNo"_s), (QStringList{u"1"_s, u"1"_s}));
        expectMatchesReference(r.pages(), u"arKonuAnaliziNetlereGoreOgrenci"_s);
    }
    // A topic longer than a page counts its own pages 1, 2 after a topic of one page.
    taramaDoldur(k.grid, 60);
    // The threshold stays at 0 here and the direction is "less than", yet every topic is still
    // printed. The report takes the grid's rows as they are; choosing them by threshold is not its
    // task.
    arKonuAnaliziNetlereGoreOgrenci uzun(k);
    ASSERT_TRUE(uzun.run());
    EXPECT_EQ(metinler(uzun, u"FldSayfaNo"_s), (QStringList{u"1"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(metinler(uzun, u"FldKonuAdi"_s), (QStringList{u"Sayılar"_s, u"Geometri"_s, u"Geometri"_s}));

    // An empty grid gives a report with no records.
    k.grid.SetMaxRows(0);
    arKonuAnaliziNetlereGoreOgrenci bos(k);
    ASSERT_TRUE(bos.run());
    EXPECT_TRUE(metinler(bos, u"FldSiraNo"_s).isEmpty());
    EXPECT_TRUE(metinler(bos, u"FldKonuAdi"_s).isEmpty());
}

namespace {

// The by-student counterpart of BasariKaynagi, with a fixed "less than" direction. It too returns
// a reference to its own grid and must outlive the report.
struct TaramaKaynagi : arKonuAnaliziNetlereGoreKonu::Kaynak
{
    SpreadModel grid;
    const SpreadModel &sonuclar() const override { return grid; }
    bool kucuk() const override { return true; }
    bool sayfaBasi() const override { return false; }
};

// Supplies the item rows, the class selection and the subject name. Both grids start without rows,
// and their column counts are set here, so a test only sets the row count and fills cells.
struct MaddeKaynagi : arMaddeAnalizi::Kaynak
{
    SpreadModel madde{0, 17};
    SpreadModel sinif{0, 5};
    const SpreadModel &maddeler() const override { return madde; }
    const SpreadModel &siniflar() const override { return sinif; }
    QString dersAdi() const override { return u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s; }
};

// Fifteen letters without a space: the name can only fit on one line or be broken within the word,
// which is what the broken-name check looks for. The topic and subject below have spaces and may
// wrap between words.
const QString kUzunSinif = u"MEZUNAKŞAMGRUBU"_s;
const QString kUzunKonu = u"Üslü İfadelerde Anlam, Ana Düşünce, Yardımcı Düşünce ve Anlatımı"_s;
const QString kUzunDers = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;

// A topic grid of the topic window, by class (the student count and the place in the class where
// a student's surname stands) or by student, its first line holding the longest texts.
void uzunKonuSatirlari(SpreadModel &g, bool sinifBazinda)
{
    KonuAnalizi::SonucKolonlariKur(g);
    g.SetMaxRows(3);
    for (int r = 1; r <= 3; ++r) {
        // Only the first line is long. The two short ones after it show whether the tall line
        // pushes its followers down.
        const bool uzun = r == 1;
        const std::pair<int, QString> hucreler[] = {
            {KonuAnalizi::SutunDersAd, uzun ? kUzunDers : u"Türkçe"_s},
            {KonuAnalizi::SutunKonuAd, uzun ? kUzunKonu : u"Yazım"_s},
            {KonuAnalizi::SutunSoruSayisi, u"120"_s},
            {KonuAnalizi::SutunOrtDogru, u"-119.25"_s},
            {KonuAnalizi::SutunOrtYanlis, u"-119.25"_s},
            {KonuAnalizi::SutunOrtBos, u"-119.25"_s},
            {KonuAnalizi::SutunOrtNet, u"-119.25"_s},
            {KonuAnalizi::SutunYuzde, u"100.00"_s},
            {KonuAnalizi::SutunSiraNo, QString::number(r)},
            {KonuAnalizi::SutunSinif, uzun ? kUzunSinif : u"10ANADOLUFEN"_s},
            {KonuAnalizi::SutunSoruSira, QString::number(r)},
            {KonuAnalizi::SutunNumara, u"123456"_s},
            {KonuAnalizi::SutunAd, u"MUHAMMED ABDÜLKADİR"_s},
            {KonuAnalizi::SutunSoyad, sinifBazinda ? QString::number(r) : u"YILDIRIMOĞLU"_s},
            {KonuAnalizi::SutunOgrenciID, sinifBazinda ? u"12345"_s : u"7"_s}};
        for (const auto &[c, v] : hucreler)
            g.SetText(r, c, v);
    }
}

// A scan grid of the threshold window, two lines of one student holding the longest texts.
void uzunTaramaSatirlari(SpreadModel &g)
{
    NetlereGoreKonuAnalizi::SonucKolonlariKur(g);
    g.SetMaxRows(2);
    for (int r = 1; r <= 2; ++r) {
        // Both rows carry the same student number and name but different topic ids, 11 and 12, so
        // the by-student report has one student with two topics, while the by-topic report has two
        // topics with one student each.
        const QVariant degerler[] = {120,        119,
                                     119,        119,
                                     -119.25,    100.0,
                                     kUzunSinif, 7,
                                     123456,     u"MUHAMMED ABDÜLKADİR YILDIRIMOĞLU"_s,
                                     1,          kUzunDers,
                                     10 + r,     r == 1 ? kUzunKonu : u"Yazım"_s,
                                     r};
        for (int c = 1; c <= 15; ++c)
            g.SetText(r, c, degerler[c - 1]);
    }
}

// Every topic and item analysis design with the longest names a school stores: a class of
// fifteen letters, a student of two given names and a long surname, a subject and a topic of
// sixty letters, the topic's first line opening with marked capitals. No text is cut, none runs
// into another, none prints smaller than a report ever prints, and no name is broken within a
// word: the class and the student headers printed the class at 6 pt as "MEZUNAKŞAMGRU" over "BU"
// beside a line with room to spare. On paper a wrapped name's first line stands level with its
// row's figures: the item analysis's topic under its captions' thick rule stood 0.83 pt lower.
TEST_F(KonuRaporlariTest, EveryAnalysisDesignPrintsTheLongestNamesWhole)
{
    // The repeats follow each other without a space in between and give an institution name of 84
    // characters and an exam name of 85, which puts the page headings under the same strain as the
    // rows.
    gKurumAd = u"Örnek Dershane"_s.repeated(6);
    gSinavAd = u"YGS Deneme Sınavı"_s.repeated(5);
    SpreadModel sinifGrid, ogrenciGrid, sinifSecimi;
    uzunKonuSatirlari(sinifGrid, true);
    uzunKonuSatirlari(ogrenciGrid, false);
    siniflar(sinifSecimi, {u"1"_s, u"1"_s});
    BasariKaynagi konuyaGore;
    uzunTaramaSatirlari(konuyaGore.grid);
    // The two threshold reports get the same rows in different orders: by topic here, and by
    // student for the other source below.
    NetlereGoreKonuAnalizi::KonuyaGoreSirala(konuyaGore.grid);
    TaramaKaynagi ogrenciyeGore;
    uzunTaramaSatirlari(ogrenciyeGore.grid);
    NetlereGoreKonuAnalizi::OgrenciyeGoreSirala(ogrenciyeGore.grid);
    MaddeKaynagi madde;
    madde.sinif.SetMaxRows(2);
    for (int r = 1; r <= 2; ++r) {
        madde.sinif.SetText(r, 1, u"1"_s);
        madde.sinif.SetText(r, 2, r == 1 ? kUzunSinif : u"10ANADOLUFEN"_s);
    }
    // Seventeen values for the item row, one per column, with the long topic in column 14.
    const QStringList maddeSatiri{u"120"_s,    u"A"_s,    u"C"_s,     u"1234"_s, u"1234"_s, u"1234"_s,
                                  u"1234"_s,   u"1234"_s, u"12345"_s, u"1234"_s, u"1234"_s, u"100.00"_s,
                                  u"100.00"_s, kUzunKonu, u"1"_s,     u""_s,     u""_s};
    // Creates 17 empty strings, so the indexed assignments below are valid and the columns left
    // out are written as empty text. Index 8 goes to column 9, and indexes 14 to 16 to columns 15
    // to 17.
    QStringList toplamSatiri(17);
    toplamSatiri[8] = u"12345"_s;
    toplamSatiri[14] = u"1"_s;
    toplamSatiri[15] = u"Orta Üstü"_s;
    toplamSatiri[16] = u"Zayıf Soru"_s;
    madde.madde.SetMaxRows(2);
    for (int c = 1; c <= 17; ++c) {
        madde.madde.SetText(1, c, maddeSatiri[c - 1]);
        madde.madde.SetText(2, c, toplamSatiri[c - 1]);
    }

    // Each entry builds its report only when called. The lambdas hold the grids and sources by
    // reference, so these have to stay alive and filled through the loop below.
    const std::pair<const char *, std::function<std::unique_ptr<Report>()>> tasarimlar[] = {
        {"arKonuAnaliziToplu", [&] { return std::make_unique<arKonuAnaliziToplu>(sinifGrid, sinifSecimi); }},
        {"arKonuAnaliziSinif", [&] { return std::make_unique<arKonuAnaliziSinif>(sinifGrid); }},
        {"arKonuAnalizSiniflaraGore", [&] { return std::make_unique<arKonuAnalizSiniflaraGore>(sinifGrid); }},
        {"arKonuAnaliziOgrenci", [&] { return std::make_unique<arKonuAnaliziOgrenci>(ogrenciGrid); }},
        {"arKonuAnaliziNetlereGoreOgrenci",
         [&] { return std::make_unique<arKonuAnaliziNetlereGoreOgrenci>(konuyaGore); }},
        {"arKonuAnaliziNetlereGoreKonu",
         [&] { return std::make_unique<arKonuAnaliziNetlereGoreKonu>(ogrenciyeGore); }},
        {"arMaddeAnalizi", [&] { return std::make_unique<arMaddeAnalizi>(madde); }},
    };
    for (const auto &[ad, yap] : tasarimlar) {
        SCOPED_TRACE(ad);
        const std::unique_ptr<Report> r = yap();
        ASSERT_TRUE(r->run());
        // Without a page the checks that follow would find nothing to object to and pass on an
        // empty report.
        ASSERT_GE(r->pages().count(), 1);
        const QStringList hatalar = yazimHatalari(r->pages());
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
        // Looks for these particular words split across lines. The given name and the surname are
        // listed apart, since a break between them is allowed and one inside either is not.
        const QStringList bolunmus =
            bolunmusAdlar(r->pages(), {kUzunSinif, u"MUHAMMED"_s, u"YILDIRIMOĞLU"_s});
        EXPECT_TRUE(bolunmus.isEmpty()) << bolunmus.join(u'\n').toStdString();
        const KagittakiSatirlar kagit = kagittakiSatirlar(r->pages());
        EXPECT_TRUE(kagit.kayanlar.isEmpty()) << kagit.kayanlar.join(u'\n').toStdString();
        // At least one wrapped name has to be found, otherwise an empty list of shifted rows would
        // say nothing about how wrapped lines stand against their figures.
        EXPECT_GE(kagit.sarilanlar, 1);
    }
}

} // namespace
