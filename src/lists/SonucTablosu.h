#pragma once

// The result spreadsheet: the whole result of the active exam in one sheet (a SpreadModel), one
// row per student of the chosen classes under one heading row, which the spreadsheet window
// exports to a workbook.
//
// Columns (S subjects, T score types of the exam type; 8 + 8S + 3T + 5 in all, YGS 111, LYS 158):
//   1-8      Numara (a number), Ad, Soyad, class label, TCKimlikNo, Cinsiyet, CepTelefon,
//            VeliCepTelefon
//   per subject: booklet letter, counted questions, correct, wrong, blank, net "0.00", the
//            answer key of the student's booklet, the student's answers
//   per score type: score "0.000", class rank, institution rank
//   totals:  counted questions, correct, wrong, blank, net over the subjects the student has
//            an answer row for
// Row 1 holds the headings (subject or score-type name, CR LF, what the column holds); the sort
// orders rows 2 to the last. The subject lists hold leaf subjects; a sub-subject's key is a run
// of its parent's questions after the runs of the sub-subjects before it (SiraNo within one
// booklet). Questions whose booklet-A key is "İ" or "I" are cancelled: they leave the counted
// questions of the subject for every student.
//
// Number cells carry bounds (0 to 999 for counts, nets and ranks) as display settings only:
// every value is stored and exported as written, a negative net or a rank above 999 too.

#include "core/SpreadModel.h"
#include "core/SinifListesi.h"
#include "reports/SonucListesi.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <span>

class Db;

namespace SonucTablosu {

// Columns of the sheet.
enum TabloSutunu {
    SutunNumara = 1,
    SutunAd = 2,
    SutunSoyad = 3,
    SutunSinif = 4,
    SutunTCKimlikNo = 5,
    SutunCinsiyet = 6,
    SutunCepTelefon = 7,
    SutunVeliCepTelefon = 8,
    SutunIlkDers = 9, // eight columns per subject, then three per score type, then the totals
};
// Offsets inside a subject's eight columns, a score type's three and the five totals.
enum DersSutunu {
    DersKitapcik = 0,
    DersSoruSayisi = 1,
    DersDogru = 2,
    DersYanlis = 3,
    DersBos = 4,
    DersNet = 5,
    DersAnahtar = 6,
    DersCevaplar = 7,
    DersSutunSayisi = 8
};
enum PuanSutunu { PuanDegeri = 0, PuanSinifSirasi = 1, PuanKurumSirasi = 2, PuanSutunSayisi = 3 };
enum ToplamSutunu { ToplamSoruSayisi = 0, ToplamDogru = 1, ToplamYanlis = 2, ToplamBos = 3, ToplamNet = 4 };

struct Model
{
    bool lys = false;
    int kitapcikSayisi = 0;
    QList<int> dersler;     // DersID in column order
    QList<int> puanTipleri; // PuanTipID in column order
    QStringList dersAdlari; // trimmed DersAd, "" without a row
    QStringList puanAdlari; // trimmed PuanTipAd, "" without a row
    QList<int> soruSayilari;
    QList<int> iptaller;
    QList<int> sayilanlar; // questions less cancelled
    // The key of booklet k (1-based) and subject index s; one character per question.
    QHash<int, QString> anahtarlar;

