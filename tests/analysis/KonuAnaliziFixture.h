#pragma once

// A small exam for the topic analysis, written straight into the active exam's database:
// subject 1 "Türkçe" without sub-subjects, subject 2 "Matematik" with sub-subjects of 17, 13 and
// 10 questions, two booklets, three topics with admitted questions and one topic whose every
// booklet-1 key keeps it out.
//
//   Türkçe (1): places 1-4 topic 11 "Sözcükte Anlam", keys A B C D (booklet 2: the same
//               questions at places 4 3 2 1); place 5 topic 12 "Paragraf" key X, place 6 topic 12 key İ;
//               place 7 without topic, key A, no booklet-2 row.
//   Matematik (2): place 1 topic 13 "Sayılar" key A, place 18 topic 13 key B, place 31 topic 14
//               "Geometri" key C, place 41 topic 14 key D (booklet 2 the same places and keys).

#include "ExamFixture.h"

#include "analysis/KonuAnalizi.h"
#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SpreadModel.h"
#include "KayitliIlerleme.h"

#include <gtest/gtest.h>

class KonuAnaliziTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        gKitapcikSayisi = 2;
        gYanlisDogruOrani = 4;
        db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
        // The exam's file holds what memory holds: the windows read the settings as a run does.
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, 2, db.get()));
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, db.get()));
        for (const char *t : {"Cevaplar", "Ogrenciler", "Sorular", "Konular", "Dersler"})
            ASSERT_TRUE(db->exec(u"DELETE FROM "_qs + QString::fromLatin1(t)))
                << db->lastError().toStdString();
        ders(1, u"Türkçe"_qs, {}, 40);
        ders(2, u"Matematik"_qs, {}, 40);
        ders(21, u"Sayılar Alt"_qs, 2, 17);
        ders(22, u"Cebir Alt"_qs, 2, 13);
        ders(23, u"Geometri Alt"_qs, 2, 10);
        konu(11, u"Sözcükte Anlam"_qs);
        konu(12, u"Paragraf"_qs);
        konu(13, u"Sayılar"_qs);
        konu(14, u"Geometri"_qs);
        const char *anahtar1 = "ABCD";
        for (int p = 1; p <= 4; ++p) {
            soru(p, 1, 1, p, QString(QChar::fromLatin1(anahtar1[p - 1])), 11);
            soru(p, 2, 1, 5 - p, QString(QChar::fromLatin1(anahtar1[p - 1])), 11);
        }
        soru(5, 1, 1, 5, u"X"_qs, 12);
        soru(5, 2, 1, 5, u"X"_qs, 12);
        soru(6, 1, 1, 6, u"İ"_qs, 12);
        soru(6, 2, 1, 6, u"İ"_qs, 12);
        soru(7, 1, 1, 7, u"A"_qs, {});
        const struct
        {
            int yer;
            const char *cevap;
            int konu;
        } mat[] = {{1, "A", 13}, {18, "B", 13}, {31, "C", 14}, {41, "D", 14}};
        int id = 100;
        for (const auto &m : mat)
            for (int k = 1; k <= 2; ++k)
                soru(id + m.yer, k, 2, m.yer, QString::fromLatin1(m.cevap), m.konu);
    }
    void TearDown() override
    {
        db.reset();
        ActiveExamTest::TearDown();
    }

    void ders(int id, const QString &ad, const QVariant &ust, int soruSayisi)
    {
        ASSERT_TRUE(
            db->exec(u"INSERT INTO Dersler (DersID, DersAd, UstDersID, SoruSayisi) VALUES (?, ?, ?, ?)"_qs,
                     {id, ad, ust, soruSayisi}))
            << db->lastError().toStdString();
    }
    void konu(int id, const QString &ad)
    {
        ASSERT_TRUE(db->exec(u"INSERT INTO Konular (KonuID, DersID, KonuAd) VALUES (?, 0, ?)"_qs, {id, ad}));
    }
    void soru(int soruId, int kitapcik, int ders, int sira, const QString &cevap, const QVariant &konu)
    {
        ASSERT_TRUE(db->exec(
            u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap, KonuID) VALUES (?, ?, ?, ?, ?, ?)"_qs,
            {soruId, kitapcik, ders, sira, cevap, konu}))
            << db->lastError().toStdString();
    }
    int ogrenci(const QString &sinif, const QString &sube, int numara = 1, const QString &ad = u"Ali"_qs,
                const QString &soyad = u"Can"_qs)
    {
        EXPECT_TRUE(
            db->exec(u"INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube) VALUES (?, ?, ?, ?, ?)"_qs,
                     {numara, ad, soyad, sinif, sube}));
        return int(db->lastInsertId());
    }
    void cevap(int ogr, int ders, const QVariant &kitapcik, const QVariant &cevaplar)
    {
        EXPECT_TRUE(
            db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Kitapcik, Cevaplar) VALUES (?, ?, ?, ?)"_qs,
                     {ogr, ders, kitapcik, cevaplar}));
    }
    // Class 10A: ten students whose booklet-1 answers to topic 11 give D 30, Y 6, B 4.
    void onSinifi(const QString &sinif = u"10"_qs, const QString &sube = u"A"_qs)
    {
        const char *cevaplar[] = {"ABCD", "ABCD", "ABCD", "ABCD", "ABCD",
                                  "ABCD", "ABC ", "ABC ", "EEE ", "EEE "};
        for (int i = 0; i < 10; ++i)
            cevap(ogrenci(sinif, sube, i + 1), 1, 1, QString::fromLatin1(cevaplar[i]));
    }

    KonuAnalizi::Girdi girdi(const QList<KonuAnalizi::SinifSatiri> &siniflar, bool dersBazinda = false)
    {
        SpreadModel anahtar;
        EXPECT_TRUE(KonuAnalizi::CevapAnahtariYukle(*db, 2, anahtar));
        KonuAnalizi::Girdi g;
        g.anahtar = KonuAnalizi::AnahtarSatirlari(anahtar, 2);
        g.kitapcikSayisi = 2;
        g.siniflar = siniflar;
        g.dersBazinda = dersBazinda;
        g.k = gYanlisDogruOrani;
        return g;
    }
    QList<KonuAnalizi::SinifSatiri> tumSiniflar()
    {
        QList<KonuAnalizi::SinifSatiri> s;
        EXPECT_TRUE(KonuAnalizi::SiniflariOku(*db, s));
        return s;
    }
    // The row whose columns 3 and 12 are the topic and class, 0 when none.
    static int satir(const SpreadModel &g, int konu, const QString &sinif = {})
    {
        for (int r = 1; r <= g.MaxRows(); ++r)
            if (g.GetText(r, 3) == QString::number(konu) && (sinif.isNull() || g.GetText(r, 12) == sinif))
                return r;
        return 0;
    }
    static QStringList kolonlar(const SpreadModel &g, int r, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out.append(g.GetText(r, c));
        return out;
    }

    std::unique_ptr<Db> db;
};
