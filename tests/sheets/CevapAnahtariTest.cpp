/*
 * Checks the answer-key grid, an Izgara laid over a SpreadModel, against a real exam database. A
 * test usually stores the key rows or topics it needs, then calls kur, which builds the grid and
 * loads the stored key. It then plays the officer by setting cell texts and calling the grid's
 * handlers itself, saves, and compares both the tables and the cells. The order matters, because
 * the grid shows what the database held when it was loaded, and a row stored later stays unknown
 * to it until the next load.
 */
#include "sheets/CevapAnahtari.h"

#include "AnahtarFixture.h"
#include "OtherDesk.h"

#include "core/Globals.h"
#include "core/SpreadModel.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace AnahtarIzgarasi;

namespace {

// Row of question n of YGS subject s (40 questions each) in the key grid.
int satir(int ders, int n)
{
    // Questions start at row 3 and run on through the subjects without a gap: satir(1, 1) is 3,
    // satir(2, 1) is 43 and satir(4, 40) is 162, the last row of the grid.
    return 2 + 40 * (ders - 1) + n;
}

// Keeps one model and one grid for the length of a test. A test may call kur several times, with
// another booklet count or after new rows were stored, and goes on with the same two objects.
class IzgaraTest : public AnahtarTest
{
protected:
    // Puts the exam settings, the grid's layout and the loaded key in step. A failing ASSERT in
    // here ends kur alone and not the test that called it, so further failures after the first one
    // may just be its consequences.
    void kur(int kitapcik, int secenek = 4)
    {
        // This has to come first, since the next line copies the exam type, booklet count and
        // option count out of the globals. The rows must exist before Yukle can fill them.
        sinavAyarla(kitapcik, secenek);
        g.setSinav({gSinavTuru, gKitapcikSayisi, gCevapSecenekSayisi});
        g.Duzenle();
        g.KitapcikBasliklariniHazirla();
        ASSERT_TRUE(g.SatirlariKur(*db, gAnaVeritabani, 1));
        ASSERT_TRUE(g.Yukle(*db));
    }
    // Puts the grid's own error text into the failure message. The result is returned too, so that
    // a test can stop with ASSERT_TRUE(kaydet()) instead of comparing tables after a failed save.
    bool kaydet(bool turet = false)
    {
        QString hata;
        const bool ok = g.Kaydet(*db, 1, turet, &hata);
        EXPECT_TRUE(ok) << hata.toStdString();
        return ok;
    }
    void acikUclu(int row, bool acik)
    {
        // Setting the text stands for the tick and the call after it for the grid's reaction,
        // which switches the answer cells between free text and letters. Both are needed to act
        // out a click.
        m.SetText(row, SUT_ACIK_UCLU, acik ? u"1"_s : u"0"_s);
        g.AcikUcluAyarla(row, acik);
    }
    void konuEkle(int dersID, const QString &kod, const QString &ad)
    {
        // Tests that expect the topic in a row's list add it before kur, while the lists are still
        // to be built.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO Konular (DersID, KonuKod, KonuAd) VALUES (?, ?, ?)"_s, {dersID, kod, ad}));
    }

