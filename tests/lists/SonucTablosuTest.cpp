// The result spreadsheet: columns and headings, key slices and cancelled questions, the values
// of a student row with and without its stored rows, the sort under the heading row, and the
// sheet as the export writes it, with the rows' threads and without.

#include "IplikYok.h"
#include "PuanlanmisSinav.h"
#include "../reports/SonucListesiFixture.h"
#include "XlsxOkuyucu.h"

#include "core/Schema.h"
#include "core/XlsxSayfasi.h"
#include "lists/SayfaYazimi.h"
#include "lists/SonucTablosu.h"

#include <QTemporaryDir>

#include <optional>

using namespace Qt::StringLiterals;
using namespace SonucTablosu;

namespace {

// Shares one flow between the tests: soru, anahtar and cevapSatiri insert rows into the fixture's
// exam, olustur turns them into a grid, and satir and kolon read that grid back as text. The grid
// holds what the exam held when olustur ran, so a test inserts its rows first and calls olustur
// again after a change.
class SonucTablosuTest : public SonucListesiTest
{
protected:
    // The ID is built from subject, booklet and place: question 2 of booklet 1 in subject 5 gets
    // 105202. IDs stay distinct while the place is below 200 and the booklet at most 4; booklet 5
    // would run into the next subject's thousand.
    void soru(int ders, int sira, int kitapcik, const QVariant &cevap)
    {
        EXPECT_TRUE(db->exec(
            u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (?, ?, ?, ?, ?)"_s,
            {100000 + ders * 1000 + kitapcik * 200 + sira, kitapcik, ders, sira, cevap}))
            << db->lastError().toStdString();
    }
    // A whole key of `n` questions "ABCDE..." for a booklet.
    void anahtar(int ders, int n, int kitapcik)
    {
        // The letters repeat every five questions, so an expected key can be worked out from a
        // place: question 5 is E, 6 is A again and 29 is D.
        for (int i = 1; i <= n; ++i)
            soru(ders, i, kitapcik, QString(QChar(u'A' + (i - 1) % 5)));
    }
    // Stores the counts and the net as given, without checking that they agree, so a test can tell
    // a stored value from a computed one. The QVariant parameters let it store nulls and text as
    // well.
    void cevapSatiri(int id, int ders, const QVariant &kitapcik, const QVariant &dogru,
                     const QVariant &yanlis, const QVariant &bos, const QVariant &net,
                     const QVariant &cevaplar = {})
    {
        EXPECT_TRUE(
            db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Kitapcik, Dogru, Yanlis, Bos, Net, Cevaplar) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {id, ders, kitapcik, dogru, yanlis, bos, net, cevaplar}));
        // A row with a null net does not mark the exam; a test that needs the mark then has to set
        // it itself.
        if (!QVariant(net).isNull())
            puanlanmisIsaretle(*db);
    }
    QList<SinifListesi::Sinif> tumSiniflar()
    {
        QList<SinifListesi::Sinif> s;
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(SinifListesi::Oku(*db, s));
        return s;
    }
    // Builds the whole sheet for every class, with the sort.
    void olustur(bool sinifaGore = false, SonucSiralama siralama = SonucSiralama::Numara)
    {
        QString hata;
        // Fills the model and the heading row; the loading of the students' rows takes the same
        // model, so this step comes first and the sort last.
        ASSERT_TRUE(KolonlariHazirla(*db, gSinavTuru, kitapcik, model, grid, &hata)) << hata.toStdString();
        ASSERT_TRUE(OgrenciSatirlariniYukle(*db, model, tumSiniflar(), grid, &hata)) << hata.toStdString();
        SatirlariSirala(grid, sinifaGore, siralama);
    }
    // Both ends are included: satir(1, 1, 8) gives eight texts.
    QStringList satir(int r, int ilk, int son) const
    {
        QStringList out;
        for (int c = ilk; c <= son; ++c)
            out << grid.GetText(r, c);
        return out;
    }
    // Starts at row 2, so the heading is left out and the list has one entry for each student row.
    QStringList kolon(int c) const
    {
        QStringList out;
        for (int r = 2; r <= grid.MaxRows(); ++r)
            out << grid.GetText(r, c);
        return out;
    }

    // The number of booklets handed to KolonlariHazirla, not a booklet's number as in the
    // parameters of soru and cevapSatiri, which hide this field.
    int kitapcik = 2;
    Model model;
    SpreadModel grid;
};

