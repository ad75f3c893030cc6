#pragma once

// Scoring of a whole exam: marking the answer strings against the key, nets, scores, ranks,
// the YGS part of an LYS exam and the open-ended answers.

#include "core/DigerSinavlar.h"
#include "core/Genel_Ayarlar.h"
#include "core/Result.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Db;
class RunProgress;

namespace PuanHesabiModule {

// ---- Result of a run --------------------------------------------------------------------

enum class RunStatus {
    Done,    // every student scored and ranked
    Stopped, // the user stopped the scoring or the ranking; what was done so far is stored
    Refused, // nothing written: the check refused, or another run is going on
    Failed,  // nothing written: the database could not be opened or an error occurred
};

// ---- What a run scores by ------------------------------------------------------------------

// The exam's settings a scoring run scores by: the booklet count (setting 2), the wrong-to-right
// ratio (5), the YGS link and its matching (17, 18), and the exam's type.
struct HesapAyarlari
{
    int kitapcikSayisi = 0;
    int yanlisDogruOrani = 0;
    int sinavTuru = 0; // SINAV_TURU_YGS or SINAV_TURU_LYS
    // The type came from the catalog (not from the active exam's memory of it).
    bool turKatalogdan = false;
    int ygsBaglantiSekli = 0;
    int ygsEslestirmeSekli = 0;
};
// Read where the exam keeps them, not from the program's memory of the active exam (a save that
// failed or another program may have left that behind): the settings from the exam's file through
// `db` (in the caller's transaction, when it holds one), the type from the catalog (the active
// exam's type when the catalog lacks the exam). Nothing when a setting cannot be read.
std::optional<HesapAyarlari> HesapAyarlariniOku(Db &db);
// The same as the program holds them for the active exam.
HesapAyarlari AktifSinavAyarlari();

// ---- What a run would go without -----------------------------------------------------------

// Found before a run writes anything.
struct HesapEksikleri
{
    // Subjects with questions whose key holds no answer in a booklet the students marked, as
    // "Türkçe - A Kitapçığı", in subject and booklet order. Their students would get no right
    // and no wrong answer there, and the same score.
    QStringList anahtarsiz;
    // LYS exam taking its YGS nets from linked exams: the files of linked exams not there.
    QStringList bagliSinavDosyasiYok;
    // LYS exam taking its YGS nets from linked exams, and none is set: the run refuses.
    bool bagliSinavYok = false;
    // The linked exams read by their own state; one not scored or with old results gives no
    // nets that could stand, and the run refuses, naming it.
    DigerSinavlar::Okuma bagliSinavlar;
    bool bagliSinavGuncelDegil = false;

