#pragma once

// The class threshold counts: one line per row of the threshold window's result grid, in the
// grid's order (sorted or not), numbered from 1; the title names the threshold as the box shows
// it; page numbers run over the whole report. The YGS member prints six score types, the LYS
// member twelve.

#include "compare/KarsilastirmaRaporu.h"

class arSinifKarsilastirmaPuan : public KarsilastirmaRaporu
{
public:
    // What the designer reads of the window, copied when printing is asked for.
    struct Girdi
    {
        const SpreadModel &sonuc; // SpSonuc, score-type names in its header row
        QString esik;             // MskPuan's text
    };

    static QString Baslik(const QString &esik);

protected:
    arSinifKarsilastirmaPuan(const QString &name, const Girdi &girdi, bool lys);

    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool &eof) override;

private:
    bool m_lys;
    int m_n;
    QString m_esik;
    int m_satir = 0;
};

class arSinifKarsilastirmaPuanYGS : public arSinifKarsilastirmaPuan
{
public:
    explicit arSinifKarsilastirmaPuanYGS(const Girdi &girdi);
};

class arSinifKarsilastirmaPuanLYS : public arSinifKarsilastirmaPuan
{
public:
    explicit arSinifKarsilastirmaPuanLYS(const Girdi &girdi);
};
