#pragma once

// The pooled topic list ("Konulara Verilen Doğru Cevapların % Başarısı"): every topic of the
// pooled result grid with its questions, average right and wrong answers and success, a page per
// subject closed by the subject's totals; the success of the total line is worked out from the
// shown sums (GFDers_Format). The class line names the ticked classes; page numbers run over the
// whole report.

#include "reports/IzgaraRaporu.h"

class SpreadModel;

class arKonuAnaliziToplu : public IzgaraRaporu
{
public:
    // The pooled result grid (SpKonuOrt) and the class grid (SpSinif: 1 tick, 2 class), read at
    // every run.
    arKonuAnaliziToplu(const SpreadModel &spKonuOrt, const SpreadModel &spSinif);

    Section *GHDers;
    Section *GFDers;

    // The total line's success from the shown totals of right answers and questions:
    // d ÷ q × 100 in single precision, "0.00" unless both are numbers above 0.
    static QString ToplamBasari(const QString &topDogru, const QString &topSoruSayisi);

protected:
    const SpreadModel &izgara() const override { return m_grid; }
    void ReportStart() override;

private:
    void GFDers_Format();

    const SpreadModel &m_grid;
    const SpreadModel &m_siniflar;
};
