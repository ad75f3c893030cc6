#pragma once

// The active YGS exam of the template (test 1: Türkçe, Sosyal Bilgiler, Temel Matematik, Fen
// Bilimleri and their sub-subjects) with its students and answer rows written straight into
// the database.

#include "ExamFixture.h"
#include "PuanlanmisSinav.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"

#include <gtest/gtest.h>

class NetListesiTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Ogrenciler")));
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Cevaplar")));
    }
    void TearDown() override
    {
        db.reset();
        ActiveExamTest::TearDown();
    }
    int ogrenci(const QVariant &numara, const QString &ad, const QVariant &sinif, const QVariant &sube)
    {
        EXPECT_TRUE(db->exec(QStringLiteral("INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube) "
                                            "VALUES (?, ?, 'Soy', ?, ?)"),
                             {numara, ad, sinif, sube}))
            << db->lastError().toStdString();
        const int id = int(db->lastInsertId());
        sonuclariKaydet(*db); // a student without answer rows is still one the run has read
        return id;
    }
    void cevap(int id, int ders, const QVariant &dogru, const QVariant &yanlis, const QVariant &bos,
               const QVariant &net)
    {
        EXPECT_TRUE(
            db->exec(QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Yanlis, Bos, Net) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {id, ders, dogru, yanlis, bos, net}))
            << db->lastError().toStdString();
        // A scoring run leaves score rows: an exam without any is not scored.
        if (!net.isNull()) {
            EXPECT_TRUE(
                db->exec(QStringLiteral("INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) SELECT ?, 1, 300 "
                                        "WHERE NOT EXISTS (SELECT 1 FROM Puanlar WHERE OgrenciID = ?)"),
                         {id, id}));
        }
        sonuclariKaydet(*db);
    }
    std::unique_ptr<Db> db;
};
