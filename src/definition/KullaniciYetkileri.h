#pragma once

// Users and their per-command rights in the common database's table Kullanici: one row per
// user and command. Rights are keyed by the command key; the caption is only stored for
// reading. Passwords are kept as whatever stored form the caller hands in (a salted hash);
// this module never sees a password in clear.

#include "core/AyarKaydi.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Db;

namespace KullaniciYetkileri {

// One row of the rights grid: a group row (key empty) or a command row.
struct GridSatiri
{
    QString baslik; // "Program Adı"
    QString kod;    // command key, empty for a group row
    bool grup() const { return kod.isEmpty(); }
};

// The 34 rows of the rights grid: four group rows, each followed by its commands.
const QList<GridSatiri> &GridSatirlari();
// The 30 command keys in grid order.
QStringList KomutKodlari();

struct Yetki
{
    bool okuma = false;
    bool yazma = false;
    bool gizli = false;
};

// Distinct user names, in Turkish order.
QStringList Kullanicilar(Db &db);
// The stored rights of a user, keyed by command key. Commands without a row are missing.
QHash<QString, Yetki> YetkileriOku(Db &db, const QString &kullanici);
// Keys of the commands the user has hidden.
QStringList GizliKomutlar(Db &db, const QString &kullanici);

enum class KayitSonucu {
    Kaydedildi,
    BosAdVeyaSifre, // nothing to save: no name, or a new user without a password
    AdKullaniliyor, // renaming onto a name another user already has
    SonYonetici,    // the save would leave nobody who can administer users
    Hata,
    Cakisti,  // another desk changed a right the screen changed too, to another value
    Silinmis, // another desk deleted the user the screen edits
};

struct KullaniciKaydi
{
    QString eskiAd;                 // the name the rows are stored under now; empty for a new user
    QString ad;                     // the name to store
    QString sifreKaydi;             // the stored form of a new password; empty keeps the present one
    QHash<QString, Yetki> yetkiler; // by command key; a key that is missing is stored unset
};

// Rewrites all rows of the user in one transaction: exactly one row per command, the rows
// under the old name removed when the user is renamed.
//
// With `anlik` (the rights grid as it was filled with a stored user, AyarKaydi) the save of a
// stored user writes only the rights the screen changed since, the new name and the new
// password; a right the file changed meanwhile to another value is refused (Cakisti), and a user
// the file no longer holds is not made again (Silinmis): nothing is written. `kayitSonucu` tells
// which rights clash and what the file holds.
[[nodiscard]] KayitSonucu Kaydet(Db &db, const KullaniciKaydi &kayit,
                                 const AyarKaydi::HucreAnlik *anlik = nullptr,
                                 AyarKaydi::HucreKaydi *kayitSonucu = nullptr);

// A user's rights as the save compares them: the read, write and hide mark of every command
// ("1" or "0"), keyed by command (row: its place in KomutKodlari) and mark (column: the
// Kullanici column), and the stored name the rights belong to (empty when the file holds none).
AyarKaydi::Hucreler Degerler(const QString &kullanici, const QHash<QString, Yetki> &yetkiler);
// The key of the stored name among the values, and the command of a right's key.
AyarKaydi::Anahtar AdAnahtari();
QString KomutKodu(const AyarKaydi::Anahtar &k);

enum class SilmeSonucu { Silindi, GirisYapmisKullanici, SonYonetici, Hata };

// Deletes every row of the user unless it is the logged-in user or the last user who can
// administer users (the users command readable, writable and not hidden).
SilmeSonucu Sil(Db &db, const QString &kullanici, const QString &girisYapan);

// Texts of the refusals.
QString Mesaj(KayitSonucu sonuc);
QString Mesaj(SilmeSonucu sonuc);

// The stored password form of a user, empty when the user has none.
QString SifreKaydi(Db &db, const QString &kullanici);

} // namespace KullaniciYetkileri
