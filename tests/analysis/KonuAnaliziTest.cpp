/*
 * Runs the topic analysis on the fixture's small exam, from the answer key and class list through
 * the pooled, per-class and per-student calculations to the chart data. A calculating case stores
 * students and answer rows, lets girdi() load the key and pass on the chosen classes, runs a
 * calculation into a SpreadModel and compares the cells as shown text. Because girdi() reads the
 * key from the database when it is called, changes to the questions must be stored before it.
 * Columns are addressed by number with row 0 as the heading, so moving a column breaks the
 * expectations here.
 */
#include "KonuAnaliziFixture.h"

#include "core/SpreadModel.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace KonuAnalizi;

// Needs no exam: the formulas take plain counts and return text with two decimals, so rounding is
// part of what is compared.
TEST(KonuAnaliziFormulleri, AveragesNetsAndPercentages)
{
    // Averages per answering student and the percentage of the shown average.
    const struct
    {
        // x is the count being averaged, q the topic's questions and n the answers read for it.
        // Ten students with four questions give n 40, so 30 right answers give 30 × 4 / 40 = 3.00.
        // With n 0 the result is "0.00" instead of a division by zero.
        qint64 x;
        int q;
        qint64 n;
        const char *ortalama;
    } ortalamalar[] = {
        {30, 4, 40, "3.00"}, {6, 4, 40, "0.60"}, {4, 4, 40, "0.40"}, {0, 4, 40, "0.00"},
        {5, 4, 0, "0.00"},   {1, 3, 9, "0.33"},  {2, 3, 9, "0.67"},
    };
    for (const auto &c : ortalamalar)
        EXPECT_EQ(Ortalama(c.x, c.q, c.n), QString::fromLatin1(c.ortalama)) << c.x << "/" << c.n;

    const struct
    {
        // The percentage starts from the rounded text, not from the raw counts: "0.67" of 3
        // questions gives 22.33, where the unrounded 2/3 would give 22.22. A negative value reads
        // "0.00".
        const char *gosterilen;
        int q;
        const char *yuzde;
    } yuzdeler[] = {{"3.00", 4, "75.00"}, {"2.85", 4, "71.25"},  {"0.00", 4, "0.00"},
                    {"-1.00", 4, "0.00"}, {"4.00", 4, "100.00"}, {"0.67", 3, "22.33"}};
    for (const auto &c : yuzdeler)
        EXPECT_EQ(Yuzde(QString::fromLatin1(c.gosterilen), c.q), QString::fromLatin1(c.yuzde))
            << c.gosterilen;

    // Class average net: negative or zero net totals read "0.00".
    const struct
    {
        // The net is (d - y / k) × q / n: 30 right and 6 wrong with k 4 give 28.5 × 4 / 40 = 2.85.
        // k 0 means no deduction, so the same counts give 3.00 and nothing is divided by k.
        qint64 d, y;
        double k;
        int q;
        qint64 n;
        const char *net;
    } sinif[] = {{30, 6, 4, 4, 40, "2.85"},
                 {30, 6, 0, 4, 40, "3.00"},
                 {0, 8, 4, 4, 40, "0.00"},
                 {1, 4, 4, 4, 40, "0.00"},
                 {30, 6, 4, 4, 0, "0.00"}};
    for (const auto &c : sinif)
        EXPECT_EQ(SinifOrtalamaNet(c.d, c.y, c.k, c.q, c.n), QString::fromLatin1(c.net)) << c.d << " " << c.y;

    // A student's net keeps its sign and is scaled to the topic's questions.
    const struct
    {
        // Scaling matters when fewer answers were read than the topic has questions: 3 right out
        // of n 3 with q 4 give 3 × 4 / 3 = 4.00. Unlike the class net, 4 wrong with k 4 stay at
        // -1.00.
        qint64 d, y;
        double k;
        int q;
        qint64 n;
        const char *net;
        const char *yuzde;
    } ogrenci[] = {{3, 2, 4, 5, 5, "2.50", "50.00"},
                   {3, 2, 0, 5, 5, "3.00", "60.00"},
                   {0, 4, 4, 4, 4, "-1.00", "0.00"},
                   {3, 0, 4, 4, 3, "4.00", "100.00"},
                   {0, 0, 4, 4, 0, "0.00", "0.00"}};
    for (const auto &c : ogrenci) {
        // The net's text goes straight into the percentage, as a result row shows them side by
        // side. A net of "-1.00" therefore keeps its sign while its percentage stops at "0.00".
        const QString net = OgrenciNet(c.d, c.y, c.k, c.q, c.n);
        EXPECT_EQ(net, QString::fromLatin1(c.net)) << c.d << " " << c.y;
        EXPECT_EQ(Yuzde(net, c.q), QString::fromLatin1(c.yuzde)) << c.d << " " << c.y;
    }
}

