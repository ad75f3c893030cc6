/*
 * Checks how exam settings and the link to the YGS scores are stored in an exam database, in
 * YGS_puan.ini and in global variables. A test fills an ExamSettings or a YGSBaglantisi::Kayit,
 * saves it and reads the result back through SQL, the file or Yukle. The link's mode decides what
 * a save touches: fixed nets, a list of marked exams, or manual scores that go both to the file
 * and to the LYSSabitPuan table. A refused or failed save must leave the stored values, the file
 * and the globals as they were.
 */
#include "definition/SinavAyarlari.h"
#include "definition/YGSBaglantisi.h"

#include "ProgramFolderFixture.h"
#include "core/Cp1254.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Db.h"
#include "core/Schema.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every test gets its own exam database, built from the template in the program folder. The
// globals live outside it, so a test that depends on one sets it itself or through the call under
// test.
class AyarTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        // The override replaces the base version, so the folder is only set up if it is called
        // here, before the first use of path().
        ProgramFolderTest::SetUp();
        // This writes the file that the next line opens. A failed ASSERT in SetUp makes GoogleTest
        // skip the test body, so no test runs on a half-built database.
        ASSERT_TRUE(Schema::writeExamTemplate(path(u"sinav.db"_s)));
        ASSERT_TRUE(db.open(path(u"sinav.db"_s)));
        ASSERT_TRUE(Schema::createExamActivationTables(db));
    }
    QString deger(int alan) { return KorvenModule::GenelDegerOku(alan, &db); }
    // Tells an update in place from a second row for the same field, which reading the value alone
    // would not show.
    int satirSayisi(int alan)
    {
        return db.scalar(u"SELECT COUNT(*) FROM GenelDegerler WHERE AlanID = ?"_s, {alan}).toInt();
    }
    Db db;
};

TEST_F(AyarTest, SettingsAreStoredAsPlainTextWithGlobals)
{
    // The label is changed by hand to show that a save writes the value and leaves AlanAd alone.
    ASSERT_TRUE(db.exec(u"UPDATE GenelDegerler SET AlanAd = 'Kitapçık' WHERE AlanID = 2"_s));
    // With row 16 gone, the save also has to cope with a field that has no row yet.
    ASSERT_TRUE(db.exec(u"DELETE FROM GenelDegerler WHERE AlanID = 16"_s));
    KorvenModule::ExamSettings a;
    a.sinifSeviyesi = 12;
    a.kitapcikSayisi = 4;
    a.optikFormID = 2;
    a.cevapSecenekSayisi = 5;
    a.yanlisDogruOrani = 4;
    a.hesapSekli = 2;
    a.yDilSinavi = true;
    a.ogrencilerGetirmeSekli = OGRENCI_KURUM_DATASINDAN;
    // Unlike the trimmed names of other records, the folder path is stored with its spaces.
    a.kurumDataYolu = u" /veri/kurum "_s;
    // The number loses its leading zeros here, before the save, so the stored text is "7".
    a.aktarilacakSinavNo = u"007"_s.toInt();
    a.kurumEslestirmeSekli = ESLESTIRME_NUMARA_AD_SOYAD;
    // Fills the globals, while AyarlariYaz writes the rows; the checks below look at both.
    KorvenModule::applyExamSettings(a);
    ASSERT_TRUE(SinavAyarlari::AyarlariYaz(db, a));

    // True is stored as -1 and false as 0, as the second save shows.
    EXPECT_EQ(deger(GD_YDIL_SINAVI), u"-1"_s);
    EXPECT_EQ(deger(GD_AKTARILACAK_SINAV_NO), u"7"_s);
    EXPECT_EQ(satirSayisi(GD_AKTARILACAK_SINAV_NO), 1);
    EXPECT_EQ(deger(GD_KITAPCIK_SAYISI), u"4"_s);
    EXPECT_EQ(db.scalar(u"SELECT AlanAd FROM GenelDegerler WHERE AlanID = 2"_s).toString(), u"Kitapçık"_s);
    EXPECT_EQ(db.scalar(u"SELECT AlanDeger FROM GenelDegerler WHERE AlanID = 6"_s).toString(),
              u" /veri/kurum "_s);
    EXPECT_EQ(deger(GD_KURUM_ESLESTIRME), u"2"_s);
    EXPECT_EQ(gKitapcikSayisi, 4);
    EXPECT_TRUE(gYDilSinavi);

    a.yDilSinavi = false;
    ASSERT_TRUE(SinavAyarlari::AyarlariYaz(db, a));
    EXPECT_EQ(deger(GD_YDIL_SINAVI), u"0"_s);
    // This call gets no database; the 7 comes from the settings applied earlier.
    EXPECT_EQ(KorvenModule::currentExamSettings().aktarilacakSinavNo, 7);
}

