#pragma once

// Open-ended forms: a named list of regions of the open-ended reader line (FormlarAU with its
// AcikUcluSorular rows). The editor window reads and writes them only through these calls.

#include <QList>
#include <QString>
#include <QStringList>

class Db;
namespace AcikUcluAlanlari {
class Adlar;
}

namespace AcikUcluForm {

// One region as the editor's grid holds it: the field name and the start and end as typed.
struct Bolge
{
    QString ad;
    QString baslama;
    QString bitis;
};

// The names the editor offers (core/AcikUcluAlanlari): the student fields of the standard LYS
// layout (layout 2, fields without a subject) in stored order, then the subjects and sub-subjects
// of tests 2 to 6 in test order and stored order within a test. Empty when they cannot be read.
QStringList AlanAdlari(Db &db);

// The regions of the form of that exact name, in stored order; none when no form bears it.
QList<Bolge> FormuYukle(Db &db, const QString &formAdi);

// The subject of a region name: the main subject whose answer it holds (core/AcikUcluAlanlari:
// "Psikoloji" and "Felsefe Grubu" are 14); for any other name the DersID of the first layout field
// (of any layout) of that exact name, 0 when none bears it (student fields are stored with 0).
int DersIDBul(Db &db, const QString &ad, const AcikUcluAlanlari::Adlar &adlar);

// The length column: end - start + 1 when above 0, else "0" (non-numbers count as 0).
QString UzunlukMetni(const QString &baslama, const QString &bitis);

struct KayitSonucu
{
    bool tamam = false;
    int formID = 0;
    QString mesaj;      // why the input was refused; nothing was written
    QString veriHatasi; // the engine's error when the write failed; nothing was written
};

// Checks, then stores the form: an unknown name becomes a new form with the highest FormID + 1;
// the form's regions are replaced by the rows whose name is not blank, in grid order. Refused
// before any write: a blank name or one over the column's width, a row whose start or end is no
// whole number from 1 on or whose end lies before its start, a field name over its column's
// width. One transaction.
[[nodiscard]] KayitSonucu Kaydet(Db &db, const QString &formAdi, const QList<Bolge> &bolgeler);

} // namespace AcikUcluForm
