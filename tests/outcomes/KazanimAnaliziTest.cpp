// The outcome analysis: the subject list with its question blocks, the two counting rules, both
// analyses in their three groupings over a small exam, and the report's reading of the rows.

#include "KazanimAnaliziFixture.h"

#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;
using namespace KazanimAnalizi;

namespace {

// Grade and branch are the parts the tests vary. The third field stays 0, and the expected class
// text is the two joined, so "12" and "A" show as "12A".
SinifListesi::Sinif sinif(const QString &s, const QString &b)
{
    return {s, b, 0};
}

// Reads the list in both forms, whole subjects and leaves. A leaf's block counts positions inside
// its parent's answer string: Felsefe (203) starts at 31 because Tarih's 17 and Coğrafya's 13
// questions come first, and the count starts again at 1 with the next parent, as 301 shows.
TEST_F(KazanimAnaliziTest, SubjectListsCarryTheirQuestionBlocks)
{
    const struct
    {
        bool yapraklar;
        QStringList beklenen; // "id:first-last"
    } durumlar[] = {
        {false, {u"1:1-40"_s, u"2:1-40"_s, u"3:1-40"_s, u"4:1-40"_s}},
        {true,
         {u"1:1-40"_s, u"201:1-17"_s, u"202:18-30"_s, u"203:31-40"_s, u"301:1-28"_s, u"302:29-40"_s,
          u"401:1-14"_s, u"402:15-27"_s, u"403:28-40"_s}},
    };
    for (const auto &d : durumlar) {
        QList<Ders> liste;
        ASSERT_TRUE(DersleriOku(*db, 1, d.yapraklar, liste));
        QStringList sonuc;
        for (const Ders &x : liste)
            sonuc.append(u"%1:%2-%3"_s.arg(x.dersID).arg(x.bas).arg(x.bit));
        EXPECT_EQ(sonuc, d.beklenen) << d.yapraklar;

        // The grid keeps them, unticked, and gives back the ticked rows.
        SpreadModel g;
        // The columns are laid out before the rows are written, the same order a caller has to
        // keep.
        DersKolonlari(g);
        DersleriYaz(g, liste);
        EXPECT_EQ(g.GetText(1, 1), u"0"_s);
        // Grid rows count from 1, so the list's size is the row of its last subject. Column 1
        // holds the tick as "0" or "1".
        g.SetText(int(liste.size()), 1, u"1"_s);
        const QList<Ders> secili = SeciliDersler(g);
        ASSERT_EQ(secili.size(), 1);
        // The subject is rebuilt from the grid alone, so the id, both ends of the block and the
        // parent must all survive the trip. Losing the parent or the block would make a leaf read
        // the wrong part of the answers.
        EXPECT_EQ(secili[0].dersID, liste.last().dersID);
        EXPECT_EQ(secili[0].bas, liste.last().bas);
        EXPECT_EQ(secili[0].bit, liste.last().bit);
        EXPECT_EQ(secili[0].ustDersID, liste.last().ustDersID);
    }
}

// Runs each case through both counting rules, which agree except where the key is empty or longer
// than one letter.
TEST_F(KazanimAnaliziTest, CountingRulesOfTheTwoAnalyses)
{
    // A wrong and a blank answer share one result, while Sayilmaz keeps the answer out of both
    // totals and so out of the percentage.
    constexpr auto D = Sayim::Dogru;
    constexpr auto YB = Sayim::YanlisBos;
    constexpr auto S = Sayim::Sayilmaz;
    const struct
    {
        const char *durum;
        // The keys of booklets 1 and 2, each a letter with its position counted from 1. With C at
        // 4 in booklet 2, "AAAC" is right because its fourth character is compared. A default key
        // stands for a booklet without a key row, and its students are not counted.
        Anahtar a1, a2;
        // False hands over a null pointer, meaning the student has no answer row for the subject.
        // That is not counted, unlike an answer row that is too short.
        bool cevapVar;
        // Only 1 up to the booklet count of 2 is valid. Both 0 and 3 leave the answer uncounted
        // even though the letter would match.
        int kitapcik;
        // A string ending before the key's position reads as blank: key B at 5 against "AB" is
        // wrong or blank. Key X gives the point whatever is there, even past the end of the
        // string.
        QString cevaplar;
        // Where the rules part: for an empty key the question analysis gives wrong or blank at
        // position 2 of "AB" but right at position 5, beyond its end, and for the key "AB" it
        // gives wrong or blank. The outcome analysis counts none of these.
        Sayim soruKazanim, kazanim;
    } durumlar[] = {
        {"X, blank answer", {u"X"_s, 3}, {}, true, 1, u"AB "_s, D, D},
        {"X, short answer string", {u"X"_s, 3}, {}, true, 1, u"A"_s, D, D},
        {"İ", {u"İ"_s, 3}, {}, true, 1, u"ABC"_s, S, S},
        {"letter outside A-E", {u"F"_s, 3}, {}, true, 1, u"ABF"_s, S, S},
        {"right", {u"B"_s, 2}, {}, true, 1, u"AB"_s, D, D},
        {"wrong", {u"B"_s, 2}, {}, true, 1, u"AC"_s, YB, YB},
        {"blank answer", {u"B"_s, 2}, {}, true, 1, u"A "_s, YB, YB},
        {"answer string too short", {u"B"_s, 5}, {}, true, 1, u"AB"_s, YB, YB},
        {"case matters", {u"B"_s, 2}, {}, true, 1, u"Ab"_s, YB, YB},
        {"letter key at position 0", {u"B"_s, 0}, {}, true, 1, u"B"_s, S, S},
        {"empty key, string reaches the position", {u""_s, 2}, {}, true, 1, u"AB"_s, YB, S},
        {"empty key, string shorter", {u""_s, 5}, {}, true, 1, u"AB"_s, D, S},
        {"two-letter key", {u"AB"_s, 1}, {}, true, 1, u"A"_s, YB, S},
        {"booklet 0", {u"A"_s, 1}, {}, true, 0, u"A"_s, S, S},
        {"booklet above n", {u"A"_s, 1}, {}, true, 3, u"A"_s, S, S},
        {"no answer row", {u"A"_s, 1}, {}, false, 1, u"A"_s, S, S},
        {"booklet 2 at its own position", {u"A"_s, 1}, {u"C"_s, 4}, true, 2, u"AAAC"_s, D, D},
        {"booklet 2 without a key row", {u"A"_s, 1}, {}, true, 2, u"A"_s, S, S},
    };
    for (const auto &d : durumlar) {
        const std::vector<Anahtar> anahtar{d.a1, d.a2};
        const Cevap c{d.cevaplar, d.kitapcik};
        // Points at the local answer above, so it is valid only within this pass of the loop.
        const Cevap *cp = d.cevapVar ? &c : nullptr;
        EXPECT_EQ(SoruKazanimSay(anahtar, 2, cp), d.soruKazanim) << d.durum;
        EXPECT_EQ(KazanimSay(anahtar, 2, cp), d.kazanim) << d.durum;
    }
}

// The share is right / (right + wrong or blank), to two decimals: 2 and 1 give 66.666..., shown as
// 66.67. With nothing counted the result is 0.00 instead of a division by zero.
TEST_F(KazanimAnaliziTest, PercentageIsRoundedOnTheShownValue)
{
    const struct
    {
        int d, yb;
        const char16_t *yuzde;
    } durumlar[] = {{0, 0, u"0.00"}, {3, 1, u"75.00"}, {1, 2, u"33.33"}, {2, 1, u"66.67"}, {0, 4, u"0.00"}};
    for (const auto &d : durumlar)
        EXPECT_EQ(Yuzde(d.d, d.yb), QString::fromUtf16(d.yuzde)) << d.d << "/" << d.yb;
}

// One question stands at 5 in booklet 1 and at 12 in booklet 2. Student 1 has C at 5 and is right,
// student 2 has B at 12 where the key is A, student 3 is blank there, and student 4 has no answer
// row and is left out. That makes 1 right of 3, or 33.33.
TEST_F(KazanimAnaliziTest, QuestionAnalysisWorkedExample)
{
    // The spaces around the text must be gone in the printed row.
    kazanim(u"{G1}"_s, u"  Birinci kazanım "_s);
    kazanim(u"{G2}"_s, u"İkinci kazanım"_s);
    // Two outcomes on one question give two rows with the same counts, in the order of the list.
    soru(10005, 1, 1, 5, u"C"_s, {}, u"{G1},{G2}"_s);
    // The shared SoruID ties this row to the question in booklet 1. It brings only booklet 2's key
    // and position; the outcomes and the printed number 5 come from the booklet 1 row.
    soru(10005, 2, 1, 12, u"A"_s);
    ogrenci(1, 1, u"A"_s, u"A"_s, u"12"_s, u"A"_s);
    ogrenci(2, 2, u"B"_s, u"B"_s, u"12"_s, u"A"_s);
    ogrenci(3, 3, u"C"_s, u"C"_s, u"12"_s, u"A"_s);
    ogrenci(4, 4, u"D"_s, u"D"_s, u"12"_s, u"A"_s);
    cevap(1, 1, u"AAAAC"_s, 1);
    cevap(2, 1, u"AAAAAAAAAAAB"_s, 2);
    cevap(3, 1, u"AAAAAAAAAAA "_s, 2);
    EXPECT_EQ(
        metinler(calistir(Analiz::SoruKazanim, Gruplama::Toplu, dersler({1}), {sinif(u"12"_s, u"A"_s)})),
        (QStringList{u"Türkçe | 5 | - | Birinci kazanım | 1 | 2 | 33.33 | 1 |  | GENEL | "_s,
                     u"Türkçe | 5 | - | İkinci kazanım | 1 | 2 | 33.33 | 1 |  | GENEL | "_s}));
}

TEST_F(KazanimAnaliziTest, QuestionAnalysisRowsTopicsAndBlocks)
{
    kazanim(u"{G1}"_s, u"Bir"_s);
    konu(7, u"Paragraf"_s);
    // Question 1 has a booklet-2 row, question 2 has none: its booklet-2 students are left out.
    soru(10001, 1, 1, 1, u"A"_s, 7, u"{G1},"_s);
    soru(10001, 2, 1, 2, u"A"_s);
    // No topic 99 exists in Konular, so the row shows "-" as it does for a question without a
    // topic.
    soru(10002, 1, 1, 2, u"B"_s, 99, u"{G1}"_s);
    soru(10003, 1, 1, 3, u"C"_s, 0, u""_s); // no outcomes: no rows
    // Coğrafya (202) runs 18..30 of Sosyal Bilgiler: position 18 is its question 1.
    soru(20018, 1, 2, 18, u"D"_s, {}, u"{G1}"_s);
    soru(20017, 1, 2, 17, u"D"_s, {}, u"{G1}"_s); // Tarih's last question, outside the block
    ogrenci(1, 10, u"Ali"_s, u"Veli"_s, u"12"_s, u"A"_s);
    ogrenci(2, 11, u"Ayşe"_s, u"Kaya"_s, u"12"_s, u"A"_s);
    ogrenci(3, 12, u"Can"_s, u"Er"_s, u"12"_s, u"A"_s);
    cevap(1, 1, u"AB"_s, 1);
    // In booklet 2 question 1 stands at position 2, where this student has the right A. With Ali's
    // A that makes the 2 right in the first row.
    cevap(2, 1, u"CA"_s, 2);
    // These letters would be right in booklet 1, so counting booklet 0 by mistake would raise the
    // first two rows to 3 and 2.
    cevap(3, 1, u"AB"_s, 0);
    // Seventeen blanks bring the D to position 18, the first question of the Coğrafya block.
    cevap(1, 2, QString(QString(17, u' ') + u"D"_s), 1);

    EXPECT_EQ(
        metinler(calistir(Analiz::SoruKazanim, Gruplama::Toplu, dersler({1, 202}), {sinif(u"12"_s, u"A"_s)})),
        // The empty piece after "{G1}," names no outcome of the bank: no row.
        (QStringList{u"Türkçe | 1 | Paragraf | Bir | 2 | 0 | 100.00 | 1 |  | GENEL | "_s,
                     u"Türkçe | 2 | - | Bir | 1 | 0 | 100.00 | 1 |  | GENEL | "_s,
                     u"Coğrafya | 1 | - | Bir | 1 | 0 | 100.00 | 202 |  | GENEL | "_s}));

    // Per student: booklet 0 still gets its rows with 0, 0; no answer row for Sosyal Bilgiler: no rows.
    const QStringList ogr = metinler(
        calistir(Analiz::SoruKazanim, Gruplama::OgrenciAyri, dersler({1, 202}), {sinif(u"12"_s, u"A"_s)}));
    const QString ali = u"Numara : 10  Adı Soyadı : Ali Veli  Sınıf : 12A"_s;
    const QString can = u"Numara : 12  Adı Soyadı : Can Er  Sınıf : 12A"_s;
    // Ali has two Türkçe rows and one Coğrafya row; Ayşe and Can have two Türkçe rows each. Their
    // rows therefore start at indexes 0, 3 and 5.
    EXPECT_EQ(ogr.size(), 3 + 2 + 2);
    // In student rows the class column carries the OgrenciID, here 1, and the readable details go
    // in the last column.
    EXPECT_EQ(ogr.value(2), u"Coğrafya | 1 | - | Bir | 1 | 0 | 100.00 | 202 | 1 | OGRENCI | "_s + ali);
    EXPECT_EQ(
        ogr.value(3),
        u"Türkçe | 1 | Paragraf | Bir | 1 | 0 | 100.00 | 1 | 2 | OGRENCI | Numara : 11  Adı Soyadı : Ayşe Kaya  Sınıf : 12A"_s);
    EXPECT_EQ(ogr.value(5), u"Türkçe | 1 | Paragraf | Bir | 0 | 0 | 0.00 | 1 | 3 | OGRENCI | "_s + can);
    EXPECT_EQ(ogr.value(6), u"Türkçe | 2 | - | Bir | 0 | 0 | 0.00 | 1 | 3 | OGRENCI | "_s + can);
}

// Türkçe question 3 key B and question 7 key X, both "Metni anlama" (through two GUIDs of the
// same text); S1 "B" at 3 and blank at 7, S2 "C" and "A", S3 an empty answer string, S4 booklet 0.
class KazanimAnaliziToplu : public KazanimAnaliziTest
{
protected:
    // The key of question 3 is stored as given, so a test can pass a blank one while question 7
    // keeps its X.
    void yaz(const QString &anahtar3)
    {
        kazanim(u"{M1}"_s, u"Metni anlama"_s);
        kazanim(u"{M2}"_s, u"Metni anlama"_s);
        soru(10003, 1, 1, 3, anahtar3, {}, u"{M1}"_s);
        soru(10007, 1, 1, 7, u"X"_s, {}, u"{M2}"_s);
        for (int i = 1; i <= 4; ++i)
            ogrenci(i, i, u"Ad"_s, u"Soyad"_s, u"12"_s, u"A"_s);
        cevap(1, 1, u"AAB    "_s, 1);
        cevap(2, 1, u"AACAAAA"_s, 1);
        // An empty string is still an answer row: it earns the X question and counts as blank on
        // question 3 when that has a letter key.
        cevap(3, 1, u""_s, 1);
        cevap(4, 1, u"AABAAAX"_s, 0);
    }
};

// Question 3 gives 1 right (S1) and 2 wrong or blank (S2, S3), and question 7 gives 3 right
// through its X. Together that is 4 and 2, or 66.67, in one row because the two GUIDs share one
// text.
TEST_F(KazanimAnaliziToplu, PooledRowListsBothQuestions)
{
    yaz(u"B"_s);
    EXPECT_EQ(metinler(calistir(Analiz::Kazanim, Gruplama::Toplu, dersler({1}), {sinif(u"12"_s, u"A"_s)})),
              QStringList{u"Türkçe | 3,7 | - | Metni anlama | 4 | 2 | 66.67 | 1 |  | GENEL | "_s});
}

// Only the 3 right answers of question 7 remain, yet the question list still reads "3,7": being
// listed depends on the key row naming the outcome, not on the answer being counted.
TEST_F(KazanimAnaliziToplu, BlankKeyLeavesTheQuestionUncountedButListed)
{
    yaz(u" "_s);
    EXPECT_EQ(metinler(calistir(Analiz::Kazanim, Gruplama::Toplu, dersler({1}), {sinif(u"12"_s, u"A"_s)})),
              QStringList{u"Türkçe | 3,7 | - | Metni anlama | 3 | 0 | 100.00 | 1 |  | GENEL | "_s});
}

// Rows merge by outcome text within a subject, never across subjects, so "Ortak" appears once for
// Türkçe and once for Coğrafya. Naming {A} twice counts question 2 twice: "AAAB" gives 2 right
// from it and 1 wrong from question 4, listed as "2,2,4".
TEST_F(KazanimAnaliziTest, OutcomeAnalysisMergesWithinASubject)
{
    kazanim(u"{A}"_s, u"Ortak"_s);
    kazanim(u"{B}"_s, u"Ortak"_s);
    kazanim(u"{C}"_s, u"Başka"_s);
    // Türkçe: question 2 names {A} twice, question 4 {C} and {B}.
    soru(10002, 1, 1, 2, u"A"_s, {}, u"{A},{A}"_s);
    // {C} comes first here, but "Ortak" was already met at question 2, so its row stays ahead of
    // "Başka".
    soru(10004, 1, 1, 4, u"A"_s, {}, u"{C},{B}"_s);
    // Sosyal Bilgiler with Tarih 10 and Coğrafya 10 questions: Coğrafya is 11..20.
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = 10 WHERE DersID IN (201, 202)"_s));
    // Position 11 less the 10 questions of Tarih is printed as Coğrafya's question 1.
    soru(20011, 1, 2, 11, u"A"_s, {}, u"{A}"_s);
    ogrenci(1, 1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
    cevap(1, 1, u"AAAB"_s, 1);
    cevap(1, 2, QString(QString(10, u'-') + u"A"_s), 1);
    EXPECT_EQ(
        metinler(calistir(Analiz::Kazanim, Gruplama::Toplu, dersler({1, 202}), {sinif(u"12"_s, u"A"_s)})),
        (QStringList{u"Türkçe | 2,2,4 | - | Ortak | 2 | 1 | 66.67 | 1 |  | GENEL | "_s,
                     u"Türkçe | 4 | - | Başka | 0 | 1 | 0.00 | 1 |  | GENEL | "_s,
                     u"Coğrafya | 1 | - | Ortak | 1 | 0 | 100.00 | 202 |  | GENEL | "_s}));
}

// A question with rows in AcikUcluCevaplar drops out of both analyses altogether. Unlike a
// question with a blank key, it is not even listed.
TEST_F(KazanimAnaliziTest, OpenEndedQuestionIsNotMarkedByItsBubble)
{
    kazanim(u"{G1}"_s, u"Birinci kazanım"_s);
    soru(10005, 1, 1, 5, u"C"_s, {}, u"{G1}"_s);
    soru(10006, 1, 1, 6, u"D"_s, {}, u"{G1}"_s);
    soru(10006, 2, 1, 2, u"D"_s);
    // Question 6 became open-ended in both booklets after it had a key.
    ASSERT_TRUE(db->exec(u"INSERT INTO AcikUcluCevaplar (DersID, SoruID, Kitapcik, SiraNo, Cevap) VALUES "
                         "(1, 10006, 1, 6, '12'), (1, 10006, 2, 2, '12')"_s));
    ogrenci(1, 1, u"A"_s, u"A"_s, u"12"_s, u"A"_s);
    // The D at 6 matches the old key, so if question 6 were still marked it would add a row to the
    // first analysis and "5,6" with 2 right to the second.
    cevap(1, 1, u"AAAACD"_s, 1);
    const QList<SinifListesi::Sinif> siniflar{sinif(u"12"_s, u"A"_s)};
    EXPECT_EQ(metinler(calistir(Analiz::SoruKazanim, Gruplama::Toplu, dersler({1}), siniflar)),
              QStringList{u"Türkçe | 5 | - | Birinci kazanım | 1 | 0 | 100.00 | 1 |  | GENEL | "_s});
    EXPECT_EQ(metinler(calistir(Analiz::Kazanim, Gruplama::Toplu, dersler({1}), siniflar)),
              QStringList{u"Türkçe | 5 | - | Birinci kazanım | 1 | 0 | 100.00 | 1 |  | GENEL | "_s});
}

TEST_F(KazanimAnaliziTest, ClassesAndStudentsInTickedOrder)
{
    kazanim(u"{G}"_s, u"Kazanım"_s);
    soru(10001, 1, 1, 1, u"A"_s, {}, u"{G}"_s);
    // Null number and names read 0 and "": the student is still counted and listed.
    ogrenci(1, 15, u"Ali"_s, u"Veli"_s, u"12"_s, u"B"_s);
    ogrenci(2, {}, {}, {}, u"12"_s, u"B"_s);
    ogrenci(3, 5, u"Ece"_s, u"Su"_s, u"11"_s, u"A"_s);
    // The apostrophe checks that a branch name containing a quote still loads its students, and
    // that 11A' stays a class apart from 11A.
    ogrenci(4, 6, u"Nur"_s, u"Ak"_s, u"11"_s, u"A'"_s);
    ogrenci(5, 7, u"Yok"_s, u"Say"_s, u"10"_s, u"C"_s); // class not ticked
    cevap(1, 1, u"A"_s, 1);
    cevap(2, 1, u"B"_s, 1);
    cevap(3, 1, u"A"_s, 1);
    cevap(4, 1, u"A"_s, 1);
    cevap(5, 1, u"A"_s, 1);
    // Result rows follow this list: the 11th grade students come before those of 12B although
    // their ids are higher. Within 12B, id 2 with its null number comes before id 1, so ids do not
    // set the order there either.
    const QList<SinifListesi::Sinif> siniflar{sinif(u"11"_s, u"A"_s), sinif(u"11"_s, u"A'"_s),
                                              sinif(u"12"_s, u"B"_s)};

    // With one question and one outcome both analyses must give identical rows, so one set of
    // expectations serves for both.
    for (const Analiz a : {Analiz::SoruKazanim, Analiz::Kazanim}) {
        EXPECT_EQ(metinler(calistir(a, Gruplama::SinifAyri, dersler({1}), siniflar)),
                  (QStringList{u"Türkçe | 1 | - | Kazanım | 1 | 0 | 100.00 | 1 | 11A | SINIF | "_s,
                               u"Türkçe | 1 | - | Kazanım | 1 | 0 | 100.00 | 1 | 11A' | SINIF | "_s,
                               u"Türkçe | 1 | - | Kazanım | 1 | 1 | 50.00 | 1 | 12B | SINIF | "_s}));
        // The pooled row adds up the class rows, 1 + 1 + 1 right and 1 wrong. Counting the
        // unticked 10C would make it 4 and 1.
        EXPECT_EQ(metinler(calistir(a, Gruplama::Toplu, dersler({1}), siniflar)),
                  QStringList{u"Türkçe | 1 | - | Kazanım | 3 | 1 | 75.00 | 1 |  | GENEL | "_s});
        EXPECT_EQ(
            metinler(calistir(a, Gruplama::OgrenciAyri, dersler({1}), siniflar)),
            (QStringList{
                u"Türkçe | 1 | - | Kazanım | 1 | 0 | 100.00 | 1 | 3 | OGRENCI | Numara : 5  Adı Soyadı : Ece Su  Sınıf : 11A"_s,
                u"Türkçe | 1 | - | Kazanım | 1 | 0 | 100.00 | 1 | 4 | OGRENCI | Numara : 6  Adı Soyadı : Nur Ak  Sınıf : 11A'"_s,
                u"Türkçe | 1 | - | Kazanım | 0 | 1 | 0.00 | 1 | 2 | OGRENCI | Numara : 0  Adı Soyadı :    Sınıf : 12B"_s,
                u"Türkçe | 1 | - | Kazanım | 1 | 0 | 100.00 | 1 | 1 | OGRENCI | Numara : 15  Adı Soyadı : Ali Veli  Sınıf : 12B"_s}));
    }
}

TEST_F(KazanimAnaliziTest, AnOutcomeTheBankNoLongerHoldsGivesNoRow)
{
    // {SILINDI} was deleted from the bank after the key was made.
    kazanim(u"{G}"_s, u"Kalan"_s);
    // The deleted GUID stands first, so skipping it must not end the reading of the list before
    // {G}.
    soru(10001, 1, 1, 1, u"A"_s, {}, u"{SILINDI},{G}"_s);
    // This question has no outcome left. Its wrong answer, the B in "AB", must not reach the
    // counts, nor its number 2 the question list.
    soru(10002, 1, 1, 2, u"A"_s, {}, u"{SILINDI}"_s);
    ogrenci(1, 1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
    cevap(1, 1, u"AB"_s, 1);
    const struct
    {
        Analiz analiz;
        Gruplama gruplama;
        QString satir;
    } durumlar[] = {
        {Analiz::SoruKazanim, Gruplama::Toplu,
         u"Türkçe | 1 | - | Kalan | 1 | 0 | 100.00 | 1 |  | GENEL | "_s},
        {Analiz::SoruKazanim, Gruplama::SinifAyri,
         u"Türkçe | 1 | - | Kalan | 1 | 0 | 100.00 | 1 | 12A | SINIF | "_s},
        {Analiz::Kazanim, Gruplama::Toplu, u"Türkçe | 1 | - | Kalan | 1 | 0 | 100.00 | 1 |  | GENEL | "_s},
        {Analiz::Kazanim, Gruplama::OgrenciAyri,
         u"Türkçe | 1 | - | Kalan | 1 | 0 | 100.00 | 1 | 1 | OGRENCI | Numara : 1  Adı Soyadı : A B  Sınıf : 12A"_s},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(metinler(calistir(d.analiz, d.gruplama, dersler({1}), {sinif(u"12"_s, u"A"_s)})),
                  QStringList{d.satir});
}

// A null outcome list and an empty one both load without an error and give an empty result in all
// six combinations of analysis and grouping.
TEST_F(KazanimAnaliziTest, NoOutcomesGiveNoRows)
{
    soru(10001, 1, 1, 1, u"A"_s, {}, {});
    soru(10002, 1, 1, 2, u"A"_s, {}, u""_s);
    ogrenci(1, 1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
    for (const Analiz a : {Analiz::SoruKazanim, Analiz::Kazanim})
        for (const Gruplama g : {Gruplama::Toplu, Gruplama::SinifAyri, Gruplama::OgrenciAyri})
            EXPECT_TRUE(calistir(a, g, dersler({1}), {sinif(u"12"_s, u"A"_s)}).isEmpty());
}

// These functions work on plain string lists, so no exam database is opened.
TEST(KazanimAnaliziRaporSatirlari, ClassTextGroupKeyAndClassLine)
{
    const struct
    {
        QStringList secili;
        // The number of classes there are to choose from. When as many are ticked, the text says
        // all classes instead of naming them; that includes 0 of 0, whereas 0 of 3 gives an empty
        // text.
        int toplam;
        const char16_t *beklenen;
    } basliklar[] = {
        {{u"12A"_s, u"12B"_s}, 3, u"(12A, 12B Sınıfları)"},
        {{u"12A"_s}, 3, u"(12A Sınıfı)"},
        {{u"11A"_s, u"12A"_s, u"12B"_s}, 3, u"(Tüm Sınıflar)"},
        {{}, 3, u""},
        {{}, 0, u"(Tüm Sınıflar)"},
    };
    for (const auto &b : basliklar)
        EXPECT_EQ(BaslikParcasi(b.secili, b.toplam), QString::fromUtf16(b.beklenen))
            << b.secili.join(u',').toStdString();

    // A report row in column order: index 7 is the subject id, 8 the class or student id, 9 the
    // row kind and 10 the student's details. The variants below change just these cells.
    const QStringList genel{u"Türkçe"_s, u"1"_s, u"-"_s, u"K"_s,     u"1"_s, u"0"_s,
                            u"100.00"_s, u"1"_s, u""_s,  u"GENEL"_s, u""_s};
    QStringList sinifSatir = genel;
    sinifSatir[8] = u"12A"_s;
    sinifSatir[9] = u"SINIF"_s;
    QStringList ogrenciSatir = genel;
    ogrenciSatir[7] = u"202"_s;
    ogrenciSatir[8] = u"17"_s;
    ogrenciSatir[9] = u"OGRENCI"_s;
    ogrenciSatir[10] = u"Numara : 15  Adı Soyadı : Ali Veli  Sınıf : 12A"_s;
    QStringList bilinmeyen = genel;
    bilinmeyen[9] = u"?"_s;

    // The group key is the class or student cell, preceded by the subject id and "@" when each
    // subject starts its own page. Pooled rows thus share the empty key without that option, and
    // "202@17" keeps one student's subjects apart with it.
    EXPECT_EQ(GrupAnahtari(genel, false), u""_s);
    EXPECT_EQ(GrupAnahtari(genel, true), u"1@"_s);
    EXPECT_EQ(GrupAnahtari(ogrenciSatir, false), u"17"_s);
    EXPECT_EQ(GrupAnahtari(ogrenciSatir, true), u"202@17"_s);
    EXPECT_EQ(SinifSatiri(genel, u"(12A Sınıfı)"_s, {}), u"(12A Sınıfı)"_s);
    EXPECT_EQ(SinifSatiri(sinifSatir, {}, {}), u"SINIF : 12A"_s);
    EXPECT_EQ(SinifSatiri(ogrenciSatir, {}, {}), u" Numara : 15  Adı Soyadı : Ali Veli  Sınıf : 12A"_s);
    // A row of unknown kind returns the third argument, here "SINIF : 9B", and not the heading
    // text.
    EXPECT_EQ(SinifSatiri(bilinmeyen, u"(Tüm Sınıflar)"_s, u"SINIF : 9B"_s), u"SINIF : 9B"_s);
}

} // namespace