    int S() const { return int(dersler.size()); }
    int T() const { return int(puanTipleri.size()); }
    int kolonSayisi() const { return toplamKolonu() + ToplamNet; }
    int dersKolonu(int s) const { return SutunIlkDers + DersSutunSayisi * s; } // s from 0
    int puanKolonu(int t) const { return dersKolonu(S()) + PuanSutunSayisi * t; }
    int toplamKolonu() const { return puanKolonu(T()); }
    QString anahtar(int kitapcik, int s) const { return anahtarlar.value(kitapcik * 1000 + s); }
};

// The subjects and score types of an exam type (2 LYS; anything else YGS).
QList<int> Dersler(int sinavTuru);
QList<int> PuanTipleri(int sinavTuru);

// Where a subject's key lies: the subject whose questions hold it and the first and last
// position (SiraNo), from the question counts of the list.
struct Dilim
{
    int kaynakDers = 0;
    int ilk = 0;
    int son = 0;
    bool operator==(const Dilim &) const = default;
};
QList<Dilim> Dilimler(const QList<int> &dersler, const QList<int> &soruSayilari);

// Reads names, question counts and keys. False with the engine's message when a read failed.
bool ModeliOku(Db &db, int sinavTuru, int kitapcikSayisi, Model &model, QString *hata = nullptr);

// How a column's cells hold their values: a number with its decimals and upper bound (shown
// only), or a text with its length and alignment.
struct KolonBicimi
{
    bool sayi = false;
    int ondalik = 0;
    double ust = 0;
    int uzunluk = 0;
    SpreadModel::HAlign hiza = SpreadModel::HAlign::Left;
};
KolonBicimi Bicim(const Model &model, int kolon);
// The heading row's texts, columns 1 to kolonSayisi() (subject or score-type name, CR LF, what
// the column holds).
QStringList Basliklar(const Model &model);

// A student of the sheet: what the student's row starts with, and the row id its results are
// read by.
struct Ogrenci
{
    QVariant id;
    QString numara; // the number cell's text
    QString ad, soyad, sinif, tcKimlikNo, cinsiyet, cepTelefon, veliCepTelefon;
};
// The students of the classes, class after class (Numara, Ad, Soyad, TCKimlikNo within one).
// False with the engine's message when a read failed.
bool OgrencileriOku(Db &db, const QList<SinifListesi::Sinif> &siniflar, QList<Ogrenci> &ogrenciler,
                    QString *hata = nullptr);
// The rows' order of the sheet (the result grids' sort on its columns; no score sort here).
void Sirala(QList<Ogrenci> &ogrenciler, bool sinifaGore, SonucSiralama siralama);

// One cell of a row as the sheet keeps it: nothing, a number (as a number cell of its column
// keeps it) or a text.
struct Hucre
{
    enum Tur : quint8 { Bos, Sayi, Metin };
    Tur tur = Bos;
    double sayi = 0;
    QString metin;
};
// A student's stored results as the row reads them: the first row of each subject (Cevaplar)
// and of each score type (Puanlar) in rowid order, as an index seek finds it. The values are
// the rows' own, read as a row would give them.
struct CevapSatiri
{
    int ders = 0;
    QVariant kitapcik, dogru, yanlis, bos, net, cevaplar;
};
struct PuanSatiri
{
    int tip = 0;
    QVariant puan, siraSinif, siraKurum;
};
struct Sonuclar
{
    QList<CevapSatiri> cevaplar; // one per subject
    QList<PuanSatiri> puanlar;   // one per score type
};
// The stored results of a run of students (sonuclar[i] for ogrenciler[i]), each table read by
// one statement for the whole run. False with the engine's message when a read failed.
bool SonuclariOku(Db &db, std::span<const Ogrenci> ogrenciler, QList<Sonuclar> &sonuclar,
                  QString *hata = nullptr);
// How many students a sheet's reading takes at a time: the rows of a run held at once.
inline constexpr qsizetype OkumaBlogu = 512;
// The cells of a student's row from the stored results: hucreler[c] for the columns 1 to
// kolonSayisi(). Touches nothing but its arguments, so a run may make rows on a thread of its own.
void SatirYap(const Model &model, const Ogrenci &ogrenci, const Sonuclar &sonuclar, QList<Hucre> &hucreler);
// The same for one student, read from the file (SonuclariOku, SatirYap). False with the
// engine's message when a read failed.
bool SatirOku(Db &db, const Model &model, const Ogrenci &ogrenci, QList<Hucre> &hucreler,
              QString *hata = nullptr);

// The grid of the sheet (tests, and any window that shows it): reads the model and empties the
// grid to its heading row; false with the engine's message when a read failed, the grid then
// untouched.
bool KolonlariHazirla(Db &db, int sinavTuru, int kitapcikSayisi, Model &model, SpreadModel &grid,
                      QString *hata = nullptr);
void BaslikSatiriYaz(SpreadModel &grid, const Model &model, int row);
void SatiriBicimlendir(SpreadModel &grid, const Model &model, int row);
// Appends one row per student of the classes (OgrencileriOku; SonuclariOku a block of students
// at a time, SatirYap). False with the engine's message when a read failed; the rows appended
// before stay.
bool OgrenciSatirlariniYukle(Db &db, const Model &model, const QList<SinifListesi::Sinif> &siniflar,
                             SpreadModel &grid, QString *hata = nullptr);
// The result grids' sort on this sheet's columns (rows 2 to the last; no score sort here).
void SatirlariSirala(SpreadModel &grid, bool sinifaGore, SonucSiralama siralama);

// The score cell's text: "0.000" form, "0" for a value that is no number, "000.000" without a row.
QString PuanMetni(const QVariant *puan);

} // namespace SonucTablosu
