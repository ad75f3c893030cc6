// The LYS card kinds' fields, filled without the report engine: structure, cancelled questions,
// marking, counts, open-ended merge, scores, the lesson-14 slices and the topic tables.

#include "KarneLYSFixture.h"

#include "core/Db.h"
#include "cards/KarneLYS.h"
#include "cards/KarneMatbu.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Karne;

using KarneLYSDoldurmaTest = KarneLYSTest;

namespace {

// Questions of the eleven by-test columns in the template: 50 30 30 30 30 56 24 44 14 30 80.
constexpr int kTestSorulari = 418;

} // namespace

// Booklet-1 keys "İ" and "I" cancel a question; other booklets, lower-case letters and (on the
// topic card) rows outside the key do not.
TEST_F(KarneLYSDoldurmaTest, CancelledQuestionsByBookletLetterAndPlace)
{
    struct Durum
    {
        const char *ad;
        QList<std::tuple<int, QVariant, QString>> satirlar; // booklet, position, key
        int duzTest, konuluTest;                            // FldSoru1 of subject 5 (50 questions)
    };
    const QList<Durum> durumlar = {
        {"dotted and plain capital in booklet 1", {{1, 3, u"İ"_s}, {1, 7, u"I"_s}}, 48, 48},
        {"the same letters in booklet 2", {{2, 3, u"İ"_s}, {2, 7, u"I"_s}}, 50, 50},
        {"lower-case letters", {{1, 3, u"i"_s}, {1, 7, u"ı"_s}}, 50, 50},
        {"an unplaced row at position 0", {{1, 0, u"I"_s}}, 49, 50},
        {"a row beyond the subject's questions", {{1, 60, u"İ"_s}}, 49, 50},
        {"a row without a position", {{1, QVariant(), u"I"_s}, {1, QVariant(), u"İ"_s}}, 48, 50},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Sorular"_s));
        int n = 0;
        for (const auto &[kitapcik, sira, cevap] : d.satirlar)
            soru(5, ++n, kitapcik, sira, cevap);
        for (const auto &[tur, beklenen] :
             {std::pair{lysDuzTest(), d.duzTest}, {lysKonuluTest(), d.konuluTest}}) {
            const AlanMetinleri f = durum(tur)->yapiAlanlari();
            EXPECT_EQ(f.value(u"FldSoru1"_s), QString::number(beklenen));
            EXPECT_EQ(f.value(u"FldSoruT"_s), QString::number(kTestSorulari - (50 - beklenen)));
        }
    }
}

