// The whole-exam run on exam databases built by the tests.

#include "scoring/PuanHesabiModule.h"
#include "core/SonucDurumu.h"
#include "core/RunProgress.h"
#include "scoring/clsHesap.h"

#include "PuanlanmisSinav.h"
#include "ExamFixture.h"
#include "MsgBoxScript.h"
#include "PuanHesaplaFixture.h"
#include "SinavFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "definition/SinavAyarlari.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using namespace PuanHesabiModule;

// The marks can be checked by hand, and a repeat run at the end proves that scoring can be run
// again safely. The two students, one answering and one blank, also give the ranking an order to
// show.
TEST_F(PuanHesaplaTest, HandScoredYgsExam)
{
    elleHesaplananSinav();
    const int ali = ogrenci();
    cevap(ali, 1, u"ABCA"_s);
    cevap(ali, 2, u"AB "_s);
    cevap(ali, 3, u"AC"_s);
    cevap(ali, 4, u"ABC"_s);
    // The blank student has answer rows with empty text, not missing rows. A subject without a row
    // would get no sub-subject rows either, and the row count further down would not hold.
    const int bos = ogrenci();
    for (int d = 1; d <= 4; ++d)
        cevap(bos, d, QString());

    EXPECT_EQ(PuanHesapla(), RunStatus::Done);

    // ABCA against ABCD gives 3 right and 1 wrong. With k = 4 the net is 3 - 1/4 = 2.75, and 2.75
    // of 4 questions is 68.75 percent.
    const DbRow trk = cevapSatiri(ali, 1);
    EXPECT_EQ(trk[u"Cevaplar"].toString(), u"ABCA"_s);
    EXPECT_EQ(trk[u"Dogru"].toInt(), 3);
    EXPECT_EQ(trk[u"Yanlis"].toInt(), 1);
    EXPECT_EQ(trk[u"Bos"].toInt(), 0);
    EXPECT_DOUBLE_EQ(trk[u"Net"].toDouble(), 2.75);
    EXPECT_DOUBLE_EQ(trk[u"NetYuzde"].toDouble(), 68.75);

    // Geometri is the second one-question slice of Temel Matematik, so it gets the C of "AC" and
    // is marked against the B of "AB". One wrong answer alone gives a negative net, which is kept
    // and not raised to 0.
    const DbRow geo = cevapSatiri(ali, 302);
    EXPECT_EQ(geo[u"Cevaplar"].toString(), u"C"_s);
    EXPECT_EQ(geo[u"Kitapcik"].toInt(), 1);
    EXPECT_EQ(geo[u"Dogru"].toInt(), 0);
    EXPECT_EQ(geo[u"Yanlis"].toInt(), 1);
    EXPECT_EQ(geo[u"Bos"].toInt(), 0);
    EXPECT_DOUBLE_EQ(geo[u"Net"].toDouble(), -0.25);
    // Felsefe takes the third place of "AB ", the blank. The slice keeps the space as its text, so
    // it stays one character long and counts as one blank.
    const DbRow felsefe = cevapSatiri(ali, 203);
    EXPECT_EQ(felsefe[u"Cevaplar"].toString(), u" "_s);
    EXPECT_EQ(felsefe[u"Bos"].toInt(), 1);

    EXPECT_DOUBLE_EQ(puanSatiri(ali, 1)[u"Puan"].toDouble(), 315.141);
    EXPECT_DOUBLE_EQ(puanSatiri(bos, 1)[u"Puan"].toDouble(), 111.587);
    EXPECT_EQ(puanSatiri(ali, 1)[u"SiraSinif"].toInt(), 1);
    EXPECT_EQ(puanSatiri(bos, 1)[u"SiraSinif"].toInt(), 2);
    EXPECT_EQ(puanSatiri(ali, 1)[u"SiraKurum"].toInt(), 1);
    EXPECT_EQ(puanSatiri(bos, 1)[u"SiraKurum"].toInt(), 2);
    // Score types 2 to 18 still get a row for both students. Their score is 0, and a score of 0
    // carries rank 0 here instead of sharing a place in the ranking.
    for (int t = 2; t <= 18; ++t)
        for (int o : {ali, bos}) {
            const DbRow p = puanSatiri(o, t);
            EXPECT_EQ(p[u"Puan"].toDouble(), 0) << t;
            EXPECT_EQ(p[u"SiraSinif"].toInt(), 0) << t;
            EXPECT_EQ(p[u"SiraKurum"].toInt(), 0) << t;
        }

    // A second run finds its rows and rewrites them in place.
    EXPECT_EQ(PuanHesapla(), RunStatus::Done);
    // 2 students times 18 score types make 36 rows. The answer table holds the 8 rows entered
    // above plus 2 times 8 sub-subject rows created by the first run. Larger counts would mean the
    // second run inserted where it should update.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 36);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar"_s), 8 + 16);
    EXPECT_DOUBLE_EQ(puanSatiri(ali, 1)[u"Puan"].toDouble(), 315.141);
}

