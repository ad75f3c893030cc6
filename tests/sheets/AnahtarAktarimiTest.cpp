/*
 * Checks how an answer key gets into an exam, either from a workbook file or from another exam's
 * database. Workbook tests feed bytes or files to CalismaKitabi, which turns them into a Sayfa of
 * text rows. The import tests then load a grid from the exam, compare the sheet's subjects with
 * the exam's, test the cell lengths and write the block of the shown test into the grid. The copy
 * tests skip the sheet and move questions, topics and counts between two open exam databases.
 * Sheet rows and columns count from 1, while the lists behind them count from 0, so many index
 * expressions here are shifted by one.
 */
#include "sheets/AnahtarAktarimi.h"
#include "sheets/CalismaKitabi.h"
#include "sheets/CevapAnahtari.h"

#include "AnahtarFixture.h"
#include "XlsYazici.h"
#include "ExamFixture.h"

#include "core/Cp1254.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SpreadModel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace AnahtarIzgarasi;
using CalismaKitabi::Sayfa;

namespace {

// ---- Workbook reading ----------------------------------------------------------------------

TEST(CsvOkuma, SeparatorEncodingAndQuotes)
{
    struct Durum
    {
        const char *ad;
        QByteArray bytes;
        QList<QStringList> beklenen;
    };
    const QByteArray bom("\xEF\xBB\xBF");
    // Some literals are split in two because a hex escape swallows the hex digits after it: "\xE7"
    // followed directly by "e" would be read as one longer escape. The bytes DE DD D0 are Ş İ Ğ in
    // Windows-1254 and are not valid UTF-8, so the decoder has to fall back for them.
    const QList<Durum> durumlar = {
        {"semicolon from row 1, CR LF",
         "Ders;Konu\r\nT\xFCrk\xE7"
         "e;S\xF6zc\xFCk\r\n"_ba,
         {{u"Ders"_s, u"Konu"_s}, {u"Türkçe"_s, u"Sözcük"_s}}},
        {"comma, UTF-8 with BOM, LF",
         bom + "Ders,Konu\nFen Bilimleri,Işık\n",
         {{u"Ders"_s, u"Konu"_s}, {u"Fen Bilimleri"_s, u"Işık"_s}}},
        {"Windows-1254 letters", "A;\xDE\xDD\xD0\r\n", {{u"A"_s, u"ŞİĞ"_s}}},
        {"quoted separator, quote and line break; CR alone ends a row",
         "a;b\r\"x;y\";\"say \"\"3\"\"\";\"iki\nsat\xFDr\"\r",
         {{u"a"_s, u"b"_s}, {u"x;y"_s, u"say \"3\""_s, u"iki\nsatır"_s}}},
        {"commas inside a semicolon file stay in the field",
         "a;b\n1,5;2\n",
         {{u"a"_s, u"b"_s}, {u"1,5"_s, u"2"_s}}},
        {"empty cells and no last line end", "a;;c\n;;", {{u"a"_s, u""_s, u"c"_s}, {u""_s, u""_s, u""_s}}},
        {"unclosed quote reads to the end", "a;\"b\nc", {{u"a"_s, u"b\nc"_s}}},
        {"empty file", "", {}},
    };
    for (const Durum &d : durumlar) {
        // Neither separator nor encoding is passed in; both have to be found from the bytes alone.
        // The second argument only becomes the sheet's name.
        const Sayfa s = CalismaKitabi::CsvCoz(d.bytes, u"veri"_s);
        EXPECT_EQ(s.satirlar, d.beklenen) << d.ad;
        EXPECT_EQ(s.ad, u"veri"_s);
    }
}

TEST(CsvOkuma, CellOutsideTheSheetIsEmpty)
{
    // Row 2 has a single cell, so (2, 2) lies beyond a short row, (3, 1) beyond the last row, and
    // index 0 lies before the 1-based start. All of them must give an empty string instead of an
    // index error.
    const Sayfa s = CalismaKitabi::CsvCoz("a;b\nc\n", u"x"_s);
    EXPECT_EQ(s.hucre(1, 2), u"b"_s);
    EXPECT_EQ(s.hucre(2, 1), u"c"_s);
    EXPECT_EQ(s.hucre(2, 2), QString());
    EXPECT_EQ(s.hucre(3, 1), QString());
    EXPECT_EQ(s.hucre(0, 1), QString());
    EXPECT_EQ(s.hucre(1, 0), QString());
}

TEST(CalismaKitabiOkuma, BadOrForeignFilesAreRefusedWithoutACrash)
{
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    const QString dir = klasor.path();
    // Returns the full path of the written file. The QFile is destroyed on return, which flushes
    // and closes it before the reader opens the path. EXPECT is used because a fatal ASSERT cannot
    // stand in a function that returns a value.
    auto yaz = [&](const QString &ad, const QByteArray &b) {
        QFile f(dir + u"/"_s + ad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return f.fileName();
    };
    // An OLE header with nothing behind it, random bytes, and an empty file named .xls.
    QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    // 8 signature bytes and 504 filler bytes make 512, the size of a complete OLE header, so the
    // file is not refused merely for being too short.
    ole.append(QByteArray(504, '\xFF'));
    QByteArray rastgele;
    // The bytes come from a formula, so a failure repeats on the next run: i = 0 gives 13, i = 1
    // gives 7932 & 255 = 252.
    for (int i = 0; i < 4096; ++i)
        rastgele.append(char((i * 7919 + 13) & 0xFF));
    // The .xlsx file holds valid csv text, so it shows that content does not rescue another
    // extension. The last two paths are never created and stand for missing files.
    const QStringList yollar = {yaz(u"ole.xls"_s, ole), yaz(u"rastgele.xls"_s, rastgele),
                                yaz(u"bos.xls"_s, {}),  yaz(u"kitap.xlsx"_s, "a;b\n"),
                                dir + u"/yok.xls"_s,    dir + u"/yok.csv"_s};
    for (const QString &y : yollar) {
        Sayfa s;
        // A name left from before makes the check below meaningful: a failed read must clear the
        // sheet, not just leave it alone.
        s.ad = u"önce"_s;
        EXPECT_NE(CalismaKitabi::IlkSayfayiOku(y, s), CalismaKitabi::Okuma::Tamam) << y.toStdString();
        EXPECT_TRUE(s.ad.isEmpty());
        EXPECT_TRUE(s.satirlar.isEmpty());
    }
    Sayfa s;
    // The upper-case extension must be recognised too, and the sheet takes its name from the file
    // name without the extension.
    ASSERT_EQ(CalismaKitabi::IlkSayfayiOku(yaz(u"SinavKonulari.CSV"_s, "a;b\n"), s),
              CalismaKitabi::Okuma::Tamam);
    EXPECT_EQ(s.ad, u"SinavKonulari"_s);
    EXPECT_TRUE(s.csv);
    // A .csv file is one table: it is taken whatever the file is called.
    ASSERT_EQ(CalismaKitabi::IlkSayfayiOku(yaz(u"Cevap Anahtarı 2026.csv"_s, "a;b\n"), s),
              CalismaKitabi::Okuma::Tamam);
    EXPECT_EQ(s.ad, u"Cevap Anahtarı 2026"_s);
    EXPECT_TRUE(s.csv);
    EXPECT_TRUE(SayfaUygunMu(s));
}

// A .csv file far larger than any key (a dense one would hold millions of cells) is refused
// unread; the largest key there is, every topic name as long as it may be, is read.
TEST(CalismaKitabiOkuma, ACsvFarLargerThanAKeyIsRefusedUnread)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto yaz = [&](const QString &ad, const QByteArray &b) {
        QFile f(dir.filePath(ad));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
        return f.fileName();
    };
    // Two bytes per copy plus the line feed: with an even limit the file is exactly one byte over
    // it. The cells are as dense as they can be, one for every two bytes.
    QByteArray yogun = QByteArray("a;").repeated(CalismaKitabi::EN_COK_CSV_BAYT / 2) + "\n";
    Sayfa s;
    s.ad = u"önce"_s;
    EXPECT_EQ(CalismaKitabi::IlkSayfayiOku(yaz(u"yogun.csv"_s, yogun), s), CalismaKitabi::Okuma::CokBuyuk);
    EXPECT_TRUE(s.ad.isEmpty());
    EXPECT_TRUE(s.satirlar.isEmpty());

    // Ğ and ş take two bytes each in UTF-8, so a row is 24 + 1 + 510 + 9 + 102 + 2 = 648 bytes,
    // and 500 rows with the mark come to 324003. A lower size limit in the reader would start
    // refusing real keys here.
    QByteArray buyukAnahtar("\xEF\xBB\xBF");
    for (int w = 1; w <= 500; ++w)
        buyukAnahtar += u"Türk Dili ve Edebiyatı;%1;80;E;80;\"%2\"\r\n"_s.arg(QString(255, u'Ğ'))
                            .arg(QString(50, u'ş'))
                            .toUtf8();
    ASSERT_EQ(CalismaKitabi::IlkSayfayiOku(yaz(u"anahtar.csv"_s, buyukAnahtar), s),
              CalismaKitabi::Okuma::Tamam);
    EXPECT_EQ(s.satirlar.size(), 500);
    EXPECT_EQ(s.hucre(500, 2), QString(255, u'Ğ'));
}

// ---- Workbook into the key grid ------------------------------------------------------------

// A workbook of the subjects' rows as the key workbook lists them: A subject, B topic, C/D first
// panel position/answer, E/F second panel.
Sayfa kitap(const QList<KitapDersi> &dersler, const QString &ad = u"SinavKonulari"_s)
{
    Sayfa s;
    s.ad = ad;
    s.satirlar.append({u"Ders"_s, u"Konu"_s, u"A Sıra"_s, u"A Cevap"_s, u"B Sıra"_s, u"B Cevap"_s});
    // Holds the sheet row being filled. It starts on the heading and is raised before use, so the
    // first question is row 2 with "Konu 2" and "D2". A topic or answer that lands in the wrong
    // grid row therefore shows where it came from.
    int w = 1;
    for (const KitapDersi &d : dersler)
        for (int n = 1; n <= d.soruSayisi; ++n) {
            ++w;
            // The second panel runs backwards: in a subject of 40 questions, question 1 gets
            // position 1 in the first panel and 40 in the second, so swapped panels cannot go
            // unnoticed.
            s.satirlar.append({d.dersAd, u"Konu %1"_s.arg(w), QString::number(n), u"C"_s,
                               QString::number(d.soruSayisi + 1 - n), u"D%1"_s.arg(w)});
        }
    return s;
}

class KitapAktarimTest : public AnahtarTest
{
protected:
    // Builds and loads the grid of one test from the exam that db points to at that moment, using
    // the booklet and choice counts the fixture left in the globals. A test that needs another
    // exam must switch db before calling this.
    void kur(int testID)
    {
        g.setSinav({gSinavTuru, gKitapcikSayisi, gCevapSecenekSayisi});
        g.Duzenle();
        g.KitapcikBasliklariniHazirla();
        ASSERT_TRUE(g.SatirlariKur(*db, gAnaVeritabani, testID));
        ASSERT_TRUE(g.Yukle(*db));
    }
    // Snapshot of the whole grid, one string per row, for comparing before and after. Cells are
    // joined with a bar, so splitting a row again relies on no cell holding one.
    QStringList izgaraDokumu()
    {
        QStringList l;
        for (int r = 1; r <= m.MaxRows(); ++r) {
            QStringList v;
            for (int c = 1; c <= SUTUN_SAYISI; ++c)
                v << m.GetText(r, c);
            l << v.join(u'|');
        }
        return l;
    }
    // Must stay declared before g, which is built from it: members are initialised in the order of
    // their declaration.
    SpreadModel m;
    Izgara g{m, {}};
};

TEST(KitapSayfaAdi, OnlyTheThreeNamesAsWritten)
{
    for (const QString &ad : {u"SinavKonulari"_s, u"Sayfa1"_s, u"Sheet1"_s})
        EXPECT_TRUE(SayfaAdiUygunMu(ad)) << ad.toStdString();
    // Near misses: another case and a trailing blank must both fail, so the comparison neither
    // folds case nor trims.
    for (const QString &ad :
         {u"Veri"_s, u"veri"_s, u"sinavkonulari"_s, u"SinavKonulari "_s, u"sheet1"_s, QString()})
        EXPECT_FALSE(SayfaAdiUygunMu(ad)) << ad.toStdString();

    // The name rule is a workbook's; a .csv file has no worksheet of its own.
    for (const QString &ad : {u"Veri"_s, u"SinavKonulari"_s, QString()}) {
        Sayfa s;
        s.ad = ad;
        // Without the csv flag the sheet check gives the same result as the name rule; with it
        // set, even an empty name passes.
        EXPECT_EQ(SayfaUygunMu(s), SayfaAdiUygunMu(ad)) << ad.toStdString();
        s.csv = true;
        EXPECT_TRUE(SayfaUygunMu(s)) << ad.toStdString();
    }
}

TEST_F(KitapAktarimTest, YgsWorkbookFillsRowsThreeTo162)
{
    QList<KitapDersi> dersler;
    ASSERT_TRUE(KitapDersleri(*db, 1, dersler));
    ASSERT_EQ(dersler.size(), 4);
    EXPECT_EQ(dersler.first().dersAd, u"Türkçe"_s);
    kur(1);
    // The two rows above the questions plus 160 questions. Sheet row w therefore belongs to grid
    // row w + 1, since the sheet has only one heading row.
    ASSERT_EQ(m.MaxRows(), 162);

    // The same rows as an Excel workbook and as a .csv file read alike, as the user's files.
    const Sayfa yazilan = kitap(dersler);
    QStringList satirlar;
    // Joining without quotes works only as long as no cell holds a semicolon, a quote or a line
    // break.
    for (const QStringList &r : yazilan.satirlar)
        satirlar << r.join(u';');
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString xls = dir.filePath(u"SinavKonulari.xls"_s), csv = dir.filePath(u"SinavKonulari.csv"_s);
    ASSERT_TRUE(XlsYazici::yaz(xls, u"SinavKonulari"_s, yazilan.satirlar));
    {
        // The enclosing block ends the file's life, so its contents are on disk before the reader
        // opens it.
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Cp1254::encode(satirlar.join(u"\r\n"_s)));
    }
    Sayfa s, c;
    ASSERT_EQ(CalismaKitabi::IlkSayfayiOku(xls, s), CalismaKitabi::Okuma::Tamam);
    ASSERT_EQ(CalismaKitabi::IlkSayfayiOku(csv, c), CalismaKitabi::Okuma::Tamam);
    EXPECT_EQ(s.ad, u"SinavKonulari"_s);
    EXPECT_EQ(c.ad, u"SinavKonulari"_s);
    EXPECT_EQ(s.satirlar, yazilan.satirlar);
    EXPECT_EQ(c.satirlar, yazilan.satirlar);
    EXPECT_EQ(s.hucre(2, 3), u"1"_s); // a number cell as its digits
    ASSERT_TRUE(KitapDerslereUyuyorMu(s, dersler));

