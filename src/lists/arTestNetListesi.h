#pragma once

// The per-test net list printed: page header with the exam and the title "<test> TESTİ ÖĞRENCİ
// NET LİSTESİ", one line per row of the window's result grid (running number, number, class,
// name, the D/Y/B/N block of every subject, the total net). The subject blocks are built when
// the report is made, from the grid's subject names: they share the band between the student
// columns and the total column, so the list ends near 11450 twips whatever their number.

#include "reports/IzgaraRaporu.h"

class arTestNetListesi : public IzgaraRaporu
{
public:
    // `sonuc` is the window's result grid; `testAdi` the ticked test ("" when none); `testler`
    // whether the blocks are the test's top-level subjects (else its leaf subjects).
    arTestNetListesi(const SpreadModel &sonuc, const QString &testAdi, bool testler);

    // The block geometry in twips for n blocks: block width w, step dw of D, Y and B, widths
    // q of Y and B and qn of N, and the left of the total column.
    struct Olculer
    {
        int w = 0, dw = 0, q = 0, qn = 0, toplamSol = 0;
    };
    static Olculer olculer(int n, bool testler);

protected:
    const SpreadModel &izgara() const override;
    void ozelAlanlariEkle() override;
    void satirAlanlari(int satir) override;
    void ReportStart() override;

private:
    const SpreadModel &m_sonuc;
    QString m_testAdi;
};