TEST_F(KonuAnaliziTest, KeyByTopicWithTwoBookletsAndSubSubjects)
{
    SpreadModel g;
    ASSERT_TRUE(CevapAnahtariYukle(*db, 2, g));
    // Four subject and topic columns, a place and a key column per booklet, and two sub-subject
    // columns at the end: 4 + 2 × 2 + 2 = 10. The last two are hidden but must be filled, as the
    // sub-subject basis groups by them.
    ASSERT_EQ(g.MaxCols(), 10);
    EXPECT_TRUE(g.GetColHidden(9));
    EXPECT_TRUE(g.GetColHidden(10));
    EXPECT_FALSE(g.GetColHidden(8));
    EXPECT_EQ(kolonlar(g, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
              (QStringList{u"Ders Adı"_qs, u"Ders ID"_qs, u"Konu"_qs, u"Konu ID"_qs, u"A Kitabı"_qs,
                           u"Doğru Cevap"_qs, u"B Kitabı"_qs, u"Doğru Cevap"_qs, u"Alt Ders ID"_qs,
                           u"Alt Ders Adı"_qs}));
    // One row per question of booklet 1: seven of Türkçe and four of Matematik. Booklet 2's place
    // and key join the row of the same question ID, so they add no rows.
    ASSERT_EQ(g.MaxRows(), 11);
    // Row 1: Türkçe place 1, booklet 2 place 4; subject without sub-subjects → 100.
    EXPECT_EQ(kolonlar(g, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
              (QStringList{u"Türkçe"_qs, u"1"_qs, u"Sözcükte Anlam"_qs, u"11"_qs, u"1"_qs, u"A"_qs, u"4"_qs,
                           u"A"_qs, u"100"_qs, u"Türkçe"_qs}));
    // Place 7: no topic, no booklet-2 row; the row stays with empty cells.
    EXPECT_EQ(kolonlar(g, 7, {1, 3, 4, 5, 6, 7, 8}),
              (QStringList{u"Türkçe"_qs, u""_qs, u""_qs, u"7"_qs, u"A"_qs, u""_qs, u""_qs}));
    // Matematik: places 1, 18, 31 in the three sub-subjects, 41 beyond them.
    const struct
    {
        int satir;
        const char *yer;
        const char *id;
        const char *ad;
    } alt[] = {{8, "1", "21", "Sayılar Alt"},
               {9, "18", "22", "Cebir Alt"},
               {10, "31", "23", "Geometri Alt"},
               {11, "41", "200", "Matematik"}};
    // The sub-subjects hold 17, 13 and 10 questions, so they end at places 17, 30 and 40. Place 18
    // is the first of the second and 31 the first of the third. Place 41 lies past the last one
    // and falls back to the subject itself, under the ID 2 × 100 = 200.
    for (const auto &a : alt) {
        EXPECT_EQ(g.GetText(a.satir, 5), QString::fromLatin1(a.yer));
        EXPECT_EQ(g.GetText(a.satir, 9), QString::fromLatin1(a.id)) << a.yer;
        EXPECT_EQ(g.GetText(a.satir, 10), QString::fromUtf8(a.ad)) << a.yer;
    }

    SpreadModel kopya;
    // The copy for export leaves out the ID and sub-subject columns, which gives 2 + 2 × 2 = 6
    // columns. Its headings are an ordinary first row, so the 11 key rows become 12 and each moves
    // down by one.
    AnahtarKopyasiHazirla(g, 2, kopya);
    ASSERT_EQ(kopya.MaxCols(), 6);
    ASSERT_EQ(kopya.MaxRows(), 12);
    EXPECT_EQ(kolonlar(kopya, 1, {1, 2, 3, 4, 5, 6}),
              (QStringList{u"Ders Adı"_qs, u"Konu Adı"_qs, u"A Kitabı"_qs, u"Cevap"_qs, u"B Kitabı"_qs,
                           u"Cevap"_qs}));
    EXPECT_EQ(kolonlar(kopya, 2, {1, 2, 3, 4, 5, 6}),
              (QStringList{u"Türkçe"_qs, u"Sözcükte Anlam"_qs, u"1"_qs, u"A"_qs, u"4"_qs, u"A"_qs}));
    // A folder of the case's own: the same program runs its cases in parallel processes.
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    const QString yol = klasor.filePath(u"konu-anahtari-test.xlsx"_qs);
    ASSERT_TRUE(AnahtarAktar(kopya, yol));
    EXPECT_GT(QFileInfo(yol).size(), 0);
}

TEST_F(KonuAnaliziTest, SixBookletsAndAnEmptyKey)
{
    SpreadModel g;
    ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_qs));
    // A key without questions is not an error: the load succeeds and still sets up the columns, so
    // a caller has to look at the row count to notice it.
    ASSERT_TRUE(CevapAnahtariYukle(*db, 6, g));
    // Six booklets give 4 + 6 × 2 + 2 = 18 columns. The sixth booklet's place column is 5 + 5 × 2
    // = 15, and the hidden pair moves along to 17 and 18.
    EXPECT_EQ(g.MaxCols(), 18);
    EXPECT_EQ(g.GetText(0, 15), u"F Kitabı"_qs);
    EXPECT_EQ(g.GetText(0, 17), u"Alt Ders ID"_qs);
    EXPECT_EQ(g.MaxRows(), 0);
    SpreadModel kopya;
    AnahtarKopyasiHazirla(g, 6, kopya);
    EXPECT_EQ(kopya.MaxCols(), 14);
    // The heading row is there even when there are no questions to copy.
    EXPECT_EQ(kopya.MaxRows(), 1);
}