// Runs the whole scoring once per key and answer pair, with one subject and one student, and reads
// the result back from the database. This covers the marking rules and the rounding of the stored
// values together.
TEST_F(PuanHesaplaTest, MarkingWrittenIntoTheAnswerRow)
{
    struct Case
    {
        double k; // wrong answers that cancel one right answer
        QString anahtar;
        QString cevaplar;
        int dogru, yanlis, bos;
        double net, netYuzde;
    };
    const Case cases[] = {
        // Keys A, X, İ, blank, I, B against a, Q, C, D, I, blank: "İ" and blank keys are excluded.
        {4, u"AXİ IB"_s, u"aQCDI "_s, 2, 1, 1, 1.75, 43.75},
        {4, u"ABCDABCD"_s, u"ACDA"_s, 1, 3, 4, 0.25, 3.13}, // short answer: blanks
        {4, u"AB"_s, u"ABAB"_s, 2, 0, 0, 2, 100},           // long answer: cut
        {0, u"ABCD"_s, u"BBCC"_s, 2, 2, 0, 2, 50},          // k below 1: no deduction
        {0.5, u"ABCD"_s, u"BBCC"_s, 2, 2, 0, 2, 50},
        {1, u"AB"_s, u"BA"_s, 0, 2, 0, -2, -100},
        {3, QString(11, u'A'), QString(10, u'A') + u'B', 10, 1, 0, 9.67, 87.91},
        {4, QString(40, u'A'), QString(30, u'A') + QString(8, u'B'), 30, 8, 2, 28, 70},
        // 5.75 / 40 * 100 is 14.375 as read (a shade below in binary): the half goes up.
        {4, QString(40, u'A'), QString(12, u'A') + QString(25, u'B'), 12, 25, 3, 5.75, 14.38},
        {4, u"XX"_s, u"* "_s, 1, 0, 1, 1, 50},      // "X": any mark right, blank stays blank
        {4, u"II"_s, u"Iİ"_s, 1, 1, 0, 0.75, 37.5}, // a plain "I" key is a letter
        {4, u"İ İ"_s, u"ABC"_s, 0, 0, 0, 0, 0},     // every question excluded
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.anahtar.toStdString() + " / " + c.cevaplar.toStdString());
        // The cases share one database, so the tables are emptied before each. A subject or key
        // left from the previous case would clash with the new one or be scored along with it.
        ASSERT_TRUE(m_db->execScript(u"DELETE FROM Dersler; DELETE FROM Sorular; DELETE FROM Cevaplar;"
                                     "DELETE FROM Ogrenciler; DELETE FROM Puanlar"_s));
        sinavAyari(GD_KAC_YANLIS, c.k);
        // The question count follows the key's length, so the key decides how many places are
        // marked, whatever the length of the answer text.
        ders(1, 1, 0, u"Türkçe"_s, int(c.anahtar.size()));
        anahtar(1, 1, c.anahtar);
        const int o = ogrenci();
        cevap(o, 1, c.cevaplar);
        ASSERT_EQ(PuanHesapla(), RunStatus::Done);
        const DbRow r = cevapSatiri(o, 1);
        // The answer text must come back as it was entered. Cutting and padding happen only for
        // the marking, and the stored row keeps the student's own string.
        EXPECT_EQ(r[u"Cevaplar"].toString(), c.cevaplar);
        EXPECT_EQ(r[u"Kitapcik"].toInt(), 1);
        EXPECT_EQ(r[u"Dogru"].toInt(), c.dogru);
        EXPECT_EQ(r[u"Yanlis"].toInt(), c.yanlis);
        EXPECT_EQ(r[u"Bos"].toInt(), c.bos);
        EXPECT_DOUBLE_EQ(r[u"Net"].toDouble(), c.net);
        EXPECT_DOUBLE_EQ(r[u"NetYuzde"].toDouble(), c.netYuzde);
    }
}

// Two students give the same answers on different booklets: one gets everything right, the other
// everything wrong. Booklets without a key are covered too, both for one subject and for a student
// on booklet 0.
TEST_F(PuanHesaplaTest, EachBookletIsMarkedAgainstItsOwnKey)
{
    sinavAyari(GD_KITAPCIK_SAYISI, 2);
    ders(2, 1, 0, u"Sosyal Bilgiler"_s, 4);
    ders(201, 1, 2, u"Tarih"_s, 1);
    ders(202, 1, 2, u"Coğrafya"_s, 3);
    anahtar(2, 1, u"ABCD"_s);
    anahtar(2, 2, u"DCBA"_s);
    ders(3, 1, 0, u"Temel Matematik"_s, 2);
    anahtar(3, 1, u"AB"_s); // booklet 2 has no key for this subject
    const int a = ogrenci(), b = ogrenci(), sifir = ogrenci();
    cevap(a, 2, u"ABCD"_s, 1);
    cevap(b, 2, u"ABCD"_s, 2);
    cevap(b, 3, u"AB"_s, 2);
    cevap(sifir, 2, u"DCBA"_s, 0); // booklet 0: no key
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);

    struct Satir
    {
        int ogrenci, ders;
        QString cevaplar;
        int kitapcik, dogru, yanlis;
    };
    // Against DCBA, the ABCD of student b misses at each place, and so do the slices A and BCD
    // against D and CBA. Where no key exists the main row keeps its answers with zero marks, while
    // its sub-subject rows are created with empty text and the same booklet number.
    const Satir satirlar[] = {
        {a, 2, u"ABCD"_s, 1, 4, 0},   {a, 201, u"A"_s, 1, 1, 0},      {a, 202, u"BCD"_s, 1, 3, 0},
        {b, 2, u"ABCD"_s, 2, 0, 4},   {b, 201, u"A"_s, 2, 0, 1},      {b, 202, u"BCD"_s, 2, 0, 3},
        {b, 3, u"AB"_s, 2, 0, 0},     {sifir, 2, u"DCBA"_s, 0, 0, 0}, {sifir, 201, u""_s, 0, 0, 0},
        {sifir, 202, u""_s, 0, 0, 0},
    };
    for (const Satir &e : satirlar) {
        const DbRow r = cevapSatiri(e.ogrenci, e.ders);
        EXPECT_EQ(r[u"Cevaplar"].toString(), e.cevaplar) << e.ogrenci << "/" << e.ders;
        EXPECT_EQ(r[u"Kitapcik"].toInt(), e.kitapcik) << e.ogrenci << "/" << e.ders;
        EXPECT_EQ(r[u"Dogru"].toInt(), e.dogru) << e.ogrenci << "/" << e.ders;
        EXPECT_EQ(r[u"Yanlis"].toInt(), e.yanlis) << e.ogrenci << "/" << e.ders;
    }
    // 4 wrong answers at k = 4 give 0 - 4/4 = -1. For sub-subject 202, 3 wrong give -0.75 over 3
    // questions, which is -25 percent.
    EXPECT_DOUBLE_EQ(cevapSatiri(b, 2)[u"Net"].toDouble(), -1);
    EXPECT_DOUBLE_EQ(cevapSatiri(b, 202)[u"NetYuzde"].toDouble(), -25);
}