TEST_F(KarneLYSDoldurmaTest, CountsNetsScoresAndRanksOfTheCardByTest)
{
    anahtar(5, 1, u"ABCDE"_s.repeated(10));
    anahtar(6, 1, u"ABCD"_s);
    anahtar(6, 2, u"DCBA"_s);
    soruSayisi(7, 25);
    anahtar(7, 1, u"ABCDE"_s.repeated(5));
    const int o = ogrenci(123, u"Ayşe"_s, u"Yılmaz"_s, u"12"_s, u"A"_s);
    cevap(o, 5, 1, u"ABCDE"_s, 20, 5, 25, 12.5, 25.0);
    cevap(o, 6, 2, u"DCAB"_s, 10, 2, 18, 27.5, 91.67);
    cevap(o, 7, 1, u"ABCDE"_s.repeated(5), 25, 0, 0, 25.0, 100.0);
    puan(o, 7, 312.4567, 3, 5);
    puan(o, 8, QVariant(), QVariant(), u" 4 "_s);
    m_kaynak.sinifSatiri(u"12"_s, u"A"_s, u"27"_s);

    const AlanMetinleri f = durum(lysDuzTest())->doldur(o, m_kaynak.siniflar, 4);
    const QList<std::pair<QString, QString>> beklenen = {
        {u"FldNumarasi"_s, u"123"_s},
        {u"FldAdiSoyadi"_s, u"Ayşe Yılmaz"_s},
        {u"FldSinifi"_s, u"12A"_s},
        {u"FldNet1"_s, u"12.5"_s},
        {u"FldYuzde1"_s, u"25.00"_s},
        {u"FldKitap1"_s, u"A"_s},
        {u"FldKitap2"_s, u"B"_s},
        // Booklet 2's key, and the answers marked against it; the rest of the key is blank.
        {u"FldCevapAnah2"_s,
         u"DCBA"_s + QString(6, u' ') + u' ' + QString(10, u' ') + u' ' + QString(10, u' ') + u' '},
        {u"FldOgrCevap2"_s, u"DCab"_s},
        // A 25-question key prints 27 characters.
        {u"FldCevapAnah3"_s, u"ABCDEABCDE ABCDEABCDE ABCDE"_s},
        {u"FldDogru4"_s, QString()},
        {u"FldCevapAnah4"_s, QString()},
        {u"FldDogruT"_s, u"55"_s},
        {u"FldNetT"_s, u"65.00"_s},
        // All counted questions of the eleven subjects, taken or not: 65 / 415.
        {u"FldYuzdeT"_s, u"15.74"_s},
        {u"FldPuan1"_s, u"312.457"_s},
        {u"FldSnfSira1"_s, u"3 / 27"_s},
        {u"FldKrmSira1"_s, u"5 / 1"_s},
        {u"FldPuan2"_s, u"0.000"_s},
        {u"FldSnfSira2"_s, u" / 27"_s},
        {u"FldKrmSira2"_s, u"4 / 1"_s},
        {u"FldPuan3"_s, QString()},
        {u"FldKrmSira12"_s, QString()},
    };
    for (const auto &[alan, metin] : beklenen) {
        ASSERT_TRUE(f.contains(alan)) << alan.toStdString();
        EXPECT_EQ(f.value(alan), metin) << alan.toStdString();
    }
    EXPECT_EQ(f.value(u"FldCevapAnah3"_s).size(), 27);
    // Only booklet-1 of subject 6 was looked at for its question count.
    const AlanMetinleri y = durum(lysDuzTest())->yapiAlanlari();
    EXPECT_EQ(y.value(u"FldSoru3"_s), u"25"_s);
    EXPECT_EQ(y.value(u"FldPuanAdi1"_s), u"MF-1"_s);
    EXPECT_EQ(y.value(u"FldPuanAdi12"_s), u"DIL-3"_s);
    EXPECT_EQ(y.value(u"FldUstDers10"_s), u"Felsefe Grubu"_s);
}

TEST_F(KarneLYSDoldurmaTest, MarkedAnswersAgainstTheKey)
{
    soruSayisi(6, 4);
    anahtar(6, 1, u"ABCD"_s);
    const int o = ogrenci(1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
    cevap(o, 6, 1, u"ABDC"_s);
    EXPECT_EQ(durum(lysDuzTest())->doldur(o, m_kaynak.siniflar, 4).value(u"FldOgrCevap2"_s), u"ABdc"_s);
}

// Open-ended counts split the stored counts; the question count cell converts once and stays.
TEST_F(KarneLYSDoldurmaTest, OpenEndedCountsAreShownBesideThePlainOnes)
{
    const int a = ogrenci(1, u"A"_s, u"A"_s, u"12"_s, u"A"_s);
    const int b = ogrenci(2, u"B"_s, u"B"_s, u"12"_s, u"A"_s);
    const int c = ogrenci(3, u"C"_s, u"C"_s, u"12"_s, u"A"_s);
    cevap(a, 5, 1, {}, 30, 10, 6, 12.5, 25.0);
    acikUclu(a, 5, 3, 1, 0);
    cevap(b, 5, 1, {}, 20, 5, 25, 18.75, 37.5);
    cevap(c, 5, 1, {}, 10, 0, 40, 10.0, 20.0);
    acikUclu(c, 5, 2, QVariant(), QVariant()); // Null counts read 0: a = 2
    acikUclu(b, 6, 1, 1, 1);                   // a subject without an answer row shows nothing

    const auto d = durum(lysDuzTest());
    AcikUcluBirlestirme birlestir;
    const auto kart = [&](int o) {
        AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 4);
        birlestir.uygula(*m_db, d->yapi(), o, f);
        return f;
    };
    const AlanMetinleri fa = kart(a);
    EXPECT_EQ(fa.value(u"FldDogru1"_s), u"27+3"_s);
    EXPECT_EQ(fa.value(u"FldYanlis1"_s), u"10+1"_s);
    EXPECT_EQ(fa.value(u"FldBos1"_s), u"6+0"_s);
    EXPECT_EQ(fa.value(u"FldSoru1"_s), u"46+4"_s);
    EXPECT_EQ(fa.value(u"FldSoru2"_s), u"30"_s);
    EXPECT_EQ(fa.value(u"FldDogruT"_s), u"30"_s);
    EXPECT_EQ(fa.value(u"FldYanlisT"_s), u"10"_s);
    EXPECT_EQ(fa.value(u"FldBosT"_s), u"6"_s);
    EXPECT_EQ(fa.value(u"FldSoruT"_s), QString()); // never converted: the engine's text stands

    // The next cards: plain counts, the count cell keeps "46+4", also against a second a.
    const AlanMetinleri fb = kart(b);
    EXPECT_EQ(fb.value(u"FldDogru1"_s), u"20"_s);
    EXPECT_EQ(fb.value(u"FldSoru1"_s), u"46+4"_s);
    EXPECT_EQ(fb.value(u"FldDogru2"_s), QString());
    EXPECT_EQ(fb.value(u"FldSoru2"_s), u"30"_s);
    const AlanMetinleri fc = kart(c);
    EXPECT_EQ(fc.value(u"FldDogru1"_s), u"8+2"_s);
    EXPECT_EQ(fc.value(u"FldYanlis1"_s), u"0+0"_s);
    EXPECT_EQ(fc.value(u"FldSoru1"_s), u"46+4"_s);
}

