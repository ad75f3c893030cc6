#pragma once

// The item-analysis report ("SINAV MADDE ANALİZİ"): a line per booklet of every question and
// the question's total line (the only row without a question number), from the item-analysis
// grid (17 columns, read as text). The class line comes from the class grid's ticks, the
// subject from the window's subject label. Booklet lines end in a thin line, total lines in a
// thick one.

#include "reports/IzgaraRaporu.h"

class SpreadModel;

class arMaddeAnalizi : public IzgaraRaporu
{
public:
    struct Kaynak
    {
        virtual ~Kaynak() = default;
        virtual const SpreadModel &maddeler() const = 0; // SprMadde
        virtual const SpreadModel &siniflar() const = 0; // SpSinif: 1 tick, 2 class
        virtual QString dersAdi() const = 0;             // lblDers
    };

    explicit arMaddeAnalizi(const Kaynak &kaynak);

    Section *GHSoru;
    Section *GFSoru;

    // "(Tüm Sınıflar)", "(11A Sınıfı)", "(11A, 11B Sınıfları)" or "" from a class grid.
    static QString SinifSatiri(const SpreadModel &spSinif);

protected:
    const SpreadModel &izgara() const override;
    void ReportStart() override;
    void satirAlanlari(int satir) override;

private:
    const Kaynak &m_kaynak;
    QList<Control *> m_detayAlanlari;
};
