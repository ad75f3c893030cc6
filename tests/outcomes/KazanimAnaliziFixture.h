#pragma once

// The active exam (YGS, standard subjects: Türkçe 1, Sosyal Bilgiler 2 with Tarih 201 (17
// questions), Coğrafya 202 (13), Felsefe 203 (10), ...) with its questions, students and answers
// emptied, two booklets, and the outcome bank open (one lease). Tests write key rows, students,
// answer rows and bank rows themselves.

#include "ExamFixture.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "outcomes/KazanimAnalizi.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable QString values in failure messages.
namespace testing::internal {
template <> class UniversalPrinter<QString>
{
public:
    static void Print(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
};
} // namespace testing::internal

class KazanimAnaliziTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        gKitapcikSayisi = 2;
        gKazanimYolu.clear();
        ASSERT_TRUE(KorvenModule::OpenKazanimMdb());
        db = KorvenModule::OpenSinavMDB(gSinavID);
        ASSERT_TRUE(db);
        // The exam's file holds what memory holds: the window reads the booklets as a run does.
        ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, 2, db.get()));
        for (const char *t : {"Cevaplar", "Ogrenciler", "Sorular", "Konular"})
            ASSERT_TRUE(db->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)));
    }
    void TearDown() override
    {
        db.reset();
        while (KorvenModule::KazanimBaglantiTutanSayisi() > 0)
            KorvenModule::CloseKazanimMdb();
        ActiveExamTest::TearDown();
    }

    void kazanim(const QString &guid, const QString &metin)
    {
        ASSERT_TRUE(gKazanimBaglanti->exec(
            QStringLiteral("INSERT INTO OD_Kazanimlar (GUID, Kazanim) VALUES (?, ?)"), {guid, metin}));
    }
    void konu(int id, const QString &ad)
    {
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Konular (KonuID, DersID, KonuAd) VALUES (?, 1, ?)"),
                             {id, ad}));
    }
    void soru(int soruID, int kitapcik, int dersID, int siraNo, const QString &cevap,
              const QVariant &konuID = {}, const QVariant &kazanimlar = {})
    {
        ASSERT_TRUE(
            db->exec(QStringLiteral("INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap, KonuID, "
                                    "KazanimlarIDs) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {soruID, kitapcik, dersID, siraNo, cevap, konuID, kazanimlar}))
            << db->lastError().toStdString();
    }
    void ogrenci(int id, const QVariant &numara, const QVariant &ad, const QVariant &soyad,
                 const QString &sinif, const QString &sube)
    {
        ASSERT_TRUE(
            db->exec(QStringLiteral("INSERT INTO Ogrenciler (OgrenciID, Numara, Ad, Soyad, Sinif, Sube) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {id, numara, ad, soyad, sinif, sube}));
    }
    void cevap(int ogrenciID, int dersID, const QVariant &cevaplar, const QVariant &kitapcik)
    {
        ASSERT_TRUE(db->exec(QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar, Kitapcik) "
                                            "VALUES (?, ?, ?, ?)"),
                             {ogrenciID, dersID, cevaplar, kitapcik}));
    }

    // The listed subjects with the given ids (leaves when any is a sub-subject), in list order.
    QList<KazanimAnalizi::Ders> dersler(std::initializer_list<int> idler)
    {
        bool yaprak = false;
        for (int id : idler)
            yaprak = yaprak || id > 100;
        QList<KazanimAnalizi::Ders> hepsi, secili;
        EXPECT_TRUE(KazanimAnalizi::DersleriOku(*db, 1, yaprak, hepsi));
        for (const auto &d : hepsi)
            for (int id : idler)
                if (d.dersID == id)
                    secili.append(d);
        return secili;
    }

    // Runs one analysis on freshly read data.
    KazanimAnalizi::Satirlar calistir(KazanimAnalizi::Analiz analiz, KazanimAnalizi::Gruplama gruplama,
                                      const QList<KazanimAnalizi::Ders> &secili,
                                      const QList<SinifListesi::Sinif> &siniflar)
    {
        KazanimAnalizi::Veri veri;
        QString hata;
        EXPECT_TRUE(
            KazanimAnalizi::Yukle(*db, *gKazanimBaglanti, secili, siniflar, gKitapcikSayisi, veri, hata))
            << hata.toStdString();
        return KazanimAnalizi::Hesapla(veri, analiz, gruplama);
    }

    // A row as "Ders | Soru | Konu | Kazanım | D | Y+B | D% | DersID | Sınıf | Tür | Öğrenci".
    static QString metin(const KazanimAnalizi::Satir &s)
    {
        return QStringList{s.dersAdi,
                           s.soruNo,
                           s.konuAdi,
                           s.kazanim,
                           QString::number(s.dogru),
                           QString::number(s.yanlisBos),
                           KazanimAnalizi::Yuzde(s.dogru, s.yanlisBos),
                           QString::number(s.dersID),
                           s.sinif,
                           s.tur,
                           s.ogrenciBilgisi}
            .join(QStringLiteral(" | "));
    }
    static QStringList metinler(const KazanimAnalizi::Satirlar &satirlar)
    {
        QStringList l;
        for (const auto &s : satirlar)
            l.append(metin(s));
        return l;
    }

    std::unique_ptr<Db> db;
};