    // The model must stay declared above the grid: members are constructed in the order of their
    // declaration, and g is built on m.
    SpreadModel m;
    Izgara g{m, {}};
};

// Runs the three booklet counts through one and the same grid, so a rebuild must also clear what
// the count before it left behind.
TEST_F(IzgaraTest, YgsTestGetsOneRowPerQuestionWithItsListsAndChoosers)
{
    struct Durum
    {
        int kitapcik;
        QStringList birinci, ikinci;
    };
    // With three booklets each chooser leaves out the one the other panel starts on: the first
    // panel shows A and offers A and C, the second shows B and offers B and C. With one booklet
    // the second chooser is empty and its booklet reads as 0.
    const QList<Durum> durumlar = {
        {1, {u"Kitapçık A"_s}, {}},
        {2, {u"Kitapçık A"_s}, {u"Kitapçık B"_s}},
        {3, {u"Kitapçık A"_s, u"Kitapçık C"_s}, {u"Kitapçık B"_s, u"Kitapçık C"_s}},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.kitapcik);
        kur(d.kitapcik);
        EXPECT_EQ(m.MaxCols(), 18);
        EXPECT_EQ(m.MaxRows(), 162);
        EXPECT_EQ(m.GetComboList(1, SUT_SIRA1), d.birinci);
        EXPECT_EQ(m.GetComboList(1, SUT_SIRA2), d.ikinci);
        EXPECT_EQ(g.BasliktakiKitapcik(SUT_SIRA1), 1);
        EXPECT_EQ(g.BasliktakiKitapcik(SUT_SIRA2), d.kitapcik > 1 ? 2 : 0);
        // A question ID is 100000 for test 1, plus 1000 times the subject, plus the question:
        // 101001 is question 1 of subject 1, and 104040 is question 40 of subject 4.
        EXPECT_EQ(m.GetText(3, SUT_SORU_ID), u"101001"_s);
        EXPECT_EQ(m.GetText(162, SUT_SORU_ID), u"104040"_s);
        // SUT_SIRA counts on through the whole test up to 160, while the booklet positions checked
        // below start again at 1 in each subject.
        EXPECT_EQ(m.GetText(162, SUT_SIRA), u"160"_s);
        EXPECT_EQ(m.GetText(satir(2, 1), SUT_DERS_AD), u"Sosyal Bilgiler"_s);
        EXPECT_EQ(m.GetText(satir(2, 1), SUT_DERS_ID), u"2"_s);
        // The four letters come from the option count of 4 that kur passes by default; X and İ
        // follow them.
        EXPECT_EQ(m.GetComboList(3, SUT_CEVAP1),
                  (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"X"_s, u"İ"_s}));
        for (int s = 1; s <= 4; ++s) {
            EXPECT_EQ(m.GetText(satir(s, 1), SUT_SIRA1), u"1"_s);
            EXPECT_EQ(m.GetText(satir(s, 40), SUT_SIRA1), u"40"_s);
            EXPECT_EQ(m.GetComboCount(satir(s, 1), SUT_SIRA1), 40);
            EXPECT_EQ(m.GetText(satir(s, 40), SUT_SIRA2), d.kitapcik > 1 ? u"40"_s : QString());
        }
        // Gathered into one flag, so that a wrong label gives one failure and not up to 160.
        bool hepsiEkle = true;
        for (int r = 3; r <= 162; ++r)
            hepsiEkle = hepsiEkle && m.GetText(r, SUT_KAZANIM_ETIKET) == u"Ekle";
        EXPECT_TRUE(hepsiEkle);
    }
    // From here on the checks see the grid as the last pass left it, with three booklets.
    for (int c = 1; c <= 18; ++c) {
        const bool gizli = QList<int>{4, 6, 9, 12, 13, 14, 15, 17}.contains(c);
        EXPECT_EQ(m.GetColHidden(c), gizli) << c;
        if (gizli) {
            EXPECT_TRUE(m.GetLock(3, c)) << c;
        }
    }
    EXPECT_EQ(m.GetCellType(3, SUT_ACIK_UCLU), SpreadModel::CellType::Check);
    EXPECT_TRUE(m.GetComboEditable(3, SUT_KONU_AD));
    EXPECT_FALSE(m.GetComboEditable(3, SUT_SIRA1));
    // Subjects alternate white and light green; locked cells are light yellow.
    EXPECT_EQ(m.GetBackColor(satir(1, 1), SUT_KONU_AD), QColor(255, 255, 255));
    EXPECT_EQ(m.GetBackColor(satir(2, 1), SUT_KONU_AD), QColor(210, 252, 209));
    EXPECT_EQ(m.GetBackColor(satir(3, 1), SUT_KONU_AD), QColor(255, 255, 255));
    // The same row's topic cell is green, so the colour of a locked cell goes before the colour of
    // its subject.
    EXPECT_EQ(m.GetBackColor(satir(2, 1), SUT_SIRA), QColor(255, 255, 192));
}

