#pragma once

// Averages over the exams of a year: the lists the averages window offers, its two result tables,
// the three runs that collect per-student sums over the ticked exams, the averaging and the sorts.
//
//   - Exam list: the active exam first, then the exams of the same year and kind dated on or
//     before it, newest date first, on the same date the higher SinavID first.
//   - Score table (30 columns): identity 1-5, the exam count in 6, block A in 7-18 and block B in
//     19-30, one column per item of the score-type list. Nets table: the same six columns, then
//     D, Y and N per item of the subject list under a header joined across them.
//   - The runs walk the ticked exams in list order; the first founds the rows. Every other exam is
//     matched row by row under the chosen rule (exact texts, the first matching row wins); a row
//     takes at most one student of an exam, and under a rule by names a key that several students
//     of one exam carry matches nothing in that exam (such students stand in rows of their own). An
//     exam's file is opened read-only and never created; a missing file is passed over (it still
//     takes the founding place), and an exam whose reading fails adds nothing at all and is
//     named in the result. Every exam is read by its own state (core/DigerSinavlar): one never
//     scored or with old results adds nobody and founds nothing, and a scored exam's students
//     whose results are not current are left out of it; both are named. A stop empties the
//     table.
//   - Averages divide the decimal sum exactly and round halves away from zero: scores to three
//     decimals, counts and nets first to three and that value again to two.

#include "core/DigerSinavlar.h"
#include "core/SinifListesi.h"
#include "core/SpreadModel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Db;
class RunProgress;

