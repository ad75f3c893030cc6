#pragma once

// What the class comparison reports share: each designer takes a copy of the window's result
// grid (every cell's and header's text) in its constructor, so it reads no window while it
// runs and a fresh designer prints the grid as it stood when printing was asked for. The page
// head carries the institution, the exam, a title and the exam's date, number and page number.

#include "reportengine/Report.h"

#include "core/SpreadModel.h"

class KarsilastirmaRaporu : public Report
{
public:
    // Copies the texts of every cell and of the header row.
    static void IzgaraKopyala(const SpreadModel &kaynak, SpreadModel &hedef);

protected:
    KarsilastirmaRaporu(const QString &name, const SpreadModel &izgara);

    // FldKurumAdi, FldSinavAdi and FldBaslik, centred, bold, across `genislik`.
    void basliklarEkle(Section *s, int baslikTop, int genislik);
    // "Sınav Tarihi : …" and "Sınav No : …" at the left, "Sayfa No : …" at the right.
    Control *sinavSatirlariEkle(Section *s, int tarihTop, int noTop);
    // A4 portrait; the exam's fields, each whole across its width.
    void sinavBilgileriniYaz(const QString &baslik);
    // A heading label: bold, centred, framed; its text at the largest size up to `boyut` that fits.
    Control *basliktaEtiket(Section *s, const QString &ad, int left, int top, int width, int height,
                            const QString &metin, double boyut);
    // A detail field bound to its data field; its text prints at the largest size up to `boyut`
    // that fits, row by row.
    Control *satirAlani(const QString &ad, int left, int width, int height, const QString &alan, double boyut,
                        TextAlign hiza);

    // Writes the text at the largest size up to `boyut` at which it fits its cell (ReportFit), so
    // that a heading, name or figure in a narrow column prints whole.
    static void sigdirarakYaz(Control *c, const QString &metin, double boyut);

    SpreadModel m_izgara;
};
