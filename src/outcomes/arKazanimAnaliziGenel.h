#pragma once

// The outcome analysis report ("SINAV KAZANIM ANALİZİ"): one ruled line per result row of the
// outcome analysis window, grouped by class or student (and by subject with the page option),
// every group on new pages numbered from 1 with its heading block repeated, the group's class
// line in the page header. It prints a copy of the window's rows, ticked classes and page
// option taken when the print was asked for; every text is printed as the grid held it.

#include "reportengine/Report.h"

#include <QList>
#include <QStringList>

class arKazanimAnaliziGenel : public Report
{
public:
    // `satirlar`: the result rows, columns 1 to 11; `seciliSiniflar`: the labels of the ticked
    // classes in grid order; `sinifSayisi`: the rows of the class grid; `dersSayfa`: a page per
    // subject within every class or student.
    arKazanimAnaliziGenel(QList<QStringList> satirlar, QStringList seciliSiniflar, int sinifSayisi,
                          bool dersSayfa);

    Section *GroupHeader1;

protected:
    void DataInitialize() override;
    void ReportStart() override;
    void FetchData(bool &eof) override;

private:
    QList<QStringList> m_satirlar;
    QStringList m_seciliSiniflar;
    int m_sinifSayisi;
    bool m_dersSayfa;
    QString m_baslikParcasi;
    QString m_sinifSatiri;
    int m_satir = 0;
};
