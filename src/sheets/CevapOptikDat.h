#pragma once

// Answer keys from reader key lines: a key sheet carries the student number as all zeros, the
// booklet letter whose key it holds and the exam group of the test. The exam's sheet layout
// says where the three fields and the subjects' answer blocks lie on a line (1-based start
// and end, both included).

#include <QList>
#include <QString>

#include <cstdlib>

class Db;

namespace CevapOptik {

struct Alan
{
    int basla = 0;
    int bitis = 0;
    int uzunluk() const { return std::abs(bitis - basla) + 1; }
    bool var() const { return basla > 0 && bitis > 0; }
};

struct DersAlani
{
    int dersID = 0;
    int basla = 0;
    int bitis = 0;
    int uzunluk = 0; // bitis - basla + 1
};

struct Yerlesim
{
    QString formAd;
    Alan ogrenci, kitapcik, grup;
    QList<DersAlani> dersler; // in the layout's row order
};

// Reads the layout `formID` of the exam database. False when the database cannot be read.
bool YerlesimiOku(Db &db, int formID, Yerlesim &y);

// The text of a field of a line (empty when the layout does not place it).
QString AlanOku(const QString &satir, const Alan &alan);

// "YGS", "LYS1" ... "LYS5" for groups 1 to 6; empty otherwise.
QString GrupAdi(int grup);
// The subjects a group's key writes.
QList<int> GrupDersleri(int grup);

struct SatirBilgisi
{
    bool anahtar = false;
    QString kitapcik;
    int grup = 0;
    QString grupAd;
};

// The key-line rule: the student field all zeros over its whole length, the booklet one of the
// exam's letters (case-sensitive) and a group field in the layout (a mark outside 1 to 6 means
// the exam type's first group).
SatirBilgisi CevapAnahtariSatiriMi(const QString &satir, const Yerlesim &y, int kitapcikSayisi,
                                   int sinavTuru);

// Does Sorular hold any row of booklet k for a subject of the test?
bool KitapcikAnahtariVarmi(Db &db, int testID, int k, bool *ok = nullptr);

enum class KayitSonucu {
    Yazildi,   // at least one answer was written
    CevapYok,  // nothing to write (another booklet without SiraNo rows)
    Hata,      // the database refused; nothing of the line was written
    Reddedildi // the booklet would hold two questions at one place (YerleriDenetle): nothing was
               // written, `hata` holds the refusal
};

// Writes the key of one key line in one transaction. Booklet 1 creates missing rows numbered
// by question; another booklet only takes the answer at each row's own SiraNo. Through
// SonucDurumu::Kaydet: `sonuclarEskidi` tells whether the save made the exam's results old.
[[nodiscard]] KayitSonucu CevapAnahtarKaydet(Db &db, const Yerlesim &y, const QString &harf, int grup,
                                             const QString &satir, QString *hata = nullptr,
                                             bool *sonuclarEskidi = nullptr);

} // namespace CevapOptik
