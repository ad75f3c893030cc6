#pragma once

// The class tick list of the class comparison windows (and of the outcome analysis): one row
// per class of the active exam with its student count. Grid columns: 1 tick ("1" ticked),
// 2 label (level followed by branch), 3 level, 4 branch (both trimmed, a missing value empty),
// 5 student count. The classes and the students of a class follow reports/SinifListesi, so a
// class with an empty or missing level or branch counts its own students.

#include "reports/SinifListesi.h"

#include <QList>
#include <QString>

class Db;
class SpreadModel;

namespace SinifSecimi {

struct SinifSatiri
{
    SinifListesi::Sinif sinif;
    int kisi = 0; // students of the class
    bool operator==(const SinifSatiri &) const = default;
};

// The classes of the exam with their student counts, in the class list's order. False (the
// list empty) when a query failed; db.lastError() says why.
bool SiniflariYukle(Db &db, QList<SinifSatiri> &siniflar);

// The five columns and their headers; no rows.
void SinifKolonlariKur(SpreadModel &spSinif);
// One row per class, each with the tick `tik`.
void SinifTablosuDoldur(SpreadModel &spSinif, const QList<SinifSatiri> &siniflar, const QString &tik);
// The rows whose tick is exactly "1", in grid order.
QList<SinifSatiri> SeciliSiniflar(const SpreadModel &spSinif);

} // namespace SinifSecimi
