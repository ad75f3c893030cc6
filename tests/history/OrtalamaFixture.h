#pragma once

// Small exams of one year for the averages: each exam's database made from the template with
// its students, scores and answer rows written straight in, and a progress that records what
// it was told and can ask to stop at a given student.

#include "PuanlanmisSinav.h"
#include "ExamFixture.h"
#include "KayitliIlerleme.h"

#include "core/Db.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "history/PuanOrtalama.h"
#include "core/RunProgress.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

class OrtalamaTest : public ActiveExamTest
{
protected:
    void SetUp() override
    {
        ActiveExamTest::SetUp();
        m_aktif = dosyaHazirla(m_sinavID);
    }

    // Another YGS exam of 2011 with its database file.
    PuanOrtalama::Sinav sinav(const QString &ad, const QDate &tarih = QDate(2011, 9, 1))
    {
        const int id = addExam(2011, ++m_kod, 1, tarih, ad);
        m_dbler[id] = dosyaHazirla(id);
        return PuanOrtalama::Sinav{2011, ad, tarih, id};
    }
    PuanOrtalama::Sinav aktif() const { return PuanOrtalama::Sinav{2011, gSinavAd, gSinavTarih, gSinavID}; }
    Db &db(const PuanOrtalama::Sinav &s) { return s.sinavID == gSinavID ? *m_aktif : *m_dbler.at(s.sinavID); }

    int ogrenci(const PuanOrtalama::Sinav &s, const QVariant &numara, const QVariant &ad,
                const QVariant &soyad, const QVariant &tc, const QString &sinif = QStringLiteral("10"),
                const QString &sube = QStringLiteral("A"))
    {
        Db &d = db(s);
        EXPECT_TRUE(
            d.exec(QStringLiteral("INSERT INTO Ogrenciler (Numara, Ad, Soyad, Sinif, Sube, TCKimlikNo) "
                                  "VALUES (?, ?, ?, ?, ?, ?)"),
                   {numara, ad, soyad, sinif, sube, tc}))
            << d.lastError().toStdString();
        const int id = int(d.lastInsertId());
        // The exam is a scored one (a scoring run leaves every student a result row); a row of no
        // subject, so no list reads it. Only scored exams take part in the averages.
        EXPECT_TRUE(
            d.exec(QStringLiteral("INSERT INTO Cevaplar (OgrenciID, DersID, Net) VALUES (?, 0, 0)"), {id}));
        puanlanmisIsaretle(d);
        return id;
    }
    void puan(const PuanOrtalama::Sinav &s, int ogrenciID, int tip, double p)
    {
        EXPECT_TRUE(
            db(s).exec(QStringLiteral("INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, ?, ?)"),
                       {ogrenciID, tip, p}));
        sonuclariKaydet(db(s));
    }
    void cevap(const PuanOrtalama::Sinav &s, int ogrenciID, int ders, const QVariant &d, const QVariant &y,
               const QVariant &net)
    {
        EXPECT_TRUE(db(s).exec(
            QStringLiteral(
                "INSERT INTO Cevaplar (OgrenciID, DersID, Dogru, Yanlis, Net) VALUES (?, ?, ?, ?, ?)"),
            {ogrenciID, ders, d, y, net}));
        if (!QVariant(net).isNull())
            puanlanmisIsaretle(db(s));
    }

    // The inputs of a run over the given exams and class 10A, YGS score types 1-6.
    PuanOrtalama::Girdi girdi(const QList<PuanOrtalama::Sinav> &sinavlar,
                              PuanOrtalama::Esleme esleme = PuanOrtalama::Esleme::TcKimlik, bool tumu = true)
    {
        PuanOrtalama::Girdi g;
        g.sinavlar = sinavlar;
        g.siniflar = {SinifListesi::Sinif{QStringLiteral("10"), QStringLiteral("A"), 0}};
        g.puanTipleri = {1, 2, 3, 4, 5, 6};
        g.dersler = {1, 2, 201, 3};
        g.esleme = [esleme] { return esleme; };
        g.tumOgrenciler = [tumu] { return tumu; };
        return g;
    }

    int m_kod = 1;
    std::unique_ptr<Db> m_aktif;
    std::map<int, std::unique_ptr<Db>> m_dbler;

private:
    static std::unique_ptr<Db> dosyaHazirla(int sinavID)
    {
        auto d = KorvenModule::OpenSinavMDB(sinavID);
        EXPECT_TRUE(d);
        if (d) {
            for (const char *t : {"Ogrenciler", "Puanlar", "Cevaplar"})
                EXPECT_TRUE(d->exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)));
        }
        return d;
    }
};
