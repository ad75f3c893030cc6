#pragma once

// The class threshold counts: per ticked class, how many of its students have a score of at
// least the threshold in each score type of the exam type.
//
// Result grid (a contract the reports read): column 1 class label, 2 the class's student count,
// 2 + j the count of score type j (its name in the header row). A click on the header of a
// score column orders the rows by it, most first, fewer students first among equal counts.
//
// The threshold is the exam's setting 1001, stored as the threshold box shows it ("###.###"
// with "_" for an empty place).

#include "core/SinifSecimi.h"

#include <QList>
#include <QString>
#include <QStringList>

class Db;
class SpreadModel;

namespace SinifKarsilastirma {

// Columns of the result grid; score type j (from 1) in SutunIlkPuan + j - 1.
enum SonucSutunu { SutunSinif = 1, SutunOgrenciSayisi = 2, SutunIlkPuan = 3 };

constexpr int EsikAyari = 1001;
inline const QString EsikAyarAdi = QStringLiteral("Sınıf Karşılaştırma En Az Puan Değeri");

// The score-type names of the ids (empty for an id without a row). False on a query failure.
bool PuanTipAdlari(Db &db, const QList<int> &ids, QStringList &adlar);

// The box text the window opens with: the stored value as "000.000" when it is a number,
// else "300.000".
QString BaslangicMetni(const QString &ayar);
// The threshold counted with: the box text as a single-precision number, taken to seven
// significant digits (250.100 counts a score of 250.1); 0 when the text is no number.
double Esik(const QString &kutu);

// Empties the grid and lays out the class, student-count and score columns.
void SonucIzgarasiniHazirla(SpreadModel &g, const QStringList &adlar);

// Counts into the laid-out grid (emptied first), one row per ticked class in list order. A class
// whose students have no score row of these types gets no row; its label goes to `sonucsuz`
// (when given). False when a query failed (db.lastError()); the grid is then empty.
bool SayilariHesapla(Db &db, const QList<SinifListesi::Sinif> &siniflar, const QList<int> &ids, double esik,
                     SpreadModel &g, QStringList *sonucsuz = nullptr);

// A click on the header of column `kolon`: a score column orders the rows (true); any other
// column changes nothing (false).
bool BaslikTiklandi(SpreadModel &g, int kolon);

} // namespace SinifKarsilastirma
