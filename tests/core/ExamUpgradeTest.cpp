// The upgrade of exam databases made by earlier versions, and the schema helpers it uses.

#include "ExamFixture.h"
#include "MsgBoxScript.h"

#include "core/DAOModule.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace KorvenModule;
using namespace Qt::StringLiterals;

namespace {

// An exam database as an earlier version left it: settings keyed by an index PrimaryKey,
// no parent column in Dersler, a 14-wide student password, no parent e-mail, no columns for what a
// sheet stored under a substitute number carried, no layout link,
// and an answer key numbered 1..40 within subject 1 in two booklets, without its index.
void writeOldExamDatabase(const QString &file, bool withRow201)
{
    // SQLite creates a missing database file but not a missing folder, so the folder has to exist
    // before the open.
    QDir().mkpath(QFileInfo(file).absolutePath());
    Db db;
    // ASSERT_TRUE returns from this helper only. A failure here marks the test as failed, but the
    // calling test still runs on with a half-built database.
    ASSERT_TRUE(db.open(file, Db::OpenMode::ReadWriteCreate));
    // Column positions matter as well as names: OsymSifre is the fifth column of Ogrenciler, and
    // the first test checks that it is still there after the upgrade. Its CHECK is what limits it
    // to 14 characters, since SQLite ignores the width in TEXT(14).
    ASSERT_TRUE(db.execScript(uR"(
        CREATE TABLE GenelDegerler (AlanID INTEGER, AlanAd TEXT(100), AlanDeger TEXT(255));
        CREATE UNIQUE INDEX PrimaryKey ON GenelDegerler (AlanID);
        CREATE TABLE Testler (TestID INTEGER PRIMARY KEY, TestKod TEXT(20), TestAd TEXT(100), SinavTuru INTEGER);
        CREATE TABLE Dersler (DersID INTEGER PRIMARY KEY, TestID INTEGER, DersKod TEXT(20), DersAd TEXT(100),
            SoruSayisi INTEGER, DersAOrt REAL, DersSSap REAL, DersAOrt2 REAL, DersSSap2 REAL);
        CREATE TABLE OptikFormlar (FormID INTEGER PRIMARY KEY AUTOINCREMENT, FormAd TEXT(100), SinavTuru INTEGER);
        CREATE TABLE Sorular (SoruID INTEGER, Kitapcik INTEGER, DersID INTEGER, SiraNo INTEGER, Cevap TEXT(5),
            KonuID INTEGER, SoruTurID INTEGER, KazanimlarIDs TEXT(255), CevapID INTEGER PRIMARY KEY AUTOINCREMENT);
        CREATE TABLE Ogrenciler (OgrenciID INTEGER PRIMARY KEY AUTOINCREMENT, KurumID INTEGER, Numara INTEGER,
            Ad TEXT(50), OsymSifre TEXT(14) CHECK (length(OsymSifre) <= 14), Soyad TEXT(50));
    )"_s));
    // Leaves 18 rows, because id 12 is skipped to make a gap. Each value is its own id as text, so
    // a setting that lands under the wrong key after the upgrade shows up at once. Only id 2 has a
    // name, the others hold NULL.
    for (int id = 1; id <= 19; ++id) {
        if (id != 12) {
            ASSERT_TRUE(
                db.exec(u"INSERT INTO GenelDegerler VALUES (?, ?, ?)"_s,
                        {id, id == 2 ? QVariant(u"Kitapçık Sayısı"_s) : QVariant(), QString::number(id)}));
        }
    }
    for (int t = 1; t <= 6; ++t) {
        ASSERT_TRUE(db.exec(u"INSERT INTO Testler VALUES (?, ?, ?, ?)"_s,
                            {t, u"T%1"_s.arg(t), u"T%1"_s.arg(t), t == 1 ? 1 : 2}));
    }
    // Spreads the 15 subjects over the six tests: 1-4 to test 1, 5-6 to test 2, 7-9 to test 3,
    // 10-11 to test 4, 12-14 to test 5 and 15 to test 6. Each has 40 questions.
    for (int d = 1; d <= 15; ++d) {
        ASSERT_TRUE(
            db.exec(u"INSERT INTO Dersler VALUES (?, ?, ?, ?, 40, 1, 1, 0, 0)"_s, {d,
                                                                                   d <= 4    ? 1
                                                                                   : d <= 6  ? 2
                                                                                   : d <= 9  ? 3
                                                                                   : d <= 11 ? 4
                                                                                   : d <= 14 ? 5
                                                                                             : 6,
                                                                                   u"D"_s, u"Ders"_s}));
    }
    // Takes a number above 100 that the upgrade would otherwise give to a row of its own, so a
    // caller can test how the two meet.
    if (withRow201) {
        ASSERT_TRUE(db.exec(u"INSERT INTO Dersler VALUES (201, 1, 'ESKI', 'Eski Tarih', 5, 0, 0, 0, 0)"_s));
    }
    ASSERT_TRUE(db.exec(u"INSERT INTO OptikFormlar (FormAd, SinavTuru) VALUES ('Form', 1)"_s));
    // Booklet 1 stores question q at position q, booklet 2 stores 41 - q. Question 1 is thus at
    // position 1 in the first booklet and at position 40 in the second, which lets a test tell
    // numbering by question from numbering by position.
    for (int k = 1; k <= 2; ++k) {
        for (int q = 1; q <= 40; ++q) {
            ASSERT_TRUE(db.exec(
                u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) VALUES (?, ?, 1, ?, 'A')"_s,
                {k == 1 ? q : 41 - q, k, q}));
        }
    }
    // The password is exactly 14 characters long, the most the old CHECK accepts, so any
    // shortening while the column is widened would be visible.
    ASSERT_TRUE(
        db.exec(u"INSERT INTO Ogrenciler (Ad, OsymSifre, Soyad) VALUES ('Ali', 'abcdefghijklmn', 'Kaya')"_s));
}

// Gives one comparable text for the whole schema. The sort makes it independent of the order in
// which objects were created; an index SQLite made by itself has NULL as its sql and adds only its
// type and name.
QString schemaText(Db &db)
{
    QStringList out;
    for (const DbRow &r : db.query(u"SELECT type, name, sql FROM sqlite_master ORDER BY type, name"_s))
        out << r.value(0).toString() + u' ' + r.value(1).toString() + u' ' + r.value(2).toString();
    return out.join(u'\n');
}

// Flattens four of the tables into one text, value by value in the order the rows are returned. It
// is meant for comparing two states of the same database; NULL and empty text look alike in it.
QString dataText(Db &db)
{
    QStringList out;
    for (const char16_t *t : {u"GenelDegerler", u"Dersler", u"Sorular", u"Ogrenciler"})
        for (const DbRow &r : db.query(u"SELECT * FROM "_s + QString::fromUtf16(t)))
            for (const QVariant &v : r.values())
                out << v.toString();
    return out.join(u'|');
}

// Gives each test a registered YGS exam and the path where its database belongs. The tests write
// an old database to that path first and then call OpenSinavMDB, which upgrades it while opening.
class ExamUpgradeTest : public CommonDbTest
{
protected:
    void SetUp() override
    {
        CommonDbTest::SetUp();
        m_id = addExam(2011, 1, SINAV_TURU_YGS);
        // Only the path is worked out here. Each test calls writeOldExamDatabase itself, because
        // some need row 201 and one uses another exam's path.
        m_file = SinavMDBYolu(m_id);
    }
    int m_id = 0;
    QString m_file;
};

} // namespace

