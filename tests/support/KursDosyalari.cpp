/*
 * Builds small database files for tests and fills them row by row. Each creating function makes
 * the folder, opens the file through one shared helper and runs its table definitions; the
 * returned handle is still open and belongs to the caller, who passes it to the row-writing
 * functions. Table text shared by several layouts comes from two string builders. A database step
 * that fails is recorded as a test failure with the database's error text, and the code carries
 * on.
 */
#include "KursDosyalari.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace KursDosyalari {

namespace {

// Returns one CREATE TABLE statement without a closing semicolon, so a caller joining it into a
// script must add the separator itself.
QString notlarTablosu(const QString &ad, bool detay, bool surumEski)
{
    QString sql =
        u"CREATE TABLE "_s + ad
        + u" (N_Ogr_Numarasi INTEGER, N_Ogr_Ad TEXT(30), N_Ogr_Soyad TEXT(30), N_sinif TEXT(10), "
          u"N_Ogr_SinavNo INTEGER, N_Ogr_sinav_cinsi TEXT(3), N_sinav_Tarihi DATE, Aciklama TEXT(50), "
          u"SinavVersiyonu INTEGER"_s;
    // Each lesson adds a _D and a _Y column, and a _B column only with `detay`: lesson 3 gives
    // ders3_D, ders3_Y and then ders3_B.
    for (int j = 1; j <= 15; ++j) {
        sql += u", ders%1_D INTEGER, ders%1_Y INTEGER"_s.arg(j);
        if (detay)
            sql += u", ders%1_B INTEGER"_s.arg(j);
    }
    for (int k = 1; k <= 18; ++k) {
        // Stopping at 17 leaves Puan1 to Puan16, each with its two rank columns, so the old layout
        // has 48 score columns instead of 54.
        if (surumEski && k >= 17)
            break;
        sql += u", Puan%1 TEXT(10), Puan%1_SiraSinif INTEGER, Puan%1_SiraKurum INTEGER"_s.arg(k);
    }
    return sql + u")"_s;
}

// The national results the course program keeps: counts, the six first-stage scores.
QString sonucTablosu(const QString &ad, const QString &anahtar)
{
    QString sql = u"CREATE TABLE "_s + ad + u" ("_s + anahtar + u" TEXT(20)"_s;
    // Each prefix yields two columns declared without a type, such as TRKD and TRKY.
    for (const char16_t *d : {u"TRK", u"SOS", u"MAT", u"FEN"})
        sql += u", %1D, %1Y"_s.arg(QString::fromUtf16(d));
    for (int p = 1; p <= 6; ++p)
        sql += u", YGS%1"_s.arg(p);
    return sql + u")"_s;
}

std::unique_ptr<Db> olustur(const QString &yol)
{
    auto db = std::make_unique<Db>();
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function returning void; a
    // caller therefore gets a non-null handle even when opening failed.
    EXPECT_TRUE(db->open(yol, Db::OpenMode::ReadWriteCreate)) << db->lastError().toStdString();
    return db;
}

} // namespace

std::unique_ptr<Db> anaOlustur(const QString &klasor, const QString &ad, bool surumEski)
{
    QDir().mkpath(klasor);
    auto db = olustur(QDir(klasor).filePath(ad));
    // The tables are created without IF NOT EXISTS, so a file that already holds them fails the
    // test. `surumEski` reaches Notlar only; NotlarDetay keeps all 18 scores. The unique indexes
    // allow one row per student number and exam number, while the index on OgrenciGenel admits
    // repeated numbers.
    EXPECT_TRUE(db->execScript(
        u"CREATE TABLE OgrenciGenel (Ogr_Numarasi INTEGER, Ogr_Ad TEXT(30), Ogr_Soyad TEXT(30), "
        u"Ogr_Sinif TEXT(10), Ogr_Tc_KimlikNo TEXT(20), Ogr_Nufus_Cinsiyet TEXT(10), Ogr_CepTelefon "
        u"TEXT(20), "
        u"Ogr_Veli_CepTelefon TEXT(30), Ogr_Veli_Email TEXT(150), ogr_okul_adi TEXT(150), "
        u"Ogr_OsymSifre TEXT(20));"
        u"CREATE INDEX OgrenciGenel_indexim ON OgrenciGenel (Ogr_Numarasi);"_s
        + sonucTablosu(u"OgrenciOSYM"_s, u"TCKIMLIKNO"_s) + u";"_s
        + notlarTablosu(u"Notlar"_s, false, surumEski) + u";"_s + notlarTablosu(u"NotlarDetay"_s, true, false)
        + u";CREATE UNIQUE INDEX Notlar_indexim ON Notlar (N_Ogr_Numarasi, N_Ogr_SinavNo);"
          u"CREATE UNIQUE INDEX NotlarDetay_indexim ON NotlarDetay (N_Ogr_Numarasi, N_Ogr_SinavNo)"_s))
        << db->lastError().toStdString();
    return db;
}

