/*
 * Builds the two databases that the definition tests start from: a common one with places, an
 * institution, a year and its exams, and an exam one with tests, subjects, questions and score
 * types. SetUp opens both files under the fixture's directory and then hands each to its create
 * function, which expects a database without these tables. The schema and fixed rows come from one
 * SQL script per database, while subjects, questions and score types are generated from the lists
 * in Schema.
 */
#include "DefinitionFixtures.h"

#include "definition/SinavTanimlari.h"
#include "core/Schema.h"

using namespace Qt::StringLiterals;

// Returns void because ASSERT_TRUE can only be used in such a function; a failure leaves this
// function, not its caller.
void createCommonDb(Db &db)
{
    // The rows are tied by number: institution 1 is in district 10, which is in province 1.
    // SabitBilgiler is inserted without its SabitID, so the first row of the new table gets 1, the
    // value both exams refer to.
    ASSERT_TRUE(db.execScript(
        u"CREATE TABLE Iller (IlID INTEGER, IlKod INTEGER, IlAd TEXT(50));"
        "CREATE TABLE Ilceler (IlceID INTEGER, IlID INTEGER, IlceAd TEXT(50));"
        "CREATE TABLE Kurumlar (KurumID INTEGER, KurumKod INTEGER, KurumAd TEXT(100), IlceID INTEGER);"
        "CREATE TABLE SabitBilgiler (SabitID INTEGER PRIMARY KEY AUTOINCREMENT, Yil TEXT(4), KurumID "
        "INTEGER, "
        "Mudur TEXT(100), MudurYardimci TEXT(100), Adres TEXT(255), SMS_User TEXT(50), SMS_Password "
        "TEXT(50), "
        "Ulke_Kodu TEXT(10), GSM_Prefix INTEGER, GSM_Number INTEGER, SMS_Paket INTEGER);"
        "CREATE TABLE Sinavlar (SinavID INTEGER PRIMARY KEY AUTOINCREMENT, SabitID INTEGER, SinavKod "
        "TEXT(10), "
        "SinavAd TEXT(100), SinavTarih TEXT, SinavTuru INTEGER);"
        "CREATE TABLE Kullanici (KullaniciAdi TEXT(50), KullaniciSifre TEXT(255), KullaniciProgram "
        "TEXT(255), "
        "KullaniciProgramKodu TEXT(10), KullaniciOkuma INTEGER, KullaniciYazma INTEGER, KullaniciGizli "
        "INTEGER);"
        "INSERT INTO Iller VALUES (1, 6, 'Ankara');"
        "INSERT INTO Iller VALUES (2, 34, 'İstanbul');"
        "INSERT INTO Ilceler VALUES (10, 1, 'Çankaya');"
        "INSERT INTO Ilceler VALUES (11, 1, 'Altındağ');"
        "INSERT INTO Ilceler VALUES (20, 2, 'Kadıköy');"
        "INSERT INTO Kurumlar VALUES (1, 123, 'Deneme Dershanesi', 10);"
        "INSERT INTO SabitBilgiler (Yil, KurumID, Mudur) VALUES ('2011', 1, 'Ali Veli');"
        "INSERT INTO Sinavlar (SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) "
        "VALUES (1, '1', 'Deneme 1', '2011-09-25', 1);"
        "INSERT INTO Sinavlar (SabitID, SinavKod, SinavAd, SinavTarih, SinavTuru) "
        "VALUES (1, '2', 'Deneme 2', '2011-10-02', 2)"_s));
}

