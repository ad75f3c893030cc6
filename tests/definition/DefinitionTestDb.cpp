/*
 * Sets up the tables and template rows that the exam-definition tests run their saves against. The
 * exam function goes first, because the helper that adds answer keys inserts into the Sorular
 * table it creates. Nothing is returned: each step is checked with ASSERT_TRUE, which on failure
 * leaves only the helper it stands in, so a caller carries on unless it asks HasFatalFailure
 * itself.
 */
#include "DefinitionTestDb.h"

#include "core/Format.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Runs once per database: the tables are created without IF NOT EXISTS, so a second call fails at
// the first assertion. Only Testler, Dersler and PuanTipler get rows; topics, answer keys and
// weights start empty, and tests count on that.
void olusturSinavTablolari(Db &db)
{
    // The adjacent literals are joined before the _s suffix applies, so this is one script. The
    // unique index on (SoruID, Kitapcik) lets a question occur once in each booklet, and a
    // repeated pair makes the insert fail.
    ASSERT_TRUE(db.execScript(
        u"CREATE TABLE GenelDegerler (AlanID INTEGER, AlanAd TEXT(50), AlanDeger TEXT(255));"
        "CREATE UNIQUE INDEX PrimaryIndex ON GenelDegerler (AlanID);"
        "CREATE TABLE Testler (TestID INTEGER PRIMARY KEY, TestKod TEXT(10), TestAd TEXT(50), SinavTuru "
        "INTEGER);"
        "CREATE TABLE Dersler (DersID INTEGER PRIMARY KEY, TestID INTEGER, UstDersID INTEGER, DersKod "
        "TEXT(10),"
        " DersAd TEXT(50), SoruSayisi INTEGER);"
        "CREATE TABLE PuanTipler (PuanTipID INTEGER PRIMARY KEY, PuanTipKod TEXT(10));"
        "CREATE TABLE Katsayilar (KatsayiID INTEGER PRIMARY KEY AUTOINCREMENT, PuanTipID INTEGER, DersID "
        "INTEGER,"
        " Deger REAL);"
        "CREATE TABLE Konular (KonuID INTEGER PRIMARY KEY AUTOINCREMENT, DersID INTEGER, KonuKod TEXT(10),"
        " KonuAd TEXT(100));"
        "CREATE TABLE Sorular (CevapID INTEGER PRIMARY KEY AUTOINCREMENT, DersID INTEGER, SoruID INTEGER,"
        " KonuID INTEGER, SoruTurID INTEGER, Kitapcik INTEGER, SiraNo INTEGER, Cevap TEXT(1), KazanimlarIDs "
        "TEXT);"
        "CREATE UNIQUE INDEX SoruIDKitapcik ON Sorular (SoruID, Kitapcik);"
        "CREATE TABLE Ogrenciler (OgrenciID INTEGER PRIMARY KEY, TCKimlikNo TEXT(11));"
        "CREATE TABLE LYSSabitPuan (ogrenciID INTEGER, TcKimlikNo TEXT(11), Puan1 TEXT(10), Puan2 TEXT(10),"
        " Puan3 TEXT(10), Puan4 TEXT(10), Puan5 TEXT(10), Puan6 TEXT(10));"
        "CREATE TABLE OptikFormlar (FormID INTEGER PRIMARY KEY AUTOINCREMENT, FormAd TEXT(50), SinavTuru "
        "INTEGER,"
        " SeciliAUID INTEGER)"_s))
        << db.lastError().toStdString();

    const QStringList testKod = {u"YGS"_s, u"LYS-1"_s, u"LYS-2"_s, u"LYS-3"_s, u"LYS-4"_s, u"LYS-5"_s};
    // TestID runs from 1 while the list index runs from 0, hence t - 1. YGS, the first, gets
    // SinavTuru 1 and the five LYS tests get 2.
    for (int t = 1; t <= 6; ++t)
        ASSERT_TRUE(db.exec(u"INSERT INTO Testler VALUES (?, ?, ?, ?)"_s,
                            {t, testKod.at(t - 1), testKod.at(t - 1), t == 1 ? 1 : 2}));
    struct D
    {
        // ust is the DersID of the parent subject, with 0 for a subject that has none.
        int id, test, ust;
        const char16_t *kod, *ad;
        int soru;
    };
    // A sub-subject's ID is its parent's ID times 100 plus a running number: 203 is the third
    // under 2, 1401 the first under 14. The counts of the sub-subjects add up to the parent's, as
    // 17 + 14 + 9 = 40 for subject 2; keep both in step when changing a row.
    const D dersler[] = {
        {1, 1, 0, u"TRK", u"Türkçe", 40},          {2, 1, 0, u"SOS", u"Sosyal Bilgiler", 40},
        {3, 1, 0, u"MAT", u"Temel Matematik", 40}, {4, 1, 0, u"FEN", u"Fen Bilimleri", 40},
        {5, 2, 0, u"MAT", u"Matematik", 50},       {6, 2, 0, u"GEO", u"Geometri", 30},
        {7, 3, 0, u"FİZ", u"Fizik", 30},           {8, 3, 0, u"KİM", u"Kimya", 30},
        {9, 3, 0, u"BİY", u"Biyoloji", 30},        {10, 4, 0, u"EDB", u"Türk Dili ve Edebiyatı", 56},
        {11, 4, 0, u"CO1", u"Coğrafya 1", 24},     {12, 5, 0, u"TAR", u"Tarih", 44},
        {13, 5, 0, u"CO2", u"Coğrafya 2", 14},     {14, 5, 0, u"FEL", u"Felsefe Grubu", 32},
        {15, 6, 0, u"İNG", u"İngilizce", 80},      {201, 1, 2, u"TAR", u"Tarih", 17},
        {202, 1, 2, u"COĞ", u"Coğrafya", 14},      {203, 1, 2, u"FEL", u"Felsefe", 9},
        {301, 1, 3, u"MAT", u"Matematik", 32},     {302, 1, 3, u"GEO", u"Geometri", 8},
        {401, 1, 4, u"FİZ", u"Fizik", 14},         {402, 1, 4, u"KİM", u"Kimya", 13},
        {403, 1, 4, u"BİY", u"Biyoloji", 13},      {1401, 5, 14, u"PSİ", u"Psikoloji", 12},
        {1402, 5, 14, u"SOS", u"Sosyoloji", 10},   {1403, 5, 14, u"MAN", u"Mantık", 10},
    };
    // A parent of 0 is passed as an empty QVariant, so main subjects do not point at a subject
    // numbered 0.
    for (const D &d : dersler)
        ASSERT_TRUE(db.exec(u"INSERT INTO Dersler VALUES (?, ?, ?, ?, ?, ?)"_s,
                            {d.id, d.test, d.ust ? QVariant(d.ust) : QVariant(), QString::fromUtf16(d.kod),
                             QString::fromUtf16(d.ad), d.soru}));
    // The position in this list fixes PuanTipID: YGS-1 is 1, MF-1 is 7 and DIL-3 is 18. Inserting
    // a name in the middle would shift the IDs after it.
    const QStringList tipler = {u"YGS-1"_s, u"YGS-2"_s, u"YGS-3"_s, u"YGS-4"_s, u"YGS-5"_s, u"YGS-6"_s,
                                u"MF-1"_s,  u"MF-2"_s,  u"MF-3"_s,  u"MF-4"_s,  u"TM-1"_s,  u"TM-2"_s,
                                u"TM-3"_s,  u"TS-1"_s,  u"TS-2"_s,  u"DIL-1"_s, u"DIL-2"_s, u"DIL-3"_s};
    for (int i = 0; i < tipler.size(); ++i)
        ASSERT_TRUE(db.exec(u"INSERT INTO PuanTipler VALUES (?, ?)"_s, {i + 1, tipler.at(i)}));
}

