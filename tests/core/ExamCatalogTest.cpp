/*
 * Checks the exam catalog kept in the common database: proposing and checking exam codes, saving,
 * listing by year and deleting. The fixture opens that database in a fresh program folder and
 * borrows the connection, and most tests fill it through ekle. An exam hangs on a year row of
 * SabitBilgiler, which belongs to one institution, so years are asked per institution while exams
 * and codes are asked per year. Deletion also touches the exam's own file, so those tests compare
 * the table and the folder after each step.
 */
#include "core/Db.h"
#include "core/ExamCatalog.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"

#include "ProgramFolderFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace ExamCatalog;

class ExamCatalogTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The folder has to be set up first, because the database is created in it. If the
        // assertion fails, googletest skips the test body but still runs TearDown.
        ASSERT_TRUE(KorvenModule::OpenSabitMDB());
        // Borrowed, not owned: CloseSabitMDB ends the connection, so db must not be used after
        // TearDown has called it.
        db = gAnaVeritabani;
        kurumID = db->scalar(QStringLiteral("SELECT KurumID FROM Kurumlar")).toInt();
    }
    void TearDown() override
    {
        KorvenModule::CloseSabitMDB();
        ProgramFolderTest::TearDown();
    }
    // Saves an exam of type 1 for the fixture's institution and returns the id sinavKaydet gives.
    // It checks nothing itself. The default date stays in 2011 whatever year is passed, since the
    // year comes from yil alone.
    int ekle(int yil, int kod, const QString &ad = QStringLiteral("Deneme"),
             const QDate &tarih = QDate(2011, 3, 15))
    {
        return sinavKaydet(*db, yil, kurumID, kod, ad, tarih, 1);
    }
    Db *db = nullptr;
    int kurumID = 0;
};

TEST_F(ExamCatalogTest, ProposedCodeIsTheHighestOfAllYearsPlusOne)
{
    EXPECT_EQ(yeniSinavKodu(*db), 1);
    // The highest code, 7, lies in 2010 and the later year only reaches 3. The proposal is
    // therefore 7 + 1 = 8, not 3 + 1 = 4.
    ekle(2010, 7);
    ekle(2011, 3);
    EXPECT_EQ(yeniSinavKodu(*db), 8);
    ekle(2011, 999);
    // The proposal is not held inside the allowed range: after 999 it is 1000, and it is left to
    // yeniSinavKontrol to refuse that code.
    EXPECT_EQ(yeniSinavKodu(*db), 1000);
    EXPECT_EQ(yeniSinavKontrol(*db, 2011, QStringLiteral("1000"), QStringLiteral("A"),
                               QStringLiteral("15.03.2011")),
              YeniSinavHatasi::KodAraligi);
}

TEST_F(ExamCatalogTest, NewExamChecksInTheirOrder)
{
    ekle(2011, 5);
    struct Case
    {
        const char16_t *kod;
        const char16_t *ad;
        const char16_t *tarih;
        YeniSinavHatasi beklenen;
    };
    // Each refused row has one bad field, so the expected value points at one check. "005"
    // collides because codes are compared as numbers. 31.04 fails as April has 30 days, and "20__"
    // is a year typed only halfway. 29.02.2012 is a real leap day and passes although the exam
    // year asked about is 2011, so the two years need not agree.
    const Case cases[] = {
        {u"", u"A", u"15.03.2011", YeniSinavHatasi::KodAraligi},
        {u"0", u"A", u"15.03.2011", YeniSinavHatasi::KodAraligi},
        {u"1000", u"A", u"15.03.2011", YeniSinavHatasi::KodAraligi},
        {u"5", u"A", u"15.03.2011", YeniSinavHatasi::KodCakisiyor},
        {u"005", u"A", u"15.03.2011", YeniSinavHatasi::KodCakisiyor},
        {u"6", u"   ", u"15.03.2011", YeniSinavHatasi::AdBos},
        {u"6", u"A", u"31.04.2011", YeniSinavHatasi::TarihGecersiz},
        {u"6", u"A", u"15.03.20__", YeniSinavHatasi::TarihGecersiz},
        {u"6", u"A", u"15.13.2011", YeniSinavHatasi::TarihGecersiz},
        {u"6", u"A", u"29.02.2012", YeniSinavHatasi::Yok},
        {u"999", u"A", u"15.03.2011", YeniSinavHatasi::Yok},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(yeniSinavKontrol(*db, 2011, QString::fromUtf16(c.kod), QString::fromUtf16(c.ad),
                                   QString::fromUtf16(c.tarih)),
                  c.beklenen)
            << QString::fromUtf16(c.kod).toStdString() << " " << QString::fromUtf16(c.tarih).toStdString();
    }
    // A code of another year is free.
    EXPECT_EQ(
        yeniSinavKontrol(*db, 2012, QStringLiteral("5"), QStringLiteral("A"), QStringLiteral("15.03.2011")),
        YeniSinavHatasi::Yok);
    EXPECT_EQ(hataMetni(YeniSinavHatasi::KodCakisiyor),
              QStringLiteral("Verdiğiniz sınav kod başka bir sınavın kod ile çakışıyor!"));
}

