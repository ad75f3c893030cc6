#pragma once

// The bulk take-over's listings: the exams of the year, an exam's classes and the students of
// chosen classes as pool grid rows, marked when their key is not in the pool yet. Exam
// databases are read only.

#include "national/YgsHavuzu.h"

#include <QList>
#include <QString>

class Db;

namespace YgsSonucModule {

struct SinavSatiri
{
    QString kod, ad, tarih, tur; // tur "YGS" or "LYS"
    int sinavID = 0;
};
// Every exam of the year, newest date first (then the higher SinavID); ok false on failure.
QList<SinavSatiri> yilinSinavlari(Db &common, int yil, bool *ok = nullptr);

struct SinifSatiri
{
    QString sinif, sube;
    int kacKisi = 0;
    QString gosterim() const { return sinif + sube; }
};
QList<SinifSatiri> sinavSiniflari(Db &exam, bool *ok = nullptr);

// The students of the classes, in class order and by Numara, Ad, Soyad, TCKimlikNo: key the
// identity number or, when that is empty, the student number; column 24 the password; marked
// "1" when the pool has no record under the key.
QList<HavuzSatiri> sinavOgrencileri(Db &exam, Db &pool, const QList<SinifSatiri> &classes,
                                    bool *ok = nullptr);

} // namespace YgsSonucModule