    // A workbook whose first sheet has another name is read, and its name refused.
    Sayfa veri;
    ASSERT_TRUE(XlsYazici::yaz(dir.filePath(u"Veri.xls"_s), u"Veri"_s, yazilan.satirlar));
    ASSERT_EQ(CalismaKitabi::IlkSayfayiOku(dir.filePath(u"Veri.xls"_s), veri), CalismaKitabi::Okuma::Tamam);
    EXPECT_EQ(veri.ad, u"Veri"_s);
    EXPECT_FALSE(SayfaUygunMu(veri));
    EXPECT_EQ(KitaptanYaz(s, dersler, 1, m), 160);
    // The edges of the subjects: 2 and 41 are the first and last rows of Türkçe with its 40
    // questions, 42 starts the next subject, and 161 is the last row.
    for (int w : {2, 41, 42, 161}) {
        const int r = w + 1;
        EXPECT_EQ(m.GetText(r, SUT_KONU_AD), s.hucre(w, 2)) << w;
        EXPECT_EQ(m.GetText(r, SUT_SIRA1), s.hucre(w, 3)) << w;
        EXPECT_EQ(m.GetText(r, SUT_CEVAP1), u"C"_s) << w;
        EXPECT_EQ(m.GetText(r, SUT_SIRA2), s.hucre(w, 5)) << w;
        EXPECT_EQ(m.GetText(r, SUT_CEVAP2), s.hucre(w, 6)) << w;
    }