TEST_F(KonuAnaliziTest, ClassListCountsEveryStudentUnderTheSharedClassRule)
{
    // Spaces around the class do not make a new class, and a NULL branch equals an empty one, so
    // these four students form two classes of two. None has an answer row, yet they are counted.
    ogrenci(u"10"_qs, u"A"_qs);
    ogrenci(u" 10 "_qs, u"A"_qs);
    ogrenci(u"11"_qs, u""_qs);
    ASSERT_TRUE(db->exec(u"INSERT INTO Ogrenciler (Numara, Sinif, Sube) VALUES (9, '11', NULL)"_qs));
    const QList<SinifSatiri> s = tumSiniflar();
    ASSERT_EQ(s.size(), 2);
    SpreadModel grid;
    SinifKolonlariKur(grid);
    SinifTablosuDoldur(grid, s);
    EXPECT_EQ(kolonlar(grid, 1, {1, 2, 3, 4, 5}),
              (QStringList{u"0"_qs, u"10A"_qs, u"10"_qs, u"A"_qs, u"2"_qs}));
    EXPECT_EQ(kolonlar(grid, 2, {1, 2, 3, 4, 5}),
              (QStringList{u"0"_qs, u"11"_qs, u"11"_qs, u""_qs, u"2"_qs}));
    // Column 1 is the tick. A freshly filled table has "0" there, so no class is selected until
    // the text becomes "1".
    EXPECT_TRUE(SeciliSiniflar(grid).isEmpty());
    grid.SetText(2, 1, u"1"_qs);
    ASSERT_EQ(SeciliSiniflar(grid).size(), 1);
    // The student count survives the way through the grid, so the selected row can be handed to a
    // calculation as it is.
    EXPECT_EQ(SeciliSiniflar(grid).first().kisi, 2);
}

TEST_F(KonuAnaliziTest, PooledCountsTopicsOfTheTickedClasses)
{
    onSinifi();
    KayitliIlerleme ilerleme;
    SpreadModel g;
    // Of the ten students, six answer ABCD and two "ABC ", which is 6 × 4 + 2 × 3 = 30 right. The
    // two "EEE " give 6 wrong, and the four trailing blanks give 4 empty. Over n 40 the averages
    // are 3.00, 0.60 and 0.40.
    ASSERT_EQ(TopluKonuAnaliziHesapla(*db, girdi(tumSiniflar()), ilerleme, g), Sonuc::Tamam);
    EXPECT_EQ(g.MaxCols(), 20);
    EXPECT_EQ(g.GetCellType(1, 1), SpreadModel::CellType::Number);
    EXPECT_EQ(g.GetCellType(1, 2), SpreadModel::CellType::Text);
    // Topics 11, 13 and 14; topic 12 (keys X and İ only) has no row.
    ASSERT_EQ(g.MaxRows(), 3);
    EXPECT_EQ(satir(g, 12), 0);
    // Column 9, the net in the per-class and per-student results, stays empty here, and the
    // percentage in column 10 comes from the average of right answers: 3.00 / 4 = 75.00.
    EXPECT_EQ(kolonlar(g, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 19}),
              (QStringList{u"1"_qs, u"Türkçe"_qs, u"11"_qs, u"Sözcükte Anlam"_qs, u"4"_qs, u"3.00"_qs,
                           u"0.60"_qs, u"0.40"_qs, u""_qs, u"75.00"_qs, u"1"_qs, u"100"_qs, u"Türkçe"_qs}));
    // Nobody answered Matematik: its topics read "0.00"; column 11 restarts per subject.
    EXPECT_EQ(kolonlar(g, 2, {1, 3, 5, 6, 10, 11}),
              (QStringList{u"2"_qs, u"13"_qs, u"2"_qs, u"0.00"_qs, u"0.00"_qs, u"1"_qs}));
    EXPECT_EQ(kolonlar(g, 3, {3, 5, 11}), (QStringList{u"14"_qs, u"2"_qs, u"2"_qs}));
    EXPECT_EQ(ilerleme.aciklamalar,
              QStringList{u"Şu anda 10A sınıfı hesaplanıyor. Lütfen işlemin bitmesini bekleyiniz!"_qs});

    // No class ticked: every topic with "0.00".
    ASSERT_EQ(TopluKonuAnaliziHesapla(*db, girdi({}), ilerleme, g), Sonuc::Tamam);
    ASSERT_EQ(g.MaxRows(), 3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(kolonlar(g, r, {6, 7, 8, 10}),
                  (QStringList{u"0.00"_qs, u"0.00"_qs, u"0.00"_qs, u"0.00"_qs}));
}

