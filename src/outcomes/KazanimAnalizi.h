#pragma once

// The outcome analysis of the active exam: for the ticked subjects and classes, how the
// students answered the questions that carry learning outcomes (Sorular.KazanimlarIDs).
//
// Two analyses fill the same eleven-column result grid (SpKazanim):
// - by question and outcome ("Soru Kazanım Analizi"): one row per question and outcome piece;
// - by outcome ("Kazanım Analizi"): one row per subject and outcome text, listing the questions
//   that carry it and summing their counts.
// Each comes pooled over the ticked classes ("GENEL"), per class ("SINIF") or per student of
// the ticked classes ("OGRENCI").
//
// A run reads everything it needs once (Yukle: bound queries only) into a Veri, and the
// computations are pure functions of it that give the grid's rows.

#include "core/SinifListesi.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

class Db;
class SpreadModel;

namespace KazanimAnalizi {

// ---- The subject grid (SpDers) -----------------------------------------------------------
// 1 tick, 2 "Ders Adı", 3 DersID, 4 parent (0 for a top-level subject), 5 question count,
// 6 first and 7 last position of the subject's questions in the answer string that holds them.

struct Ders
{
    QString ad;
    int dersID = 0;
    int ustDersID = 0;
    int soruSayisi = 0;
    int bas = 0; // F
    int bit = 0; // L
    // The subject whose key rows and answer string hold the questions.
    int cevapDersi() const { return ustDersID > 0 ? ustDersID : dersID; }
};

// Block positions: a top-level subject runs 1..its count; the sub-subjects of one parent take
// consecutive blocks of the parent's answer string in list order, the first from position 1.
void BlokKonumlari(QList<Ders> &dersler);
// The subjects of the exam type (top-level ones, or with `yapraklar` the leaves), in list
// order, with their block positions. False on a database error.
bool DersleriOku(Db &db, int sinavTuru, bool yapraklar, QList<Ders> &dersler);

// Columns of the subject grid (3 to 7 hidden).
enum DersSutunu {
    DersSec = 1,
    DersAd = 2,
    DersID = 3,
    DersUstDersID = 4,
    DersSoruSayisi = 5,
    DersBas = 6,
    DersBit = 7,
    DersSutunSayisi = 7
};
void DersKolonlari(SpreadModel &spDers);
// One row per subject, each ticked "0".
void DersleriYaz(SpreadModel &spDers, const QList<Ders> &dersler);
// The rows ticked exactly "1", in grid order.
QList<Ders> SeciliDersler(const SpreadModel &spDers);

// ---- What a run reads ------------------------------------------------------------------------

// A question's key in one booklet: the trimmed key and the position (0 when there is no row).
struct Anahtar
{
    QString cevap;
    int siraNo = 0;
};

struct Soru
{
    int soruID = 0;
    int siraNo = 0; // booklet-A position
    int konuID = 0;
    QString kazanimlar;               // the stored GUID list
    std::vector<Anahtar> kitapciklar; // booklets 1..n
};

struct Cevap
{
    QString cevaplar; // the answer string ("" for a missing value)
    int kitapcik = 0; // 0 for a missing value
};

struct Ogrenci
{
    int ogrenciID = 0;
    int numara = 0; // 0 for a missing value
    QString ad, soyad;
};

struct Sinif
{
    SinifListesi::Sinif sinif;
    QList<Ogrenci> ogrenciler; // by Numara, Ad, Soyad
};

struct Veri
{
    int kitapcikSayisi = 0;
    QList<Ders> dersler;                      // the ticked subjects, in grid order
    QList<QList<Soru>> sorular;               // per ticked subject: its questions with outcomes, by position
    QHash<int, QString> konular;              // KonuID → trimmed KonuAd
    QList<Sinif> siniflar;                    // the ticked classes, in grid order
    QHash<QPair<int, int>, Cevap> cevaplar;   // (OgrenciID, answer subject) → first answer row
    QHash<QString, QString> kazanimMetinleri; // outcome piece the bank holds → trimmed text