    // A new topic typed in by the import becomes a topic of its subject on save.
    QString hata;
    ASSERT_TRUE(g.Kaydet(*db, 1, false, &hata)) << hata.toStdString();
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Konular WHERE DersID = 1 AND KonuAd = ?"_s, {u"Konu 2"_s}), 1);
    // A question's ID ends in two digits for the subject and three for its number. 101001 is
    // question 1 of subject 1, from sheet row 2; 104040 is question 40 of subject 4, from row 161,
    // whose second panel answer is "D161".
    EXPECT_EQ(soruCevap(101001, 1).toString(), u"C"_s);
    EXPECT_EQ(soruCevap(104040, 2).toString(), u"D161"_s);
}

TEST_F(KitapAktarimTest, RowsThatDoNotMatchTheSubjectsFailTheCheck)
{
    QList<KitapDersi> dersler;
    ASSERT_TRUE(KitapDersleri(*db, 1, dersler));
    struct Durum
    {
        const char *ad;
        std::function<void(Sayfa &)> boz;
    };
    // List index 40 is sheet row 41, the last one of the first subject. The inserted row is a copy
    // of sheet row 51, which belongs to the second subject, so it breaks the first subject's run
    // and pushes the later rows down by one.
    const QList<Durum> durumlar = {
        {"trailing blank on row 41", [](Sayfa &s) { s.satirlar[40][0] = u"Türkçe "_s; }},
        {"another case", [](Sayfa &s) { s.satirlar[1][0] = u"TÜRKÇE"_s; }},
        {"last row missing", [](Sayfa &s) { s.satirlar.removeLast(); }},
        {"last row's subject empty", [](Sayfa &s) { s.satirlar.last()[0].clear(); }},
        {"a row inserted inside a subject", [](Sayfa &s) { s.satirlar.insert(10, s.satirlar.at(50)); }},
    };
    for (const Durum &d : durumlar) {
        // A new workbook for each case, so that one case's damage does not make the next one fail
        // too.
        Sayfa s = kitap(dersler);
        d.boz(s);
        EXPECT_FALSE(KitapDerslereUyuyorMu(s, dersler)) << d.ad;
    }
    // Rows after the last subject and columns after F are not read.
    Sayfa s = kitap(dersler);
    s.satirlar.append({u"Fazla"_s});
    s.satirlar[5].append(u"G"_s);
    EXPECT_TRUE(KitapDerslereUyuyorMu(s, dersler));
}

