// The student records behind the score screen, the calculator and the student entry window.

#include "PuanlanmisSinav.h"
#include "scoring/OgrenciIslemleri.h"
#include "scoring/PuanHesabiModule.h"
#include "core/SonucDurumu.h"

#include "SinavFixture.h"

#include "core/Globals.h"
#include "core/Schema.h"
#include "core/SpreadModel.h"
#include "core/YgsSonucModule.h"
#include "definition/SinavAyarlari.h"

#include <QDir>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace OgrenciIslemleri;

namespace {

// Works on the exam that SinavTest sets up and adds what the score screens need: the standard
// subjects, score rows, and grids filled by row. puanlaVeFelsefeSatiri() and felsefeSayimlari() go
// together: the first scores and finds the row, the second reads four rows from there.
class OgrenciTest : public SinavTest
{
protected:
    // Tests and subjects of the exam template (YGS test 1, LYS tests 2..6).
    void standartDersler()
    {
        const char16_t *const ad[] = {u"YGS", u"LYS-1", u"LYS-2", u"LYS-3", u"LYS-4", u"LYS-5"};
        // Test numbers start at 1 and the name array at 0, hence t - 1. Test 1 belongs to exam
        // type 1 and tests 2 to 6 to type 2.
        for (int t = 1; t <= 6; ++t)
            ASSERT_TRUE(m_db->exec(u"INSERT INTO Testler (TestID, TestAd, SinavTuru) VALUES (?, ?, ?)"_s,
                                   {t, QString::fromUtf16(ad[t - 1]), t == 1 ? 1 : 2}));
        for (const Schema::StandardSubject &s : Schema::standardSubjects())
            ders(s.DersID, s.TestID, s.UstDersID, s.DersAd, s.SoruSayisi, s.DersAOrt, s.DersSSap, s.DersAOrt2,
                 s.DersSSap2);
    }
    // Ranks default to 0, which is what a test gets when it cares for the score alone. The results
    // are recorded after each insert, so the row counts as part of a finished run.
    void puan(int ogr, int tip, double p, int sinif = 0, int kurum = 0)
    {
        ASSERT_TRUE(m_db->exec(
            u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum) VALUES (?, ?, ?, ?, ?)"_s,
            {ogr, tip, p, sinif, kurum}));
        sonuclariKaydet(*m_db);
    }
    // Grid rows and columns count from 1 and the list from 0, so hucreler[0] goes to column 1. The
    // grid grows when needed and does not shrink, and cells beyond the list keep what they had.
    void satir(SpreadModel &g, int r, const QStringList &hucreler)
    {
        if (g.MaxRows() < r)
            g.SetMaxRows(r);
        for (int c = 0; c < hucreler.size(); ++c)
            g.SetText(r, c + 1, hucreler.at(c));
    }
    int say(const QString &tablo) { return sayi(u"SELECT Count(*) FROM "_s + tablo); }
    // Scores the exam and fills student `o`'s subject grid: the row of the Felsefe Grubu (subject
    // 14) there; 0 when the run or the grid failed or there is none.
    int puanlaVeFelsefeSatiri(int o, SpreadModel &dersler)
    {
        // The grid is filled only if the run ended with Done, because || stops at the first true
        // part. Row 0 serves as the failure value, since grid rows start at 1.
        if (PuanHesabiModule::PuanHesapla(*m_db) != PuanHesabiModule::RunStatus::Done
            || !DersleriDoldur(*m_db, o, SINAV_TURU_LYS, dersler))
            return 0;
        for (int r = 1; r <= dersler.MaxRows(); ++r)
            if (dersler.GetText(r, kDersID) == u"14"_s)
                return r;
        return 0;
    }
    // That row and its three sub-subjects' as "DersID Dogru/Yanlis/Bos Net".
    static QStringList felsefeSayimlari(const SpreadModel &dersler, int felsefe)
    {
        QStringList l;
        // Relies on the grid placing sub-subjects straight after their main subject. The caller
        // must pass a row with three more below it, so a result of 0 from puanlaVeFelsefeSatiri()
        // has to be caught first.
        for (int r = felsefe; r <= felsefe + 3; ++r)
            l << dersler.GetText(r, kDersID) + u" "_s + dersler.GetText(r, kDogru) + u"/"_s
                     + dersler.GetText(r, kYanlis) + u"/"_s + dersler.GetText(r, kBos) + u" "_s
                     + dersler.GetText(r, kNet);
        return l;
    }
};

// ---- Score list ------------------------------------------------------------------------------

TEST_F(OgrenciTest, ScoreListFormatsScoresAndListsUnscoredStudents)
{
    const int a = ogrenci(u"12"_s, u"A"_s, 1, u"111"_s, 5);
    const int b = ogrenci();
    const int c = ogrenci();
    const int d = ogrenci();
    const int e = ogrenci(); // scores of another type only: not listed
    // Five kinds of student: an ordinary score, a full one, a stored 0, no row at all (d), and a
    // score of another type (e). Asked for type 1, the list must hold the first four.
    puan(a, 1, 98.25, 2, 3);
    puan(b, 1, 500, 1, 1);
    puan(c, 1, 0, 0, 0);
    puan(e, 2, 300);

    QList<PuanListesiSatiri> l;
    ASSERT_TRUE(PuanListesi(*m_db, 1, l));
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].numara, u"5"_s);
    EXPECT_EQ(l[0].tcKimlikNo, u"111"_s);
    // The list pads to three digits before the point, so 98.25 becomes 098.250. With equal widths
    // the text order is also the number order. OgrenciOku() shows the same score without the
    // leading zero.
    EXPECT_EQ(l[0].puan, u"098.250"_s);
    EXPECT_EQ(l[0].siraSinif, u"2"_s);
    EXPECT_EQ(l[0].siraKurum, u"3"_s);
    EXPECT_EQ(l[1].puan, u"500.000"_s);
    // A stored score of 0 is shown as an empty cell while its ranks still read 0. Student d, who
    // has no row, has empty ranks as well, and that is how the two can be told apart.
    EXPECT_EQ(l[2].puan, QString());
    EXPECT_EQ(l[2].siraSinif, u"0"_s);
    EXPECT_EQ(l[3].puan, QString()); // student d: no score row at all
    EXPECT_EQ(l[3].siraSinif, QString());
    EXPECT_EQ(l[3].siraKurum, QString());
    (void)d;
}

TEST_F(OgrenciTest, ScoreTypesOfTheExamTypeInOrder)
{
    // The ids run from 1 to 6 for exam type 1, and type 2 has twelve. Callers use the position in
    // this list, so the order is part of what is promised.
    const QList<PuanTipi> ygs = PuanTipleri(*m_db, 1);
    ASSERT_EQ(ygs.size(), 6);
    EXPECT_EQ(ygs.first().id, 1);
    EXPECT_EQ(ygs.last().id, 6);
    EXPECT_EQ(PuanTipleri(*m_db, 2).size(), 12);
}

// ---- Calculator --------------------------------------------------------------------------------

TEST(SayiKutusuTest, LeadingNumberRoundedToEvenAndHeldTo16Bits)
{
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Reading stops at the first
    // character that is no part of a number: 7x gives 7 and abc gives 0. Values past 16 bits stop
    // at the nearest end.
    const struct
    {
        const char16_t *metin;
        short beklenen;
    } durumlar[] = {{u"", 0},    {u"abc", 0},     {u"2.5", 2},       {u"3.5", 4}, {u"7x", 7},
                    {u"-5", -5}, {u"9e9", 32767}, {u"-9e9", -32768}, {u"40", 40}};
    for (const auto &d : durumlar)
        EXPECT_EQ(SayiKutusu(QString::fromUtf16(d.metin)), d.beklenen)
            << QString::fromUtf16(d.metin).toStdString();
}

