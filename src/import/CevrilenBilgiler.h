#pragma once

// The check of imported records: every student of the active exam with the booklet and answer
// string of each main subject in one grid (a SpreadModel), the fault finder that colours
// faulty cells, the moves between faulty rows, the key filter of the grid, renumbering, and
// the save of the rows the user changed. The window (import/ui/frmCevrilenBilgilerinKontrolu)
// only shows the grid and calls these.
//
// Grid: columns 1..11 are the student's (change mark and OgrenciID hidden), then one block per
// main subject of the exam type with a question count above 0, in DersID order: a hidden
// marker column ("1" when the student has an answer row; its second header row holds the
// DersID), the booklet column, and one column per question (second header row 1..n).

#include "core/SpreadModel.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class Db;
class RunProgress;

namespace CevrilenBilgiler {

// Student columns.
constexpr int kDegisiklik = 1;
constexpr int kOgrenciID = 2;
constexpr int kKurumKod = 3;
constexpr int kNumara = 4;
constexpr int kAd = 5;
constexpr int kSoyad = 6;
constexpr int kSinif = 7;
constexpr int kSube = 8;
constexpr int kCinsiyet = 9;
constexpr int kTCKimlikNo = 10;
constexpr int kCepTelefon = 11;
constexpr int kOgrenciSutunlari = 11;

// Colours, red in the low byte.
constexpr int kRenkEksik = 13140558;       // a missing value
constexpr int kRenkCift = 255;             // institution code and number of duplicate rows
constexpr int kRenkKitapcikYok = 13689087; // a booklet cell whose answer row has KitapcikYok
constexpr int kRenkKitapcikSutunu = 12517375;
constexpr int kRenkKitapcikLejanti = 12640511; // a booklet fault: the cell and its legend swatch
constexpr int kBeyaz = 16777215;
constexpr int kSiyah = 0;

// One main subject's block of columns.
struct DersBlogu
{
    int dersID = 0;
    QString testKod;
    QString dersAd;
    int soruSayisi = 0;
    int ilkSutun = 0; // the marker column
    int kitapcikSutunu() const { return ilkSutun + 1; }
    int soruSutunu(int k) const { return ilkSutun + 1 + k; } // k = 1..soruSayisi
    int sonSutun() const { return ilkSutun + 1 + soruSayisi; }
    QString baslik() const { return testKod + u"    " + dersAd; }
};

struct SutunPlani
{
    QList<DersBlogu> bloklar;
    int sutunSayisi = kOgrenciSutunlari;
    // The exam's booklets: the letters "A" up to this one's are booklets it knows.
    int kitapcikSayisi = 10;
    bool kitapcikBilinir(const QString &harf) const;
    const DersBlogu *blok(int dersID) const;
    // The block whose booklet column is col, or null.
    const DersBlogu *kitapcikBlogu(int col) const;
};

// The subjects of a block: main subjects (no upper subject) of the exam type, by DersID.
struct DersSatiri
{
    int dersID = 0;
    QString testKod;
    QString dersAd;
    int soruSayisi = 0;
};
// False on a database error (db.lastError() says why).
bool DersleriOku(Db &db, int sinavTuru, QList<DersSatiri> &dersler);
// Blocks for the subjects with a count above 0, columns after the student columns.
SutunPlani SutunPlaniYap(const QList<DersSatiri> &dersler);
// Empties the grid and lays out its columns, headers, formats and widths for the plan.
void GridiHazirla(SpreadModel &grid, const SutunPlani &plan);

// One student as the import stored it.
struct CevapSatiri
{
    int kitapcik = 0;
    bool kitapcikYok = false; // the sheet's booklet was blank or unknown; kitapcik is a stand-in
    QString cevaplar;
};
struct OgrenciSatiri
{
    qint64 ogrenciID = 0;
    QString kurumKod, numara, ad, soyad, sinif, sube, cinsiyet, tcKimlikNo, cepTelefon;
    QHash<int, CevapSatiri> cevaplar; // by DersID
};
// Every student of the exam by OgrenciID with the institution's code and the answer rows of
// the plan's subjects. False on a database error.
bool OgrencileriOku(Db &db, const SutunPlani &plan, QList<OgrenciSatiri> &ogrenciler);
// Appends one row for the student. A booklet the sheet did not give (kitapcikYok) shows as an
// empty cell on the booklet-missing background, the stored stand-in number kept in the cell's tag
// so that a save writes the row back as it was.
void SatirEkle(SpreadModel &grid, const SutunPlani &plan, const OgrenciSatiri &ogrenci);
// Appends the students one by one; a stop keeps those appended so far. Returns the count.
int SatirlariYukle(SpreadModel &grid, const SutunPlani &plan, const QList<OgrenciSatiri> &ogrenciler,
                   RunProgress *ilerleme);

// The fault record of a row: eleven flags in this order.
enum Hata {
    KurumKodEksik,
    NumaraEksik,
    AdEksik,
    SoyadEksik,
    SinifEksik,
    SubeEksik,
    CinsiyetEksik,
    TCKimlikNoEksik,
    CepTelefonHatasi,
    KitapcikEksik, // a subject's booklet is empty or a letter the exam has no booklet for
    CiftKayit,
    SinifBilinmiyor, // the class is a single letter the class map does not know ("X")
    HataSayisi
};
using HataKaydi = std::array<bool, HataSayisi>;

// Colours the faulty cells and answers a record per row (index 0 = row 1). Duplicates are rows
// with the same institution code and number as shown; each pairs with the first row that had
// that key. A stop leaves later rows clear and their student cells white.
// The class and booklet faults are marked as faults but stay in the cells as typed: a save
// writes them unchanged.
QList<HataKaydi> HatalariBul(SpreadModel &grid, const SutunPlani &plan, RunProgress *ilerleme = nullptr);

// A class the exam does not know: one letter that the import's class map leaves as it is.
bool SinifBilinmiyorMu(const QString &sinif);

struct GezinmeSecenekleri
{
    bool cepTelefonuHatalariniBulma = true; // phone faults do not stop the moves
    bool sadeceCiftKayit = false;           // only duplicate rows stop them
};
// The nearest qualifying row after / before `satir`, 0 when none.
int SonrakiHatayiBul(const QList<HataKaydi> &kayitlar, int satir, const GezinmeSecenekleri &s);
int OncekiHatayiBul(const QList<HataKaydi> &kayitlar, int satir, const GezinmeSecenekleri &s);
// The leftmost cell of the row that holds one of its faults the moves stop for (a booklet fault:
// the first subject's booklet cell that is still empty or unknown); kKurumKod when none is left.
int HataliSutunBul(const SpreadModel &grid, const SutunPlani &plan, const HataKaydi &kayit, int satir,
                   const GezinmeSecenekleri &s);

// "Öğrenci No Ekle" is offered when some row's number is empty, 0 or marked as a duplicate.
bool OgrenciNoEklenebilir(const SpreadModel &grid);
// Gives rows whose number is 0 (or empty) or marked as a duplicate the next numbers after the
// largest one, in row order, and marks them changed. Answers the rows renumbered.
QList<int> OgrenciNoEkle(SpreadModel &grid);

// The kind of a column for the key filter.
enum class SutunTuru { Cevap, Cinsiyet, Kitapcik, Diger };
SutunTuru SutunTuruBul(const SpreadModel &grid, const SutunPlani &plan, int col);
// The key typed into a column of that kind: the key to take (perhaps upper-cased), or nothing.
std::optional<int> TusSuz(SutunTuru tur, int tus, int cevapSecenekSayisi, int kitapcikSayisi);
// Why a letter typed into a booklet column was not taken (a booklet the exam does not have, with
// the setting that adds it); empty for any other key.
QString KitapcikTusuUyarisi(int tus, int kitapcikSayisi);

// A cell the user changed: the row gets the change mark; a student cell filled on a coloured
// background turns white, one emptied on white turns blue. Subject cells keep their colours.
void HucreDegisti(SpreadModel &grid, int row, int col);

// What a save writes for a marked row.
struct KayitCevabi
{
    int dersID = 0;
    int kitapcik = 1;
    bool kitapcikYok = true;
    QString cevaplar;
};
struct KayitSatiri
{
    int satir = 0; // grid row
    qint64 ogrenciID = 0;
    qint64 numara = 0;
    QString ad, soyad, sinif, sube, cinsiyet, tcKimlikNo, cepTelefon;
    QList<KayitCevabi> cevaplar;
};
// The marked rows. A marked row whose number is empty or not a whole number is refused: the
// answer is empty and *hataliSatir names that row.
std::optional<QList<KayitSatiri>> KayitSatirlari(const SpreadModel &grid, const SutunPlani &plan,
                                                 int *hataliSatir);

// After a save, the booklet cells of the saved rows as the exam now holds them: a letter on the
// booklet column's colour, no booklet on the KitapcikYok colour with the stored stand-in in the
// tag, as a fresh load shows them. The fault finder that runs next marks what is still wrong.
void KaydedilenleriGoster(SpreadModel &grid, const SutunPlani &plan, const QList<KayitSatiri> &satirlar);

enum class KayitSonucu { Kaydedildi, Durduruldu, Hata };
// Writes the rows in one transaction: the student row is updated (added when it is gone, and
// its new OgrenciID put into *yeniIDler by grid row), each answer row that exists is updated
// (none is created). A stop or a database error rolls everything back. `eskidi` (when given)
// tells whether the corrections made results that stood old.
[[nodiscard]] KayitSonucu BilgileriKaydet(Db &db, const QList<KayitSatiri> &satirlar, RunProgress *ilerleme,
                                          QHash<int, qint64> *yeniIDler, bool *eskidi = nullptr);

// The question before a delete.
QString SilmeSorusu(qint64 numara, const QString &ad, const QString &soyad);
// Deletes a student with the answer, open-ended answer, score and fixed-score rows, in one
// transaction. False on a database error (nothing deleted). `eskidi` (when given) tells whether
// it made results that stood old (the others' ranks counted him).
bool OgrenciSil(Db &db, qint64 ogrenciID, bool *eskidi = nullptr);

} // namespace CevrilenBilgiler
