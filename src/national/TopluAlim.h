#pragma once

// The bulk take-over's listings: the exams of the year, an exam's classes and the students of
// chosen classes as pool grid rows, marked when their key is not in the pool yet. Exam
// databases are read only.

#include "national/YgsHavuzu.h"
#include "core/SinifListesi.h"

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

// An exam's classes (the class-list rule: trimmed level and branch, Null as empty), with counts.
QList<SinifListesi::Sinif> sinavSiniflari(Db &exam, bool *ok = nullptr);

// The students of the classes, in class order and by Numara, Ad, Soyad, TCKimlikNo: key the
// identity number or, when that is empty, the student number; column 24 the password; marked
// "1" when the pool has no record under the key.
QList<HavuzSatiri> sinavOgrencileri(Db &exam, Db &pool, const QList<SinifListesi::Sinif> &classes,
                                    bool *ok = nullptr);

} // namespace YgsSonucModule

namespace YgsSonucModule {

// The course program's data folder (exam setting 6) as the take-over's second source. Its main
// file wins; without it the student register serves, whose students are listed only when it
// holds one of its marker tables and the national-results file lies beside it. The course
// files are opened read-only and never created.
enum class KursSurumu { Yok, Ana, Ogrenci };
KursSurumu kursSurumu(const QString &klasor);

// The course program's classes (trimmed codes), in the program's order. ok false when a file
// that is there cannot be read (`hata` gets the engine's words for the log).
QStringList kurumProgramiSiniflari(const QString &klasor, bool *ok = nullptr, QString *hata = nullptr);

// The students of the classes, class by class and by student number, as pool grid rows: key the
// trimmed identity number or else the student number (a student with neither is left out),
// names trimmed, marked "1" when the key is not in the pool; counts, nets (right - wrong / 4,
// "0,00") and scores ("000,000", a non-numeric score empty) from the course program's stored
// national results when the student has a results row and the results table has a TRKD
// column; column 24 the password in the main file's edition.
QList<HavuzSatiri> kurumProgramiOgrencileri(const QString &klasor, Db &pool, const QStringList &siniflar,
                                            bool *ok = nullptr, QString *hata = nullptr);

} // namespace YgsSonucModule
