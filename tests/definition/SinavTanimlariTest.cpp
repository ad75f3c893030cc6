/*
 * Checks the editors for tests, subjects and score types of an exam database. Codes and masked
 * numbers are first put into stored form by KodDuzenle and MaskeDegeri; the save functions then
 * check the input in a fixed order and return a Sonuc with the message, its title and the input to
 * focus. The saves change existing rows and do not add new ones. Question numbers contain exam
 * type, subject and position, so lowering a subject's question count, by hand or by loading
 * standard values, deletes the key rows above one limit in all booklets. A load that would leave a
 * question's place outside the new count is refused as a whole.
 */
#include "DefinitionFixtures.h"
#include "DefinitionTestDb.h"

#include "core/Format.h"
#include "definition/SinavTanimlari.h"

using namespace Qt::StringLiterals;
using namespace SinavTanimlari;

namespace {

// The helpers read the exam tables directly, so the results do not depend on the functions under
// test.
class SinavTanimlariTest : public DefinitionDbTest
{
protected:
    int soruSayisi(int dersID, int kitapcik)
    {
        return exam
            .scalar(u"SELECT COUNT(*) FROM Sorular WHERE DersID = ? AND Kitapcik = ?"_s, {dersID, kitapcik})
            .toInt();
    }
    // Looks at all booklets together: if the largest number is within the limit, no booklet has a
    // question beyond it.
    qint64 enBuyukSoru(int dersID)
    {
        return exam.scalar(u"SELECT MAX(SoruID) FROM Sorular WHERE DersID = ?"_s, {dersID}).toLongLong();
    }
    DbRow ders(int dersID)
    {
        return exam.query(u"SELECT * FROM Dersler WHERE DersID = ?"_s, {dersID}).value(0);
    }
};

TEST(KodDuzenle, FoldsFirstThenUpperCasesTheTurkishWay)
{
    const struct
    {
        QString typed, stored;
    } cases[] = {
        {u"fiz"_s, u"FİZ"_s},     {u"FIZ"_s, u"FIZ"_s},       {u"fen"_s, u"FEN"_s},
        {u"Fizik"_s, u"FİZİK"_s}, {u" çoğul "_s, u"COGUL"_s}, {u"dil-1"_s, u"DİL-1"_s},
        {u"DIL-1"_s, u"DIL-1"_s}, {u"ılık"_s, u"İLİK"_s},     {u"İz"_s, u"IZ"_s},
    };
    for (const auto &c : cases)
        EXPECT_EQ(KodDuzenle(c.typed), c.stored) << c.typed.toStdString();
}

TEST(MaskeDegeri, UnfilledPositionsReadAsZero)
{
    // An unfilled place counts as the digit 0: "12_.5__" is read as 120.500, not as 12.5.
    EXPECT_DOUBLE_EQ(MaskeDegeri(u"12_.5__"_s), 120.5);
    EXPECT_DOUBLE_EQ(MaskeDegeri(u"15_.6____"_s), 150.6);
    EXPECT_DOUBLE_EQ(MaskeDegeri(u"___.___"_s), 0.0);
    EXPECT_DOUBLE_EQ(MaskeDegeri(u"027.620"_s), 27.62);
}

TEST(SonSoruNumarasi, ExamDigitSubjectInTwoDigitsCountInThree)
{
    // 1, 01 and 040 are joined to 101040.
    EXPECT_EQ(SonSoruNumarasi(1, 1, 40), 101040);
    EXPECT_EQ(SonSoruNumarasi(2, 15, 80), 215080);
    // The parts are joined as digits, not added: subject 301 makes the number longer, 1 301 028.
    // Adding 100000, 301000 and 28 would give 401028.
    EXPECT_EQ(SonSoruNumarasi(1, 301, 28), 1301028);
    // Count 0 gives a limit just below question 1, so every question of the subject lies above it.
    EXPECT_EQ(SonSoruNumarasi(2, 5, 0), 205000);
}

TEST_F(SinavTanimlariTest, TestsAreListedByExamType)
{
    EXPECT_EQ(Testler(exam, 1).size(), 1);
    const QList<TestSatiri> lys = Testler(exam, 2);
    ASSERT_EQ(lys.size(), 5);
    EXPECT_EQ(lys.first().testID, 2);
    EXPECT_EQ(lys.last().testID, 6);
    EXPECT_EQ(SinavTuruBasligi(2), u"(LYS) Lisans Yerleştirme Sınavı"_s);
    EXPECT_EQ(SinavTuruBasligi(1), u"(YGS) Yükseköğretime Geçiş Sınavı"_s);
}

TEST_F(SinavTanimlariTest, TestSaveChecksCodeThenUniquenessThenName)
{
    // Empty code and empty name: the code is reported first.
    Sonuc s = TestKaydet(exam, 1, u"  "_s, u""_s);
    // Also shows that a code of spaces alone counts as empty.
    EXPECT_EQ(s.mesaj, u"Lütfen Test Kodunu giriniz!"_s);
    EXPECT_EQ(s.baslik, u"DİKKAT"_s);
    EXPECT_EQ(s.odak, u"txtKod"_s);

    // A code of a test of the other exam type (not listed) is refused, before the empty name.
    s = TestKaydet(exam, 1, u" lys1 "_s, u""_s);
    EXPECT_FALSE(s.ok);
    // The message repeats the code as typed, only trimmed, and names the test that already uses
    // it.
    EXPECT_EQ(s.mesaj, u"'lys1' Test Kodu daha önce LYS-1 testinde kullanılmış. "
                       "Test Kodunu değiştirip tekrar deneyiniz."_s);
    // This title is written differently from "DİKKAT" above, and both are compared exactly.
    EXPECT_EQ(s.baslik, u"Dikkat"_s);

    s = TestKaydet(exam, 1, u"fen"_s, u"   "_s);
    EXPECT_EQ(s.mesaj, u"Lütfen Test Adını giriniz!"_s);
    EXPECT_EQ(s.odak, u"txtAd"_s);
    // None of the three refusals changed the row.
    EXPECT_EQ(exam.scalar(u"SELECT TestKod FROM Testler WHERE TestID = 1"_s).toString(), u"YGS"_s);

    // Its own code passes; the code is folded, the name trimmed with its case kept.
    s = TestKaydet(exam, 2, u"lys1"_s, u"  Matematik Fen  "_s);
    EXPECT_TRUE(s.ok) << s.mesaj.toStdString();
    s = TestKaydet(exam, 1, u"fizik"_s, u" Temel Yeterlilik "_s);
    ASSERT_TRUE(s.ok);
    const DbRow row = exam.query(u"SELECT TestKod, TestAd FROM Testler WHERE TestID = 1"_s).value(0);
    EXPECT_EQ(row[0].toString(), u"FİZİK"_s);
    EXPECT_EQ(row[1].toString(), u"Temel Yeterlilik"_s);
}

TEST_F(SinavTanimlariTest, ANewTestIsNeverAdded)
{
    // There is no test with ID 0; the save reports a failure instead of inserting one.
    const Sonuc s = TestKaydet(exam, 0, u"YENI"_s, u"Yeni"_s);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(exam.scalar(u"SELECT COUNT(*) FROM Testler"_s).toInt(), 6);
}

TEST_F(SinavTanimlariTest, SubjectsOfATestWithTheirSubSubjectCounts)
{
    const QList<Ders> ygs = Dersler(exam, 1);
    // Only the main subjects are listed; their sub-subjects show up just as a count.
    ASSERT_EQ(ygs.size(), 4);
    EXPECT_EQ(ygs[0].dersID, 1);
    EXPECT_EQ(ygs[0].grupDersSayisi, 0);
    EXPECT_EQ(ygs[1].grupDersSayisi, 3);
    EXPECT_EQ(ygs[2].grupDersSayisi, 2);
    EXPECT_EQ(Dersler(exam, 5)[2].grupDersSayisi, 3);
    // Some tests have a second pair of values per subject, used for another score. Where there is
    // none, as for test 1, the second pair is stored as 0.
    EXPECT_FALSE(IkinciCiftVar(1));
    EXPECT_TRUE(IkinciCiftVar(2));
    // In test 4 each pair serves a different score, so each has its own heading.
    EXPECT_EQ(BirinciCiftBasligi(4), u"TM Puan Hesabı için"_s);
    EXPECT_EQ(IkinciCiftBasligi(4), u"TS Puan Hesabı için"_s);
}

TEST_F(SinavTanimlariTest, StandardValuesOfTestOneRewriteAndTrimTheYgsSubjects)
{
    // The fixture stores 42 questions for this subject, two more than the standard 40, so the load
    // has something to cut.
    ASSERT_EQ(enBuyukSoru(1), 101042);
    ASSERT_TRUE(StandartDersDegerleriniYukle(exam, 1, nullptr, nullptr, evet));
    const DbRow trk = ders(1);
    EXPECT_EQ(trk[u"DersKod"].toString(), u"TRK"_s);
    EXPECT_EQ(trk[u"DersAd"].toString(), u"Türkçe"_s);
    EXPECT_EQ(trk[u"SoruSayisi"].toInt(), 40);
    EXPECT_DOUBLE_EQ(trk[u"DersAOrt"].toDouble(), 27.62);
    EXPECT_DOUBLE_EQ(trk[u"DersSSap"].toDouble(), 8.8);
    // Test 1 has no second pair.
    EXPECT_DOUBLE_EQ(trk[u"DersAOrt2"].toDouble(), 0);
    // Key rows above 101040 are gone in every booklet; the 40 before stay.
    EXPECT_EQ(enBuyukSoru(1), 101040);
    EXPECT_EQ(soruSayisi(1, 1), 40);
    EXPECT_EQ(soruSayisi(1, 2), 40);
    EXPECT_EQ(enBuyukSoru(4), 104040);
    // Sub-subjects get their standard values along with the main ones.
    EXPECT_EQ(ders(301)[u"SoruSayisi"].toInt(), 28);
    EXPECT_EQ(ders(202)[u"DersAd"].toString(), u"Coğrafya"_s);
    // Another test's subjects are untouched.
    EXPECT_EQ(ders(5)[u"DersKod"].toString(), u"X"_s);
    EXPECT_EQ(enBuyukSoru(5), 205052);
}

TEST_F(SinavTanimlariTest, StandardValuesOfLysTestsRewriteYgsSubjectsWithoutTrimmingThem)
{
    // Questions 41 and 42 of the YGS subjects, not cut from an LYS test, would stand beyond their
    // standard 40: the values are refused by name and nothing is written.
    QString reddi;
    EXPECT_FALSE(StandartDersDegerleriniYukle(exam, 5, nullptr, &reddi, evet));
    EXPECT_TRUE(reddi.startsWith(u"Standart değerler yüklenmedi: "_s)) << reddi.toStdString();
    EXPECT_TRUE(reddi.contains(
        u"\nTürkçe dersinin A kitapçığında 41. sorunun sırası 41; sıra 1 ile 40 arasında olmalıdır.\n"_s))
        << reddi.toStdString();
    // The refusal covers the whole load: subject 1 keeps its old code, and subject 14, which this
    // test would cut to 30 questions, still has its key up to 32.
    EXPECT_EQ(ders(1)[u"DersKod"].toString(), u"X"_s);
    EXPECT_EQ(enBuyukSoru(14), 214032);

    // The last three digits of a SoruID are the question's position in its subject, so this
    // removes questions 41 and 42.
    ASSERT_TRUE(exam.exec(u"DELETE FROM Sorular WHERE DersID <= 4 AND SoruID % 1000 > 40"_s));
    ASSERT_TRUE(StandartDersDegerleriniYukle(exam, 5, nullptr, &reddi, evet));
    // A successful load empties the text left by the refusal before it.
    EXPECT_EQ(reddi, QString());
    EXPECT_EQ(ders(1)[u"DersKod"].toString(), u"TRK"_s);
    EXPECT_EQ(enBuyukSoru(13), 213014);
    // Felsefe Grubu takes the 30 questions of its three sub-subjects; its key past them goes.
    EXPECT_EQ(enBuyukSoru(14), 214030);
    EXPECT_EQ(ders(14)[u"SoruSayisi"].toInt(), 30);
    EXPECT_EQ(ders(1402)[u"DersKod"].toString(), u"SOS"_s);
    // Subject 15 is not in this test and keeps its old code.
    EXPECT_EQ(ders(15)[u"DersKod"].toString(), u"X"_s);
}

// A booklet may hold the questions in another order, so the places have to be checked as well as
// the question numbers. Below, 43 - SiraNo swaps the two places: 43 - 1 is 42 and 43 - 42 is 1.
TEST_F(SinavTanimlariTest, StandardValuesRefuseACountThatLeavesAQuestionOutsideIt)
{
    // Booklet B holds question 1 at place 42 and question 42 at place 1: cutting 41 and 42 leaves
    // question 1 beyond the standard 40.
    ASSERT_TRUE(exam.exec(u"UPDATE Sorular SET SiraNo = 43 - SiraNo WHERE Kitapcik = 2 AND SoruID IN "
                          "(101001, 101042)"_s));
    QString reddi;
    EXPECT_FALSE(StandartDersDegerleriniYukle(exam, 1, nullptr, &reddi, evet));
    EXPECT_TRUE(reddi.contains(
        u"Türkçe dersinin B kitapçığında 1. sorunun sırası 42; sıra 1 ile 40 arasında olmalıdır."_s))
        << reddi.toStdString();
    // The message also says on which screen the places can be corrected.
    EXPECT_TRUE(reddi.contains(u"'Cevap Anahtarı Girişi' ekranından"_s));
    EXPECT_EQ(ders(1)[u"SoruSayisi"].toInt(), 42);
    // Questions 41 and 42 are still there, so no cut was made or kept.
    EXPECT_EQ(soruSayisi(1, 2), 42);
    EXPECT_EQ(ders(301)[u"DersKod"].toString(), u"X"_s);
}

TEST_F(SinavTanimlariTest, StandardValuesDoNotCreateMissingSubjectsAndFailAsAWhole)
{
    // Test 2 has two subjects; with one deleted, the load has to leave the gap and still succeed.
    ASSERT_TRUE(exam.exec(u"DELETE FROM Dersler WHERE DersID = 6"_s));
    // The YGS subjects' key within their standard count, which an LYS test's values do not cut.
    ASSERT_TRUE(exam.exec(u"DELETE FROM Sorular WHERE DersID <= 4 AND SoruID % 1000 > 40"_s));
    ASSERT_TRUE(StandartDersDegerleriniYukle(exam, 2, nullptr, nullptr, evet));
    EXPECT_EQ(exam.scalar(u"SELECT COUNT(*) FROM Dersler WHERE DersID = 6"_s).toInt(), 0);
    EXPECT_EQ(Dersler(exam, 2).size(), 1);

    // A failing statement leaves everything as it was.
    ASSERT_TRUE(exam.exec(u"DROP TABLE Sorular"_s));
    // Without Sorular the key cannot be cut, so the load fails.
    EXPECT_FALSE(StandartDersDegerleriniYukle(exam, 3, nullptr, nullptr, evet));
    // Subject 7 belongs to test 3 and still has its old code, so nothing written before the
    // failing statement was kept.
    EXPECT_EQ(ders(7)[u"DersKod"].toString(), u"X"_s);
    EXPECT_EQ(ders(1)[u"DersKod"].toString(), u"TRK"_s); // from the first, successful run
}

TEST_F(SinavTanimlariTest, SubjectSaveChecksFoldsAndTrimsEveryBooklet)
{
    DersKayit k;
    k.dersID = 7;
    k.testID = 3;
    k.kod = u""_s;
    k.ad = u""_s;
    // One error is reported at a time, in the order code, name, count; each step below fills in
    // the field just complained about.
    EXPECT_EQ(DersKaydet(exam, k, 2, nullptr, evet).mesaj, u"Lütfen Ders Kodunu giriniz!"_s);
    k.kod = u"fiz"_s;
    EXPECT_EQ(DersKaydet(exam, k, 2, nullptr, evet).mesaj, u"Lütfen Ders Adını giriniz!"_s);
    k.ad = u" Fizik "_s;
    // A negative count is refused, whereas an empty one is accepted as 0, as the next test shows.
    k.soruSayisi = u"-3"_s;
    const Sonuc red = DersKaydet(exam, k, 2, nullptr, evet);
    EXPECT_EQ(red.mesaj, u"Lütfen dersin soru sayısını giriniz!"_s);
    EXPECT_EQ(red.odak, u"txtSoruAdet"_s);
    // The valid code and name were not stored either.
    EXPECT_EQ(ders(7)[u"DersKod"].toString(), u"X"_s);

    // 32 questions stored; lowering to 28 deletes 29 to 32 in both booklets.
    k.soruSayisi = u"28"_s;
    k.aort = u"12_.5__"_s;
    k.ssap = u"010.990"_s;
    k.aort2 = u"099.000"_s; // test 3 has no second pair: stored as 0
    k.ssap2 = u"099.000"_s;
    const Sonuc s = DersKaydet(exam, k, 2, nullptr, evet);
    ASSERT_TRUE(s.ok) << s.mesaj.toStdString();
    const DbRow row = ders(7);
    EXPECT_EQ(row[u"DersKod"].toString(), u"FİZ"_s);
    EXPECT_EQ(row[u"DersAd"].toString(), u"Fizik"_s);
    EXPECT_EQ(row[u"SoruSayisi"].toInt(), 28);
    EXPECT_DOUBLE_EQ(row[u"DersAOrt"].toDouble(), 120.5);
    EXPECT_DOUBLE_EQ(row[u"DersSSap"].toDouble(), 10.99);
    EXPECT_DOUBLE_EQ(row[u"DersAOrt2"].toDouble(), 0);
    EXPECT_EQ(soruSayisi(7, 1), 28);
    EXPECT_EQ(soruSayisi(7, 2), 28);
    // The leading 2 is the exam type, the third argument of DersKaydet: limit 2, 07 and 028.
    EXPECT_EQ(enBuyukSoru(7), 207028);
}

TEST_F(SinavTanimlariTest, LoweringFortyToThirtyEightDeletesQuestions39And40)
{
    // Brings the subject from 42 down to its standard 40 questions, so that 39 and 40 are the last
    // ones.
    ASSERT_TRUE(StandartDersDegerleriniYukle(exam, 1, nullptr, nullptr, evet));
    // Filled by position: subject, test, code, name, count, first pair, second pair. A new field
    // in the middle of DersKayit would shift the values after it.
    DersKayit k{1, 1, u"TRK"_s, u"Türkçe"_s, u"38"_s, u"027.620"_s, u"008.800"_s, {}, {}};
    ASSERT_TRUE(DersKaydet(exam, k, 1, nullptr, evet).ok);
    for (int kitapcik : {1, 2}) {
        EXPECT_EQ(soruSayisi(1, kitapcik), 38);
        EXPECT_EQ(exam.scalar(u"SELECT COUNT(*) FROM Sorular WHERE DersID = 1 AND Kitapcik = ? AND SoruID IN "
                              "(101039, 101040)"_s,
                              {kitapcik})
                      .toInt(),
                  0);
    }
    // Count 0 deletes every question of the subject; other subjects keep theirs.
    k.soruSayisi = u""_s;
    // The empty count is read as 0, so the limit is 101000 and even question 101001 is above it.
    ASSERT_TRUE(DersKaydet(exam, k, 1, nullptr, evet).ok);
    EXPECT_EQ(soruSayisi(1, 1), 0);
    EXPECT_EQ(soruSayisi(2, 1), 40);
    // The second pair is kept for tests that have one.
    DersKayit mat{5,           2, u"mat"_s, u"Matematik"_s, u"50"_s, u"019.520"_s, u"012.380"_s, u"017.670"_s,
                  u"011.780"_s};
    ASSERT_TRUE(DersKaydet(exam, mat, 2, nullptr, evet).ok);
    EXPECT_DOUBLE_EQ(ders(5)[u"DersSSap2"].toDouble(), 11.78);
}

TEST_F(SinavTanimlariTest, ScoreTypesStandardValuesAndListsByExamType)
{
    ASSERT_TRUE(StandartPuanTipDegerleriniYukle(exam));
    const QList<PuanTip> ygs = PuanTipleri(exam, 1);
    ASSERT_EQ(ygs.size(), 6);
    EXPECT_EQ(ygs[0].kod, u"YGS-1"_s);
    EXPECT_EQ(ygs[0].ad, u"YGS-1"_s);
    EXPECT_DOUBLE_EQ(ygs[0].enBuyukPuan, 153.663);
    EXPECT_DOUBLE_EQ(ygs[0].enKucukPuan, 75.8458);
    // Three digits and five decimals, the same layout as the input mask "___._____".
    EXPECT_EQ(Format(ygs[0].enBuyukPuan, u"000.00000"), u"153.66300"_s);
    EXPECT_EQ(Format(ygs[2].enKucukPuan, u"000.00000"), u"065.07300"_s);
    const QList<PuanTip> lys = PuanTipleri(exam, 2);
    ASSERT_EQ(lys.size(), 12);
    EXPECT_EQ(lys.first().puanTipID, 7);
    EXPECT_EQ(lys.last().puanTipID, 18);
    // The standard code has a plain I. The same kind of code typed in small letters is stored with
    // İ, as "DİL-1" in the next test, so the two spellings are not equal.
    EXPECT_EQ(lys.last().kod, u"DIL-3"_s);
    EXPECT_DOUBLE_EQ(lys.last().enBuyukPuan, 0);
    // Loading the standard values sets TabanPuan to 0 for all types, unlike the editor, which
    // keeps it.
    EXPECT_EQ(exam.scalar(u"SELECT COUNT(*) FROM PuanTipler WHERE TabanPuan <> 0"_s).toInt(), 0);
}

TEST_F(SinavTanimlariTest, ScoreTypeSaveChecksAndStoresMaskedScores)
{
    // The empty scores stand for 0 and 0, but the missing code is reported before they matter.
    EXPECT_EQ(PuanTipKaydet(exam, 16, u" "_s, u"x"_s, {}, {}).mesaj, u"Lütfen Puan Tipi Kodunu giriniz!"_s);
    EXPECT_EQ(PuanTipKaydet(exam, 16, u"dil-1"_s, u" "_s, {}, {}).mesaj,
              u"Lütfen Puan Tipi Adını giriniz!"_s);
    // "15_.6____" becomes 150.6 and the untouched mask 0.
    ASSERT_TRUE(PuanTipKaydet(exam, 16, u"dil-1"_s, u" Dil 1 "_s, u"15_.6____"_s, u"___._____"_s).ok);
    const DbRow row = exam.query(u"SELECT * FROM PuanTipler WHERE PuanTipID = 16"_s).value(0);
    EXPECT_EQ(row[u"PuanTipKod"].toString(), u"DİL-1"_s);
    EXPECT_EQ(row[u"PuanTipAd"].toString(), u"Dil 1"_s);
    EXPECT_DOUBLE_EQ(row[u"EnBuyukPuan"].toDouble(), 150.6);
    EXPECT_DOUBLE_EQ(row[u"EnKucukPuan"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(row[u"TabanPuan"].toDouble(), 5); // never touched by the editor
    EXPECT_EQ(row[u"SinavTuru"].toInt(), 2);
    // Duplicate codes are allowed; a missing type is not created.
    EXPECT_TRUE(PuanTipKaydet(exam, 17, u"DIL-1"_s, u"Dil"_s, {}, {}).ok);
    // ID 0 has no row, so the save fails and the table keeps its 18 types.
    EXPECT_FALSE(PuanTipKaydet(exam, 0, u"YENI"_s, u"Yeni"_s, {}, {}).ok);
    EXPECT_EQ(exam.scalar(u"SELECT COUNT(*) FROM PuanTipler"_s).toInt(), 18);
}

// The scale puts the lowest score at 100 and the highest at 500: a lowest score not below the highest
// is refused by name and nothing is written (nor the results marked stale); both left at 0 is a type
// without a score.
TEST_F(SinavTanimlariTest, ScoreTypeLowestScoreMustLieBelowTheHighest)
{
    // The lowest score must be strictly below the highest: 149.99999 passes against 150, an equal
    // 150 does not. Two untouched masks are the exception, 0 against 0. With only the highest
    // missing, 70 against 0 is refused.
    const struct
    {
        QString enBuyuk, enKucuk;
        bool kabul;
    } cases[] = {
        {u"100.50000"_s, u"300.50000"_s, false}, {u"150.00000"_s, u"150.00000"_s, false},
        {u"___._____"_s, u"070.00000"_s, false}, {u"150.00000"_s, u"149.99999"_s, true},
        {u"150.00000"_s, u"___._____"_s, true},  {u"___._____"_s, u"___._____"_s, true},
    };
    for (const auto &c : cases) {
        // Names the pair of scores in every failure of this round. The sum is wrapped in QString
        // because with Qt's string builder it can be an expression type without toStdString.
        SCOPED_TRACE(QString(c.enBuyuk + u" / "_s + c.enKucuk).toStdString());
        // Puts the row back before each round, since an accepted case overwrites it.
        ASSERT_TRUE(exam.exec(u"UPDATE PuanTipler SET PuanTipKod = 'TM-1', EnBuyukPuan = 168.803, "
                              "EnKucukPuan = 71.77842 WHERE PuanTipID = 11"_s));
        bool eskidi = false;
        // The code is changed together with the scores, so a refused save that stored the code
        // alone would be noticed below.
        const Sonuc s = PuanTipKaydet(exam, 11, u"tm-x"_s, u"TM-1"_s, c.enBuyuk, c.enKucuk, &eskidi);
        EXPECT_EQ(s.ok, c.kabul);
        const DbRow row = exam.query(u"SELECT * FROM PuanTipler WHERE PuanTipID = 11"_s).value(0);
        if (c.kabul) {
            EXPECT_EQ(row[u"PuanTipKod"].toString(), u"TM-X"_s);
            // Accepted scores are stored just as MaskeDegeri reads them, an untouched mask as 0.
            EXPECT_DOUBLE_EQ(row[u"EnBuyukPuan"].toDouble(), MaskeDegeri(c.enBuyuk));
            EXPECT_DOUBLE_EQ(row[u"EnKucukPuan"].toDouble(), MaskeDegeri(c.enKucuk));
            continue;
        }
        EXPECT_EQ(s.mesaj, u"En Küçük Puan, En Büyük Puan'dan küçük olmalıdır!"_s);
        EXPECT_EQ(s.odak, u"mskEnKucukPuan"_s);
        // A refused save must not mark the results as out of date.
        EXPECT_FALSE(eskidi);
        EXPECT_EQ(row[u"PuanTipKod"].toString(), u"TM-1"_s);
        EXPECT_DOUBLE_EQ(row[u"EnBuyukPuan"].toDouble(), 168.803);
        EXPECT_DOUBLE_EQ(row[u"EnKucukPuan"].toDouble(), 71.77842);
    }
}

} // namespace
