// The digest of what a run reads is stored beside every exam's results: a scored exam stays
// current from one version of the program to the next only while the same exam gives the same
// digest. A fixed exam's digest is kept here as the stored files hold it: one that comes out
// otherwise would make every scored exam read old (or, worse, stop telling changes apart).

#include "core/SonucGirdileri.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <memory>

namespace {

struct Kapat
{
    void operator()(sqlite3 *h) const { sqlite3_close(h); }
};

// An exam of every kind of value a run reads: whole and real numbers, texts, none; a key row of a
// booklet beyond the count, a second row of a subject, a row of a student not in the exam, a sheet
// longer than anything else, and enough students to fill the digest's blocks many times over.
std::unique_ptr<sqlite3, Kapat> sinav(const QString &yol)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open(yol.toUtf8().constData(), &h) != SQLITE_OK)
        return {};
    std::unique_ptr<sqlite3, Kapat> db(h);
    QByteArray sql = R"(
BEGIN;
CREATE TABLE GenelDegerler (AlanID INTEGER, AlanAd TEXT, AlanDeger TEXT);
INSERT INTO GenelDegerler VALUES (2, 'Kitapçık', '2'), (5, 'Oran', '4'), (17, 'Bağlantı', '1'),
    (2001, 'Türkçe', '10.5'), (18, 'Eşleştirme', '0'), (3000, 'Başka', 'x');
CREATE TABLE Dersler (DersID INTEGER, SoruSayisi INTEGER, UstDersID INTEGER, DersAOrt REAL,
    DersSSap REAL, DersAOrt2 REAL, DersSSap2 REAL);
INSERT INTO Dersler VALUES (1, 4, NULL, 12.5, 3.25, NULL, NULL), (5, 3, NULL, 1, 2, 3, 4),
    (201, 2, 1, 7, 8, NULL, NULL);
CREATE TABLE Sorular (SoruID INTEGER, Kitapcik INTEGER, DersID INTEGER, SiraNo INTEGER, Cevap TEXT);
INSERT INTO Sorular VALUES (1, 1, 1, 1, 'A'), (2, 1, 1, 2, ' b '), (3, 1, 1, 3, ''), (4, 2, 1, 1, 'C'),
    (5, 3, 1, 1, 'D'), (6, 1, 5, 1, 'E'), (7, 1, 5, 9, 'A'), (8, 1, 201, 1, 'B');
CREATE TABLE Katsayilar (KatsayiID INTEGER PRIMARY KEY, PuanTipID INTEGER, DersID INTEGER, Deger REAL);
INSERT INTO Katsayilar VALUES (1, 1, 1, 0.5), (2, 1, 1, 0.75), (3, 2, 5, 0), (4, 3, 5, 1.25);
CREATE TABLE PuanTipler (PuanTipID INTEGER, EnBuyukPuan REAL, EnKucukPuan REAL);
INSERT INTO PuanTipler VALUES (1, 500, 100), (2, 500.5, NULL);
CREATE TABLE LYSSabitPuan (ogrenciID INTEGER, TcKimlikNo TEXT, Puan1 TEXT, Puan2 TEXT, Puan3 TEXT,
    Puan4 TEXT, Puan5 TEXT, Puan6 TEXT);
INSERT INTO LYSSabitPuan VALUES (2, '12345678902', '301,5', '280', NULL, '', '1', '2');
CREATE TABLE Ogrenciler (OgrenciID INTEGER PRIMARY KEY, KurumID INTEGER, Numara INTEGER, Ad TEXT,
    Soyad TEXT, Sinif TEXT, Sube TEXT, TCKimlikNo TEXT);
CREATE TABLE Cevaplar (OgrenciID INTEGER, DersID INTEGER, Cevaplar TEXT, Kitapcik INTEGER, Net REAL);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)
INSERT INTO Ogrenciler SELECT i, CASE WHEN i % 7 = 0 THEN NULL ELSE i % 3 END,
    CASE WHEN i % 11 = 0 THEN 'No' || i WHEN i % 13 = 0 THEN NULL ELSE 1000 + i END,
    'Ad' || i, 'Soyad', ' ' || (9 + i % 4) || ' ', CASE WHEN i % 5 = 0 THEN NULL ELSE char(65 + i % 3) END,
    CASE WHEN i % 2 = 0 THEN '1234567890' || (i % 10) END FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)
INSERT INTO Cevaplar SELECT i, d.DersID, substr('ABCDE ABCDE*ABCDE', 1 + (i % 9), 4 + i % 5),
    CASE WHEN i % 17 = 0 THEN NULL ELSE 1 + i % 2 END, i * 0.25
    FROM n, (SELECT 1 AS DersID UNION ALL SELECT 5 UNION ALL SELECT 201) AS d;
INSERT INTO Cevaplar VALUES (3, 1, 'SECOND', 1, NULL), (9999, 1, 'NOBODY', 1, NULL),
    (4, 2, printf('%.20000c', 'A'), 2, 1.5);
COMMIT;
)";
    char *hata = nullptr;
    if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, &hata) != SQLITE_OK) {
        ADD_FAILURE() << (hata ? hata : "exec");
        sqlite3_free(hata);
        return {};
    }
    return db;
}

} // namespace

TEST(SonucGirdileri, AFixedExamGivesTheDigestTheStoredFilesHold)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto db = sinav(dir.filePath(QStringLiteral("SINAV001.MDB")));
    ASSERT_TRUE(db);
    struct Durum
    {
        bool sabitPuanDosyasi;
        const char *ozet;
    };
    for (const Durum &d : {Durum{false, "677273c00787e22887c9ed1f04acdcbf"},
                           Durum{true, "9b72e932b8522cc2322e632714d9afa8"}}) {
        const std::optional<QString> ozet = SonucGirdileri::Oku(db.get(), d.sabitPuanDosyasi);
        ASSERT_TRUE(ozet);
        EXPECT_EQ(ozet->toStdString(), d.ozet) << "fixed scores file: " << d.sabitPuanDosyasi;
    }
}