TEST_F(SonucTablosuTest, YgsHeadingRowWithAMissingSubjectAndItsFormats)
{
    // One student is enough: row 1 shows the headings and row 2 the formats of the data cells.
    ogrenci(1, u"Ali"_s, u"Kaya"_s, u"10"_s, u"A"_s);
    olustur();
    // Nine subjects of eight columns: the exam has no subject 204, so it has no columns.
    ASSERT_EQ(grid.MaxCols(), 103);
    ASSERT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(satir(1, 1, 8),
              (QStringList{u"Numara"_s, u"Adı"_s, u"Soyadı"_s, u"Sınıf"_s, u"T.C.Kimlik\r\nNumarası"_s,
                           u"Cinsiyet"_s, u"Öğrenci\r\nCep Telefonu"_s, u"Veli\r\nCep Telefonu"_s}));
    EXPECT_EQ(satir(1, 9, 16),
              (QStringList{u"Türkçe\r\nKitapçık"_s, u"Türkçe\r\nSoru Sayısı"_s, u"Türkçe\r\nDoğru"_s,
                           u"Türkçe\r\nYanlış"_s, u"Türkçe\r\nBoş"_s, u"Türkçe\r\nNet"_s,
                           u"Türkçe\r\nCevap Anahtarı"_s, u"Türkçe\r\nÖğrenci Cevapları"_s}));
    // Felsefe (203) is followed by Fizik (401): no heading begins with the line break.
    EXPECT_EQ(grid.GetText(1, 49), u"Felsefe\r\nKitapçık"_s);
    EXPECT_EQ(grid.GetText(1, 57), u"Fizik\r\nKitapçık"_s);
    for (int c = 1; c <= grid.MaxCols(); ++c)
        EXPECT_FALSE(grid.GetText(1, c).startsWith(u"\r\n"_s)) << c;
    // Eight student columns and nine subjects of eight end at column 80. Six score types of three
    // columns then fill 81 to 98, which leaves 99 to 103 for the totals.
    EXPECT_EQ(satir(1, 81, 83),
              (QStringList{u"YGS-1\r\nPuanı"_s, u"YGS-1\r\nSınıf Sırası"_s, u"YGS-1\r\nKurum Sırası"_s}));
    EXPECT_EQ(satir(1, 99, 103),
              (QStringList{u"Toplam\r\nSoru Sayısı"_s, u"Toplam\r\nDoğru"_s, u"Toplam\r\nYanlış"_s,
                           u"Toplam\r\nBoş"_s, u"Toplam\r\nNet"_s}));
    for (int c : {1, 9, 103}) {
        EXPECT_TRUE(grid.GetBold(1, c));
        EXPECT_TRUE(grid.GetMultiLine(1, c));
        EXPECT_EQ(grid.GetCellType(1, c), SpreadModel::CellType::Text);
        EXPECT_EQ(grid.GetMaxLength(1, c), 100);
    }
    EXPECT_EQ(grid.GetRowHeight(1), 30);
    // Data formats of a student row.
    struct Bicim
    {
        int kolon;
        SpreadModel::CellType tur;
        // Decimals for a Number column, the longest text for a Text column; the loop below picks
        // the getter by the type.
        int uzunlukVeyaOndalik;
    };
    const Bicim bicimler[] = {{1, SpreadModel::CellType::Number, 0},  {5, SpreadModel::CellType::Text, 11},
                              {6, SpreadModel::CellType::Text, 10},   {9, SpreadModel::CellType::Text, 1},
                              {14, SpreadModel::CellType::Number, 2}, {15, SpreadModel::CellType::Text, 500},
                              {81, SpreadModel::CellType::Number, 3}, {82, SpreadModel::CellType::Number, 0},
                              {103, SpreadModel::CellType::Number, 2}};
    for (const Bicim &b : bicimler) {
        SCOPED_TRACE(b.kolon);
        EXPECT_EQ(grid.GetCellType(2, b.kolon), b.tur);
        EXPECT_FALSE(grid.GetBold(2, b.kolon));
        if (b.tur == SpreadModel::CellType::Number)
            EXPECT_EQ(grid.GetDecimals(2, b.kolon), b.uzunlukVeyaOndalik);
        else
            EXPECT_EQ(grid.GetMaxLength(2, b.kolon), b.uzunlukVeyaOndalik);
    }
}