TEST_F(KonuAnaliziTest, ReadingAnswerRows)
{
    // One student of class 9A with one answer row each time; topic 11's averages.
    const struct
    {
        // QVariant() stores NULL and an empty QString stores an empty text. The two must stay
        // apart: NULL marks nothing right, wrong or empty, while the empty text counts as four
        // wrong answers.
        QVariant kitapcik;
        QVariant cevaplar;
        const char *dogru, *yanlis, *bos;
    } durumlar[] = {
        {1, u"ABCD"_qs, "4.00", "0.00", "0.00"},
        {1, u"AB"_qs, "2.00", "2.00", "0.00"},            // a short string counts wrong
        {1, QVariant(), "0.00", "0.00", "0.00"},          // no answer string: N only
        {1, u""_qs, "0.00", "4.00", "0.00"},              // empty string: every answer wrong
        {2, u"DCBA"_qs, "4.00", "0.00", "0.00"},          // booklet 2 reads its own places and keys
        {2, u"ABCD"_qs, "0.00", "4.00", "0.00"},          //
        {1, u"abcd"_qs, "0.00", "4.00", "0.00"},          // case-sensitive
        {1, u"A C "_qs, "2.00", "0.00", "2.00"},          //
        {QVariant(), u"ABCD"_qs, "0.00", "0.00", "0.00"}, // no booklet: skipped
        {3, u"ABCD"_qs, "0.00", "0.00", "0.00"},          // booklet beyond the exam's
    };
    for (const auto &d : durumlar) {
        // The tables are emptied for each row of the list so that the class has exactly one
        // student. The averages then equal that student's own counts, such as 2 × 4 / 4 = 2.00.
        ASSERT_TRUE(db->exec(u"DELETE FROM Cevaplar"_qs));
        ASSERT_TRUE(db->exec(u"DELETE FROM Ogrenciler"_qs));
        cevap(ogrenci(u"9"_qs, u"A"_qs), 1, d.kitapcik, d.cevaplar);
        KayitliIlerleme ilerleme;
        SpreadModel g;
        ASSERT_EQ(TopluKonuAnaliziHesapla(*db, girdi(tumSiniflar()), ilerleme, g), Sonuc::Tamam);
        const int r = satir(g, 11);
        ASSERT_GT(r, 0);
        EXPECT_EQ(kolonlar(g, r, {6, 7, 8}),
                  (QStringList{QString::fromLatin1(d.dogru), QString::fromLatin1(d.yanlis),
                               QString::fromLatin1(d.bos)}))
            << d.cevaplar.toString().toStdString() << " booklet " << d.kitapcik.toString().toStdString();
    }
}

TEST_F(KonuAnaliziTest, OpenEndedQuestionsAreNotMarkedByTheirBubbles)
{
    // Questions 1 and 2 of topic 11 became open-ended in both booklets after they had a key: the
    // topic keeps questions 3 and 4, and the bubbles at the open-ended places count for nothing.
    ASSERT_TRUE(db->exec(u"INSERT INTO AcikUcluCevaplar (DersID, SoruID, Kitapcik, SiraNo, Cevap) VALUES "
                         "(1, 1, 1, 1, '12'), (1, 1, 2, 4, '12'), (1, 2, 1, 2, '7'), (1, 2, 2, 3, '7')"_qs));
    const struct
    {
        // In "  CA" the C matches question 3 and the A misses key D, while the blanks at places 1
        // and 2 are not counted as empty. In "BA  " the two wrong bubbles are ignored and only
        // places 3 and 4 count, as two empty answers.
        int kitapcik;
        const char16_t *cevaplar;
        const char *dogru, *yanlis, *bos;
    } durumlar[] = {
        {1, u"ABCD", "2.00", "0.00", "0.00"},
        {1, u"BA  ", "0.00", "0.00", "2.00"},
        {1, u"  CA", "1.00", "1.00", "0.00"},
        {2, u"DCBA", "2.00", "0.00", "0.00"}, // booklet 2: questions 3 and 4 at places 2 and 1
        {2, u"  AB", "0.00", "0.00", "2.00"},
    };
    for (const auto &d : durumlar) {
        ASSERT_TRUE(db->exec(u"DELETE FROM Cevaplar"_qs));
        ASSERT_TRUE(db->exec(u"DELETE FROM Ogrenciler"_qs));
        cevap(ogrenci(u"9"_qs, u"A"_qs), 1, d.kitapcik, QString::fromUtf16(d.cevaplar));
        KayitliIlerleme ilerleme;
        SpreadModel g;
        ASSERT_EQ(TopluKonuAnaliziHesapla(*db, girdi(tumSiniflar()), ilerleme, g), Sonuc::Tamam);
        const int r = satir(g, 11);
        ASSERT_GT(r, 0);
        // Column 5 must drop from 4 to 2 together with the counts, since it is the number the
        // averages are scaled to.
        EXPECT_EQ(kolonlar(g, r, {5, 6, 7, 8}),
                  (QStringList{u"2"_qs, QString::fromLatin1(d.dogru), QString::fromLatin1(d.yanlis),
                               QString::fromLatin1(d.bos)}))
            << QString::fromUtf16(d.cevaplar).toStdString() << " booklet " << d.kitapcik;
    }
}

