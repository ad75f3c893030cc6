#pragma once

// Open-ended forms: a named list of regions of the open-ended reader line (FormlarAU with its
// AcikUcluSorular rows). The editor window reads and writes them only through these calls.

#include "core/AyarKaydi.h"

#include <QList>
#include <QString>
#include <QStringList>

class Db;
namespace AcikUcluAlanlari {
class Adlar;
}

namespace AcikUcluForm {

// One region as the editor's grid holds it: the field name and the start and end as typed, and
// the region's number (`AcikUcluSorular.BolgeID`) when it is a stored one. A row the file does not
// hold yet has none (0), or a negative number of the window's own that it keeps until it is saved.
struct Bolge
{
    QString ad;
    QString baslama;
    QString bitis;
    qint64 bolgeID = 0;
};

// The names the editor offers (core/AcikUcluAlanlari): the student fields of the standard LYS
// layout (layout 2, fields without a subject) in stored order, then the subjects and sub-subjects
// of tests 2 to 6 in test order and stored order within a test. Empty when they cannot be read.
QStringList AlanAdlari(Db &db);

// The regions of the form of that exact name, in stored order, with their numbers; none when no
// form bears it.
QList<Bolge> FormuYukle(Db &db, const QString &formAdi);

// The regions as the editor's save compares them (core/AyarKaydi): one value a region, keyed by
// (AcikUcluSorular, its number, "Bolge"; a row without a number by -(its place)), its name, start
// and end, whole numbers as stored. A stored region whose row has a blank name is removed: its
// value is empty, as is a region's the file no longer holds. Other blank rows have no value.
AyarKaydi::Hucreler BolgeDegerleri(const QList<Bolge> &bolgeler);

// A region's value as the officer reads it in a refusal: "Türkçe, 5-12", or "(silinmiş)".
QString BolgeMetni(const QString &deger);
// The name the region's value holds (blank for a removed one).
QString BolgeAdi(const QString &deger);
// The region of a value, with that number (a removed one has a blank name).
Bolge BolgeOf(qint64 bolgeID, const QString &deger);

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
    // With the window's snapshot: what the save compared and what the file holds (Cakisti: a
    // region another desk changed meanwhile; nothing was written).
    AyarKaydi::HucreKaydi kayit;
    bool cakisti() const { return kayit.sonuc == AyarKaydi::HucreKaydi::Sonuc::Cakisti; }
};

// Checks, then stores the form: an unknown name becomes a new form with the highest FormID + 1.
// Refused before any write: a blank name or one over the column's width, a row whose start or end
// is no whole number from 1 on or whose end lies before its start, a field name over its column's
// width. One transaction.
//
// Without `anlik` the form's regions are replaced by the rows whose name is not blank, in grid
// order. With `anlik` (the grid's regions as the window was filled from the file, `BolgeDegerleri`)
// only what the screen changed since is written: a changed region is updated under its number, a
// removed one (its number with a blank name) deleted, a new row added after the stored ones; a
// region the screen did not touch stays as the file holds it. A region the screen changed and the
// file changed meanwhile to something else (or deleted) is refused: nothing is written
// (`cakisti`).
[[nodiscard]] KayitSonucu Kaydet(Db &db, const QString &formAdi, const QList<Bolge> &bolgeler,
                                 const AyarKaydi::HucreAnlik *anlik = nullptr);

} // namespace AcikUcluForm