// Leaves all three tables empty; a test adds the years, exams and question types it needs.
void olusturOrtakTablolar(Db &db)
{
    ASSERT_TRUE(db.execScript(
        u"CREATE TABLE SabitBilgiler (SabitID INTEGER PRIMARY KEY, Yil TEXT(4));"
        "CREATE TABLE Sinavlar (SinavID INTEGER PRIMARY KEY, SabitID INTEGER, SinavKod INTEGER, SinavAd "
        "TEXT(100),"
        " SinavTarih TEXT, SinavTuru INTEGER);"
        "CREATE TABLE SoruTurleri (SoruTurID INTEGER PRIMARY KEY AUTOINCREMENT, SoruTurKod TEXT(10),"
        " SoruTurAd TEXT(100))"_s))
        << db.lastError().toStdString();
}

// The number of questions comes from the caller and is not compared with Dersler.SoruSayisi, so a
// key can be longer or shorter than the subject says. A second call for the same subject and
// booklets breaks the unique index.
void ekleSorular(Db &db, int sinavTuru, int dersID, int soruSayisi, int kitapcikSayisi)
{
    for (int k = 1; k <= kitapcikSayisi; ++k)
        for (int s = 1; s <= soruSayisi; ++s) {
            // The ID is put together as text: exam type, subject in at least two digits, question
            // in three. Type 1, subject 201, question 15 gives 1201015; subject 3, question 1
            // gives 103001.
            const qint64 soruID = QString(QString::number(sinavTuru) + Format(double(dersID), u"00")
                                          + Format(double(s), u"000"))
                                      .toLongLong();
            ASSERT_TRUE(db.exec(
                u"INSERT INTO Sorular (DersID, SoruID, Kitapcik, SiraNo, Cevap) VALUES (?, ?, ?, ?, ?)"_s,
                {dersID, soruID, k, s, u"A"_s}));
        }
}

// Passed as the confirmation callback of a save, so the trimming goes ahead without a dialog.
bool evet(const QString &)
{
    return true;
}