TEST_F(KitapAktarimTest, LysWorkbookWritesOnlyTheShownTestsBlock)
{
    const int lys = addExam(2011, 2, 2);
    ASSERT_TRUE(KorvenModule::SinavAktifEt(lys));
    // Replaces the fixture's connection with one to the new exam. This has to come before
    // KitapDersleri and kur, which both read through db.
    db = KorvenModule::OpenSinavMDB(lys);
    ASSERT_TRUE(db);
    QList<KitapDersi> dersler;
    ASSERT_TRUE(KitapDersleri(*db, 2, dersler));
    QList<int> idler;
    int toplam = 0;
    for (const KitapDersi &d : dersler) {
        idler << d.dersID;
        toplam += d.soruSayisi;
    }
    ASSERT_EQ(idler.first(), 5);
    ASSERT_EQ(idler.last(), 15);
    EXPECT_EQ(toplam, 418);

    // The test holding Fizik, Kimya, Biyoloji (subjects 7 to 9).
    int testID = 0;
    // The test's ID is looked up through one of its subjects instead of being written down as a
    // number.
    for (const KitapDersi &d : dersler)
        if (d.dersID == 7)
            testID = d.testID;
    kur(testID);
    ASSERT_EQ(m.MaxRows(), 92);
    const QStringList once = izgaraDokumu();

    const Sayfa s = kitap(dersler);
    ASSERT_TRUE(KitapDerslereUyuyorMu(s, dersler));
    EXPECT_EQ(KitaptanYaz(s, dersler, testID, m), 90);
    // The workbook lists all 418 questions, but the grid shows one test of 90. The subjects before
    // it fill sheet rows 2 to 81, so its block is rows 82 to 171, landing in grid rows 3 to 92.
    EXPECT_EQ(m.GetText(3, SUT_KONU_AD), s.hucre(82, 2));
    EXPECT_EQ(m.GetText(92, SUT_CEVAP2), s.hucre(171, 6));
    EXPECT_EQ(m.GetText(92, SUT_CEVAP2), u"D171"_s);

    // Nothing but the five columns of rows 3 to 92 changed.
    const QStringList sonra = izgaraDokumu();
    ASSERT_EQ(once.size(), sonra.size());
    for (int r = 0; r < once.size(); ++r) {
        const QStringList a = once[r].split(u'|'), b = sonra[r].split(u'|');
        for (int c = 1; c <= SUTUN_SAYISI; ++c) {
            // r counts from 0 and grid rows from 1, hence r + 1. The columns left out of this
            // list, such as the open-ended mark, must survive the import, as must the two top
            // rows.
            const bool yazilir = r + 1 >= 3
                                 && (c == SUT_KONU_AD || c == SUT_SIRA1 || c == SUT_CEVAP1 || c == SUT_SIRA2
                                     || c == SUT_CEVAP2);
            if (!yazilir) {
                EXPECT_EQ(a[c - 1], b[c - 1]) << "row " << r + 1 << " col " << c;
            }
        }
    }
}

