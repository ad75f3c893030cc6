#pragma once

// The chart report of the past-exams window: the page header with the student and under it one
// chart of the ticked exams over the ticked score types or subjects, drawn by the window with the
// rules of its own chart at the moment Print was pressed.

#include "history/GecmisSinavRaporu.h"
#include "reportengine/Report.h"

#include <QImage>

class arGecmisSinavlarGrafik : public Report
{
public:
    // The chart's picture size in twips.
    static constexpr int GrafikGenislik = 10860;
    static constexpr int GrafikYukseklik = 7710;

    arGecmisSinavlarGrafik(GecmisSinavRaporu::Girdi girdi, QImage grafik);

protected:
    void ReportStart() override;

private:
    GecmisSinavRaporu::Girdi m_girdi;
};
