#pragma once

// The active exam (YGS, standard subjects and score types) with its students, scores and nets
// written straight into its database; each test adds the rows it needs.

#include "PuanlanmisSinav.h"
#include "ExamFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"

#include <gtest/gtest.h>

class KarsilastirmaTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
        for (const char *t : {"Cevaplar", "Puanlar", "Ogrenciler"})
            ASSERT_TRUE(db->exec(u"DELETE FROM "_qs + QString::fromLatin1(t)))
                << db->lastError().toStdString();
    }
    void TearDown() override
    {
        db.reset();
        ActiveExamTest::TearDown();
    }

    // A student of the class; a null QVariant leaves the column Null.
    int ogrenci(const QVariant &sinif, const QVariant &sube)
    {
        EXPECT_TRUE(db->exec(u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, Sinif, Sube) "
                             u"VALUES (1, ?, 'Ad', 'Soyad', ?, ?)"_qs,
                             {++m_numara, sinif, sube}))
            << db->lastError().toStdString();
        const int id = int(db->lastInsertId());
        sonuclariKaydet(*db);
        return id;
    }
    void puan(int ogrenciId, int tip, double deger)
    {
        EXPECT_TRUE(db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, ?, ?)"_qs,
                             {ogrenciId, tip, deger}))
            << db->lastError().toStdString();
        sonuclariKaydet(*db);
    }
    void net(int ogrenciId, int ders, double deger)
    {
        EXPECT_TRUE(db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (?, ?, ?)"_qs,
                             {ogrenciId, ders, deger}))
            << db->lastError().toStdString();
        puanlanmisIsaretle(*db);
    }
    // The example of the score list: 10A scores 300 and 200 in YGS-1, 10B 250, 9A one student
    // without scores.
    void ornekPuanlar()
    {
        puan(ogrenci(u"10"_qs, u"A"_qs), 1, 300);
        puan(ogrenci(u"10"_qs, u"A"_qs), 1, 200);
        puan(ogrenci(u"10"_qs, u"B"_qs), 1, 250);
        ogrenci(u"9"_qs, u"A"_qs);
    }

    std::unique_ptr<Db> db;

private:
    int m_numara = 0;
};