TEST_F(KitapAktarimTest, AGridShorterThanTheBlockIsNeverWrittenPast)
{
    QList<KitapDersi> dersler;
    ASSERT_TRUE(KitapDersleri(*db, 1, dersler));
    kur(1);
    m.SetMaxRows(50);
    // Grid rows 3 to 50 leave room for 48 questions. The writer has to stop there and return what
    // it really wrote, without enlarging the grid.
    EXPECT_EQ(KitaptanYaz(kitap(dersler), dersler, 1, m), 48);
    EXPECT_EQ(m.MaxRows(), 50);
}

// A cell that the key cannot keep is refused, naming it, before the grid is touched: a save
// would otherwise fail with the database engine's own words.
TEST_F(KitapAktarimTest, ACellTheKeyCannotKeepIsRefusedNamingItBeforeTheGridIsTouched)
{
    QList<KitapDersi> dersler;
    ASSERT_TRUE(KitapDersleri(*db, 1, dersler));
    kur(1);
    // Grid row 4 is sheet row 3. The mark raises the answer limit of that question from 5 to 50
    // characters, which is why the cases for row 3 below differ from those for row 2.
    m.SetText(4, SUT_ACIK_UCLU, u"1"_s); // the second question is open-ended
    struct Durum
    {
        int satir, sutun; // workbook cell
        QString metin;
        QString hata; // empty: it fits
    };
    // 10 * 1024 * 1024 is the 10485760 that the messages quote.
    const QString on = QString(10 * 1024 * 1024, u'x');
    // Most limits are tried from both sides: a topic of 255 characters fits and 256 does not, an
    // open-ended answer of 50 fits and 51 does not. The ş cases show that characters are counted,
    // not bytes. "  ABCDE  " is 9 characters long but counts as 5.
    const Durum durumlar[] = {
        {5, 2, on,
         u"Dosyanın 5. satırındaki B sütunu (konu adı) 10485760 karakter; bu bilgi en fazla 255 "
         u"karakter olabilir. Cevap anahtarı aktarılmadı."_s},
        {161, 2, QString(256, u'ş'), u"161. satırındaki B sütunu (konu adı) 256 karakter"_s},
        {161, 2, QString(255, u'ş'), {}},
        {2, 4, u"ABCDEF"_s, u"2. satırındaki D sütunu (cevap) 6 karakter; bu bilgi en fazla 5"_s},
        {2, 6, u"  ABCDE  "_s, {}}, // an answer is kept trimmed
        {3, 4, QString(50, u'7'), {}},
        {3, 6, QString(51, u'7'), u"3. satırındaki F sütunu (cevap) 51 karakter; bu bilgi en fazla 50"_s},
        {7, 3, u"1234567890"_s, u"7. satırındaki C sütunu (sıra) 10 karakter; bu bilgi en fazla 9"_s},
        {7, 5, on, u"7. satırındaki E sütunu (sıra) 10485760 karakter"_s},
    };
    const QStringList once = izgaraDokumu();
    for (const Durum &d : durumlar) {
        Sayfa s = kitap(dersler);
        s.satirlar[d.satir - 1][d.sutun - 1] = d.metin;
        const Result<void> r = KitapHucreleriniDenetle(s, dersler, 1, g);
        EXPECT_EQ(r.ok(), d.hata.isEmpty()) << d.satir << ":" << d.sutun;
        // For a cell that fits, hata is empty and is contained in whatever text comes back, so the
        // ok() check above decides those cases.
        EXPECT_TRUE(r.error().contains(d.hata)) << r.error().left(200).toStdString();
        EXPECT_EQ(izgaraDokumu(), once);
    }
    // A panel that shows no booklet is not saved, so its cells are not looked at; nor are cells
    // beyond the block (rows past the grid).
    Sayfa s = kitap(dersler);
    // Sheet row 2, column F: the second panel's answer to the first question.
    s.satirlar[1][5] = on;
    ASSERT_FALSE(KitapHucreleriniDenetle(s, dersler, 1, g).ok());
    // The booklet shown by a panel stands in grid row 1; clearing it switches the second panel
    // off, and the same oversized cell is then accepted.
    m.SetText(1, SUT_SIRA2, QString());
    EXPECT_TRUE(KitapHucreleriniDenetle(s, dersler, 1, g).ok());
    m.SetMaxRows(50);
    // Index 60 is sheet row 61, which would go to grid row 62, past the 50 rows that are left.
    s.satirlar[60][1] = on;
    EXPECT_TRUE(KitapHucreleriniDenetle(s, dersler, 1, g).ok());
}