TEST_F(PuanHesaplaTest, SubSubjectPositionsBeyondTheKeyAreExcluded)
{
    // In a YGS exam the LYS subjects' counts are not checked, so their sub-subjects may reach
    // past the main subject's key.
    ders(14, 5, 0, u"Felsefe Grubu"_s, 4);
    // The sub-subjects claim 3 + 3 = 6 places of a 4-question key. Psikoloji gets places 1 to 3
    // and Sosyoloji places 4 to 6, of which only place 4 has a key.
    ders(1401, 5, 14, u"Psikoloji"_s, 3);
    ders(1402, 5, 14, u"Sosyoloji"_s, 3);
    anahtar(14, 1, u"ABCD"_s);
    const int o = ogrenci();
    cevap(o, 14, u"ABCDAB"_s);
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    const DbRow r = cevapSatiri(o, 1402);
    // The answers are cut to the key's 4 places before they are sliced, so the A and B at places 5
    // and 6 are gone and the slice is filled up with spaces to its own length of 3.
    EXPECT_EQ(r[u"Cevaplar"].toString(), u"D  "_s);
    EXPECT_EQ(r[u"Dogru"].toInt(), 1);
    // The two places past the key count as excluded, not as blank. They therefore leave the
    // percentage base as well: 1 right of 1 counted question is 100.
    EXPECT_EQ(r[u"Bos"].toInt(), 0);
    EXPECT_DOUBLE_EQ(r[u"NetYuzde"].toDouble(), 100); // one counted question
    EXPECT_EQ(cevapSatiri(o, 14)[u"Dogru"].toInt(), 4);
}

// The length of the answer text need not match the key. Extra answers are ignored and missing ones
// count as blanks, for the main subject and for its slices alike.
TEST_F(PuanHesaplaTest, AnswerStringsAreCutOrPaddedToTheKey)
{
    elleHesaplananSinav();
    const int o = ogrenci();
    cevap(o, 1, u"ABCDABCD"_s); // longer: cut
    cevap(o, 4, u"A"_s);        // shorter: blanks
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    EXPECT_EQ(cevapSatiri(o, 1)[u"Dogru"].toInt(), 4);
    EXPECT_EQ(cevapSatiri(o, 1)[u"Cevaplar"].toString(), u"ABCDABCD"_s); // not rewritten
    // "A" against ABC is one right answer followed by two blanks. Kimya, the second slice, falls
    // on the first of those and gets a single space as its text.
    EXPECT_EQ(cevapSatiri(o, 4)[u"Bos"].toInt(), 2);
    EXPECT_EQ(cevapSatiri(o, 402)[u"Cevaplar"].toString(), u" "_s);
    // Subjects without an answer row get no rows at all.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar WHERE DersID IN (2, 3, 201, 301)"_s), 0);
}

// A sub-subject's slice starts where the one before it ends, so the sizes 17, 13 and 10 cover
// places 1-17, 18-30 and 31-40 of the main subject.
TEST_F(PuanHesaplaTest, SubSubjectsTakeConsecutiveSlices)
{
    ders(2, 1, 0, u"Sosyal Bilgiler"_s, 40);
    ders(201, 1, 2, u"Tarih"_s, 17);
    ders(202, 1, 2, u"Coğrafya"_s, 13);
    ders(203, 1, 2, u"Felsefe"_s, 10);
    anahtar(2, 1, QString(40, u'A'));
    const int o = ogrenci();
    // Only 30 of the 40 places are answered. The pattern changes exactly at the border of Tarih
    // and Coğrafya, so a slice shifted by one place would mix A and B and fail the comparisons
    // below.
    cevap(o, 2, QString(17, u'A') + QString(13, u'B'));
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    const DbRow tarih = cevapSatiri(o, 201), cog = cevapSatiri(o, 202), fel = cevapSatiri(o, 203);
    EXPECT_EQ(tarih[u"Cevaplar"].toString(), QString(17, u'A'));
    EXPECT_EQ(tarih[u"Dogru"].toInt(), 17);
    EXPECT_EQ(cog[u"Cevaplar"].toString(), QString(13, u'B'));
    EXPECT_EQ(cog[u"Yanlis"].toInt(), 13);
    EXPECT_DOUBLE_EQ(cog[u"Net"].toDouble(), -3.25);
    // The last slice lies wholly past the end of the stored answers, so it is ten spaces and ten
    // blanks, not an empty string.
    EXPECT_EQ(fel[u"Cevaplar"].toString(), QString(10, u' '));
    EXPECT_EQ(fel[u"Bos"].toInt(), 10);
    // 17 right and 13 wrong at k = 4 give 17 - 3.25 = 13.75. The ten unanswered places take
    // nothing off.
    EXPECT_DOUBLE_EQ(cevapSatiri(o, 2)[u"Net"].toDouble(), 13.75);
}

// Questions keyed "İ" or blank give no mark and also do not count in the divisor of the
// percentage. A subject with no counted question at all must still give a number.
TEST_F(PuanHesaplaTest, ExcludedQuestionsLeaveThePercentageBase)
{
    ders(1, 1, 0, u"Türkçe"_s, 4);
    anahtar(1, 1, u"İA A"_s);
    ders(4, 1, 0, u"Fen Bilimleri"_s, 2);
    anahtar(4, 1, u"İİ"_s);
    const int o = ogrenci();
    cevap(o, 1, u"AAAB"_s);
    cevap(o, 4, u"AB"_s);
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    // Of the key "İA A" only places 2 and 4 count. A is right at place 2 and B is wrong at place
    // 4, so the net is 0.75 and the percentage 0.75 / 2 = 37.5. Dividing by all four questions
    // would give 18.75.
    EXPECT_EQ(cevapSatiri(o, 1)[u"Dogru"].toInt(), 1);
    EXPECT_EQ(cevapSatiri(o, 1)[u"Yanlis"].toInt(), 1);
    EXPECT_DOUBLE_EQ(cevapSatiri(o, 1)[u"NetYuzde"].toDouble(), 37.5);
    // With both questions excluded the base is 0. The percentage is then set to 0, not divided by
    // zero.
    EXPECT_DOUBLE_EQ(cevapSatiri(o, 4)[u"NetYuzde"].toDouble(), 0);
}

