// The answer-key printout: panel geometry and cell texts, and the printout of YGS and LYS exams.

#include "ExamFixture.h"
#include "KagittakiSatirlar.h"
#include "KesikMetinler.h"
#include "ReferenceFile.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "reports/CevapAnahtari.h"
#include "reports/arCevapAnahtar.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace CevapAnahtari;

namespace {

// Builds a block from question counts alone. Each subject gets id 0 and the block's own code,
// which is enough for geometry checks that vary only the counts: blok(u"LYS1"_s, {50, 30}) is one
// block of two subjects with 80 questions together.
Blok blok(const QString &kod, QList<int> sayilar)
{
    Blok b{kod, {}};
    for (int n : sayilar)
        b.dersler.append(Ders{0, kod, n});
    return b;
}

// A block takes one column for each started 50 questions, and the panel width is shared equally
// among the columns of its blocks. In the LYS case the blocks hold 80, 90, 80, 90 and 80
// questions, two columns each, so a column is 5500 / 10 = 550 wide.
TEST(CevapAnahtariYerlesimi, ColumnsPerBlockAndTheirWidth)
{
    struct Case
    {
        const char *ad;
        QList<Blok> bloklar;
        int kolonlar, genislik;
        // First column of each block, counted from 0 across the panel, with -1 for a block that
        // has no column. An empty block keeps its entry, so the index of a later block does not
        // shift.
        QList<int> ilkKolon;
    };
    const Case cases[] = {
        {"standard YGS",
         {blok(u"TRK"_s, {40}), blok(u"SOS"_s, {40}), blok(u"TMAT"_s, {40}), blok(u"FEN"_s, {40})},
         4,
         1375,
         {0, 1, 2, 3}},
        {"standard LYS",
         {blok(u"LYS1"_s, {50, 30}), blok(u"LYS2"_s, {30, 30, 30}), blok(u"LYS3"_s, {56, 24}),
          blok(u"LYS4"_s, {44, 14, 32}), blok(u"LYS5"_s, {80})},
         10,
         550,
         {0, 2, 4, 6, 8}},
        // 5500 / 8 = 687.5: halves go to the even whole number.
        {"a block without questions keeps its number",
         {blok(u"LYS1"_s, {50, 30}), blok(u"LYS2"_s, {0, 0}), blok(u"LYS3"_s, {56, 24}),
          blok(u"LYS4"_s, {90}), blok(u"LYS5"_s, {80})},
         8,
         688,
         {0, -1, 2, 4, 6}},
        {"no questions at all", {blok(u"TRK"_s, {0})}, 0, 0, {-1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ad);
        const Yerlesim y = PanelYerlesimi(c.bloklar, 5500, 7000, 750, 300);
        EXPECT_EQ(y.kolonSayisi, c.kolonlar);
        EXPECT_EQ(y.kolonGenisligi, c.genislik);
        // The row height does not depend on the blocks: 7000 less 750 and 300 leaves 5950, which
        // over 50 rows gives 119, even when there is no column.
        EXPECT_EQ(y.satirYuksekligi, 119);
        EXPECT_EQ(y.ilkKolon, c.ilkKolon);
    }
    // Cells: question k at row k of the block's column, 51 to 100 in its second column; row 50
    // ends at the panel's bottom edge.
    const Yerlesim y = PanelYerlesimi(cases[1].bloklar, 5500, 7000, 750, 300);
    // The first row starts at 10 + 750 + 300 = 1060. Question 51 returns to that row one column
    // further right, at 10 + 550 = 560.
    EXPECT_EQ(HucreKutusu(y, 0, 1, 10, 10, 750, 300), (Kutu{10, 1060, 550, 119}));
    EXPECT_EQ(HucreKutusu(y, 0, 51, 10, 10, 750, 300), (Kutu{560, 1060, 550, 119}));
    // Block 1 starts at column 2, so its left edge is 5800 + 2 * 550 = 6900. Row 50 lies 49 rows
    // below the first.
    EXPECT_EQ(HucreKutusu(y, 1, 50, 5800, 8000, 750, 300), (Kutu{6900, 8000 + 1050 + 49 * 119, 550, 119}));
    EXPECT_EQ(8000 + 1050 + 50 * 119, 8000 + 7000);
    // Cells are counted in whole columns of 50: a single question beyond 50 opens a full second
    // column, and a block without questions has no cell.
    EXPECT_EQ(blok(u"X"_s, {50}).hucreSayisi(), 50);
    EXPECT_EQ(blok(u"X"_s, {50, 1}).hucreSayisi(), 100);
    EXPECT_EQ(blok(u"X"_s, {0}).hucreSayisi(), 0);
}

TEST(CevapAnahtariMetinleri, CellTextsAndBookletTitles)
{
    // The flag chooses between "1. A" and "1) A"; with it set, the lower-case code precedes
    // question 1 but not question 12. A missing answer leaves the number and its separator,
    // trailing space included.
    EXPECT_EQ(HucreMetni(false, u"TRK"_s, 1, u"A"_s), u"1. A"_s);
    EXPECT_EQ(HucreMetni(false, u"TRK"_s, 3, QString()), u"3. "_s);
    EXPECT_EQ(HucreMetni(true, u"MAT"_s, 1, u"A"_s), u"mat 1) A"_s);
    EXPECT_EQ(HucreMetni(true, u"FIZ"_s, 1, u"E"_s), u"fiz 1) E"_s); // plain lower case: I -> i
    // A dotted capital İ is a plain i too, never an i with a combining dot.
    EXPECT_EQ(HucreMetni(true, u"İNG"_s, 1, u"B"_s), u"ing 1) B"_s);
    EXPECT_EQ(HucreMetni(true, u"TÜRKÇEİŞĞÖ"_s, 1, u"C"_s), u"türkçeişğö 1) C"_s);
    EXPECT_EQ(HucreMetni(true, u"MAT"_s, 12, u"C"_s), u"12) C"_s);
    EXPECT_EQ(KitapcikBasligi(1), u"KİTAPÇIK A"_s);
    EXPECT_EQ(KitapcikBasligi(10), u"KİTAPÇIK J"_s);
    // The booklet letters repeat after ten, so booklet 11 is titled A again.
    EXPECT_EQ(KitapcikBasligi(11), u"KİTAPÇIK A"_s);
    EXPECT_EQ(HucreAdi(u"fldKitapcik1_"_s, 2, 37), u"fldKitapcik1_Test2Cevap37"_s);
}

// Keeps the active exam's database open in db so that tests can write keys and question counts,
// while the printout finds the exam by itself through gSinavID.
class CevapAnahtariTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next line opens the database of the exam in
        // gSinavID. A fatal failure here keeps the test body from running.
        ActiveExamTest::SetUp();
        db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
        kitapcikSayisi(3);
    }
    // The booklets the exam's file holds, which the printout reads as the run does; memory holds
    // another copy's older count.
    void kitapcikSayisi(int n)
    {
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, n, db.get()));
        gKitapcikSayisi = 1;
    }
    void TearDown() override
    {
        // Releases the handle before the base class takes down the exam it belongs to.
        db.reset();
        ActiveExamTest::TearDown();
    }
    // Replaces the fixture's exam by an LYS one with two booklets. The old handle is dropped
    // first, and db is reopened only after activation, so that later keys go into the exam that
    // gets printed.
    void lysSinavi()
    {
        db.reset();
        const int id = addExam(2011, 2, 2);
        ASSERT_TRUE(KorvenModule::SinavAktifEt(id));
        db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
        kitapcikSayisi(2);
    }
    // SoruID is composed from the other numbers to stay unique: subject 1, question 41, booklet 2
    // gives 1000 + 410 + 2 = 1412. This holds for booklets below 10 and questions below 100.
    void anahtar(int ders, int kitapcik, int sira, const QVariant &cevap)
    {
        EXPECT_TRUE(db->exec(
            u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (?, ?, ?, ?, ?)"_s,
            {ders * 1000 + sira * 10 + kitapcik, kitapcik, ders, sira, cevap}));
    }
    static QString metin(const ReportPage &p, const QString &ad)
    {
        const PageItem *i = p.item(ad);
        return i ? i->text : u"<none>"_s;
    }
    // Every text of a panel, by the name after its prefix.
    static QMap<QString, QString> panel(const ReportPage &p, int n)
    {
        QMap<QString, QString> out;
        const QString onek = u"FLDKITAPCIK"_s + QString::number(n) + u'_';
        for (const PageItem &i : p.items)
            if (i.kind == PageItem::Text && i.style().name.startsWith(onek, Qt::CaseInsensitive))
                out.insert(i.style().name.mid(onek.size()).toUpper(), i.text);
        return out;
    }
    std::unique_ptr<Db> db;
};

