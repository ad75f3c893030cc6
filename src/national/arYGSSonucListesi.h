#pragma once

// The list of marked pool rows, "YGS SONUÇLARI LİSTESİ": one numbered line per row with the key,
// names, counts, nets and scores as the browser shows them, A4 landscape. The mark and the
// password columns are never printed. The report keeps its own copy of the rows.

#include "national/YgsHavuzu.h"
#include "reportengine/Report.h"

class arYGSSonucListesi : public Report
{
public:
    // rows: the browser's rows (24 cells each); only those whose first cell is "1" print.
    explicit arYGSSonucListesi(QList<YgsSonucModule::HavuzSatiri> rows);

protected:
    void ReportStart() override;
    void FetchData(bool &eof) override;

private:
    QList<YgsSonucModule::HavuzSatiri> m_rows;
    int m_satir = 0;
    int m_sira = 0;
};
