#pragma once

// The class average score list: one block per score type of the score list window's result
// grid (group GHPuanTuru on the block's heading, page numbers counted within the block, a new
// page per block when asked), the class rows numbered within the block and the bold,
// unnumbered "Genel" row last. The YGS member prints six score types, the LYS member twelve in
// narrower columns.

#include "compare/KarsilastirmaRaporu.h"

#include <QStringList>

class arMukayeseliPuanListesi : public KarsilastirmaRaporu
{
public:
    // What the designer reads of the window, copied when printing is asked for.
    struct Girdi
    {
        const SpreadModel &sonuc; // SpSonuc
        QStringList puanAdlari;   // score type k's name (SpPuan), by item
        bool sayfaBasi = false;   // ChkSayfaBasi
    };

    Section *GHPuanTuru;
    Section *GFPuanTuru;

    static inline const QString Baslik = QStringLiteral("ORTALAMA PUANLARA GÖRE SINIFLARIN BAŞARI LİSTESİ");

protected:
    arMukayeseliPuanListesi(const QString &name, const Girdi &girdi, bool lys);

    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool &eof) override;

private:
    int m_n;
    QStringList m_adlar;
    int m_satir = 0;
    int m_siraNo = 0;
};

class arMukayeseliPuanListesiYGS : public arMukayeseliPuanListesi
{
public:
    explicit arMukayeseliPuanListesiYGS(const Girdi &girdi);
};

class arMukayeseliPuanListesiLYS : public arMukayeseliPuanListesi
{
public:
    explicit arMukayeseliPuanListesiLYS(const Girdi &girdi);
};