// A student whose booklet cannot be marked must not keep marks from an earlier run. The rows are
// set to zero, the answers stay, and sub-subject rows are still created.
TEST_F(PuanHesaplaTest, BookletWithoutKeyIsZeroedAndItsSubSubjectRowsCreated)
{
    sinavAyari(GD_KITAPCIK_SAYISI, 2);
    elleHesaplananSinav();
    anahtar(1, 3, u"DCBA"_s); // left from a time with three booklets: serves nobody
    const int o = ogrenci();
    cevap(o, 2, u"ABC"_s, 3);
    // These answers match the leftover key of booklet 3 letter for letter. If the run used that
    // key although the exam has only two booklets, Dogru would be 4 instead of 0.
    cevap(o, 1, u"DCBA"_s, 3);
    cevap(o, 3, u"AB"_s, 2); // booklet 2 has no key rows
    // Stale marks are planted first. Without them the zeros expected below could not tell a
    // rewritten row from one the run had skipped.
    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Dogru = 9, Net = 9 WHERE OgrenciID = ?"_s, {o}));
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    for (int d : {1, 2, 3}) {
        const DbRow r = cevapSatiri(o, d);
        EXPECT_EQ(r[u"Dogru"].toInt(), 0) << d;
        EXPECT_EQ(r[u"Net"].toDouble(), 0) << d;
        EXPECT_FALSE(r[u"Cevaplar"].toString().isEmpty()) << d;
    }
    // Only subject 2 is looked at here. Its sub-subject rows take booklet 3 from the main row but
    // have empty text, since there was no key to slice the answers by.
    for (int alt : {201, 202, 203}) {
        const DbRow r = cevapSatiri(o, alt);
        EXPECT_EQ(r[u"Cevaplar"].toString(), QString()) << alt;
        EXPECT_EQ(r[u"Kitapcik"].toInt(), 3) << alt;
        EXPECT_EQ(r[u"Dogru"].toInt(), 0) << alt;
    }
}

// The counts are checked before scoring starts. A mismatch refuses the run with a message naming
// the subject and both numbers, and leaves the database untouched.
TEST_F(PuanHesaplaTest, SubSubjectCountsThatDoNotAddUpRefuseTheRun)
{
    lysSinavi();
    ASSERT_TRUE(m_db->exec(u"UPDATE Dersler SET SoruSayisi = 32 WHERE DersID = 14"_s));
    // Three sub-subjects of 10 questions sum to 30 against the 32 of the main subject, the two
    // numbers the message has to show.
    for (int i = 1; i <= 3; ++i)
        ders(1400 + i, 5, 14, u"Alt"_s, 10);
    ders(201, 1, 2, u"Tarih"_s, 3); // a YGS subject that does not add up is no matter here
    const int o = ogrenci();
    cevap(o, 14, QString(32, u'A'));

    MsgBoxScript boxes;
    boxes.expect(u"Felsefe Grubu"_s);
    EXPECT_EQ(PuanHesapla(), RunStatus::Refused);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.titles().first(), u"UYARI"_s);
    EXPECT_EQ(boxes.shown().first().style, vb::Critical | vb::OKOnly);
    EXPECT_EQ(boxes.texts().first(), u"Aşağıdaki sorun/sorunlar nedeniyle hesaplama yapılamıyor;\r\n"
                                     "Felsefe Grubu soru sayısı 32 alt derslerinin 30\r\n\r\n"
                                     "Lütfen 'Hesaplama Bilgilerinden' düzeltiniz."_s);
    // No score rows, no sub-subject rows beside the one answer row entered, and no marks in that
    // row: the refusal came before the first write.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 0);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Cevaplar"_s), 1);
    EXPECT_TRUE(cevapSatiri(o, 14)[u"Dogru"].isNull());
}

// A key stored with two questions of a subject at one place of a booklet (an older file, a copy)
// would mark one of them on every sheet and none at the place left over, and say nothing: the run
// names it before any score is written, and scores once it is mended.
TEST_F(PuanHesaplaTest, AKeyWithTwoQuestionsAtOnePlaceIsNamedBeforeAnyScoreIsWritten)
{
    elleHesaplananSinav();
    // The id is put together from the exam type and the question number, here question 2 of
    // Türkçe. Moving it to place 3 of booklet 1 leaves two questions at that place and none at
    // place 2. The message gives booklet 1 as "A".
    const qint64 ikinci = gSinavTuru * 100000 + 1000 + 2;
    ASSERT_TRUE(m_db->exec(u"UPDATE Sorular SET SiraNo = 3 WHERE SoruID = ? AND Kitapcik = 1"_s, {ikinci}));
    const int o = ogrenci();
    cevap(o, 1, u"ABCD"_s);

    MsgBoxScript boxes;
    boxes.expect(u"Türkçe"_s);
    EXPECT_EQ(PuanHesapla(), RunStatus::Refused);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.titles().first(), u"UYARI"_s);
    EXPECT_EQ(boxes.shown().first().style, vb::Critical | vb::OKOnly);
    EXPECT_EQ(boxes.texts().first(),
              u"Aşağıdaki sorun/sorunlar nedeniyle hesaplama yapılamıyor;\r\n"
              "cevap anahtarında bir kitapçıkta aynı sırada iki soru ya da dersin soru "
              "sayısı dışında bir sıra var:\r\n"
              "Türkçe dersinin A kitapçığında 3. sırada iki soru var: 2. ve 3. sorular."
              "\r\n\r\nLütfen 'Cevap Anahtarı Girişi' ekranından düzeltiniz."_s);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 0);
    EXPECT_TRUE(cevapSatiri(o, 1)[u"Dogru"].isNull());

    // Putting the question back at place 2 is enough for the next run to score. The refusal leaves
    // no state behind that would block it.
    ASSERT_TRUE(m_db->exec(u"UPDATE Sorular SET SiraNo = 2 WHERE SoruID = ? AND Kitapcik = 1"_s, {ikinci}));
    EXPECT_EQ(PuanHesapla(), RunStatus::Done);
    EXPECT_EQ(cevapSatiri(o, 1)[u"Dogru"].toInt(), 4);
}

// An exam of either type as it is created passes the check: no count needs an edit before the
// first run (the Felsefe Grubu counts its three sub-subjects' questions).
TEST_F(ActiveExamTest, ANewExamOfEitherTypePassesTheSubSubjectCheck)
{
    for (const int turu : {SINAV_TURU_YGS, SINAV_TURU_LYS}) {
        // The type is added to the second number as well, so the two exams created in this loop
        // differ in it.
        const int id = addExam(2011, 10 + turu, turu);
        ASSERT_TRUE(KorvenModule::SinavAktifEt(id));
        std::unique_ptr<Db> db = KorvenModule::OpenSinavMDB(id);
        ASSERT_TRUE(db);
        const Result<void> kontrol = HesaplamaBilgileriniKontrolEt(*db);
        // The error text is read only when the check has failed, because a successful result has
        // no error to show.
        EXPECT_TRUE(kontrol.ok()) << turu << ": "
                                  << (kontrol.ok() ? std::string() : kontrol.error().toStdString());
    }
}