TEST_F(CevapAnahtariTest, YgsEveryBookletOnAPageOfFourIdenticalPanels)
{
    for (int k = 1; k <= 3; ++k) {
        anahtar(1, k, 1, QString(QChar(u'A' + k - 1)));
        anahtar(1, k, 3, QVariant()); // blank key
        anahtar(1, k, 41, u"E"_s);    // beyond the subject's 40 questions: not printed
        anahtar(1, k, 0, u"E"_s);
        // Stored with spaces around it and expected below as "40. D": the answer is trimmed on its
        // way to the cell.
        anahtar(4, k, 40, u" D "_s);
    }
    arCevapAnahtar r;
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.tag, u"Cevap Anahtarı Basımı"_s);
    // Three pages although gKitapcikSayisi is 1, which shows that the count comes from the exam's
    // file.
    ASSERT_EQ(r.pages().count(), 3);
    const char *harfler[] = {"A", "B", "C"};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const ReportPage &p = r.pages().pages[s];
        const auto p1 = panel(p, 1);
        for (int n = 2; n <= 4; ++n)
            EXPECT_EQ(panel(p, n), p1) << n;
        EXPECT_EQ(p1.value(u"SINAVTARIHI"_s), u"Sınav Tarihi : 01.10.2011"_s);
        EXPECT_EQ(p1.value(u"SINAVAD"_s), u"Deneme"_s);
        EXPECT_EQ(p1.value(u"BASLIK"_s), u"KİTAPÇIK "_s + QLatin1String(harfler[s]));
        EXPECT_EQ(p1.value(u"TEST1"_s), u"TRK"_s);
        EXPECT_EQ(p1.value(u"TEST1CEVAP1"_s), u"1. "_s + QLatin1String(harfler[s]));
        EXPECT_EQ(p1.value(u"TEST1CEVAP2"_s), QString());
        EXPECT_EQ(p1.value(u"TEST1CEVAP3"_s), u"3. "_s);
        EXPECT_EQ(p1.value(u"TEST4CEVAP40"_s), u"40. D"_s);
        for (int k = 41; k <= 50; ++k)
            EXPECT_EQ(p1.value(u"TEST1CEVAP"_s + QString::number(k), u"<none>"_s), QString()) << k;
        EXPECT_FALSE(p1.contains(u"TEST1CEVAP51"_s));
    }
    const PageItem *hucre = r.pages().pages[0].item(u"fldKitapcik2_Test3Cevap41"_s);
    ASSERT_TRUE(hucre);
    const PageItem *ilkHucre = r.pages().pages[0].item(u"fldKitapcik2_Test3Cevap1"_s);
    ASSERT_TRUE(ilkHucre);
    EXPECT_EQ(hucre->rect.width(), 1375);
    // Row 41 lies 40 rows below row 1, and test 3 stands two columns, 2750, to the right of test
    // 1.
    EXPECT_EQ(hucre->rect.top() - ilkHucre->rect.top(), 40 * arCevapAnahtar::SatirYuksekligi);
    EXPECT_EQ(ilkHucre->rect.left() - r.pages().pages[0].item(u"fldKitapcik2_Test1Cevap1"_s)->rect.left(),
              2 * 1375);
    EXPECT_EQ(hucre->style().alignment, TextAlign::Left);

    // One booklet, and one beyond the exam's booklets.
    arCevapAnahtar b;
    // KitapcikTipi restricts the run to one booklet; left alone, as in the run above, it prints
    // them all.
    b.KitapcikTipi = 2;
    ASSERT_TRUE(b.run());
    ASSERT_EQ(b.pages().count(), 1);
    EXPECT_EQ(metin(b.pages().pages[0], u"fldKitapcik3_Baslik"_s), u"KİTAPÇIK B"_s);
    EXPECT_EQ(metin(b.pages().pages[0], u"fldKitapcik3_Test1Cevap1"_s), u"1. B"_s);
    arCevapAnahtar yok;
    yok.KitapcikTipi = 4;
    ASSERT_TRUE(yok.run());
    // The engine always shows one page; it stays blank.
    ASSERT_LE(yok.pages().count(), 1);
    if (yok.pages().count() == 1) {
        EXPECT_TRUE(yok.pages().pages[0].items.isEmpty());
    }
}

