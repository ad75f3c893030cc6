/*
 * Prepares the exam database for the import tests and gives them short helpers to write and read
 * it. The base set-up runs first, then the subjects and institutions are reduced to a known state.
 * Each helper opens its own connection through sinav.
 */
#include "CevrilenFixture.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

void CevrilenTest::SetUp()
{
    ActiveExamTest::SetUp();
    derslerVeKurumlar(m_sinavID);
}

void CevrilenTest::derslerVeKurumlar(int sinavID)
{
    auto db = sinav(sinavID);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = 0 WHERE DersID IN (3, 4)"_s));
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = 10 WHERE DersID = 2"_s));
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = 40 WHERE DersID = 1"_s));
    // The old rows go first so that the fixed numbers 1 and 2 are free for the inserts.
    ASSERT_TRUE(db->exec(u"DELETE FROM Kurumlar"_s));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO Kurumlar (KurumID, KurumKod, KurumAd, IlceID) VALUES (1, 12, 'A', 1)"_s));
    ASSERT_TRUE(
        db->exec(u"INSERT INTO Kurumlar (KurumID, KurumKod, KurumAd, IlceID) VALUES (2, 112, 'B', 1)"_s));
}

// An id of 0, the helpers' default, means the active exam.
std::unique_ptr<Db> CevrilenTest::sinav(int id)
{
    return KorvenModule::OpenSinavMDB(id ? id : m_sinavID);
}

qint64 CevrilenTest::ogrenciEkle(const OgrenciVerisi &o, int sinavID)
{
    auto db = sinav(sinavID);
    EXPECT_TRUE(
        db->exec(u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube, Cinsiyet, TCKimlikNo, "
                 u"CepTelefon) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {o.kurumID, o.numara, o.ad, o.soyad, o.sinif, o.sube, o.cinsiyet, o.tc, o.cep}))
        << db->lastError().toStdString();
    // Must be read from the connection that did the insert.
    return db->lastInsertId();
}

// The results are fixed whatever answers are passed: 7 right, 2 wrong and 1 blank make ten, 7 -
// 2/4 = 6.5 net, 65 percent.
void CevrilenTest::cevapEkle(qint64 ogrenciID, int dersID, const QVariant &cevaplar, const QVariant &kitapcik,
                             bool kitapcikYok, int sinavID)
{
    auto db = sinav(sinavID);
    EXPECT_TRUE(
        db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik, KitapcikYok, Dogru, Yanlis, "
                 u"Bos, Net, NetYuzde) VALUES (?, ?, ?, ?, ?, 7, 2, 1, 6.5, 65)"_s,
                 {ogrenciID, dersID, cevaplar, kitapcik, kitapcikYok}))
        << db->lastError().toStdString();
}

QString CevrilenTest::deger(const QString &sql, const QVariantList &params, int sinavID)
{
    const QVariant v = sinav(sinavID)->scalar(sql, params);
    return v.isValid() ? v.toString() : QString();
}

int CevrilenTest::sayi(const QString &sql, const QVariantList &params, int sinavID)
{
    // No row also gives 0, so a missing row and a stored zero look alike.
    return sinav(sinavID)->scalar(sql, params).toInt();
}
