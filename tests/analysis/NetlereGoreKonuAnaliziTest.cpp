// The threshold topic scan: the threshold text, the topic list (plain and by sub-subject), the
// counts, net and percentage of each pair, the side of the threshold and the two groupings.

#include "KonuAnaliziFixture.h"

#include "analysis/NetlereGoreKonuAnalizi.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;
using namespace NetlereGoreKonuAnalizi;

// Checks the small functions the scan is built on, without a database: text to threshold and back,
// then net, percentage and the side of the threshold.
TEST(NetlereGoreEsik, ThresholdTextAndPercentage)
{
    // A text that is empty, not a number or still holds mask underscores falls back to 50, so
    // "45.__" does not become 45. The shown form has two digits on both sides of the point: 7.5
    // becomes "07.50".
    const struct
    {
        const char16_t *metin;
        float esik;
        const char16_t *gosterilen;
    } esikler[] = {{u"7.5", 7.5f, u"07.50"},    {u"45.__", 50.0f, u"50.00"}, {u"", 50.0f, u"50.00"},
                   {u"__.__", 50.0f, u"50.00"}, {u"45.50", 45.5f, u"45.50"}, {u"abc", 50.0f, u"50.00"}};
    for (const auto &e : esikler) {
        // Exact comparison is fine for these floats, as 7.5, 45.5 and 50 have exact binary forms.
        EXPECT_EQ(Esik(QString::fromUtf16(e.metin)), e.esik) << QString::fromUtf16(e.metin).toStdString();
        EXPECT_EQ(EsikMetni(Esik(QString::fromUtf16(e.metin))), QString::fromUtf16(e.gosterilen));
    }

    // The net is right minus wrong / k: 3 right and 7 wrong with k = 4 give 3 - 1.75 = 1.25, which
    // is 12.5 percent of 10 questions. A k of 0 takes nothing off, a negative net stays negative
    // but its percentage is 0, and 0 questions give 0 percent. Percentages are rounded to two
    // decimals, as 33.33 for 1 of 3 shows.
    const struct
    {
        int d, y;
        double k;
        int q;
        float net, yuzde;
    } hesaplar[] = {
        {6, 4, 4, 10, 5.0f, 50.0f},  {6, 4, 0, 10, 6.0f, 60.0f}, {0, 10, 4, 10, -2.5f, 0.0f},
        {0, 0, 4, 10, 0.0f, 0.0f},   {1, 0, 4, 3, 1.0f, 33.33f}, {2, 0, 4, 3, 2.0f, 66.67f},
        {3, 7, 4, 10, 1.25f, 12.5f}, {3, 0, 4, 0, 3.0f, 0.0f},
    };
    for (const auto &h : hesaplar) {
        // Compared with the float tolerance, since values such as 33.33 have no exact binary form.
        EXPECT_FLOAT_EQ(Net(h.d, h.y, h.k), h.net) << h.d << "/" << h.y;
        EXPECT_FLOAT_EQ(Yuzde(Net(h.d, h.y, h.k), h.q), h.yuzde) << h.d << "/" << h.y;
    }
    // 50.00 is at the threshold: reported only on the "at or above" side.
    EXPECT_FALSE(Raporlanir(50.0f, 50.0f, true));
    // The third argument picks the side: true reports strictly below the threshold, false at or
    // above it. So a threshold of 0 with true reports nobody, because percentages do not go below
    // 0.
    EXPECT_TRUE(Raporlanir(50.0f, 50.0f, false));
    EXPECT_TRUE(Raporlanir(0.0f, 0.01f, true));
    EXPECT_FALSE(Raporlanir(0.0f, 0.0f, true));
}

// Adds to the base fixture's exam the topics and keys that the list and scan tests share.
class NetlereGoreTest : public KonuAnaliziTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the rows below are added to the exam it prepares.
        KonuAnaliziTest::SetUp();
        // Topic 15 first asked at place 18 and topic 16 at place 41 of Matematik; Fizik (3)
        // topic 17 with ten questions keyed A (booklet 2: the same keys, the first one empty).
        konu(15, u"Olasılık"_s);
        konu(16, u"Limit"_s);
        konu(17, u"Kuvvet"_s);
        ders(3, u"Fizik"_s, {}, 10);
        soru(300, 1, 2, 18, u"A"_s, 15);
        soru(301, 1, 2, 41, u"B"_s, 16);
        // Place 1 of booklet 2 is the one difference between the two keys. The sixth student of
        // the scan test uses it to show how a place with an empty key is counted.
        for (int p = 1; p <= 10; ++p) {
            soru(400 + p, 1, 3, p, u"A"_s, 17);
            soru(400 + p, 2, 3, p, p == 1 ? u""_s : u"A"_s, 17);
        }
    }
    // Finds a topic's row by the id in column 5, so that a test need not rely on the sort order.
    // Returns 0 when the topic is not listed, which is no valid row, as rows count from 1.
    int konuSatiri(const SpreadModel &g, int konuId)
    {
        for (int r = 1; r <= g.MaxRows(); ++r)
            if (g.GetText(r, 5) == QString::number(konuId))
                return r;
        return 0;
    }
};