// ---- Key copy from another exam --------------------------------------------------------------

class AnahtarKopyaTest : public AnahtarTest
{
protected:
    // Opens a second exam beside the active one. The two differ on purpose in questions, topics,
    // CevapID values and the question count of subject 1 (40 against 35), so a part that is not
    // copied shows up in a comparison.
    void SetUp() override
    {
        AnahtarTest::SetUp();
        kaynakID = addExam(2011, 7);
        kaynak = KorvenModule::OpenSinavMDB(kaynakID);
        ASSERT_TRUE(kaynak);
        // Active: two questions, topics 1 (own name) and 2 (only here), an open-ended answer.
        ASSERT_TRUE(db->exec(u"DELETE FROM Konular"_s));
        ASSERT_TRUE(db->exec(u"INSERT INTO Konular (KonuID, DersID, KonuKod, KonuAd) VALUES "
                             "(1, 1, '01', 'Eski Ad'), (2, 1, '02', 'Yalnız Burada')"_s));
        soruEkle(101001, 1, 1, u"A"_s);
        soruEkle(101002, 1, 2, u"B"_s);
        acikEkle(1, 1, 101003, 1, u"12"_s, 3);
        // Source: topic 1 renamed, topic 3 new, three questions with their own CevapIDs.
        ASSERT_TRUE(kaynak->exec(u"DELETE FROM Konular"_s));
        ASSERT_TRUE(kaynak->exec(u"INSERT INTO Konular (KonuID, DersID, KonuKod, KonuAd) VALUES "
                                 "(1, 1, '01', 'Kaynak Adı'), (3, 2, '01', 'Yeni')"_s));
        ASSERT_TRUE(kaynak->exec(u"UPDATE Dersler SET SoruSayisi = 35 WHERE DersID = 1"_s));
        ASSERT_TRUE(
            kaynak->exec(u"INSERT INTO Sorular (CevapID, SoruID, Kitapcik, DersID, SiraNo, Cevap, KonuID) "
                         "VALUES (70, 101001, 1, 1, 1, 'E', 1), (71, 101001, 2, 1, 4, 'D', 1), "
                         "(75, 102001, 1, 2, 1, 'A', 3)"_s));
    }
    void TearDown() override
    {
        // The source connection is closed before the base class takes down the exams, in the
        // reverse order of SetUp.
        kaynak.reset();
        AnahtarTest::TearDown();
    }
    // Takes the database as a parameter so that one query can be run on both exams and the results
    // compared. The lists are compared in order, so a query that may return several rows needs an
    // ORDER BY. NULL and empty text look alike in the result.
    QStringList dokum(Db &d, const QString &sql)
    {
        QStringList l;
        for (const DbRow &r : d.query(sql)) {
            QStringList v;
            for (const QVariant &x : r.values())
                v << x.toString();
            l << v.join(u'|');
        }
        return l;
    }
    int kaynakID = 0;
    std::unique_ptr<Db> kaynak;
};