// The check collects its findings instead of stopping at the first, so one message lists them in
// subject order. Sosyal Bilgiler adds up (17 + 13 + 10 = 40) and must not appear.
TEST_F(PuanHesaplaTest, CheckListsEveryWrongSubjectOfTheExamType)
{
    ders(2, 1, 0, u"Sosyal Bilgiler"_s, 40);
    ders(201, 1, 2, u"Tarih"_s, 17);
    ders(202, 1, 2, u"Coğrafya"_s, 13);
    ders(203, 1, 2, u"Felsefe"_s, 10);
    ders(3, 1, 0, u"Temel Matematik"_s, 40);
    ders(301, 1, 3, u"Matematik"_s, 30);
    ders(4, 1, 0, u"Fen Bilimleri"_s, 0);
    ders(401, 1, 4, u"Fizik"_s, 2);
    ders(14, 5, 0, u"Felsefe Grubu"_s, 32); // LYS: not looked at in a YGS exam
    ders(1401, 5, 14, u"Psikoloji"_s, 10);
    // An empty count is compared as 0 but printed as nothing. 0 against 2 is a mismatch, and the
    // message below has two spaces where the number would be.
    ASSERT_TRUE(m_db->exec(u"UPDATE Dersler SET SoruSayisi = NULL WHERE DersID = 4"_s));
    const Result<void> kontrol = HesaplamaBilgileriniKontrolEt(*m_db); // shows no box of its own
    EXPECT_FALSE(kontrol.ok());
    EXPECT_EQ(kontrol.error(), u"Aşağıdaki sorun/sorunlar nedeniyle hesaplama yapılamıyor;\r\n"
                               "Temel Matematik soru sayısı 40 alt derslerinin 30\r\n"
                               "Fen Bilimleri soru sayısı  alt derslerinin 2\r\n\r\n"
                               "Lütfen 'Hesaplama Bilgilerinden' düzeltiniz."_s);
    // Consistent counts (an empty count against sub-subjects summing to 0 included) pass silently.
    ASSERT_TRUE(m_db->exec(u"UPDATE Dersler SET SoruSayisi = 30 WHERE DersID = 3"_s));
    // With its only sub-subject at 0, the still empty count of Fen Bilimleri agrees with the sum,
    // so nothing is left to report.
    ASSERT_TRUE(m_db->exec(u"UPDATE Dersler SET SoruSayisi = 0 WHERE DersID = 401"_s));
    EXPECT_TRUE(HesaplamaBilgileriniKontrolEt(*m_db).ok());
}

TEST_F(PuanHesaplaTest, LysMf1OfABlankStudentAndFromFixedYgsScores)
{
    lysSinavi();
    const int o = ogrenci();
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    EXPECT_DOUBLE_EQ(puanSatiri(o, 7)[u"Puan"].toDouble(), 280.990);
    EXPECT_EQ(puanSatiri(o, 1)[u"Puan"].toDouble(), 0);

    // The same student is scored again once YGS_puan.ini and a row of fixed scores exist, and the
    // result moves from 280.990 to 288.594. Empty Puan5 and Puan6 do not hinder the MF-1 score.
    writeFile(u"YGS_puan.ini"_s, "300\r\n300\r\n300\r\n300\r\n300\r\n300\r\n");
    ASSERT_TRUE(m_db->exec(u"INSERT INTO LYSSabitPuan (ogrenciID, Puan1, Puan2, Puan3, Puan4, Puan5, Puan6) "
                           "VALUES (?, '300', '300', '300', '300', '', '')"_s,
                           {o}));
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    EXPECT_DOUBLE_EQ(puanSatiri(o, 7)[u"Puan"].toDouble(), 288.594);
}

TEST_F(PuanHesaplaTest, LysFixedYgsScoresOfEachStudent)
{
    lysSinavi();
    // The 300 in this file does not stand in for a student's missing row: the case without rows
    // below gets 168.594, the result for a fixed score of 0.
    writeFile(u"YGS_puan.ini"_s, "300\r\n");
    // MF-1 takes Puan1; every 100 of it is worth 40 points of MF-1 here.
    struct Case
    {
        QStringList satirlar; // LYSSabitPuan rows of the student, Puan1..Puan4 joined by "/"
        double mf1;
    };
    // 168.594 is the part of MF-1 that does not depend on Puan1, which adds 0.4 per point: 300
    // gives 168.594 + 120 = 288.594. " 312,5 " is read with its spaces dropped and a decimal
    // comma, giving 168.594 + 125 = 293.594.
    const Case cases[] = {
        {{u"300/300/300/300"_s}, 288.594},
        {{u" 312,5 /0/0/0"_s}, 293.594},
        {{u"500/0/0/0"_s, u"100/0/0/0"_s}, 368.594}, // only the first row counts
        {{}, 168.594},                               // no row: every fixed score is 0
        {{u"300/300//300"_s}, 0},                    // an empty Puan3: no LYS score
    };
    // The students are created in the order of the cases and scored in one run, so the same index
    // finds both, and one student's fixed scores would show up if they reached another.
    QList<int> ogrenciler;
    for (const Case &c : cases) {
        const int o = ogrenci();
        ogrenciler.append(o);
        for (const QString &satir : c.satirlar) {
            const QStringList p = satir.split(u'/');
            ASSERT_TRUE(m_db->exec(u"INSERT INTO LYSSabitPuan (ogrenciID, Puan1, Puan2, Puan3, Puan4) "
                                   "VALUES (?, ?, ?, ?, ?)"_s,
                                   {o, p[0], p[1], p[2], p[3]}));
        }
    }
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_DOUBLE_EQ(puanSatiri(ogrenciler[i], 7)[u"Puan"].toDouble(), cases[i].mf1) << "case " << i;
}

