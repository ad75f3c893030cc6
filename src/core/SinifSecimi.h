#pragma once

// The class tick list of the class comparison windows (and of the outcome analysis): one row
// per class of the active exam with its student count, on the shared class grid of
// reports/SinifListesi (1 tick, "1" ticked; 2 label; 3 level; 4 branch; 5 student count), under
// these windows' headers. A class with an empty or missing level or branch counts its own
// students.

#include "core/SinifListesi.h"

#include <QList>
#include <QString>

class Db;
class SpreadModel;

namespace SinifSecimi {

// The classes of the exam with their student counts (kacKisi), in the class list's order. False
// (the list empty) when the query failed; db.lastError() says why.
bool SiniflariYukle(Db &db, QList<SinifListesi::Sinif> &siniflar);

// The five columns with these windows' headers; no rows.
void SinifKolonlariKur(SpreadModel &spSinif);
// One row per class, each with the tick `tik`.
void SinifTablosuDoldur(SpreadModel &spSinif, const QList<SinifListesi::Sinif> &siniflar, const QString &tik);
// The rows whose tick is exactly "1", in grid order.
QList<SinifListesi::Sinif> SeciliSiniflar(const SpreadModel &spSinif);

} // namespace SinifSecimi