TEST_F(NetlereGoreTest, TopicListPlainAndBySubSubject)
{
    SpreadModel g;
    ASSERT_TRUE(KonulariYukle(*db, false, g));
    QStringList satirlar;
    for (int r = 1; r <= g.MaxRows(); ++r)
        satirlar.append(kolonlar(g, r, {1, 2, 3, 4, 5, 6}).join(u'|'));
    // Topic 12 (keys X and İ) is not listed; subject id, then topic name.
    EXPECT_EQ(satirlar,
              (QStringList{u"0|Türkçe|Sözcükte Anlam|1|11|100"_s, u"0|Matematik|Geometri|2|14|200"_s,
                           u"0|Matematik|Limit|2|16|200"_s, u"0|Matematik|Olasılık|2|15|200"_s,
                           u"0|Matematik|Sayılar|2|13|200"_s, u"0|Fizik|Kuvvet|3|17|300"_s}));
    // The colour changes with the subject, not with the row: rows 1, 2 and 6 are the first, second
    // and third subject, so row 6 has the first colour again.
    EXPECT_EQ(g.GetBackColor(1, 3), SpreadModel::colorFromInt(Renk1));
    EXPECT_EQ(g.GetBackColor(2, 1), SpreadModel::colorFromInt(Renk2));
    EXPECT_EQ(g.GetBackColor(6, 6), SpreadModel::colorFromInt(Renk1));

    // Loads into the same grid, so the six rows expected below also show that the plain list was
    // replaced.
    ASSERT_TRUE(KonulariYukle(*db, true, g));
    satirlar.clear();
    for (int r = 1; r <= g.MaxRows(); ++r)
        satirlar.append(kolonlar(g, r, {2, 3, 6}).join(u'|'));
    // Sub-subjects of 17, 13 and 10 places: 1 → first, 18 → second, 31 → third, 41 → none.
    EXPECT_EQ(satirlar, (QStringList{u"Sayılar Alt|Sayılar|21"_s, u"Cebir Alt|Olasılık|22"_s,
                                     u"Geometri Alt|Geometri|23"_s, u"Türkçe|Sözcükte Anlam|100"_s,
                                     u"Matematik|Limit|200"_s, u"Fizik|Kuvvet|300"_s}));
}

TEST_F(NetlereGoreTest, ScanCountsAndThresholdSides)
{
    // Spaces count as blank, but a sheet shorter than the key counts its missing places as wrong:
    // "AAA" gives 3 right and 7 wrong. A student with no answer row still has 10 questions and
    // zeros elsewhere. In booklet 2 the B at the place without a key counts as blank, neither
    // right nor wrong.
    const struct
    {
        const char *cevaplar; // null: no answer row
        int kitapcik;
        const char16_t *beklenen; // Q D Y B net P
    } ogrenciler[] = {
        {"AAAAAABBBB", 1, u"10|6|4|0|5.00|50.00"},  {"AAAA      ", 1, u"10|4|0|6|4.00|40.00"},
        {"AAA", 1, u"10|3|7|0|1.25|12.50"},         {nullptr, 1, u"10|0|0|0|0.00|0.00"},
        {"BBBBBBBBBB", 1, u"10|0|10|0|-2.50|0.00"}, {"BAAAAAAAAA", 2, u"10|9|0|1|9.00|90.00"},
    };
    // Numbers run from 1 in table order, so a result row leads back to its entry as ogrenciler[n -
    // 1].
    int numara = 0;
    for (const auto &o : ogrenciler) {
        ++numara;
        const int id = ogrenci(u"11"_s, u"A"_s, numara, u"Öğr"_s, QString::number(numara));
        if (o.cevaplar)
            cevap(id, 3, o.kitapcik, QString::fromLatin1(o.cevaplar));
    }
    SpreadModel konular;
    ASSERT_TRUE(KonulariYukle(*db, false, konular));
    // Ticks only topic 17, so each student can give at most one result row.
    konular.SetText(konuSatiri(konular, 17), 1, u"1"_s);
    Girdi girdi;
    // Four wrong answers cancel one right one: 6 right and 4 wrong make the net of 5.00 expected
    // above.
    girdi.k = 4;
    girdi.siniflar = tumSiniflar();
    ASSERT_EQ(girdi.siniflar.size(), 1);

    // The two scans at 50 split the six students without overlap, and number 1 with exactly 50.00
    // falls on the upper side. Number 5 has a net of -2.50 but 0.00 percent, so the scan from 0
    // upwards still reports that student.
    const struct
    {
        float esik;
        bool kucuk;
        QList<int> numaralar; // students reported, in scan order
    } taramalar[] = {{0.0f, false, {1, 2, 3, 4, 5, 6}},
                     {50.0f, true, {2, 3, 4, 5}},
                     {50.0f, false, {1, 6}},
                     {0.0f, true, {}}};
    for (const auto &t : taramalar) {
        girdi.esik = t.esik;
        girdi.kucuk = t.kucuk;
        SpreadModel sonuc;
        KayitliIlerleme ilerleme;
        QList<int> gorulen;
        ASSERT_EQ(Tara(*db, konular, girdi, ilerleme, sonuc, [&](int i) { gorulen.append(i); }),
                  KonuAnalizi::Sonuc::Tamam);
        // The callback runs once for each topic row, unticked ones included.
        EXPECT_EQ(gorulen.size(), konular.MaxRows());
        QList<int> numaralar;
        for (int r = 1; r <= sonuc.MaxRows(); ++r) {
            const int n = sonuc.GetText(r, 9).toInt();
            numaralar.append(n);
            EXPECT_EQ(kolonlar(sonuc, r, {1, 2, 3, 4, 5, 6}).join(u'|'),
                      QString::fromUtf16(ogrenciler[n - 1].beklenen))
                << n;
            // Column 15 holds the topic's row in the topic list, here 6 for Kuvvet; the groupings
            // tested below sort on that column.
            EXPECT_EQ(kolonlar(sonuc, r, {7, 10, 11, 12, 13, 14, 15}).join(u'|'),
                      u"11A|Öğr "_s + QString::number(n) + u"|3|Fizik|17|Kuvvet|6"_s);
        }
        EXPECT_EQ(numaralar, t.numaralar) << t.esik << t.kucuk;
    }

    // Nothing ticked: no rows, no error.
    konular.SetText(-1, 1, u"0"_s);
    SpreadModel sonuc;
    KayitliIlerleme ilerleme;
    EXPECT_EQ(Tara(*db, konular, girdi, ilerleme, sonuc), KonuAnalizi::Sonuc::Tamam);
    EXPECT_EQ(sonuc.MaxRows(), 0);
}