// A failed read must not pass as "no row", which counts as fixed scores of 0 and would store a
// plausible but wrong result.
TEST_F(PuanHesaplaTest, FixedYgsScoresThatCannotBeReadStoreNothing)
{
    lysSinavi();
    writeFile(u"YGS_puan.ini"_s, "300\r\n");
    const int o = ogrenci();
    cevap(o, 5, u"AAAAAAAAAA"_s);
    // Without the table the query itself fails, unlike a student who merely has no row in it.
    ASSERT_TRUE(m_db->exec(u"DROP TABLE LYSSabitPuan"_s));

    // The engine on its own: no score is computed from fixed scores it could not read.
    const clsHesapSonucu r = clsHesap::Olustur();
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.hesap->LYSHesapla_YGSPuandan(o));
    EXPECT_EQ(r.hesap->Puan(7), 0);

    // The box says it in plain words; the engine's message goes to the error log.
    MsgBoxScript boxes;
    boxes.expect(u"Veritabanı işlemi yapılamadı."_s, vb::OK);
    EXPECT_EQ(PuanHesapla(), RunStatus::Failed);
    EXPECT_EQ(boxes.titles(), QStringList{u"Genel HATA"_s});
    EXPECT_FALSE(boxes.texts().value(0).contains(u"LYSSabitPuan"_s));
    // The table name is missing from the box and present in the log, so the detail can still be
    // found after the run.
    Db log;
    ASSERT_TRUE(log.open(path(u"HATALAR.MDB"_s), Db::OpenMode::ReadOnly));
    EXPECT_TRUE(log.scalar(u"SELECT ACIKLAMA FROM HATALAR"_s).toString().contains(u"LYSSabitPuan"_s));
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 0);
    // The student's answers are not marked either. A failure while scoring leaves no half-done
    // exam with marks but no scores.
    EXPECT_TRUE(cevapSatiri(o, 5)[u"Dogru"].isNull());
}

// With connection setting 1 the YGS nets come from the exam's own settings, the same for both
// students.
TEST_F(PuanHesaplaTest, LysYgsNetsFromFixedSettings)
{
    lysSinavi();
    sinavAyari(GD_YGS_BAGLANTI_SEKLI, 1);
    // The values are text. "035.50" is read as 35.5 for Türkçe and "010.25" as 10.25 for Temel
    // Matematik, while "abc" is no number and counts as 0.
    ayar(2001, u"035.50"_s);
    ayar(2002, u"010.25"_s);
    ayar(2003, u"abc"_s);
    const int a = ogrenci(), b = ogrenci();
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    const double beklenen = beklenenPuan(7, 35.5, 0, 10.25, 0);
    EXPECT_DOUBLE_EQ(puanSatiri(a, 7)[u"Puan"].toDouble(), beklenen);
    EXPECT_DOUBLE_EQ(puanSatiri(b, 7)[u"Puan"].toDouble(), beklenen);
    // 280.990 is the score with no YGS nets at all. If the expected value were equal to it, the
    // two checks above would pass even with the settings ignored.
    EXPECT_NE(beklenen, 280.990);
}

TEST_F(PuanHesaplaTest, LysYgsNetsFromThePoolWithAQuarterDeduction)
{
    lysSinavi();
    // The exam's own k is set to 3 on purpose. The expected pool nets end in .5 and .75, which
    // come from a deduction of a quarter, so the exam's ratio must not be applied to the pool.
    sinavAyari(GD_KAC_YANLIS, 3);
    sinavAyari(GD_YGS_BAGLANTI_SEKLI, 3);
    havuzOlustur();
    // The first student is found by identity number despite the spaces around it, the second by
    // student number with no identity number given. The third is not in the pool and is scored as
    // if there were no YGS nets.
    const int tc = ogrenci(u"12"_s, u"A"_s, 1, u" 11111111111 "_s);
    const int numara = ogrenci(u"12"_s, u"A"_s, 1, QString(), 1234);
    const int yok = ogrenci(u"12"_s, u"A"_s, 1, u"999"_s);
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    EXPECT_DOUBLE_EQ(puanSatiri(tc, 7)[u"Puan"].toDouble(), beklenenPuan(7, 27.5, 20, 13.75, 10));
    EXPECT_DOUBLE_EQ(puanSatiri(numara, 7)[u"Puan"].toDouble(), beklenenPuan(7, 40, 0, 0, 0));
    EXPECT_DOUBLE_EQ(puanSatiri(yok, 7)[u"Puan"].toDouble(), 280.990);
}

TEST_F(PuanHesaplaTest, PoolThatCannotBeOpenedStopsTheRunBeforeAnythingIsWritten)
{
    lysSinavi();
    // Setting 3 asks for the pool, but this test does not create one.
    sinavAyari(GD_YGS_BAGLANTI_SEKLI, 3);
    const int o = ogrenci();
    cevap(o, 5, u"AAAAAAAAAA"_s);
    MsgBoxScript boxes;
    boxes.expect(u"YgsSonuc.Mdb"_s);
    EXPECT_EQ(PuanHesapla(), RunStatus::Failed);
    EXPECT_EQ(boxes.count(), 1);
    // Trying to open the pool must not create it. An empty file would turn the error into a pool
    // in which no student is found.
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2011/YgsSonuc.Mdb"_s)));
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 0);
    EXPECT_TRUE(cevapSatiri(o, 5)[u"Dogru"].isNull());

    // A YGS exam never looks at the pool.
    gSinavTuru = SINAV_TURU_YGS;
    EXPECT_EQ(PuanHesapla(), RunStatus::Done);
}