TEST_F(KonuAnaliziTest, SubSubjectBasisGroupsUnderTheSubSubject)
{
    const int o = ogrenci(u"10"_qs, u"A"_qs);
    // The blanks put the letters at the places that have questions: A at 1, B at 1 + 16 + 1 = 18,
    // C at 18 + 12 + 1 = 31 and D at 31 + 9 + 1 = 41. All four match their keys.
    cevap(o, 2, 1,
          QString(QString(u'A') + QString(16, u' ') + u'B' + QString(12, u' ') + u'C' + QString(9, u' ')
                  + u'D'));
    KayitliIlerleme ilerleme;
    SpreadModel g;
    ASSERT_EQ(TopluKonuAnaliziHesapla(*db, girdi(tumSiniflar(), true), ilerleme, g), Sonuc::Tamam);
    ASSERT_EQ(g.MaxRows(), 3);
    EXPECT_EQ(kolonlar(g, 1, {1, 2, 11}), (QStringList{u"100"_qs, u"Türkçe"_qs, u"1"_qs}));
    // Topic 13 lies in sub-subjects 21 and 22: one row, under the first.
    EXPECT_EQ(kolonlar(g, 2, {1, 2, 3, 6, 10, 11}),
              (QStringList{u"21"_qs, u"Sayılar Alt"_qs, u"13"_qs, u"2.00"_qs, u"100.00"_qs, u"1"_qs}));
    // Topic 14 has places 31 and 41, the second outside the sub-subjects. It too stays one row
    // under the group of its first question, and column 11 starts again at 1 for the new group.
    EXPECT_EQ(kolonlar(g, 3, {1, 2, 3, 11}), (QStringList{u"23"_qs, u"Geometri Alt"_qs, u"14"_qs, u"1"_qs}));
}