TEST_F(SonucTablosuTest, LysHasNoDil3GroupAndSortsByClassSurnameNameNumber)
{
    // Comes before the students and olustur, so that the rows go into the LYS exam and gSinavTuru
    // selects its columns.
    lysSinavi();
    ogrenci(2, u"Cem"_s, u"Ak"_s, u"12"_s, u"F"_s);
    ogrenci(9, u"Ali"_s, u"Ak"_s, u"12"_s, u"F"_s);
    ogrenci(3, u"Ali"_s, u"Ak"_s, u"12"_s, u"F"_s);
    ogrenci(8, u"Zeki"_s, u"Ün"_s, u"12"_s, u"E"_s);
    ogrenci(1, u"Ece"_s, u"Bal"_s, u"12"_s, u"F"_s);
    olustur(true, SonucSiralama::Soyadi);
    // 8 + 13 * 8 = 112 columns come before the scores, 11 score types of three end at 145, and the
    // five totals end at 150. DIL-2 is the last type, so its group starts at 143.
    ASSERT_EQ(grid.MaxCols(), 150);
    EXPECT_EQ(grid.GetText(1, 143), u"DIL-2\r\nPuanı"_s);
    EXPECT_EQ(grid.GetText(1, 146), u"Toplam\r\nSoru Sayısı"_s);
    for (int c = 1; c <= 150; ++c)
        EXPECT_FALSE(grid.GetText(1, c).startsWith(u"DIL-3")) << c;
    EXPECT_EQ(grid.GetText(1, 9), u"Matematik\r\nKitapçık"_s);
    EXPECT_EQ(grid.GetText(1, 8 + 8 * 9 + 1), u"Psikoloji\r\nKitapçık"_s);
    // No columns for 1404: İngilizce follows Mantık.
    EXPECT_EQ(grid.GetText(1, 8 + 8 * 11 + 1), u"Mantık\r\nKitapçık"_s);
    EXPECT_EQ(grid.GetText(1, 8 + 8 * 12 + 1), u"İngilizce\r\nKitapçık"_s);
    // Each key decides only where the one before it ties: 8 leads through class 12E despite the
    // surname Ün, 3 and 9 share surname and name and go by number, Ali precedes Cem within Ak, and
    // Bal comes last.
    EXPECT_EQ(kolon(1), (QStringList{u"8"_s, u"3"_s, u"9"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(kolon(4), (QStringList{u"12E"_s, u"12F"_s, u"12F"_s, u"12F"_s, u"12F"_s}));
}

TEST_F(SonucTablosuTest, EverySortKeepsTheHeadingsInRowOne)
{
    ogrenci(3, u"Can"_s, u"Ak"_s, u"9"_s, u"B"_s);
    ogrenci(1, u"Bora"_s, u"Ek"_s, u"10"_s, u"A"_s);
    ogrenci(2, u"Ata"_s, u"Ek"_s, u"9"_s, u"B"_s);
    struct Case
    {
        bool sinif;
        SonucSiralama s;
        QStringList numaralar;
    };
    // Two students share class 9B and two the surname Ek, so a tie has to be broken in the surname
    // and class orders. By class, 10A comes before 9B, as text and not as the numbers 10 and 9.
    const Case cases[] = {{false, SonucSiralama::Numara, {u"1"_s, u"2"_s, u"3"_s}},
                          {false, SonucSiralama::Adi, {u"2"_s, u"1"_s, u"3"_s}},
                          {false, SonucSiralama::Soyadi, {u"3"_s, u"2"_s, u"1"_s}},
                          {true, SonucSiralama::Numara, {u"1"_s, u"2"_s, u"3"_s}},
                          {true, SonucSiralama::Adi, {u"1"_s, u"2"_s, u"3"_s}},
                          {true, SonucSiralama::Soyadi, {u"1"_s, u"3"_s, u"2"_s}}};
    for (const Case &c : cases) {
        // Shows which case failed: the sort's value, plus 10 when the sort is by class.
        SCOPED_TRACE(int(c.s) + (c.sinif ? 10 : 0));
        // Builds into the same grid six times; rows left from the case before would make the
        // number column longer than three.
        olustur(c.sinif, c.s);
        EXPECT_EQ(grid.GetText(1, 1), u"Numara"_s);
        EXPECT_TRUE(grid.GetBold(1, 1));
        EXPECT_EQ(kolon(1), c.numaralar);
        // The number format still has to be on the first data row after the sort, just as the bold
        // heading stays in row 1.
        EXPECT_EQ(grid.GetCellType(2, 1), SpreadModel::CellType::Number);
    }
}

TEST_F(SonucTablosuTest, KeySlicesFollowTheSubSubjectsBeforeThem)
{
    const QList<int> ygs = Dersler(1);
    // One question count for each subject, in the order of Dersler. A Dilim holds the subject
    // whose key is cut, then the first and last question, both included.
    const QList<Dilim> d = Dilimler(ygs, {40, 28, 12, 17, 13, 10, 0, 14, 13, 13});
    EXPECT_EQ(d[0], (Dilim{1, 1, 40}));
    // The 28 questions before it in the same key take places 1 to 28, so these 12 take 29 to 40.
    EXPECT_EQ(d[2], (Dilim{3, 29, 40}));
    EXPECT_EQ(d[5], (Dilim{2, 31, 40}));
    // With 17 + 13 + 10 = 40 questions before it, a count of 0 gives first 41 and last 40: a slice
    // whose end lies before its start is empty.
    EXPECT_EQ(d[6], (Dilim{2, 41, 40})); // 204 without questions
    // Counting starts again with each key: 14 + 13 = 27 questions come before this one in key 4,
    // so it starts at 28.
    EXPECT_EQ(d[9], (Dilim{4, 28, 40}));
    const QList<Dilim> l = Dilimler(Dersler(2), {50, 30, 30, 30, 30, 56, 24, 44, 14, 10, 0, 10, 5, 80});
    EXPECT_EQ(l[1], (Dilim{6, 1, 30}));
    EXPECT_EQ(l[11], (Dilim{14, 11, 20})); // 1403 after 1401 and an empty 1402
    EXPECT_EQ(l[12], (Dilim{14, 21, 25}));
    EXPECT_EQ(l[13], (Dilim{15, 1, 80}));
}

TEST_F(SonucTablosuTest, CancelledQuestionsBookletsAndKeys)
{
    struct Case
    {
        const char *ad;
        int turu;
        int kitapcik;   // booklet of the odd key at question 5
        QString cevap;  // the odd key
        int sayilan;    // counted questions of the subject
        QChar anahtar5; // question 5 in the key of booklet 1 (A)
    };
    const Case cases[] = {
        {"booklet A İ", 1, 1, u"İ"_s, 39, u'İ'},          {"booklet A I", 1, 1, u"I"_s, 39, u'I'},
        {"booklet B only", 1, 2, u"İ"_s, 40, u'E'},       {"lower-case i", 1, 1, u"i"_s, 40, u'i'},
        {"YGS takes the first", 1, 1, u"AB"_s, 40, u'A'}, {"blank key", 1, 1, QString(), 40, u' '},
        {"LYS leaves a blank", 2, 1, u"AB"_s, 50, u' '},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ad);
        // The LYS case comes last: it makes an LYS exam the active one.
        if (c.turu == 2 && gSinavTuru != 2)
            lysSinavi();
        // Subject 5 heads the LYS columns as subject 1 heads those of YGS, so the column numbers
        // 9, 10, 15 and 16 below hold for both exams.
        const int ders = c.turu == 2 ? 5 : 1;
        const int n = c.turu == 2 ? 50 : 40;
        // Each case inserts the same question IDs and student numbers again; students left from
        // the case before would break the count of seven rows.
        ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s));
        ASSERT_TRUE(db->exec(u"DELETE FROM Cevaplar"_s));
        ASSERT_TRUE(db->exec(u"DELETE FROM Ogrenciler"_s));
        for (int k = 1; k <= 2; ++k)
            for (int i = 1; i <= n; ++i)
                soru(ders, i, k,
                     i == 5 && k == c.kitapcik ? QVariant(c.cevap)
                                               : QVariant(QString(QChar(u'A' + (i - 1) % 5))));
        // Two valid booklets, then 0, one above the count of 2, and a text that is no number. The
        // last three read as A in the booklet column but get no key.
        const QVariant kitapciklar[] = {1, 2, 0, 3, u"x"_s};
        for (int s = 0; s < 5; ++s)
            cevapSatiri(ogrenci(s + 1, u"Ad"_s, u"Soyad"_s, u"10"_s, u"A"_s), ders, kitapciklar[s], 10, 5, 3,
                        8.75, u"ABCDE"_s);
        // Has no Cevaplar row: the booklet cell is empty while the question count is 0.
        ogrenci(6, u"Yok"_s, u"Satir"_s, u"10"_s, u"A"_s);
        olustur();
        ASSERT_EQ(grid.MaxRows(), 7);
        EXPECT_EQ(kolon(9), (QStringList{u"A"_s, u"B"_s, u"A"_s, u"A"_s, u"A"_s, QString()}));
        const QString s = QString::number(c.sayilan);
        // The count comes from booklet A for every student with a row, including the one with
        // booklet B; the "booklet B only" case shows it by staying at 40.
        EXPECT_EQ(kolon(10), (QStringList{s, s, s, s, s, u"0"_s}));
        const QString a = grid.GetText(2, 15);
        ASSERT_EQ(a.size(), n);
        EXPECT_EQ(a[4], c.anahtar5);
        // Question 6 still stands in the sixth place, so a blank or two-letter key at question 5
        // takes exactly one character.
        EXPECT_EQ(a[5], u'A');
        EXPECT_EQ(grid.GetText(3, 15).size(), n); // booklet B's key
        for (int r = 4; r <= 7; ++r)
            EXPECT_EQ(grid.GetText(r, 15), QString()) << r; // booklet 0, 3 of 2, not a number, no row
        EXPECT_EQ(grid.GetText(2, 16), u"ABCDE"_s);
    }
}

