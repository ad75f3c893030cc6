#pragma once

// The per-test net list printed: page header with the exam and the title "<test> TESTİ ÖĞRENCİ
// NET LİSTESİ", one line per row of the window's result grid (running number, number, class,
// name, the D/Y/B/N block of every subject, the total net). The subject blocks are built when
// the report is made, from the grid's subject names: they share the band between the student
// columns and the total column, so the list ends near 11450 twips whatever their number. When
// the report starts, with the page's margins known, every column takes its share of the room
// from there to the right margin (ReportFit::shareWidths): none narrower than its widest caption
// or value, so a class code or a long name prints whole at its own size while the count columns
// beside it have room to spare, and the list ends inside the margin. A line's texts stand level,
// each centred in its row, the student's columns in the line's size.

#include "reportengine/ReportFit.h"
#include "reports/IzgaraRaporu.h"

#include <QList>

class arTestNetListesi : public IzgaraRaporu
{
public:
    // `sonuc` is the window's result grid; `testAdi` the ticked test ("" when none); `testler`
    // whether the blocks are the test's top-level subjects (else its leaf subjects).
    arTestNetListesi(const SpreadModel &sonuc, const QString &testAdi, bool testler);

    // The block geometry in twips for n blocks: block width w, step dw of D, Y and B, widths
    // q of Y and B and qn of N, and the left of the total column.
    struct Olculer
    {
        int w = 0, dw = 0, q = 0, qn = 0, toplamSol = 0;
    };
    static Olculer olculer(int n, bool testler);

protected:
    const SpreadModel &izgara() const override;
    void ozelAlanlariEkle() override;
    void satirAlanlari(int satir) override;
    void ReportStart() override;

private:
    // A column of the list: its caption and its field, from left to right, and its share.
    struct Sutun
    {
        Control *baslik = nullptr;
        Control *alan = nullptr;
        ReportFit::ColumnShare pay;
    };
    Sutun sutun(const QString &baslik, const QString &alan, int designed, int kolon) const;
    void sutunlariYerlestir();

    const SpreadModel &m_sonuc;
    QString m_testAdi;
    QList<Sutun> m_sutunlar;
    QList<Control *> m_dersAdlari; // block i's caption over its four columns
};
