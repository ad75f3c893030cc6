#pragma once

// The class average lists: per ticked class the average of every item (a score type, or a
// subject's net) with the class's rank among the ticked classes, and a "Genel" row with the
// plain mean of the class averages.
//
// Result grid (a contract the reports read):
//   score list (Tur::Puan): column 7 class label or "Genel", column 8 the block's score-type
//     name, column 7 + 2k the average of item k (three decimals), 8 + 2k its rank;
//   net list (Tur::Net): column 7 class label or "Genel", 6 + 2k the average net of item k (two
//     decimals), 7 + 2k its rank.
//   Columns 1 to 6 are unused; the header row holds item name k over its column pair; rank
//   cells of a "Genel" row are empty. Within a block the class rows follow the block item's
//   rank, ties by class label; the "Genel" row is last.
//
// Items are fixed per exam type (and list option); names and choices are matched to them by id,
// so a list row without an item, or an item without a row (an empty heading), never shifts the
// others.

#include "core/SinifSecimi.h"

#include <QList>
#include <QString>
#include <QStringList>

class Db;
class SpreadModel;

namespace SinifOrtalamalari {

enum class Tur { Puan, Net };

// A row of the item lists: score types (PuanTipID, PuanTipAd) or subjects (DersID, DersAd).
struct Kalem
{
    int id = 0;
    QString ad;
    bool operator==(const Kalem &) const = default;
};

// Item ids: score types 1-6 (YGS) or 7-18 (LYS); subjects of the "Testler" or "Dersler" option.
// Empty for any other exam type.
QList<int> PuanTipIDleri(int sinavTuru);
QList<int> DersIDleri(int sinavTuru, bool dersler);
// The subject items of the exam: those of DersIDleri the exam has (core/SinavDersleri), so a
// place kept for a subject it lacks makes no column. False on a query failure.
bool SinavinDersIDleri(Db &db, int sinavTuru, bool dersler, QList<int> &ids);

// The score types of the exam type that are items, in id order. False on a query failure.
bool PuanTurleriniOku(Db &db, int sinavTuru, QList<Kalem> &liste);
// The subjects of the exam type: top-level ones, or (dersler) those that are no subject's
// parent; each sub-subject right after its parent's place. False on a query failure.
bool DersleriOku(Db &db, int sinavTuru, bool dersler, QList<Kalem> &liste);
// Item k's name (k from 1): the list row with the item's id, empty when none.
QStringList KalemAdlari(const QList<int> &ids, const QList<Kalem> &liste);
// The item number (from 1) of an id, 0 when the id is no item.
int KalemNo(const QList<int> &ids, int id);

// Columns of the result grid: 1 to 6 hidden, the class, with scores the score type's name, then
// per item (k from 1) the average and the rank.
enum SonucSutunu { SutunSinif = 7, SutunPuanTuru = 8 };
// The number of items the laid-out grid has columns for.
int KalemSayisi(const SpreadModel &g, Tur tur);
int OrtaKolonu(Tur tur, int k);
inline int SiraKolonu(Tur tur, int k)
{
    return OrtaKolonu(tur, k) + 1;
}
int OndalikSayisi(Tur tur);
// The average cell of a class without a result in the item (a text cell, no rank beside it).
using SinifListesi::SonucYok;
// Whether row r holds an average in column c.
bool SonucVar(const SpreadModel &g, int r, int c);

// Empties the grid and lays out the item columns for the names (one per item).
void SonucIzgarasiniHazirla(SpreadModel &g, Tur tur, const QStringList &adlar);

struct Girdi
{
    Tur tur = Tur::Puan;
    QList<int> ids;                      // the items
    QStringList adlar;                   // item names, by item
    QList<SinifListesi::Sinif> siniflar; // the ticked classes
    QList<int> bloklar;                  // score list: the ticked items, in list order
    int siralama = 1;                    // net list: the item to order by (0: none)
};

enum class Sonuc { Tamam, SinifYok, Hata };

// Computes into the laid-out grid (emptied first) from the students with current results
// (core/SonucDurumu). A class's average in an item counts only its students who have it (for a
// subject the rule of SinifListesi::DersOrtalamasiOku); a class with none of them shows SonucYok in
// the item, has no rank in it and is not counted in the item's "Genel". A ticked class without a result in
// any item gets no row: it is neither ranked nor counted in "Genel", and its label goes to `sonucsuz` (when
// given). SinifYok: no class ticked, the grid empty. Hata: a query failed (db.lastError()), the grid empty.
Sonuc OrtalamalariHesapla(Db &db, const Girdi &girdi, SpreadModel &g, QStringList *sonucsuz = nullptr);

// "Hesaplama İşlemi Tamamlandı.", then the classes left out for want of results.
QString TamamlandiMesaji(const QStringList &sonucsuz);

// Ranks the classes on average column c into column c + 1: ties share a rank, the next rank
// skips the tied places (1, 2, 2, 4). Values compare as shown (rounded); a class without an
// average is not ranked.
void SiralariHesapla(SpreadModel &g, int c);
// Orders the class rows by item a's rank, ties by class label, classes without a rank in it
// after the ranked ones; a "Genel" row stays last.
void SonuclariSirala(SpreadModel &g, Tur tur, int a);
// Appends the "Genel" row (bold): per average column the mean of the class rows' values, leaving
// out classes without one (SonucYok when no class has one).
void GenelSatiriEkle(SpreadModel &g, Tur tur, const QString &ad);

} // namespace SinifOrtalamalari
