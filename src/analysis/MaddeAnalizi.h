#pragma once

// The item analysis of one subject over the students of the ticked classes: per question and
// booklet the key, the letters marked, right, wrong and blank answers with their percentages;
// per question the pooled counts, a difficulty label from the pooled percentage of right answers
// and a discrimination label from the upper and lower 27 % of the students ranked by the right
// count scoring stored (`Cevaplar.Dogru`).
//
// Rows of the result: question q (1-based, in SoruID order) owns rows (q − 1)(n + 1) + 1 to
// q(n + 1) for n booklets: booklet b's row (q − 1)(n + 1) + b, then the question's summary row.
// A key row is placed by its question and booklet, so a missing key row leaves only its own row
// unfilled. A key row without a key (Null) or with a place below 1 fills nothing; key rows of
// questions beyond the subject's question count are not placed.
//
// Marking an answer a (the character at the question's place, empty past the end):
// - right when a equals the key exactly or the key is "X"; otherwise wrong when a is not blank
//   and the key is neither "I" nor "İ";
// - blank (" ") counts in Boş unless it was counted right (key "X", or a blank key): an answer
//   is counted in one of the three columns at most;
// - upper-case "A" to "E" also count under their letter, right or wrong.

#include "analysis/KonuAnalizi.h"

#include <QColor>
#include <QList>
#include <QString>

class Db;
class RunProgress;
class SpreadModel;

namespace MaddeAnalizi {

// Columns of the result grid.
enum MaddeSutunu {
    SutunSoru = 1,
    SutunKitap = 2,
    SutunDogruCevap = 3,
    SutunIlkHarf = 4, // A to E, one column each
    SutunDogru = 9,
    SutunYanlis = 10,
    SutunBos = 11,
    SutunYuzdeDogru = 12,
    SutunYuzdeYanlis = 13,
    SutunKonu = 14,
    SutunSoruNo = 15,
    SutunZorluk = 16,
    SutunAyirtEtme = 17,
};
inline constexpr int KolonSayisi = SutunAyirtEtme;

// Row colours: the questions alternate between the two; summaries and unfilled rows take the
// button face.
inline const QColor SoruRengi1 = QColor(244, 248, 255);
inline const QColor SoruRengi2 = QColor(255, 255, 235);
inline const QColor DugmeYuzu = QColor(240, 240, 240);

// One row of the result.
struct Slot
{
    int siraNo = 0; // place in the booklet; 0 = not filled by a key row
    QString kitap;  // booklet letter
    QString cevap;  // the key
    qint32 harf[5] = {0, 0, 0, 0, 0};
    qint32 dogru = 0, yanlis = 0, bos = 0;
    double yuzdeDogru = 0, yuzdeYanlis = 0;
    QString konu;
    int soruNo = 0; // q; 0 on an unfilled booklet row
    bool ozet = false;
    QString zorluk, ayirtEtme; // summary rows only
};

struct Girdi
{
    int dersId = 0;
    int kitapcikSayisi = 1;
    QList<KonuAnalizi::SinifSatiri> siniflar; // the ticked classes, in grid order
};

enum class Durum { Tamam, Durduruldu, Reddedildi, Hata };

struct Sonuc
{
    Durum durum = Durum::Tamam;
    QString neden; // Reddedildi: the message to show; Hata: the engine's words (for the log)
    QList<Slot> slotlar;
    int ogrenciSayisi = 0; // students in the ranking
};

// The main subjects of an exam type, in DersID order. False when the query failed.
struct Ders
{
    int id = 0;
    QString ad;
};
bool DersleriOku(Db &db, int sinavTuru, QList<Ders> &dersler);

inline const QString IlerlemeBasligi = QStringLiteral("Madde Analizinin Hesaplanması");
QString IlerlemeAciklamasi(const SinifListesi::Sinif &sinif);

// The analysis. Refused (with the message) when the subject is not chosen or has no questions.
Sonuc Hesapla(Db &db, const Girdi &girdi, RunProgress &ilerleme);

// Marks one answer against a slot; true when it is right.
bool Isaretle(Slot &slot, const QString &cevap);
// Percentages of right and wrong answers, unrounded; 0 when the slot counts no answer.
void YuzdeleriHesapla(Slot &slot);
// Difficulty from the unrounded percentage of right answers.
QString ZorlukDerecesi(double yuzdeDogru);
// Discrimination label from the index D.
QString AyirtEtmeGucu(int d);
// The size of each of the upper and lower groups: rows × 27 ÷ 100, halves to even.
int GrupBuyuklugu(int ogrenciSayisi);
// D = (U − L) ÷ g × 100, halves to even; 0 when g < 1.
int AyirtEdicilikIndeksi(int ust, int alt, int g);

// The result grid: 17 columns with headers, columns 12 and 13 number cells with two decimals.
void KolonlariKur(SpreadModel &sprMadde);
// Writes the slots into the result grid, one row each, with texts and row colours.
void IzgaraDoldur(const QList<Slot> &slotlar, int kitapcikSayisi, SpreadModel &sprMadde);

} // namespace MaddeAnalizi