// Questions 1 and 2 of Matematik had a key in both booklets when their open-ended box was ticked
// for booklet A (question 1 only for booklet B): the key a student was marked against leaves
// their places blank, and a cancel key at such a place cancels nothing.
TEST_F(SonucTablosuTest, OpenEndedQuestionsLeaveTheirPlacesInTheKeyBlank)
{
    lysSinavi();
    ASSERT_TRUE(db->tableExists(u"AcikUcluCevaplar"_s)
                || Schema::createExamActivationTable(*db, u"AcikUcluCevaplar"_s));
    // Both booklets get whole keys first, so the blanks expected below can come only from the
    // AcikUcluCevaplar rows.
    anahtar(5, 50, 1);
    anahtar(5, 50, 2);
    // A cancel key at a place that is open-ended in booklet A; without that row the count would
    // drop to 49.
    ASSERT_TRUE(db->exec(u"UPDATE Sorular SET Cevap = 'İ' WHERE Kitapcik = 1 AND SiraNo = 2"_s));
    // Repeats the ID formula of soru for subject 5, so the two have to change together.
    const auto soruId = [](int kitapcik, int sira) { return 100000 + 5000 + kitapcik * 200 + sira; };
    ASSERT_TRUE(db->exec(u"INSERT INTO AcikUcluCevaplar (DersID, Kitapcik, SoruID, SiraNo, Cevap) VALUES "
                         "(5, 1, ?, 1, '12'), (5, 1, ?, 2, '7'), (5, 2, ?, 1, '12')"_s,
                         {soruId(1, 1), soruId(1, 2), soruId(2, 1)}));
    cevapSatiri(ogrenci(1, u"Ad"_s, u"Soyad"_s, u"10"_s, u"A"_s), 5, 1, 48, 0, 0, 48.0, u"ABCDE"_s);
    cevapSatiri(ogrenci(2, u"Ad"_s, u"Soyad"_s, u"10"_s, u"A"_s), 5, 2, 49, 0, 0, 49.0, u"ABCDE"_s);
    olustur();
    ASSERT_EQ(grid.MaxRows(), 3);
    EXPECT_EQ(kolon(10), (QStringList{u"50"_s, u"50"_s}));
    // Booklet A has rows for questions 1 and 2 and loses both letters; booklet B has one for
    // question 1 only and keeps its B.
    EXPECT_EQ(grid.GetText(2, 15).left(5), u"  CDE"_s);
    EXPECT_EQ(grid.GetText(3, 15).left(5), u" BCDE"_s);
}