// Shows how a stored key row and a stored open-ended row differ once loaded: the first fills the
// letter cells, the second ticks the box and turns the answers of both panels into free text,
// although it is stored for booklet A alone.
TEST_F(IzgaraTest, StoredKeyLoadsIntoBothPanels)
{
    soruEkle(101001, 1, 3, u"B"_s);
    // The blank after the letter is deliberate: the cell must show a plain D, or it would match
    // none of the entries in the answer list.
    soruEkle(101001, 2, 7, u"D "_s);
    acikEkle(9, 1, 101002, 1, u"12"_s);
    kur(2);
    EXPECT_EQ(m.GetText(3, SUT_SIRA1), u"3"_s);
    EXPECT_EQ(m.GetText(3, SUT_CEVAP1), u"B"_s);
    EXPECT_EQ(m.GetText(3, SUT_SIRA2), u"7"_s);
    // The tag carries the position beside the text; the swap test further down expects the two to
    // move together.
    EXPECT_EQ(m.GetTag(3, SUT_SIRA2), u"7"_s);
    EXPECT_EQ(m.GetText(3, SUT_CEVAP2), u"D"_s);
    EXPECT_FALSE(m.GetText(3, SUT_CEVAPID1).isEmpty());
    // Question 2 is open-ended in booklet A: ticked, free-text answers.
    EXPECT_EQ(m.GetText(4, SUT_ACIK_UCLU), u"1"_s);
    EXPECT_EQ(m.GetText(4, SUT_CEVAP1), u"12"_s);
    EXPECT_EQ(m.GetText(4, SUT_CEVAPID1), u"9"_s);
    EXPECT_EQ(m.GetCellType(4, SUT_CEVAP1), SpreadModel::CellType::Text);
    EXPECT_EQ(m.GetCellType(4, SUT_CEVAP2), SpreadModel::CellType::Text);
    // The label reads Detay here, although the number in SUT_KAZANIMLAR is 0; the untouched rows
    // of the test above read Ekle.
    EXPECT_EQ(m.GetText(4, SUT_KAZANIMLAR), u"0"_s);
    EXPECT_EQ(m.GetText(4, SUT_KAZANIM_ETIKET), u"Detay"_s);
}

TEST_F(IzgaraTest, AnswerCopyAutoAdvanceAndOpenEndedSwitch)
{
    kur(2);
    // Booklet A's answer goes to the second panel only while the box is ticked.
    m.SetText(3, SUT_CEVAP1, u"C"_s);
    // Setting a cell's text is followed by a direct call of the handler. The last argument is the
    // state of the copy box.
    g.HucreDegisti(3, SUT_CEVAP1, true);
    EXPECT_EQ(m.GetText(3, SUT_CEVAP2), u"C"_s);
    m.SetText(4, SUT_CEVAP1, u"A"_s);
    g.HucreDegisti(4, SUT_CEVAP1, false);
    EXPECT_EQ(m.GetText(4, SUT_CEVAP2), QString());

    struct Tus
    {
        int key;
        bool ilerle;
    };
    // With four options the keys A to D move on to the next cell. E lies past the option count,
    // and X does not move on although the list offers it.
    for (const Tus &t : {Tus{'A', true}, Tus{'D', true}, Tus{'E', false}, Tus{'X', false}})
        EXPECT_EQ(g.IlerlemeliMi(5, SUT_CEVAP1, t.key), t.ilerle) << char(t.key);
    EXPECT_FALSE(g.IlerlemeliMi(5, SUT_KONU_AD, 'A'));

    // Ticking keeps the texts as free text; unticking clears them and offers the letters.
    acikUclu(3, true);
    EXPECT_EQ(m.GetCellType(3, SUT_CEVAP1), SpreadModel::CellType::Text);
    EXPECT_EQ(m.GetText(3, SUT_CEVAP1), u"C"_s);
    // A free-text answer such as 12 takes more than one key, so a ticked row must not jump on
    // after the first.
    EXPECT_FALSE(g.IlerlemeliMi(3, SUT_CEVAP1, 'A'));
    acikUclu(3, false);
    EXPECT_EQ(m.GetCellType(3, SUT_CEVAP2), SpreadModel::CellType::Combo);
    EXPECT_EQ(m.GetText(3, SUT_CEVAP1), QString());
    // Six entries again: A to D, X and İ.
    EXPECT_EQ(m.GetComboCount(3, SUT_CEVAP2), 6);
}

