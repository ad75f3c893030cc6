#pragma once

// The class ranking per topic ("Konular Bazında Sınıfların %Net Başarı Sıralaması"): under every
// topic one line per class of the per-class result grid (sorted by topic, then class) with its
// running number, class, net success text and a grey bar on a 0 to 100 scale of 8000 twips.
// Every subject starts a page numbered from 1.

#include "reports/IzgaraRaporu.h"

class SpreadModel;

class arKonuAnalizSiniflaraGore : public IzgaraRaporu
{
public:
    // The per-class result grid (SpKonuOrt) is read at every fetch.
    explicit arKonuAnalizSiniflaraGore(const SpreadModel &spKonuOrt);

    Section *GHDers;
    Section *GHKonu;
    Control *Shp;

    // The bar of a net success text: its single-precision value p, Int(p × 8000 / 100) twips
    // when 0 < p ≤ 100, else 0 (also for a text that is not a number).
    static int CubukGenisligi(const QString &yuzdeNet);

protected:
    const SpreadModel &izgara() const override { return m_grid; }
    void ReportStart() override;

private:
    const SpreadModel &m_grid;
};
