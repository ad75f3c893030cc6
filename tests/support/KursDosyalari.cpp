#include "KursDosyalari.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace KursDosyalari {

namespace {

QString notlarTablosu(const QString &ad, bool detay, bool surumEski)
{
    QString sql =
        u"CREATE TABLE "_s + ad
        + u" (N_Ogr_Numarasi INTEGER, N_Ogr_Ad TEXT(30), N_Ogr_Soyad TEXT(30), N_sinif TEXT(10), "
          u"N_Ogr_SinavNo INTEGER, N_Ogr_sinav_cinsi TEXT(3), N_sinav_Tarihi DATE, Aciklama TEXT(50), "
          u"SinavVersiyonu INTEGER"_s;
    for (int j = 1; j <= 15; ++j) {
        sql += u", ders%1_D INTEGER, ders%1_Y INTEGER"_s.arg(j);
        if (detay)
            sql += u", ders%1_B INTEGER"_s.arg(j);
    }
    for (int k = 1; k <= 18; ++k) {
        if (surumEski && k >= 17)
            break;
        sql += u", Puan%1 TEXT(10), Puan%1_SiraSinif INTEGER, Puan%1_SiraKurum INTEGER"_s.arg(k);
    }
    return sql + u")"_s;
}

std::unique_ptr<Db> olustur(const QString &yol)
{
    auto db = std::make_unique<Db>();
    EXPECT_TRUE(db->open(yol, Db::OpenMode::ReadWriteCreate)) << db->lastError().toStdString();
    return db;
}

} // namespace

std::unique_ptr<Db> anaOlustur(const QString &klasor, const QString &ad, bool surumEski)
{
    QDir().mkpath(klasor);
    auto db = olustur(QDir(klasor).filePath(ad));
    EXPECT_TRUE(db->execScript(
        u"CREATE TABLE OgrenciGenel (Ogr_Numarasi INTEGER, Ogr_Ad TEXT(30), Ogr_Soyad TEXT(30), "
        u"Ogr_Sinif TEXT(10), Ogr_Tc_KimlikNo TEXT(20), Ogr_Nufus_Cinsiyet TEXT(10), Ogr_CepTelefon "
        u"TEXT(20), "
        u"Ogr_Veli_CepTelefon TEXT(30), Ogr_Veli_Email TEXT(150), ogr_okul_adi TEXT(150));"
        u"CREATE INDEX OgrenciGenel_indexim ON OgrenciGenel (Ogr_Numarasi);"_s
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
        u"CREATE INDEX Ogr_key_Numara ON OgrenciMAin (Ogr_Numarasi, Ogr_Soyadi, Ogr_Adi)"_s))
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
                 u"Ogr_Nufus_Cinsiyet, Ogr_CepTelefon, Ogr_Veli_CepTelefon, Ogr_Veli_Email, ogr_okul_adi) "
                 u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {o.numara, o.ad, o.soyad, o.sinif, o.tc, o.cinsiyet, o.cep, o.veliCep, o.veliEmail, o.okul}))
        << ana.lastError().toStdString();
}

void ogrenciMain(Db &kutuk, const Ogrenci &o)
{
    EXPECT_TRUE(
        kutuk.exec(u"INSERT INTO OgrenciMAin (Ogr_Numarasi, Ogr_Adi, Ogr_Soyadi, Ogr_Sinif, Ogr_MernisNo, "
                   u"Ogr_Nufus_Cinsiyet, Ogr_CepTelefon, Ogr_Veli_CepTelefon, Ogr_Veli_Email) "
                   u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                   {o.numara, o.ad, o.soyad, o.sinif, o.tc, o.cinsiyet, o.cep, o.veliCep, o.veliEmail}))
        << kutuk.lastError().toStdString();
}

QByteArray icerik(const QString &yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace KursDosyalari