// Positions within a subject must stay distinct, so choosing one that is taken hands the chooser's
// old position to the row that held it. Here question 2 goes from 2 to 4, and question 4 gets 2 in
// return.
TEST_F(IzgaraTest, ChoosingAPositionInTheSecondPanelSwapsWithinTheSubject)
{
    kur(2);
    const auto ikinci = [this](int r) { return m.GetText(r, SUT_SIRA2); };
    m.SetText(satir(1, 2), SUT_SIRA2, u"4"_s);
    g.HucreDegisti(satir(1, 2), SUT_SIRA2, false);
    EXPECT_EQ(ikinci(satir(1, 4)), u"2"_s);
    // Text and tag must agree on both rows after the swap; a stale tag would give the next swap a
    // wrong old position.
    EXPECT_EQ(m.GetTag(satir(1, 4), SUT_SIRA2), u"2"_s);
    EXPECT_EQ(m.GetTag(satir(1, 2), SUT_SIRA2), u"4"_s);
    for (int n : {1, 3, 5})
        EXPECT_EQ(ikinci(satir(1, n)), QString::number(n));
    // Another subject's row holding the same position is never touched.
    EXPECT_EQ(ikinci(satir(2, 4)), u"4"_s);
    EXPECT_EQ(ikinci(satir(2, 2)), u"2"_s);

    // Swapping back restores both rows.
    m.SetText(satir(1, 2), SUT_SIRA2, u"2"_s);
    g.HucreDegisti(satir(1, 2), SUT_SIRA2, false);
    EXPECT_EQ(ikinci(satir(1, 4)), u"4"_s);
}

TEST_F(IzgaraTest, TypedTopicCompletesFromTheSubjectsList)
{
    konuEkle(1, u"TRK1"_s, u"İstatistik"_s);
    konuEkle(1, u"TRK2"_s, u"İngilizce Dil Bilgisi"_s);
    kur(2);
    // The list starts with a blank entry and is sorted by name, not by the order of insertion.
    EXPECT_EQ(m.GetComboList(3, SUT_KONU_AD),
              (QStringList{QString(), u"İngilizce Dil Bilgisi"_s, u"İstatistik"_s}));
    struct Durum
    {
        QString yazilan;
        bool bulundu;
        QString metin;
        int start, length;
    };
    // The selection covers the part that was not typed: ist matches 3 of the 10 letters of
    // İstatistik, so it starts at 3 and is 7 long. A lower case i matches the capital İ, as in
    // Turkish. The single i fits both topics, and the first in the list wins. A text longer than
    // the name, and one of blanks, find nothing.
    const QList<Durum> durumlar = {
        {u"ist"_s, true, u"İstatistik"_s, 3, 7},
        {u"İn"_s, true, u"İngilizce Dil Bilgisi"_s, 2, 19},
        {u"i"_s, true, u"İngilizce Dil Bilgisi"_s, 1, 20},
        {u"istatistikler"_s, false, {}, 0, 0},
        {u"  "_s, false, {}, 0, 0},
        {u"x"_s, false, {}, 0, 0},
    };
    for (const Durum &d : durumlar) {
        const Tamamlama t = g.KonuTamamla(3, d.yazilan);
        EXPECT_EQ(t.bulundu, d.bulundu) << d.yazilan.toStdString();
        if (!d.bulundu)
            continue;
        EXPECT_EQ(t.metin, d.metin);
        EXPECT_EQ(t.selStart, d.start);
        EXPECT_EQ(t.selLength, d.length);
    }
    // Another subject's rows have their own lists.
    EXPECT_EQ(m.GetComboCount(satir(2, 1), SUT_KONU_AD), 1);
}

// KonuOlustur has three outcomes here: the name exists, the cell is blank, or a new topic is
// stored. The row count taken at the start proves that the first two write nothing.
TEST_F(IzgaraTest, LeavingATopicCellCreatesANewNameOnceForTheWholeSubject)
{
    konuEkle(3, u"TMAT1"_s, u"OLASILIK"_s);
    kur(2);
    const int once = sayi(u"SELECT COUNT(*) FROM Konular"_s);
    m.SetText(satir(3, 1), SUT_KONU_AD, u" olasılık "_s);
    EXPECT_EQ(g.KonuOlustur(*db, satir(3, 1)), KonuSonucu::Var);
    m.SetText(satir(3, 1), SUT_KONU_AD, QString());
    EXPECT_EQ(g.KonuOlustur(*db, satir(3, 1)), KonuSonucu::Bos);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Konular"_s), once);

    m.SetText(satir(3, 2), SUT_KONU_AD, u"Türev"_s);
    EXPECT_EQ(g.KonuOlustur(*db, satir(3, 2)), KonuSonucu::Eklendi);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Konular"_s), once + 1);
    // The new code goes on from the subject's stored TMAT1.
    EXPECT_EQ(db->scalar(u"SELECT KonuKod FROM Konular WHERE KonuAd = 'Türev'"_s).toString(), u"TMAT2"_s);
    for (int n : {1, 40})
        EXPECT_EQ(m.GetComboList(satir(3, n), SUT_KONU_AD),
                  (QStringList{QString(), u"OLASILIK"_s, u"Türev"_s}));
    // The list of topic IDs grows along with the list of names: the blank entry, OLASILIK and
    // Türev.
    EXPECT_EQ(m.GetComboCount(satir(3, 1), SUT_KONU_ID), 3);
    EXPECT_EQ(m.GetComboCount(satir(2, 1), SUT_KONU_AD), 1);
}