// Fills a result grid by hand in mixed order, so both groupings are tested without a scan. Student
// 1 has a row under two topics, and students 1 and 3 share class and number.
TEST(NetlereGoreSiralama, GroupingsSortAndNumber)
{
    // Rows: topic row (15), percentage (6), class (7), student id (8), number (9), name (10).
    const struct
    {
        int konu;
        double yuzde;
        const char16_t *sinif;
        int id, numara;
        const char16_t *ad;
    } satirlar[] = {
        {2, 40, u"10A", 1, 5, u"Can"}, {1, 20, u"10A", 1, 5, u"Can"}, {1, 30, u"10A", 2, 3, u"Ece"},
        {2, 40, u"10A", 3, 5, u"Ali"}, {1, 30, u"9B", 4, 1, u"Zeki"},
    };
    SpreadModel g;
    SonucKolonlariKur(g);
    g.SetMaxRows(int(std::size(satirlar)));
    int r = 0;
    for (const auto &s : satirlar) {
        ++r;
        g.SetText(r, 15, s.konu);
        g.SetText(r, 6, s.yuzde);
        g.SetText(r, 7, QString::fromUtf16(s.sinif));
        g.SetText(r, 8, s.id);
        g.SetText(r, 9, s.numara);
        g.SetText(r, 10, QString::fromUtf16(s.ad));
    }
    // Joins one column from top to bottom. It captures the grid by reference and so shows the
    // order after the latest sort.
    const auto sutun = [&](int c) {
        QStringList out;
        for (int i = 1; i <= g.MaxRows(); ++i)
            out.append(g.GetText(i, c));
        return out.join(u',');
    };
    // Topic row 1 comes first with students 4, 2 and 1, then topic row 2 with 1 and 3. Can stays
    // ahead of Ali, so the name does not decide here. Column 16 numbers the rows and starts again
    // at 1 with each topic.
    KonuyaGoreSirala(g);
    EXPECT_EQ(sutun(8), u"4,2,1,1,3"_s);
    EXPECT_EQ(sutun(16), u"1,2,3,1,2"_s);
    // Sorts the grid as the topic grouping left it. Class 10A comes before 9B, the order of text
    // and not of numbers.
    OgrenciyeGoreSirala(g);
    // Class, number, then the name decides two students of one class and number.
    EXPECT_EQ(sutun(8), u"2,3,1,1,4"_s);
    // Student 1's 40 now precedes the 20, although the sort before had them the other way round.
    EXPECT_EQ(sutun(6), u"30.00,40.00,40.00,20.00,30.00"_s);
    // The numbering restarts with each student, so only student 1 reaches 2.
    EXPECT_EQ(sutun(16), u"1,1,1,2,1"_s);
}
