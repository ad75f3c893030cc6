#pragma once

// The learning-outcome bank (KAZANIM.MDB): its six levels, their numbering, the saves of the
// entry dialogs, the list queries of the level grids and the deletions with everything below.
// Every value is bound; every deletion is one transaction.

#include "core/AyarKaydi.h"
#include "core/Db.h"
#include "core/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace KazanimBankasi {

enum class Duzey { Seviye = 0, Banka, Unite, Konu, AltKonu, Kazanim };
constexpr int kDuzeySayisi = 6;

// The numbers a row's children carry: the level's No, the bank's BankaNo, the unit's Unite_No,
// the topic's ID and the sub-topic's AltKonuNo (0 = directly under the topic).
struct Ebeveynler
{
    int seviyeNo = 0;
    int bankaNo = 0;
    int uniteNo = 0;
    int konuNo = 0;
    int altKonuNo = 0;
};

// The level's table and its name column (Kazanim for the outcomes, Adi for the others).
QString Tablo(Duzey d);
QString AdSutunu(Duzey d);

// DB_VER of the rows added now: the application version as "major.minor.revision".
QString DbVer();

// The highest value of the column in the whole table + 1; 1 when the table has no row.
// std::nullopt on a database error (db.lastError()).
std::optional<int> YeniNumara(Db &db, const QString &tablo, const QString &sutun);

// Cakisti: another desk renamed the row meanwhile to another name; Silinmis: another desk deleted
// the row being renamed. Nothing is written in either.
enum class KayitDurumu { Kaydedildi, BosAd, Hata, Cakisti, Silinmis };
struct KayitSonucu
{
    KayitDurumu durum = KayitDurumu::Hata;
    QString guid; // the saved row's GUID
    QString ad;   // the saved (trimmed) name
    QString hata; // a plain sentence on Hata (the detail is in the error log)
};

// Adds (no row bears `guid`; an empty guid gets a new one) or renames (only the name column of
// the row with that GUID changes). A blank name is refused with BosAd and nothing is written.
//
// With `anlik` (the entry dialog as it was filled with the row's name, AyarKaydi) a rename writes
// the name only when the screen changed it; a name the file changed meanwhile to another one is
// refused (Cakisti), and a row the file no longer holds is not made again (Silinmis). `kayit`
// tells what the file holds.
[[nodiscard]] KayitSonucu Kaydet(Db &db, Duzey d, const Ebeveynler &e, const QString &guid, const QString &ad,
                                 const AyarKaydi::HucreAnlik *anlik = nullptr,
                                 AyarKaydi::HucreKaydi *kayit = nullptr);
// A row's name as the rename compares it: keyed by the level's table and the row's GUID.
AyarKaydi::Hucreler AdDegeri(Duzey d, const QString &guid, const QString &ad);

// The list queries of the level grids, in their orders. `altKonuNo` above 0 narrows the
// outcomes to that sub-topic; 0 lists every outcome of the topic.
DbRows Seviyeler(Db &db);
DbRows Bankalar(Db &db, int seviyeNo);
DbRows Uniteler(Db &db, int bankaNo);
DbRows Konular(Db &db, int bankaNo, int seviyeNo, int uniteNo);
DbRows AltKonular(Db &db, int konuNo);
DbRows Kazanimlar(Db &db, const Ebeveynler &e);
// One outcome by GUID (no row: std::nullopt).
std::optional<DbRow> KazanimBul(Db &db, const QString &guid);
// Those of the GUIDs the bank holds, in the bank's outcome order (level, bank, unit, topic,
// sub-topic number, text). std::nullopt on a database error.
std::optional<QStringList> MevcutKazanimlarSirali(Db &db, const QStringList &guids);

// Reddedildi: an exam's key could not be read or written, or the exams are closed to writing;
// nothing changed and the text says which exam or why.
enum class SilmeDurumu { Silindi, Bulunamadi, Reddedildi, Hata };
struct SilmeSonucu
{
    SilmeDurumu durum = SilmeDurumu::Hata;
    QString hata;
};

// Each deletion removes the entry and everything below it in one transaction. When the entry's
// own row deletes nothing or a statement fails, everything is rolled back.
SilmeSonucu SeviyeSil(Db &db, int seviyeNo);
SilmeSonucu BankaSil(Db &db, int seviyeNo, int bankaNo);
SilmeSonucu UniteSil(Db &db, int seviyeNo, int bankaNo, int uniteNo);
SilmeSonucu KonuSil(Db &db, int seviyeNo, int bankaNo, int uniteNo, int konuNo);
SilmeSonucu AltKonuSil(Db &db, const Ebeveynler &e, const QString &guid);
SilmeSonucu KazanimSil(Db &db, const QString &guid);

// One deletion of the editor: the entry of a level with everything below it. `e` holds the
// entry's number and its parents' (the level's own number in its field: seviyeNo for a level,
// bankaNo for a bank, ...); `guid` the sub-topic's or the outcome's GUID.
struct Silme
{
    Duzey duzey = Duzey::Kazanim;
    Ebeveynler e;
    QString guid;
};

// An exam whose answer key a deletion looks into: its name as the user knows it and its file.
struct SinavDosyasi
{
    QString ad;
    QString yol;
};

// Every exam of the program folder (the common database's exams of every year and
// institution; the bank is shared by them all), named as the main window names them. A file
// that is missing holds no key. A failure's text on a database error.
Result<QList<SinavDosyasi>> ProgramSinavlari(Db &sabit);

// An exam whose key carries outcomes a deletion removes: how many questions (by SoruID).
struct Kullanim
{
    QString sinav;
    int soruSayisi = 0;
};

// Deletes as the six procedures above and takes the outcomes the deletion removes out of the
// answer key (Sorular.KazanimlarIDs) of every exam given, all or none: each exam's key is
// changed in a transaction of its own that stays open until every key and the bank are ready,
// and then all are committed (a key that was committed before a later commit failed is put
// back). Refused whole, with a text that names the exam, when an exam's file cannot be opened or
// written, and with the gate's reason while the exams are closed to writing. A path naming no
// file is skipped and no file is made for it.
SilmeSonucu Sil(Db &db, const Silme &silme, const QList<SinavDosyasi> &sinavlar = {});
// The exams whose key carries an outcome the deletion would remove, in the given order, with
// their questions (by SoruID); the deletion is tried in the bank and rolled back. Fails as Sil
// does (an exam that cannot be read, the closed gate) and on a database error.
Result<QList<Kullanim>> KullananSorular(Db &db, const Silme &silme, const QList<SinavDosyasi> &sinavlar);

// The tree procedures, for use inside a transaction: the number of the entry's own rows
// deleted, or -1 on a database error.
int KonuAgaciniSil(Db &db, int seviyeNo, int bankaNo, int uniteNo, int konuNo);
int UniteAgaciniSil(Db &db, int seviyeNo, int bankaNo, int uniteNo);
int BankaAgaciniSil(Db &db, int seviyeNo, int bankaNo);
int SeviyeAgaciniSil(Db &db, int seviyeNo);

} // namespace KazanimBankasi