TEST_F(OgrenciTest, CalculatorDrivesTheEngineOfTheActiveExam)
{
    // Subjects 1 to 4 go to test 1 and 5 to 15 to test 2. Averages are 0 and deviations 10, so
    // empty boxes, whose nets are 0, put every subject exactly at its average.
    for (int d = 1; d <= 15; ++d)
        ders(d, d <= 4 ? 1 : 2, 0, u"D"_s, 40, 0, 10, 0, 10);
    for (const Schema::StandardWeight &w : Schema::standardWeights())
        if (w.PuanTipID == 7)
            katsayi(7, w.DersID, w.Deger);
    // Type 7 alone gets weights and bounds. The others stay without bounds, and the calculator
    // answers 0.000 for them, as the check of type 1 shows, instead of failing as a whole.
    puanTipi(7, 153.488, 74.06143);

    // Sixteen places for subjects 1 to 15: the subject number is the index and place 0 is not
    // used. Empty boxes count as 0.
    std::array<QString, 16> dogru{}, yanlis{};
    EkranSonucu bos;
    ASSERT_TRUE(EkrandanHesapla(dogru, yanlis, bos));
    for (int d = 1; d <= 15; ++d)
        EXPECT_EQ(bos.net.at(size_t(d)), u"0.00"_s) << d;
    EXPECT_EQ(bos.puan.at(7), u"280.990"_s);
    EXPECT_EQ(bos.puan.at(1), u"0.000"_s); // no bounds: no score

    // Thirty right and six wrong give 30 - 6 / 4 = 28.50, so the active exam's deduction of a
    // quarter is in force.
    dogru[1] = u"30"_s;
    yanlis[1] = u"6"_s;
    dogru[5] = u"9e9"_s; // no crash: the nearest 16-bit end
    EkranSonucu s;
    ASSERT_TRUE(EkrandanHesapla(dogru, yanlis, s));
    EXPECT_EQ(s.net.at(1), u"28.50"_s);
    // The box's 9e9 is held to 32767 on reading, and with no wrong answers the net is that same
    // number. The result is of no use as a score but must not overflow.
    EXPECT_EQ(s.net.at(5), u"32767.00"_s);
    EXPECT_NE(s.puan.at(7), bos.puan.at(7)); // LYS scores take the YGS part in
}

// ---- Showing a student -------------------------------------------------------------------------

TEST_F(OgrenciTest, SubjectRowsFollowTheirMainSubjectWithCountsAndBooklet)
{
    standartDersler();
    const int o = ogrenci();
    cevap(o, 2, u"AB"_s, 2);
    // There is no WHERE, which is right at this place alone: subject 2 has the one Cevaplar row so
    // far. The later updates name their subject, since further rows exist by then.
    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Dogru = 10, Yanlis = 4, Bos = 6, Net = 9.5"_s));
    cevap(o, 201, u"A"_s, 0);
    // A net that is no number, as SQLite lets a column hold, must show as 0.00 and must not stop
    // the filling of the grid.
    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Dogru = 3, Net = 'x' WHERE DersID = 201"_s));
    // Booklet 0 appears as @ in the grid, while 2 appears as B. The blank before C is an
    // unanswered first question and has to survive, or the answer would move one place forward.
    cevap(o, 3, u" C"_s, 0);
    ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Dogru = 1, Net = 1.25 WHERE DersID = 3"_s));
    puan(o, 1, 300.0, 1, 1); // a scoring run scored him

    SpreadModel g;
    ASSERT_TRUE(DersleriDoldur(*m_db, o, 1, g));
    QStringList adlar;
    for (int r = 1; r <= g.MaxRows(); ++r)
        adlar.append(g.GetText(r, kDersID) + u":"_s + g.GetText(r, kDersAdi));
    // The heading row has no subject number. Each main subject follows in order with its
    // sub-subjects directly below, marked by a dash in the name; other methods find sub-subjects
    // by that position and by kUstDersID.
    const QStringList beklenen = {u":YGS"_s,
                                  u"1:Türkçe"_s,
                                  u"2:Sosyal Bilgiler"_s,
                                  u"201: - Tarih"_s,
                                  u"202: - Coğrafya"_s,
                                  u"203: - Felsefe"_s,
                                  u"3:Temel Matematik"_s,
                                  u"301: - Matematik"_s,
                                  u"302: - Geometri"_s,
                                  u"4:Fen Bilimleri"_s,
                                  u"401: - Fizik"_s,
                                  u"402: - Kimya"_s,
                                  u"403: - Biyoloji"_s};
    EXPECT_EQ(adlar, beklenen);
    EXPECT_EQ(g.GetText(3, kKitapcik), u"B"_s);
    EXPECT_EQ(g.GetText(7, kKitapcik), u"@"_s);
    EXPECT_EQ(g.GetText(4, kKitapcik), QString()); // sub-subject: no letter, locked
    EXPECT_TRUE(g.GetLock(4, kKitapcik));
    EXPECT_EQ(g.GetText(4, kNet), u"0.00"_s);
    EXPECT_EQ(g.GetText(4, kUstDersID), u"2"_s);
    EXPECT_EQ(g.GetText(2, kDogru), QString()); // no Cevaplar row: empty
    EXPECT_EQ(g.GetText(7, kCevaplar), u" C"_s);
    // Test row: main subjects only, for counts, nets and the question total.
    EXPECT_EQ(g.GetText(1, kDogru), u"11"_s);
    // The heading adds 9.5 and 1.25 from subjects 2 and 3. The stored right count of Tarih is left
    // out in the same way: 10 + 1 = 11, not 14.
    EXPECT_EQ(g.GetText(1, kNet), u"10.75"_s);
    EXPECT_EQ(g.GetText(1, kSoruSayisi), u"160"_s);
    // Each subject row carries the number of its heading row. The recount uses this to decide
    // which rows add up into which heading, so the value must follow if rows are ever inserted
    // above.
    EXPECT_EQ(g.GetText(5, kTestRow), u"1"_s);

    // The empty record lays the subjects out the same way, without counts.
    SpreadModel yeni;
    // Student number 0 stands for a record not saved yet. Names, order and question totals must be
    // the same as for a real student, because a save later reads its answers from this grid.
    ASSERT_TRUE(DersleriDoldur(*m_db, 0, 1, yeni));
    EXPECT_EQ(yeni.MaxRows(), g.MaxRows());
    EXPECT_EQ(yeni.GetText(4, kDersAdi), u" - Tarih"_s);
    EXPECT_EQ(yeni.GetText(3, kDogru), QString());
    EXPECT_EQ(yeni.GetText(1, kSoruSayisi), u"160"_s);
}

TEST_F(OgrenciTest, RecordScoresAndGender)
{
    // A capital K alone means a girl. A small k, an E and an empty field all give false, so the
    // comparison is by exact letter.
    const struct
    {
        const char16_t *cinsiyet;
        bool kiz;
    } durumlar[] = {{u"K", true}, {u"k", false}, {u"E", false}, {u"", false}};
    for (const auto &d : durumlar) {
        const int o = ogrenci(u"12"_s, u"A"_s, 1, u"123"_s, 7);
        ASSERT_TRUE(m_db->exec(
            u"UPDATE Ogrenciler SET Ad = 'Ali', Soyad = 'Kaya', Cinsiyet = ? WHERE OgrenciID = ?"_s,
            {QString::fromUtf16(d.cinsiyet), o}));
        OgrenciGorunumu g;
        ASSERT_TRUE(OgrenciOku(*m_db, o, 1, g));
        EXPECT_EQ(g.kayit.kiz, d.kiz) << QString::fromUtf16(d.cinsiyet).toStdString();
        EXPECT_EQ(g.baslik, u"7 - Ali Kaya"_s);
    }
    const int o = ogrenci(u"12"_s, u"A"_s, 1);
    puan(o, 2, 98.25, 3, 4);
    OgrenciGorunumu g;
    ASSERT_TRUE(OgrenciOku(*m_db, o, 1, g));
    // The list follows the six score types of the exam and not the stored rows: index 0 is type 1,
    // which has no row here, and index 1 is type 2.
    ASSERT_EQ(g.puanlar.size(), 6);
    // A score type no run stored for him reads empty, not as a score of 0.
    EXPECT_EQ(g.puanlar[0].puan, QString());
    EXPECT_EQ(g.puanlar[0].sinifSira, QString());
    EXPECT_EQ(g.puanlar[0].kurumSira, QString());
    EXPECT_EQ(g.puanlar[1].puan, u"98.250"_s);
    // The second figure is the size of the group. The loop above added four students to class 12 A
    // of institution 1 and this one is the fifth, so class and institution both read 5, scored or
    // not.
    EXPECT_EQ(g.puanlar[1].sinifSira, u"3 / 5"_s);
    EXPECT_EQ(g.puanlar[1].kurumSira, u"4 / 5"_s);
}