TEST_F(ExamUpgradeTest, OldDatabaseIsBroughtToTheCurrentSchemaOnce)
{
    writeOldExamDatabase(m_file, false);
    QString schemaAfterFirst;
    QString dataAfterFirst;
    {
        // The block ends the first connection before the database is opened again below, so the
        // second open starts from what was stored in the file.
        MsgBoxScript boxes;
        boxes.expect(u"Cevap Anahtarınız güncellendi. Lütfen cevap anahtarınızı kontrol ediniz."_s);
        std::unique_ptr<Db> db = OpenSinavMDB(m_id);
        ASSERT_TRUE(db);
        EXPECT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.titles().value(0), u"UYARI"_s);

        // Old numbers 1..40 become 101001..101040 in both booklets: exam type 1, subject 01, then
        // a three-digit number within the subject.
        for (int k = 1; k <= 2; ++k) {
            EXPECT_EQ(db->scalar(u"SELECT MIN(SoruID) FROM Sorular WHERE Kitapcik = ?"_s, {k}).toInt(),
                      101001);
            EXPECT_EQ(db->scalar(u"SELECT MAX(SoruID) FROM Sorular WHERE Kitapcik = ?"_s, {k}).toInt(),
                      101040);
        }
        // A question keeps one number across booklets (booklet 2 held them in reverse order).
        EXPECT_EQ(db->scalar(u"SELECT SiraNo FROM Sorular WHERE Kitapcik = 2 AND SoruID = 101001"_s).toInt(),
                  40);
        EXPECT_TRUE(DAOModule::IndeksVarmi(db.get(), u"Sorular"_s, u"SoruIDKitapcik"_s));
        // The old index PrimaryKey has to be gone and PrimaryIndex has to stand in its place;
        // AlanIDnew must not remain as a column once the key has been changed over.
        EXPECT_TRUE(DAOModule::IndeksVarmi(db.get(), u"GenelDegerler"_s, u"PrimaryIndex"_s));
        EXPECT_FALSE(DAOModule::IndeksVarmi(db.get(), u"GenelDegerler"_s, u"PrimaryKey"_s));
        EXPECT_FALSE(DAOModule::AlanVarmi(db.get(), u"GenelDegerler"_s, u"AlanIDnew"_s));
        // Ids 1 to 19 without 12: no setting was lost and the gap was not filled.
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM GenelDegerler"_s).toInt(), 18);
        EXPECT_EQ(GenelDegerOku(2, db.get()), u"2"_s);
        EXPECT_EQ(db->scalar(u"SELECT AlanAd FROM GenelDegerler WHERE AlanID = 2"_s).toString(),
                  u"Kitapçık Sayısı"_s);
        // Settings can be written again through the new key.
        EXPECT_TRUE(GenelDegerYaz(1003, 60, db.get(), u"Net Karşılaştırma Yüzde Değeri"_s));
        EXPECT_EQ(GenelDegerOku(1003, db.get()), u"60"_s);

        // Counts the sub-subject rows the upgrade added. The 15 old rows have no parent, so they
        // do not count.
        EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Dersler WHERE UstDersID IS NOT NULL"_s).toInt(), 11);
        EXPECT_EQ(db->scalar(u"SELECT SoruSayisi FROM Dersler WHERE DersID = 301"_s).toInt(), 28);
        EXPECT_EQ(db->scalar(u"SELECT DersAd FROM Dersler WHERE DersID = 1403"_s).toString(), u"Mantık"_s);
        // SQLite keeps the text of the CREATE TABLE statement in sqlite_master, so the named
        // constraint can be looked for there.
        EXPECT_TRUE(db->scalar(u"SELECT sql FROM sqlite_master WHERE name = 'Dersler'"_s)
                        .toString()
                        .contains(u"FK_Dersler_DersID_Dersler_UstDersID"_s));

        const QList<DbColumnInfo> cols = db->columns(u"Ogrenciler"_s);
        // Stops the test before cols[4] is read from a list that is too short.
        ASSERT_GE(cols.size(), 6);
        EXPECT_EQ(cols[4].name, u"OsymSifre"_s); // kept in its place
        EXPECT_EQ(cols[4].width, 20);
        EXPECT_EQ(db->scalar(u"SELECT OsymSifre FROM Ogrenciler"_s).toString(), u"abcdefghijklmn"_s);
        // Writing 20 characters proves that the old CHECK of 14 is gone; the declared width alone
        // would not show it, as SQLite does not enforce it.
        EXPECT_TRUE(db->exec(u"UPDATE Ogrenciler SET OsymSifre = ?"_s, {QString(20, u'z')}));
        EXPECT_TRUE(DAOModule::AlanVarmi(db.get(), u"Ogrenciler"_s, u"VeliEmail"_s));
        // What a sheet stored under a substitute number carried.
        EXPECT_TRUE(DAOModule::AlanVarmi(db.get(), u"Ogrenciler"_s, u"KagitNumara"_s));
        EXPECT_TRUE(DAOModule::AlanVarmi(db.get(), u"Ogrenciler"_s, u"KagitTCKimlikNo"_s));
        EXPECT_TRUE(DAOModule::AlanVarmi(db.get(), u"OptikFormlar"_s, u"SeciliAUID"_s));
        // Both snapshots are taken after the test's own writes, setting 1003 and the new password,
        // so the second open is compared with exactly what this block left behind.
        schemaAfterFirst = schemaText(*db);
        dataAfterFirst = dataText(*db);
    }
    {
        MsgBoxScript boxes; // a second open shows nothing and changes nothing
        std::unique_ptr<Db> db = OpenSinavMDB(m_id);
        ASSERT_TRUE(db);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(schemaText(*db), schemaAfterFirst);
        EXPECT_EQ(dataText(*db), dataAfterFirst);
    }
}

