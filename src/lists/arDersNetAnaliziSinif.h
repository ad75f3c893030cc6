#pragma once

// The class success printed: arDersNetAnaliziSinif lists the class rows of the window's result
// grid, one group per subject (a new page each, "Sayfa No" counted within it, the header
// repeated); arDersNetAnaliziSinifGrafik prints each chart picture on a landscape page of its
// own, scaled into the frame keeping its proportions.

#include "reports/IzgaraRaporu.h"

#include <QImage>
#include <QList>

class arDersNetAnaliziSinif : public IzgaraRaporu
{
public:
    explicit arDersNetAnaliziSinif(const SpreadModel &sonuc);

    Section *GHDers;
    Section *GFDers;

protected:
    const SpreadModel &izgara() const override;
    void ReportStart() override;

private:
    const SpreadModel &m_sonuc;
};

class arDersNetAnaliziSinifGrafik : public Report
{
public:
    // The window's chart pictures (cw), a copy.
    explicit arDersNetAnaliziSinifGrafik(QList<QImage> resimler);

protected:
    void ReportStart() override;
    void FetchData(bool &eof) override;

private:
    QList<QImage> m_resimler;
    int m_sayac = 0;
};