TEST_F(OgrenciTest, AnswersAgainstTheKeyOfTheRowsBooklet)
{
    ders(1, 1, 0, u"Türkçe"_s, 4);
    anahtar(1, 1, u"ABCD"_s);
    anahtar(1, 2, u"DCBA"_s);
    // Moves the last key row of booklet B from place 4 to place 9, beyond the four questions. It
    // must be passed over, which leaves the key of question 4 empty, and must not add rows to the
    // grid.
    ASSERT_TRUE(m_db->exec(u"UPDATE Sorular SET SiraNo = 9 WHERE Kitapcik = 2 AND SiraNo = 4"_s));
    SpreadModel dersler;
    dersler.SetMaxCols(kDersSutunSayisi);
    satir(dersler, 1, {u""_s, u"YGS"_s});
    // The cells follow the column order: subject number, name, question count, booklet, right,
    // wrong, blank, net, answers, heading row, main subject. A short list leaves the remaining
    // cells empty.
    satir(dersler, 2,
          {u"1"_s, u"Türkçe"_s, u"4"_s, u"B"_s, u""_s, u""_s, u""_s, u""_s, u"AC"_s, u"1"_s, u"0"_s});
    satir(dersler, 3,
          {u"101"_s, u" - Alt"_s, u"2"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"1"_s, u"1"_s});
    SpreadModel c;
    // Returns the row's name in every case but fills answer rows for a main subject alone.
    // Sub-subjects and headings have no answer string of their own, so the grid is emptied for
    // them.
    EXPECT_EQ(CevaplariDoldur(*m_db, dersler, 2, c), u"Türkçe"_s);
    ASSERT_EQ(c.MaxRows(), 4);
    EXPECT_EQ(c.GetText(1, kCevap), u"A"_s);
    EXPECT_EQ(c.GetText(3, kCevap), QString()); // the string is shorter
    // The row's booklet is B, so question 1 is compared with the D of DCBA and not with the A of
    // booklet A. Student answer and key stay separate columns, kCevap and kYanit.
    EXPECT_EQ(c.GetText(1, kYanit), u"D"_s);
    EXPECT_EQ(c.GetText(4, kYanit), QString()); // its key row lies beyond the questions
    EXPECT_EQ(CevaplariDoldur(*m_db, dersler, 3, c), u" - Alt"_s);
    EXPECT_EQ(c.MaxRows(), 0);
    EXPECT_EQ(CevaplariDoldur(*m_db, dersler, 1, c), u"YGS"_s);
    EXPECT_EQ(c.MaxRows(), 0);
}

// Questions 1 and 2 had a key in both booklets when their open-ended box was ticked for booklet A
// (question 1 only for booklet B): the window shows no key at their places, so its recount marks
// no bubble there, as the scoring run does.
TEST_F(OgrenciTest, OpenEndedQuestionsShowNoKeyAndAreNotRecounted)
{
    ders(1, 1, 0, u"Türkçe"_s, 4);
    anahtar(1, 1, u"ABCD"_s);
    anahtar(1, 2, u"DCBA"_s);
    // The table may or may not be in the exam already; || tries to create it just in the second
    // case, so the test holds either way.
    ASSERT_TRUE(m_db->tableExists(u"AcikUcluCevaplar"_s)
                || Schema::createExamActivationTable(*m_db, u"AcikUcluCevaplar"_s));
    // Builds the question's id from exam type, subject 1 and place: for exam type 1, question 2
    // gives 100000 + 1000 + 2 = 101002. The ids must agree with those of the key rows.
    const auto soruNo = [](int n) { return gSinavTuru * 100000 + 1000 + n; };
    ASSERT_TRUE(m_db->exec(u"INSERT INTO AcikUcluCevaplar (DersID, Kitapcik, SoruID, SiraNo, Cevap) VALUES "
                           "(1, 1, ?, 1, '12'), (1, 1, ?, 2, '7'), (1, 2, ?, 1, '12')"_s,
                           {soruNo(1), soruNo(2), soruNo(1)}));
    // Against the key with its first two places empty, ABCA has C right and A wrong, 1/1/0. With
    // blanks around it C is right and the last place blank, 1/0/1. Booklet B loses just question
    // 1, so 3/0/0.
    const struct
    {
        const char16_t *kitapcik, *cevaplar;
        QStringList anahtar;
        const char16_t *sayim; // right/wrong/blank of the recount
    } durumlar[] = {
        {u"A", u"ABCA", {QString(), QString(), u"C"_s, u"D"_s}, u"1/1/0"},
        {u"A", u"  C ", {QString(), QString(), u"C"_s, u"D"_s}, u"1/0/1"},
        {u"B", u"DCBA", {QString(), u"C"_s, u"B"_s, u"A"_s}, u"3/0/0"},
    };
    for (const auto &d : durumlar) {
        SpreadModel dersler;
        dersler.SetMaxCols(kDersSutunSayisi);
        satir(dersler, 1, {u""_s, u"YGS"_s});
        satir(dersler, 2,
              {u"1"_s, u"Türkçe"_s, u"4"_s, QString::fromUtf16(d.kitapcik), u""_s, u""_s, u""_s, u""_s,
               QString::fromUtf16(d.cevaplar), u"1"_s, u"0"_s});
        SpreadModel c;
        ASSERT_EQ(CevaplariDoldur(*m_db, dersler, 2, c), u"Türkçe"_s);
        ASSERT_EQ(c.MaxRows(), 4);
        QStringList anahtar;
        for (int r = 1; r <= 4; ++r)
            anahtar << c.GetText(r, kYanit);
        EXPECT_EQ(anahtar, d.anahtar) << QString::fromUtf16(d.cevaplar).toStdString();
        // The last argument is the number of wrong answers that cost one right answer, and 0 means
        // no deduction. Here it affects the net alone; the three counts checked below do not
        // depend on it.
        DersSonuclariniHesapla(dersler, 2, c, 0);
        EXPECT_EQ(dersler.GetText(2, kDogru) + u'/' + dersler.GetText(2, kYanlis) + u'/'
                      + dersler.GetText(2, kBos),
                  QString::fromUtf16(d.sayim))
            << QString::fromUtf16(d.cevaplar).toStdString();
    }
}

