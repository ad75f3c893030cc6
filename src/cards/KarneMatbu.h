#pragma once

// The report cards printed on pre-printed forms (YGS and LYS): the columns and score types of
// each kind, the exam's average net per subject, the student's scores in up to three earlier
// exams of the same year and type, and the fill of one card as field -> text.
//
// A card of a kind takes the engine's fields (KarneDurumu::doldur) and adds the earlier-exam
// fields FldOnce<k>, one per score box: a line per earlier exam that has the student, newest
// first; an exam without that score leaves its line empty when lines of later exams follow.
// The structure adds FldOrta<c> (the exam's average net of the column's subject over every
// answer row) and FldOrtaT (the sum of the two-place averages).

#include "cards/KarneDurumu.h"
#include "core/DigerSinavlar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

class Db;
class SpreadModel;

namespace Karne {

enum class MatbuTur { YGS, LYS };

constexpr int kEnFazlaOncekiSinav = 3;

// The engine's kind of each card: YGS columns 1, 3, 2, 4 with score types 1..6 and up to 180
// topics, nets rounded to two places; LYS columns 5..15 with score types 7..17 (DIL-3 has no
// box) and up to 153 topics, nets as stored.
KarneTuru matbuKarneTuru(MatbuTur tur);
// The exam type whose earlier exams a card looks at: 1 YGS, 2 LYS.
int matbuSinavTuru(MatbuTur tur);

// FldOrta<c> and FldOrtaT of the structure. A read that fails counts as no average.
AlanMetinleri ortalamaAlanlari(Db &db, const KarneYapisi &yapi);

struct OncekiSinav
{
    int sinavId = 0;
    QDate tarih;
    QString ad; // "<code> - <name> (<date>)"
};

// The exams of the common database of that year and type dated on or before `tarih`, other than
// `haricSinavId`: newest first, of one date the higher SinavID first. An exam without a readable
// date is left out.
QList<OncekiSinav> oncekiSinavlar(Db &ana, int yil, int sinavTuru, int haricSinavId, const QDate &tarih);

// What identifies a student in another exam's database.
struct OgrenciKimligi
{
    QString tcKimlikNo; // trimmed
    QVariant numara;    // as stored; Null when empty
    QString ad;         // as stored
    QString soyad;
};

// The student's identity in the exam database; false when there is no such student.
bool ogrenciKimligi(Db &db, int ogrenciId, OgrenciKimligi &kimlik);

// The student's OgrenciID in another exam's database under the identity rule of
// core/OgrenciEsleme (the same real identity number; else, or when not found by it, the same
// number and names, when one of the two has no real one). 0 when not found, or when the key is
// carried by several students there: that exam has no line.
int ogrenciBul(Db &db, const OgrenciKimligi &kimlik);

// The earlier-exam fields FldOnce1.. of a card's score types: the active exam's earlier exams
// (the globals of the active year and exam) opened read-only, a missing file skipped, until
// three have the student. Each exam is read by its own state: one not scored or with old
// results, or where the student's results are not current, is skipped. `okuma` (when given)
// keeps the states a print has read, so each exam is read once per print.
AlanMetinleri oncekiSinavAlanlari(MatbuTur tur, const OgrenciKimligi &kimlik, const QList<int> &puanTipleri,
                                  DigerSinavlar::Okuma *okuma = nullptr);
// The states of the earlier exams a card of the kind looks at, for the window to name those left
// out before printing.
DigerSinavlar::Okuma oncekiSinavDurumu(MatbuTur tur);

// Adds the earlier-exam fields to the engine's fields of one card (empty for a student who is
// not in Ogrenciler, or whose key another student of the exam carries).
void matbuKartiTamamla(MatbuTur tur, const KarneDurumu &durum, int ogrenciId, AlanMetinleri &alanlar,
                       DigerSinavlar::Okuma *okuma = nullptr);

// Every student field of one card: the engine's and the earlier-exam fields.
AlanMetinleri matbuKartDoldur(MatbuTur tur, KarneDurumu &durum, int ogrenciId, const SpreadModel &sinifGrid,
                              double yanlisDogruOrani);

} // namespace Karne
