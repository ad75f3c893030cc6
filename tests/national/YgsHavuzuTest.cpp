// The pool's listings, row texts, writes and the transfer of marked rows.

#include "ExamFixture.h"
#include "NationalFixture.h"
#include "core/Db.h"
#include "core/YgsSonucModule.h"
#include "national/YgsHavuzu.h"
#include "national/arYGSSonucListesi.h"
#include "reportengine/PageModel.h"
#include "../support/KesikMetinler.h"
#include "../support/ReferenceFile.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace Qt::StringLiterals;
using namespace YgsSonucModule;

namespace {

// Checks the functions that list, write, transfer and print the pool of national results, without
// opening a window. The pool tests seed records through the fixture, open a connection with
// havuz(), call a pool function on it and read the outcome back with poolValue() and poolCount().
// A row travels as kSutunSayisi strings: the mark in cell 0, the key in cell 1, the names next,
// then counts and nets, scores from cell 16 and the password in cell 23. The report tests build
// such rows by hand and give them straight to the printed list.
QStringList keys(const QList<HavuzSatiri> &rows)
{
    QStringList k;
    for (const HavuzSatiri &r : rows)
        k << r.value(1);
    return k;
}

// Gives null when the pool's file does not open, so a test asserts the pointer before it uses it.
// The caller owns the connection.
std::unique_ptr<Db> havuz()
{
    auto db = std::make_unique<Db>();
    if (!db->open(YgsSonucYolu()))
        return nullptr;
    return db;
}

} // namespace

