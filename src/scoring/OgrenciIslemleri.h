#pragma once

// The student records of the active exam as the score screen, the on-screen calculator and
// the student entry window see them: the score list of a score type, one student's record,
// scores, subject rows and answers against the key, the YGS nets panel of an LYS exam, the
// fixed YGS scores, the save and the delete, and the recount of edited answers.
//
// Every routine reads or writes the connection it is given; the windows open it. Scores and
// nets come from the score engine (clsHesap) and the marking of PuanHesabiModule.

#include "core/AyarKaydi.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include "scoring/PuanHesabiModule.h"

class Db;
class RunProgress;
class SpreadModel;

namespace OgrenciIslemleri {

// ---- Score types and the score list -------------------------------------------------------

struct PuanTipi
{
    int id = 0;
    QString ad;
};
// The score types of an exam type in PuanTipID order. ok is false when they could not be read.
QList<PuanTipi> PuanTipleri(Db &db, int sinavTuru, bool *ok = nullptr);

struct PuanListesiSatiri
{
    QString numara, ad, soyad, sinif, sube, cinsiyet, tcKimlikNo;
    QString puan; // "000.000"; empty for 0 or no score
    QString siraSinif, siraKurum;
};
// Every student in OgrenciID order with his score of the type, plus every student without any
// score row (no score, no ranks). progress may be null; a stop keeps the rows read so far.
// False when the rows could not be read.
bool PuanListesi(Db &db, int puanTipId, QList<PuanListesiSatiri> &satirlar, RunProgress *progress = nullptr);
// A stored score as the score list shows it.
QString PuanListesiMetni(double puan);

// ---- On-screen calculator ------------------------------------------------------------------

// A typed count: its leading number rounded with halves to even, held to the 16-bit range.
short SayiKutusu(const QString &metin);

struct EkranSonucu
{
    std::array<QString, 16> net{};  // by DersID 1..15, "0.00"
    std::array<QString, 19> puan{}; // by PuanTipID 1..18, "0.000"
};
// Nets and scores of the typed counts (texts by DersID 1..15) with a fresh engine of the active
// exam: YGS first, then LYS on the same engine. False (with the reason) when the exam's figures
// could not be loaded.
bool EkrandanHesapla(const std::array<QString, 16> &dogru, const std::array<QString, 16> &yanlis,
                     EkranSonucu &sonuc, QString *hata = nullptr);

// ---- One student ---------------------------------------------------------------------------

// Columns of the subject grid.
enum DersSutunu {
    kDersID = 1,
    kDersAdi = 2,
    kSoruSayisi = 3,
    kKitapcik = 4,
    kDogru = 5,
    kYanlis = 6,
    kBos = 7,
    kNet = 8,
    kCevaplar = 9,
    kTestRow = 10,
    kUstDersID = 11,
    kDersSutunSayisi = 11,
};
// Columns of the answers grid.
enum CevapSutunu { kCevapID = 1, kCevap = 2, kYanit = 3, kCevapSutunSayisi = 3 };

struct OgrenciKaydi
{
    int kurumId = 0;
    QString numara; // the number as the box shows it
    QString ad, soyad, sinif, sube, tcKimlikNo, osymSifre, cepTelefon, veliCepTelefon, veliEmail;
    bool kiz = false;
};

struct PuanHucresi
{
    QString puan;      // "##0.000"
    QString kurumSira; // "rank / count"
    QString sinifSira;
};

struct OgrenciGorunumu
{
    bool bulundu = false;
    QString baslik; // "No - Ad Soyad"
    qint64 numara = 0;
    OgrenciKaydi kayit;
    // His results are current (core/SonucDurumu); otherwise the score cells are empty.
    bool guncel = false;
    QList<PuanHucresi> puanlar; // one per score type of the exam type, in PuanTipID order
};

// The record and scores of a stored student. False when the rows could not be read.
bool OgrenciOku(Db &db, int ogrenciId, int sinavTuru, OgrenciGorunumu &gorunum);

// Fills the subject grid: a heading row per test of the exam type followed by its subjects,
// each main subject followed by its sub-subjects, with the student's booklet, counts, net and
// answer text (ogrenciId 0: the empty rows of a new record). Counts and nets stay empty when the
// student's results are not current. False when nothing could be read.
bool DersleriDoldur(Db &db, int ogrenciId, int sinavTuru, SpreadModel &dersler);

// Fills the answers grid for one row of the subject grid: the row's answer text against the
// key of its booklet; empty for a heading row or a sub-subject. Returns the row's name.
QString CevaplariDoldur(Db &db, const SpreadModel &dersler, int satir, SpreadModel &cevaplar);

// ---- YGS nets panel of an LYS exam ----------------------------------------------------------

struct YgsNetPaneli
{
    bool goster = false;               // the panel is made visible
    std::array<QString, 4> degerler{}; // Türkçe, T. Matematik, Sosyal B., Fen B.
};
// The nets an LYS score takes for the student, from the source of setting 17. The pool is read
// without being created. False (with the reason) when a linked exam or the pool cannot be read.
bool YgsNetPaneliOku(Db &db, int ogrenciId, qint64 numara, const QString &tcKimlikNo, int sinavTuru,
                     int baglantiSekli, YgsNetPaneli &panel, QString *hata = nullptr);

// ---- Fixed YGS scores -------------------------------------------------------------------------

// A fixed score box as it is stored: the trimmed number, "0" for anything else.
QString SabitPuanMetni(const QString &kutu);

// ---- Save and delete ----------------------------------------------------------------------

enum class KayitSonucu { Kaydedildi, KurumYok, NumaraYok, TcKimlikNoYok, Hata, Cakisti };

struct KayitGirdisi
{
    bool kurumSecili = false;
    OgrenciKaydi kayit;
    bool lys = false;
    QStringList sabitPuanlar; // six boxes (LYS)
};

// The refusal of a save that did not pass the checks; empty otherwise.
QString KayitUyarisi(KayitSonucu sonuc);

// Stores the record, the answers and booklets of the grid's main subjects and (LYS) the fixed
// scores in one transaction. It writes no counts, nets or scores: only a scoring run computes
// them, and whatever of it a run read makes the exam's results old (core/SonucDurumu).
// `puanaGirenDegisti` (when given) tells whether the save changed anything a scoring run reads.
// ogrenciId (0 = new) takes the stored key only when everything committed. On Hata nothing is
// stored and hata holds the engine's message.
//
// With `anlik` (the window as it was filled with a stored student, AyarKaydi) the save of a stored
// student writes only the fields, subjects and fixed scores the screen changed since; a value the
// file changed meanwhile to another value is refused: nothing is written, the result is Cakisti
// and `kayit` tells which values clash and what the file holds (as it does on any result).
[[nodiscard]] KayitSonucu OgrenciKaydet(Db &db, int &ogrenciId, const KayitGirdisi &girdi,
                                        const SpreadModel &dersler, QString *hata = nullptr,
                                        bool *puanaGirenDegisti = nullptr,
                                        const AyarKaydi::HucreAnlik *anlik = nullptr,
                                        AyarKaydi::HucreKaydi *kayit = nullptr);

// A stored student's values as the save compares them: the record's fields, the answers and
// booklet of every main subject of the grid and (LYS) the six fixed scores, as their rows store
// them; from the screen and from the file. False when the file could not be read.
AyarKaydi::Hucreler KayitDegerleri(int ogrenciId, const KayitGirdisi &girdi, const SpreadModel &dersler);
bool DosyaDegerleri(Db &db, int ogrenciId, bool lys, const SpreadModel &dersler, AyarKaydi::Hucreler &d);
// The name of a value as the window shows it ("Adı", "Türkçe cevapları", "YGS-1").
QString DegerAdi(const AyarKaydi::Anahtar &k, const SpreadModel &dersler);
// The record's fields as the window holds them: the key's column of the Ogrenciler row.
QString KayitAlani(const OgrenciKaydi &k, const QString &sutun);
void KayitAlaniAl(OgrenciKaydi &k, const QString &sutun, const QString &deger);
// The grid row of a main subject (0 when none).
int DersSatiri(const SpreadModel &dersler, int dersId);

// Removes the student with his answer, open-ended, score and fixed-score rows in one
// transaction. False (nothing removed) on a failure. `sonuclarEskidi` (when given) tells whether
// it made results that stood old (the others' ranks counted him).
bool OgrenciSil(Db &db, int ogrenciId, QString *hata = nullptr, bool *sonuclarEskidi = nullptr);
// The question of the delete.
QString SilmeSorusu(const QString &numara, const QString &ad, const QString &soyad);

// ---- Class filter and student list -----------------------------------------------------------

struct SinifSatiri
{
    QString sinifSube, sinif, sube;
};
bool Siniflar(Db &db, QList<SinifSatiri> &satirlar);

struct OgrenciListesiSatiri
{
    int ogrenciId = 0;
    QString numara, sinifSube, ad, soyad;
};
// The students whose trimmed class and branch joined equal one of the given texts, by class,
// branch and number. progress may be null; a stop keeps the rows read so far.
bool OgrenciListesi(Db &db, const QStringList &siniflar, QList<OgrenciListesiSatiri> &satirlar,
                    RunProgress *progress = nullptr);

struct Secenek
{
    int id = 0;
    QString ad;
};
// The institution's own province, district and institution.
QList<Secenek> Iller(Db &db, int kurumId);
QList<Secenek> Ilceler(Db &db, int ilceId);
QList<Secenek> Kurumlar(Db &db, int kurumId);

// ---- Recount of edited answers ---------------------------------------------------------------

// The answer text of a subject with the answer of question `soru` (1-based) replaced: padded
// with blanks or cut to the question count; an empty cell puts a blank.
QString CevapMetniGuncelle(const QString &metin, int soruSayisi, int soru, const QString &hucre);

// Recounts the subject in row `aktif` of the subject grid from the answers grid and the student's
// open-ended answers of the subject, by the scoring run's rule (PuanHesabiModule::DersiSay): the
// subject, its sub-subjects (consecutive blocks of their question counts) and its test heading
// row (sums of the main subjects' counts and shown nets). Nets through clsHesap::NetHesapla.
void DersSonuclariniHesapla(SpreadModel &dersler, int aktif, const SpreadModel &cevaplar,
                            int yanlisDogruOrani,
                            const QList<PuanHesabiModule::AcikUcluIsaret> &acikUclu = {});
// The same as the student window makes it: the wrong-to-right ratio and the student's open-ended
// answers read from the exam as the scoring run reads them (PuanHesabiModule::HesapAyarlariniOku,
// AcikUcluIsaretleri). False when a read failed: nothing is recounted.
[[nodiscard]] bool DersSonuclariniHesapla(Db &db, int ogrenciId, SpreadModel &dersler, int aktif,
                                          const SpreadModel &cevaplar);

} // namespace OgrenciIslemleri
