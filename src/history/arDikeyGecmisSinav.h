#pragma once

// The vertical past-exams report: one printed line per ticked exam of the window's table (name,
// date, then score and institution rank per score type, or correct, wrong and net per subject),
// with the window's chart pictures under the table when "Grafik Çıksın." is ticked. Headings,
// line fields and picture places are laid out when the object is made, from the mode and the
// ticked types that have a column group; the table's cells are copied then, so the preview
// prints the table as it stood at Print. Where the line cannot hold the exams' scores and ranks
// whole (ReportFit::overTwoLines), each type's score stands over its rank and each exam's row
// takes two lines. The run shows its progress and stops on request.

#include "history/GecmisSinavRaporu.h"
#include "reportengine/Report.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <memory>

class RunProgress;
class SpreadModel;

class arDikeyGecmisSinav : public Report
{
public:
    static constexpr int KullanimGenisligi = 10900;
    static constexpr int IlkKolon = 2165;
    static constexpr int ResimGenislik = 3580;
    static constexpr int ResimYukseklik = 3400;

    struct Secenekler
    {
        GecmisSinavRaporu::Girdi girdi;
        bool grafik = true;     // "Grafik Çıksın."
        QList<QImage> resimler; // the window's chart pictures, one per ticked type
    };

    // SpPuan: the window's table (its cells are copied); sinavlar: the ticked rows, ascending.
    arDikeyGecmisSinav(Secenekler secenekler, const SpreadModel &SpPuan, QList<int> sinavlar,
                       std::unique_ptr<RunProgress> ilerleme);
    ~arDikeyGecmisSinav() override;

    // The place of the k-th picture (from 1).
    static QPoint ResimYeri(int k);

    // The texts a line's cell prints, read from the ticked exams' rows of the table copy (the
    // exam's name and date, each type's score and rank or D, Y and N), so that the line is shared
    // by them: a figure or a date keeps its width while the exam's name wraps.
    QStringList knownTexts(const Control &field) const override;

protected:
    void ReportStart() override;
    void FetchData(bool &eof) override;
    void ReportEnd() override;

private:
    void kolonlariKur();
    void resimleriKur();
    // The table column a line's field reads (FetchData), 0 for none.
    int kolonu(const QString &alan) const;

    Secenekler m_secenekler;
    QList<GecmisSinavlar::Grup> m_gruplar;
    QList<QStringList> m_tablo; // row r-1, column c-1
    int m_tabloSatirlari = 0;
    QList<int> m_sinavlar;
    int m_konum = 0;
    int m_resimSayisi = 0;
    std::unique_ptr<RunProgress> m_ilerleme;
};