TEST_F(IzgaraTest, SaveWritesEveryQuestionOfBothBookletsAndFindsItsRowsAgain)
{
    kur(2);
    m.SetText(3, SUT_CEVAP1, u"C"_s);
    g.HucreDegisti(3, SUT_CEVAP1, true);
    // Two rows get the same new name, one with a blank at its end. The save must make one topic
    // out of them.
    m.SetText(satir(3, 1), SUT_KONU_AD, u"Olasılık"_s);
    m.SetText(satir(3, 2), SUT_KONU_AD, u"Olasılık "_s);
    ASSERT_TRUE(kaydet());
    // Two booklets of 160 questions each: untouched questions get their rows as well.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 320);
    EXPECT_EQ(soruCevap(101001, 1).toString(), u"C"_s);
    EXPECT_EQ(soruCevap(101001, 2).toString(), u"C"_s);
    // A missing row would give an empty text here too; the count of 320 above is what shows that
    // the row is there.
    EXPECT_EQ(soruCevap(101002, 1).toString(), QString());
    EXPECT_EQ(soruSira(104040, 2).toInt(), 40);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Konular WHERE KonuAd = 'Olasılık'"_s), 1);
    EXPECT_EQ(db->scalar(u"SELECT KonuKod FROM Konular WHERE KonuAd = 'Olasılık'"_s).toString(), u"TMAT1"_s);
    const int konu = sayi(u"SELECT KonuID FROM Konular WHERE KonuAd = 'Olasılık'"_s);
    // Two questions share the topic, and each has a row in both booklets, which makes 4.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE KonuID = ?"_s, {konu}), 4);
    EXPECT_TRUE(db->scalar(u"SELECT KonuID FROM Sorular WHERE SoruID = 101001 AND Kitapcik = 1"_s).isNull());
    // The save writes the new topic and row numbers back into the grid.
    EXPECT_EQ(m.GetText(satir(3, 2), SUT_KONU_ID), QString::number(konu));
    EXPECT_EQ(m.GetText(3, SUT_CEVAPID1),
              db->scalar(u"SELECT CevapID FROM Sorular WHERE SoruID = 101001 AND Kitapcik = 1"_s).toString());

    // Saving again finds the same rows; a name in other capitals is the same topic.
    m.SetText(satir(3, 3), SUT_KONU_AD, u"OLASILIK"_s);
    m.SetText(3, SUT_CEVAP2, u"D"_s);
    ASSERT_TRUE(kaydet());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 320);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Konular WHERE DersID = 3"_s), 1);
    EXPECT_EQ(soruCevap(101001, 2).toString(), u"D"_s);
}

TEST_F(IzgaraTest, OneBookletSavesOnlyTheFirstPanelAndNeverDerives)
{
    kur(1);
    m.SetText(3, SUT_CEVAP1, u"B"_s);
    // Derivation is asked for, but with one booklet there is none to derive, so the result is 160
    // rows of booklet 1.
    ASSERT_TRUE(kaydet(true));
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 160);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE Kitapcik <> 1"_s), 0);
}