    // True when the user is asked before the run (keys or linked exam files missing).
    bool sorulur() const { return !anahtarsiz.isEmpty() || !bagliSinavDosyasiYok.isEmpty(); }
    // What is missing, by name, each list under what it means for the scores.
    QString aciklama() const;
};
// Looks at the key, the answer rows and the YGS link of the exam (by `ayarlar`; the active exam's
// settings without them). A failed read throws std::runtime_error.
HesapEksikleri EksikleriBul(Db &db);
HesapEksikleri EksikleriBul(Db &db, const HesapAyarlari &ayarlar);
// The run's question: what is missing, then whether to score all the same.
QString EksikSorusu(const HesapEksikleri &eksik);
// The box of a run refused because no linked YGS exam is set.
QString BagliSinavYokMesaji();
// The box of a run refused because a linked YGS exam is not scored or its results are old.
QString BagliSinavGuncelDegilMesaji(const HesapEksikleri &eksik);
// The recompute question after an import: what the active exam lacks (when anything) in front
// of `soru`. The plain question when the exam cannot be read.
QString YenidenHesaplamaSorusu(const QString &soru);

// ---- Whole-exam run ---------------------------------------------------------------------

// Asked, with EksikSorusu's text, before anything is written when keys or linked exam files
// are missing; false refuses the run (nothing written). Without one the run goes on.
using HesapOnayi = std::function<bool(const QString &soru)>;

// What a run tells its closing box besides being done.
struct HesapRaporu
{
    // LYS students whose YGS nets were not found in the linked exams or the results pool; they
    // were scored with YGS nets of 0. "Numara Ad Soyad", in OgrenciID order.
    QStringList ygsNetiYok;
    // The exam's students, and how many of them (the first in OgrenciID order) were scored: all
    // of them unless the user stopped the scoring.
    int ogrenciSayisi = 0;
    int puanlanan = 0;
    // Students a stop left unscored who still hold the scores of an earlier run; those take part
    // in the ranks.
    int eskiPuanli = 0;
    // The user stopped a ranking pass: some ranks were not found.
    bool siralamaDurdu = false;
    // The exam sends its results to the course program (what was sent is said in its own box).
    bool kurumAktarimi = false;
    // The run was stopped on an exam never scored, on results that did not all stand before it,
    // or in a ranking that left rows without any rank: they stay old (not shown, printed or sent,
    // nor given to the course program) until a run scores and ranks every student.
    bool sonuclarEski = false;
    // The stopped ranking left rows with no rank, found or earlier.
    bool siraEksik = false;
    // The exam had no score rows before the run.
    bool ilkHesaplama = false;
};
// "Puan hesaplama ve sıralama işlemleri tamamlanmıştır." with the report's notes after it.
QString TamamlandiMesaji(const HesapRaporu &rapor);
// A stopped run: that it was stopped, how many students were scored, what the ranks, lists and
// the course-program export hold, then the report's notes.
QString DurdurulduMesaji(const HesapRaporu &rapor);
// The box a window shows when a run ends: Done and Stopped have one (information, or the stop's
// warning); a refused or failed run has said why already and has none.
std::optional<Genel_Ayarlar::Uyari> KapanisKutusu(RunStatus durum, const HesapRaporu &rapor);

// Scores every student of the active exam, then ranks and exports. progress may be null.
RunStatus PuanHesapla(RunProgress *progress = nullptr, const HesapOnayi &onay = {},
                      HesapRaporu *rapor = nullptr);
// The same on an open exam database.
RunStatus PuanHesapla(Db &db, RunProgress *progress = nullptr, const HesapOnayi &onay = {},
                      HesapRaporu *rapor = nullptr);
// True while a run is going on.
bool HesaplamaSuruyor();
// Set by the reader-file import while it rewrites the exam's students; a scoring run answers
// Refused meanwhile.
void setAktarimSuruyor(bool suruyor);
bool AktarimSuruyor();

// Sub-subject question counts must add up to their main subject's count. A failure carries the
// user's message listing every subject that does not (the run shows it in the "UYARI" box).
// `sinavTuru` 0: the active exam's.
Result<void> HesaplamaBilgileriniKontrolEt(Db &db, int sinavTuru = 0);
// Every booklet up to `kitapcikSayisi` holds each question of a main subject alone at a place from
// 1 to its count (core/AnahtarYerleri). A failure carries the user's message naming each place;
// a file that cannot be read throws.
Result<void> AnahtarYerleriniKontrolEt(Db &db, int kitapcikSayisi);

// Class and institution ranks of every stored score of the active exam. Done, Stopped (the
// user stopped a pass; the ranks found so far are written) or Failed (nothing written).
void PuanSiralamasi(RunProgress *progress = nullptr);
RunStatus PuanSiralamasi(Db &db, RunProgress *progress = nullptr);

// Results to the course-management program after a run (exam setting 13 = 1): a folder of
// setting 6 that is blank or holds no main file is said; otherwise asks, then writes Notlar and
// NotlarDetay in one transaction and closes with how many students were written and which were
// not found. A stop or a database error writes nothing and says so. progress may be null.
// `puanlananlar` (a scoring run the user stopped): only these students (OgrenciIDs) are sent,
// and the question and the closing box say how many were left out.
void SonuclariKurumProgramaAktar(Db &sinav, RunProgress *progress = nullptr,
                                 const QSet<int> *puanlananlar = nullptr);

// The question before the results go to the course program, asked with its text: the window
// layer installs the box (Yes/No, "UYARI"); true writes. Without one the results are written,
// as the box's default answer. Returns the previous one.
using KurumAktarimOnayi = std::function<bool(const QString &soru)>;
KurumAktarimOnayi setKurumAktarimOnayi(KurumAktarimOnayi onay);

// ---- Marking ----------------------------------------------------------------------------

struct Sayimlar
{
    int dogru = 0;
    int yanlis = 0;
    int bos = 0;
    int haric = 0; // excluded questions: blank or "İ" key
};

// What one question counts as. The rule, tested in this order (exact comparison, upper and
// lower case distinct): a blank or "İ" key excludes the question; a blank answer is blank; an
// answer equal to the key, or any answer to the key "X", is right; anything else is wrong (a
// plain "I" key is an ordinary letter, "b" against "B" is wrong).
enum class SoruSonucu { Haric, Bos, Dogru, Yanlis };
SoruSonucu SoruyuIsaretle(QChar anahtar, QChar cevap);
// The key character an answer-key row gives: the first character of its Cevap with blanks
// trimmed, a blank when nothing is left.
QChar AnahtarHarfi(const QString &cevap);

// Marks positions [bas, bas + adet) of an answer string against a key text (0-based).
// A position beyond the key is excluded; beyond the answer it is blank.
Sayimlar Isaretle(QStringView anahtar, QStringView cevap, int bas, int adet);
// Net as a percentage of the counted questions, two decimals; 0 when none is counted.
double NetYuzdesi(double net, int sayilanSoru);

// ---- Open-ended answers -----------------------------------------------------------------

// Counts of one student's open-ended answers of one subject against the key texts of the
// booklet in the booklet's order (SiraNo, then SoruID). Trimmed; exact comparison.
Sayimlar AcikUcluIsaretle(const QString &cevaplar, const QStringList &anahtar);
// The same marking key by key: what each open-ended question counts as (Dogru, Yanlis or Bos).
QList<SoruSonucu> AcikUcluSonuclari(const QString &cevaplar, const QStringList &anahtar);

// One open-ended answer of a student as the subject's rows count it: what it counts as, and the
// question's place on the student's sheet (AcikUcluYeri), which decides its sub-subject
// (core/AltDersAraligi).
struct AcikUcluIsaret
{
    SoruSonucu sonuc = SoruSonucu::Bos;
    int yer = 0;
};

// The counts of a subject and of its sub-subjects (in the order of their question counts).
struct DersSayimlari
{
    Sayimlar ders;
    QList<Sayimlar> altDersler;
};

// A key row's place (SiraNo): a whole number from 1; 0 (no place) for anything else.
int KitapcikYeri(double siraNo);
// The place (1-based) of an open-ended question on a sheet of a booklet, which decides the
// sub-subject its answer counts in: its place in that booklet (`siraNo`, its key row's), as the
// sheet's bubbles are split by the slices of that booklet; where that booklet's key gives it no
// place, its place in booklet A (`ilkKitapcikYeri`); 0 when neither does.
int AcikUcluYeri(double siraNo, int ilkKitapcikYeri);

// A subject's open-ended key in a booklet as a sheet of that booklet is marked: the expected texts
// in the key's order (SiraNo, then SoruID), the n-th marking the sheet's n-th answer, and each
// question's place on the sheet (AcikUcluYeri). Nothing when a read fails.
struct AcikUcluAnahtari
{
    QStringList cevaplar;
    QList<int> yerler;
};
std::optional<AcikUcluAnahtari> AcikUcluAnahtariOku(Db &db, int DersID, double kitapcik);

// The student's open-ended answers of a subject as the scoring run marks them: his first
// CevaplarAU row of it against the key of its booklet (none without a valid booklet), each with
// its question's place on the sheet (AcikUcluYeri). Nothing when a read fails.
std::optional<QList<AcikUcluIsaret>> AcikUcluIsaretleri(Db &db, int DersID, int OgrenciID);

// Counts one subject of one student. The bubbles: `cevap` marked against `anahtar` (the key of
// the student's booklet, one character a question, blank where an open-ended question stands),
// the sub-subjects taking consecutive slices of `altDersSorulari` questions (DersID order). The
// places (0-based) of the booklet's open-ended questions, `acikUcluYerleri`, are counted
// questions. Each right open-ended answer counts right in the subject and in the one sub-subject
// whose range holds its place on the student's sheet (AcikUcluIsaret::yer: in the student's own
// booklet, whose slices split the bubbles too); a row takes no more of them than the places its bubbles
// leave uncounted, so no row counts more answers than it has questions. The scoring run and the
// student window's recount count by this one rule.
DersSayimlari DersiSay(QStringView anahtar, QStringView cevap, const QList<int> &altDersSorulari,
                       const QList<int> &acikUcluYerleri, const QList<AcikUcluIsaret> &acikUclu);
// Marks the student's open-ended answers of a subject in the active exam, writes the counts
// into CevaplarAU and returns the number of right answers (0 when the exam cannot be opened).
// A read or write that fails throws std::runtime_error: a run that meets it fails and rolls
// back, instead of adding a count that was never stored.
int AcikUcluDegerlendir(int DersID, int OgrenciID);
int AcikUcluDegerlendir(Db &db, int DersID, int OgrenciID);

// The n-th piece (1-based) of a text split at a one-character separator. The separator is
// appended to the caller's text on every call.
QString ParcaGetir(QString &metin, int n, const QString &ayrac);

// ---- YGS part of an LYS exam ------------------------------------------------------------

struct YgsNetKaydi
{
    int OgrenciID = 0;
    qint64 Numara = 0;
    QString TCKimlikNo;
    QString Ad;
    QString Soyad;
    std::array<double, 5> Net{}; // by DersID 1..4: sum of the nets in the linked exams
    std::array<int, 5> Adet{};   // by DersID 1..4: number of linked exams that gave a net
};

// Index 0 is never filled; the students start at index 1.
inline QList<YgsNetKaydi> gYgsNetleri;

// The linked YGS exams of an LYS exam (setting 2005), as written (an unreadable piece is 0).
QList<int> BagliSinavlar(Db &db);

// Sums the YGS nets of the students of the active exam in the linked YGS exams (setting
// 2005). OgrenciID below 1: every student. Linked exams are opened by path, never created.
// False (with the reason) when a linked exam could not be read; the students read so far
// keep what was summed. `eslestirme` is the matching (setting 18); below 0, the active exam's.
bool YgsNetleriniGetir(Db &db, int OgrenciID, QString *hata = nullptr, int eslestirme = -1);

// ---- Shared helpers ---------------------------------------------------------------------

// The active exam's database, or null (the opener has told the user).
std::unique_ptr<Db> SinavAc();
// A value read as a number the null-safe way: numbers as they are, numeric text as its value,
// anything else 0.
double SayiDegeri(const QVariant &value);
// The six fixed YGS score texts of a student (first LYSSabitPuan row); empty when none.
// ok (when given) is false when the table could not be read.
QStringList SabitPuanlariOku(Db &db, int OgrenciID, bool *ok = nullptr);

} // namespace PuanHesabiModule