TEST_F(ExamUpgradeTest, ExistingSubSubjectRowStaysUnchanged)
{
    writeOldExamDatabase(m_file, true);
    MsgBoxScript boxes;
    // The notice about the answer key will appear, but this test is about the subject rows, so
    // boxes are accepted without being checked.
    boxes.allowAny();
    std::unique_ptr<Db> db = OpenSinavMDB(m_id);
    ASSERT_TRUE(db);
    // The same 11 as in a database without row 201: the old row counts as one of them and ten were
    // added beside it. DersID is the primary key, so a second 201 could not be inserted.
    EXPECT_EQ(db->scalar(u"SELECT COUNT(*) FROM Dersler WHERE DersID > 100"_s).toInt(), 11);
    EXPECT_EQ(db->scalar(u"SELECT DersAd FROM Dersler WHERE DersID = 201"_s).toString(), u"Eski Tarih"_s);
    // The row does get the new column, but it stays NULL: the upgrade does not give a parent to a
    // row it found already there.
    EXPECT_TRUE(db->scalar(u"SELECT UstDersID FROM Dersler WHERE DersID = 201"_s).isNull());
}

TEST_F(ExamUpgradeTest, RenumberingTakesTheTypeOfTheExamTheDatabaseBelongsTo)
{
    // An LYS exam's old database opened while a YGS exam is active; a sub-subject's numbers
    // carry its three digits.
    const int lys = addExam(2011, 2, SINAV_TURU_LYS);
    // The old database goes to the path of the LYS exam, not to m_file, which belongs to the YGS
    // exam made in SetUp.
    const QString file = SinavMDBYolu(lys);
    writeOldExamDatabase(file, true);
    {
        Db db;
        ASSERT_TRUE(db.open(file));
        // Starts at 5 on purpose. The checks below expect 2201001..2201003, so the numbers are
        // counted afresh from 1 within the subject; adding a fixed offset would give
        // 2201005..2201007.
        for (int q = 5; q <= 7; ++q)
            ASSERT_TRUE(db.exec(
                u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo) VALUES (?, 1, 201, ?)"_s, {q, q}));
    }
    // Makes the active exam type differ from that of the database. If the renumbering took its
    // type from this global, subject 1 would start at 101001 instead of 201001.
    gSinavTuru = SINAV_TURU_YGS;
    MsgBoxScript boxes;
    boxes.expect(u"Cevap Anahtarınız güncellendi"_s);
    std::unique_ptr<Db> db = OpenSinavMDB(lys);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->scalar(u"SELECT MIN(SoruID) FROM Sorular WHERE DersID = 1"_s).toInt(), 201001);
    EXPECT_EQ(db->scalar(u"SELECT MAX(SoruID) FROM Sorular WHERE DersID = 1"_s).toInt(), 201040);
    // Type 2, sub-subject 201, question 001. The subject part takes three digits here instead of
    // two, so the number has seven digits.
    EXPECT_EQ(db->scalar(u"SELECT MIN(SoruID) FROM Sorular WHERE DersID = 201"_s).toInt(), 2201001);
    EXPECT_EQ(db->scalar(u"SELECT MAX(SoruID) FROM Sorular WHERE DersID = 201"_s).toInt(), 2201003);
}

