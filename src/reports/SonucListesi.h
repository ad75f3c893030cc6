#pragma once

// The result grid of the result-list window and everything the score lists read of it.
//
// The grid has 90 columns, whatever the list kind (columns 8 to 90 hidden):
//   1 tick "1", 2 class label, 3 Numara, 4 Ad, 5 Soyad, 6 TCKimlikNo, 7 OgrenciID,
//   then per score type (T of them) score "0.000" / class rank / institution rank,
//   then per subject (S of them) correct / wrong / net "0.00",
//   then N-2 total net, N-1 student phone, N parent phone (N = 7 + 3T + 3S + 3),
//   and, while N is below 80, the open-ended cells: column DersID + 75 of subjects 5 to 15
//   holds "<correct>@<wrong>".
// The list designers take their rows from this grid in grid order, so the columns are a
// contract between the window, its loader and every list.

#include <QList>
#include <QString>

#include "core/SpreadModel.h"
#include "core/SinifListesi.h"

#include <functional>
#include <memory>
#include <optional>

class Db;
class Report;
class RunProgress;

enum class SonucListeTuru { TumPuan, SinifKurumSirali, TumTestPuan, TumDersPuan };
// The sort options of the result grids (the result list, the report cards, the result
// spreadsheet); the spreadsheet offers no score sort.
enum class SonucSiralama { Numara, Adi, Soyadi, Puan };

// Where a result grid holds the columns its sort reads.
struct SiralamaSutunlari
{
    int sinif = 0;
    int numara = 0;
    int ad = 0;
    int soyad = 0;
};

// The list kind's caption as the window shows it ("Sonuç Listesi - Tüm Puanlar", ...).
QString SonucListeTuruBasligi(SonucListeTuru tur);

struct SonucKolonModeli
{
    QList<int> puanTipleri; // PuanTipID in column order
    QList<int> dersler;     // DersID in column order

    int puanKolonu(int k) const; // k from 0
    int dersKolonu(int m) const;
    int sonKolon() const;
    int toplamNetKolonu() const { return sonKolon() - 2; }
    int ogrenciCepKolonu() const { return sonKolon() - 1; }
    int veliCepKolonu() const { return sonKolon(); }
    // The open-ended cells 80 to 90 are written only when the model ends before them.
    bool acikUcluHucreler() const { return sonKolon() < 80; }
};

namespace SonucListesi {

// Columns of the result grid.
enum SonucSutunu {
    SutunTik = 1,
    SutunSinif = 2,
    SutunNumara = 3,
    SutunAd = 4,
    SutunSoyad = 5,
    SutunTCKimlikNo = 6,
    SutunOgrenciID = 7,
    SutunIlkPuan = 8, // score, class rank, institution rank per score type; then the subjects
};
// Offsets inside a score type's and a subject's three columns.
enum PuanSutunu { PuanDegeri = 0, PuanSinifSirasi = 1, PuanKurumSirasi = 2 };
enum DersSutunu { DersDogru = 0, DersYanlis = 1, DersNet = 2 };

constexpr int KolonSayisi = 90;
constexpr int IlkAcikUcluKolon = 80; // subject 5's open-ended cell, then one per subject to 15

// The score types and subjects of an exam type (2 LYS, anything else YGS) and list kind.
SonucKolonModeli SonucKolonlariHazirla(int sinavTuru, SonucListeTuru tur);

struct PuanTipi
{
    int id = 0;
    QString ad; // PuanTipAd, empty when missing
};
// The score types of an exam type in PuanTipID order. False when the read failed.
bool PuanTipleri(Db &db, int sinavTuru, QList<PuanTipi> &tipler);

// The grid's columns: 7 columns (dropping every earlier score and subject column), then 90,
// the visible headers, columns 8 to 90 hidden.
void KolonlariKur(SpreadModel &grid);

// Loads the students of the classes into the grid (emptied first), one row per student in
// the order Numara, Ad, Soyad, TCKimlikNo within each class. False with the engine's message
// when a read failed; the rows read before stay. With a progress the rows laid are counted
// against every class's students, and a stop leaves the grid empty.
bool SonucTablosuYukle(Db &db, SpreadModel &grid, const QList<SinifListesi::Sinif> &siniflar,
                       const SonucKolonModeli &model, QString *hata = nullptr,
                       RunProgress *progress = nullptr);

// The sort keys of an option on a grid whose columns are `sutunlar`: the class first when
// sinifaGore, then number; name, surname, number; surname, name, number; or the score (highest
// first) then surname, name, number. puanKolonu is the score column of the chosen score type, 0
// when there is none (a score sort then orders by surname, name and number).
QList<SpreadModel::SortKey> SiralamaAnahtarlari(SonucSiralama secenek, bool sinifaGore,
                                                const SiralamaSutunlari &sutunlar, int puanKolonu = 0);
// The result grid's sort (rows 1 to the last).
void SonucTablosuSirala(SpreadModel &grid, SonucSiralama secenek, bool sinifaGore, int puanKolonu);

// The list title of the option ("GENEL SIRALI LİSTE (...)"); puanAdi is the chosen score
// type's name. No option chosen: the layout text "GENEL SIRALI LİSTE (....)".
QString ListeBasligi(std::optional<SonucSiralama> secenek, bool sinifaGore, const QString &puanAdi);

} // namespace SonucListesi

// What a list designer reads of the result-list window while its preview is open. The window
// implements it; tests give a fake, so the lists run without a window.
class SonucListesiKaynak
{
public:
    virtual ~SonucListesiKaynak() = default;
    virtual const SpreadModel &sonucTablosu() const = 0;       // SpOgrenci
    virtual bool sinifaGore() const = 0;                       // ChkSinif
    virtual std::optional<SonucSiralama> siralama() const = 0; // the chosen sort option
    virtual QString puanTipiMetni() const = 0;                 // the chosen cmbPuan entry's text
    virtual bool ogrenciCep() const = 0;                       // ChkOgrCep
    virtual bool veliCep() const = 0;                          // ChkVeliCep
};

// The list designers by name. Each subsystem that brings lists registers them at start-up;
// the window prints through this register and names a list that is not there yet.
namespace SonucListesiTasarimcilari {
using Uretici = std::function<std::unique_ptr<Report>(const SonucListesiKaynak &)>;
void Kaydet(const QString &ad, Uretici uretici);
// nullptr when no designer of that name is registered.
std::unique_ptr<Report> Olustur(const QString &ad, const SonucListesiKaynak &kaynak);
bool Kayitli(const QString &ad);
// The designer name of an exam type (1 YGS, 2 LYS) and list kind; empty for other types.
QString TasarimciAdi(int sinavTuru, SonucListeTuru tur);
// Registers the four score lists of this subsystem.
void PuanListeleriniKaydet();
} // namespace SonucListesiTasarimcilari