TEST_F(KonuAnaliziTest, PerClassNetsOrderAndEmptyClass)
{
    onSinifi();
    onSinifi(u"12"_qs, u"C"_qs);
    // An apostrophe would end a text literal in SQL, so this branch shows whether a class name can
    // pass through the reading of the answers unchanged.
    cevap(ogrenci(u"9"_qs, u"A'"_qs), 1, 1, u"ABCD"_qs); // an apostrophe in the branch
    const QList<SinifSatiri> siniflar = tumSiniflar();
    ASSERT_EQ(siniflar.size(), 3);
    SinifSatiri bos{{u"9"_qs, u"B"_qs}, 0}; // a ticked class without students
    KayitliIlerleme ilerleme;
    SpreadModel g;
    ASSERT_EQ(SinifKonuAnaliziHesapla(*db, girdi(siniflar + QList<SinifSatiri>{bos}), ilerleme, g),
              Sonuc::Tamam);
    // Four classes times the three topics with admitted questions. The empty class gets its rows
    // as well, with 0 students in column 17.
    ASSERT_EQ(g.MaxRows(), 12);
    // Topics in key order, within a topic classes in text order: 10A, 12C, 9A', 9B.
    EXPECT_EQ(kolonlar(g, 1, {3, 12, 11}), (QStringList{u"11"_qs, u"10A"_qs, u"1"_qs}));
    EXPECT_EQ(kolonlar(g, 2, {3, 12, 11}), (QStringList{u"11"_qs, u"12C"_qs, u"2"_qs}));
    EXPECT_EQ(kolonlar(g, 3, {3, 12, 11, 17}), (QStringList{u"11"_qs, u"9A'"_qs, u"3"_qs, u"1"_qs}));
    EXPECT_EQ(kolonlar(g, 4, {3, 12, 11, 17}), (QStringList{u"11"_qs, u"9B"_qs, u"4"_qs, u"0"_qs}));
    EXPECT_EQ(kolonlar(g, 5, {3, 12, 11}), (QStringList{u"13"_qs, u"10A"_qs, u"1"_qs}));
    const int r = satir(g, 11, u"10A"_qs);
    // The net is (30 - 6 / 4) × 4 / 40 = 2.85 and the percentage 2.85 / 4 = 71.25. The percentage
    // follows the net here, where the pooled result uses the average of right answers.
    EXPECT_EQ(kolonlar(g, r, {5, 6, 7, 8, 9, 10, 13, 16, 17}),
              (QStringList{u"4"_qs, u"3.00"_qs, u"0.60"_qs, u"0.40"_qs, u"2.85"_qs, u"71.25"_qs, u"1"_qs,
                           u"1"_qs, u"10"_qs}));
    // Column 13 is the topic's first row in the key. Seven Türkçe rows and places 1 and 18 of
    // Matematik come before place 31, so topic 14 starts at row 10.
    EXPECT_EQ(kolonlar(g, satir(g, 14, u"12C"_qs), {13, 16}), (QStringList{u"10"_qs, u"3"_qs}));
    EXPECT_EQ(kolonlar(g, satir(g, 11, u"9A'"_qs), {6, 9, 10}),
              (QStringList{u"4.00"_qs, u"4.00"_qs, u"100.00"_qs}));
    EXPECT_EQ(kolonlar(g, satir(g, 11, u"9B"_qs), {5, 6, 7, 8, 9, 10}),
              (QStringList{u"4"_qs, u"0.00"_qs, u"0.00"_qs, u"0.00"_qs, u"0.00"_qs, u"0.00"_qs}));
    EXPECT_EQ(ilerleme.aciklamalar.size(), 3); // the empty class shows no progress

    // k 0: no deduction.
    KonuAnalizi::Girdi g0 = girdi(siniflar);
    g0.k = 0;
    ASSERT_EQ(SinifKonuAnaliziHesapla(*db, g0, ilerleme, g), Sonuc::Tamam);
    EXPECT_EQ(kolonlar(g, satir(g, 11, u"10A"_qs), {9, 10}), (QStringList{u"3.00"_qs, u"75.00"_qs}));

    // List 5: by class text, then key row as a number (row 9 before row 10).
    SinifBazindaSirala(g);
    QStringList sira;
    for (int i = 1; i <= g.MaxRows(); ++i)
        sira.append(g.GetText(i, 12) + u':' + g.GetText(i, 13));
    EXPECT_EQ(sira, (QStringList{u"10A:1"_qs, u"10A:8"_qs, u"10A:10"_qs, u"12C:1"_qs, u"12C:8"_qs,
                                 u"12C:10"_qs, u"9A':1"_qs, u"9A':8"_qs, u"9A':10"_qs}));
}

TEST_F(KonuAnaliziTest, PerClassNegativeNetReadsZero)
{
    const int o = ogrenci(u"10"_qs, u"A"_qs);
    cevap(o, 1, 1, u"EEEA"_qs); // D 0, Y 4 with k 4
    KayitliIlerleme ilerleme;
    SpreadModel g;
    ASSERT_EQ(SinifKonuAnaliziHesapla(*db, girdi(tumSiniflar()), ilerleme, g), Sonuc::Tamam);
    // The net would be 0 - 4 / 4 = -1 and is shown as zero, while column 7 still reports the four
    // wrong answers.
    EXPECT_EQ(kolonlar(g, satir(g, 11), {6, 7, 9, 10}),
              (QStringList{u"0.00"_qs, u"4.00"_qs, u"0.00"_qs, u"0.00"_qs}));
    // No class ticked: no rows.
    ASSERT_EQ(SinifKonuAnaliziHesapla(*db, girdi({}), ilerleme, g), Sonuc::Tamam);
    EXPECT_EQ(g.MaxRows(), 0);
}

