#pragma once

// Topic results summed over several exams of any year, for chosen students and topics.
//
// The lists of the topic window: the exams of the active exam's kind (SpSinavlar), the topics
// of the ticked exams (SpDerslerKonular: subject and topic name, the marks of the exams whose key
// uses the topic) and their students (SpOgrenciler: full name, the marks of the exams the name
// takes part in). A mark reads "#<SinavKod>." but each list keeps, in the mark cell's tag, which
// exams (year and SinavID) put it there, so two exams of one number in two years stay apart and
// "#1." never stands for "#12.". Ticking an exam adds its topics and students (or its exam to
// the rows already there), unticking removes it and deletes the rows it alone brought.
// A student is one row over the exams by the key the past-exams window recognises students by
// (the one rule of core/OgrenciEsleme: identity number, number, or first name and surname, as the
// user chose there). A row takes one student of an exam, and students whose names another
// student of their exam shares stand in rows of their own that nothing joins, so namesakes stay
// apart; the row keeps, in the tag of its name cell, its own number and the student it was
// founded by, and, per exam, the student's OgrenciID in that exam.
//
// The run (Topla) fills the result grid SpYazdir: one row per ticked student and ticked topic,
// summing, exam by exam, the topic's questions and the student's correct, wrong and blank
// answers; then net and success percentage, then zero cells emptied. A topic is recognised in an
// exam by subject and topic name, a student by the OgrenciID the student list holds for that
// exam; all values are bound.

#include "core/DigerSinavlar.h"
#include "history/GecmisSinavlar.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RunProgress;