// Derivation copies the answer by question, not by position: each other booklet keeps its stored
// position and takes the first panel's answer. The old answers A and E are stored so that a row
// left alone would show.
TEST_F(IzgaraTest, DerivationFillsOtherBookletsFromTheFirstPanel)
{
    // Booklet B has its own order; booklet C has positions for three questions only (questions 1
    // and 17 swapped, question 2 without one).
    for (int n = 1; n <= 40; ++n)
        soruEkle(SoruNo(1, 1, n), 2, 41 - n, u"A"_s);
    soruEkle(101001, 3, 17, u"E"_s);
    soruEkle(101017, 3, 1, u"E"_s);
    soruEkle(101002, 3, 0, u"E"_s);
    kur(3);
    m.SetText(3, SUT_CEVAP1, u"C"_s);
    m.SetText(4, SUT_CEVAP1, u"D"_s);
    ASSERT_TRUE(kaydet(true));
    EXPECT_EQ(soruCevap(101001, 2).toString(), u"C"_s);
    EXPECT_EQ(soruSira(101001, 2).toInt(), 40);
    EXPECT_EQ(soruCevap(101002, 2).toString(), u"D"_s);
    EXPECT_EQ(soruSira(101002, 2).toInt(), 39);
    EXPECT_EQ(soruCevap(101001, 3).toString(), u"C"_s);
    EXPECT_EQ(soruSira(101001, 3).toInt(), 17);
    // A stored position of 0 counts as none, so question 2 gets its own number. The same goes for
    // a question without any row in booklet C, such as 104040 below.
    EXPECT_EQ(soruSira(101002, 3).toInt(), 2);
    EXPECT_EQ(soruSira(104040, 3).toInt(), 40);
    // Three booklets of 160 questions each.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 480);
    // The reload shows the derived booklet B in the second panel.
    ASSERT_TRUE(g.Yukle(*db));
    EXPECT_EQ(m.GetText(3, SUT_CEVAP2), u"C"_s);
    EXPECT_EQ(m.GetText(3, SUT_SIRA2), u"40"_s);
}

TEST_F(IzgaraTest, BothPanelsOnOneBookletKeepTheSecondPanelsValues)
{
    kur(3);
    g.hatirlananKitapcik = 2;
    g.BaslikKitapciginiSec(SUT_SIRA1, 3);
    g.BaslikKitapciginiSec(SUT_SIRA2, 3);
    ASSERT_EQ(g.BasliktakiKitapcik(SUT_SIRA1), 3);
    ASSERT_EQ(g.BasliktakiKitapcik(SUT_SIRA2), 3);
    ASSERT_TRUE(g.Yukle(*db)); // as the window does after a chooser changed
    m.SetText(3, SUT_CEVAP1, u"A"_s);
    m.SetText(3, SUT_CEVAP2, u"B"_s);
    ASSERT_TRUE(kaydet());
    // Both panels write to the same 160 rows. Question 1 holds A in the first panel and B in the
    // second, and B is what must be stored.
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular WHERE Kitapcik = 3"_s), 160);
    EXPECT_EQ(soruCevap(101001, 3).toString(), u"B"_s);
    EXPECT_EQ(m.GetText(3, SUT_CEVAPID1), m.GetText(3, SUT_CEVAPID2));
}