TEST_F(ExamUpgradeTest, KeyWithoutOldNumbersGetsItsIndexWithoutNotice)
{
    writeOldExamDatabase(m_file, false);
    {
        Db db;
        ASSERT_TRUE(db.open(m_file));
        // Turns 1..40 into 101001..101040 in both booklets, the form the upgrade itself produces,
        // so nothing is left to renumber and only the index is absent.
        ASSERT_TRUE(db.exec(u"UPDATE Sorular SET SoruID = SoruID + 101000"_s));
    }
    MsgBoxScript boxes;
    std::unique_ptr<Db> db = OpenSinavMDB(m_id);
    ASSERT_TRUE(db);
    // The notice belongs to the renumbering, not to the making of the index.
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(db->indexExists(u"SoruIDKitapcik"_s));
}

TEST_F(ExamUpgradeTest, FailingStepIsReportedAndRetriedAtTheNextOpen)
{
    writeOldExamDatabase(m_file, false);
    {
        Db db;
        ASSERT_TRUE(db.open(m_file));
        // Two rows with one question number and booklet: the unique index cannot be made.
        ASSERT_TRUE(db.exec(u"UPDATE Sorular SET SoruID = 101001 WHERE SiraNo IN (1, 2) AND Kitapcik = 1"_s));
    }
    {
        MsgBoxScript boxes;
        // The failed step is reported in a box of its own, and the notice that the key was updated
        // is not expected, since the renumbering did not last.
        boxes.expect(u"Open SinavMDB"_s, vb::OK);
        std::unique_ptr<Db> db = OpenSinavMDB(m_id);
        ASSERT_TRUE(db); // the connection comes back, upgraded as far as it got
        EXPECT_FALSE(db->indexExists(u"SoruIDKitapcik"_s));
        // The renumbering of the failed step was rolled back with it.
        EXPECT_EQ(db->scalar(u"SELECT MIN(SoruID) FROM Sorular WHERE Kitapcik = 2"_s).toInt(), 1);
        // The parent column is still absent, so the upgrade did not carry on past the failed step.
        // The last line of the test finds it after the retry.
        EXPECT_FALSE(DAOModule::AlanVarmi(db.get(), u"Dersler"_s, u"UstDersID"_s));
        // Removes one of the two rows sharing 101001 in booklet 1, which leaves 39 rows there and
        // lets the unique index be made at the next open.
        ASSERT_TRUE(db->exec(u"DELETE FROM Sorular WHERE SiraNo = 2 AND Kitapcik = 1"_s));
    }
    MsgBoxScript boxes;
    // The old numbers are still stored after the rollback, so the renumbering runs again and its
    // notice appears this time.
    boxes.expect(u"Cevap Anahtarınız güncellendi"_s);
    std::unique_ptr<Db> db = OpenSinavMDB(m_id);
    ASSERT_TRUE(db);
    EXPECT_TRUE(db->indexExists(u"SoruIDKitapcik"_s));
    EXPECT_TRUE(DAOModule::AlanVarmi(db.get(), u"Dersler"_s, u"UstDersID"_s));
}