TEST_F(CevapAnahtariTest, LysTestsInTwoColumnsWithTheSubjectCodeBeforeEachFirstQuestion)
{
    lysSinavi();
    anahtar(5, 1, 1, u"A"_s);
    anahtar(5, 1, 50, u"B"_s);
    anahtar(6, 1, 1, u"C"_s);
    anahtar(6, 1, 30, u"D"_s);
    anahtar(6, 2, 1, u"E"_s);
    arCevapAnahtar r;
    ASSERT_TRUE(r.run());
    ASSERT_EQ(r.pages().count(), 2);
    const ReportPage &p = r.pages().pages[0];
    // A test spread over two columns repeats its title above each, the column number standing
    // before "Test" in the item's name.
    EXPECT_EQ(metin(p, u"fldKitapcik1_1Test1"_s), u"LYS1"_s);
    EXPECT_EQ(metin(p, u"fldKitapcik1_2Test1"_s), u"LYS1"_s);
    EXPECT_EQ(metin(p, u"fldKitapcik1_Test1Cevap1"_s), u"mat 1) A"_s);
    EXPECT_EQ(metin(p, u"fldKitapcik1_Test1Cevap50"_s), u"50) B"_s);
    // The second subject goes on in the cells after the first one's 50, but its numbering
    // restarts: question 1 of subject 6 is cell 51 and question 30 is cell 80.
    EXPECT_EQ(metin(p, u"fldKitapcik1_Test1Cevap51"_s), u"geo 1) C"_s);
    EXPECT_EQ(metin(p, u"fldKitapcik1_Test1Cevap80"_s), u"30) D"_s);
    for (int k = 81; k <= 100; ++k)
        EXPECT_EQ(metin(p, u"fldKitapcik1_Test1Cevap"_s + QString::number(k)), QString()) << k;
    const PageItem *c1 = p.item(u"fldKitapcik1_Test1Cevap1"_s);
    const PageItem *c51 = p.item(u"fldKitapcik1_Test1Cevap51"_s);
    ASSERT_TRUE(c1 && c51);
    EXPECT_EQ(c1->rect.width(), 550);
    EXPECT_EQ(c51->rect.left() - c1->rect.left(), 550);
    EXPECT_EQ(c51->rect.top(), c1->rect.top());
    EXPECT_EQ(c1->style().alignment, TextAlign::Right);
    // Cells past the last question are aligned left, unlike the right-aligned cells that hold a
    // question.
    EXPECT_EQ(p.item(u"fldKitapcik1_Test1Cevap81"_s)->style().alignment, TextAlign::Left);
    EXPECT_EQ(p.item(u"fldKitapcik4_Test5Cevap51"_s)->rect.right(),
              p.item(u"fldKitapcik4__Border"_s)->rect.right());
    // Booklet B: nothing of booklet A remains.
    const ReportPage &b = r.pages().pages[1];
    // Subject 5 has no key in booklet B, so its first cell must be empty and not still show the A
    // of the page before.
    EXPECT_EQ(metin(b, u"fldKitapcik2_Test1Cevap1"_s), QString());
    EXPECT_EQ(metin(b, u"fldKitapcik2_Test1Cevap51"_s), u"geo 1) E"_s);

    // A test whose subjects have no questions: no column, no title, its number kept.
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = 0 WHERE TestID = 3"_s));
    arCevapAnahtar s;
    s.KitapcikTipi = 1;
    ASSERT_TRUE(s.run());
    const ReportPage &q = s.pages().pages[0];
    EXPECT_EQ(q.item(u"fldKitapcik1_1Test2"_s), nullptr);
    EXPECT_EQ(q.item(u"fldKitapcik1_Test2Cevap1"_s), nullptr);
    EXPECT_EQ(metin(q, u"fldKitapcik1_1Test3"_s), u"LYS3"_s);
    EXPECT_EQ(q.item(u"fldKitapcik1_Test1Cevap1"_s)->rect.width(), 688);
}