// Follows question 3, on row 5, from a plain key to an open-ended one and back. The rows added by
// hand belong to another booklet and another subject, and must outlive both saves.
TEST_F(IzgaraTest, OpenEndedRowsReplaceOnlyTheirOwnPairsAndNeverOtherQuestionsKeys)
{
    kur(2);
    ASSERT_TRUE(kaydet());               // every question stored in booklets A and B
    acikEkle(5, 1, 101003, 3, u"9"_s);   // booklet C of the same question
    acikEkle(3, 201, 120101, 1, u"8"_s); // a sub-subject's open-ended row
    const QStringList once = sorularDokumu();

    acikUclu(5, true);
    m.SetText(5, SUT_CEVAP1, u"12"_s);
    m.SetText(5, SUT_CEVAP2, u"7"_s);
    ASSERT_TRUE(kaydet());
    // The filter leaves out the two rows added by hand, so what remains is what this save wrote.
    const DbRows acik = db->query(u"SELECT CevapID, SoruID, Kitapcik, Cevap, SiraNo FROM AcikUcluCevaplar "
                                  "WHERE DersID = 1 AND Kitapcik < 3 ORDER BY Kitapcik"_s);
    ASSERT_EQ(acik.size(), 2);
    EXPECT_EQ(acik[0][u"SoruID"].toLongLong(), 101003);
    EXPECT_EQ(acik[0][u"Cevap"].toString(), u"12"_s);
    // New numbers go on from the highest in the table: 3 and 5 are taken, so booklet A gets 6 and
    // booklet B gets 7.
    EXPECT_EQ(acik[0][u"CevapID"].toInt(), 6);
    EXPECT_EQ(acik[0][u"SiraNo"].toInt(), 3);
    EXPECT_EQ(acik[1][u"Cevap"].toString(), u"7"_s);
    EXPECT_EQ(acik[1][u"CevapID"].toInt(), 7);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar WHERE CevapID IN (3, 5)"_s), 2);
    EXPECT_EQ(sorularDokumu(), once); // the open-ended question keeps its rows untouched
    EXPECT_EQ(m.GetText(5, SUT_CEVAPID1), u"6"_s);
    EXPECT_EQ(m.GetText(5, SUT_CEVAPID2), u"7"_s);

    // A fresh load shows it ticked with free-text answers.
    SpreadModel m2;
    // A second grid over a model of its own has no cells left over from the first one, so what it
    // shows can come from the database alone.
    Izgara g2(m2, g.sinav());
    g2.Duzenle();
    g2.KitapcikBasliklariniHazirla();
    ASSERT_TRUE(g2.SatirlariKur(*db, gAnaVeritabani, 1));
    ASSERT_TRUE(g2.Yukle(*db));
    EXPECT_EQ(m2.GetText(5, SUT_ACIK_UCLU), u"1"_s);
    EXPECT_EQ(m2.GetCellType(5, SUT_CEVAP1), SpreadModel::CellType::Text);
    EXPECT_EQ(m2.GetText(5, SUT_CEVAP1), u"12"_s);
    EXPECT_EQ(m2.GetText(5, SUT_CEVAP2), u"7"_s);

    // Unticked: its rows go; only question 3's own key rows change, although columns 9 and 12
    // still hold 6 and 7, the numbers of other questions' key rows.
    acikUclu(5, false);
    m.SetText(5, SUT_CEVAP1, u"B"_s);
    m.SetText(5, SUT_CEVAP2, u"A"_s);
    ASSERT_TRUE(kaydet());
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar WHERE SoruID = 101003 AND Kitapcik < 3"_s), 0);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar WHERE CevapID IN (3, 5)"_s), 2);
    QStringList sonra = sorularDokumu(), beklenen = once;
    // The lines of question 3 are blanked in both lists and not removed, so the others keep their
    // places and the lists can be compared whole.
    for (int i = 0; i < sonra.size(); ++i) {
        if (sonra.at(i).startsWith(u"101003|"_s))
            sonra[i].clear();
    }
    for (QString &s : beklenen) {
        if (s.startsWith(u"101003|"_s))
            s.clear();
    }
    EXPECT_EQ(sonra, beklenen);
    EXPECT_EQ(soruCevap(101003, 1).toString(), u"B"_s);
    EXPECT_EQ(soruCevap(101003, 2).toString(), u"A"_s);
}

TEST_F(IzgaraTest, AFailingSaveLeavesEveryTableAndTheGridAsTheyWere)
{
    kur(2);
    ASSERT_TRUE(kaydet());
    // Stored behind the grid's back, so that the count at the end also covers a row the grid never
    // loaded.
    acikEkle(4, 1, 101010, 1, u"5"_s);
    const QStringList sorular = sorularDokumu();
    const int konular = sayi(u"SELECT COUNT(*) FROM Konular"_s);
    const int acik = sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar"_s);
    // The save's last write fails: the open-ended row of the fourth question.
    ASSERT_TRUE(db->exec(u"CREATE TRIGGER dur BEFORE INSERT ON AcikUcluCevaplar WHEN NEW.SoruID = 101004 "
                         "BEGIN SELECT RAISE(ABORT, 'kapali'); END"_s));
    m.SetText(3, SUT_CEVAP1, u"D"_s);
    // A new topic gives the save something to write before the trigger stops it on question 4,
    // which is row 6. The count of topics then shows whether that write was undone.
    m.SetText(4, SUT_KONU_AD, u"Yeni Konu"_s);
    acikUclu(6, true);
    const QString konuHucresi = m.GetText(4, SUT_KONU_ID), cevapID = m.GetText(6, SUT_CEVAPID1);
    QString hata;
    EXPECT_FALSE(g.Kaydet(*db, 1, false, &hata));
    EXPECT_TRUE(hata.contains(u"kapali"_s));
    EXPECT_EQ(sorularDokumu(), sorular);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Konular"_s), konular);
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM AcikUcluCevaplar"_s), acik);
    // If the cell kept the number of a topic that was rolled back, a later save could store a key
    // row pointing to no topic.
    EXPECT_EQ(m.GetText(4, SUT_KONU_ID), konuHucresi);
    EXPECT_EQ(m.GetText(6, SUT_CEVAPID1), cevapID);
}

} // namespace

