#pragma once

// The LYS report cards' part of the card engine: their subject columns, score types and card
// kinds, and the open-ended merge of the plain card by test.
//
// By test the card has eleven columns, subjects 5 to 15 (lesson 14 as one column). By subject it
// has fourteen: 5 to 13, the four sub-subjects 1401 to 1404 slicing lesson 14's key by their
// question counts, and 15. Both show score types 7 to 18.

#include "cards/KarneDurumu.h"

#include <QHash>
#include <QList>

class Db;

namespace Karne {

QList<SutunTanimi> lysTestSutunlari();
QList<SutunTanimi> lysDersSutunlari();
QList<int> lysPuanTipleri();

// The four LYS card kinds.
KarneTuru lysDuzTest();
KarneTuru lysDuzDers();
KarneTuru lysKonuluTest();
KarneTuru lysKonuluDers();

// The open-ended answers of the plain LYS card by test. A column whose student has open-ended
// counts d, y, b (the first CevaplarAU row of the subject) with d + y + b >= 1 shows its stored
// counts split as "D-d+d", "Y+y" and "B+b"; the totals keep the stored counts. The question
// count cell of such a column becomes "N-a+a" (a = d + y + b) the first time, and keeps that text
// for every later card of the run; a cell that is no positive number is left as it is.
class AcikUcluBirlestirme
{
public:
    // Rewrites one card's fields. A read that fails leaves the card's plain counts.
    void uygula(Db &db, const KarneYapisi &yapi, int ogrenciId, AlanMetinleri &alanlar);

private:
    QHash<int, QString> m_soruHucreleri; // column -> text of its question count cell
};

} // namespace Karne