void createExamDb(Db &db, int kitapciklar, int soruFazlasi)
{
    // The unique index lets booklets share a SoruID but refuses the same one twice within a
    // booklet.
    ASSERT_TRUE(db.execScript(
        u"CREATE TABLE Testler (TestID INTEGER, TestKod TEXT(10), TestAd TEXT(50), SinavTuru INTEGER);"
        "CREATE TABLE Dersler (DersID INTEGER, TestID INTEGER, UstDersID INTEGER, DersKod TEXT(10), "
        "DersAd TEXT(50), SoruSayisi INTEGER, DersAOrt REAL, DersSSap REAL, DersAOrt2 REAL, DersSSap2 REAL);"
        "CREATE TABLE PuanTipler (PuanTipID INTEGER, PuanTipKod TEXT(10), PuanTipAd TEXT(50), SinavTuru "
        "INTEGER, "
        "TabanPuan REAL, EnBuyukPuan REAL, EnKucukPuan REAL);"
        "CREATE TABLE Sorular (CevapID INTEGER PRIMARY KEY AUTOINCREMENT, SoruID INTEGER, Kitapcik INTEGER, "
        "DersID INTEGER, SiraNo INTEGER, Cevap TEXT(1));"
        "CREATE UNIQUE INDEX SoruIDKitapcik ON Sorular (SoruID, Kitapcik);"
        "CREATE TABLE Kurumlar (KurumID INTEGER, KurumKod TEXT(10), KurumAd TEXT(100), IlceID INTEGER);"
        "INSERT INTO Kurumlar VALUES (1, '123', 'Deneme Dershanesi', 10);"
        "INSERT INTO Testler VALUES (1, 'YGS', 'YGS', 1);"
        "INSERT INTO Testler VALUES (2, 'LYS1', 'LYS-1', 2);"
        "INSERT INTO Testler VALUES (3, 'LYS2', 'LYS-2', 2);"
        "INSERT INTO Testler VALUES (4, 'LYS3', 'LYS-3', 2);"
        "INSERT INTO Testler VALUES (5, 'LYS4', 'LYS-4', 2);"
        "INSERT INTO Testler VALUES (6, 'LYS5', 'LYS-5', 2)"_s));
    // The generated rows go in one by one under a single transaction; a failed assertion in the
    // loops returns before the commit.
    Transaction tx(db);
    ASSERT_TRUE(tx.isActive());
    for (const Schema::StandardSubject &d : Schema::standardSubjects()) {
        // Template rows carry other values than the standard ones, so a reset shows.
        ASSERT_TRUE(db.exec(u"INSERT INTO Dersler VALUES (?, ?, ?, ?, ?, ?, 1, 1, 1, 1)"_s,
                            {d.DersID, d.TestID, d.UstDersID ? QVariant(d.UstDersID) : QVariant(), u"X"_s,
                             u"Eski"_s, d.SoruSayisi + soruFazlasi}));
        // A subject with a parent gets its Dersler row but no questions; those are stored under
        // the parent's DersID.
        if (d.UstDersID)
            continue;
        const int tur = d.DersID <= 4 ? 1 : 2;
        for (int k = 1; k <= kitapciklar; ++k) {
            // With a SoruSayisi of 40, a soruFazlasi of 2 and two booklets, this writes places 1
            // to 42 twice, 84 rows.
            for (int s = 1; s <= d.SoruSayisi + soruFazlasi; ++s) {
                // The booklet is not an argument of the numbering, so each booklet holds the same
                // question at the same place.
                ASSERT_TRUE(db.exec(u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap) "
                                    "VALUES (?, ?, ?, ?, 'A')"_s,
                                    {SinavTanimlari::SonSoruNumarasi(tur, d.DersID, s), k, d.DersID, s}));
            }
        }
    }
    for (const Schema::StandardScoreType &p : Schema::standardScoreTypes()) {
        // The base score is 5 and both limits are 1, so these rows too can be told from ones
        // rewritten later.
        ASSERT_TRUE(db.exec(u"INSERT INTO PuanTipler VALUES (?, 'ESKI', 'Eski', ?, 5, 1, 1)"_s,
                            {p.PuanTipID, p.SinavTuru}));
    }
    ASSERT_TRUE(tx.commit());
}

void DefinitionDbTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(common.open(dir.filePath(u"Sabit.mdb"_s), Db::OpenMode::ReadWriteCreate));
    ASSERT_TRUE(exam.open(dir.filePath(u"SINAV001.MDB"_s), Db::OpenMode::ReadWriteCreate));
    createCommonDb(common);
    // Booklet count and extra questions are left at their defaults here.
    createExamDb(exam);
}
