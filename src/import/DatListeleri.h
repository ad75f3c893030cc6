#pragma once
// The exam's lists of reader files (OptikDosyalar) and open-ended files (OptikDosyalarAU):
// loading, saving (each save one transaction) and the checks before the wizard leaves its
// first step.
#include <QList>
#include <QString>
#include <QStringList>

class Db;

namespace DatListeleri {

// One row of a file grid.
struct Dosya
{
    int id = 0;    // OptikDosyaID; 0 for a row not saved yet
    QString yol;   // path, trimmed
    QString sinif; // class of every student of the file; "" = each sheet's own
    int sinavGrubu = 0;
    bool secili = false;
};

// The exam-group items of the reader grid: YGS one item; LYS LYS-1 to LYS-4, and LYS-5 when
// the foreign-language exam is held. The open-ended grid has none in a YGS exam.
QStringList SinavGrubuListesi(int sinavTuru, bool yDilSinavi);
// Whether the exam offers a row of `test` (1 YGS, 2 to 6 LYS-1 to LYS-5) in its file lists.
bool SinavGrubuVar(int sinavTuru, bool yDilSinavi, int test);

// Reader files in OptikDosyaID order; a stored group outside the items loads as the first.
bool DatDosyalariYukle(Db &db, int grupSayisi, QList<Dosya> &dosyalar);
// Open-ended files in stored order; the class is trimmed (a lone blank loads as "").
bool AUDosyalariYukle(Db &db, int grupSayisi, QList<Dosya> &dosyalar);

// Saves the reader list in one transaction: adds the institution's Kurumlar row when missing,
// updates rows by id (a row with an empty path deletes its table row), adds new rows and
// writes the numbers the database gave them into the list. False (nothing saved) on failure.
[[nodiscard]] bool DatDosyalariKaydet(Db &db, int kurumId, QList<Dosya> &dosyalar);
// Saves the open-ended list in one transaction, numbered 1..n in list order; a blank class is
// stored as " ". The table then holds exactly those n rows.
[[nodiscard]] bool AUDosyalariKaydet(Db &db, int kurumId, QList<Dosya> &dosyalar);

// The first row (1-based) other than `haric` holding the path (trimmed, exact, letter case
// counts); 0 when none or the path is blank.
int AyniDatSatiriBul(const QList<Dosya> &dosyalar, const QString &yol, int haric);
bool DatDosyaVarmi(const QList<Dosya> &dosyalar, const QString &yol);
// True when the path is not blank and names a file that opens for reading.
bool DatDosyasiAcilabilirmi(const QString &yol);

// The rule a list of reader files must pass before a transfer, checked in this order: a ticked
// file that cannot be opened, no file ticked, the same path in two rows. The wizard applies it to
// its grid before step 2, the transfer run to the files it is given.
struct SecimHatasi
{
    enum class Tur { Yok, Bulunamadi, SeciliYok, Ayni };
    Tur tur = Tur::Yok;
    int satir = 0;       // Bulunamadi, Ayni: the row (1-based)
    int ikinciSatir = 0; // Ayni: the other row with that path
};
SecimHatasi DatSecimiDenetle(const QList<Dosya> &dosyalar);

// The checks of the reader list before step 2, after the unsaved-changes question
// (DatSecimiDenetle). Empty when the list passes; otherwise the message (title "DİKKAT!",
// critical icon).
QString DatSecimiHatasi(const QList<Dosya> &dosyalar);

// The check of the open-ended list before step 2 and before the run: the first ticked row whose
// file cannot be opened (1-based), 0 when none. Ticking none, or a row without a path, is no
// fault: the row is passed over.
int AUBulunamayanSatir(const QList<Dosya> &dosyalar);
// The wizard's message for that row (title "DİKKAT!", critical icon).
QString AUSecimiHatasi(const QList<Dosya> &dosyalar);

} // namespace DatListeleri