TEST_F(KarneLYSDoldurmaTest, NoOpenEndedTableLeavesThePlainCounts)
{
    ASSERT_TRUE(m_db->exec(u"DROP TABLE IF EXISTS CevaplarAU"_s));
    const int a = ogrenci(1, u"A"_s, u"A"_s, u"12"_s, u"A"_s);
    cevap(a, 5, 1, {}, 30, 10, 6, 12.5, 25.0);
    const auto d = durum(lysDuzTest());
    AlanMetinleri f = d->doldur(a, m_kaynak.siniflar, 4);
    AcikUcluBirlestirme().uygula(*m_db, d->yapi(), a, f);
    EXPECT_EQ(f.value(u"FldDogru1"_s), u"30"_s);
    EXPECT_EQ(f.value(u"FldSoru1"_s), u"50"_s);
}

// By subject, lesson 14's key is sliced by the sub-subjects' counts 10, 10, 10 and 0.
TEST_F(KarneLYSDoldurmaTest, SubSubjectColumnsSliceLessonFourteen)
{
    QString anahtar14;
    for (int i = 0; i < 32; ++i)
        anahtar14 += QChar(u'A' + i % 5);
    anahtar(14, 1, anahtar14);
    anahtar(5, 1, u"ABCDE"_s.repeated(10));
    anahtar(6, 1, u"ABCDE"_s.repeated(6));
    const int o = ogrenci(7, u"Ali"_s, u"Kaya"_s, u"12"_s, u"A"_s);
    cevap(o, 5, 1, u"ABCDE"_s.repeated(10), 50, 0, 0, 50.0, 100.0);
    cevap(o, 6, 1, u"ABCDE"_s.repeated(6), 30, 0, 0, 30.0, 100.0);

    const auto d = durum(lysDuzDers());
    const AlanMetinleri y = d->yapiAlanlari();
    EXPECT_EQ(y.value(u"FldUstDers11"_s), u"Sosyoloji"_s);
    EXPECT_EQ(y.value(u"FldSoru11"_s), u"10"_s);
    EXPECT_EQ(y.value(u"FldUstDers13"_s), QString());
    EXPECT_EQ(y.value(u"FldSoru13"_s), QString());              // the exam has no 1404: no count either
    EXPECT_EQ(d->yapi().anahtar(10, 1), anahtar14.mid(10, 10)); // column 11: positions 11..20
    EXPECT_EQ(d->yapi().anahtar(11, 1), anahtar14.mid(20, 10));
    EXPECT_EQ(d->yapi().anahtar(12, 1), QString());

    // Sat LYS-1 only: columns 3 to 14 blank, the percentage over every counted question.
    const AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 4);
    EXPECT_EQ(f.value(u"FldDogru2"_s), u"30"_s);
    for (int c = 3; c <= 14; ++c)
        for (const QString &alan :
             {u"FldDogru"_s, u"FldNet"_s, u"FldKitap"_s, u"FldCevapAnah"_s, u"FldOgrCevap"_s})
            EXPECT_EQ(f.value(alan + QString::number(c)), QString()) << c;
    // 9 subjects of 5..13 and 15 plus 30 sub-subject questions: 50+30+30+30+30+56+24+44+14+30+80.
    EXPECT_EQ(y.value(u"FldSoruT"_s), u"418"_s);
    EXPECT_EQ(f.value(u"FldYuzdeT"_s), u"19.14"_s);
}