TEST_F(AnahtarKopyaTest, ActiveKeyBecomesTheSourcesAndTopicsMerge)
{
    const QStringList acikOnce = dokum(*db, u"SELECT * FROM AcikUcluCevaplar"_s);
    const int ders2Once = sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s);
    QString hata;
    ASSERT_TRUE(AnahtariKopyala(*db, *kaynak, &hata)) << hata.toStdString();

    const QString sorular = u"SELECT * FROM Sorular ORDER BY CevapID"_s;
    // All columns are compared, CevapID included, so the copy must keep the source's IDs and not
    // let the database number the rows anew.
    EXPECT_EQ(dokum(*db, sorular), dokum(*kaynak, sorular));
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 3);
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 1"_s), 35);
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 2"_s), ders2Once);
    // Topics are merged by KonuID: 1 takes the source's name, 2 exists only in the active exam and
    // stays, 3 is added.
    EXPECT_EQ(dokum(*db, u"SELECT KonuID, DersID, KonuKod, KonuAd FROM Konular ORDER BY KonuID"_s),
              (QStringList{u"1|1|01|Kaynak Adı"_s, u"2|1|02|Yalnız Burada"_s, u"3|2|01|Yeni"_s}));
    EXPECT_EQ(dokum(*db, u"SELECT * FROM AcikUcluCevaplar"_s), acikOnce);
}