// Open-ended regions stored without a key of their own get one: each keeps its rowid as its
// number, so their order stays, and a number is never handed out again.
TEST_F(ExamUpgradeTest, OpenEndedRegionsTakeTheirRowidsAsNumbersThatAreNeverReused)
{
    writeOldExamDatabase(m_file, false);
    {
        Db db;
        ASSERT_TRUE(db.open(m_file));
        // The table has no key, so SQLite gives the four rows the rowids 1 to 4. Deleting the
        // FormID 2 row removes rowid 3 and leaves 1, 2 and 4; the gap shows whether rowids are
        // kept or the rows are counted again.
        ASSERT_TRUE(db.execScript(u"CREATE TABLE AcikUcluSorular (DersID INTEGER, TestID INTEGER, "
                                  "FormID INTEGER, DersAd TEXT(100), AlanBaslama INTEGER, AlanBitis INTEGER);"
                                  "INSERT INTO AcikUcluSorular VALUES (0, NULL, 1, 'TC KİMLİK NO', 1, 11);"
                                  "INSERT INTO AcikUcluSorular VALUES (5, 2, 1, 'Matematik', 12, 14);"
                                  "INSERT INTO AcikUcluSorular VALUES (6, NULL, 2, 'Geometri', 1, 3);"
                                  "INSERT INTO AcikUcluSorular VALUES (6, NULL, 1, 'Geometri', 15, 17);"
                                  "DELETE FROM AcikUcluSorular WHERE FormID = 2;"_s));
    }
    MsgBoxScript boxes;
    boxes.allowAny();
    std::unique_ptr<Db> db = OpenSinavMDB(m_id);
    ASSERT_TRUE(db);
    QStringList bolgeler;
    // IFNULL makes a NULL TestID visible as '-', so a NULL that turned into 0 or empty text would
    // fail the comparison.
    for (const DbRow &r :
         db->query(u"SELECT BolgeID, DersID, IFNULL(TestID, '-'), FormID, DersAd, AlanBaslama, AlanBitis "
                   "FROM AcikUcluSorular ORDER BY BolgeID"_s)) {
        QStringList l;
        for (const QVariant &v : r.values())
            l << v.toString();
        bolgeler << l.join(u' ');
    }
    EXPECT_EQ(bolgeler, (QStringList{u"1 0 - 1 TC KİMLİK NO 1 11"_s, u"2 5 2 1 Matematik 12 14"_s,
                                     u"4 6 - 1 Geometri 15 17"_s}));
    // The last region removed, the next one still takes a new number.
    ASSERT_TRUE(db->exec(u"DELETE FROM AcikUcluSorular WHERE BolgeID = 4"_s));
    ASSERT_TRUE(db->exec(u"INSERT INTO AcikUcluSorular (FormID, DersAd) VALUES (1, 'Fizik')"_s));
    EXPECT_EQ(db->scalar(u"SELECT BolgeID FROM AcikUcluSorular WHERE DersAd = 'Fizik'"_s).toInt(), 5);
    // No table under this name may be left behind once the regions have their key.
    EXPECT_FALSE(db->tableExists(u"korven_eski_AcikUcluSorular"_s));
}