// A "Felsefe Grubu" sheet whose open-ended question (Mantık's fifth, ticked open-ended in the key
// window) is answered right, scored by the ratio the exam's file holds (3) while memory holds 4
// (another copy of the program saved it). Edited to the same answers, the window's recount shows
// what the run stored, row by row: the open-ended question counted once, by its open-ended answer,
// and the nets by the file's ratio.
TEST_F(OgrenciTest, RecountOfUnchangedAnswersShowsWhatTheRunStored)
{
    felsefeGrubu(25);
    ASSERT_TRUE(m_db->exec(u"INSERT INTO Testler (TestID, TestAd, SinavTuru) VALUES (5, 'LYS-4', 2)"_s));
    ayar(GD_KAC_YANLIS, u"3"_s);
    // The file's ratio must win over this one. The check makes sure memory really holds another
    // value, as otherwise the nets below would agree whichever of the two was read.
    ASSERT_EQ(gYanlisDogruOrani, 4);
    // Places 1..20 right, 21..24, 26 and 27 wrong, 28..30 blank; the open-ended answer right.
    QString cevaplar = felsefeAnahtari(25);
    // Places count from 1 and the string from 0. A wrong answer is E, or A where the key itself is
    // E, so it differs from the key at every place. Place 25 is the open-ended question and is
    // left alone.
    for (int p : {21, 22, 23, 24, 26, 27})
        cevaplar[p - 1] = u'E' == cevaplar[p - 1] ? u'A' : u'E';
    for (int p : {28, 29, 30})
        cevaplar[p - 1] = u' ';
    const int o = felsefeOgrencisi(cevaplar, u"42@"_s);
    SpreadModel dersler;
    const int felsefe = puanlaVeFelsefeSatiri(o, dersler);
    ASSERT_GT(felsefe, 0);
    const auto satirlar = [&] { return felsefeSayimlari(dersler, felsefe); };
    const QStringList saklanan = satirlar();
    // Twenty places and the open-ended answer are right, 21, and six are wrong, so the net is 21 -
    // 6 / 3 = 19.00. Mantık has 1 - 6 / 3 = -1.00. A ratio of 4 would have given 19.50 and -0.50.
    EXPECT_EQ(saklanan, (QStringList{u"14 21/6/3 19.00"_s, u"1401 10/0/0 10.00"_s, u"1402 10/0/0 10.00"_s,
                                     u"1403 1/6/3 -1.00"_s}));

    SpreadModel c;
    CevaplariDoldur(*m_db, dersler, felsefe, c);
    // The arguments are the question count, 30, and then the place written, 1. Passing the string
    // through the editing method exercises the path an edit takes, while the answers stay as they
    // were.
    dersler.SetText(felsefe, kCevaplar,
                    CevapMetniGuncelle(dersler.GetText(felsefe, kCevaplar), 30, 1, u"A"_s));
    // This form takes the database and the student, so it can fetch the exam's own ratio and the
    // open-ended answers. The form without them knows the two grids and the ratio it is handed.
    ASSERT_TRUE(DersSonuclariniHesapla(*m_db, o, dersler, felsefe, c));
    EXPECT_EQ(satirlar(), saklanan);
}

// Booklet B places Sosyoloji's open-ended question (booklet-A place 15) at place 5, in
// Psikoloji's slice. A booklet-B student with every answer right: the run and the window's recount
// both count it in Psikoloji, where his own booklet places it, so every sub-subject is full.
TEST_F(OgrenciTest, RecountPlacesAnOpenEndedAnswerByTheStudentsOwnBooklet)
{
    felsefeGrubu(15);
    const QString b = felsefeKitapcikB(15, 5);
    ASSERT_TRUE(m_db->exec(u"INSERT INTO Testler (TestID, TestAd, SinavTuru) VALUES (5, 'LYS-4', 2)"_s));
    const int o = felsefeOgrencisi(b, u"42@"_s, 2);
    SpreadModel dersler;
    const int felsefe = puanlaVeFelsefeSatiri(o, dersler);
    ASSERT_GT(felsefe, 0);
    const auto satirlar = [&] { return felsefeSayimlari(dersler, felsefe); };
    const QStringList beklenen{u"14 30/0/0 30.00"_s, u"1401 10/0/0 10.00"_s, u"1402 10/0/0 10.00"_s,
                               u"1403 10/0/0 10.00"_s};
    EXPECT_EQ(satirlar(), beklenen);

    SpreadModel c;
    CevaplariDoldur(*m_db, dersler, felsefe, c);
    // The shown right counts are set to 0 first. Without that the expected rows would already
    // stand in the grid, and a recount that left the sub-subjects alone would pass as well.
    for (int r : {felsefe + 1, felsefe + 2, felsefe + 3})
        dersler.SetText(r, kDogru, u"0"_s);
    ASSERT_TRUE(DersSonuclariniHesapla(*m_db, o, dersler, felsefe, c));
    EXPECT_EQ(satirlar(), beklenen);
}

// ---- YGS nets panel ----------------------------------------------------------------------------

TEST_F(OgrenciTest, PanelFixedNetsAndYgsExam)
{
    // Settings 2001 to 2004 are read as the four fixed nets, in the panel's order. 032.50 loses
    // its leading zero, and an empty text and one that is no number both become 0.00.
    ayar(2001, u"032.50"_s);
    ayar(2002, u""_s);
    ayar(2003, u"abc"_s);
    ayar(2004, u"10"_s);
    YgsNetPaneli p;
    ASSERT_TRUE(YgsNetPaneliOku(*m_db, 1, 0, QString(), 2, 1, p));
    EXPECT_TRUE(p.goster);
    EXPECT_EQ(p.degerler, (std::array<QString, 4>{u"32.50"_s, u"0.00"_s, u"0.00"_s, u"10.00"_s}));

    YgsNetPaneli y;
    // The same settings are in place, but the exam itself is of type 1. The panel is then not to
    // be shown, and its values stay empty and are not filled from the settings.
    ASSERT_TRUE(YgsNetPaneliOku(*m_db, 1, 0, QString(), 1, 1, y));
    EXPECT_FALSE(y.goster);
    EXPECT_EQ(y.degerler, (std::array<QString, 4>{}));
}

TEST_F(OgrenciTest, PanelAveragesTheLinkedYgsExams)
{
    gSinavTuru = 2;
    const int o = ogrenci(u"12"_s, u"A"_s, 1, u"555"_s);
    // Creates two more exam files beside the one under test. The student has number 1 in both and
    // is recognised by the identity number 555, not by OgrenciID.
    for (int sinav : {2, 3}) {
        Db y;
        ASSERT_TRUE(y.open(sinavYolu(sinav), Db::OpenMode::ReadWriteCreate));
        tablolariOlustur(y);
        ASSERT_TRUE(y.exec(u"INSERT INTO Ogrenciler (OgrenciID, TCKimlikNo) VALUES (1, '555')"_s));
        ASSERT_TRUE(y.exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (1, 3, ?)"_s,
                           {sinav == 2 ? 20.5 : 21.0}));
        puanlanmisIsaretle(y);
    }
    ayar(2005, u"2,3"_s);
    ayar(18, u"0"_s);
    sinavAyari(GD_YGS_ESLESTIRME, 0);
    YgsNetPaneli p;
    QString hata;
    ASSERT_TRUE(YgsNetPaneliOku(*m_db, o, 0, u"555"_s, 2, 2, p, &hata)) << hata.toStdString();
    // The average of 20.5 and 21.0 is 20.75. Subject 3 lands in the second place: the panel's
    // order is Türkçe, mathematics, social sciences, science. Subjects without a net in the linked
    // exams stay empty instead of 0.
    EXPECT_EQ(p.degerler, (std::array<QString, 4>{QString(), u"20.75"_s, QString(), QString()}));
}