namespace GecmisKonuToplami {

// One exam of the exam list; in the student list also the student's OgrenciID in that exam.
struct SinavAnahtari
{
    int yil = 0;
    int sinavID = 0;
    int kod = 0;
    int ogrenciID = 0;
    // The same exam (the student is no part of it).
    bool operator==(const SinavAnahtari &o) const { return yil == o.yil && sinavID == o.sinavID; }
    // "#12." for exam number 12.
    QString isaret() const;
    // The tag token that keeps the exam apart from others of its number.
    QString belirtec() const;
};

// ---- Columns ----------------------------------------------------------------------------------

// SpSinavlar: 1 SinavID (hidden), 2 year (hidden), 3 SINAV KODU, 4 SINAV ADI, 5 SINAV TARİHİ, 6 SEÇ.
enum SinavSutunu {
    SinavSutunID = 1,
    SinavSutunYil = 2,
    SinavSutunKod = 3,
    SinavSutunAd = 4,
    SinavSutunTarih = 5,
    SinavSutunSec = 6
};
void SinavKolonlariKur(SpreadModel &SpSinavlar);
// SpDerslerKonular: 1 DERS, 2 KONU, 3 exams, 4 SEÇ, 5 DERS ID (hidden).
enum KonuSutunu {
    KonuSutunDers = 1,
    KonuSutunKonu = 2,
    KonuSutunSinavlar = 3,
    KonuSutunSec = 4,
    KonuSutunDersID = 5
};
void KonuKolonlariKur(SpreadModel &SpDerslerKonular);
// SpOgrenciler: 1 name, 2 exams, 3 SEÇ, 4 Numara (hidden), 5 class (hidden). Column 1's tag
// holds the student's identity across exams.
enum OgrenciSutunu {
    OgrenciSutunAdSoyad = 1,
    OgrenciSutunSinavlar = 2,
    OgrenciSutunSec = 3,
    OgrenciSutunNumara = 4,
    OgrenciSutunSinif = 5
};
void OgrenciKolonlariKur(SpreadModel &SpOgrenciler);
// SpYazdir: the twelve result columns.
enum SonucSutunu {
    SonucSutunOgrenci = 1,
    SonucSutunDers = 2,
    SonucSutunKonu = 3,
    SonucSutunSinavlar = 4,
    SonucSutunSoruSayisi = 5,
    SonucSutunDogru = 6,
    SonucSutunYanlis = 7,
    SonucSutunBos = 8,
    SonucSutunNet = 9,
    SonucSutunBasari = 10,
    SonucSutunNumara = 11,
    SonucSutunSinif = 12
};
void SonucKolonlariKur(SpreadModel &SpYazdir);

// Fills SpSinavlar with every exam of the kind of every year, newest date first. False when the
// common database could not be read.
bool SinavlariListele(Db &ortak, int sinavTuru, SpreadModel &SpSinavlar);
// The exam of a SpSinavlar row.
SinavAnahtari SatirSinavi(const SpreadModel &SpSinavlar, int satir);
// How the window names the exam of a SpSinavlar row: "<code> - <name> (<date>)".
QString SinavEtiketi(const SpreadModel &SpSinavlar, int satir);

// ---- Marks ------------------------------------------------------------------------------------

// The exams a mark cell holds, in the order they were ticked.
QList<SinavAnahtari> Sinavlari(const SpreadModel &m, int satir, int kolon);
// Whether a row of the lists holds the exam.
bool SinavIceriyor(const SpreadModel &m, int satir, int kolon, const SinavAnahtari &sinav);

// Brings the two lists up to the tick of one exam row: ticked, the exam's database is read and
// its topics and students added; unticked, the exam is removed from every row. A row whose exam
// has no database file changes nothing. False when the database could not be read, `hata` then
// getting the database's failure as SQLite gave it.
bool SinavKonulariniGuncelle(const SpreadModel &SpSinavlar, int satir, SpreadModel &SpDerslerKonular,
                             QString *hata = nullptr);
// With `ilerleme`, a tick is a run's steps (OgrencileriEkle); a stop there leaves the list as it
// was, unsorted too, and sets `durduruldu`.
bool SinavOgrencileriniGuncelle(const SpreadModel &SpSinavlar, int satir, SpreadModel &SpOgrenciler,
                                GecmisSinavlar::Anahtar kimlik, QString *hata = nullptr,
                                RunProgress *ilerleme = nullptr, bool *durduruldu = nullptr);

bool KonulariEkle(Db &sinav, const SinavAnahtari &anahtar, SpreadModel &SpDerslerKonular);
// Each student of the exam goes to the row the rule finds for him (a row takes one student of
// the exam), or to a new row. False when the exam's students could not be read. The students are
// all read and matched before the list changes, then written. With `ilerleme` the reading
// ("Sınavın Öğrencileri Okunuyor") and the matching and writing ("Sınavın Öğrencileri Listeye
// Ekleniyor") are a run's steps, counted; "Durdur" before the writing leaves the list as it was
// and sets `durduruldu` (the writing itself is not stopped).
bool OgrencileriEkle(Db &sinav, const SinavAnahtari &anahtar, SpreadModel &SpOgrenciler,
                     GecmisSinavlar::Anahtar kimlik, RunProgress *ilerleme = nullptr,
                     bool *durduruldu = nullptr);
void KonuSinavCikar(SpreadModel &SpDerslerKonular, const SinavAnahtari &anahtar);
void OgrenciSinavCikar(SpreadModel &SpOgrenciler, const SinavAnahtari &anahtar);
// Topics by DERS ID (numeric), then topic name; students by name.
void KonulariSirala(SpreadModel &SpDerslerKonular);
void OgrencileriSirala(SpreadModel &SpOgrenciler);

// ---- The run ----------------------------------------------------------------------------------

// "D", "Y" or "B" of the answer at position p (from 1) against the key, by character.
QString CevapDurumu(int konum, const QString &anahtar, const QString &cevaplar);

// How the run talks to its window: status line, stop request (also the moment to yield) and
// the plain message boxes.
struct Izleyici
{
    std::function<void(const QString &)> durum;
    std::function<bool()> durduruldu;
    std::function<void(const QString &)> mesaj;
};

inline const QString KitapcikSayisiMesaji = QStringLiteral("Kitapçık Sayısı Giriniz!");
inline const QString CevapYokMesaji = QStringLiteral("Öğrencinin Cevaplari Bulunamadı!");

// The run behind "Göster": the ticked students, topics and exams of the three lists and k (the
// box's text) into SpYazdir (emptied first). A stop keeps the rows and sums made so far, computes
// their nets and leaves their zero cells. Each exam is read by its own state: one not scored or
// with old results adds nothing, nor does a student whose results there are not current; `okuma`
// (when given) names them and tells later whether the exams read have changed since.
void Topla(const SpreadModel &SpSinavlar, const SpreadModel &SpDerslerKonular,
           const SpreadModel &SpOgrenciler, const QString &kacYanlis, SpreadModel &SpYazdir,
           const Izleyici &izleyici, DigerSinavlar::Okuma *okuma = nullptr);

// Net (column 9) and success percentage (column 10) of every row with k wrong per right; a
// screen reader's calls are served between the rows (RunPacing).
void NetVeBasariHesapla(SpreadModel &SpYazdir, int k);
// Empties the cells of columns 1 to 9 that read exactly "0" or "0.00".
void SifirlariTemizle(SpreadModel &SpYazdir, const Izleyici &izleyici);

} // namespace GecmisKonuToplami
