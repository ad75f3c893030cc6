#pragma once

// The threshold topic scan ("Netlere Göre Konu Analizi"): for the ticked topics and the
// students of the ticked classes it counts right, wrong and blank answers on the topic's
// booklet-1 questions keyed "A".."E", and keeps the (student, topic) pairs whose success
// percentage lies below, or at or above, the threshold. The grids' column models live here:
//
//   topic grid spKonular: 1 tick, 2 subject (or sub-subject) name, 3 topic name, 4 subject id,
//     5 topic id, 6 sort key (subject id × 100, or the sub-subject's id);
//   result grid SpSonuc: 1 questions, 2 right, 3 wrong, 4 blank, 5 net, 6 percentage, 7 class,
//     8 student id, 9 number, 10 name, 11 subject id, 12 subject name, 13 topic id, 14 topic
//     name, 15 the topic's row in spKonular, 16 running number within the report group.
//
// Net and percentage are single precision as the scan compares them: net = D − Y ÷ k (D when
// k ≤ 0), percentage = net ÷ Q × 100 rounded to two decimals, 0 unless net and Q are above 0.

#include "analysis/KonuAnalizi.h"

#include <QString>

class Db;
class RunProgress;
class SpreadModel;

namespace NetlereGoreKonuAnalizi {

// Setting of the threshold and its name in the settings table.
inline constexpr int EsikAyari = 1003;
inline const QString EsikAyarAdi = QStringLiteral("Net Karşılaştırma Yüzde Değeri");
inline constexpr float VarsayilanEsik = 50.0f;
// The back colours of the topic rows, switching with each subject.
inline constexpr int Renk1 = 13172735;
inline constexpr int Renk2 = 16241081;

// The threshold of a stored or typed text: its value when the text is a number, else 50.
float Esik(const QString &metin);
// The threshold as the box shows it: "00.00".
QString EsikMetni(float esik);

// Columns of the topic grid (SutunSiraIcin: the subject id × 100, or the sub-subject id).
enum KonuSutunu {
    KonuTik = 1,
    KonuDersAd = 2,
    KonuKonuAd = 3,
    KonuDersID = 4,
    KonuKonuID = 5,
    KonuSiraIcin = 6,
    KonuSutunSayisi = 6
};
// Columns of the result grid.
enum SonucSutunu {
    SutunSoruSayisi = 1,
    SutunDogru = 2,
    SutunYanlis = 3,
    SutunBos = 4,
    SutunNet = 5,
    SutunYuzde = 6,
    SutunSinif = 7,
    SutunOgrenciID = 8,
    SutunNumara = 9,
    SutunAdSoyad = 10,
    SutunDersID = 11,
    SutunDersAd = 12,
    SutunKonuID = 13,
    SutunKonuAd = 14,
    SutunKonuSirasi = 15,
    SutunSiraSirasi = 16,
    SonucSutunSayisi = 16
};

void KonuKolonlariKur(SpreadModel &spKonular);
void SonucKolonlariKur(SpreadModel &spSonuc);

// Fills the topic grid: one row per (subject, topic) with a booklet-1 question keyed "A".."E",
// in subject id, topic name order, every tick "0", coloured by subject. With `altDersBazinda`
// a topic is labelled with the sub-subject whose range of places holds the topic's first
// booklet-1 question, and the rows are ordered by KonuSiraIcin, then topic name. False on a
// database error (the grid is then left empty).
bool KonulariYukle(Db &db, bool altDersBazinda, SpreadModel &spKonular);

float Net(int d, int y, double k);
float Yuzde(float net, int q);
// Whether a pair is reported: below the threshold (`kucuk`), or at or above it.
bool Raporlanir(float yuzde, float esik, bool kucuk);

struct Girdi
{
    float esik = VarsayilanEsik;
    bool kucuk = true; // "Sınırdan küçük değerler"
    double k = 0;
    QList<KonuAnalizi::SinifSatiri> siniflar; // the ticked classes
};

// The scan over the ticked rows of the topic grid into SpSonuc (emptied first, unsorted).
// `satirda` is told each topic row as the scan reaches it. The scan runs to its end (a stop
// request is not read); Hata on a database error, the grid then empty.
KonuAnalizi::Sonuc Tara(Db &db, const SpreadModel &spKonular, const Girdi &girdi, RunProgress &ilerleme,
                        SpreadModel &spSonuc, const std::function<void(int)> &satirda = {});

// Grouping by topic: column 15 up, 6 down, 9 up; column 16 numbers the rows within a topic.
void KonuyaGoreSirala(SpreadModel &spSonuc);
// Grouping by student: column 7, 9, 10 up, 6 down, 15 up; numbering within each student id.
void OgrenciyeGoreSirala(SpreadModel &spSonuc);

} // namespace NetlereGoreKonuAnalizi