TEST_F(OgrenciTest, PanelReadsThePoolByIdentityOrNumberWithoutCreatingIt)
{
    YgsNetPaneli p;
    ASSERT_TRUE(YgsNetPaneliOku(*m_db, 1, 1234, QString(), 2, 3, p));
    EXPECT_TRUE(p.goster);
    EXPECT_EQ(p.degerler, (std::array<QString, 4>{}));
    // A missing pool is a normal state: the call succeeds and the values are empty. Reading must
    // not create the file, or merely opening a student would leave an empty pool behind.
    EXPECT_FALSE(QFileInfo::exists(YgsSonucModule::YgsSonucYolu()));

    QDir().mkpath(QFileInfo(YgsSonucModule::YgsSonucYolu()).absolutePath());
    ASSERT_TRUE(YgsSonucModule::YgsSonucVeritabaniOlustur());
    {
        Db h;
        ASSERT_TRUE(h.open(YgsSonucModule::YgsSonucYolu()));
        ASSERT_TRUE(
            h.exec(u"INSERT INTO YgsSonuc (TCKimlikNo, TrkDogru, TrkYanlis, SosDogru, SosYanlis, MatDogru, "
                   "MatYanlis, FenDogru, FenYanlis) VALUES ('1234', 35, 5, 20, 0, 10, 6, 0, 0)"_s));
    }
    // An identity number of two spaces counts as none, so the student number 1234 is looked up
    // instead. Wrong answers cost a quarter: 35 - 5 / 4 = 33.75 and 10 - 6 / 4 = 8.5.
    ASSERT_TRUE(YgsNetPaneliOku(*m_db, 1, 1234, u"  "_s, 2, 3, p));
    EXPECT_EQ(p.degerler, (std::array<QString, 4>{u"33.75"_s, u"8.5"_s, u"20"_s, u"0"_s}));
    // With neither key there is nothing to look up. The same panel object is passed again, so the
    // values of the call before must be cleared and may not remain on view.
    ASSERT_TRUE(YgsNetPaneliOku(*m_db, 1, 0, QString(), 2, 3, p));
    EXPECT_EQ(p.degerler, (std::array<QString, 4>{}));
}

// ---- Save and delete ---------------------------------------------------------------------------

class KayitTest : public OgrenciTest
{
protected:
    void SetUp() override
    {
        OgrenciTest::SetUp();
        dersler.SetMaxCols(kDersSutunSayisi);
        // A heading, a main subject with booklet and answers, a sub-subject, and a main subject
        // whose net is no number and whose booklet is missing. The save has to pick the second and
        // fourth of these rows.
        satir(dersler, 1, {u""_s, u"YGS"_s, u"40"_s, u""_s, u"20"_s, u"6"_s, u"14"_s, u"18.50"_s});
        satir(dersler, 2,
              {u"1"_s, u"Türkçe"_s, u"40"_s, u"B"_s, u"20"_s, u"6"_s, u"14"_s, u"18.50"_s, u"AB C"_s, u"1"_s,
               u"0"_s});
        satir(dersler, 3,
              {u"201"_s, u" - Tarih"_s, u"5"_s, u""_s, u"0"_s, u"0"_s, u"0"_s, u"0.00"_s, u""_s, u"1"_s,
               u"1"_s});
        satir(dersler, 4,
              {u"3"_s, u"Mat"_s, u"5"_s, u""_s, u"1"_s, u"0"_s, u"0"_s, u"abc"_s, u"A"_s, u"1"_s, u"0"_s});
        // The input is complete, so a save succeeds as it stands. Tests of refusals and failures
        // change single fields from here and can be sure which one caused the result.
        girdi.kurumSecili = true;
        girdi.kayit.kurumId = 1;
        girdi.kayit.numara = u"12"_s;
        girdi.kayit.ad = u"Ayşe"_s;
        girdi.kayit.soyad = u"Işık"_s;
        girdi.kayit.tcKimlikNo = u"12345678901"_s;
        girdi.kayit.kiz = true;
    }
    SpreadModel dersler;
    KayitGirdisi girdi;
};

TEST_F(KayitTest, SaveStoresRecordAndAnswerRowsAndEditsTheSameRowAgain)
{
    // An id of 0 asks for a new record, and the save writes the new key back into this variable.
    // Passing the same variable again is what turns the next save into an edit.
    int id = 0;
    ASSERT_EQ(OgrenciKaydet(*m_db, id, girdi, dersler), KayitSonucu::Kaydedildi);
    ASSERT_GT(id, 0);
    EXPECT_EQ(m_db->scalar(u"SELECT Cinsiyet FROM Ogrenciler WHERE OgrenciID = ?"_s, {id}).toString(),
              u"K"_s);
    EXPECT_EQ(m_db->scalar(u"SELECT Numara FROM Ogrenciler"_s).toInt(), 12);
    const DbRow t = cevapSatiri(id, 1);
    EXPECT_EQ(t.value(u"Cevaplar").toString(), u"AB C"_s);
    EXPECT_EQ(t.value(u"Kitapcik").toInt(), 2);
    // Counts and nets are the scoring run's: a save writes none of them.
    EXPECT_TRUE(t.value(u"Net").isNull());
    EXPECT_TRUE(t.value(u"NetYuzde").isNull());
    EXPECT_EQ(m_db->scalar(u"SELECT KitapcikYok FROM Cevaplar WHERE DersID = 1"_s).toInt(), 0);
    // A sub-subject's row is the scoring run's too.
    EXPECT_EQ(sayi(u"SELECT Count(*) FROM Cevaplar WHERE DersID = 201"_s), 0);
    // The net abc in this row does not get in the way: the answers are stored, and the grid's net
    // is not read for the table.
    EXPECT_EQ(cevapSatiri(id, 3).value(u"Cevaplar").toString(), u"A"_s);
    EXPECT_TRUE(cevapSatiri(id, 3).value(u"Net").isNull());
    EXPECT_EQ(say(u"LYSSabitPuan"_s), 0); // YGS exam

    girdi.kayit.ad = u"Fatma"_s;
    girdi.kayit.kiz = false;
    dersler.SetText(2, kDogru, u"21"_s);
    const int ilk = id;
    ASSERT_EQ(OgrenciKaydet(*m_db, id, girdi, dersler), KayitSonucu::Kaydedildi);
    EXPECT_EQ(id, ilk);
    EXPECT_EQ(say(u"Ogrenciler"_s), 1);
    // Two main subjects, two rows, after two saves. The second save found the rows by student and
    // subject and updated them; adding them again would make four.
    EXPECT_EQ(say(u"Cevaplar"_s), 2);
    EXPECT_EQ(m_db->scalar(u"SELECT Ad || Cinsiyet FROM Ogrenciler"_s).toString(), u"FatmaE"_s);
    EXPECT_TRUE(cevapSatiri(id, 1).value(u"Dogru").isNull()); // a typed count is no result
}

TEST_F(KayitTest, RefusalsWriteNothing)
{
    // The checks run in a fixed order: institution, student number, identity number. The second
    // case lacks both numbers and must report the first of them, so the user is led through the
    // fields one at a time.
    const struct
    {
        bool kurum;
        const char16_t *no;
        const char16_t *tc;
        KayitSonucu sonuc;
        const char16_t *uyari;
    } durumlar[] = {
        {false, u"1", u"1", KayitSonucu::KurumYok, u"LÜTFEN KURUM ADINI SEÇİNİZ."},
        {true, u"", u"", KayitSonucu::NumaraYok, u"LÜTFEN ÖĞRENCİ NO GİRİNİZ."},
        {true, u"5", u"", KayitSonucu::TcKimlikNoYok, u"LÜTFEN TC KİMLİK NO GİRİNİZ."},
    };
    for (const auto &d : durumlar) {
        girdi.kurumSecili = d.kurum;
        girdi.kayit.numara = QString::fromUtf16(d.no);
        girdi.kayit.tcKimlikNo = QString::fromUtf16(d.tc);
        int id = 0;
        EXPECT_EQ(OgrenciKaydet(*m_db, id, girdi, dersler), d.sonuc);
        EXPECT_EQ(KayitUyarisi(d.sonuc), QString::fromUtf16(d.uyari));
        // The key stays 0 after a refusal, so correcting the field and saving again still creates
        // a record and does not try to edit one that does not exist.
        EXPECT_EQ(id, 0);
    }
    EXPECT_EQ(say(u"Ogrenciler"_s) + say(u"Cevaplar"_s), 0);
}

