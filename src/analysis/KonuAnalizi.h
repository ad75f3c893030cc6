#pragma once

// The topic analysis of the active exam: the answer key arranged by topic (the key grid SpCevap
// and its spreadsheet copy), the class list with class sizes, and the three computations that
// fill the shared result grid SpKonuOrt (pooled, per class, per student), with the chart data
// of the per-class result. Every topic list, chart and file of the topic analysis reads these
// grids, so their column models live here.
//
// Counting rules shared by the three computations:
// - a question takes part only when its subject id and topic id are above 0 and its key is one
//   of "A".."E"; a question keyed "X", "İ", "I" or blank is left out altogether (unlike scoring);
//   topic rows come from the booklet-1 key, a student's answers are read against the key of the
//   student's booklet;
// - an answer row meets the questions of its subject; an answer row whose booklet number is
//   empty or outside 1..booklets is skipped;
// - the answer is the character at the question's place in the booklet: " " blank, equal to the
//   key right, anything else (also a place past the end of the string) wrong; every read answer
//   adds 1 to N, and an answer row without an answer string adds to N only.

#include "reports/BasariGrafigi.h"
#include "core/SinifListesi.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Db;
class RunProgress;
class SpreadModel;

namespace KonuAnalizi {

// ---- Answer key by topic ------------------------------------------------------------------

// Columns of the key grid for n booklets: 1 subject name, 2 subject id, 3 topic name, 4 topic
// id, 2k+3 / 2k+4 booklet k's place and key, 2n+5 / 2n+6 the sub-subject id and name (hidden).
enum AnahtarSutunu {
    AnahtarDersAd = 1,
    AnahtarDersID = 2,
    AnahtarKonuAd = 3,
    AnahtarKonuID = 4,
    AnahtarIlkKitapcik = 5, // place and key per booklet, then the sub-subject id and name
};
inline int AnahtarSiraKolonu(int kitapcik)
{
    return AnahtarIlkKitapcik + 2 * (kitapcik - 1);
}
inline int AnahtarCevapKolonu(int kitapcik)
{
    return AnahtarSiraKolonu(kitapcik) + 1;
}
inline int AnahtarAltDersIDKolonu(int kitapcikSayisi)
{
    return AnahtarSiraKolonu(kitapcikSayisi + 1);
}
inline int AnahtarAltDersAdKolonu(int kitapcikSayisi)
{
    return AnahtarAltDersIDKolonu(kitapcikSayisi) + 1;
}
// Columns of the export copy: the subject and topic names, then place and key per booklet.
enum KopyaSutunu { KopyaDersAd = 1, KopyaKonuAd = 2, KopyaIlkKitapcik = 3 };
int AnahtarKolonSayisi(int kitapcikSayisi);
// Sets the key grid's columns, headers and hidden columns, with no rows.
void AnahtarKolonlariKur(SpreadModel &spCevap, int kitapcikSayisi);
// Fills the key grid with one row per booklet-1 question in (DersID, SiraNo) order. False when
// a query failed (db.lastError() says why); the grid is then left without rows.
bool CevapAnahtariYukle(Db &db, int kitapcikSayisi, SpreadModel &spCevap);
// The export copy: header row "Ders Adı", "Konu Adı", then "<L> Kitabı", "Cevap" per booklet,
// then one row per key row.
void AnahtarKopyasiHazirla(const SpreadModel &spCevap, int kitapcikSayisi, SpreadModel &kopya);
// The default file name of the export.
QString AktarimDosyaAdi();
// Writes the export copy to an .xlsx workbook with the sheet "CEVAP".
bool AnahtarAktar(const SpreadModel &kopya, const QString &yol, QString *hata = nullptr);

// One question of the key grid, as the computations read it.
struct AnahtarSatiri
{
    int dersId = 0;
    QString dersAd;
    int konuId = 0;
    QString konuAd;
    // Booklet k's place (0 when missing) and key, index k - 1.
    QList<int> sira;
    QStringList cevap;
    int altDersId = 0;
    QString altDersAd;
};
QList<AnahtarSatiri> AnahtarSatirlari(const SpreadModel &spCevap, int kitapcikSayisi);
// A key letter that admits its question to the topic analysis: "A" to "E".
bool CevapKabul(const QString &cevap);
// A key row the topic analysis counts: a subject, a topic and an admitted booklet-A key.
bool KonuyaGirer(const AnahtarSatiri &satir);
// Whether any row of the key is counted. Without one every list is empty, so the window says so
// (KonusuzAnahtarMesaji) instead of walking every student for nothing.
bool KonuluSoruVar(const QList<AnahtarSatiri> &anahtar);
inline const QString KonusuzAnahtarMesaji = QStringLiteral(
    "Sınavın cevap anahtarında konusu girilmiş soru bulunmadığı için konu analizi yapılamaz.\r\n"
    "Cevap anahtarındaki sorulara konu girdikten sonra tekrar deneyiniz.");

// ---- Class list ---------------------------------------------------------------------------

struct SinifSatiri
{
    SinifListesi::Sinif sinif;
    int kisi = 0; // students of the class
};
// The class grid's columns: 1 tick, 2 class text, 3 level, 4 branch, 5 students.
void SinifKolonlariKur(SpreadModel &spSinif);
// The exam's classes with their sizes. False when a query failed.
bool SiniflariOku(Db &db, QList<SinifSatiri> &siniflar);
// Fills the class grid, every tick "0".
void SinifTablosuDoldur(SpreadModel &spSinif, const QList<SinifSatiri> &siniflar);
// The ticked rows of the class grid, in grid order.
QList<SinifSatiri> SeciliSiniflar(const SpreadModel &spSinif);

// ---- Result grid and computations ---------------------------------------------------------

// Columns of the result grid. The per-class result keeps the topic's number in the key in
// SutunSoyad and the class size in SutunOgrenciID.
enum SonucSutunu {
    SutunDersID = 1,
    SutunDersAd = 2,
    SutunKonuID = 3,
    SutunKonuAd = 4,
    SutunSoruSayisi = 5,
    SutunOrtDogru = 6,
    SutunOrtYanlis = 7,
    SutunOrtBos = 8,
    SutunOrtNet = 9,
    SutunYuzde = 10,
    SutunSiraNo = 11,
    SutunSinif = 12,
    SutunSoruSira = 13,
    SutunNumara = 14,
    SutunAd = 15,
    SutunSoyad = 16,
    SutunOgrenciID = 17,
    SutunAltDersID = 18,
    SutunAltDersAd = 19,
    // The per-class result's net success percentage with its sign, which the class chart draws
    // (SutunYuzde shows a negative net as 0.00, as the lists print it).
    SutunGrafikYuzde = 20,
};
inline constexpr int SonucKolonSayisi = SutunGrafikYuzde;
// 20 columns with their headers; 1, 3, 13, 14, 17 and 18 are number cells.
void SonucKolonlariKur(SpreadModel &spKonuOrt);

struct Girdi
{
    QList<AnahtarSatiri> anahtar;
    int kitapcikSayisi = 1;
    QList<SinifSatiri> siniflar; // the ticked classes
    bool dersBazinda = false;    // "Ders Bazında": columns 1 and 2 carry the sub-subject
    double k = 0;                // wrong answers that cancel one right answer; below 1 none
};

enum class Sonuc { Tamam, Durduruldu, Hata };

inline const QString IlerlemeBasligi = QStringLiteral("Konu Analizi");
QString IlerlemeAciklamasi(const SinifListesi::Sinif &sinif);

// Each computation empties the grid, fills it and answers Tamam; on a stop or a database error
// (db.lastError()) the grid is left empty.
Sonuc TopluKonuAnaliziHesapla(Db &db, const Girdi &girdi, RunProgress &ilerleme, SpreadModel &spKonuOrt);
Sonuc SinifKonuAnaliziHesapla(Db &db, const Girdi &girdi, RunProgress &ilerleme, SpreadModel &spKonuOrt);
Sonuc OgrenciKonuAnaliziHesapla(Db &db, const Girdi &girdi, RunProgress &ilerleme, SpreadModel &spKonuOrt);

// The formulas of the lists. An average of right, wrong or blank answers per answering student:
// x × q ÷ n, "0.00" when x or n is 0.
QString Ortalama(qint64 x, int q, qint64 n);
// The success percentage of a shown two-decimal value (average right or net) over q questions;
// "0.00" unless that value is above 0.
QString Yuzde(const QString &gosterilen, int q);
// d − y ÷ k rounded to two decimals; d when k is below 1.
double NetToplam(qint64 d, qint64 y, double k);
// A class's average net: the net total × q ÷ n; "0.00" when the net total is not above 0 or n is 0.
QString SinifOrtalamaNet(qint64 d, qint64 y, double k, int q, qint64 n);
// A student's net scaled to the topic's q questions, keeping its sign; "0.00" when n is 0.
QString OgrenciNet(qint64 d, qint64 y, double k, int q, qint64 n);
// A class's net success percentage keeping its sign (the class chart's value): its average net
// (net total × q ÷ n, two decimals) ÷ q × 100; "0.00" when n or q is 0. Above 0 it equals
// Yuzde(SinifOrtalamaNet(...), q).
QString SinifBasariYuzdesi(qint64 d, qint64 y, double k, int q, qint64 n);

// The order of the per-class list by class: column 12 as text, then column 13 as numbers.
void SinifBazindaSirala(SpreadModel &spKonuOrt);

// ---- Charts of the per-class result -------------------------------------------------------

// The topic names of a chart have each blank turned into a line feed.
using GrafikSerisi = BasariGrafigi::Seri;
using GrafikVerisi = BasariGrafigi::Veri;
// One chart per value of column 1 of the per-class result; sorts the grid by column 1, 12, 4
// and 3 first. `renkBileseni` gives one colour component 0..254 per call.
QList<GrafikVerisi> GrafikVerileri(SpreadModel &spKonuOrt, const std::function<int()> &renkBileseni);

} // namespace KonuAnalizi