TEST_F(ExamCatalogTest, SavingCreatesTheMissingYearRowAndTrimsTheName)
{
    // Counted beforehand because the new folder may already hold year rows; only the difference of
    // one matters.
    const int oncekiYilSatiri = db->scalar(QStringLiteral("SELECT COUNT(*) FROM SabitBilgiler")).toInt();
    const int id = sinavKaydet(*db, 2014, kurumID, 12, QStringLiteral("  Deneme 2  "), QDate(2014, 11, 2), 2);
    ASSERT_GT(id, 0) << db->lastError().toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM SabitBilgiler")).toInt(), oncekiYilSatiri + 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT KurumID FROM SabitBilgiler WHERE Yil = '2014'")).toInt(),
              kurumID);
    const DbRows r = db->query(
        QStringLiteral("SELECT SinavKod, SinavAd, SinavTarih, SinavTuru FROM Sinavlar WHERE SinavID = ?"),
        {id});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(0).toString(), QStringLiteral("12"));
    EXPECT_EQ(r[0].value(1).toString(), QStringLiteral("Deneme 2"));
    // The date is stored as year-month-day text, which sorts in date order even when compared as
    // plain text.
    EXPECT_EQ(r[0].value(2).toString(), QStringLiteral("2014-11-02"));
    EXPECT_EQ(r[0].value(3).toInt(), 2);
    // A second exam of the year reuses the row.
    ekle(2014, 13);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM SabitBilgiler WHERE Yil = '2014'")).toInt(), 1);
    EXPECT_TRUE(yillar(*db, kurumID).contains(2014));
}

TEST_F(ExamCatalogTest, ExamsOfAYearNewestFirstAndHigherIdFirstOnTheSameDate)
{
    const int a = ekle(2011, 1, QStringLiteral("A"), QDate(2011, 3, 15));
    const int b = ekle(2011, 2, QStringLiteral("B"), QDate(2011, 5, 1));
    const int c = ekle(2011, 3, QStringLiteral("C"), QDate(2011, 3, 15));
    // An exam of 2010 that must not turn up in either list of 2011.
    ekle(2010, 4, QStringLiteral("D"), QDate(2010, 3, 15));
    QList<int> ids;
    for (const Exam &e : yilinSinavlari(*db, 2011))
        ids << e.sinavID;
    // B is of May and comes first. A and C share 15.03, and C was saved later, so it has the
    // higher id and goes before A. The second list is the exact reverse.
    EXPECT_EQ(ids, (QList<int>{b, c, a}));
    ids.clear();
    for (const Exam &e : yilinSinavlariTarihSirali(*db, 2011))
        ids << e.sinavID;
    EXPECT_EQ(ids, (QList<int>{a, c, b}));
    // Type 1 is written as YGS, and two spaces stand between the type and the code.
    EXPECT_EQ(baslikMetni(1, QStringLiteral("1"), QDate(2011, 3, 15), QStringLiteral("Deneme")),
              QStringLiteral("YGS  1 - (15.03.2011) Deneme"));
    EXPECT_EQ(turAdi(3), QStringLiteral("LYS"));
    EXPECT_EQ(yilMetni(2011), QStringLiteral("2011-2012"));
}

TEST_F(ExamCatalogTest, DeletionKeepsTheFileAsDeletedAndRefusesTheActiveExam)
{
    const int bir = ekle(2011, 1);
    const int iki = ekle(2011, 2);
    const QString yol = KorvenModule::SinavMDBYolu(iki, 2011);
    writeFile(QStringLiteral("Data/2011/SINAV002.MDB"), "yeni");
    // A copy left from an earlier deletion. It must give way to the new one, so the content read
    // back below is "yeni" and not "eski".
    writeFile(QStringLiteral("Data/2011/SINAV002.MDB.deleted"), "eski");
    ASSERT_EQ(yol, path(QStringLiteral("Data/2011/SINAV002.MDB")));

    // The third argument is the active exam. Passing the same id twice asks for the active exam to
    // be deleted, which must leave both rows in place.
    EXPECT_EQ(sinavSil(*db, bir, bir, KorvenModule::SinavMDBYolu(bir, 2011)), SilmeSonucu::AktifSinav);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM Sinavlar")).toInt(), 2);

    EXPECT_EQ(sinavSil(*db, iki, bir, yol), SilmeSonucu::Silindi);
    EXPECT_FALSE(QFile::exists(yol));
    QFile kopya(yol + QStringLiteral(".deleted"));
    ASSERT_TRUE(kopya.open(QIODevice::ReadOnly));
    EXPECT_EQ(kopya.readAll(), QByteArray("yeni"));
    EXPECT_FALSE(db->scalar(QStringLiteral("SELECT 1 FROM Sinavlar WHERE SinavID = ?"), {iki}).isValid());
    // The year row stays.
    EXPECT_TRUE(yillar(*db, kurumID).contains(2011));

    // An exam whose file is missing is deleted silently.
    const int uc = ekle(2011, 3);
    EXPECT_EQ(sinavSil(*db, uc, bir, KorvenModule::SinavMDBYolu(uc, 2011)), SilmeSonucu::Silindi);
}