TEST_F(CevapAnahtariTest, WithoutQuestionsOrWithoutItsDatabaseTheBookletsStillPrintTheirFrames)
{
    anahtar(1, 1, 1, u"A"_s);
    arCevapAnahtar r;
    ASSERT_TRUE(r.run());
    EXPECT_EQ(metin(r.pages().pages[0], u"fldKitapcik1_Test1Cevap1"_s), u"1. A"_s);
    // The database goes away during a restarted run: each booklet comes without its key, once.
    const int sinavID = gSinavID;
    // No exam has this number here, so the restarted run finds no key. Three pages, not six, show
    // that the restart replaces the earlier pages.
    gSinavID = 9999;
    r.restart();
    ASSERT_EQ(r.pages().count(), 3);
    for (const ReportPage &p : r.pages().pages) {
        EXPECT_EQ(metin(p, u"fldKitapcik1_Test1Cevap1"_s), QString());
        EXPECT_TRUE(metin(p, u"fldKitapcik1_Baslik"_s).startsWith(u"KİTAPÇIK "_s));
    }
    // Put back before the next printout, which looks up its exam through gSinavID.
    gSinavID = sinavID;

    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = 0"_s));
    arCevapAnahtar bos;
    ASSERT_TRUE(bos.run());
    ASSERT_EQ(bos.pages().count(), 3);
    const ReportPage &p = bos.pages().pages[2];
    EXPECT_EQ(metin(p, u"fldKitapcik4_Baslik"_s), u"KİTAPÇIK C"_s);
    EXPECT_NE(p.item(u"fldKitapcik4__Border"_s), nullptr);
    EXPECT_EQ(p.item(u"fldKitapcik4_Test1"_s), nullptr);
}

