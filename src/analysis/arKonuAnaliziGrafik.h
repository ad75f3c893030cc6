#pragma once

// The class success charts ("Ders Bazında Konuların Sınıflara Göre Başarı Grafiği"): one chart
// per record, in the order of the charts given, each on a landscape page of its own under the
// exam heading (no page number, no class line). A chart is fitted into 15300 × 7230 twips
// keeping its proportions.

#include "reportengine/Report.h"

#include <QImage>
#include <QList>

class arKonuAnaliziGrafik : public Report
{
public:
    // The charts (cw), read at every fetch.
    explicit arKonuAnaliziGrafik(const QList<QImage> &cw);

    Control *Image1;

protected:
    void ReportStart() override;
    void FetchData(bool &eof) override;

private:
    const QList<QImage> &m_cw;
    int m_kayit = 0;
};