TEST_F(KonuAnaliziTest, PerStudentBlocks)
{
    // Four topics: add one to Türkçe so that T is 4.
    konu(15, u"Yazım"_qs);
    // The new question must be stored before girdi() loads the key. It sits at place 8 of Türkçe,
    // so its topic comes second in a block, ahead of the two Matematik topics.
    soru(8, 1, 1, 8, u"B"_qs, 15);
    soru(8, 2, 1, 8, u"B"_qs, 15);
    const int a1 = ogrenci(u"10"_qs, u"A"_qs, 11, u"Ayşe"_qs, u"Kaya"_qs);
    ogrenci(u"10"_qs, u"A"_qs, 12);
    ogrenci(u"10"_qs, u"A"_qs, 13);
    const int b1 = ogrenci(u"11"_qs, u"B"_qs, 21, u"Veli"_qs, u"Er"_qs);
    ogrenci(u"11"_qs, u"B"_qs, 22);
    cevap(a1, 1, 1, u"EEEA"_qs);     // topic 11: D 0, Y 4
    cevap(b1, 1, 1, u"ABCE   B"_qs); // topic 11: D 3, Y 1; topic 15: D 1
    KayitliIlerleme ilerleme;
    SpreadModel g;
    ASSERT_EQ(OgrenciKonuAnaliziHesapla(*db, girdi(tumSiniflar()), ilerleme, g), Sonuc::Tamam);
    // Five students times four topics. Students without an answer row get a full block too, which
    // keeps the blocks equal in length and lets a row be found by counting.
    ASSERT_EQ(g.MaxRows(), 20);
    // A student's net keeps its sign, -1.00 for four wrong answers, unlike the class net. Counts
    // of zero are left blank, and column 17 holds the student's ID where the per-class result has
    // the number of students.
    EXPECT_EQ(kolonlar(g, 1, {3, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17}),
              (QStringList{u"11"_qs, u"4"_qs, u""_qs, u"4"_qs, u""_qs, u"-1.00"_qs, u"0.00"_qs, u"1"_qs,
                           u"10A"_qs, u"11"_qs, u"Ayşe"_qs, u"Kaya"_qs, QString::number(a1)}));
    // Block 4 (the first student of the second class) is rows 13-16, numbered 1-4.
    for (int r = 13; r <= 16; ++r) {
        EXPECT_EQ(g.GetText(r, 11), QString::number(r - 12));
        EXPECT_EQ(g.GetText(r, 17), QString::number(b1));
        EXPECT_EQ(g.GetText(r, 12), u"11B"_qs);
    }
    // ABCE gives 3 right and 1 wrong, so the net is 3 - 1 / 4 = 2.75 and the percentage 2.75 / 4 =
    // 68.75. The B at place 8 belongs to topic 15 and must not be added here.
    EXPECT_EQ(kolonlar(g, 13, {3, 6, 7, 8, 9, 10}),
              (QStringList{u"11"_qs, u"3"_qs, u"1"_qs, u""_qs, u"2.75"_qs, u"68.75"_qs}));
    // A topic of a subject the student did not answer.
    EXPECT_EQ(kolonlar(g, 15, {6, 7, 8, 9, 10}),
              (QStringList{u""_qs, u""_qs, u""_qs, u"0.00"_qs, u"0.00"_qs}));
    // Progress is announced once for each class, not for each student.
    EXPECT_EQ(ilerleme.aciklamalar.size(), 2);
}

TEST_F(KonuAnaliziTest, StopLeavesAnEmptyGrid)
{
    onSinifi();
    const QList<SinifSatiri> siniflar = tumSiniflar();
    using Hesap = Sonuc (*)(Db &, const Girdi &, RunProgress &, SpreadModel &);
    // The three calculations share one signature, so the same rule is checked for each: a stopped
    // run hands back no partial rows, which could be mistaken for a complete result.
    for (Hesap hesap : {Hesap(&TopluKonuAnaliziHesapla), Hesap(&SinifKonuAnaliziHesapla),
                        Hesap(&OgrenciKonuAnaliziHesapla)}) {
        KayitliIlerleme ilerleme;
        ilerleme.durAdimi = 2;
        SpreadModel g;
        EXPECT_EQ(hesap(*db, girdi(siniflar), ilerleme, g), Sonuc::Durduruldu);
        EXPECT_EQ(g.MaxRows(), 0);
        // The progress has to be closed exactly once on the way out of a stopped run as well.
        EXPECT_EQ(ilerleme.bitti, 1);
    }
}

TEST_F(KonuAnaliziTest, DatabaseErrorLeavesAnEmptyGrid)
{
    onSinifi();
    const QList<SinifSatiri> siniflar = tumSiniflar();
    // The classes and the key are read while the table still exists, so the failure comes from the
    // calculation and not from preparing its input.
    const Girdi g0 = girdi(siniflar);
    ASSERT_TRUE(db->exec(u"DROP TABLE Cevaplar"_qs));
    KayitliIlerleme ilerleme;
    SpreadModel g;
    EXPECT_EQ(TopluKonuAnaliziHesapla(*db, g0, ilerleme, g), Sonuc::Hata);
    EXPECT_EQ(g.MaxRows(), 0);
    // The error text must still be readable after the calculation returns, because Sonuc::Hata
    // itself does not say what went wrong.
    EXPECT_FALSE(db->lastError().isEmpty());
}

