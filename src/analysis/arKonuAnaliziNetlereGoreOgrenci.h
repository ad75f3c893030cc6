#pragma once

// The threshold scan printed by topic: a block per topic (subject and topic name; the group key
// is the topic id) with a line per student on the chosen side of the threshold, in the scan's
// order and ranks (sorted and numbered by topic). Every topic starts a page numbered from 1.
// The title names the side of the threshold and the threshold, read at every run.

#include "analysis/arKonuAnaliziNetlereGoreKonu.h"
#include "reports/IzgaraRaporu.h"

class SpreadModel;

class arKonuAnaliziNetlereGoreOgrenci : public IzgaraRaporu
{
public:
    // The scan's result grid and its "below" option (the page option is not used here).
    using Kaynak = arKonuAnaliziNetlereGoreKonu::Kaynak;

    explicit arKonuAnaliziNetlereGoreOgrenci(const Kaynak &kaynak);

    // The threshold of the scan, set before the report runs.
    float NetSiniri = 0.0f;

    Section *GHKonu;
    Section *GFKonu;

protected:
    const SpreadModel &izgara() const override;
    void ReportStart() override;

private:
    const Kaynak &m_kaynak;
};
