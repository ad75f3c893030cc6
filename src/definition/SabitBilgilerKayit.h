#pragma once

// The institution window's records: the institution (Kurumlar), its record for the school
// year with the SMS account (SabitBilgiler) and the active exam (Sinavlar), read together
// and saved together in one transaction after the checks a new exam gets.

#include "core/AyarKaydi.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Db;

namespace SabitBilgilerKayit {

struct Secenek
{
    int id = 0;
    QString ad;
};

// Provinces by IlKod; districts of one province by name.
QList<Secenek> Iller(Db &db);
QList<Secenek> Ilceler(Db &db, int ilID);

struct Kayit
{
    QString kurumKod;
    QString kurumAd;
    QString mudur;
    QString mudurYardimci;
    QString adres;
    int ilID = 0;
    int ilceID = 0;
    int yil = 0;
    QString sinavKod;
    QString sinavAd;
    QString sinavTarih; // dd.MM.yyyy as the date box shows it
    int sinavTuru = 1;
    // The SMS account as stored (scrambled); the caller turns it back.
    QString smsKullaniciKaydi;
    QString smsSifreKaydi;
    QString ulkeKodu;
    int onekHane = 0;
    int numaraHane = 0;
    int paket = 0;
};

// The three records of the institution, year and active exam; nothing when the exam does
// not belong to that institution-year or is not there.
std::optional<Kayit> Yukle(Db &db, int yil, int kurumID, int sinavID);

// Nine school years around the stored one: "2026-2027" with its year.
QList<Secenek> Yillar(int yil);

// The exam database's path as the window shows it: relative to the program folder, ".\..."
QString GoreliYol(const QString &yol, const QString &programYolu);

// The SMS provider's web panel; kept in the program's Ayarlar.ini ([SMS] PanelAdresi), where
// the standard address is written when none is set.
QString SmsPanelAdresi();
// Whether an address may be opened as the web panel: a whole http or https address with a
// host. Anything else (a script, a file, a program) is never handed to the system.
bool WebAdresiMi(const QString &adres);

struct Sonuc
{
    bool ok = false;
    QString mesaj;
    QString baslik;
    QString odak; // objectName of the field to focus
    // The common database's records were saved (also when the exam database's copy failed).
    bool kaydedildi = false;
    // With the window's snapshot: what the save wrote or refused (Cakisti: nothing written), and
    // the records as the file holds them after it (found them, when it wrote nothing).
    AyarKaydi::HucreKaydi kayit;
    std::optional<Kayit> dosyada;
};

// The records' values as the save compares them (AyarKaydi), each as its row stores it: the
// institution's by `kurumID`, the year's record (SMS account included) by `kurumID` within the
// year, the exam's by `sinavID`. Formed alike from the window's boxes and from `Yukle`.
AyarKaydi::Hucreler Degerler(const Kayit &k, int kurumID, int sinavID);

// Checks the record (exam code 1 to 999 and unique within the year, exam name, date, a
// district, the SMS digit counts), then writes the three records in one transaction of the
// common database and, once that has committed, copies the institution into the exam
// database (when one is given). A failed copy answers not ok with `kaydedildi` set. With
// `anlik` (the window as it was filled) it writes only the values the screen changed since; one
// the file changed meanwhile to another value refuses the save (nothing written, `kayit` says
// Cakisti), and the exam database gets the institution as the common database holds it after.
[[nodiscard]] Sonuc Kaydet(Db &db, Db *sinavDb, const Kayit &kayit, int yil, int kurumID, int sinavID,
                           const AyarKaydi::HucreAnlik *anlik = nullptr);

} // namespace SabitBilgilerKayit
