#pragma once

// The frame of the cards printed on pre-printed forms: the card frame with one card per page,
// the tag "Sınav Sonuç Belgesi - Konu Analizli", the card head in GHOgrenci, the exam's average
// nets among the structure fields and the earlier-exam fields on every card. Only data is
// printed; the form carries the tables and captions, so every control stands at a fixed place
// and never grows. The two kinds lay out their Detail band in exact twips.

#include "cards/KarneMatbu.h"
#include "cards/KarneRaporu.h"

class Control;
class Section;

class KarneMatbuRaporu : public KarneRaporu
{
public:
    KarneMatbuRaporu(const QString &name, Karne::MatbuTur tur, int yaziAlani, int detayYuksekligi,
                     const SonucBelgesiKaynak &kaynak);

    Karne::MatbuTur matbuTur() const { return m_matbuTur; }

protected:
    void DataInitialize() override;
    void kartiTamamla(int ogrenciId, Karne::AlanMetinleri &alanlar) override;

    // A field of the card in Arial (Turkish character set) at `pt` points, centred, fixed in size.
    static Control &alan(Section *s, const QString &name, int left, int top, int width, int height, double pt,
                         bool bold = false);
    // A field or the ruler in Courier New, left-aligned, on one line.
    static Control &sabitAralikli(Control &c);
    // The subject-table rows FldSoru .. FldOrta: per family a top, then per column a left and
    // width (the last one the total column T).
    static void dersTablosu(Section *s, const QList<int> &ustler, const QList<int> &soller,
                            const QList<int> &genislikler, int sutunSayisi);
    // The three topic groups: lefts and widths of the YGS card, one top and height for all.
    static void konuTablosu(Section *s, int top, int height, int yuzde3Top);

private:
    Karne::MatbuTur m_matbuTur;
    DigerSinavlar::Okuma m_onceki; // the earlier exams' states, read once per run
};
