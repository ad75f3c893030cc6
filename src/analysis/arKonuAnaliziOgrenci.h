#pragma once

// The per-student topic report ("Konu Analizleri (Öğrenci Bazında)"): a page per student of the
// per-student result grid (each numbered from 1), headed by class, number and name, with a line
// per topic. Every text is printed as the grid holds it.

#include "reports/IzgaraRaporu.h"

class SpreadModel;

class arKonuAnaliziOgrenci : public IzgaraRaporu
{
public:
    // The per-student result grid (SpKonuOrt) is read at every fetch.
    explicit arKonuAnaliziOgrenci(const SpreadModel &spKonuOrt);

    Section *GHOgrenci;

protected:
    const SpreadModel &izgara() const override { return m_grid; }
    void ozelAlanlariEkle() override;
    void satirAlanlari(int satir) override;
    void ReportStart() override;

private:
    const SpreadModel &m_grid;
};