// Twelve classes whose success on a topic is negative: the chart's scale reaches the lowest of
// them, and its one topic leaves the bars room for their labels at full size.
TEST_F(KonuAnaliziTest, ChartModelOfClassesBelowZero)
{
    // Creates classes 10A to 10L with one student each. BADC misses the key ABCD at every place;
    // 10E, at index 4, is the one class with all answers right.
    for (int i = 0; i < 12; ++i)
        cevap(ogrenci(u"10"_qs, QString(QChar(u'A' + i))), 1, 1, i == 4 ? u"ABCD"_qs : u"BADC"_qs);
    Girdi gi = girdi(tumSiniflar());
    gi.k = 4;
    KayitliIlerleme ilerleme;
    SpreadModel g;
    ASSERT_EQ(SinifKonuAnaliziHesapla(*db, gi, ilerleme, g), Sonuc::Tamam);
    const QList<GrafikVerisi> v = GrafikVerileri(g, [] { return 7; });
    ASSERT_EQ(v.size(), 2);
    ASSERT_EQ(v[0].seriler.size(), 12);
    // The chart value is (0 - 4 / 4) / 4 = -25 percent, although the grid shows such a class with
    // "0.00" in columns 9 and 10. It therefore cannot be taken from the shown percentage.
    EXPECT_EQ(v[0].seriler[0].degerler, QList<double>{-25.0});
    EXPECT_EQ(v[0].seriler[4].degerler, QList<double>{100.0});
    const BasariGrafigi::Olcek o = BasariGrafigi::DegerOlcegi(v[0]);
    // The lower end is -25 taken down to the next ten, and the range from -30 to 100 in steps of
    // 10 makes 13 sections.
    EXPECT_EQ(o.enKucuk, -30);
    EXPECT_EQ(o.enBuyuk, 100);
    EXPECT_EQ(o.bolum, 13);
    EXPECT_EQ(BasariGrafigi::EtiketBoyutu(v[0]), BasariGrafigi::EtiketPuntosu);

    // The same classes over more topics: the labels get smaller, then there is no room for them.
    GrafikVerisi cok = v[0];
    // Works on the copy through the reference, so each call replaces the values and labels of the
    // one before. Values and labels must have the same length n. With twelve classes this gives 12
    // × n bars, and a size of 0 means that the labels are left out.
    const auto konular = [&cok](int n) {
        for (GrafikSerisi &s : cok.seriler)
            s.degerler = QList<double>(n, -25.0);
        cok.etiketler = QStringList(n, u"Konu"_qs);
        return BasariGrafigi::EtiketBoyutu(cok);
    };
    EXPECT_EQ(konular(4), 8);
    EXPECT_EQ(konular(6), BasariGrafigi::EnKucukEtiketPuntosu);
    EXPECT_EQ(konular(10), 0);
}

TEST_F(KonuAnaliziTest, ChartDataPerSubjectAndClass)
{
    // Two subjects with two topics each, three classes.
    for (const QString &sube : {u"A"_qs, u"B"_qs, u"C"_qs})
        cevap(ogrenci(u"10"_qs, sube), 1, 1, u"ABCD"_qs);
    KayitliIlerleme ilerleme;
    SpreadModel g;
    ASSERT_EQ(SinifKonuAnaliziHesapla(*db, girdi(tumSiniflar()), ilerleme, g), Sonuc::Tamam);
    int renk = 0;
    // The colour source counts up and returns 0, 37, 74 and so on, so series that ask it in turn
    // get different colours. A constant source could not show that.
    const QList<GrafikVerisi> v = GrafikVerileri(g, [&renk] { return (renk++ * 37) % 255; });
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v[0].baslik, u"Türkçe Dersine Ait Konuların Sınıflara Göre Başarı Grafiği"_qs);
    // Türkçe has a single label because topic 12 has no admitted question. The space in the
    // topic's name becomes a line break in the label.
    EXPECT_EQ(v[0].etiketler, QStringList{u"Sözcükte\nAnlam"_qs});
    ASSERT_EQ(v[0].seriler.size(), 3);
    EXPECT_EQ(v[0].seriler[0].ad, u"10A"_qs);
    EXPECT_EQ(v[0].seriler[2].ad, u"10C"_qs);
    EXPECT_EQ(v[0].seriler[0].degerler, QList<double>{100.0});
    EXPECT_NE(v[0].seriler[0].renk, v[0].seriler[1].renk);
    // Within a subject the topics follow their names.
    EXPECT_EQ(v[1].etiketler, (QStringList{u"Geometri"_qs, u"Sayılar"_qs}));
    // Nobody answered Matematik, but the series still holds one value for each label, zero here,
    // so values and labels stay matched by position.
    EXPECT_EQ(v[1].seriler[1].degerler, (QList<double>{0.0, 0.0}));
}