// An SQL LIKE pattern would read _ and % as wildcards, and then "1_" or "1%" would also bring
// 12345678901 and 12300000000. Taken as themselves, each finds one record.
TEST_F(NationalTest, FiltersArePrefixMatchesWhoseSpecialCharactersMatchThemselves)
{
    addPool(u"12345678901"_s, u"Ali"_s, u"IŞIK"_s);
    addPool(u"12300000000"_s, u"Veli"_s, u"Kaya"_s);
    addPool(u"99123000000"_s, u"Ayşe"_s, u"Işıkçı"_s);
    addPool(u"1_2"_s, u"O'Neil"_s, u"Öz"_s);
    addPool(u"1%2"_s, u"O`Hara"_s, u"Öz"_s);
    auto pool = havuz();
    ASSERT_TRUE(pool);
    const struct
    {
        // Key, first name and surname, in that order. A blank field does not narrow the listing,
        // and filled ones must match together: "ay" with "ış" keeps Ayşe Işıkçı and drops Ali
        // IŞIK.
        HavuzFiltresi filter;
        // Compared in order, so each list also fixes the sorting by key. By character code % comes
        // before the digits and _ after them, which puts 1%2 first and 1_2 behind 12345678901.
        QStringList expected;
    } cases[] = {
        {{}, {u"1%2"_s, u"12300000000"_s, u"12345678901"_s, u"1_2"_s, u"99123000000"_s}},
        {{u"  "_s, u" "_s, {}}, {u"1%2"_s, u"12300000000"_s, u"12345678901"_s, u"1_2"_s, u"99123000000"_s}},
        {{u"123"_s, {}, {}}, {u"12300000000"_s, u"12345678901"_s}},
        {{u"1_"_s, {}, {}}, {u"1_2"_s}},
        {{u"1%"_s, {}, {}}, {u"1%2"_s}},
        {{{}, {}, u"ış"_s}, {u"12345678901"_s, u"99123000000"_s}},
        {{{}, u"ay"_s, u"ış"_s}, {u"99123000000"_s}},
        {{{}, u"O'"_s, {}}, {u"1%2"_s}}, // "'" searches as "`"
    };
    for (const auto &c : cases) {
        bool ok = false;
        // The listing needs no exam database, so null is passed for it. ok is checked apart from
        // the rows, so that a failed listing is not taken for a filter that found the wrong keys.
        const QList<HavuzSatiri> rows = YgsSonucListele(*pool, c.filter, nullptr, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(keys(rows), c.expected)
            << c.filter.tcKimlikNo.toStdString() << "|" << c.filter.adi.toStdString() << "|"
            << c.filter.soyadi.toStdString();
    }
}

TEST_F(NationalTest, RowsShowNumbersWithADecimalCommaAndTheExamStudentsPassword)
{
    addStudent(1, u"Ali"_s, u"Veli"_s, u"11111111111"_s, u"sifre1"_s);
    addStudent(2, u"Ali"_s, u"İkinci"_s, u"11111111111"_s, u"sifre2"_s);
    // The stored net disagrees with the counts on purpose: 10 right and 0 wrong would give 10,00,
    // so a cell reading -0,25 shows that the listing takes the net from the record. The spaces
    // around the name must be gone in the row.
    addPool(u"11111111111"_s, u" Ali "_s, u"Veli"_s, 10, 0, -0.25, 245.5);
    // A null count and a zero score in one record: the first must give an empty cell, the second
    // 0,000.
    addPool(u"22222222222"_s, u"Can"_s, u"Kaya"_s, QVariant(), 3, 9.25, 0.0);
    auto pool = havuz();
    ASSERT_TRUE(pool);
    auto exam = aktifSinavOku();
    ASSERT_TRUE(exam);
    const QList<HavuzSatiri> rows = YgsSonucListele(*pool, {}, exam.get());
    ASSERT_EQ(rows.size(), 2);
    for (const HavuzSatiri &r : rows)
        ASSERT_EQ(r.size(), kSutunSayisi);
    EXPECT_EQ(rows[0].mid(0, 7),
              (QStringList{u"0"_s, u"11111111111"_s, u"Ali"_s, u"Veli"_s, u"10"_s, u"0"_s, u"-0,25"_s}));
    // Scores are written with three decimals and nets with two, so 245.5 becomes 245,500 while
    // 9.25 stays 9,25.
    EXPECT_EQ(rows[0][16], u"245,500"_s);
    EXPECT_EQ(rows[0][17], QString());   // a null score is an empty cell
    EXPECT_EQ(rows[0][23], u"sifre1"_s); // the first student with the key
    EXPECT_EQ(rows[1][4], QString());    // null count
    EXPECT_EQ(rows[1][6], u"9,25"_s);
    EXPECT_EQ(rows[1][16], u"0,000"_s);
    EXPECT_EQ(rows[1][23], QString()); // no student has the key

    // A row rewritten for a key no student has loses the password it held.
    HavuzSatiri row = rows[0];
    row[0] = u"1"_s;
    // Refills a row in place from another record. The mark belongs to the user and not to the
    // record, so the 1 set above must survive, while the password is looked up again for the new
    // key.
    satirDoldur(row, *kayitBul(*pool, u"22222222222"_s), exam.get());
    EXPECT_EQ(row[0], u"1"_s);
    EXPECT_EQ(row[23], QString());
    // Without the exam's database the pool columns are still filled.
    const QList<HavuzSatiri> noExam = YgsSonucListele(*pool, {}, nullptr);
    EXPECT_EQ(noExam[0][2], u"Ali"_s);
    EXPECT_EQ(noExam[0][23], QString());
}

TEST_F(NationalTest, FetchedResultsAreWrittenKeepingThePassword)
{
    addPool(u"11111111111"_s, u"Eski"_s, u"Ad"_s, 1, 1, 0.75, 100.0, u"havuzsifre"_s);
    auto pool = havuz();
    ASSERT_TRUE(pool);
    // Puts a rank in the record that the answer below does not carry. A write that touched only
    // the values received would leave 77 standing.
    ASSERT_TRUE(pool->exec(u"UPDATE YgsSonuc SET Ygs3Sira = 77"_s));
    OsymSonuc s;
    // The values are four pairs of right and wrong counts, six scores, then the ranks, of which
    // only the first is given. One score has a decimal comma and the next a point, and the answer
    // must be accepted with both.
    ASSERT_TRUE(
        OsymCevabiCoz(osymCevabi(u"11111111111"_s, u"Ali Veli"_s,
                                 {u"10"_s, u"3"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s,
                                  u"245,123"_s, u"312.4567"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"5"_s}),
                      u"11111111111"_s, s));
    // The same call updates the record when the key exists and adds one when it does not, as with
    // 33333333333 on the next line; the count of 2 at the end depends on both.
    ASSERT_TRUE(sonucYaz(*pool, u"11111111111"_s, s));
    ASSERT_TRUE(sonucYaz(*pool, u"33333333333"_s, s));
    EXPECT_EQ(poolValue(u"11111111111"_s, u"OsymSifre"_s).toString(), u"havuzsifre"_s);
    EXPECT_EQ(poolValue(u"11111111111"_s, u"Adi"_s).toString(), u"Ali"_s);
    // The net is worked out from the counts, a quarter off for each wrong answer: 10 - 3/4 = 9.25.
    // The 0.75 seeded before must be replaced.
    EXPECT_DOUBLE_EQ(poolValue(u"11111111111"_s, u"TrkNet"_s).toDouble(), 9.25);
    EXPECT_DOUBLE_EQ(poolValue(u"11111111111"_s, u"Ygs1Puan"_s).toDouble(), 245.123);
    EXPECT_EQ(poolValue(u"11111111111"_s, u"Ygs3Sira"_s).toInt(), 0);
    EXPECT_EQ(poolValue(u"33333333333"_s, u"Ygs1Sira"_s).toInt(), 5);
    EXPECT_EQ(poolCount(), 2);
}

// kaydiYaz() takes the key the record was loaded with, empty for a new record, and the record to
// store, whose tc may differ. It refuses when the new key belongs to another record.
TEST_F(NationalTest, EditorSaveRefusesAUsedKeyAndRenamesKeepingThePassword)
{
    addPool(u"11111111111"_s, u"A"_s, u"B"_s, 1, 0, 1.0, 1.0, u"sifreA"_s);
    addPool(u"22222222222"_s, u"C"_s, u"D"_s);
    auto pool = havuz();
    ASSERT_TRUE(pool);
    HavuzKaydi k;
    k.tc = u"22222222222"_s;
    EXPECT_EQ(kaydiYaz(*pool, QString(), k), KayitSonucu::Kullanilmis);
    EXPECT_EQ(kaydiYaz(*pool, u"11111111111"_s, k), KayitSonucu::Kullanilmis);
    k.tc = u"33333333333"_s;
    k.adi = u"Yeni"_s;
    k.puan[0] = 95.25;
    ASSERT_EQ(kaydiYaz(*pool, u"11111111111"_s, k), KayitSonucu::Yazildi);
    // An invalid value means that no record has the key. Together with the count of 2 below, this
    // shows that the record was renamed and not copied.
    EXPECT_FALSE(poolValue(u"11111111111"_s, u"Adi"_s).isValid());
    EXPECT_EQ(poolValue(u"33333333333"_s, u"OsymSifre"_s).toString(), u"sifreA"_s);
    EXPECT_EQ(poolCount(), 2);
    // Unchanged key: no duplicate check, the same record.
    k.adi = u"Aynı"_s;
    ASSERT_EQ(kaydiYaz(*pool, u"33333333333"_s, k), KayitSonucu::Yazildi);
    EXPECT_EQ(poolValue(u"33333333333"_s, u"Adi"_s).toString(), u"Aynı"_s);
    // With true the whole part is padded to three digits, the form the editor's score boxes hold:
    // 95.25 becomes 095,250.
    EXPECT_EQ(puanMetni(poolValue(u"33333333333"_s, u"Ygs1Puan"_s), true), u"095,250"_s);
}

TEST(EditorConversions, CountsNetsAndScoreBoxes)
{
    // The number is read up to the first character that is not a digit, so "7a" counts as 7, and 7
    // - 2/4 gives 6,50.
    EXPECT_EQ(netKutusu(u"7a"_s, u"2"_s), u"6,50"_s);
    EXPECT_EQ(netKutusu(u"10"_s, u"3"_s), u"9,25"_s);
    EXPECT_EQ(netKutusu(u"0"_s, u"1"_s), u"-0,25"_s);
    EXPECT_EQ(netKutusu({}, {}), u"0,00"_s);
    EXPECT_DOUBLE_EQ(puanKutusu(u"312,456"_s), 312.456);
    // Underscores are the unfilled places of the score box. They are passed over, so a half-typed
    // score is still a number and an untouched box is 0.
    EXPECT_DOUBLE_EQ(puanKutusu(u"31_,___"_s), 31.0);
    EXPECT_DOUBLE_EQ(puanKutusu(u"___,___"_s), 0.0);
    EXPECT_EQ(puanMetni(312.5, true), u"312,500"_s);
    EXPECT_EQ(puanMetni(0.0, true), u"000,000"_s);
}

// The closing box counts the records written; a marked row without an identity number is left
// out, and named, not counted as transferred. A rolled-back transfer counts nothing.
TEST_F(NationalTest, TransferCountsTheRecordsWrittenAndNamesTheRowsLeftOut)
{
    // Builds a row with only the mark, key and names set. The other cells stay empty, which is
    // enough for a transfer without scores.
    auto row = [](const QString &mark, const QString &key, const QString &ad, const QString &soyad) {
        HavuzSatiri r(kSutunSayisi);
        r[0] = mark;
        r[1] = key;
        r[2] = ad;
        r[3] = soyad;
        return r;
    };
    auto pool = havuz();
    ASSERT_TRUE(pool);
    // Three rows are marked and two are written. The marked row with no key is left out without
    // failing the transfer, and the unmarked one with no key is not mentioned at all. "57" is a
    // usable key, for a key need not have 11 digits.
    const AktarimSonucu s = YgsHavuzunaAktar(
        *pool,
        {row(u"1"_s, u"22222222222"_s, u"Y"_s, u"Yeni"_s), row(u"1"_s, {}, u"Boş"_s, u"Kimlik"_s),
         row(u"0"_s, {}, u"İşaretsiz"_s, u"Satır"_s), row(u"1"_s, u"57"_s, u"Z"_s, u"Numaralı"_s)},
        false);
    ASSERT_TRUE(s.ok);
    EXPECT_EQ(s.isaretli, 3);
    EXPECT_EQ(s.yazilan, 2);
    EXPECT_EQ(poolCount(), 2);
    EXPECT_EQ(AktarimMesaji(s), u"2 İşaretli Öğrencinin Bilgisi AkTarıldı.\r\n\r\n1 işaretli öğrencinin T.C. "
                                u"Kimlik No'su olmadığı için bilgisi aktarılmadı:\r\nBoş Kimlik"_s);

    const AktarimSonucu hepsi =
        YgsHavuzunaAktar(*pool, {row(u"1"_s, u"33333333333"_s, u"A"_s, u"B"_s)}, false);
    EXPECT_EQ(AktarimMesaji(hepsi), u"1 İşaretli Öğrencinin Bilgisi AkTarıldı."_s);
    EXPECT_EQ(AktarimMesaji(YgsHavuzunaAktar(*pool, {row(u"0"_s, u"4"_s, u"A"_s, u"B"_s)}, false)),
              u"İşaretli Öğrenci Bulunamadığı İçin Aktarma İşlemi Yapılamadı."_s);

    // The first row would fit, but the 31-character surname in the second undoes it too. yazilan
    // must then be 0 and not 1, and the pool keeps the three records written above.
    const AktarimSonucu geri = YgsHavuzunaAktar(
        *pool,
        {row(u"1"_s, u"44444444444"_s, u"A"_s, u"B"_s), row(u"1"_s, u"5"_s, u"A"_s, QString(31, u'a'))},
        false);
    EXPECT_FALSE(geri.ok);
    EXPECT_EQ(geri.yazilan, 0);
    EXPECT_EQ(poolCount(), 3);
}

TEST_F(NationalTest, TransferWritesNamesOrScoresAndRollsBackOnARowThatDoesNotFit)
{
    addPool(u"11111111111"_s, u"X"_s, u"Eski"_s, 5, 1, 4.75, 200.0, u"xs"_s);
    auto row = [](const QString &mark, const QString &key, const QString &ad, const QString &soyad) {
        HavuzSatiri r(kSutunSayisi);
        r[0] = mark;
        r[1] = key;
        r[2] = ad;
        r[3] = soyad;
        return r;
    };
    auto pool = havuz();
    ASSERT_TRUE(pool);
    // A 31-character surname in the middle: nothing is written and the row is named.
    const QList<HavuzSatiri> bad = {row(u"1"_s, u"22222222222"_s, u"Y"_s, u"Yeni"_s),
                                    row(u"1"_s, u"57"_s, u"Z"_s, QString(31, u'a')),
                                    row(u"1"_s, u"11111111111"_s, u"X"_s, u"Değişti"_s)};
    const AktarimSonucu fail = YgsHavuzunaAktar(*pool, bad, false);
    EXPECT_FALSE(fail.ok);
    // Rows are numbered from 1, so 2 is the middle one.
    EXPECT_EQ(fail.hataliSatir, 2);
    EXPECT_EQ(fail.hataliAnahtar, u"57"_s);
    EXPECT_EQ(poolCount(), 1);
    EXPECT_EQ(poolValue(u"11111111111"_s, u"Soyadi"_s).toString(), u"Eski"_s);
    // A key over 11 characters is refused the same way, not cut.
    EXPECT_FALSE(YgsHavuzunaAktar(*pool, {row(u"1"_s, u"123456789012"_s, u"A"_s, u"B"_s)}, false).ok);

    // Names only: new records get every number 0, the unmarked row is left alone.
    const QList<HavuzSatiri> good = {row(u"0"_s, u"11111111111"_s, u"X"_s, u"Değişti"_s),
                                     row(u"1"_s, u"22222222222"_s, u"Y"_s, u"Yeni"_s),
                                     row(u"1"_s, u"57"_s, u"Z"_s, u"Numaralı"_s)};
    // The last argument tells whether the counts and scores are taken over as well as the names;
    // here they are not.
    const AktarimSonucu ok = YgsHavuzunaAktar(*pool, good, false);
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.isaretli, 2);
    EXPECT_EQ(poolValue(u"11111111111"_s, u"Soyadi"_s).toString(), u"Eski"_s);
    // The numbers of a new record are stored as 0. A null would be listed as an empty cell
    // instead.
    for (const QString &key : {u"22222222222"_s, u"57"_s})
        for (const QString &col : {u"TrkDogru"_s, u"FenNet"_s, u"Ygs6Puan"_s, u"Ygs1Sira"_s})
            EXPECT_EQ(poolValue(key, col), QVariant(0)) << key.toStdString() << col.toStdString();

    // With scores: counts and scores from the cells, the net computed, the password kept.
    HavuzSatiri s = row(u"1"_s, u"11111111111"_s, u"X"_s, u"Puanlı"_s);
    // The net's own cell, 6, is left empty, so the 25.75 checked below can only come from the
    // counts: 27 - 5/4.
    s[4] = u"27"_s;
    s[5] = u"5"_s;
    s[16] = u"098,500"_s;
    s[17] = u"312,457"_s;
    ASSERT_TRUE(YgsHavuzunaAktar(*pool, {s}, true).ok);
    EXPECT_DOUBLE_EQ(poolValue(u"11111111111"_s, u"TrkNet"_s).toDouble(), 25.75);
    EXPECT_DOUBLE_EQ(poolValue(u"11111111111"_s, u"Ygs1Puan"_s).toDouble(), 98.5);
    EXPECT_DOUBLE_EQ(poolValue(u"11111111111"_s, u"Ygs2Puan"_s).toDouble(), 312.457);
    EXPECT_EQ(poolValue(u"11111111111"_s, u"OsymSifre"_s).toString(), u"xs"_s);
}

