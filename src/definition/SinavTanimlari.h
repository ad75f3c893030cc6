#pragma once

// The computation definitions of the active exam: its tests, their subjects and the score
// types. Rows come from the exam template and are edited in place only; every function works
// on an open exam database and returns what a window shows or which refusal applies.

#include "core/AyarKaydi.h"
#include "definition/AnahtarKesimi.h"

#include <QList>
#include <QString>

#include <optional>

class Db;

namespace SinavTanimlari {

// The stored form of a test, subject or score-type code: folded to plain letters first and
// upper-cased (Turkish) after, so a typed "fiz" becomes "FİZ" while "FIZ" stays "FIZ".
QString KodDuzenle(const QString &typed);

// The value of a masked number box: unfilled positions ("_") read as 0 ("12_.5__" -> 120.5).
double MaskeDegeri(const QString &maskText);

// What a save refused, in the order the checks run; the window shows Mesaj() and puts the
// focus on the named box.
struct Sonuc
{
    bool ok = false;
    QString mesaj;  // the refusal's text, empty when ok
    QString baslik; // "DİKKAT" or "Dikkat"
    QString odak;   // objectName of the box to focus
};

// ---- Tests ---------------------------------------------------------------------------------

struct TestSatiri
{
    int testID = 0;
    QString kod;
    QString ad;
};

// The upper header of the tests grid for the exam type.
QString SinavTuruBasligi(int sinavTuru);
// Tests of the exam type, by TestID.
QList<TestSatiri> Testler(Db &db, int sinavTuru);
// Saves code and name of an existing test. Checks in order: code empty, code used by another
// test (of either exam type), name empty. A test that does not exist is not created.
[[nodiscard]] Sonuc TestKaydet(Db &db, int testID, const QString &kod, const QString &ad);

// ---- Subjects ------------------------------------------------------------------------------

struct Ders
{
    int dersID = 0;
    QString kod;
    QString ad;
    int soruSayisi = 0;
    double aort = 0, ssap = 0, aort2 = 0, ssap2 = 0;
    int grupDersSayisi = 0;
};

// Caption over the first and second mean/deviation pair of a test ("" when none; the second
// pair is shown only when its caption is not empty).
QString BirinciCiftBasligi(int testID);
QString IkinciCiftBasligi(int testID);
bool IkinciCiftVar(int testID);

// Main subjects of a test, by DersID, with the number of their sub-subjects.
QList<Ders> Dersler(Db &db, int testID);

// The number above which a subject's key rows are cut: exam-type digit, DersID in two
// digits, count in three (1, 1, 40 -> 101040).
qint64 SonSoruNumarasi(int sinavTuru, int dersID, int soruSayisi);

// A subject's question count as the file holds it now (the one read of it); nothing when the
// subject is not there or the file cannot be read (Db::ok tells which).
std::optional<int> SoruSayisi(Db &db, int dersID);

// Deletes a subject's key rows beyond `soruSayisi` (SonSoruNumarasi) in every booklet: its
// multiple-choice rows and the open-ended rows of the same questions, so a cut question leaves
// no row behind.
bool SorulariKirp(Db &db, int sinavTuru, int dersID, int soruSayisi);

// Asked inside the transaction of a save that changed the question count of `dersler`, after it
// wrote the counts and cut the key, before any question of the cut (AnahtarKesimi::Yaz): their key in every
// booklet as the places rule reads it (core/AnahtarYerleri; a sub-subject among them places nothing). False
// when the file cannot be read; else `reddi` opens with `neKaydedilmedi`, names each question left outside 1
// to its new count (or beside another) and says where to mend it; empty when there is none.
bool YerleriDenetle(Db &db, const QList<int> &dersler, const QString &neKaydedilmedi, QString &reddi);

// Rewrites the subjects of a test with the standard values and cuts their key rows, in one
// transaction. Rows that are missing are not created. False (and nothing written) on failure;
// a key the new counts would leave out of place (YerleriDenetle) is refused and named in
// `yerReddi`, with nothing asked. Otherwise the questions the cut deletes are put to `onay` first
// (AnahtarKesimi); a No writes nothing (false, `vazgecildi`).
bool StandartDersDegerleriniYukle(Db &db, int testID, bool *sonuclarEskidi = nullptr,
                                  QString *yerReddi = nullptr, const AnahtarKesimi::Onay &onay = {},
                                  bool *vazgecildi = nullptr);

struct DersKayit
{
    int dersID = 0;
    int testID = 0;
    QString kod;
    QString ad;
    QString soruSayisi;               // as typed
    QString aort, ssap, aort2, ssap2; // masked texts
    int yuklenenSoruSayisi = -1;      // the count the editor was filled with; -1: the file's at the save
};
// Checks (code, name, count) and saves an existing subject. One transaction. A subject that does
// not exist is not created. The count is written only where the officer changed it from the one
// the editor was filled with (a grouped subject's disabled box never is): then the key rows beyond
// it go in every booklet (SorulariKirp), the questions they hold put to `onay` first
// (AnahtarKesimi; a No writes nothing: not ok, no message). A count another desk changed meanwhile
// to another value refuses the save by name with both values (AyarKaydi::CakismaMesaji); one the
// officer left stands as the file holds it. A new count that would leave a question of the
// subject's key out of place in a booklet (YerleriDenetle: a question kept whose place is beyond
// the count) refuses the whole save by name, focus on the count, before any question of the cut.
// Like every save here of what a scoring run reads (counts, means, deviations, score bounds:
// SonucDurumu::Kaydet), `sonuclarEskidi` tells whether it made the exam's results old.
[[nodiscard]] Sonuc DersKaydet(Db &db, const DersKayit &kayit, int sinavTuru, bool *sonuclarEskidi = nullptr,
                               const AnahtarKesimi::Onay &onay = {});

// ---- Score types ---------------------------------------------------------------------------

struct PuanTip
{
    int puanTipID = 0;
    QString kod;
    QString ad;
    double enBuyukPuan = 0;
    double enKucukPuan = 0;
};

QList<PuanTip> PuanTipleri(Db &db, int sinavTuru);
// Rewrites all eighteen score types with the standard values (TabanPuan 0), in one transaction.
bool StandartPuanTipDegerleriniYukle(Db &db, bool *sonuclarEskidi = nullptr);
// Checks (code, name, the lowest score below the highest) and saves an existing score type;
// TabanPuan and SinavTuru stay. With `anlik` (the dialog as it was filled, AyarKaydi) it writes
// only the values the screen changed; one the file changed meanwhile to another value refuses the
// save (nothing written, `kayit` says Cakisti, what clashed and what the file holds).
[[nodiscard]] Sonuc PuanTipKaydet(Db &db, int puanTipID, const QString &kod, const QString &ad,
                                  const QString &enBuyukMaske, const QString &enKucukMaske,
                                  bool *sonuclarEskidi = nullptr,
                                  const AyarKaydi::HucreAnlik *anlik = nullptr,
                                  AyarKaydi::HucreKaydi *kayit = nullptr);
// A score type's values as the save compares them: as its row stores them; from the dialog's
// boxes (masks) and from a stored row.
AyarKaydi::Hucreler PuanTipDegerleri(int puanTipID, const QString &kod, const QString &ad,
                                     const QString &enBuyukMaske, const QString &enKucukMaske);
AyarKaydi::Hucreler PuanTipDegerleri(const PuanTip &p);

} // namespace SinavTanimlari
