// The result grid: its column model, the class list, loading from the exam database and the
// sort options.

#include "SonucListesiFixture.h"

#include "core/SinifListesi.h"

using namespace Qt::StringLiterals;

namespace {

// The columns follow from counts: scores start at 8 and take three columns per type, then come
// three per subject, then the total and the two phones. For exam type 1 the six score types end at
// 8 + 3 * 5 + 2 = 25, four subjects fill 26 to 37, and the total is 38. With the ten subjects of
// the detailed list the total moves to 26 + 30 = 56.
TEST(SonucKolonModeli, ScoreSubjectTotalAndPhoneColumnsPerExamTypeAndListKind)
{
    struct Case
    {
        int sinavTuru;
        SonucListeTuru tur;
        int ilkPuanTipi, sonPuanKolonu;
        QList<int> dersler;
        int ilkDersKolonu, toplam, ogrCep, veliCep;
        bool acikUclu;
    };
    // The order matters, as it is the order of the columns: subject 3 stands before subject 2, and
    // the detailed list keeps this with the 300s before the 200s.
    const QList<int> ygsTest = {1, 3, 2, 4};
    const QList<int> ygsDers = {1, 301, 302, 201, 202, 203, 204, 401, 402, 403};
    const QList<int> lysTest = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    const QList<int> lysDers = {5, 6, 7, 8, 9, 10, 11, 12, 13, 1401, 1402, 1403, 1404, 15};
    const Case cases[] = {
        {1, SonucListeTuru::TumPuan, 1, 25, ygsTest, 26, 38, 39, 40, true},
        {1, SonucListeTuru::SinifKurumSirali, 1, 25, ygsTest, 26, 38, 39, 40, true},
        {1, SonucListeTuru::TumTestPuan, 1, 25, ygsTest, 26, 38, 39, 40, true},
        {1, SonucListeTuru::TumDersPuan, 1, 25, ygsDers, 26, 56, 57, 58, true},
        {2, SonucListeTuru::TumPuan, 7, 43, lysTest, 44, 77, 78, 79, true},
        {2, SonucListeTuru::SinifKurumSirali, 7, 43, lysTest, 44, 77, 78, 79, true},
        {2, SonucListeTuru::TumTestPuan, 7, 43, lysTest, 44, 77, 78, 79, true},
        {2, SonucListeTuru::TumDersPuan, 7, 43, lysDers, 44, 86, 87, 88, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(SonucListeTuruBasligi(c.tur).toStdString() + " type " + std::to_string(c.sinavTuru));
        const SonucKolonModeli m = SonucListesi::SonucKolonlariHazirla(c.sinavTuru, c.tur);
        EXPECT_EQ(m.puanTipleri.first(), c.ilkPuanTipi);
        EXPECT_EQ(m.puanKolonu(0), 8);
        EXPECT_EQ(m.puanKolonu(int(m.puanTipleri.size()) - 1) + 2, c.sonPuanKolonu);
        EXPECT_EQ(m.dersler, c.dersler);
        EXPECT_EQ(m.dersKolonu(0), c.ilkDersKolonu);
        EXPECT_EQ(m.toplamNetKolonu(), c.toplam);
        EXPECT_EQ(m.ogrenciCepKolonu(), c.ogrCep);
        EXPECT_EQ(m.veliCepKolonu(), c.veliCep);
        EXPECT_EQ(m.acikUcluHucreler(), c.acikUclu);
    }
    // Every model: 90 columns, 8 to 90 hidden, also after a wider grid.
    SpreadModel grid;
    // The grid starts too wide and with text past column 90, to show that KolonlariKur cuts it
    // back and does not only widen a small one.
    grid.SetMaxCols(120);
    grid.SetText(0, 100, u"x"_s);
    SonucListesi::KolonlariKur(grid);
    EXPECT_EQ(grid.MaxCols(), 90);
    for (int c = 2; c <= 6; ++c)
        EXPECT_FALSE(grid.GetColHidden(c)) << c;
    for (int c = 8; c <= 90; ++c)
        EXPECT_TRUE(grid.GetColHidden(c)) << c;
    // Row 0 is the header; students start at row 1.
    EXPECT_EQ(grid.GetText(0, 6), u"T.C.Kimlik No"_s);
}

// Two students of 10A differ only in blanks, two have no class in different ways, and one branch
// holds an apostrophe, which would end a text literal if it were pasted into SQL. The class list
// must merge the first two pairs, and the load must then find all seven students without losing or
// doubling one.
TEST_F(SonucListesiTest, ClassListTrimsLevelAndBranchReadsNullAsEmptyAndLoadsEveryStudentOnce)
{
    ogrenci(1, u"Ali"_s, u"Kaya"_s, u"10"_s, u"A"_s);
    ogrenci(2, u"Ayşe"_s, u"Demir"_s, u" 10 "_s, u"A "_s); // same class after trimming
    ogrenci(3, u"Can"_s, u"Er"_s, QVariant(), QVariant()); // no class at all
    ogrenci(4, u"Deniz"_s, u"Su"_s, u""_s, u""_s);         // empty class
    ogrenci(5, u"Ece"_s, u"Tan"_s, u"10"_s, u"A'B"_s);
    ogrenci(6, u"Filiz"_s, u"Öz"_s, u"9"_s, u"Ç"_s);
    ogrenci(7, u"Gül"_s, u"Ay"_s, u"9"_s, u"C"_s);

    QList<SinifListesi::Sinif> siniflar;
    ASSERT_TRUE(SinifListesi::Oku(*db, siniflar));
    QStringList etiketler;
    for (const auto &s : siniflar)
        etiketler << s.etiket();
    // The order is by text and not by number, so 10 comes before 9, and C comes before Ç.
    EXPECT_EQ(etiketler, (QStringList{u""_s, u"10A"_s, u"10A'B"_s, u"9C"_s, u"9Ç"_s}));
    EXPECT_EQ(siniflar[1], (SinifListesi::Sinif{u"10"_s, u"A"_s}));
    QList<int> sayilar;
    for (const auto &s : siniflar)
        sayilar << s.kacKisi;
    EXPECT_EQ(sayilar, (QList<int>{2, 2, 1, 1, 1})); // no class and an empty class are one class

    SpreadModel grid;
    ASSERT_TRUE(yukle(grid));
    QStringList numaralar;
    for (int r = 1; r <= grid.MaxRows(); ++r)
        numaralar << grid.GetText(r, 3);
    // Sorted because the order of the loaded rows is not what is tested here; a missing or
    // repeated number still shows.
    numaralar.sort();
    EXPECT_EQ(numaralar, (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s}));
}

// Student a has full, empty and unreadable values, and student b has gaps, so each cell kind is
// seen both filled and missing.
TEST_F(SonucListesiTest, LoadingWritesScoresRanksNetsTotalsAndPhonesAsTheListsPrintThem)
{
    const int a = ogrenci(12, u"Ali"_s, u"Kaya"_s, u"10"_s, u"A"_s, u" 5551112233 "_s, QVariant());
    const int b = ogrenci(7, u"Banu"_s, u"Er"_s, u"10"_s, u"A"_s, u""_s, u"5559998877"_s);
    puan(a, 1, 301.23456, 2, 5);
    puan(a, 2, QVariant(), 1, 1); // no usable score
    // b has no score rows at all.
    cevap(a, 1, 15, 9, 12.75);
    cevap(a, 3, 5, 6, 3.5);
    cevap(a, 2, 1, 1, u"x"_s); // a net that is no number
    cevap(b, 4, 3, 0, 3);

    SpreadModel grid;
    ASSERT_TRUE(yukle(grid));
    ASSERT_EQ(grid.MaxRows(), 2);
    // The load is not held to a row order, so the row of student a is looked up by number. With
    // two rows the other one is 3 - ra: 2 for 1, and 1 for 2.
    const int ra = grid.GetText(1, 3) == u"12" ? 1 : 2;
    const int rb = 3 - ra;
    EXPECT_EQ(grid.GetText(ra, 1), u"1"_s);
    EXPECT_EQ(grid.GetText(ra, 2), u"10A"_s);
    EXPECT_EQ(grid.GetText(ra, 7), QString::number(a));
    // Scores and ranks: stored, "0" with empty ranks when missing or not a number.
    const QStringList puanA = {grid.GetText(ra, 8),  grid.GetText(ra, 9),  grid.GetText(ra, 10),
                               grid.GetText(ra, 11), grid.GetText(ra, 12), grid.GetText(ra, 13)};
    // Columns come in threes: score, class rank, institution rank. 301.23456 is rounded to
    // 301.235. Type 2 has a row with a NULL score, so the score is "0" but the stored ranks 1 and
    // 1 still show; the rank cells are empty for student b, who has no row at all.
    EXPECT_EQ(puanA, (QStringList{u"301.235"_s, u"2"_s, u"5"_s, u"0"_s, u"1"_s, u"1"_s}));
    EXPECT_EQ(grid.GetText(rb, 8), u"0"_s);
    EXPECT_EQ(grid.GetText(rb, 9), QString());
    EXPECT_EQ(grid.GetText(rb, 10), QString());
    // Subjects 1, 3, 2, 4 at 26-37; a missing row leaves three empty cells outside the total.
    EXPECT_EQ(grid.GetText(ra, 26), u"15"_s);
    EXPECT_EQ(grid.GetText(ra, 28), u"12.75"_s);
    EXPECT_EQ(grid.GetText(ra, 31), u"3.50"_s);
    // The net "x" is no number and prints as 0.00. That differs from subject 4, which has no row
    // for this student and stays empty.
    EXPECT_EQ(grid.GetText(ra, 34), u"0.00"_s);
    for (int c = 35; c <= 37; ++c)
        EXPECT_EQ(grid.GetText(ra, c), QString()) << c;
    // 12.75 + 3.5 + 0 = 16.25, the unreadable net counting as nothing.
    EXPECT_EQ(grid.GetText(ra, 38), u"16.25"_s);
    EXPECT_EQ(grid.GetText(rb, 26), QString());
    EXPECT_EQ(grid.GetText(rb, 38), u"3.00"_s);
    // Phones trimmed, "-" when empty or missing.
    EXPECT_EQ(grid.GetText(ra, 39), u"5551112233"_s);
    EXPECT_EQ(grid.GetText(ra, 40), u"-"_s);
    EXPECT_EQ(grid.GetText(rb, 39), u"-"_s);
    EXPECT_EQ(grid.GetText(rb, 40), u"5559998877"_s);
    // Exam type 1 has no open-ended counts in this test, so the cells from 80 on stay empty.
    EXPECT_EQ(grid.GetText(ra, 80), QString());
}

// Rows are inserted out of student order and with repeats, so a loader that relies on neighbouring
// rows or lets a later row overwrite an earlier one fails here.
TEST_F(SonucListesiTest, EachStudentGetsHisOwnRowsTheFirstOfATypeOrSubjectAcrossClasses)
{
    // Rows of several students and classes interleaved, as runs and imports leave them.
    const int a = ogrenci(1, u"Ali"_s, u"Kaya"_s, u"10"_s, u"A"_s);
    const int b = ogrenci(2, u"Banu"_s, u"Er"_s, u"10"_s, u"B"_s);
    const int c = ogrenci(3, u"Can"_s, u"Su"_s, u"10"_s, u"A"_s);
    puan(b, 1, 200, 1, 2);
    puan(a, 1, 100, 1, 3);
    puan(a, 1, 999, 9, 9); // a second row of the same type: the first counts
    puan(c, 2, 50, 2, 4);
    cevap(c, 1, 4, 0, 4);
    cevap(a, 1, 8, 0, 8);
    cevap(a, 1, 1, 1, 0.75); // a second row of the same subject
    cevap(b, 1, 2, 0, 2);

    SpreadModel grid;
    ASSERT_TRUE(yukle(grid));
    ASSERT_EQ(grid.MaxRows(), 3);
    // Maps a student number to its grid row, so the expectations below do not depend on the row
    // order.
    QHash<QString, int> satir;
    for (int r = 1; r <= 3; ++r)
        satir.insert(grid.GetText(r, 3), r);
    const struct
    {
        QString numara, sinif, puan1, krm1, puan2, dogru, net;
    } beklenen[] = {
        {u"1"_s, u"10A"_s, u"100.000"_s, u"3"_s, u"0"_s, u"8"_s, u"8.00"_s},
        {u"2"_s, u"10B"_s, u"200.000"_s, u"2"_s, u"0"_s, u"2"_s, u"2.00"_s},
        {u"3"_s, u"10A"_s, u"0"_s, QString(), u"50.000"_s, u"4"_s, u"4.00"_s},
    };
    for (const auto &e : beklenen) {
        SCOPED_TRACE(e.numara.toStdString());
        const int r = satir.value(e.numara);
        // value() returns 0 for a number that was not found, and row 0 is the header, so the test
        // stops here instead of comparing header texts.
        ASSERT_GT(r, 0);
        EXPECT_EQ(grid.GetText(r, 2), e.sinif);
        EXPECT_EQ(grid.GetText(r, 8), e.puan1);
        EXPECT_EQ(grid.GetText(r, 10), e.krm1);
        EXPECT_EQ(grid.GetText(r, 11), e.puan2);
        EXPECT_EQ(grid.GetText(r, 26), e.dogru);
        EXPECT_EQ(grid.GetText(r, 38), e.net);
    }
}

// The same data is loaded with two models. The first ends at column 79 and leaves 80 to 90 for the
// open-ended counts; the second uses columns up to 88 for its own cells, so the counts must be
// left out.
TEST_F(SonucListesiTest, LysOpenEndedCountsGoToColumnsEightyOnOnlyWhenTheModelEndsBeforeThem)
{
    lysSinavi();
    const int a = ogrenci(1, u"Ali"_s, u"Kaya"_s, u"11"_s, u"B"_s, u"555"_s, u"444"_s);
    cevap(a, 7, 20, 4, 19);
    acikUclu(a, 7, 5, 2);
    acikUclu(a, 3, 9, 9); // a YGS subject: skipped
    cevap(a, 15, 60, 8, 58);

    SpreadModel grid;
    ASSERT_TRUE(yukle(grid, SonucListeTuru::TumTestPuan));
    // Right and wrong are joined by "@". The eleven subjects 5 to 15 take the columns 80 to 90, so
    // subject 7 is at 80 + 2 = 82.
    EXPECT_EQ(grid.GetText(1, 82), u"5@2"_s);
    EXPECT_EQ(grid.GetText(1, 50), u"20"_s); // subject 7: 44 + 3 * 2
    // 19 + 58 = 77; the open-ended answers add nothing to the total.
    EXPECT_EQ(grid.GetText(1, 77), u"77.00"_s);
    EXPECT_EQ(grid.GetText(1, 78), u"555"_s);
    EXPECT_EQ(grid.GetText(1, 79), u"444"_s);
    for (int c = 80; c <= 90; ++c) {
        EXPECT_EQ(grid.GetText(1, c), c == 82 ? u"5@2"_s : QString()) << c;
    }

    // The grid is used again on purpose: a "5@2" left over from the first load would be caught by
    // the last loop.
    ASSERT_TRUE(yukle(grid, SonucListeTuru::TumDersPuan));
    // Subject 15 is the fourteenth in the detailed list, so its first column is 44 + 3 * 13 = 83.
    EXPECT_EQ(grid.GetText(1, 83), u"60"_s); // subject 15 after 1404
    EXPECT_EQ(grid.GetText(1, 86), u"77.00"_s);
    EXPECT_EQ(grid.GetText(1, 87), u"555"_s);
    EXPECT_EQ(grid.GetText(1, 88), u"444"_s);
    for (int c = 1; c <= 90; ++c)
        EXPECT_FALSE(grid.GetText(1, c).contains(u'@')) << c;
}

// The class list must be read while it still can be: it does not need the dropped table, so the
// failure falls into the load itself. The load is called directly because yukle has no way to pass
// the error text out.
TEST_F(SonucListesiTest, AReadFailureDuringTheLoadIsAnsweredWithTheEnginesMessage)
{
    ogrenci(1, u"Ali"_s, u"Kaya"_s, u"10"_s, u"A"_s);
    ASSERT_TRUE(db->exec(u"DROP TABLE Cevaplar"_s));
    SpreadModel grid;
    QList<SinifListesi::Sinif> siniflar;
    ASSERT_TRUE(SinifListesi::Oku(*db, siniflar));
    QString hata;
    EXPECT_FALSE(SonucListesi::SonucTablosuYukle(
        *db, grid, siniflar, SonucListesi::SonucKolonlariHazirla(1, SonucListeTuru::TumPuan), &hata));
    EXPECT_TRUE(hata.contains(u"Cevaplar"_s)) << hata.toStdString();
}

// Rows: class, number, name, surname, score of type 1, score of type 2.
void siralanacak(SpreadModel &g)
{
    SonucListesi::KolonlariKur(g);
    const QStringList rows[] = {
        {u"10B"_s, u"10"_s, u"Ali"_s, u"Şen"_s, u"200.000"_s, u"300.000"_s},
        {u"10A"_s, u"2"_s, u"Ömer"_s, u"Can"_s, u"150.000"_s, u"250.000"_s},
        {u"10A"_s, u"30"_s, u"Ayşe"_s, u"Can"_s, u"100.000"_s, u"250.000"_s},
        {u"10B"_s, u"4"_s, u"Çağla"_s, u"Sarı"_s, u"0"_s, u"0"_s},
        {u"10A"_s, u"5"_s, u"Ayşe"_s, u"Can"_s, u"120.000"_s, u"250.000"_s},
        {u"10A"_s, u"6"_s, u"İpek"_s, u"Ünal"_s, u"50.000"_s, u"400.000"_s},
    };
    g.SetMaxRows(6);
    // Grid rows count from 1 and the array from 0. The first four texts go to the columns 2 to 5,
    // and the scores to 8 and 11, the first cells of the first two score types.
    for (int r = 1; r <= 6; ++r) {
        g.SetText(r, 1, u"1"_s);
        for (int c = 0; c < 4; ++c)
            g.SetText(r, 2 + c, rows[r - 1][c]);
        g.SetText(r, 8, rows[r - 1][4]);
        g.SetText(r, 11, rows[r - 1][5]);
    }
}

// The rows are chosen so that a plain text sort gives wrong answers. Numbers compare by value, so
// 2 stands before 10, and scores run from high to low by value, so 200 stands before 50. Names
// follow the Turkish alphabet: İpek comes before Ömer, though its first letter has the higher code
// point.
TEST(SonucTablosuSirala, EveryOptionWithAndWithoutTheClassTick)
{
    struct Case
    {
        SonucSiralama secenek;
        bool sinif;
        int puanKolonu;
        QStringList numaralar;
    };
    const Case cases[] = {
        {SonucSiralama::Numara, false, 8, {u"2"_s, u"4"_s, u"5"_s, u"6"_s, u"10"_s, u"30"_s}},
        {SonucSiralama::Numara, true, 8, {u"2"_s, u"5"_s, u"6"_s, u"30"_s, u"4"_s, u"10"_s}},
        {SonucSiralama::Adi, false, 8, {u"10"_s, u"5"_s, u"30"_s, u"4"_s, u"6"_s, u"2"_s}},
        {SonucSiralama::Adi, true, 8, {u"5"_s, u"30"_s, u"6"_s, u"2"_s, u"10"_s, u"4"_s}},
        {SonucSiralama::Soyadi, false, 8, {u"5"_s, u"30"_s, u"2"_s, u"4"_s, u"10"_s, u"6"_s}},
        {SonucSiralama::Soyadi, true, 8, {u"5"_s, u"30"_s, u"2"_s, u"6"_s, u"4"_s, u"10"_s}},
        {SonucSiralama::Puan, false, 8, {u"10"_s, u"2"_s, u"5"_s, u"30"_s, u"6"_s, u"4"_s}},
        // Second combo entry (type 2, column 11), by class: ties by surname, name, number.
        {SonucSiralama::Puan, true, 11, {u"6"_s, u"5"_s, u"30"_s, u"2"_s, u"10"_s, u"4"_s}},
        // No score type in the combo: surname, name, number.
        {SonucSiralama::Puan, false, 0, {u"5"_s, u"30"_s, u"2"_s, u"4"_s, u"10"_s, u"6"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.secenek) << " class " << c.sinif << " column " << c.puanKolonu);
        SpreadModel g;
        siralanacak(g);
        SonucListesi::SonucTablosuSirala(g, c.secenek, c.sinif, c.puanKolonu);
        QStringList got;
        for (int r = 1; r <= g.MaxRows(); ++r)
            got << g.GetText(r, 3);
        EXPECT_EQ(got, c.numaralar);
    }
}

// The class tick puts "Sınıf + " in front of the order. The score name matters only for the score
// option, and with no option chosen dots take the place of the order.
TEST(SonucListesiBasligi, TitleOfEverySortOption)
{
    using SonucListesi::ListeBasligi;
    EXPECT_EQ(ListeBasligi(SonucSiralama::Numara, true, {}),
              u"GENEL SIRALI LİSTE (Sınıf + Numara Sırasında)"_s);
    EXPECT_EQ(ListeBasligi(SonucSiralama::Numara, false, {}), u"GENEL SIRALI LİSTE (Numara Sırasında)"_s);
    EXPECT_EQ(ListeBasligi(SonucSiralama::Adi, true, {}),
              u"GENEL SIRALI LİSTE (Sınıf + Adı, Soyadı Sırasında)"_s);
    EXPECT_EQ(ListeBasligi(SonucSiralama::Adi, false, {}), u"GENEL SIRALI LİSTE (Adı, Soyadı Sırasında)"_s);
    EXPECT_EQ(ListeBasligi(SonucSiralama::Soyadi, true, {}),
              u"GENEL SIRALI LİSTE (Sınıf + Soyadı, Adı Sırasında)"_s);
    EXPECT_EQ(ListeBasligi(SonucSiralama::Soyadi, false, {}),
              u"GENEL SIRALI LİSTE (Soyadı, Adı Sırasında)"_s);
    EXPECT_EQ(ListeBasligi(SonucSiralama::Puan, true, u"YGS-2"_s),
              u"GENEL SIRALI LİSTE (Sınıf + YGS-2 Puanı Sırasında)"_s);
    EXPECT_EQ(ListeBasligi(SonucSiralama::Puan, false, u"YGS-2"_s),
              u"GENEL SIRALI LİSTE (YGS-2 Puanı Sırasında)"_s);
    EXPECT_EQ(ListeBasligi(std::nullopt, false, {}), u"GENEL SIRALI LİSTE (....)"_s);
}

} // namespace