TEST_F(KayitTest, FixedScoresAreStoredAsNumbersInOneRow)
{
    const struct
    {
        // The box's text and what is stored for it: outer spaces go, and text that is no number
        // becomes 0, as does an empty box. Numbers keep their form, with no decimals added.
        const char16_t *kutu;
        const char16_t *saklanan;
    } durumlar[] = {{u" 412.5 ", u"412.5"}, {u"abc", u"0"}, {u"", u"0"}, {u"300", u"300"}};
    for (const auto &d : durumlar)
        EXPECT_EQ(SabitPuanMetni(QString::fromUtf16(d.kutu)), QString::fromUtf16(d.saklanan));

    girdi.lys = true;
    girdi.sabitPuanlar = {u" 412.5 "_s, u"abc"_s, u""_s, u"300"_s, u"1"_s, u"2"_s};
    int id = 0;
    ASSERT_EQ(OgrenciKaydet(*m_db, id, girdi, dersler), KayitSonucu::Kaydedildi);
    // The fixed scores belong to the student's id. Changing the identity number between two saves
    // must update the one row, TcKimlikNo included, where a search by identity number would add a
    // second.
    girdi.kayit.tcKimlikNo = u"99"_s;
    ASSERT_EQ(OgrenciKaydet(*m_db, id, girdi, dersler), KayitSonucu::Kaydedildi);
    EXPECT_EQ(say(u"LYSSabitPuan"_s), 1);
    EXPECT_EQ(PuanHesabiModule::SabitPuanlariOku(*m_db, id),
              (QStringList{u"412.5"_s, u"0"_s, u"0"_s, u"300"_s, u"1"_s, u"2"_s}));
    EXPECT_EQ(m_db->scalar(u"SELECT TcKimlikNo FROM LYSSabitPuan"_s).toString(), u"99"_s);
}

TEST_F(KayitTest, AFailureOnTheThirdAnswerRowLeavesEveryTableAsItWas)
{
    girdi.lys = true;
    girdi.sabitPuanlar = {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s};
    int id = 0;
    ASSERT_EQ(OgrenciKaydet(*m_db, id, girdi, dersler), KayitSonucu::Kaydedildi);
    // Blocks the update of subject 3, which the grid holds after subject 1. Name, fixed score and
    // both answer strings are changed before the save, so each table has something to show if it
    // was not rolled back.
    ASSERT_TRUE(m_db->exec(u"CREATE TRIGGER bozuk BEFORE UPDATE ON Cevaplar WHEN NEW.DersID = 3 "
                           "BEGIN SELECT RAISE(ABORT, 'disk kaput'); END"_s));
    girdi.kayit.ad = u"Yeni"_s;
    girdi.sabitPuanlar[0] = u"7"_s;
    dersler.SetText(2, kCevaplar, u"CCCC"_s);
    dersler.SetText(4, kCevaplar, u"abd"_s);
    const int ilk = id;
    QString hata;
    EXPECT_EQ(OgrenciKaydet(*m_db, id, girdi, dersler, &hata), KayitSonucu::Hata);
    EXPECT_TRUE(hata.contains(u"disk kaput"_s));
    EXPECT_EQ(id, ilk);
    EXPECT_EQ(m_db->scalar(u"SELECT Ad FROM Ogrenciler"_s).toString(), u"Ayşe"_s);
    EXPECT_EQ(cevapSatiri(id, 1).value(u"Cevaplar").toString(), u"AB C"_s);
    EXPECT_EQ(m_db->scalar(u"SELECT Puan1 FROM LYSSabitPuan"_s).toString(), u"1"_s);

    // A new student whose save fails keeps no key and leaves no row.
    int yeni = 0;
    // A new student takes the INSERT path, which the first trigger does not touch, hence a second
    // one. With both in place the old and the new student fail at the same subject.
    ASSERT_TRUE(m_db->exec(u"CREATE TRIGGER bozuk2 BEFORE INSERT ON Cevaplar WHEN NEW.DersID = 3 "
                           "BEGIN SELECT RAISE(ABORT, 'x'); END"_s));
    EXPECT_EQ(OgrenciKaydet(*m_db, yeni, girdi, dersler), KayitSonucu::Hata);
    // The insert had already given out a key when the save failed. It must not reach the caller:
    // with a key in hand the next attempt would edit a record that was rolled back.
    EXPECT_EQ(yeni, 0);
    EXPECT_EQ(say(u"Ogrenciler"_s), 1);
}

TEST_F(KayitTest, DeleteRemovesTheStudentWithAllHisRowsOrNothing)
{
    girdi.lys = true;
    girdi.sabitPuanlar = {u"310"_s};
    int id = 0, diger = 0;
    ASSERT_EQ(OgrenciKaydet(*m_db, id, girdi, dersler), KayitSonucu::Kaydedildi);
    // Saved from the same input as the first student, with the same numbers, and still a second
    // record. An id of 0 decides this, not a comparison with the students already there.
    ASSERT_EQ(OgrenciKaydet(*m_db, diger, girdi, dersler), KayitSonucu::Kaydedildi);
    for (int o : {id, diger}) {
        puan(o, 1, 300);
        ASSERT_TRUE(m_db->exec(u"INSERT INTO CevaplarAU (OgrenciID, DersID) VALUES (?, 1)"_s, {o}));
    }
    // SQLite does not allow bound parameters inside a trigger, so the id is put into the text with
    // replace(). The trigger blocks the second student alone, which leaves the first free to be
    // deleted.
    ASSERT_TRUE(m_db->exec(u"CREATE TRIGGER bozuk BEFORE DELETE ON Puanlar WHEN OLD.OgrenciID = ? "
                           "BEGIN SELECT RAISE(ABORT, 'x'); END"_s.replace(u"?"_s, QString::number(diger))));
    EXPECT_TRUE(OgrenciSil(*m_db, id));
    for (const QString &t : {u"Ogrenciler"_s, u"Cevaplar"_s, u"CevaplarAU"_s, u"Puanlar"_s})
        EXPECT_EQ(sayi(u"SELECT Count(*) FROM "_s + t + u" WHERE OgrenciID = "_s + QString::number(id)), 0)
            << t.toStdString();
    EXPECT_EQ(sayi(u"SELECT Count(*) FROM LYSSabitPuan WHERE ogrenciID = "_s + QString::number(id)), 0);

    // The blocked delete in Puanlar must bring back the rows already removed from other tables.
    // What is left is the second student in full: one record, two answer rows, one CevaplarAU row
    // and one fixed score row.
    EXPECT_FALSE(OgrenciSil(*m_db, diger));
    EXPECT_EQ(say(u"Ogrenciler"_s), 1);
    EXPECT_EQ(say(u"Cevaplar"_s), 2);
    EXPECT_EQ(say(u"CevaplarAU"_s), 1);
    EXPECT_EQ(say(u"LYSSabitPuan"_s), 1);
    EXPECT_EQ(SilmeSorusu(u"12"_s, u" Ali "_s, u"Kaya "_s),
              u"12 numaralı Ali Kaya öğrenciyi silmek istediğinizden emin misiniz?"_s);
}

