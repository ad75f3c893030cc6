#pragma once

// The main module: database files and openers, institution loading and exam activation,
// settings, start-up, and the small utilities every window uses.
// Its code is split by concern: KorvenModule_Db.cpp, KorvenModule_Exam.cpp,
// KorvenModule_Settings.cpp, KorvenModule_Util.cpp; the parts that need windows live in
// core/ui (KorvenModuleUi.h).

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class Db;

namespace KorvenModule {

// ---- Database files and openers ----------------------------------------------------------

// Full path of an exam's database: <program folder>/Data/<year>/SINAV<SinavID as "000">.MDB
// (the active year gYil unless one is given). Creates the year folder; does not look at the file.
QString SinavMDBYolu(int SinavID);
QString SinavMDBYolu(int SinavID, int yil);
// The same path without making the year folder: for looking at exams that may have no file.
QString SinavMDBDosyasi(int SinavID, int yil);

// Opens the common database into gAnaVeritabani (replacing the connection held before),
// creating Sabit.mdb from its template, and the template itself when it is missing.
// False after the box of the failure.
bool OpenSabitMDB();
// Closes the common database and empties gAnaVeritabani (exit, backup, restore).
void CloseSabitMDB();

// Opens an exam's database of the active year for reading and writing and brings it to the
// current schema. The file is created from the template only for a real exam: one that has a
// Sinavlar row of the active year. nullptr when the database cannot be provided: the reason has
// been reported (Genel_Ayarlar::UyariBildir, shown by the window layer), except for an exam that
// does not exist, which is simply not there.
std::unique_ptr<Db> OpenSinavMDB(int SinavID);
// The same for an exam of a given year (activation opens the exam in its own year).
std::unique_ptr<Db> OpenSinavMDB(int SinavID, int yil);
// Another exam's existing database opened read-only, neither created nor upgraded; nullptr
// when the file is missing or cannot be opened. For reading earlier exams of any year.
std::unique_ptr<Db> SinavMDBOku(int SinavID, int yil);

// Creates the exam template Sinav.mdx / common template Sabit.mdx when missing.
bool SinavSablonuHazirla();
bool SabitSablonuHazirla();

// The standard layout of an exam type: 1 "KEV 120 YGS CEVAP KAĞIDI" for YGS, 2 "KEV 120 LYS
// CEVAP KAĞIDI" for any other type. A new exam reads its reader files with it.
int StandartOptikFormID(int sinavTuru);

// What happens to a denser third layout of the type that the database already holds.
enum class UcuncuOptikForm {
    Koru,   // kept as it is (the template reset before a new exam is made)
    Yenile, // its fields are written anew (the layouts window's "Orjinal Ayarlar")
};

// Rewrites the standard layouts 1 (sinavTuru 1) or 2 in an exam database and adds the denser
// third layout of the type when the database has none, in one transaction. A denser LYS layout
// still under the name earlier versions gave it (Schema::earlierDenseLayoutName) is renamed.
bool VarsayilanOptikFormlar(Db &db, int sinavTuru, UcuncuOptikForm ucuncu = UcuncuOptikForm::Koru);
// The same on a database file (opened and closed here); false when it cannot be opened.
bool VarsayilanOptikFormlar(const QString &path, int sinavTuru);

// Brings an open exam database to the current schema; every step runs in its own transaction
// and tests its own condition, so an up-to-date database passes without any change.
// sinavTuru is the owning exam's type (the digit of renumbered questions).
// False with db.lastError() when a step failed; the steps before it stay done.
bool SemaGuncelle(Db &db, int sinavTuru);
// Renumbers the question numbers of old databases (1.. within a subject) to
// <type><subject "00"><number "001">. True when anything changed.
bool SorulariNumarala(Db *db, int sinavTuru);

// The six tables activation adds, each created when missing. The path forms open the file
// themselves; false when it cannot be opened or the table cannot be made.
bool TabloOlustur(Db &db, const QString &table);
bool TabloOlusturLYSSabitPuan(const QString &path);
bool TabloOlusturAcikUcluSorular(const QString &path);
bool TabloOlusturAcikUcluCevaplar(const QString &path);
bool TabloOlusturOptikDosyalarAU(const QString &path);
bool TabloOlusturCevaplarAU(const QString &path);
bool TabloOlusturFormlarAU(const QString &path);

// The learning-outcome bank's file: gKazanimYolu, or <program folder>/KAZANIM.MDB when that is
// empty. Does not look at the file.
QString KazanimMDBYolu();

// The learning-outcome bank gKazanimYolu (default <program folder>/KAZANIM.MDB) held in
// gKazanimBaglanti; created from KAZANIM.MDX when missing (the template itself is written when
// missing). The connection is a counted lease: the first open opens it, each later open adds a
// holder of the same connection, each close drops one and the last closes it; a close without
// an open does nothing. True when the caller holds a lease (and must close it).
bool OpenKazanimMdb();
void CloseKazanimMdb();
// Holders of the bank connection now (0 = closed).
int KazanimBaglantiTutanSayisi();

// One lease on the bank for a scope: opens on construction, closes on destruction when the
// open succeeded.
class KazanimBaglantisi
{
public:
    KazanimBaglantisi();
    ~KazanimBaglantisi();
    KazanimBaglantisi(const KazanimBaglantisi &) = delete;
    KazanimBaglantisi &operator=(const KazanimBaglantisi &) = delete;
    bool acik() const { return m_acik; }

private:
    bool m_acik = false;
};

// True when the path names a file that can be opened for reading.
bool DosyaAcilabilir(const QString &DosyaYolu);

// ---- Institution loading and exam activation ---------------------------------------------

// Re-opens the common database and loads the institution-year record (gYil, institution,
// SMS account); the newest year when gYil is 0. Runs the main-window refresh hook afterwards,
// and tells SinavBaglami when the year changed. False after the "Load Sabitler" error box.
bool LoadSabitler();
// Makes an exam the active one: opens (creates, upgrades) its database, reads its settings,
// copies the institution into it and adds the newer tables. The exam context and the setting
// globals change only when all of that succeeded; false otherwise (a failure after the
// database was opened is reported in the general error box, tag "SinavAktifEt"). A successful
// activation of another exam (or one that replaced the layout) is told to SinavBaglami
// (core/SinavBaglami.h); the exam active already, activated again, is no change for the windows.
// An exam whose stored layout (setting 3) serves the other exam type cannot read its own reader
// files: activation then offers the standard layout of its type through the question set by
// setOptikFormOnayi, and stores it with the activation on a Yes. Without a question nothing changes.
bool SinavAktifEt(int SinavID);
// The question of that offer: true takes the offered layout. Returns the question set before.
using OptikFormOnayi = std::function<bool(const QString &soru)>;
OptikFormOnayi setOptikFormOnayi(OptikFormOnayi onay);
// The text of that question.
QString OptikFormSorusu(int sinavTuru, const QString &kayitliForm, const QString &standartForm);
// Leaves no exam active (as after a restore whose exam list does not hold the active exam): the
// exam globals are cleared and the change is told to SinavBaglami.
void SinavBirak();
// The main window's refresh (AnaEkranDuzenle), installed by the shell; run by LoadSabitler.
void setAnaEkranDuzenleHook(std::function<void()> hook);

// Reversible scrambling of the SMS account fields (they are sent on to the provider).
// An empty result from SifreKodla means a character that cannot be scrambled.
QString SifreKodla(const QString &text);
QString SifreCoz(const QString &text);

// ---- Settings table ----------------------------------------------------------------------

// The trimmed text of setting AlanID of the exam database db (nullptr: the active exam's,
// opened and closed here); "" when the row is missing or the database cannot be opened.
// ok (when given) is false when the table could not be read.
QString GenelDegerOku(int AlanID, Db *db = nullptr, bool *ok = nullptr);
// Writes setting AlanID (adds the row when missing). A bool is stored as "-1"/"0", a number
// as its decimal text. The name is written only when it is not blank. False on failure.
bool GenelDegerYaz(int AlanID, const QVariant &AlanDeger, Db *db = nullptr, const QString &AlanAd = {});
// The number at the start of a setting's text (an empty or non-numeric text gives 0),
// rounded to a whole number, halves to the even one.
qint64 AyarSayisi(const QString &text);
// A whole-number setting (the booklet count, the ratio, the YGS link and the like) as everything
// reads it, the exam's activation, the scoring run and the record of what the run read alike:
// AyarSayisi's number where a whole number of the program holds it, 0 beyond that, as a text that
// is no number (a value that would wrap round to another is none of them).
int AyarTamSayisi(const QString &text);

// The exam settings behind the setting globals (GenelDegerler 1 to 11 and 13 to 19).
struct ExamSettings
{
    int sinifSeviyesi = 0;
    int kitapcikSayisi = 0;
    int optikFormID = 0;
    int cevapSecenekSayisi = 0;
    int yanlisDogruOrani = 0;
    int hesapSekli = 0;
    int aOrtSSapHesapla = 0;
    int enBuyukEnKucukHesapla = 0;
    int puanGorunumu = 0;
    bool yDilSinavi = false;
    int ogrencilerGetirmeSekli = 0;
    QString kurumDataYolu; // the folder as stored, without blanks at either end
    int sonuclariKurumaAktar = 0;
    int aktarilacakSinavNo = 0;
    int kurumEslestirmeSekli = 0;
    int ygsBaglantiSekli = 0;
    int ygsEslestirmeSekli = 0;
    int seciliAUID = 0;
};

// Reads every setting of the exam database db, in the order activation has always read them
// (a missing row gives 0 or ""). False when the settings table could not be read.
bool readExamSettings(Db &db, ExamSettings &settings);
// The settings as the setting globals hold them now.
ExamSettings currentExamSettings();
// Sets the setting globals.
void applyExamSettings(const ExamSettings &settings);

// ---- Utilities ---------------------------------------------------------------------------
// (The ones that work on windows and controls: core/ui/KorvenModuleUi.h.)

// Report margins: one millimetre is 56.7 twips. MmToTwip cuts the fraction (10 -> 567,
// 1 -> 56); TwipToMm rounds to a whole number (567 -> 10, 56 -> 1, 20 -> 0).
double MmToTwip(long mm);
double TwipToMm(long twips);

// The computer's name (at most 31 characters).
QString BilgisayarAdi();

// Opens a file with its program; above 32 when it was started,
// 2 when it could not be.
long DosyaAc(const QString &path);

// The folder of the program's system-wide files (markers of the reader's components), without
// a trailing separator. setSistemKlasoru replaces it (tests, installations).
QString SistemKlasoru();
void setSistemKlasoru(const QString &folder);

// Splits a full name at its last blank: gAd = everything before it, gSoyad = the rest of the
// trimmed name after it. A single word leaves both empty.
void AdSoyadAyir(const QString &adSoyad);

// The name with an apostrophe and the Turkish genitive suffix chosen by its last vowel
// (Ali'nin, Hasan'ın, Oğuz'un, Gül'ün); with buyukHarf the suffix is in capitals (AYŞE'NİN).
// A name without a vowel comes back unchanged.
QString IlgiEki(const QString &ad, bool buyukHarf = false);

} // namespace KorvenModule
