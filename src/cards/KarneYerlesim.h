#pragma once

// Layout pieces the card designers share: the type of the cards (7 pt with the Turkish
// character set, Courier New for the ruler, key and answer rows), the card head and the ruler
// over the key rows. Geometry is in twips.

#include "reportengine/ReportControl.h"

#include <QColor>
#include <QList>
#include <QString>

class Section;

namespace KarneYerlesim {

// "1234567890 " nine times: the positions over the key and answer rows.
QString cetvel();

// A key band's booklet cell and, after it up to the key and answer rows at 1900, their captions
// "C.A." and "Ö.C.": each caption keeps clear of the booklet cell's rule on its left (as wide as
// the booklet's, 300, the caption stood against the rule and the card's columns were shared
// again to give it room).
inline constexpr int kKitapSol = 1300;
inline constexpr int kKitapGenislik = 280;
inline constexpr int kBantBasligiSol = kKitapSol + kKitapGenislik;
inline constexpr int kBantBasligiGenislik = 1900 - kBantBasligiSol;

// A label or field in the cards' 7-point type; names of labels are made from their caption.
Control *etiket(Section *s, int left, int top, int width, int height, const QString &text);
Control *alan(Section *s, const QString &name, int left, int top, int width, int height);
// The fixed-pitch type of the key rows, so the n-th character stands under the ruler's n-th.
Control &sabitAralikli(Control &c);
// A cell of a table: thin border on every side.
Control &hucre(Control &c);
// Marks a control as one of subject column c's key band (c from 1), so that a column whose
// subject the exam does not have leaves its band blank (bantiGizle).
Control &bant(Control &c, int sutun);
// Hides every control of column c's key band.
void bantiGizle(Section *detail, int sutun);

// Colours of the head's cells: institution and student cells, and exam cells (transparent for
// none).
struct BasRenkleri
{
    QColor ogrenci = Qt::transparent;
    QColor sinav = Qt::transparent;
};
// Widths that differ between the card kinds' heads.
struct BasOlculeri
{
    int kurumAdiGenislik = 6500;
    int adiSoyadiEtiketGenislik = 800;
    int tarihGenislik = 950;
};
// The card head in GHOgrenci: institution and exam on line 1; number, name, class, exam number
// and date on line 2.
void basBandi(Section *gh, const BasOlculeri &olcu = {}, const BasRenkleri &renk = {});

// The body of the four-column cards in Detail: the count table (headings at 0, rows from 400),
// the ruler line at cetvelTop with the key and answer rows of the four subjects below it, and
// the six scores with their ranks from puanTop.
void dortSutunluGovde(Section *detail, int cetvelTop, int puanTop);

// Places of the ten-column body (count table, key and answer bands, scores), in twips.
struct OnSutunOlculeri
{
    int baslikYukseklik = 400; // the heading row of the count table
    int satirYukseklik = 200;  // each of its six rows, under the heading
    int cetvelTop = 1700;      // the ruler over the key and answer rows
    int bantTop = 1900;        // the first column's band (key row over answer row)
    int bantYukseklik = 400;
    int puanTop = 6000; // score names; scores, class ranks and institution ranks below them
};
// The body of the ten-column cards in Detail, without colours: columns 1-9 800 wide from 1300,
// column 10 900 wide at 8500, the total 900 wide at 9400; score columns 1500 wide from 1300.
void onSutunluGovde(Section *detail, const OnSutunOlculeri &olcu);

// The six columns of a topic sub-block: label, S, D, Y, net, percentage.
struct KonuSutunu
{
    QString alan;   // field name without the block number
    QString baslik; // heading
    int sol = 0;    // left inside the sub-block
    int genislik = 0;
    QColor renk = Qt::transparent;
};
QList<KonuSutunu> konuSutunlari();
// Three topic sub-blocks at lefts 0, 3450 and 6900: headings at top (250 high), one field per
// column below them (alanYukseklik high, 6 point, growing with its lines). Colours from the
// columns.
void konuBlogu(Section *detail, int top, int alanYukseklik, const QList<KonuSutunu> &sutunlar);
// Breaks each topic name longer than its cell onto as many lines as it needs within the cell,
// with a blank line for each in the counts beside it, so every topic prints whole and level with
// its counts (ReportFit::wrapRows).
void konuAdlariniSar(Section *detail);
// Before the body is measured: the topic names broken into their cells (konuAdlariniSar), then
// sub-block 1 sized to the lines of the longest sub-block (the first has the most topics, but
// another's names may take more lines), and the body with it (never below bolumYuksekligi).
void konuBlogunuOlc(Section *detail, int bolumYuksekligi);
// Levels sub-blocks 2 and 3 with sub-block 1 just before the body prints: each field takes the
// height of the matching field of sub-block 1.
void konuBloklariniDenkle(Section *detail);

} // namespace KarneYerlesim
