#pragma once

// The LYS exam's link to YGS results: settings 17, 18 and 2001 to 2005, the file YGS_puan.ini
// of the program folder and the table LYSSabitPuan.

#include "core/AyarKaydi.h"

#include <QList>
#include <QString>
#include <QStringList>

class Db;

namespace YGSBaglantisi {

// List order of the modes; the fifth (manual scores) stores 0 like the first.
enum Mod { ModYok = 0, ModSabitNet = 1, ModSinavlar = 2, ModHavuz = 3, ModElle = 4 };

QString ModMetni(int mod);
int ModDegeri(int mod);

struct YgsSinavi
{
    int sinavID = 0;
    QString metin; // "SinavKod (dd.MM.yyyy) - SinavAd"
};

// The YGS exams of the year, newest date first, higher SinavID first on equal dates.
QList<YgsSinavi> SinavlariYukle(Db &ana, int yil);

// A masked net box ("###.##", prompt "_") as stored: prompts read as 0, formatted "000.00"
// ("12_.50" -> "120.50", "___.__" -> "000.00").
QString NetMetni(const QString &maskeMetni);

QString YgsPuanDosyasi(); // <program folder>/YGS_puan.ini

struct Kayit
{
    int mod = ModYok;
    QStringList netler;          // the four mask texts: Türkçe, Matematik, Sosyal, Fen
    QList<int> isaretliSinavlar; // SinavIDs of the marked exams in list order
    int eslestirme = 0;          // the option button set (mode 2 only)
    QStringList sabitPuanlar;    // six texts (manual mode only)
};

// The window's values as their rows store them, keyed by setting (17 holds the window's mode,
// the manual one included; 2001 to 2004 only in mode 1, 2005 only in mode 2), with the six
// manual scores (the lines of YGS_puan.ini) under a key of their own.
constexpr int ElleGirilenPuanlar = -1;
AyarKaydi::Degerler KayitDegerleri(const Kayit &kayit);
// The same as the exam's file and YGS_puan.ini hold them now; `ok` false when the file could not
// be read.
AyarKaydi::Degerler DosyaDegerleri(Db &db, bool *ok = nullptr);

struct Yukleme
{
    // The link and its matching as the exam's file holds them (settings 17 and 18), as a scoring
    // run reads them; memory's only when there is no file to read.
    int baglanti = 0;
    int eslestirme = 0;
    int mod = -1;                // -1: the stored mode matches no item
    QStringList netler;          // mode 1: four "000.00" texts
    QList<int> isaretliSinavlar; // mode 2: stored ids
    QStringList sabitPuanlar;    // when YGS_puan.ini exists: six box texts
    AyarKaydi::Degerler dosya;   // DosyaDegerleri (empty without a file)
};

// What the window shows at load; `db` may be null (exam database could not be opened).
Yukleme Yukle(Db *db);

enum class Sonuc { Tamam, SinavSecilmedi, PuanCokUzun, DosyaYazilamadi, Hata, Cakisti };

// Checks first and changes nothing on a refusal; then rebuilds LYSSabitPuan (manual mode) and
// writes the settings in one transaction, writes or deletes YGS_puan.ini, and commits only when
// the file did follow; the globals change last. `db` may be null: the file is still handled and
// no setting is written. Through SonucDurumu's halves of Kaydet: `sonuclarEskidi` tells
// whether the save made the exam's results old.
[[nodiscard]] Sonuc Kaydet(Db *db, const Kayit &kayit, bool *sonuclarEskidi = nullptr);

struct Degisiklik
{
    AyarKaydi::Plan plan;
    AyarKaydi::Degerler dosya; // DosyaDegerleri as the save left them (found them, when it wrote nothing)
};

// The window's save: the same, but only of what the screen changed since `anlik` was taken, and
// nothing at all (Cakisti) when the file changed one of those to another value meanwhile. The
// globals follow the file in either case.
[[nodiscard]] Sonuc DegisenleriKaydet(Db &db, const Kayit &kayit, const AyarKaydi::Anlik &anlik,
                                      Degisiklik &degisiklik, bool *sonuclarEskidi = nullptr);

QString Mesaj(Sonuc sonuc);

// Rebuilds LYSSabitPuan with one row per student holding the six scores, in one transaction.
[[nodiscard]] bool ElleGirilenPuanlariKaydet(Db &db, const QStringList &puanlar);

} // namespace YGSBaglantisi