// Topic net and percentage: (k, D, Y, S) on both topic cards, from the unrounded net.
TEST_F(KarneLYSDoldurmaTest, TopicNetAndPercentage)
{
    struct Durum
    {
        int k, dogru, yanlis, soru;
        QString net, yuzde;
    };
    const QList<Durum> durumlar = {
        {4, 5, 2, 10, u"4.50"_s, u"45.00"_s},
        {3, 1, 1, 3, u"0.67"_s, u"22.22"_s},
        {4, 0, 4, 8, u"-1.00"_s, u"-12.50"_s},
        {0, 3, 2, 6, u"3.00"_s, u"50.00"_s},
    };
    const int k = konu(7, {}, u"Kuvvet"_s);
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.soru);
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Sorular"_s));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s));
        soruSayisi(7, d.soru);
        anahtar(7, 1, QString(d.soru, u'A'), QList<int>(d.soru, k));
        const int o = ogrenci(1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
        cevap(o, 7, 1,
              QString(d.dogru, u'A') + QString(d.yanlis, u'B') + QString(d.soru - d.dogru - d.yanlis, u' '));
        for (const KarneTuru &tur : {lysKonuluTest(), lysKonuluDers()}) {
            const AlanMetinleri f = durum(tur)->doldur(o, m_kaynak.siniflar, d.k);
            EXPECT_EQ(f.value(u"FldKonuAdi1"_s), u"FIZ / Kuvvet\r\n"_s);
            EXPECT_EQ(f.value(u"FldKonuSoru1"_s), QString::number(d.soru) + u"\r\n");
            EXPECT_EQ(f.value(u"FldKonuDogru1"_s), QString::number(d.dogru) + u"\r\n");
            EXPECT_EQ(f.value(u"FldKonuYanlis1"_s), QString::number(d.yanlis) + u"\r\n");
            EXPECT_EQ(f.value(u"FldKonuNet1"_s), d.net + u"\r\n");
            EXPECT_EQ(f.value(u"FldKonuYuzde1"_s), d.yuzde + u"\r\n");
        }
    }
}

// A booklet-1 "I" question is out of its topic's S and out of its right, wrong and blank too, in
// both booklets, on every LYS card with topic rows (three wrong answers once read "2, 3 wrong").
TEST_F(KarneLYSDoldurmaTest, ACancelledQuestionStaysOutOfItsTopicRow)
{
    const int k = konu(7, {}, u"Kuvvet"_s);
    soruSayisi(7, 3);
    anahtar(7, 1, u"ABI"_s, {k, k, k});
    soru(7, 3, 2, 1, u"D"_s, k); // the cancelled question (SoruID 3) first in booklet 2
    soru(7, 1, 2, 2, u"A"_s, k);
    soru(7, 2, 2, 3, u"B"_s, k);
    const int a = ogrenci(1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
    const int b = ogrenci(2, u"C"_s, u"D"_s, u"12"_s, u"A"_s);
    cevap(a, 7, 1, u"CCC"_s);
    cevap(b, 7, 2, u"CCC"_s);
    const struct
    {
        const char *ne;
        KarneTuru tur;
    } kartlar[] = {{"card by test", lysKonuluTest()},
                   {"card by subject", lysKonuluDers()},
                   {"pre-printed card", matbuKarneTuru(MatbuTur::LYS)}};
    for (const auto &kart : kartlar) {
        const auto d = durum(kart.tur);
        for (int o : {a, b}) {
            const AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 4);
            EXPECT_EQ(f.value(u"FldKonuSoru1"_s), u"2\r\n"_s) << kart.ne << " student " << o;
            EXPECT_EQ(f.value(u"FldKonuDogru1"_s), u"0\r\n"_s) << kart.ne << " student " << o;
            EXPECT_EQ(f.value(u"FldKonuYanlis1"_s), u"2\r\n"_s) << kart.ne << " student " << o;
            EXPECT_EQ(f.value(u"FldKonuNet1"_s), u"-0.50\r\n"_s) << kart.ne << " student " << o;
            EXPECT_EQ(f.value(u"FldKonuYuzde1"_s), u"-25.00\r\n"_s) << kart.ne << " student " << o;
        }
    }
}

