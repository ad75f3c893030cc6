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

    // A panel's size. Each of its fifty answer rows holds one line at the smallest size a text
    // prints at (ReportFit::kReadableSize: 134 twips); the header holds the date and the booklet
    // on a line each and the exam's name on two; the block titles hold a code of 20 letters (the
    // longest a code can be) on four lines of 6 pt over their bottom rule, in a column of a
    // ten-column LYS panel. Two panels one above the other fill the height of an A4 page within
    // its margins.
    static constexpr int PanelGenisligi = 5500;
    static constexpr int SatirYuksekligi = 135;
    static constexpr int BaslikBandi = 640;
    static constexpr int BaslikSatiri = 565;
    static constexpr int PanelYuksekligi = BaslikBandi + BaslikSatiri + 50 * SatirYuksekligi;
    static constexpr int AltPanelUstu = 10 + PanelYuksekligi + 100;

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