TEST_F(PuanHesaplaTest, LysYgsNetsFromLinkedExams)
{
    lysSinavi();
    sinavAyari(GD_YGS_BAGLANTI_SEKLI, 2);
    sinavAyari(GD_YGS_ESLESTIRME, 0);
    // Exams 2 and 3 are linked YGS exams; exam 9 has no file and must not get one.
    for (int id : {2, 3}) {
        Db bagli;
        ASSERT_TRUE(bagli.open(sinavYolu(id), Db::OpenMode::ReadWriteCreate));
        tablolariOlustur(bagli);
        // Student 5 has an empty identity number, like tcYok below. Two empty numbers must not
        // count as a match. Student 7 has a different id from the student in this exam, so only
        // '111' can link them.
        ASSERT_TRUE(
            bagli.exec(u"INSERT INTO Ogrenciler (OgrenciID, TCKimlikNo) VALUES (5, ''), (7, '111')"_s));
        ASSERT_TRUE(bagli.exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (7, 1, ?)"_s,
                               {id == 2 ? 30.5 : 27.25}));
        // Temel Matematik only in exam 2.
        if (id == 2) {
            ASSERT_TRUE(bagli.exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (7, 3, 10)"_s));
        }
        puanlanmisIsaretle(bagli);
    }
    ayar(2005, u"2,9,3"_s);
    const int o = ogrenci(u"12"_s, u"A"_s, 1, u"111"_s);
    const int tcYok = ogrenci();
    ASSERT_EQ(PuanHesapla(), RunStatus::Done);
    EXPECT_FALSE(QFileInfo::exists(sinavYolu(9)));
    // Entry 0 belongs to no student, so two students make a list of 3 and the first one is at
    // index 1. Net holds the sum over the linked exams, 30.5 + 27.25 = 57.75, and Adet the number
    // of exams that added to it, which the mean is divided by.
    ASSERT_EQ(gYgsNetleri.size(), 3);
    EXPECT_EQ(gYgsNetleri[1].OgrenciID, o);
    EXPECT_DOUBLE_EQ(gYgsNetleri[1].Net[1], 57.75);
    EXPECT_EQ(gYgsNetleri[1].Adet[1], 2);
    EXPECT_EQ(gYgsNetleri[1].Adet[3], 1);
    EXPECT_EQ(gYgsNetleri[2].Adet[1], 0);
    // Mean nets, rounded to two decimals: 28.875 -> 28.88; the one exam's 10 stays 10.
    EXPECT_DOUBLE_EQ(puanSatiri(o, 7)[u"Puan"].toDouble(), beklenenPuan(7, 28.88, 0, 10, 0));
    // Shows that the rounding of the mean makes a difference to the score. Otherwise the check
    // above could not tell 28.88 from 28.875.
    EXPECT_NE(beklenenPuan(7, 28.88, 0, 10, 0), beklenenPuan(7, 28.875, 0, 10, 0));
    EXPECT_DOUBLE_EQ(puanSatiri(tcYok, 7)[u"Puan"].toDouble(), 280.990);
}

// Calls YgsNetleriniGetir directly, without scoring, to compare the two ways of matching on the
// same students. In the linked exam, net 4 or 5 tells which of the two students numbered 15 was
// taken.
TEST_F(PuanHesaplaTest, LinkedExamMatchingByNumberAndName)
{
    Db bagli;
    ASSERT_TRUE(bagli.open(sinavYolu(2), Db::OpenMode::ReadWriteCreate));
    tablolariOlustur(bagli);
    ASSERT_TRUE(bagli.execScript(
        u"INSERT INTO Ogrenciler (OgrenciID, Numara, Ad, Soyad) VALUES (3, 0, 'X', 'Y'), (4, 15, 'İSMAİL', "
        u"'IŞIK'), "
        "(5, 15, 'Ali', 'Kaya'), (6, 16, 'Ayşe', 'Kaya');"
        "INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (3, 1, 1), (4, 1, 4), (5, 1, 5), (6, 1, 6)"_s));
    puanlanmisIsaretle(bagli);
    ayar(2005, u"2"_s);
    auto ekle = [&](int numara, const QString &ad, const QString &soyad) {
        EXPECT_TRUE(m_db->exec(u"INSERT INTO Ogrenciler (Numara, Ad, Soyad) VALUES (?, ?, ?)"_s,
                               {numara, ad, soyad}));
        return int(m_db->lastInsertId());
    };
    const int a = ekle(15, u" ismail "_s, u"ışık"_s);
    const int b = ekle(15, u"Ali"_s, u"Kaya"_s);
    const int c = ekle(0, u"X"_s, u"Y"_s);
    const int d = ekle(16, u"Ayşe"_s, QString());
    // Gives -1 for a student who is in the list but has no net, and -2 for one who is not in the
    // list, so that the two do not look alike in the checks.
    auto net = [&](int ogrenci) {
        for (const YgsNetKaydi &k : gYgsNetleri)
            if (k.OgrenciID == ogrenci)
                return k.Adet[1] > 0 ? k.Net[1] : -1.0;
        return -2.0;
    };

    sinavAyari(GD_YGS_ESLESTIRME, 1); // number: the first student with that number
    YgsNetleriniGetir(*m_db, 0);
    EXPECT_EQ(net(a), 4);
    // Number 15 occurs twice in the linked exam, so by number alone Ali Kaya also gets the net of
    // student 4.
    EXPECT_EQ(net(b), 4);
    EXPECT_EQ(net(c), -1); // number 0 matches nobody
    EXPECT_EQ(net(d), 6);

    sinavAyari(GD_YGS_ESLESTIRME, 2); // number, first name and surname, Turkish case-insensitive
    YgsNetleriniGetir(*m_db, 0);
    // " ismail " and "ışık" match 'İSMAİL' and 'IŞIK' only if spaces are trimmed and the Turkish
    // pairs i/İ and ı/I are respected. Ordinary case folding would pair i with I.
    EXPECT_EQ(net(a), 4);
    EXPECT_EQ(net(b), 5);
    EXPECT_EQ(net(d), -1); // an empty surname matches nobody

    // A student id other than 0 limits the list to that student, and the earlier contents are
    // replaced: entry 0 plus one. An unknown id leaves entry 0 alone.
    YgsNetleriniGetir(*m_db, b); // one student
    ASSERT_EQ(gYgsNetleri.size(), 2);
    EXPECT_EQ(net(b), 5);
    YgsNetleriniGetir(*m_db, 999);
    EXPECT_EQ(gYgsNetleri.size(), 1);
}

TEST_F(PuanHesaplaTest, LinkedExamThatCannotBeReadIsReportedNotThrown)
{
    lysSinavi();
    sinavAyari(GD_YGS_BAGLANTI_SEKLI, 2);
    sinavAyari(GD_YGS_ESLESTIRME, 0);
    {
        Db bagli;
        ASSERT_TRUE(bagli.open(sinavYolu(2), Db::OpenMode::ReadWriteCreate));
        // The linked exam has a matching student but no Cevaplar table, so the error comes from
        // reading the nets. The message must name the exam file and the table, as several exams
        // may be linked.
        ASSERT_TRUE(bagli.execScript(u"CREATE TABLE Ogrenciler (OgrenciID INTEGER, TCKimlikNo TEXT);"
                                     "INSERT INTO Ogrenciler VALUES (4, '111')"_s));
    }
    ayar(2005, u"2"_s);
    const int o = ogrenci(u"12"_s, u"A"_s, 1, u"111"_s);
    cevap(o, 5, u"AAAAAAAAAA"_s);

    QString hata;
    // Starts as true so that the check for false proves the call returned a failure and did not
    // just leave the variable alone.
    bool tamam = true;
    EXPECT_NO_THROW(tamam = YgsNetleriniGetir(*m_db, 0, &hata));
    EXPECT_FALSE(tamam);
    EXPECT_TRUE(hata.contains(u"SINAV002"_s)) << hata.toStdString();
    EXPECT_TRUE(hata.contains(u"Cevaplar"_s)) << hata.toStdString();

    MsgBoxScript boxes;
    boxes.expect(u"frmPuanHesaplama.PuanHesapla"_s, vb::OK);
    EXPECT_EQ(PuanHesapla(), RunStatus::Failed);
    EXPECT_EQ(boxes.titles(), QStringList{u"Genel HATA"_s});
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 0);
    EXPECT_TRUE(cevapSatiri(o, 5)[u"Dogru"].isNull());
}

