#pragma once

// The per-subject student net lists printed from the window's result grid, sorted and
// numbered by the window: one group per subject (arDersNetleriOgrenci) or per class and subject
// (arDersNetleriSinif, whose header also names the class). Every group starts a page, repeats
// its header on its further pages and counts "Sayfa No" within itself.

#include "reports/IzgaraRaporu.h"

class arDersNetleri : public IzgaraRaporu
{
public:
    Section *GHGrup;
    Section *GFGrup;

protected:
    arDersNetleri(const QString &name, const SpreadModel &sonuc, bool sinifBazinda);

    const SpreadModel &izgara() const override;
    void ozelAlanlariEkle() override;
    void satirAlanlari(int satir) override;
    void ReportStart() override;

private:
    const SpreadModel &m_sonuc;
    bool m_sinifBazinda;
};

class arDersNetleriOgrenci : public arDersNetleri
{
public:
    explicit arDersNetleriOgrenci(const SpreadModel &sonuc);
};

class arDersNetleriSinif : public arDersNetleri
{
public:
    explicit arDersNetleriSinif(const SpreadModel &sonuc);
};
