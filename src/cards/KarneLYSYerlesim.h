#pragma once

// The body of the LYS report cards in twips: the count table of 11 or 14 subject columns under
// the five test headings, the ruler with one key and answer band per column, and the twelve
// scores under their four group headings. Each card kind gives its own measures.

#include <QList>
#include <QString>

class Section;

namespace KarneLYSYerlesim {

struct Kutu
{
    int sol = 0;
    int genislik = 0;
};

struct Baslik
{
    QString metin;
    int sol = 0;
    int genislik = 0;
};

struct Olculer
{
    // Count table: test headings at top 0, the subject headings below them, then six rows.
    QList<Baslik> testler;
    int testYukseklik = 0;
    QList<Kutu> sutunlar;  // one per subject column
    Kutu toplam;           // the total column; "Toplam" spans from 0 to the first count row
    int dersBaslikTop = 0; // FldUstDers
    int dersBaslikYukseklik = 0;
    int satirTop = 0; // the first count row (FldSoru)
    int satirYukseklik = 0;
    // Key and answer bands: the ruler line at cetvelTop, then per column a band of two lines.
    int cetvelTop = 0;
    int anahtarSatiri = 0; // height of the ruler and of each line of a band
    // Scores: group headings, then name, score, class rank and institution rank.
    int puanGrupTop = 0;
    int puanGrupYukseklik = 0;
    int puanAdiTop = 0;
    int puanSatiri = 0; // height of each of the four score lines
};

// The LYS score groups over the twelve score columns.
QList<Baslik> puanGruplari();
// The five test headings over columns of the given lefts and widths (11 by test, 14 by subject).
QList<Baslik> testBasliklari(const QList<Kutu> &sutunlar);

// Lays the body out in Detail.
void govde(Section *detail, const Olculer &o);

} // namespace KarneLYSYerlesim
