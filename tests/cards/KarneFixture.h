#pragma once

// An active YGS exam (standard subjects and score types) with helpers that write answer-key
// rows, topics, students, answer rows and scores into its database, and a stand-in for the
// result-documents window's grids and page option.

#include "ExamFixture.h"

#include "core/Db.h"
#include "core/SpreadModel.h"
#include "cards/KarneDurumu.h"
#include "cards/SonucBelgesiKaynak.h"
#include "reportengine/Report.h"

#include <QString>
#include <QStringList>

#include <memory>

class SahteKaynak : public SonucBelgesiKaynak
{
public:
    SahteKaynak();
    const SpreadModel &SpOgrenci() const override { return ogrenciler; }
    const SpreadModel &SpSinif() const override { return siniflar; }
    bool OpSayfadaBir() const override { return sayfadaBir; }
    bool OpSayfadaIki() const override { return !sayfadaBir; }

    // A student row: tick text and the text of column 7.
    void ogrenciSatiri(const QString &isaret, const QString &ogrenciId);
    void sinifSatiri(const QString &sinif, const QString &sube, const QString &kacKisi);

    SpreadModel ogrenciler;
    SpreadModel siniflar;
    bool sayfadaBir = true;
};

class KarneTest : public ActiveExamTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    int konu(int dersId, const QString &kod, const QString &ad);
    void soru(int dersId, int soruId, int kitapcik, const QVariant &siraNo, const QVariant &cevap,
              const QVariant &konuId = {});
    // The key of a subject in a booklet as one row per position (SoruID = position), with topics.
    void anahtar(int dersId, int kitapcik, const QString &cevaplar, const QList<int> &konular = {});
    int ogrenci(int numara, const QString &ad, const QString &soyad, const QString &sinif,
                const QString &sube);
    void cevap(int ogrenciId, int dersId, const QVariant &kitapcik, const QString &cevaplar, int dogru = 0,
               int yanlis = 0, int bos = 0, const QVariant &net = 0.0, const QVariant &yuzde = 0.0);
    void puan(int ogrenciId, int tip, const QVariant &puan, const QVariant &siraSinif,
              const QVariant &siraKurum);
    void soruSayisi(int dersId, int n);

    // A card state on the exam database, set up for a kind.
    std::unique_ptr<Karne::KarneDurumu> durum(const Karne::KarneTuru &tur);

    std::unique_ptr<Db> m_db;
    SahteKaynak m_kaynak;
};

// Texts of a control on every page, in page order.
QStringList metinler(const Report &r, const QString &alan);
// The page each card's FldNumarasi stands on (1-based), in card order.
QList<int> kartSayfalari(const Report &r);