// Two desks on one exam's answer key: the second desk (a process of its own) loads the key after
// this grid did and saves its change first; this grid's save then writes only what its officer
// changed.
TEST_F(IzgaraTest, TwoDesksSavingTheKeyKeepBothChangesAndAClashWritesNothing)
{
    struct Durum
    {
        const char *ad;
        qint64 digerSoru; // the question the other desk changes, and its booklet and answer
        int digerKitapcik;
        const char *digerCevap;
        const char *cevap101001A; // booklet A's question 1 after this desk's save
        const char *ekran101001A; // and on this desk's screen
        bool yazildi;
    };
    // All start from the answer A, and this desk changes question 1 of booklet A to B. Another
    // question changed elsewhere is merged, the same change made twice is no clash, and C against
    // B is one: nothing is written and the screen takes over the stored C.
    const Durum durumlar[] = {
        {"the other desk changed booklet B's question 25", 101025, 2, "E", "B", "B", true},
        {"the other desk changed booklet A's question 1 alike", 101001, 1, "B", "B", "B", true},
        {"the other desk changed booklet A's question 1 otherwise", 101001, 1, "C", "C", "C", false},
    };
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each pass starts from the same stored key, whatever the pass before it wrote.
        ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s));
        for (int n = 1; n <= 40; ++n) {
            soruEkle(SoruNo(1, 1, n), 1, n, u"A"_s);
            soruEkle(SoruNo(1, 1, n), 2, 41 - n, u"A"_s);
        }
        kur(2);
        // The other desk is a separate process, so it gets a path that does not depend on the
        // working directory.
        const QString dosya = QFileInfo(db->path()).absoluteFilePath();
        // This has to run after kur and before this desk saves; only then does the grid hold
        // values that are older than the stored ones.
        EXPECT_EQ(otherDeskSavesKeyAnswer(dosya, gSinavTuru, 2, 1, d.digerSoru, d.digerKitapcik,
                                          QString::fromUtf8(d.digerCevap)),
                  u"written"_s);
        m.SetText(3, SUT_CEVAP1, u"B"_s);
        QString hata;
        QList<AyarKaydi::CakisanAyar> cakisanlar;
        EXPECT_EQ(g.Kaydet(*db, 1, false, &hata, nullptr, &cakisanlar), d.yazildi) << hata.toStdString();
        EXPECT_EQ(soruCevap(101001, 1).toString(), QString::fromUtf8(d.cevap101001A));
        EXPECT_EQ(m.GetText(3, SUT_CEVAP1), QString::fromUtf8(d.ekran101001A));
        EXPECT_EQ(soruCevap(d.digerSoru, d.digerKitapcik).toString(), QString::fromUtf8(d.digerCevap));
        if (d.digerSoru == 101025) { // the other desk's change shows on this screen
            EXPECT_EQ(m.GetText(satir(1, 25), SUT_CEVAP2), u"E"_s);
        }
        if (d.yazildi) {
            EXPECT_TRUE(cakisanlar.isEmpty());
            continue;
        }
        ASSERT_EQ(cakisanlar.size(), 1);
        EXPECT_EQ(cakisanlar.first().ad, u"Soru 1 (A kitapçığı)"_s);
        // A clash names both sides: C is in the file and B was on the screen.
        EXPECT_EQ(cakisanlar.first().dosyada, u"C"_s);
        EXPECT_EQ(cakisanlar.first().ekranda, u"B"_s);
        // Nothing else of the save was written; saving again, the officer's seen value stands.
        EXPECT_EQ(soruCevap(101002, 1).toString(), u"A"_s);
        // The screen now holds the stored C for question 1, so this save has just question 2 to
        // change and goes through.
        m.SetText(4, SUT_CEVAP1, u"D"_s);
        ASSERT_TRUE(kaydet());
        EXPECT_EQ(soruCevap(101001, 1).toString(), u"C"_s);
        EXPECT_EQ(soruCevap(101002, 1).toString(), u"D"_s);
    }
}