TEST_F(ExamCatalogTest, ADeletionThatCannotKeepTheFileDeletesNothing)
{
    const int bir = ekle(2011, 1);
    const int iki = ekle(2011, 2);
    const QString yol = KorvenModule::SinavMDBYolu(iki, 2011);
    writeFile(QStringLiteral("Data/2011/SINAV002.MDB"), "sinav iki");
    // Checks that both halves of the exam are untouched: its row and the content of its file. A
    // failing ASSERT leaves only this lambda, not the test.
    auto yerinde = [&] {
        EXPECT_TRUE(db->scalar(QStringLiteral("SELECT 1 FROM Sinavlar WHERE SinavID = ?"), {iki}).isValid());
        QFile dosya(yol);
        ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
        EXPECT_EQ(dosya.readAll(), QByteArray("sinav iki"));
    };

    // Something that is not a file stands where the file goes aside, and cannot be removed.
    writeFile(QStringLiteral("Data/2011/SINAV002.MDB.deleted/eski"), "eski");
    EXPECT_EQ(sinavSil(*db, iki, bir, yol), SilmeSonucu::DosyaTasinamadi);
    yerinde();
    EXPECT_TRUE(dosyaTasinamadiMetni(yol).endsWith(yol));
    // The obstacle has to go, or the next attempt would stop at the file again and never reach the
    // row.
    ASSERT_TRUE(QDir(path(QStringLiteral("Data/2011/SINAV002.MDB.deleted"))).removeRecursively());

    // The row cannot be deleted: the file goes back to its place.
    ASSERT_TRUE(db->exec(QStringLiteral(
        "CREATE TRIGGER Kilit BEFORE DELETE ON Sinavlar BEGIN SELECT RAISE(ABORT, 'kilitli'); END")));
    EXPECT_EQ(sinavSil(*db, iki, bir, yol), SilmeSonucu::Hata);
    yerinde();
    EXPECT_FALSE(QFile::exists(yol + QStringLiteral(".deleted")));
}

TEST_F(ExamCatalogTest, TheYearsAreTheInstitutionsAndTheExamsOfAYearAreEveryInstitutions)
{
    const int bizim = ekle(2011, 1);
    // The other institution gets a row for 2011 as well as 2015. The shared year shows whether
    // exams are mixed, and the year it has alone shows whether years are kept apart. Plain SQL is
    // used because ekle saves for the fixture's institution only.
    ASSERT_TRUE(
        db->exec(QStringLiteral("INSERT INTO SabitBilgiler (Yil, KurumID) VALUES ('2011', ?), ('2015', ?)"),
                 {kurumID + 1, kurumID + 1}));
    // Sinavlar points to the year row, not to the institution, so the id of the other
    // institution's 2011 row is needed for the exam below.
    const QVariant baskaSatir =
        db->scalar(QStringLiteral("SELECT SabitID FROM SabitBilgiler WHERE KurumID = ? AND Yil = '2011'"),
                   {kurumID + 1});
    ASSERT_TRUE(
        db->exec(QStringLiteral("INSERT INTO Sinavlar (SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) "
                                "VALUES (?, '2', 'Baska', '2011-05-01', 2)"),
                 {baskaSatir}));
    QList<int> ids;
    for (const Exam &e : yilinSinavlari(*db, 2011))
        ids << e.sinavID;
    EXPECT_EQ(ids.size(), 2);
    EXPECT_TRUE(ids.contains(bizim));
    EXPECT_TRUE(yillar(*db, kurumID).contains(2011));
    EXPECT_FALSE(yillar(*db, kurumID).contains(2015));
    // The other institution's code counts within the year too.
    EXPECT_TRUE(sinavKodVarmi(*db, 2011, 2));
}

} // namespace