std::unique_ptr<Db> ogrenciOlustur(const QString &klasor, const QString &ad, bool yonelme)
{
    QDir().mkpath(klasor);
    auto db = olustur(QDir(klasor).filePath(ad));
    EXPECT_TRUE(db->execScript(
        u"CREATE TABLE OgrenciMAin (Ogr_Numarasi INTEGER, Ogr_Adi TEXT(30), Ogr_Soyadi TEXT(30), "
        u"Ogr_Sinif TEXT(10), Ogr_MernisNo TEXT(20), Ogr_Nufus_Cinsiyet TEXT(10), Ogr_CepTelefon TEXT(20), "
        u"Ogr_Veli_CepTelefon TEXT(30), Ogr_Veli_Email TEXT(150));"
        u"CREATE INDEX Ogr_key_Numara ON OgrenciMAin (Ogr_Numarasi, Ogr_Soyadi, Ogr_Adi);"
        u"CREATE TABLE Siniflar (S_Sinifkod TEXT(10), S_Seviye INTEGER)"_s))
        << db->lastError().toStdString();
    if (yonelme) {
        EXPECT_TRUE(db->exec(u"CREATE TABLE Alan_Yonelme (Kod INTEGER)"_s));
    }
    return db;
}

void ogrenciGenel(Db &ana, const Ogrenci &o)
{
    EXPECT_TRUE(
        ana.exec(u"INSERT INTO OgrenciGenel (Ogr_Numarasi, Ogr_Ad, Ogr_Soyad, Ogr_Sinif, Ogr_Tc_KimlikNo, "
                 u"Ogr_Nufus_Cinsiyet, Ogr_CepTelefon, Ogr_Veli_CepTelefon, Ogr_Veli_Email, ogr_okul_adi, "
                 u"Ogr_OsymSifre) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {o.numara, o.ad, o.soyad, o.sinif, o.tc, o.cinsiyet, o.cep, o.veliCep, o.veliEmail, o.okul,
                  o.osymSifre}))
        << ana.lastError().toStdString();
}

void ogrenciMain(Db &kutuk, const Ogrenci &o)
{
    // Values are bound by position, so their order must follow the column list. `tc` lands in
    // Ogr_MernisNo here, and `okul` and `osymSifre` are not written.
    EXPECT_TRUE(
        kutuk.exec(u"INSERT INTO OgrenciMAin (Ogr_Numarasi, Ogr_Adi, Ogr_Soyadi, Ogr_Sinif, Ogr_MernisNo, "
                   u"Ogr_Nufus_Cinsiyet, Ogr_CepTelefon, Ogr_Veli_CepTelefon, Ogr_Veli_Email) "
                   u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {o.numara, o.ad, o.soyad, o.sinif, o.tc, o.cinsiyet, o.cep, o.veliCep, o.veliEmail}))
        << kutuk.lastError().toStdString();
}

std::unique_ptr<Db> osymOlustur(const QString &klasor, const QString &ad)
{
    QDir().mkpath(klasor);
    auto db = olustur(QDir(klasor).filePath(ad));
    EXPECT_TRUE(db->exec(sonucTablosu(u"OsymBilgileri"_s, u"OSYM_No"_s))) << db->lastError().toStdString();
    return db;
}

void sonuc(Db &db, const QString &tablo, const QString &anahtar, const QVariantHash &degerler)
{
    // Any table name other than OgrenciOSYM gets OSYM_No as its key column.
    QStringList sutunlar = {tablo == u"OgrenciOSYM" ? u"TCKIMLIKNO"_s : u"OSYM_No"_s};
    QVariantList params = {anahtar};
    QStringList isaretler = {u"?"_s};
    // A hash has no fixed order, so name, value and placeholder are appended in the same pass to
    // stay aligned. With only TRKD given for OsymBilgileri, the columns become (OSYM_No, TRKD)
    // with two placeholders; an empty hash inserts the key alone.
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it) {
        sutunlar << it.key();
        params << it.value();
        isaretler << u"?"_s;
    }
    EXPECT_TRUE(db.exec(u"INSERT INTO "_s + tablo + u" ("_s + sutunlar.join(u", "_s) + u") VALUES ("_s
                            + isaretler.join(u", "_s) + u")"_s,
                        params))
        << db.lastError().toStdString();
}

QByteArray icerik(const QString &yol)
{
    QFile f(yol);
    // A file that can't be opened gives the same empty result as an empty file, and no test
    // failure is recorded.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace KursDosyalari