// The class and institution ranks of every student were computed with all the others, and the
// run read every record and sheet: a student who leaves the exam, moves to another class, branch
// or institution or whose sheet is corrected makes the results old, and so does a new student,
// also one the stopped run did not reach. What the run does not read (a phone number, spaces
// around the class) makes nothing old.
TEST_F(KayitTest, ARankedStudentLeavingMovingOrCorrectedAndANewSheetMakeTheExamsResultsOld)
{
    // Puanli has scores and ranks, Puansiz is saved but was not reached by the run, and Yeni is
    // not in the database yet. The choice decides which id the case acts on further down.
    enum Kim { Puanli, Puansiz, Yeni };
    const struct
    {
        const char *ne;
        Kim kim;                                      // the student changed
        std::function<void(KayitGirdisi &)> degistir; // nothing: he is deleted
        // Null and empty differ: null leaves the answers alone, while an empty text, used with
        // Yeni, clears every answer row. The plain new student therefore saves the answers already
        // in the grid.
        const char16_t *cevap = nullptr;              // his Türkçe answers saved instead
        bool eskir = true;
    } durumlar[] = {
        {"deleted", Puanli, nullptr},
        {"class", Puanli, [](KayitGirdisi &g) { g.kayit.sinif = u"11"_s; }},
        {"branch", Puanli, [](KayitGirdisi &g) { g.kayit.sube = u"B"_s; }},
        {"institution", Puanli, [](KayitGirdisi &g) { g.kayit.kurumId = 2; }},
        {"sheet corrected", Puanli, [](KayitGirdisi &) {}, u"ABCC"},
        {"a new student's sheet", Yeni, [](KayitGirdisi &) {}},
        {"a new student without a sheet", Yeni, [](KayitGirdisi &) {}, u""},
        {"class written with spaces", Puanli, [](KayitGirdisi &g) { g.kayit.sinif = u" 12 "_s; }, nullptr,
         false},
        {"phone", Puanli, [](KayitGirdisi &g) { g.kayit.cepTelefon = u"5551112233"_s; }, nullptr, false},
        {"unranked deleted", Puansiz, nullptr},
        {"unranked moved", Puansiz, [](KayitGirdisi &g) { g.kayit.sinif = u"11"_s; }},
        {"unranked sheet corrected", Puansiz, [](KayitGirdisi &) {}, u"ABCC"},
        {"first name", Puanli, [](KayitGirdisi &g) { g.kayit.ad = u"Veli"_s; }, nullptr, false},
    };
    girdi.kayit.sinif = u"12"_s;
    girdi.kayit.sube = u"A"_s;
    const QString turkce = dersler.GetText(2, kCevaplar);
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.ne);
        for (const QString &t : {u"Ogrenciler"_s, u"Cevaplar"_s, u"Puanlar"_s, u"LYSSabitPuan"_s})
            ASSERT_TRUE(m_db->exec(u"DELETE FROM "_s + t));
        // The mark for old results is kept in the exam's settings, not in the emptied tables. Left
        // there by the case before, it would make the check for a current state fail before
        // anything was changed.
        ASSERT_TRUE(
            m_db->exec(u"DELETE FROM GenelDegerler WHERE AlanID = ?"_s, {SonucDurumu::kEskiSonucAyari}));
        // Two ranked classmates and one student the scoring run did not reach.
        dersler.SetText(2, kCevaplar, turkce);
        int id = 0, diger = 0, puansiz = 0;
        ASSERT_EQ(OgrenciKaydet(*m_db, id, girdi, dersler), KayitSonucu::Kaydedildi);
        ASSERT_EQ(OgrenciKaydet(*m_db, diger, girdi, dersler), KayitSonucu::Kaydedildi);
        // Runs between the second and the third save on purpose of order: without a WHERE it gives
        // counts to the two students there so far, and the one saved next stays without results.
        ASSERT_TRUE(m_db->exec(u"UPDATE Cevaplar SET Dogru = 1, Yanlis = 0, Bos = 0, Net = 1"_s));
        ASSERT_EQ(OgrenciKaydet(*m_db, puansiz, girdi, dersler), KayitSonucu::Kaydedildi);
        puan(id, 1, 300, 1, 1);
        puan(diger, 1, 250, 2, 2);
        // Makes sure the exam starts out current. Without this check a case that expects old
        // results could pass although the change itself had no effect.
        ASSERT_FALSE(SonucDurumu::Oku(*m_db)->eskimis);
        ASSERT_EQ(SonucDurumu::Guncel(*m_db, diger), true);

        // For Yeni the id is 0, which makes OgrenciKaydet() insert a record. The other two values
        // point to a student saved above, so the same call edits him.
        int degisen = d.kim == Puanli ? id : d.kim == Puansiz ? puansiz : 0;
        bool eskidi = false;
        if (d.degistir) {
            // A copy is changed and girdi stays as it is, because the next case saves its three
            // students from it again.
            KayitGirdisi g = girdi;
            d.degistir(g);
            if (d.kim == Yeni) {
                g.kayit.numara = u"13"_s;
                g.kayit.tcKimlikNo = u"12345678902"_s;
            }
            if (d.cevap) {
                // Every answer row of his taken away first: a new student without answers.
                if (d.kim == Yeni && !*d.cevap)
                    for (int r = 1; r <= dersler.MaxRows(); ++r)
                        dersler.SetText(r, kCevaplar, QString());
                else
                    dersler.SetText(2, kCevaplar, QString::fromUtf16(d.cevap));
            }
            ASSERT_EQ(OgrenciKaydet(*m_db, degisen, g, dersler), KayitSonucu::Kaydedildi);
        } else {
            ASSERT_TRUE(OgrenciSil(*m_db, degisen, nullptr, &eskidi));
            EXPECT_EQ(eskidi, d.eskir);
        }
        const std::optional<SonucDurumu::Durum> durum = SonucDurumu::Oku(*m_db);
        ASSERT_TRUE(durum);
        EXPECT_EQ(durum->eskimis, d.eskir);
        // Asks about the classmate who was not touched. His ranks were worked out together with
        // the changed student's, so his results must lose their standing too, and keep it when the
        // change does not matter.
        EXPECT_EQ(SonucDurumu::Guncel(*m_db, diger), !d.eskir);
    }
}

// ---- Class filter -------------------------------------------------------------------------------

TEST_F(OgrenciTest, ClassesJoiningToTheSameTextLoadTogetherAndQuotesAreData)
{
    // Class 1 with branch 0A and class 10 with branch A both join to 10A. The filter works on the
    // joined text and cannot separate them, so both students have to load.
    const int a = ogrenci(u"1"_s, u"0A"_s, 1, QString(), 2);
    const int b = ogrenci(u"10"_s, u"A"_s, 1, QString(), 1);
    ogrenci(u"10"_s, u"B"_s);
    const int c = ogrenci(u"9'"_s, u"A"_s);

    QList<SinifSatiri> s;
    ASSERT_TRUE(Siniflar(*m_db, s));
    // Four classes and not three: the two that read 10A are listed separately, since class and
    // branch are kept apart in the list and merely look the same once joined.
    ASSERT_EQ(s.size(), 4);
    EXPECT_EQ(s[0].sinifSube, u"10A"_s);
    EXPECT_EQ(s[1].sinifSube, u"10A"_s);

    QList<OgrenciListesiSatiri> l;
    ASSERT_TRUE(OgrenciListesi(*m_db, {u"10A"_s}, l));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].ogrenciId, a);
    EXPECT_EQ(l[1].ogrenciId, b);
    // The apostrophe of class 9' must reach the query as a value. Pasted into the SQL text it
    // would end the string early and the query would fail.
    ASSERT_TRUE(OgrenciListesi(*m_db, {u"9'A"_s}, l));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].ogrenciId, c);
    // No class chosen means no students, and not all of them. The list still holds the student of
    // the call before, so it has to be emptied as well.
    ASSERT_TRUE(OgrenciListesi(*m_db, {}, l));
    EXPECT_TRUE(l.isEmpty());
}

// ---- Recount ---------------------------------------------------------------------------------

