#pragma once

// What the class comparison reports share: each designer takes a copy of the window's result
// grid (every cell's and header's text) in its constructor, so it reads no window while it
// runs and a fresh designer prints the grid as it stood when printing was asked for. The page
// head carries the institution, the exam, a title and the exam's date, number and page number.

#include "reportengine/Report.h"

#include "core/SpreadModel.h"

#include <QHash>

class KarsilastirmaRaporu : public Report
{
public:
    // Copies the texts of every cell and of the header row.
    static void IzgaraKopyala(const SpreadModel &kaynak, SpreadModel &hedef);

    // The longest texts of the grid column a field prints (sutunBildir), so that the list's
    // columns share the line by them.
    QStringList knownTexts(const Control &field) const override;

protected:
    KarsilastirmaRaporu(const QString &name, const SpreadModel &izgara);

    // FldKurumAdi, FldSinavAdi and FldBaslik, centred, bold, across `genislik`.
    void basliklarEkle(Section *s, int baslikTop, int genislik);
    // "Sınav Tarihi : …" and "Sınav No : …" at the left, "Sayfa No : …" at the right.
    Control *sinavSatirlariEkle(Section *s, int tarihTop, int noTop);
    // A4 portrait; the exam's fields, each whole across its width.
    void sinavBilgileriniYaz(const QString &baslik);
    // The data field `alan` prints the grid's column `kolon`; or, for a field without a data field
    // that the designer fills itself, the field named `alan` does.
    void sutunBildir(const QString &alan, int kolon);

    // A heading label: bold, centred, framed, in `boyut` (the layout prints it whole).
    Control *basliktaEtiket(Section *s, const QString &ad, int left, int top, int width, int height,
                            const QString &metin, double boyut);
    // A detail field bound to its data field, in `boyut` (the layout prints it whole).
    Control *satirAlani(const QString &ad, int left, int width, int height, const QString &alan, double boyut,
                        TextAlign hiza);

    // Writes the text in `boyut`; the layout prints it whole (ReportFit::TextFitter).
    static void sigdirarakYaz(Control *c, const QString &metin, double boyut);

    SpreadModel m_izgara;

private:
    QHash<QString, int> m_sutunlar; // data field or field name (upper case) → grid column
};