// The program's reports lay out under its frame, whose margins the common database holds.
class PoolListReport : public CommonDbTest
{
};

TEST_F(PoolListReport, PrintsTheMarkedRowsNumberedWithoutMarkOrPassword)
{
    QList<HavuzSatiri> rows;
    for (int i = 1; i <= 10; ++i) {
        HavuzSatiri r(kSutunSayisi);
        // Marks on rows 3, 7 and 8 leave gaps, so a running number on the print differs from the
        // row's place in the list.
        r[0] = (i == 3 || i == 7 || i == 8) ? u"1"_s : u"0"_s;
        r[1] = u"1000000000%1"_s.arg(i % 10);
        r[2] = u"Ad%1"_s.arg(i);
        r[3] = u"Soyad%1"_s.arg(i);
        r[4] = u"10"_s;
        r[5] = u"3"_s;
        r[6] = u"9,25"_s;
        r[16] = u"245,500"_s;
        r[23] = u"GIZLISIFRE"_s;
        rows << r;
    }
    arYGSSonucListesi report(rows);
    ASSERT_TRUE(report.run());
    ASSERT_EQ(report.pages().count(), 1);
    EXPECT_EQ(report.pageSettings.orientation, PageOrientation::Landscape);
    const QString dump = report.pages().dump();
    // Checked apart from the reference, so that a reference recorded anew could not let the
    // password onto the page unnoticed.
    EXPECT_FALSE(dump.contains(u"GIZLISIFRE"_s));
    expectMatchesReference(report.pages(), u"arYGSSonucListesi"_s);
}