TEST_F(CevapAnahtariTest, PageModelOfABookletWithOneShortSubject)
{
    // Leaves subject 1 with three questions and the others with none, so the panel has a single
    // column.
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = CASE DersID WHEN 1 THEN 3 ELSE 0 END"_s));
    anahtar(1, 2, 1, u"C"_s);
    anahtar(1, 2, 2, u"A"_s);
    anahtar(1, 2, 3, u"E"_s);
    arCevapAnahtar r;
    r.KitapcikTipi = 2;
    ASSERT_TRUE(r.run());
    expectMatchesReference(r.pages(), u"answer_key_one_short_subject"_s);
}

// Every text of the printout whole and apart from its neighbours, every line at a readable size
// and the exam's name never broken within a word: with the stock codes, with a name as long as
// the exam's name can be, and on YGS with codes of 20 letters (the longest a code can be), which
// break within the word in a column of a quarter panel but print whole otherwise.
TEST_F(CevapAnahtariTest, EveryTextPrintsWholeWithTheLongestCodesAndNames)
{
    struct Case
    {
        const char *ad;
        int turu;
        bool uzunAd, uzunKodlar;
    };
    const Case cases[] = {
        {"YGS, stock codes", 1, false, false},
        {"YGS, longest name and codes", 1, true, true},
        {"LYS, stock codes, one of them with a dotted capital", 2, false, false},
        {"LYS, longest name", 2, true, false},
    };
    // A name of 100 letters in words, as long as the exam's name can be.
    QString uzunAd;
    // The phrase has 30 characters, so four rounds give 120. Cutting at 100 leaves three whole
    // phrases and "MEZUNAKŞAM", with no space at the end to trim.
    while (uzunAd.size() < 100)
        uzunAd += u"MEZUNAKŞAMGRUBU DENEME SINAVI "_s;
    uzunAd = uzunAd.left(100).trimmed();
    int kod = 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ad);
        db.reset();
        const int id = addExam(2011, kod++, c.turu, QDate(2011, 10, 1), c.uzunAd ? uzunAd : u"Deneme"_s);
        ASSERT_TRUE(KorvenModule::SinavAktifEt(id));
        db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
        kitapcikSayisi(1);
        if (c.uzunKodlar) {
            // Cuts the 19 letters so that code and id make 20 characters together: id 1 keeps all
            // 19, a two-digit id keeps 18. The id at the end keeps the codes distinct.
            ASSERT_TRUE(db->exec(u"UPDATE Dersler SET DersKod = substr('TÜRKDİLİVEEDEBİYATI', 1, "
                                 "20 - length(DersID)) || DersID"_s));
        }
        if (c.turu == 2) {
            ASSERT_TRUE(db->exec(u"UPDATE Dersler SET DersKod = 'İNG' WHERE DersID = (SELECT MIN(DersID) "
                                 "FROM Dersler WHERE UstDersID IS NULL AND TestID = 2)"_s));
        }
        // Fills each question of each main subject, so that the checks below see cells with their
        // longest usual text.
        for (const DbRow &r : db->query(u"SELECT DersID, SoruSayisi FROM Dersler WHERE UstDersID IS NULL"_s))
            for (int k = 1; k <= r.value(1).toInt(); ++k)
                anahtar(r.value(0).toInt(), 1, k, u"E"_s);
        arCevapAnahtar r;
        ASSERT_TRUE(r.run());
        ASSERT_EQ(r.pages().count(), 1);
        const QStringList hatalar = yazimHatalari(r.pages());
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.size() << " findings\n"
                                       << hatalar.mid(0, 20).join(u'\n').toStdString();
        const QStringList bolunmus = bolunmusAdlar(r.pages(), uzunAd.split(u' '));
        EXPECT_TRUE(bolunmus.isEmpty()) << bolunmus.join(u'\n').toStdString();
        // On paper a wrapped name's first line stands level with the texts of its row.
        const KagittakiSatirlar kagit = kagittakiSatirlar(r.pages());
        // With the long name at least one text must have wrapped; otherwise the check on shifted
        // lines below would pass without having looked at any.
        EXPECT_GE(kagit.sarilanlar, c.uzunAd ? 1 : 0);
        EXPECT_TRUE(kagit.kayanlar.isEmpty()) << kagit.kayanlar.join(u'\n').toStdString();
        if (c.turu == 2) {
            EXPECT_EQ(metin(r.pages().pages[0], u"fldKitapcik4_Test1Cevap1"_s), u"ing 1) E"_s);
        }
    }
}

} // namespace
