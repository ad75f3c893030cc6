#pragma once

// Weights of the main subjects in every score type (Katsayilar of the exam database).

#include "core/AyarKaydi.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class Db;

namespace SinavKatsayilari {

struct DersSutun
{
    int dersID = 0;
    QString testKod;
    QString dersKod;
};

struct PuanTipSatir
{
    int puanTipID = 0;
    QString puanTipKod;
};

struct KatsayiTablosu
{
    QList<DersSutun> dersler;                // main subjects by TestID, DersID
    QList<PuanTipSatir> puanTipleri;         // by PuanTipID
    QMap<QPair<int, int>, QString> hucreler; // (PuanTipID, DersID) -> cell text ("" for 0)
};

// Reads the grid's contents; when a pair occurs in several rows the one with the highest
// KatsayiID wins.
KatsayiTablosu KatsayilariOku(Db &db);

struct Hucre
{
    int puanTipID = 0;
    int dersID = 0;
    QString metin; // as typed; anything that is not a number stores 0
};

// Deletes the weights of sub-subjects and writes every cell (adding missing rows), in one
// transaction.
// Through SonucDurumu::Kaydet: `sonuclarEskidi` tells whether the save made the exam's
// results old (as for the standard weights below).
[[nodiscard]] bool KatsayilariKaydet(Db &db, const QList<Hucre> &hucreler, bool *sonuclarEskidi = nullptr);

// The weights as the save compares them (AyarKaydi): every cell of the table, keyed by score type
// (row) and subject (column), as the text its row stores reads ("" for 0).
AyarKaydi::Hucreler Degerler(const KatsayiTablosu &t);
AyarKaydi::Hucreler Degerler(const QList<Hucre> &hucreler);
AyarKaydi::Anahtar HucreAnahtari(int puanTipID, int dersID);

// The weights window's save: in one transaction, deletes the weights of sub-subjects and writes
// the cells the screen changed since `anlik` was taken, unless the file changed one of them to
// another value meanwhile (then nothing). Through SonucDurumu::Kaydet, as KatsayilariKaydet.
AyarKaydi::HucreKaydi DegisenleriKaydet(Db &db, const AyarKaydi::HucreAnlik &anlik,
                                        const QList<Hucre> &hucreler, bool *sonuclarEskidi = nullptr);

// Sets every weight to 0 and then the 117 standard weights, on the rows that exist, in one
// transaction.
bool StandartKatsayilariYukle(Db &db, bool *sonuclarEskidi = nullptr);

} // namespace SinavKatsayilari