// The pool's list with the longest names the pool stores and the widest figures: no text is cut,
// none runs into another, none prints smaller than a report ever prints, and no name is broken
// within a word.
TEST_F(PoolListReport, PrintsTheLongestNamesWhole)
{
    QList<HavuzSatiri> rows;
    for (int i = 0; i < 2; ++i) {
        HavuzSatiri r(kSutunSayisi);
        r[hucre(kIsaret)] = u"1"_s;
        r[hucre(kTcKimlikNo)] = u"12345678901"_s;
        r[hucre(kAdi)] = u"MUHAMMED ABDÜLKADİR"_s;
        r[hucre(kSoyadi)] = u"YILDIRIMOĞLU"_s;
        for (int d = 0; d < 4; ++d) {
            // Each subject takes three cells, right, wrong and net, so d = 3 ends just before the
            // first score. The figures need not agree: 40 and 40 would give 30,00, but -10,00, the
            // net of 40 wrong answers alone, is wider.
            r[hucre(kIlkDers + 3 * d)] = u"40"_s;
            r[hucre(kIlkDers + 3 * d + 1)] = u"40"_s;
            r[hucre(kIlkDers + 3 * d + 2)] = u"-10,00"_s;
        }
        for (int p = 0; p < 6; ++p)
            r[hucre(kIlkPuan + p)] = u"499,999"_s;
        rows << r;
    }
    arYGSSonucListesi report(rows);
    ASSERT_TRUE(report.run());
    // The two first names are passed as separate words, so a line break between them is allowed
    // and one inside either is an error.
    const QStringList hatalar =
        yazimHatalari(report.pages())
        + bolunmusAdlar(report.pages(), {u"MUHAMMED"_s, u"ABDÜLKADİR"_s, u"YILDIRIMOĞLU"_s});
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
}