class SayimTest : public ::testing::Test
{
protected:
    // A test heading row, subject 1 of 40 questions with sub-subjects of 17, 13 and 10, and a
    // second main subject whose shown net is 12.50.
    void SetUp() override
    {
        d.SetMaxCols(kDersSutunSayisi);
        // Heading rows have neither a subject number nor a heading row of their own. Row 7 opens
        // another test with made-up totals, so a sum that ran past row 6 or wrote to the wrong
        // heading would be noticed.
        yaz(1, {u""_s, u"T"_s, u"50"_s});
        yaz(2, {u"1"_s, u"A"_s, u"40"_s, u"A"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"1"_s, u"0"_s});
        yaz(3, {u"101"_s, u" - a"_s, u"17"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"1"_s, u"1"_s});
        yaz(4, {u"102"_s, u" - b"_s, u"13"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"1"_s, u"1"_s});
        yaz(5, {u"103"_s, u" - c"_s, u"10"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"1"_s, u"1"_s});
        yaz(6, {u"2"_s, u"B"_s, u"10"_s, u"A"_s, u"3"_s, u"2"_s, u"1"_s, u"12.50"_s, u""_s, u"1"_s, u"0"_s});
        yaz(7, {u""_s, u"T2"_s, u"5"_s, u""_s, u"9"_s, u"9"_s, u"9"_s, u"99.00"_s});
        c.SetMaxCols(kCevapSutunSayisi);
        c.SetMaxRows(40);
        // All forty keys are A, so a test decides right or wrong by the letter it puts in kCevap
        // alone.
        for (int r = 1; r <= 40; ++r)
            c.SetText(r, kYanit, u"A"_s);
    }
    void yaz(int r, const QStringList &h)
    {
        if (d.MaxRows() < r)
            d.SetMaxRows(r);
        for (int i = 0; i < h.size(); ++i)
            d.SetText(r, i + 1, h.at(i));
    }
    QString dyb(int r) const
    {
        return d.GetText(r, kDogru) + u"/"_s + d.GetText(r, kYanlis) + u"/"_s + d.GetText(r, kBos) + u" "_s
               + d.GetText(r, kNet);
    }
    SpreadModel d, c;
};

TEST_F(SayimTest, SubjectSubBlocksAndHeadingFollowTheAnswers)
{
    // 30 right (questions 1..30), 8 wrong (31..38), 2 blank.
    for (int r = 1; r <= 38; ++r)
        c.SetText(r, kCevap, r <= 30 ? u"A"_s : u"B"_s);
    c.SetText(39, kCevap, u" "_s);
    DersSonuclariniHesapla(d, 2, c, 0);
    EXPECT_EQ(dyb(2), u"30/8/2 30.00"_s);
    EXPECT_EQ(dyb(3), u"17/0/0 17.00"_s);
    // The sub-subjects take the questions in turn by their question counts: 1 to 17, 18 to 30 and
    // 31 to 40. All eight wrong and both blank answers fall into the last block, giving 0/8/2.
    EXPECT_EQ(dyb(4), u"13/0/0 13.00"_s);
    EXPECT_EQ(dyb(5), u"0/8/2 0.00"_s);
    EXPECT_EQ(dyb(1), u"33/10/3 42.50"_s); // 30.00 + 12.50; sub-subjects not counted twice
    EXPECT_EQ(dyb(7), u"9/9/9 99.00"_s);   // the next test is left alone

    // With four wrong answers to one right, 8 / 4 = 2 is taken off: 30 - 2 = 28.00 for the
    // subject. The last block has no right answers and goes below zero to -2.00, with no floor at
    // 0.
    DersSonuclariniHesapla(d, 2, c, 4);
    EXPECT_EQ(d.GetText(2, kNet), u"28.00"_s);
    EXPECT_EQ(d.GetText(5, kNet), u"-2.00"_s);
}

TEST_F(SayimTest, MarkingOfKeysAndAnswers)
{
    c.SetMaxRows(7);
    // Seven rows end in 2 + 1 + 2 = 5 counted places, so two rows count nowhere; the one without a
    // key is such a row. Spaces around a key or an answer do not keep them from agreeing.
    const struct
    {
        const char16_t *anahtar, *cevap;
    } satirlar[] = {{u"İ", u"A"}, {u"", u"A"},     {u"X", u"C"}, {u"X", u""},
                    {u"E", u"e"}, {u" A ", u" A"}, {u"B", u" "}};
    for (int r = 1; r <= 7; ++r) {
        c.SetText(r, kYanit, QString::fromUtf16(satirlar[r - 1].anahtar));
        c.SetText(r, kCevap, QString::fromUtf16(satirlar[r - 1].cevap));
    }
    // The question count has to agree with the number of answer rows; the fixture's forty would no
    // longer describe this grid.
    d.SetText(2, kSoruSayisi, u"7"_s);
    DersSonuclariniHesapla(d, 2, c, 0);
    EXPECT_EQ(dyb(2), u"2/1/2 2.00"_s);
}

TEST_F(SayimTest, HeadingSumsTheShownNetsOfTheMainSubjects)
{
    SpreadModel g;
    g.SetMaxCols(kDersSutunSayisi);
    g.SetMaxRows(5);
    // The nets as the rows show them. The first is empty because the recount fills it; the other
    // three add up to 51.25 and are taken from the grid's text, as there are no answers for them
    // here.
    const char16_t *const netler[] = {u"", u"12.50", u"18.00", u"20.75"};
    for (int i = 0; i < 4; ++i) {
        g.SetText(i + 2, kDersID, QString::number(i + 1));
        g.SetText(i + 2, kTestRow, u"1"_s);
        g.SetText(i + 2, kUstDersID, u"0"_s);
        g.SetText(i + 2, kNet, QString::fromUtf16(netler[i]));
        g.SetText(i + 2, kDogru, u"1"_s);
    }
    // Subject 1: 31 right and 3 wrong with k = 4 give 30.25.
    SpreadModel cc;
    cc.SetMaxCols(kCevapSutunSayisi);
    cc.SetMaxRows(34);
    for (int r = 1; r <= 34; ++r) {
        cc.SetText(r, kYanit, u"A"_s);
        cc.SetText(r, kCevap, r <= 31 ? u"A"_s : u"B"_s);
    }
    g.SetText(2, kSoruSayisi, u"34"_s);
    DersSonuclariniHesapla(g, 2, cc, 4);
    // 31 - 3 / 4 = 30.25 for the recounted subject. The heading then reads 30.25 + 12.50 + 18.00 +
    // 20.75 = 81.50, and its right count is 31 plus one from each of the other three.
    EXPECT_EQ(g.GetText(2, kNet), u"30.25"_s);
    EXPECT_EQ(g.GetText(1, kNet), u"81.50"_s);
    EXPECT_EQ(g.GetText(1, kDogru), u"34"_s);

    SpreadModel bos; // no answer rows: nothing changes
    // The heading's net is cleared so that any recalculation would show. With an empty answer grid
    // the method must leave without writing, and not replace the counts by zeros.
    g.SetText(1, kNet, QString());
    DersSonuclariniHesapla(g, 2, bos, 4);
    EXPECT_EQ(g.GetText(1, kNet), QString());
}

TEST(CevapMetniTest, AnswerTextIsPaddedOrCutAndTheCellPlaced)
{
    // AB is padded to four places and gets C at the third: "ABC ". ABCDE is cut to three, and an
    // empty cell becomes a blank in the middle. A small e stays small, and a count of 0 gives an
    // empty text.
    const struct
    {
        const char16_t *metin;
        int soru, no;
        const char16_t *hucre, *sonuc;
    } durumlar[] = {{u"AB", 4, 3, u"C", u"ABC "},
                    {u"ABCDE", 3, 2, u"", u"A C"},
                    {u"ABC", 3, 1, u"e", u"eBC"},
                    {u"ABC", 0, 1, u"D", u""}};
    for (const auto &d : durumlar)
        EXPECT_EQ(CevapMetniGuncelle(QString::fromUtf16(d.metin), d.soru, d.no, QString::fromUtf16(d.hucre)),
                  QString::fromUtf16(d.sonuc));
}

} // namespace