namespace PuanOrtalama {

// ---- Lists ---------------------------------------------------------------------------------

struct Sinav
{
    int yil = 0;
    QString ad;
    QDate tarih;
    int sinavID = 0;
};

// The exams the window lists: the active exam, then GecmisSinavlar::AdaySinavlar (the exams of the
// year and kind dated on or before it, newest first, higher SinavID first).
QList<Sinav> SinavListesi(Db &ortak, int yil, int sinavTuru, const Sinav &aktif);

// Exam grid: 1 year, 2 name, 3 date, 4 tick, 5 SinavID (hidden).
enum SinavSutunu {
    SinavSutunYil = 1,
    SinavSutunAd = 2,
    SinavSutunTarih = 3,
    SinavSutunSec = 4,
    SinavSutunID = 5
};
void SinavTablosuKur(SpreadModel &grid);
void SinavTablosuDoldur(SpreadModel &grid, const QList<Sinav> &sinavlar);
// The ticked rows, in grid order.
QList<Sinav> SeciliSinavlar(const SpreadModel &grid);

// The class grid is SinifListesi's (IzgaraKolonlari, IzgarayaYaz, Secili).

// An item of the score-type or subject list: its id and its text.
struct Kalem
{
    int id = 0;
    QString metin;
};
// The score types of the kind in PuanTipID order (text PuanTipAd). False on a database error.
bool PuanTipleri(Db &db, int sinavTuru, QList<Kalem> &kalemler);
// Every subject and sub-subject of the kind in the subject-list order of reports/DersSirasi, so
// each main subject is followed by its sub-subjects (text DersKod). False on a database error.
bool Dersler(Db &db, int sinavTuru, QList<Kalem> &kalemler);

// ---- Tables ---------------------------------------------------------------------------------

// The six columns both tables start with; the nets table then holds D/Y/N per subject from
// SutunIlkDers, the score table its two blocks of twelve scores.
enum KimlikSutunu {
    SutunTCKimlik = 1,
    SutunNumara = 2,
    SutunAd = 3,
    SutunSoyad = 4,
    SutunSinif = 5,
    SutunSinavSayisi = 6,
    SutunIlkDers = 7
};
enum NetSutunu { NetDogru = 0, NetYanlis = 1, NetNet = 2 };
constexpr int PuanKolonSayisi = 30;
constexpr int IlkBlok = 7;
constexpr int IkinciBlok = 19;

// The score table: 30 columns with their headers, no rows.
void PuanTablosuKur(SpreadModel &grid);
// The nets table: the six fixed columns (a second header row), then D/Y/N per subject code.
void NetBasliklariniOlustur(SpreadModel &grid, const QStringList &dersKodlari);

// ---- Runs ------------------------------------------------------------------------------------

enum class Esleme { TcKimlik, Numara, AdSoyad, NumaraAdSoyad };

struct Girdi
{
    QList<Sinav> sinavlar;               // the ticked exams in list order
    QList<SinifListesi::Sinif> siniflar; // the ticked classes
    QList<int> puanTipleri;              // item ids of the score-type list
    QList<int> dersler;                  // item ids of the subject list
    std::function<Esleme()> esleme;      // read before each exam is matched
    std::function<bool()> tumOgrenciler; // read after each exam
};

struct Sonuc
{
    bool durduruldu = false;
    QStringList okunamayanlar; // names of exams whose reading failed
    // Every exam read by its own state: what was left out (also the exams that failed), and
    // whether the table still stands later (DigerSinavlar::Okuma::Degisenler).
    DigerSinavlar::Okuma okuma;
    // Under a rule by names, students whose key several students of their exam carry: rows of
    // the result kept apart (matched with no other exam), and later-exam students left out.
    int ayriSatir = 0;
    int disaridaKalan = 0;
};

// Average scores (block A, exam count in column 6).
Sonuc OrtalamaPuanHesapla(const Girdi &girdi, RunProgress &ilerleme, SpreadModel &spOgrenci);
// The first ticked exam's scores in block A, the average of the later exams in block B.
Sonuc IlkSonKarsilastir(const Girdi &girdi, RunProgress &ilerleme, SpreadModel &spOgrenci);
// Average correct, wrong and net counts per subject; builds the table's head from the codes.
Sonuc OrtalamaNetHesapla(const Girdi &girdi, const QStringList &dersKodlari, RunProgress &ilerleme,
                         SpreadModel &spNet);

// The closing line after a run that was not stopped (empty when the run was stopped).
QString KapanisMesaji(const Sonuc &sonuc, bool satirVar);

// ---- Averaging -------------------------------------------------------------------------------

// A decimal sum divided exactly by a whole number and rounded to `basamak` decimals, halves
// away from zero ("961.000" / 3 → "320.333"); nullopt when the text is no number.
std::optional<QString> Bol(QStringView toplam, int bolen, int basamak);
// A count or net: divided and rounded to three decimals, then that value to two ("27" / 11 →
// 2.455 → "2.46").
std::optional<QString> NetBol(QStringView toplam, int bolen);

// Block A (ilkBlok) or B of n score columns: each number cell divided by column 6 when it is
// above 0; empty cells and rows with 0 stay as they are.
// With `ilerleme`, a step of the run counted by the rows, which a stop ends: false.
bool PuanOrtalamalariniHesapla(SpreadModel &grid, int n, bool ilkBlok, RunProgress *ilerleme = nullptr);
// Every D/Y/N cell of m subjects divided by column 6.
bool NetOrtalamalariniHesapla(SpreadModel &grid, int m, RunProgress *ilerleme = nullptr);

// ---- Sorting and titles ----------------------------------------------------------------------

enum class SiraSecenegi { Puan, Net, OgrenciNo, OgrenciAd, OgrenciSoyad };

struct Siralama
{
    bool sinifBazinda = false;
    SiraSecenegi secenek = SiraSecenegi::Puan;
    int puanIndeksi = 0; // selected item of the score-type list
    int dersIndeksi = 0; // selected item of the subject list
};

// The sort keys of a table; empty when the option does not sort that table.
QList<SpreadModel::SortKey> SiralamaAnahtarlari(const Siralama &s, bool netTablosu);
void PuanListesiniSirala(SpreadModel &grid, const Siralama &s);
void NetListesiniSirala(SpreadModel &grid, const Siralama &s);
// The same sorts as a run's last step under `ilerleme`, counted by the sort's work
// (SpreadModel::SortItems); a stop empties the table: false.
bool PuanListesiniSirala(SpreadModel &grid, const Siralama &s, RunProgress &ilerleme);
bool NetListesiniSirala(SpreadModel &grid, const Siralama &s, RunProgress &ilerleme);

// The title of a score list (the comparison list when ilkSon); nullopt with the nets option.
std::optional<QString> PuanListesiBasligi(bool ilkSon, bool sinifBazinda, SiraSecenegi secenek,
                                          const QString &puanTipi);
// The title of the nets report; nullopt with the score option.
std::optional<QString> NetListesiBasligi(bool sinifBazinda, SiraSecenegi secenek, const QString &ders);

} // namespace PuanOrtalama
