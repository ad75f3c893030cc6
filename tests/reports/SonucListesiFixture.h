/*
 * Gives the result-list tests an exam database that they fill row by row, and a stand-alone source
 * object for code that asks a window for its settings. SetUp opens the active exam and removes its
 * students; a test then adds a student with ogrenci, uses the returned id for scores and answers,
 * and calls yukle to read it all into a grid. The helpers work on the shared handle db, so
 * lysSinavi, which points it at another exam, has to come before the first student.
 */
#pragma once

// An active exam (YGS, or LYS for lysSinavi()) with students, scores and answer rows written
// straight into its database, and a result-list source without a window.

#include "PuanlanmisSinav.h"
#include "ExamFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "reports/SonucListesi.h"

#include <gtest/gtest.h>

class SonucListesiTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM Ogrenciler")));
    }
    void TearDown() override
    {
        // The handle is dropped first, so that it is no longer open when the base class clears up
        // the exam.
        db.reset();
        ActiveExamTest::TearDown();
    }
    // Makes an LYS exam of the same year the active one.
    void lysSinavi()
    {
        // The old handle is released before the active exam changes. gSinavID is read again below,
        // since the handle must belong to the exam that was just made active.
        db.reset();
        const int id = addExam(2011, 2, 2);
        ASSERT_TRUE(KorvenModule::SinavAktifEt(id));
        db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
        // The table is created only if the new exam does not have it yet; acikUclu needs it.
        ASSERT_TRUE(db->tableExists(QStringLiteral("CevaplarAU"))
                    || Schema::createExamActivationTable(*db, QStringLiteral("CevaplarAU")));
    }
    int ogrenci(const QVariant &numara, const QString &ad, const QString &soyad, const QVariant &sinif,
                const QVariant &sube, const QVariant &cep = {}, const QVariant &veli = {})
    {
        puanlanmisIsaretle(*db); // the lists are of a scored exam
        EXPECT_TRUE(
            db->exec(QStringLiteral("INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo, "
                                    "CepTelefon, VeliCepTelefon) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {numara, ad, soyad, sinif, sube, QStringLiteral("1234"), cep, veli}))
            << db->lastError().toStdString();
        // The id is read straight after the insert, before sonuclariKaydet gets the connection.
        const int id = int(db->lastInsertId());
        sonuclariKaydet(*db);
        return id;
    }
    // Ranks that are left out are stored as NULL, as is an empty QVariant given for the score.
    void puan(int id, int tip, const QVariant &p, const QVariant &snf = {}, const QVariant &krm = {})
    {
        EXPECT_TRUE(
            db->exec(QStringLiteral("INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan, SiraSinif, SiraKurum) "
                                    "VALUES (?, ?, ?, ?, ?)"),
                     {id, tip, p, snf, krm}));
        sonuclariKaydet(*db);
    }
    void cevap(int id, int ders, int dogru, int yanlis, const QVariant &net)
    {
        EXPECT_TRUE(db->exec(
            QStringLiteral(
                "INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Yanlis, Net) VALUES (?, ?, ?, ?, ?)"),
            {id, ders, dogru, yanlis, net}));
        // A row without a net does not mark the exam as scored, so a test can also store answers
        // that are still unscored.
        if (!QVariant(net).isNull())
            puanlanmisIsaretle(*db);
    }
    void acikUclu(int id, int ders, int dogru, int yanlis)
    {
        EXPECT_TRUE(db->exec(
            QStringLiteral("INSERT INTO CevaplarAU (OgrenciID, DersID, Dogru, Yanlis) VALUES (?, ?, ?, ?)"),
            {id, ders, dogru, yanlis}));
        sonuclariKaydet(*db);
    }
    // Loads every class of the exam for a list kind.
    bool yukle(SpreadModel &grid, SonucListeTuru tur = SonucListeTuru::TumPuan)
    {
        QList<SinifListesi::Sinif> siniflar;
        EXPECT_TRUE(SinifListesi::Oku(*db, siniflar));
        SonucListesi::KolonlariKur(grid);
        return SonucListesi::SonucTablosuYukle(*db, grid, siniflar,
                                               SonucListesi::SonucKolonlariHazirla(gSinavTuru, tur));
    }

    std::unique_ptr<Db> db;
};

// The window's side of a list, set by the test.
struct SabitKaynak : SonucListesiKaynak
{
    SpreadModel grid;
    bool sinif = false;
    // An empty optional stands for no sort option being chosen.
    std::optional<SonucSiralama> secenek = SonucSiralama::Numara;
    QString puanAdi;
    bool ogr = false;
    bool veli = false;

    const SpreadModel &sonucTablosu() const override { return grid; }
    bool sinifaGore() const override { return sinif; }
    std::optional<SonucSiralama> siralama() const override { return secenek; }
    QString puanTipiMetni() const override { return puanAdi; }
    bool ogrenciCep() const override { return ogr; }
    bool veliCep() const override { return veli; }
};