// ---- Schema helpers -----------------------------------------------------------------------

class DAOModuleTest : public ProgramFolderTest
{
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(m_db.open(path(u"t.db"_s), Db::OpenMode::ReadWriteCreate));
        // The stored state is chosen for the tests below. 'onDortKarakter' fills all 14 characters
        // of Ad, and row 3 is inserted and deleted so that the counter stands at 3 while the
        // highest stored ID is 2.
        ASSERT_TRUE(m_db.execScript(uR"(
            CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Ad TEXT(14) CHECK (length(Ad) <= 14),
                            Kod TEXT(20) CHECK (length(Kod) <= 20), Sayi INTEGER);
            CREATE INDEX TKod ON T (Kod);
            INSERT INTO T (Ad, Kod, Sayi) VALUES ('kisa', 'k1', 1), ('onDortKarakter', 'k2', 2), ('x', 'k3', 3);
            DELETE FROM T WHERE ID = 3;
        )"_s));
    }
    // Lists the columns in table order, so comparing two results checks positions as well as
    // names.
    QStringList columnNames()
    {
        QStringList out;
        for (const DbColumnInfo &c : m_db.columns(u"T"_s))
            out << c.name;
        return out;
    }
    Db m_db;
};

TEST_F(DAOModuleTest, InspectionAnswersFalseInsteadOfFailing)
{
    EXPECT_FALSE(DAOModule::AlanVarmi(&m_db, u"Yok"_s, u"Ad"_s));
    EXPECT_FALSE(DAOModule::AlanVarmi(nullptr, u"T"_s, u"Ad"_s));
    // Table and column names are matched without regard to case, as SQLite itself does.
    EXPECT_TRUE(DAOModule::AlanVarmi(&m_db, u"t"_s, u"ad"_s));
    EXPECT_FALSE(DAOModule::AlanBoyutuUygunmu(&m_db, u"T"_s, u"Yok"_s, 20));
    EXPECT_TRUE(DAOModule::AlanBoyutuUygunmu(&m_db, u"T"_s, u"Kod"_s, 20));
    // Ad is 14 wide and 20 is asked for; Kod above is exactly 20 and passes.
    EXPECT_FALSE(DAOModule::AlanBoyutuUygunmu(&m_db, u"T"_s, u"Ad"_s, 20));
    EXPECT_TRUE(DAOModule::IndeksVarmi(&m_db, u"T"_s, u"TKod"_s));
    // T has no index of this name. The question is answered by its primary key, so true here does
    // not mean that such an index is listed in the schema.
    EXPECT_TRUE(DAOModule::IndeksVarmi(&m_db, u"T"_s, u"PrimaryKey"_s));
    EXPECT_FALSE(DAOModule::IndeksVarmi(&m_db, u"T"_s, u"Yok"_s));
}