TEST_F(AyarTest, CourseFolderNeedsOneOfTheTwoDatabases)
{
    // The content is no real database, so the file name alone makes the folder valid. A folder
    // with other files and one that does not exist are both refused.
    writeFile(u"kurum1/ogrenci.mdb"_s, "x");
    writeFile(u"kurum2/baska.txt"_s, "x");
    EXPECT_TRUE(SinavAyarlari::KurumDataKlasoruGecerli(path(u"kurum1"_s)));
    EXPECT_FALSE(SinavAyarlari::KurumDataKlasoruGecerli(path(u"kurum2"_s)));
    EXPECT_FALSE(SinavAyarlari::KurumDataKlasoruGecerli(path(u"yok"_s)));
}

TEST_F(AyarTest, NetBoxesAreStoredWithPromptsAsZeros)
{
    // Each "_" turns into a 0 at its own place and no digit moves: "12_.50" is 120.50, not 12.50.
    // The result stays text, so "012.50" keeps its leading zero, and empty input gives "000.00".
    const std::pair<QString, QString> cases[] = {{u"12_.50"_s, u"120.50"_s},
                                                 {u"012.50"_s, u"012.50"_s},
                                                 {u"___.__"_s, u"000.00"_s},
                                                 {u"1__.5_"_s, u"100.50"_s},
                                                 {u""_s, u"000.00"_s}};
    for (const auto &[maske, beklenen] : cases)
        EXPECT_EQ(YGSBaglantisi::NetMetni(maske), beklenen) << maske.toStdString();

    YGSBaglantisi::Kayit k;
    k.mod = YGSBaglantisi::ModSabitNet;
    // The position decides the field: the first entry goes to the Türkçe net and the last to the
    // Fen net.
    k.netler = QStringList{u"12_.50"_s, u"030.00"_s, u"___.__"_s, u"1__.5_"_s};
    ASSERT_EQ(YGSBaglantisi::Kaydet(&db, k), YGSBaglantisi::Sonuc::Tamam);
    EXPECT_EQ(deger(GD_YGS_NET_TURKCE), u"120.50"_s);
    EXPECT_EQ(deger(GD_YGS_NET_FEN), u"100.50"_s);
    EXPECT_EQ(deger(GD_YGS_BAGLANTI_SEKLI), u"1"_s);
    // A successful save updates the global together with the row.
    EXPECT_EQ(gYgsBaglantiSekli, 1);

    // Loading returns the filled-in text; the original prompts are not kept.
    const YGSBaglantisi::Yukleme y = YGSBaglantisi::Yukle(&db);
    EXPECT_EQ(y.mod, 1);
    EXPECT_EQ(y.netler, (QStringList{u"120.50"_s, u"030.00"_s, u"000.00"_s, u"100.50"_s}));
}