TEST_F(PuanHesaplaTest, SecondRunWhileOneIsGoingIsRefused)
{
    elleHesaplananSinav();
    ogrenci();
    TestProgress progress;
    QList<RunStatus> ic;
    // The nested call is made from inside the progress report, while the outer run is still
    // working. It must be turned away without disturbing the outer run, which goes on to Done and
    // clears the running flag.
    progress.onDone = [&](int done) {
        if (done == 1) {
            EXPECT_TRUE(HesaplamaSuruyor());
            ic.append(PuanHesapla());
        }
    };
    EXPECT_EQ(PuanHesapla(&progress), RunStatus::Done);
    EXPECT_EQ(ic, QList<RunStatus>{RunStatus::Refused});
    EXPECT_FALSE(HesaplamaSuruyor());
}

TEST_F(PuanHesaplaTest, ExamSettingsChangedDuringTheRunDoNotReachIt)
{
    // The progress window lets other windows work between students: another exam may be
    // activated meanwhile. The run goes on with the settings it started with.
    elleHesaplananSinav();
    const int a = ogrenci(), b = ogrenci(), c = ogrenci();
    cevap(a, 1, u"ABCA"_s);
    cevap(b, 1, u"ABCA"_s, 2); // no second booklet in this exam
    cevap(c, 1, u"ABCA"_s);
    TestProgress progress;
    // The globals change after the first student. If the run read them again, student c would have
    // a net of 3 instead of 2.75, as a ratio of 0 takes nothing off, and the exam would be treated
    // as LYS.
    progress.onDone = [&](int done) {
        if (done == 1) {
            gKitapcikSayisi = 3;
            gYanlisDogruOrani = 0;
            gSinavTuru = SINAV_TURU_LYS;
            gYgsBaglantiSekli = 1;
        }
    };
    ASSERT_EQ(PuanHesapla(&progress), RunStatus::Done);
    EXPECT_EQ(cevapSatiri(b, 1)[u"Dogru"].toInt(), 0);
    EXPECT_EQ(cevapSatiri(b, 1)[u"Net"].toDouble(), 0);
    // Students a and c gave the same answers on either side of the change, so their marks and
    // scores must be equal.
    for (int o : {a, c}) {
        const DbRow r = cevapSatiri(o, 1);
        EXPECT_EQ(r[u"Dogru"].toInt(), 3);
        EXPECT_DOUBLE_EQ(r[u"Net"].toDouble(), 2.75) << "student " << o;
        EXPECT_DOUBLE_EQ(puanSatiri(o, 1)[u"Puan"].toDouble(), puanSatiri(a, 1)[u"Puan"].toDouble());
    }
}

TEST_F(PuanHesaplaTest, ErrorDuringTheRunLeavesTheExamAsItWas)
{
    ders(1, 1, 0, u"Türkçe"_s, 4);
    ders(2, 1, 0, u"Sosyal Bilgiler"_s, 300);
    // Main subject and sub-subject both have 300 questions, so the count check passes and the
    // failure comes only when the slice is written.
    ders(201, 1, 2, u"Tarih"_s, 300); // its answer slice cannot be stored in 255 characters
    anahtar(1, 1, u"ABCD"_s);
    anahtar(2, 1, QString(300, u'A'));
    const int a = ogrenci(), b = ogrenci();
    cevap(a, 1, u"ABCD"_s);
    cevap(b, 2, u"A"_s);
    MsgBoxScript boxes;
    boxes.expect(u"frmPuanHesaplama.PuanHesapla"_s, vb::OK);
    EXPECT_EQ(PuanHesapla(), RunStatus::Failed);
    EXPECT_EQ(boxes.titles(), QStringList{u"Genel HATA"_s});
    // The first student can be scored without trouble, yet has no marks afterwards: what was
    // written before the error is taken back. The running flag is cleared on this path too, or
    // later runs would be refused.
    EXPECT_TRUE(cevapSatiri(a, 1)[u"Dogru"].isNull());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Puanlar"_s), 0);
    EXPECT_FALSE(HesaplamaSuruyor());
}

TEST_F(PuanHesaplaTest, WeightOfAnUnknownSubjectStopsTheRunBeforeAnythingIsWritten)
{
    elleHesaplananSinav();
    // Subject 16 exists with 0 questions and no sub-subjects, so the count check has nothing
    // against it. It is the weight in the next line that stops the run.
    ders(16, 1, 0, u"Yabancı Dil"_s, 0);
    katsayi(1, 16, 10);
    const int o = ogrenci();
    cevap(o, 1, u"ABCD"_s);
    MsgBoxScript boxes;
    boxes.expect(u"Veritabanı işlemi yapılamadı."_s, vb::OK);
    EXPECT_EQ(PuanHesapla(), RunStatus::Failed);
    EXPECT_TRUE(cevapSatiri(o, 1)[u"Dogru"].isNull());
    Db log;
    ASSERT_TRUE(log.open(path(u"HATALAR.MDB"_s), Db::OpenMode::ReadOnly));
    // As with other database errors, the box stays general and the log names the table to look at.
    EXPECT_TRUE(log.scalar(u"SELECT ACIKLAMA FROM HATALAR"_s).toString().contains(u"Katsayilar"_s));
}

TEST_F(PuanHesaplaTest, MissingExamDatabaseFails)
{
    // The test has built no exam 5, so there is no database to score. The run reports this as
    // Failed, not as Refused, which stands for a run turned away by a check.
    gSinavID = 5;
    EXPECT_EQ(PuanHesapla(), RunStatus::Failed);
}