    const Cevap *cevap(int ogrenciID, int ders) const;
    QString kazanimMetni(const QString &guid) const { return kazanimMetinleri.value(guid); }
    // A piece that names no outcome of the bank (deleted since, or empty) gives no row.
    bool bankada(const QString &guid) const { return kazanimMetinleri.contains(guid); }
};

// Reads the questions of the ticked subjects (booklet-A rows in the subject's range whose
// outcome list is not empty, then every booklet's key by (SoruID, Kitapcik)), the answer rows
// of their answer subjects, the topics, the students of the ticked classes (the class-list
// rule, bound values) and the outcome texts of every piece from the bank. False with the
// failing engine's message in `hata` on a database error.
bool Yukle(Db &sinav, Db &banka, const QList<Ders> &dersler, const QList<SinifListesi::Sinif> &siniflar,
           int kitapcikSayisi, Veri &veri, QString &hata);

// The text of one outcome GUID in the bank, trimmed; "" when the bank has no such row (then
// `bulundu` is false). False on a database error.
bool KazanimMetniGetir(Db &banka, const QString &guid, QString &metin, bool *bulundu = nullptr);

// ---- Counting rules ----------------------------------------------------------------------

enum class Sayim { Sayilmaz, Dogru, YanlisBos };

// By question: no answer row, or a booklet outside 1..n: not counted. Key "X": right. A key that
// occurs within "ABCDE" (the empty key does too) with a position above 0: the answer's
// character there (empty when the string is shorter) equal to the key is right, else wrong or
// blank — so with an empty key a string reaching the position counts wrong or blank and a
// shorter one right. Any other key ("İ", another letter, position 0): not counted.
Sayim SoruKazanimSay(const std::vector<Anahtar> &anahtar, int kitapcikSayisi, const Cevap *cevap);
// By outcome: as above, except that only a key of exactly one letter "A".."E" is compared; a
// blank key, "İ" or any other key leaves the booklet's students uncounted.
Sayim KazanimSay(const std::vector<Anahtar> &anahtar, int kitapcikSayisi, const Cevap *cevap);

// ---- Result rows (SpKazanim) ----------------------------------------------------------------

struct Satir
{
    QString dersAdi, soruNo, konuAdi, kazanim;
    int dogru = 0, yanlisBos = 0;
    int dersID = 0;
    QString sinif;          // column 9: "" / class label / OgrenciID
    QString tur;            // column 10: "GENEL", "SINIF", "OGRENCI"
    QString ogrenciBilgisi; // column 11
};
using Satirlar = QList<Satir>;

// "0.00" when nobody was counted, else D ÷ (D + Y+B) × 100 with two decimals.
QString Yuzde(int dogru, int yanlisBos);
// "Numara : 15  Adı Soyadı : Ali Veli  Sınıf : 12A".
QString OgrenciBilgisi(const Ogrenci &o, const SinifListesi::Sinif &s);

// By question and outcome.
Satirlar SoruKazanimGenelHesapla(const Veri &veri);
Satirlar SoruKazanimSinifHesapla(const Veri &veri, const Sinif &sinif);
Satirlar SoruKazanimSinifAyriHesapla(const Veri &veri);
Satirlar SoruKazanimOgrenciHesapla(const Veri &veri, const Ogrenci &ogrenci,
                                   const SinifListesi::Sinif &sinif);
Satirlar SoruKazanimOgrenciAyriHesapla(const Veri &veri);

// By outcome.
Satirlar KazanimAnaliziTopluHesapla(const Veri &veri);
Satirlar KazanimAnaliziSinifHesapla(const Veri &veri, const Sinif &sinif);
Satirlar KazanimAnaliziSinifAyriHesapla(const Veri &veri);
Satirlar KazanimAnaliziOgrenciHesapla(const Veri &veri, const Ogrenci &ogrenci,
                                      const SinifListesi::Sinif &sinif);
Satirlar KazanimAnaliziOgrenciAyriHesapla(const Veri &veri);

enum class Analiz { SoruKazanim, Kazanim };
enum class Gruplama { Toplu, SinifAyri, OgrenciAyri };
Satirlar Hesapla(const Veri &veri, Analiz analiz, Gruplama gruplama);

// The result grid's eleven columns (8 to 11 hidden), no rows.
enum SonucSutunu {
    SutunDersAdi = 1,
    SutunSoruNo = 2,
    SutunKonuAdi = 3,
    SutunKazanim = 4,
    SutunDogru = 5,
    SutunYanlisBos = 6,
    SutunYuzde = 7,
    SutunDersID = 8,
    SutunSinif = 9,
    SutunTur = 10,
    SutunOgrenciBilgisi = 11,
    SonucSutunSayisi = 11
};
void SonucKolonlari(SpreadModel &spKazanim);
// The rows of one class (or one student) follow those of the one before: with the grouping per
// class the class column (9, "Sınıf") is shown, per student the student line (11), so that the
// blocks can be told apart on screen; pooled rows show neither.
void BlokSutunlari(SpreadModel &spKazanim, Gruplama gruplama);
// The topic column keeps its width only when a row names a topic: by outcome, and by question
// where no question has one, every row reads "-" and the column narrows to its caption, leaving
// its room to the outcomes.
void KonuSutunu(SpreadModel &spKazanim, const Satirlar &satirlar);
// Writes one result row into row `satir`.
void SatirYaz(SpreadModel &spKazanim, int satir, const Satir &s);
// The grid's rows, columns 1 to 11, as texts.
QList<QStringList> SonucSatirlari(const SpreadModel &spKazanim);
// Whether the grid holds `satirlar` and nothing else, as its print reads them.
bool AyniSatirlar(const SpreadModel &spKazanim, const Satirlar &satirlar);

// ---- The report's reading of the grid --------------------------------------------------------

// The class text of pooled rows: "(Tüm Sınıflar)" when every class is ticked (also with no
// class at all), "(12A Sınıfı)", "(12A, 12B Sınıfları)", "" when none is ticked.
QString BaslikParcasi(const QStringList &seciliSiniflar, int sinifSayisi);
// The group key of a row: column 9, preceded by column 8 and "@" with a page per subject.
QString GrupAnahtari(const QStringList &satir, bool dersSayfa);
// The class line of a row by its kind; `onceki` for an unknown kind.
QString SinifSatiri(const QStringList &satir, const QString &baslikParcasi, const QString &onceki);

} // namespace KazanimAnalizi
