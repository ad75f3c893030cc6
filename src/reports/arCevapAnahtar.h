#pragma once

// The answer-key printout: one page per booklet, four identical panels of that booklet's key
// (two beside each other, two below them). KitapcikTipi is the booklet to print, -1 for every
// booklet of the exam; the caller sets it before the report runs.

#include "reports/CevapAnahtari.h"
#include "reportengine/Report.h"

#include <optional>

class arCevapAnahtar : public Report
{
public:
    arCevapAnahtar();

    int KitapcikTipi = -1;

    Section *GroupHeader1;
    Section *GroupFooter1;

    // The panels' left and top and their name prefixes, panel 1 to 4.
    static constexpr int PanelGenisligi = 5500;
    static constexpr int PanelYuksekligi = 7000;
    static constexpr int BaslikBandi = 750;
    static constexpr int BaslikSatiri = 300;

protected:
    void Initialize() override;
    void ReportStart() override;
    void FetchData(bool &eof) override;

private:
    void hucreYaz(int j, int k, const QString &metin);

    int m_siradakiKitapcik = 1;
    std::optional<int> m_kitapcikSayisi;  // the exam's, read at each run's start
    QList<CevapAnahtari::Blok> m_bloklar; // the exam's blocks as the panels were built
};
