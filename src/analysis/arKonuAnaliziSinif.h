#pragma once

// The per-class topic list ("Konu Analizleri (Sınıf Bazında)"): a block per class of the
// per-class result grid (sorted by class, then key position), headed by class and class size,
// with a line per topic; every class starts a page numbered from 1. Texts print as the grid
// holds them.

#include "reports/IzgaraRaporu.h"

class SpreadModel;

class arKonuAnaliziSinif : public IzgaraRaporu
{
public:
    // The per-class result grid (SpKonuOrt) is read at every fetch.
    explicit arKonuAnaliziSinif(const SpreadModel &spKonuOrt);

    Section *GHSinif;
    Section *GFSinif;

protected:
    const SpreadModel &izgara() const override { return m_grid; }
    void ReportStart() override;

private:
    const SpreadModel &m_grid;
};
