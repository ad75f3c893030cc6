// Column widths from the schema definitions, and what a user is told when a database
// statement fails (the detail goes to the error log).

#include "MsgBoxScript.h"
#include "ProgramFolderFixture.h"

#include "core/Db.h"
#include "core/Genel_Ayarlar.h"
#include "core/Schema.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks column widths against a fixed list of expected values, then against what the engine
// reports for tables built from the same schema code. The remaining tests cover failures: sample
// engine messages are turned into Turkish sentences, and one real refused update is followed from
// the database error to the returned text and the log row. The width checks need no file on disk,
// while the last test works in the fixture's folder because it reads the log back from a second
// database there.
TEST(ColumnWidth, AnswersFromTheDefinitionsWithoutADatabase)
{
    struct Case
    {
        QString table, column;
        // 0 stands for a column that is not text and equally for an unknown table or column, so a
        // caller cannot tell these cases apart by the width.
        int width;
    };
    const Case cases[] = {
        {u"Testler"_s, u"TestKod"_s, 20},
        {u"testler"_s, u"TESTAD"_s, 100},        // names compare case-insensitively
        {u"Kurumlar"_s, u"KurumKod"_s, 20},      // text in the exam database, a number in the common
        {u"Kurumlar"_s, u"KurumID"_s, 0},        // not text
        {u"Kullanici"_s, u"KullaniciAdi"_s, 50}, // common database
        {u"LYSSabitPuan"_s, u"Puan6"_s, 10},     // added at activation
        {u"YgsSonuc"_s, u"TcKimlikNo"_s, 11},    // the pool, with NOT NULL after it
        {u"OptikDosyalarAU"_s, u"Sinif"_s, 10},  // same column name, other width than
        {u"OptikDosyalar"_s, u"Sinif"_s, 20},    // in this table
        {u"Yok"_s, u"TestKod"_s, 0},
        {u"Testler"_s, u"Yok"_s, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Schema::columnWidth(c.table, c.column), c.width)
            << c.table.toStdString() << "." << c.column.toStdString();
}

// The width read from the definitions is the one the engine holds for every text column.
TEST(ColumnWidth, MatchesTheCreatedTables)
{
    Db db;
    ASSERT_TRUE(db.open(u":memory:"_s, Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(Schema::createExamTables(db));
    ASSERT_TRUE(Schema::createExamActivationTables(db));
    ASSERT_TRUE(Schema::createPoolTable(db));
    int textColumns = 0;
    for (const QString &table : db.tables()) {
        for (const DbColumnInfo &c : db.columns(table)) {
            // Columns the engine gives no width are passed over, so the comparison covers just
            // those declared with one.
            if (c.width == 0)
                continue;
            ++textColumns;
            EXPECT_EQ(Schema::columnWidth(table, c.name), c.width)
                << table.toStdString() << "." << c.name.toStdString();
        }
    }
    // Without this the test would pass with nothing compared, for example if no tables were listed
    // or every width came back as 0.
    EXPECT_GT(textColumns, 40);
}

TEST(DbErrorText, PlainTurkishThatNamesTheFieldAndNoSql)
{
    struct Case
    {
        // The engine's message followed by the statement in square brackets; the expected sentence
        // must carry nothing from the brackets.
        QString detail;
        QString expected;
    };
    // The field and limit come from the constraint text: "length(TestKod) <= 20" gives the caption
    // "Test Kodu" and 20, while "BETWEEN 1 AND 11" also rules out an empty value. A UNIQUE failure
    // over two columns names neither, and an unrecognised or empty detail falls back to the
    // general sentence.
    const Case cases[] = {
        {u"CHECK constraint failed: length(TestKod) <= 20 [UPDATE Testler SET TestKod = ? WHERE TestID = ?]"_s,
         u"Test Kodu en fazla 20 karakter olabilir."_s},
        {u"CHECK constraint failed: length(TcKimlikNo) BETWEEN 1 AND 11 [INSERT INTO YgsSonuc VALUES (?)]"_s,
         u"TcKimlikNo boş bırakılamaz ve en fazla 11 karakter olabilir."_s}, // no caption: the column
        {u"NOT NULL constraint failed: YgsSonuc.TcKimlikNo [INSERT INTO YgsSonuc (Adi) VALUES (?)]"_s,
         u"TcKimlikNo boş bırakılamaz."_s},
        {u"UNIQUE constraint failed: Sorular.SoruID, Sorular.Kitapcik [INSERT INTO Sorular ...]"_s,
         u"Bu bilgiler başka bir kayıtta zaten var."_s},
        {u"database is locked [BEGIN IMMEDIATE]"_s,
         u"Veritabanı dosyası şu anda başka bir program ya da bu programda süren bir işlem tarafından "
         u"kullanılıyor. Lütfen o işlemin bitmesini bekleyiniz ya da dosyayı kullanan diğer programı "
         u"kapatınız, sonra tekrar deneyiniz."_s},
        {u"database or disk is full [INSERT INTO Cevaplar VALUES (?)]"_s,
         u"Dataların Saklanacağı Disk Dolmuş Olabilir. Lütfen Dataların Saklandığı Diski Boşaltınız."_s},
        {u"disk I/O error [SELECT * FROM Ogrenciler]"_s,
         u"Veritabanı dosyası diskten okunurken ya da diske yazılırken hata oluştu."_s},
        {u"attempt to write a readonly database [DELETE FROM Kullanici WHERE KullaniciAdi = ?]"_s,
         u"Veritabanı dosyasına yazılamıyor. Dosyanın yazma iznini kontrol ediniz."_s},
        {u"file is not a database [SELECT name FROM sqlite_master]"_s,
         u"Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil. Lütfen son aldığınız yedeği "
         u"\"Yedekleri Geriye Yükle\" ile geri yükleyiniz; yedekten sonra girilen bilgileri yeniden "
         u"girmeniz gerekir."_s},
        {u"database disk image is malformed [SELECT * FROM Ogrenciler]"_s,
         u"Veritabanı dosyası bozuk ya da bir veritabanı dosyası değil. Lütfen son aldığınız yedeği "
         u"\"Yedekleri Geriye Yükle\" ile geri yükleyiniz; yedekten sonra girilen bilgileri yeniden "
         u"girmeniz gerekir."_s},
        {u"no such table: Testlerr [SELECT * FROM Testlerr]"_s, u"Veritabanı işlemi yapılamadı."_s},
        {QString(), u"Veritabanı işlemi yapılamadı."_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Genel_Ayarlar::VeritabaniHataMetni(c.detail), c.expected) << c.detail.toStdString();
}

// A write the engine refuses: the user's text has no SQL and no engine words, the error log
// has the routine, the engine's message and the statement.
TEST_F(ProgramFolderTest, AFailedWriteIsLoggedWithItsDetailAndToldPlainly)
{
    Db db;
    ASSERT_TRUE(db.open(path(u"SINAV.MDB"_s), Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(Schema::createExamTables(db));
    // The row has to exist, since a CHECK is evaluated only for rows being written: an UPDATE
    // matching none would succeed.
    ASSERT_TRUE(
        db.exec(u"INSERT INTO Testler (TestID, TestKod, TestAd, SinavTuru) VALUES (1, 'YGS', 'YGS', 1)"_s));
    // 25 letters against a limit of 20. The value is bound, so the statement text keeps its "?".
    ASSERT_FALSE(db.exec(u"UPDATE Testler SET TestKod = ? WHERE TestID = 1"_s, {QString(25, u'K')}));

    // Called before anything else runs on db, because lastError describes the latest statement.
    // The one call both returns the user's sentence and writes the log row.
    const QString text =
        Genel_Ayarlar::VeritabaniHatasi(db.lastError(), u"frmSinavTestGiris.cmdTamam_Click"_s);
    EXPECT_EQ(text, u"Test Kodu en fazla 20 karakter olabilir."_s);
    // Matched in any letter case; "Test Kodu" passes because it is the caption, not the table name
    // Testler.
    for (const char *word : {"CHECK", "constraint", "UPDATE", "INSERT", "SELECT", "length(", "Testler"})
        EXPECT_FALSE(text.contains(QLatin1StringView(word), Qt::CaseInsensitive)) << word;

    // A read-only open does not create a file, so this fails if no log was written.
    Db log;
    ASSERT_TRUE(log.open(path(u"HATALAR.MDB"_s), Db::OpenMode::ReadOnly));
    // There is no filter or order here, so the check relies on this failure being the row that
    // comes first.
    const QString logged = log.scalar(u"SELECT ACIKLAMA FROM HATALAR"_s).toString();
    EXPECT_TRUE(logged.startsWith(u"frmSinavTestGiris.cmdTamam_Click: "_s)) << logged.toStdString();
    EXPECT_TRUE(logged.contains(u"CHECK constraint failed: length(TestKod) <= 20"_s)) << logged.toStdString();
    // The logged statement shows the placeholder, not the 25 letters that were bound to it.
    EXPECT_TRUE(logged.contains(u"UPDATE Testler SET TestKod = ?"_s)) << logged.toStdString();
}

} // namespace