TEST_F(AyarTest, ExamLinkStoresMarkedExamsInListOrder)
{
    // The old file, exam list and mode are put there so that the refused save can be seen to leave
    // all three, and the accepted one to delete the file.
    writeFile(u"YGS_puan.ini"_s, "1\r\n");
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_YGS_SINAVLARI, u"3"_s, &db));
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_YGS_BAGLANTI_SEKLI, u"1"_s, &db));

    YGSBaglantisi::Kayit k;
    k.mod = YGSBaglantisi::ModSinavlar;
    k.eslestirme = ESLESTIRME_NUMARA;
    // Nothing marked: refused before anything is deleted or written.
    ASSERT_EQ(YGSBaglantisi::Kaydet(&db, k), YGSBaglantisi::Sonuc::SinavSecilmedi);
    EXPECT_EQ(YGSBaglantisi::Mesaj(YGSBaglantisi::Sonuc::SinavSecilmedi),
              u"Lütfen puan hesabında kullanılacak YGS sınav/sınavlarını seçiniz."_s);
    EXPECT_TRUE(QFile::exists(path(u"YGS_puan.ini"_s)));
    EXPECT_EQ(deger(GD_YGS_SINAVLARI), u"3"_s);
    EXPECT_EQ(deger(GD_YGS_BAGLANTI_SEKLI), u"1"_s);

    // Deliberately not in ascending order: the list is stored as "12,9" and comes back the same
    // way.
    k.isaretliSinavlar = {12, 9};
    ASSERT_EQ(YGSBaglantisi::Kaydet(&db, k), YGSBaglantisi::Sonuc::Tamam);
    EXPECT_EQ(deger(GD_YGS_SINAVLARI), u"12,9"_s);
    EXPECT_EQ(deger(GD_YGS_BAGLANTI_SEKLI), u"2"_s);
    EXPECT_EQ(deger(GD_YGS_ESLESTIRME), u"1"_s);
    EXPECT_FALSE(QFile::exists(path(u"YGS_puan.ini"_s)));
    EXPECT_EQ(YGSBaglantisi::Yukle(&db).isaretliSinavlar, (QList<int>{12, 9}));

    // Any other mode stores 0 as the matching key and keeps the exam list.
    k.mod = YGSBaglantisi::ModHavuz;
    ASSERT_EQ(YGSBaglantisi::Kaydet(&db, k), YGSBaglantisi::Sonuc::Tamam);
    EXPECT_EQ(deger(GD_YGS_ESLESTIRME), u"0"_s);
    EXPECT_EQ(deger(GD_YGS_SINAVLARI), u"12,9"_s);
}

