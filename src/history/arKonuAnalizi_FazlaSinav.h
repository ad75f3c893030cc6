#pragma once

// The topic list over several exams: one group per student (class, number, name and the column
// headings; namesakes the topic window keeps apart get a group each), one line per topic with questions,
// correct, wrong, blank, net and success percentage, printed from the topic window's result grid in grid
// order. Rows without a question count are left out, so a student whose topics all had no question gets no
// group.

#include "reportengine/Report.h"

class SpreadModel;

class arKonuAnalizi_FazlaSinav : public Report
{
public:
    explicit arKonuAnalizi_FazlaSinav(const SpreadModel &SpYazdir);

protected:
    void Initialize() override;
    void ReportStart() override;
    void FetchData(bool &eof) override;

private:
    const SpreadModel &m_grid;
    int m_satir = 0;
    Control *lblBaslik1 = nullptr;
};