TEST_F(AnahtarKopyaTest, AFailureInTheMiddleLeavesTheActiveExamAsItWas)
{
    const QString konular = u"SELECT * FROM Konular ORDER BY KonuID"_s;
    const QStringList sorularOnce = sorularDokumu();
    const QStringList konularOnce = dokum(*db, konular);
    const int ders1Once = sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 1"_s);
    // The last question row the copy inserts is refused.
    ASSERT_TRUE(db->exec(u"CREATE TRIGGER engel BEFORE INSERT ON Sorular WHEN NEW.CevapID = 75 "
                         "BEGIN SELECT RAISE(ABORT, 'engel'); END"_s));
    QString hata;
    EXPECT_FALSE(AnahtariKopyala(*db, *kaynak, &hata));
    EXPECT_FALSE(hata.isEmpty());
    EXPECT_EQ(sorularDokumu(), sorularOnce);
    EXPECT_EQ(dokum(*db, konular), konularOnce);
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 1"_s), ders1Once);
}

// A source whose key would leave two questions of a subject at one place of a booklet (its own
// rows, or one of them beside the open-ended row the active exam keeps) is not copied: nothing is
// written and the place is named.
TEST_F(AnahtarKopyaTest, ASourceThatWouldLeaveTwoQuestionsAtOnePlaceIsNotCopied)
{
    struct Durum
    {
        const char *ad;
        QString satir;
        QString adlandirilan;
    };
    // In the first case question 4 takes position 4 of booklet 2, where the source already has
    // question 1. In the second, question 5 takes position 3 of booklet 1, held by open-ended
    // question 3 of the active exam. Booklets 1 and 2 appear as A and B in the message.
    const QList<Durum> durumlar = {
        {"two of the source's questions", u"(80, 101004, 2, 1, 4, 'C')"_s,
         u"Türkçe dersinin B kitapçığında 4. sırada iki soru var: 1. ve 4. sorular."_s},
        {"a question at the place of the open-ended question that stays", u"(80, 101005, 1, 1, 3, 'C')"_s,
         u"Türkçe dersinin A kitapçığında 3. sırada iki soru var: 3. ve 5. sorular."_s},
    };
    const QStringList sorularOnce = sorularDokumu();
    for (const Durum &d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Removes the row of the previous case, which uses the same CevapID; otherwise the insert
        // would clash or both conflicts would be present at once.
        ASSERT_TRUE(kaynak->exec(u"DELETE FROM Sorular WHERE CevapID = 80"_s));
        ASSERT_TRUE(kaynak->exec(
            u"INSERT INTO Sorular (CevapID, SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES "_s + d.satir));
        QString hata, reddi;
        // A refused key is reported through the last argument and leaves hata empty, so a caller
        // can tell it from a database failure.
        EXPECT_FALSE(AnahtariKopyala(*db, *kaynak, &hata, nullptr, &reddi));
        EXPECT_TRUE(hata.isEmpty());
        EXPECT_TRUE(reddi.contains(d.adlandirilan)) << reddi.toStdString();
        EXPECT_EQ(sorularDokumu(), sorularOnce);
        // 40 is the active exam's own count; 35 here would mean that part of the copy had been
        // written.
        EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 1"_s), 40);
    }
}

TEST_F(AnahtarKopyaTest, AnEmptySourceEmptiesTheKeyAndKeepsItsCounts)
{
    ASSERT_TRUE(kaynak->exec(u"DELETE FROM Sorular"_s));
    ASSERT_TRUE(AnahtariKopyala(*db, *kaynak));
    EXPECT_EQ(sayi(u"SELECT COUNT(*) FROM Sorular"_s), 0);
    // The count is the source's 35, not the active exam's former 40: counts are copied even when
    // there are no questions to go with them.
    EXPECT_EQ(sayi(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 1"_s), 35);
}

} // namespace
