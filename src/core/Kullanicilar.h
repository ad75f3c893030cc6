#pragma once

// The users of the common database's table Kullanici (one row per user and command).
// There is no built-in user: the first start creates the first user, with every right, from
// a password the person sets. Passwords are kept as salted PBKDF2-SHA256 hashes in
// KullaniciSifre ("pbkdf2-sha256$<iterations>$<salt>$<hash>", base64), never in a form
// that can be turned back.

#include <QList>
#include <QString>

class Db;

namespace Kullanicilar {

struct KomutSatiri
{
    QString anahtar; // KullaniciProgramKodu, e.g. "T2"
    QString baslik;  // KullaniciProgram
};

// True when the table holds at least one user row.
bool KullaniciVarmi(Db &db);

// Creates the first user: one row per command with read and write rights, nothing hidden.
// Refused (false, with a reason) when a user exists already or the name or password is blank.
bool IlkKullaniciOlustur(Db &db, const QString &ad, const QString &sifre, const QList<KomutSatiri> &komutlar,
                         QString *hata = nullptr);

// Checks a login: the name (trimmed, without regard to Turkish case) with any of its rows
// whose stored hash matches the password (trimmed). On success `kayitliAd` (when given)
// receives the name as stored.
bool KullaniciDogrula(Db &db, const QString &ad, const QString &sifre, QString *kayitliAd = nullptr);

// Sets a new password on every row of the user; false when the user has no row.
bool SifreDegistir(Db &db, const QString &ad, const QString &sifre);

// A salted hash of a password in the stored form, and the check of a password against it.
QString SifreOzeti(const QString &sifre);
bool SifreOzetiDogrula(const QString &sifre, const QString &ozet);

} // namespace Kullanicilar