TEST_F(DAOModuleTest, AddingAnExistingColumnChangesNothing)
{
    const QStringList before = columnNames();
    // Ad is a text column and is asked for as dbLong. The answer is still true: a column that
    // exists counts as success, whatever its type, and is not converted.
    EXPECT_TRUE(DAOModule::AlanEkle(&m_db, u"T"_s, u"Ad"_s, DAOModule::dbLong, 1, false, false));
    // No counter in place, no table, no database: refused.
    EXPECT_FALSE(DAOModule::AlanEkle(&m_db, u"T"_s, u"Sayac"_s, DAOModule::dbLong, 1, false, true));
    EXPECT_FALSE(DAOModule::AlanEkle(&m_db, u"Yok"_s, u"Yeni"_s, DAOModule::dbLong, 1, false, false));
    EXPECT_FALSE(DAOModule::AlanEkle(nullptr, u"T"_s, u"Yeni"_s, DAOModule::dbLong, 1, false, false));
    EXPECT_EQ(columnNames(), before);
    EXPECT_TRUE(DAOModule::AlanEkle(&m_db, u"T"_s, u"Yeni"_s, DAOModule::dbText, 5, false, false));
    // A new column goes to the end of the table.
    EXPECT_EQ(columnNames(), before + QStringList{u"Yeni"_s});
    EXPECT_FALSE(m_db.exec(u"UPDATE T SET Yeni = ''"_s)); // zero-length text not allowed
}

TEST_F(DAOModuleTest, AColumnThatCannotBeAddedIsReported)
{
    // A second connection to the file SetUp made, opened read-only so that the change to the table
    // itself fails, not a check before it.
    Db saltOkunur;
    ASSERT_TRUE(saltOkunur.open(path(u"t.db"_s), Db::OpenMode::ReadOnly));
    EXPECT_FALSE(DAOModule::AlanEkle(&saltOkunur, u"T"_s, u"Yeni"_s, DAOModule::dbLong, 1, false, false));
    EXPECT_FALSE(saltOkunur.lastError().isEmpty());
    // Asks through the writable connection, which shows that the file itself was not changed.
    EXPECT_FALSE(DAOModule::AlanVarmi(&m_db, u"T"_s, u"Yeni"_s));
}

