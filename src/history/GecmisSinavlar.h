#pragma once

// One student across earlier exams: the school years that have data, the exams of the same kind
// to search, the student found again in each exam's own database by a chosen key, and the
// result table SpPuan (scores and ranks per score type, or correct, wrong and net per subject),
// with what the chart and the reports read of it.
//
// Other exams' databases are only read: each is opened through KorvenModule::SinavMDBOku (never
// created, never upgraded), one at a time, and closed before the next one. A missing file is
// passed over without a word.
//
// SpPuan layout: two header rows; column 1 the print tick, 2 the exam code, 3 its name, 4 its
// date (dd.MM.yyyy); then one group per evaluated type: two columns (Puan, Sıra) per score type
// or three (D, Y, N) per subject, the upper header holding the type's name (score types) or
// the subject's code; the last column (hidden) the discovery number "00001", "00002", ...
// Which type each group holds is recorded by Hesapla (Tablo::tipIdleri): the chart and the
// reports find a type's group by its id, so ticks changed after a computation never pair a type
// with another type's columns.

#include "core/DigerSinavlar.h"
#include "core/OgrenciEsleme.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class Db;
class DbRow;
class SpreadModel;

namespace GecmisSinavlar {

// Setting 1004: how many exams are evaluated for one student, the active exam included.
inline constexpr int GD_DEGERLENDIRILECEK_SINAV_SAYISI = 1004;
inline const QString SinavSayisiAlanAd = QStringLiteral("Değerlendirilecek Sınav Sayısı");
// The count box's text at load: the stored setting, "99" when it is missing or empty.
QString SinavSayisiMetni(const QString &ayar);

enum class Mod { Puan = 1, Ders = 2 };
// The key a student is recognised by in other exams (the window offers identity number, number,
// and first name with surname): the one rule of core/OgrenciEsleme.
using Anahtar = OgrenciEsleme::Kural;

// ---- Years ------------------------------------------------------------------------------------

// The school years that have at least one exam, newest first: only a year written with exactly
// four digits whose folder Data/<year> exists under the program folder.
QList<int> Yillar(Db &ortak);
// "2012-2013" for 2012.
QString YilMetni(int yil);
// The year of a years-list label (its first four characters); 0 when they are no year.
int YilOku(const QString &metin);
// True for a year that may name a folder (four digits).
bool GecerliYil(int yil);

// ---- Exams ------------------------------------------------------------------------------------

struct Sinav
{
    int yil = 0;
    int sinavID = 0;
    QString kod;
    QString ad;
    QDate tarih;
};

// The exams of one year that may hold earlier results: the active exam's kind, dated on or
// before the active exam's date, other than the active exam; newest date first, then the higher
// SinavID.
QList<Sinav> AdaySinavlar(Db &ortak, int yil, int aktifSinavID, int sinavTuru, const QDate &aktifTarih);

// An exam's database opened read-only; nullptr when the year is no four-digit year, the file is
// missing or it cannot be opened. Never creates anything.
std::unique_ptr<Db> SinavAc(int yil, int sinavID);

// ---- The student ------------------------------------------------------------------------------

struct Ogrenci
{
    int numara = 0;
    QString ad;
    QString soyad;
    QString tcKimlik;
};

// The student as the one matching rule reads him (a number of 0 is none).
OgrenciEsleme::Ogrenci EslemeOgrencisi(const Ogrenci &ogrenci);

// The student of an Ogrenciler row whose columns from `ilk` on are Numara, Ad, Soyad and
// TCKimlikNo (names as stored).
Ogrenci KayitOgrencisi(const DbRow &satir, int ilk);

// The student's OgrenciID in an exam's database under the key (OgrenciEsleme::Bul); nothing
// when no student matches, when the names that would decide are carried by several students
// there, or when the lookup failed.
std::optional<int> OgrenciBul(Db &sinav, const Ogrenci &ogrenci, Anahtar anahtar);

// ---- The table --------------------------------------------------------------------------------

// A row of the type list: score type (id, name) or subject (id, name, code).
struct Tip
{
    int id = 0;
    QString ad;
    QString kod;
    bool secili = true;
};

// The score types of the exam kind (PuanTipID order), every one ticked.
QList<Tip> PuanTipleri(Db &sinav, int sinavTuru);
// The subjects of the exam kind, each main subject followed by its sub-subjects, every one
// ticked.
QList<Tip> Dersler(Db &sinav, int sinavTuru);

// A student of the active exam as the student list shows it.
struct OgrenciSatiri
{
    int ogrenciID = 0;
    QString numara, ad, soyad, tcKimlik;
};
// The students of one class (level and branch as the class list gives them), by number, first
// name, surname and identity number.
QList<OgrenciSatiri> SinifOgrencileri(Db &sinav, const QString &sinif, const QString &sube);

// The count box read as a whole number: the number at the start of the text, 0 when none.
int SinavSayisiSiniri(const QString &metin);

// Builds the head of SpPuan for the ticked types (rows emptied, columns rebuilt).
void BaslikKur(SpreadModel &SpPuan, Mod mod, const QList<Tip> &tipler);
// Writes the row of one exam for the student (at most one row); true when the student was
// found. The exam's file is opened and closed here.
bool SinavPuanlariniYaz(SpreadModel &SpPuan, const Sinav &sinav, const Ogrenci &ogrenci, Anahtar anahtar,
                        const QList<Tip> &tipler, int kesifNo);
bool SinavNetleriniYaz(SpreadModel &SpPuan, const Sinav &sinav, const Ogrenci &ogrenci, Anahtar anahtar,
                       const QList<Tip> &tipler, int kesifNo);

struct Girdi
{
    Mod mod = Mod::Puan;
    Anahtar anahtar = Anahtar::TCKimlik;
    std::optional<Ogrenci> ogrenci; // nothing: no student chosen
    int ogrenciID = 0;              // the chosen student's OgrenciID in the active exam; 0: sought there too
    QList<Tip> tipler;              // the type list (ticked and unticked)
    QList<int> yillar;              // the ticked years, newest first
    QString sinavSayisi;            // the count box's text
    Sinav aktif;                    // the active exam (its year, id, code, name, date)
    int sinavTuru = 1;
};

// What the table leaves out because the key does not tell the student from another.
struct Eksikler
{
    // Another student of the active exam carries the student's key: no earlier exam is searched.
    bool aktifteBelirsiz = false;
    // Earlier exams in which several students carry the key: the student is found in none.
    QList<Sinav> belirsizSinavlar;
    // Every exam read by its own state: those not scored or with old results, and those where the
    // student's results are not current, give no row and are named; the table stands only while
    // the exams read are as they were (Okuma::Degisenler).
    DigerSinavlar::Okuma okuma;
};

// How the window names an exam: "<code> - <name> (<date>)".
QString SinavEtiketi(const Sinav &sinav);

// Fills SpPuan: the head, the active exam's row (always, of the chosen student himself), the
// earlier exams of the ticked years newest first until the cap counts the exams in which the
// student was found (the active exam always counts), then sorted oldest first with the active exam
// last. Returns the type id of every column group, in column order; `eksikler` (when given) hears
// what was left out.
QList<int> Hesapla(Db &ortak, SpreadModel &SpPuan, const Girdi &girdi, Eksikler *eksikler = nullptr);

// The words the window says about what was left out: under the key, then the exams and results
// not read; empty when nothing was.
QString EksiklerMetni(const Eksikler &eksikler, Anahtar anahtar);
// Only what the key left out.
QString BelirsizlerMetni(const Eksikler &eksikler, Anahtar anahtar);

// ---- What the chart and the reports read ------------------------------------------------------

// The ticked types that have a column group, in type-list order, with their group's index
// (0-based) in the table.
struct Grup
{
    Tip tip;
    int grup = 0;
};
QList<Grup> Gruplar(const QList<Tip> &tipler, const QList<int> &tipIdleri);

// The table's fixed columns; the column groups of the types follow from SutunIlkGrup, and the
// last column holds the order the exams were found in.
enum PuanSutunu {
    SutunYazdir = 1,
    SutunSinavKodu = 2,
    SutunSinavAdi = 3,
    SutunSinavTarihi = 4,
    SutunIlkGrup = 5
};
// Columns of a group: score mode (Puan, Sıra), subject mode (D, Y, N).
int PuanKolonu(int grup);
int SiraKolonu(int grup);
int DogruKolonu(int grup);
int YanlisKolonu(int grup);
int NetKolonu(int grup);
// The chart value of a group in a row: the score or the net (an empty or non-numeric cell: 0).
int DegerKolonu(Mod mod, int grup);

// The table rows whose print tick is "1", in table order.
QList<int> SeciliSatirlar(const SpreadModel &SpPuan);

struct Seri
{
    QString ad;
    QList<double> degerler;
};

// The window's chart (and the chart report's): one series per ticked exam, named by its date,
// oldest first; one category per ticked type that has a group, labelled with the group's upper
// header. Fixed value axis: 100-500 in 8 divisions (scores) or -20-80 in 10 (nets).
struct EkranGrafigi
{
    QStringList kategoriler;
    QList<Seri> seriler;
    double enKucuk = 0;
    double enBuyuk = 0;
    int bolum = 0;
};
EkranGrafigi EkranGrafigiHazirla(const SpreadModel &SpPuan, Mod mod, const QList<Tip> &tipler,
                                 const QList<int> &tipIdleri);

// The value-axis bounds of the score pictures over the ticked rows and every score column:
// the smaller of 300 and the smallest positive score taken down to a multiple of 10, the
// largest score taken up to a multiple of 10 (0 when there is none).
int EnKucukPuanBul(const SpreadModel &SpPuan, const QList<int> &tipIdleri);
int EnBuyukPuanBul(const SpreadModel &SpPuan, const QList<int> &tipIdleri);

// One line picture per ticked type: the ticked exams' values labelled by date.
struct GrafikResmi
{
    QString baslik;
    QString seriAdi;
    QStringList etiketler;
    QList<double> degerler;
    bool olcekli = false; // fixed scale from enKucuk to enBuyuk
    int enKucuk = 0;
    int enBuyuk = 0;
};
inline constexpr int ResimGenislik = 240;
inline constexpr int ResimYukseklik = 220;
QList<GrafikResmi> GrafikResimleri(const SpreadModel &SpPuan, Mod mod, const QList<Tip> &tipler,
                                   const QList<int> &tipIdleri);

} // namespace GecmisSinavlar