TEST_F(AyarTest, ManualScoresWriteTheFileAndEveryStudentRow)
{
    // One student has no TCKimlikNo, to show that a row is written for that student too.
    ASSERT_TRUE(
        db.exec(u"INSERT INTO Ogrenciler (OgrenciID, TCKimlikNo) VALUES (5, '11111111111'), (8, NULL)"_s));
    // A leftover row of a student who is not in Ogrenciler; saving manual scores replaces the
    // table's content, so it must disappear.
    ASSERT_TRUE(db.exec(u"INSERT INTO LYSSabitPuan (ogrenciID, Puan1) VALUES (99, 'eski')"_s));
    YGSBaglantisi::Kayit k;
    k.mod = YGSBaglantisi::ModElle;
    // Six scores with the awkward cases among them: surrounding spaces, a null string and a letter
    // outside ASCII.
    k.sabitPuanlar = QStringList{u"250.5"_s, u" 260 "_s, QString(), u"Ğ1"_s, u"280"_s, u"290"_s};
    ASSERT_EQ(YGSBaglantisi::Kaydet(&db, k), YGSBaglantisi::Sonuc::Tamam);

    QFile f(path(u"YGS_puan.ini"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The spaces are kept, the null string becomes an empty line, and Ğ is the single byte D0 of
    // code page 1254. The literal is split after \xd0 because a hex escape takes in all hex digits
    // that follow, so the "1" would become part of it.
    EXPECT_EQ(f.readAll(), QByteArray("250.5\r\n 260 \r\n\r\n\xd0"
                                      "1\r\n280\r\n290\r\n"));
    // Closed before the later saves, because on Windows an open file can usually not be deleted.
    f.close();
    const DbRows rows =
        db.query(u"SELECT ogrenciID, TcKimlikNo, Puan2, Puan6 FROM LYSSabitPuan ORDER BY ogrenciID"_s);
    // Students 5 and 8; the row of student 99 is gone.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)[1].toString(), u"11111111111"_s);
    EXPECT_EQ(rows.at(0)[2].toString(), u" 260 "_s);
    EXPECT_EQ(rows.at(1)[0].toInt(), 8);
    EXPECT_EQ(deger(GD_YGS_BAGLANTI_SEKLI), u"0"_s);

    const YGSBaglantisi::Yukleme y = YGSBaglantisi::Yukle(&db);
    EXPECT_EQ(y.mod, YGSBaglantisi::ModElle);
    // The null string comes back from an empty line; Qt compares null and empty strings as equal.
    EXPECT_EQ(y.sabitPuanlar, k.sabitPuanlar);

    // A score longer than its column is refused before the file or the table changes.
    k.sabitPuanlar[0] = u"12345678901"_s;
    // Eleven characters are too many for the column.
    ASSERT_EQ(YGSBaglantisi::Kaydet(&db, k), YGSBaglantisi::Sonuc::PuanCokUzun);
    // Both students still have the first score from before, so the length check ran ahead of any
    // write.
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM LYSSabitPuan WHERE Puan1 = '250.5'"_s).toInt(), 2);

    // Another mode deletes the file and keeps the rows.
    k.mod = YGSBaglantisi::ModYok;
    ASSERT_EQ(YGSBaglantisi::Kaydet(&db, k), YGSBaglantisi::Sonuc::Tamam);
    EXPECT_FALSE(QFile::exists(path(u"YGS_puan.ini"_s)));
    EXPECT_EQ(db.scalar(u"SELECT COUNT(*) FROM LYSSabitPuan"_s).toInt(), 2);
}

TEST_F(AyarTest, ShortScoreFileRepeatsItsLastLine)
{
    // Two lines for six scores: the third to the sixth all take 210.
    writeFile(u"YGS_puan.ini"_s, "200\r\n210\r\n");
    EXPECT_EQ(YGSBaglantisi::Yukle(&db).sabitPuanlar,
              (QStringList{u"200"_s, u"210"_s, u"210"_s, u"210"_s, u"210"_s, u"210"_s}));
}

TEST_F(AyarTest, YgsExamListOfTheYearNewestFirst)
{
    // The exam list comes from the common database, not from the exam's own `db`, so a second one
    // is created here.
    Db ana;
    ASSERT_TRUE(ana.open(path(u"ana.db"_s), Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(Schema::createCommonTables(ana));
    // Two years, so that exam 15, which belongs to 2010, has to be left out for 2011.
    ASSERT_TRUE(ana.exec(u"INSERT INTO SabitBilgiler (SabitID, Yil) VALUES (1, '2011'), (2, '2010')"_s));
    ASSERT_TRUE(
        ana.exec(u"INSERT INTO Sinavlar (SinavID, SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) VALUES"
                 " (9, 1, 3, 'Deneme 3', '2011-10-01', 1), (12, 1, 4, 'Deneme 4', '2011-11-05', 1),"
                 " (13, 1, 5, 'Aynı Gün', '2011-11-05', 1), (14, 1, 6, 'LYS', '2011-12-01', 2),"
                 " (15, 2, 1, 'Eski Yıl', '2010-12-01', 1), (16, 1, 7, 'Tarihsiz', NULL, 1)"_s))
        << ana.lastError().toStdString();
    const QList<YGSBaglantisi::YgsSinavi> l = YGSBaglantisi::SinavlariYukle(ana, 2011);
    QList<int> idler;
    for (const auto &s : l)
        idler.append(s.sinavID);
    // Exam 14 is dropped for its type and 15 for its year. 13 and 12 share a day, so the higher ID
    // comes first, and 16 without a date goes last.
    EXPECT_EQ(idler, (QList<int>{13, 12, 9, 16}));
    // The text is made of code, date turned to day first, and name; a missing date leaves the
    // parentheses empty.
    EXPECT_EQ(l.at(1).metin, u"4 (05.11.2011) - Deneme 4"_s);
    EXPECT_EQ(l.at(3).metin, u"7 () - Tarihsiz"_s);
}

TEST_F(AyarTest, ManualScoresThatCannotBeStoredLeaveTheFileAndSettingsAsTheyWere)
{
    writeFile(u"YGS_puan.ini"_s, "200\r\n");
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(GD_YGS_BAGLANTI_SEKLI, u"3"_s, &db));
    // Without its table the rows cannot be written, which makes the save fail partway.
    ASSERT_TRUE(db.exec(u"DROP TABLE LYSSabitPuan"_s));
    // Set by hand to match the stored mode, so that a change made by the failing save would show.
    gYgsBaglantiSekli = 3;

    YGSBaglantisi::Kayit k;
    k.mod = YGSBaglantisi::ModElle;
    k.sabitPuanlar = QStringList{u"250"_s, u"260"_s, u"270"_s, u"280"_s, u"290"_s, u"300"_s};
    EXPECT_EQ(YGSBaglantisi::Kaydet(&db, k), YGSBaglantisi::Sonuc::Hata);
    QFile f(path(u"YGS_puan.ini"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old content proves that the file is not left rewritten when the table step fails.
    EXPECT_EQ(f.readAll(), QByteArray("200\r\n"));
    EXPECT_EQ(deger(GD_YGS_BAGLANTI_SEKLI), u"3"_s);
    EXPECT_EQ(gYgsBaglantiSekli, 3);
}

} // namespace