TEST_F(DAOModuleTest, CopyThatWouldTruncateChangesNoRow)
{
    DAOModule::AlanEkle(&m_db, u"T"_s, u"Dar"_s, DAOModule::dbText, 5, true, false);
    // 'kisa' with 4 characters would fit into 5, 'onDortKarakter' with 14 would not. The copy is
    // all or nothing, so the row that fits stays NULL too.
    EXPECT_FALSE(DAOModule::AlanDegerKopyala(&m_db, u"T"_s, u"Ad"_s, u"Dar"_s));
    EXPECT_EQ(m_db.scalar(u"SELECT COUNT(*) FROM T WHERE Dar IS NOT NULL"_s).toInt(), 0);
    // The numbers 1 and 2 fit as text, so the same target column accepts a copy from a column of
    // another type.
    EXPECT_TRUE(DAOModule::AlanDegerKopyala(&m_db, u"T"_s, u"Sayi"_s, u"Dar"_s));
}

TEST_F(DAOModuleTest, RetypingKeepsValuesPlaceIndexesAndCounter)
{
    // SQLite cannot change a column's type in place, so the table has to be rebuilt. The checks
    // that follow cover what a rebuild can lose: column order, values, indexes and the
    // AUTOINCREMENT counter.
    EXPECT_TRUE(DAOModule::AlanTipiDegistir(&m_db, u"T"_s, u"Ad"_s, DAOModule::dbText, 20, true));
    EXPECT_EQ(columnNames(), (QStringList{u"ID"_s, u"Ad"_s, u"Kod"_s, u"Sayi"_s}));
    EXPECT_TRUE(DAOModule::AlanBoyutuUygunmu(&m_db, u"T"_s, u"Ad"_s, 20));
    EXPECT_EQ(m_db.scalar(u"SELECT Ad FROM T WHERE ID = 2"_s).toString(), u"onDortKarakter"_s);
    EXPECT_TRUE(m_db.indexExists(u"TKod"_s));
    ASSERT_TRUE(m_db.exec(u"INSERT INTO T (Ad) VALUES ('yeni')"_s));
    EXPECT_EQ(m_db.lastInsertId(), 4); // the deleted number 3 is not handed out again

    // Narrowing below a stored value leaves the table exactly as it was.
    const QVariant sql = m_db.scalar(u"SELECT sql FROM sqlite_master WHERE name = 'T'"_s);
    // The 14 characters in row 2 do not fit into 5. The whole change is refused, and the table's
    // stored definition must match the one read just before.
    EXPECT_FALSE(DAOModule::AlanTipiDegistir(&m_db, u"T"_s, u"Ad"_s, DAOModule::dbText, 5, true));
    EXPECT_EQ(m_db.scalar(u"SELECT sql FROM sqlite_master WHERE name = 'T'"_s), sql);
    // Rows 1 and 2 from SetUp and the one inserted above as 4.
    EXPECT_EQ(m_db.scalar(u"SELECT COUNT(*) FROM T"_s).toInt(), 3);
}

TEST_F(DAOModuleTest, RenameMoveAndDelete)
{
    EXPECT_TRUE(DAOModule::AlanAdiDegistir(&m_db, u"T"_s, u"Sayi"_s, u"Adet"_s));
    EXPECT_FALSE(DAOModule::AlanAdiDegistir(&m_db, u"T"_s, u"Yok"_s, u"Var"_s));
    // Adet moves to the place of Ad, and Ad and Kod each shift by one: ID, Ad, Kod, Adet becomes
    // ID, Adet, Ad, Kod. The value check below makes sure the data moved with the name.
    DAOModule::AlanSirasiniKopyala(&m_db, u"T"_s, u"Ad"_s, u"Adet"_s);
    EXPECT_EQ(columnNames(), (QStringList{u"ID"_s, u"Adet"_s, u"Ad"_s, u"Kod"_s}));
    EXPECT_EQ(m_db.scalar(u"SELECT Adet FROM T WHERE ID = 2"_s).toInt(), 2);
    DAOModule::AlanSil(&m_db, u"T"_s, u"Ad"_s);
    DAOModule::AlanSil(&m_db, u"T"_s, u"ID"_s); // a key column: rebuilt without it
    EXPECT_EQ(columnNames(), (QStringList{u"Adet"_s, u"Kod"_s}));
    // Dropping a table in SQLite drops its indexes too, so TKod is there only if the rebuild made
    // it again.
    EXPECT_TRUE(m_db.indexExists(u"TKod"_s));
}