TEST_F(SonucTablosuTest, MissingRowsGiveTheFixedValuesAndTheFileHoldsWhatWasWritten)
{
    // Set before olustur, which passes it on as the booklet count.
    kitapcik = 1;
    anahtar(3, 40, 1);
    // The class name holds a single quote, which has to come through the loading of the rows and
    // the file unchanged.
    const int a = ogrenci(7, u"Ali"_s, u"Kaya"_s, u"9'"_s, u"A"_s, u"5551"_s);
    cevapSatiri(a, 301, 1, 2, 13, 13, -1.25);
    // Six right and two wrong would give 5.5, but 0.0 is stored. The cell shows 0.00 and the total
    // stays at -1.25, so the stored net is used and not worked out again.
    cevapSatiri(a, 302, 1, 6, 2, 4, 0.0);
    puan(a, 2, 188.5, 7, 1200);
    // Neither score nor ranks are numbers: the score cell falls back to 0.000 and the rank cells
    // stay empty.
    puan(a, 3, u"x"_s, u"y"_s, QVariant());
    olustur();
    ASSERT_EQ(grid.MaxRows(), 2);
    EXPECT_EQ(satir(2, 1, 8), (QStringList{u"7"_s, u"Ali"_s, u"Kaya"_s, u"9'A"_s, u"1234"_s, QString(),
                                           u"5551"_s, QString()}));
    // Türkçe without a Cevaplar row.
    EXPECT_EQ(satir(2, 9, 16),
              (QStringList{QString(), u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0.00"_s, QString(), QString()}));
    EXPECT_EQ(satir(2, 17, 22), (QStringList{u"A"_s, u"28"_s, u"2"_s, u"13"_s, u"13"_s, u"-1.25"_s}));
    EXPECT_EQ(grid.GetText(2, 23), u"ABCDEABCDEABCDEABCDEABCDEABC"_s);
    // Question 29 is the first of this slice, and (29 - 1) % 5 = 3 makes its letter D.
    EXPECT_EQ(grid.GetText(2, 31), u"DEABCDEABCDE"_s); // questions 29 to 40 of Temel Matematik
    EXPECT_EQ(grid.GetText(2, 30), u"0.00"_s);
    // Scores: no row for type 1, a row for 2, a row without numbers for 3.
    EXPECT_EQ(satir(2, 81, 89), (QStringList{u"0.000"_s, QString(), QString(), u"188.500"_s, u"7"_s,
                                             u"1200"_s, u"0.000"_s, QString(), QString()}));
    // The text for an absent row differs from the one for an unreadable score, though both cells
    // above show 0.000.
    EXPECT_EQ(PuanMetni(nullptr), u"000.000"_s);
    const QVariant bosPuan = u"x"_s;
    EXPECT_EQ(PuanMetni(&bosPuan), u"0"_s);
    // Totals over 301 and 302 only.
    EXPECT_EQ(satir(2, 99, 103), (QStringList{u"40"_s, u"8"_s, u"15"_s, u"17"_s, u"-1.25"_s}));

    QTemporaryDir dir;
    const QString dosya = dir.filePath(u"sonuc.xlsx"_s);
    ASSERT_TRUE(grid.ExportXlsx(dosya, u"KORVEN"_s));
    const XlsxOkuyucu::Sayfa sayfa = XlsxOkuyucu::oku(dosya);
    EXPECT_EQ(sayfa.ad, u"KORVEN"_s);
    EXPECT_EQ(sayfa.satirSayisi(), 2);
    EXPECT_EQ(sayfa.hucre(1, 9), u"Türkçe\r\nKitapçık"_s);
    EXPECT_EQ(sayfa.hucre(2, 1), u"7"_s);
    EXPECT_EQ(sayfa.hucre(2, 4), u"9'A"_s);
    EXPECT_EQ(sayfa.hucre(2, 22), u"-1.25"_s);
    EXPECT_EQ(sayfa.hucre(2, 86), u"1200"_s);
    // The file stores the bare number, so the grid's 0.000 comes back as 0; the three decimals are
    // only the cell's format.
    EXPECT_EQ(sayfa.hucre(2, 81), u"0"_s);
    EXPECT_EQ(sayfa.hucre(2, 103), u"-1.25"_s);
}

// Where no thread can be had the export's sheet is filled and its file written on the window's
// thread, before the window goes on, with the cells the threads write: every block of both row
// makers. With a thread the file waits for the window's go-ahead.
TEST_F(SonucTablosuTest, WhereNoThreadCanBeHadTheSheetIsWrittenBeforeTheWindowGoesOn)
{
    kitapcik = 1;
    anahtar(1, 20, 1);
    // More students than one reading block holds, so the rows can't all come from a single block.
    const qsizetype n = SonucTablosu::OkumaBlogu + 90; // a block for each row maker
    ASSERT_TRUE(db->write([&] {
        for (int i = 1; i <= n; ++i) {
            EXPECT_TRUE(db->exec(u"INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo) "
                                 "VALUES (?, ?, 'Us', '10', ?, '1234')"_s,
                                 {i, u"Ad%1"_s.arg(i), i % 2 ? u"A"_s : u"B"_s}));
            const int id = int(db->lastInsertId());
            EXPECT_TRUE(
                db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Kitapcik, Dogru, Yanlis, Bos, Net, "
                         "Cevaplar) VALUES (?, 1, 1, ?, 3, 0, ?, 'ABCDE')"_s,
                         {id, i % 18, i / 4.0}));
            // Sevenths don't end in decimal notation, so a difference in rounding between the two
            // runs would show in the cells.
            EXPECT_TRUE(db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum) "
                                 "VALUES (?, 1, ?, ?, ?)"_s,
                                 {id, 100 + i / 7.0, i % 30, i}));
        }
        return true;
    }));
    puanlanmisIsaretle(*db);
    sonuclariKaydet(*db);
    // SayfaYazimi is given the model, the sorted students and the decimals ready-made, so they are
    // prepared here without a grid.
    ASSERT_TRUE(ModeliOku(*db, gSinavTuru, kitapcik, model));
    QList<Ogrenci> ogrenciler;
    ASSERT_TRUE(OgrencileriOku(*db, tumSiniflar(), ogrenciler));
    ASSERT_EQ(ogrenciler.size(), n);
    Sirala(ogrenciler, false, SonucSiralama::Numara);
    // Indexed by the 1-based column, hence one entry more than there are columns; -1 marks a
    // column that is not a number.
    QList<int> ondaliklar(model.kolonSayisi() + 1, -1);
    for (int c = 1; c <= model.kolonSayisi(); ++c)
        if (const KolonBicimi b = Bicim(model, c); b.sayi)
            ondaliklar[c] = b.ondalik;
    const QStringList basliklar = Basliklar(model);

    QTemporaryDir dir;
    // The cells of the first pass, against which the second is compared, so the pass with threads
    // has to run first.
    QHash<QString, QString> ilk;
    for (const bool iplikVar : {true, false}) {
        SCOPED_TRACE(iplikVar ? "threads to be had" : "no thread to be had");
        const QString yol = dir.filePath(iplikVar ? u"iplikli.xlsx"_s : u"ipliksiz.xlsx"_s);
        auto sayfa = std::make_unique<XlsxSayfasi>();
        QString hata;
        ASSERT_TRUE(sayfa->ac(yol, u"KORVEN"_s, &hata)) << hata.toStdString();
        // XlsxSayfasi counts rows and columns from 0, the reader below from 1. The headings go in
        // here because the sheet is moved into yazim afterwards.
        for (int c = 0; c < basliklar.size(); ++c)
            sayfa->metin(0, c, basliklar[c], true);
        // Declared before yazim, so it is destroyed after it and stays in force for the whole of
        // the writing.
        std::optional<IplikYok> yok;
        if (!iplikVar)
            yok.emplace();
        SayfaYazimi yazim(std::move(sayfa), db->path(), model, ogrenciler, ondaliklar);
        // Without a thread the work is finished when the constructor returns. With one it can't be
        // finished yet, however fast the rows are made, because the file waits for dosyayaGec.
        EXPECT_EQ(yazim.bekle(0), !iplikVar);
        yazim.dosyayaGec();
        // The result, the error text and the row count are read only once bekle has reported the
        // end.
        while (!yazim.bekle(10)) {
        }
        ASSERT_EQ(yazim.sonuc(), SayfaYazimi::Sonuc::Yazildi) << yazim.hata().toStdString();
        EXPECT_EQ(yazim.yazilan(), n);
        const XlsxOkuyucu::Sayfa okunan = XlsxOkuyucu::oku(yol);
        EXPECT_EQ(okunan.satirSayisi(), n + 1);
        // The sort by number puts student i in row i + 1, below the heading, so the last row has
        // to name student n.
        EXPECT_EQ(okunan.hucre(n + 1, 2), u"Ad%1"_s.arg(n));
        if (iplikVar)
            ilk = okunan.hucreler;
        else
            EXPECT_TRUE(okunan.hucreler == ilk);
    }
}

} // namespace