// Which answers count where, as the scoring run counts them: the key's letter, "X", cancelled
// and blank keys, answers past the student's answers (blank), positions outside the key.
TEST_F(KarneLYSDoldurmaTest, TopicCountsByKeyAndPlace)
{
    soruSayisi(8, 6);
    const int t = konu(8, {}, u"Mol"_s);
    // Booklet 1: A B X C A at 1..5, D at 6 (the student's answers end at 4); a topic question at
    // position 0 and one at 9, beyond the subject's 6.
    anahtar(8, 1, u"ABXCAD"_s, QList<int>(6, t));
    soru(8, 7, 1, 0, u"A"_s, t);
    soru(8, 8, 1, 9, u"A"_s, t);
    // Booklet 2: a blank key and a cancelled key at the places of questions 1 and 2.
    soru(8, 1, 2, 1, u" "_s, t);
    soru(8, 2, 2, 2, u"İ"_s, t);
    soru(8, 3, 2, 3, u"X"_s, t);
    const int o1 = ogrenci(1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
    const int o2 = ogrenci(2, u"C"_s, u"D"_s, u"12"_s, u"A"_s);
    cevap(o1, 8, 1, u"AC D"_s); // right, wrong, X under a blank (blank), wrong; 5 and 6 missing
    cevap(o2, 8, 2, u"BB C  "_s);

    struct Durum
    {
        const char *ad;
        KarneTuru tur;
        int ogrenci;
        QString dogru, yanlis;
    };
    const QList<Durum> durumlar = {
        // A missing answer is blank; positions 0 and 9 count nothing.
        {"by test, booklet 1", lysKonuluTest(), o1, u"1"_s, u"2"_s},
        {"by subject, booklet 1", lysKonuluDers(), o1, u"1"_s, u"2"_s},
        // Booklet 2: the blank and the cancelled key count neither way, nor X under a blank.
        {"by test, booklet 2", lysKonuluTest(), o2, u"0"_s, u"0"_s},
        {"by subject, booklet 2", lysKonuluDers(), o2, u"0"_s, u"0"_s},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        const AlanMetinleri f = durum(d.tur)->doldur(d.ogrenci, m_kaynak.siniflar, 4);
        EXPECT_EQ(f.value(u"FldKonuSoru1"_s), u"8\r\n"_s); // booklet 1's qualifying questions
        EXPECT_EQ(f.value(u"FldKonuDogru1"_s), d.dogru + u"\r\n");
        EXPECT_EQ(f.value(u"FldKonuYanlis1"_s), d.yanlis + u"\r\n");
    }
}

// Two topic names equal after trimming are one row; it counts every question of its S.
TEST_F(KarneLYSDoldurmaTest, TopicNamesEqualAfterTrimmingMakeOneRow)
{
    const int a = konu(5, {}, u"Olasılık"_s);
    const int b = konu(5, {}, u"Olasılık "_s);
    soruSayisi(5, 4);
    anahtar(5, 1, u"ABCD"_s, {a, b, a, b});
    const int o = ogrenci(1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
    cevap(o, 5, 1, u"ABCD"_s);
    for (const KarneTuru &tur : {lysKonuluTest(), lysKonuluDers()}) {
        const AlanMetinleri f = durum(tur)->doldur(o, m_kaynak.siniflar, 4);
        EXPECT_EQ(f.value(u"FldKonuAdi1"_s), u"MAT / Olasılık\r\n"_s);
        EXPECT_EQ(f.value(u"FldKonuSoru1"_s), u"4\r\n"_s);
        EXPECT_EQ(f.value(u"FldKonuDogru1"_s), u"4\r\n"_s);
        EXPECT_EQ(f.value(u"FldKonuYuzde1"_s), u"100.00\r\n"_s);
        EXPECT_EQ(f.value(u"FldKonuAdi2"_s), QString());
    }
}

// Lesson 14's questions belong to the sub-subject their position falls in (10, 10, 10, 0), and
// are read from that sub-subject's answers; a position past the slices belongs to 1401.
TEST_F(KarneLYSDoldurmaTest, LessonFourteenQuestionsInTheirSubSubject)
{
    const int mantik = konu(14, {}, u"Önermeler"_s);
    const int psikoloji = konu(14, {}, u"Algı"_s);
    soru(14, 25, 1, 25, u"C"_s, mantik);
    soru(14, 35, 1, 35, u"A"_s, psikoloji);
    const int o = ogrenci(1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
    cevap(o, 1403, 1, u"    C     "_s);
    cevap(o, 1401, 1, u"AAAAAAAAAA"_s);

    const auto d = durum(lysKonuluDers());
    EXPECT_EQ(d->yapi().anahtar(11, 1).mid(4, 1), u"C"_s); // position 5 of column 12
    const AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 4);
    EXPECT_EQ(satirlar(f.value(u"FldKonuAdi1"_s)), (QStringList{u"MNT / Önermeler"_s}));
    EXPECT_EQ(satirlar(f.value(u"FldKonuDogru1"_s)), (QStringList{u"1"_s}));
    EXPECT_EQ(satirlar(f.value(u"FldKonuAdi2"_s)), (QStringList{u"PSK / Algı"_s}));
    EXPECT_EQ(satirlar(f.value(u"FldKonuDogru2"_s)), (QStringList{u"0"_s}));
    EXPECT_EQ(satirlar(f.value(u"FldKonuYanlis2"_s)), (QStringList{u"0"_s}));
}

// Topics are dealt down three blocks; a blank subject's topics hide and take no place.
TEST_F(KarneLYSDoldurmaTest, TopicBlocksAndHiddenSubjects)
{
    soruSayisi(7, 7);
    soruSayisi(8, 2);
    konuluAnahtar(7, u"ABCDEAB"_s, u"F"_s);
    konuluAnahtar(8, u"AB"_s, u"K"_s);
    const int o = ogrenci(1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
    cevap(o, 7, 1, u"ABCDEAB"_s);
    cevap(o, 8, 1, u"  "_s);
    for (const KarneTuru &tur : {lysKonuluTest(), lysKonuluDers()}) {
        const AlanMetinleri f = durum(tur)->doldur(o, m_kaynak.siniflar, 4);
        EXPECT_EQ(satirlar(f.value(u"FldKonuAdi1"_s)),
                  (QStringList{u"FIZ / F001"_s, u"FIZ / F002"_s, u"FIZ / F003"_s}));
        EXPECT_EQ(satirlar(f.value(u"FldKonuAdi2"_s)), (QStringList{u"FIZ / F004"_s, u"FIZ / F005"_s}));
        EXPECT_EQ(satirlar(f.value(u"FldKonuAdi3"_s)), (QStringList{u"FIZ / F006"_s, u"FIZ / F007"_s}));
    }
}

TEST_F(KarneLYSDoldurmaTest, SubjectWithoutAnswerRowShowsItsTopicsWithZeros)
{
    soruSayisi(9, 2);
    konuluAnahtar(9, u"AB"_s, u"B"_s);
    const int o = ogrenci(1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
    for (const KarneTuru &tur : {lysKonuluTest(), lysKonuluDers()}) {
        const AlanMetinleri f = durum(tur)->doldur(o, m_kaynak.siniflar, 4);
        EXPECT_EQ(satirlar(f.value(u"FldKonuAdi1"_s)), (QStringList{u"BIY / B001"_s}));
        EXPECT_EQ(satirlar(f.value(u"FldKonuDogru2"_s)), (QStringList{u"0"_s}));
        EXPECT_EQ(satirlar(f.value(u"FldKonuNet2"_s)), (QStringList{u"0.00"_s}));
        EXPECT_EQ(satirlar(f.value(u"FldKonuYuzde2"_s)), (QStringList{u"0.00"_s}));
    }
}

// 200 shown topics: by test the first 165 are dealt (55 each); by subject the blocks are sized
// on all 200 (67, 67, 66) and rows 1..156 print.
TEST_F(KarneLYSDoldurmaTest, TopicLimitsOfTheTwoCards)
{
    soruSayisi(15, 200);
    konuluAnahtar(15, QString(200, u'A'), u"D"_s);
    const int o = ogrenci(1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
    cevap(o, 15, 1, QString(200, u'A'));
    const auto ad = [](int n) -> QString {
        return u"YDIL / D"_s + QString::number(n).rightJustified(3, u'0');
    };

    const AlanMetinleri test = durum(lysKonuluTest())->doldur(o, m_kaynak.siniflar, 4);
    for (int b = 1; b <= 3; ++b)
        EXPECT_EQ(satirlar(test.value(u"FldKonuAdi"_s + QString::number(b))).size(), 55) << b;
    EXPECT_EQ(satirlar(test.value(u"FldKonuAdi3"_s)).value(54), ad(165));

    const auto ders = durum(lysKonuluDers());
    const AlanMetinleri f = ders->doldur(o, m_kaynak.siniflar, 4);
    const QStringList b1 = satirlar(f.value(u"FldKonuAdi1"_s));
    const QStringList b2 = satirlar(f.value(u"FldKonuAdi2"_s));
    const QStringList b3 = satirlar(f.value(u"FldKonuAdi3"_s));
    EXPECT_EQ(b1.size(), 67);
    EXPECT_EQ(b2.size(), 67);
    ASSERT_EQ(b3.size(), 22);
    EXPECT_EQ(b2.front(), ad(68));
    EXPECT_EQ(b3.front(), ad(135));
    EXPECT_EQ(b3.back(), ad(156));
    EXPECT_EQ(satirlar(f.value(u"FldKonuDogru3"_s)).size(), 22);

    // The limits are per card: a later card with fewer shown topics prints them all.
    const int bos = ogrenci(2, u"C"_s, u"D"_s, u"12"_s, u"A"_s);
    cevap(bos, 15, 1, QString(200, u' '));
    const AlanMetinleri g = ders->doldur(bos, m_kaynak.siniflar, 4);
    EXPECT_EQ(g.value(u"FldKonuAdi1"_s), QString());
    EXPECT_EQ(satirlar(ders->doldur(o, m_kaynak.siniflar, 4).value(u"FldKonuAdi3"_s)).size(), 22);
}

// A Null Numara or answer string prints blanks on that card only.
TEST_F(KarneLYSDoldurmaTest, NullValuesPrintBlank)
{
    anahtar(5, 1, u"ABCDE"_s.repeated(10));
    const int o = ogrenci(1, u"A"_s, u"B"_s, u"12"_s, u"A"_s);
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET Numara = NULL, Sinif = NULL WHERE OgrenciID = ?"_s, {o}));
    ASSERT_TRUE(m_db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Kitapcik) VALUES (?, 5, 1)"_s, {o}));
    const auto d = durum(lysDuzTest());
    const AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 4);
    EXPECT_EQ(f.value(u"FldNumarasi"_s), QString());
    EXPECT_EQ(f.value(u"FldSinifi"_s), u"A"_s);
    EXPECT_EQ(f.value(u"FldDogru1"_s), u"0"_s);
    EXPECT_EQ(f.value(u"FldOgrCevap1"_s), QString());
    EXPECT_EQ(f.value(u"FldCevapAnah1"_s).left(5), u"ABCDE"_s);
}
