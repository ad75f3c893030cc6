#pragma once

// The classes of an exam's students, as every class grid of the lists and report cards shows
// them: one entry per level and branch, each trimmed, a missing value read as empty text, in
// Turkish text order of level, then branch. The student query of a class matches the same
// trimmed, null-as-empty values, so every student belongs to exactly one listed class (also
// one whose level or branch is empty or missing) and nobody is loaded twice.

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

class Db;
class DbRow;
class SpreadModel;

namespace SinifListesi {

struct Sinif
{
    QString sinif;   // level, trimmed
    QString sube;    // branch, trimmed
    int kacKisi = 0; // the class's students, as Oku counts them
    // The class label of the grids: level followed directly by branch ("10A").
    QString etiket() const { return sinif + sube; }
    // The same class (the count aside).
    bool operator==(const Sinif &o) const { return sinif == o.sinif && sube == o.sube; }
};

// The distinct classes of the exam's students, each with its number of students. False (the
// list empty) when the query failed; db.lastError() says why.
bool Oku(Db &db, QList<Sinif> &siniflar);

// ---- The class grid ----------------------------------------------------------------------
// The class grid of the lists and analyses: 1 the tick ("1" ticked), 2 the label, 3 the level,
// 4 the branch, 5 the number of students (3 to 5 hidden). A grid of four columns has no count.
enum SinifSutunu { SutunTik = 1, SutunEtiket = 2, SutunSinif = 3, SutunSube = 4, SutunKacKisi = 5 };

// Lays the grid out with the header texts of its window (the tick's " ", label, level and branch
// as given).
void IzgaraKolonlari(SpreadModel &grid, const QString &etiketBasligi, const QString &sinifBasligi,
                     const QString &subeBasligi, int kolonSayisi = SutunKacKisi);
// One row per class, each with the tick `tik`.
void IzgarayaYaz(SpreadModel &grid, const QList<Sinif> &siniflar, const QString &tik);
// The ticked rows, in grid order (with their counts when the grid has them).
QList<Sinif> Secili(const SpreadModel &grid);

// The condition on Ogrenciler that picks one class's students, with its two bound values.
QString OgrenciKosulu();
QVariantList OgrenciParametreleri(const Sinif &sinif);

// The students of each class of `siniflar`, class by class in that order, that `kosul` (a
// condition on Ogrenciler; empty: all) lets through: the columns `sutunlar` (a select list on
// Ogrenciler), each class's rows in the order `sira` gives, equal ones by OgrenciID. A student
// belongs to the class OgrenciKosulu picks him for. One statement over the whole table, not one
// per class: a whole school read class by class went through the table, and through every
// student's answer rows for the rule of current results, once per class. False when the query
// failed (db.lastError()). `okunan`, when given, hears every row the statement reads (a run's
// progress); its false stops the reading, which then answers false with no rows and no error.
bool Ogrencileri(Db &db, const QList<Sinif> &siniflar, const QString &sutunlar, const QString &kosul,
                 const QString &sira, QList<QList<DbRow>> &sinifSatirlari,
                 const std::function<bool()> &okunan = {});

// A key of a class's order put in memory: a column of the select list (0 the first), its texts in
// the Turkish alphabet (as COLLATE TURKISH compares them) or, without `turkce`, as SQLite orders
// values (Null first, then numbers by value, texts by their letters' codes, blobs by their bytes).
struct SiraAnahtari
{
    int sutun = 0;
    bool turkce = false;
};

// The same students, each class's rows in the order "ORDER BY <sira>, OgrenciID" gives them, but
// the statement reads the table in its own order and the classes are ordered in memory: a
// statement that orders gives its first row only once it has read and ordered every one (a whole
// school's seconds in one step, with nothing told), where this one hands each row on as it reads
// it, so `okunan` hears them all from the first, and then each class once it is ordered. Its false
// stops the reading as above. The statement reads the classes asked for alone: `kosul` and the
// select list are worked out for their students only.
bool Ogrencileri(Db &db, const QList<Sinif> &siniflar, const QString &sutunlar, const QString &kosul,
                 const QList<SiraAnahtari> &sira, QList<QList<DbRow>> &sinifSatirlari,
                 const std::function<bool()> &okunan);

// ---- A class's results in a subject --------------------------------------------------------

// A class's average in a subject is taken over its students with current results
// (core/SonucDurumu) who take the subject, i.e. hold its answer row. A class with none of them has
// no average there: its cells read SonucYok, it has no rank there and no "Genel" of the subject
// counts it. The class lists and the class comparisons read by this one rule.
inline const QString SonucYok = QStringLiteral("-");

struct DersOrtalamasi
{
    int ogrenci = 0; // the students the averages are over; 0: no result in the subject
    double dogru = 0;
    double yanlis = 0;
    double bos = 0;
    double net = 0;
};
// The averages of the class in subject `dersID`. False when the query failed (db.lastError()).
bool DersOrtalamasiOku(Db &db, const Sinif &sinif, int dersID, DersOrtalamasi &ortalama);

} // namespace SinifListesi
