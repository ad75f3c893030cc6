#pragma once

// Exam 1 of 2011 (YGS) active, its subjects cut down to Türkçe (40 questions) and Sosyal
// Bilgiler (10 questions), the institution's code 12 and a second institution with code 112;
// helpers that add students and answer rows as the import writes them.

#include "ExamFixture.h"
#include "core/Db.h"

#include <QString>
#include <QVariant>

#include <memory>

struct OgrenciVerisi
{
    int kurumID = 1;
    QVariant numara = 345;
    QString ad = QStringLiteral("ALİ");
    QString soyad = QStringLiteral("VELİ");
    QString sinif = QStringLiteral("12");
    QString sube = QStringLiteral("A");
    QString cinsiyet = QStringLiteral("E");
    QString tc = QStringLiteral("12345678901");
    QString cep;
};

class CevrilenTest : public ActiveExamTest
{
protected:
    void SetUp() override;
    std::unique_ptr<Db> sinav(int id = 0);
    qint64 ogrenciEkle(const OgrenciVerisi &o, int sinavID = 0);
    void cevapEkle(qint64 ogrenciID, int dersID, const QVariant &cevaplar, const QVariant &kitapcik,
                   bool kitapcikYok = false, int sinavID = 0);
    // One value of a query as text ("" when there is no row).
    QString deger(const QString &sql, const QVariantList &params = {}, int sinavID = 0);
    int sayi(const QString &sql, const QVariantList &params = {}, int sinavID = 0);
    // Prepares an exam's subjects and institutions like the active one's.
    void derslerVeKurumlar(int sinavID);
};
