#pragma once

// What the login and the first start ask of the user table: whether any user exists, whether
// a name and password match a user (passwords are kept as salted hashes), and the creation of
// the first user with a row for every command.

#include <QString>

class Db;

namespace Giris {

bool KullaniciVarMi(Db &db);

// The stored name of the user whose name (Turkish letters, any case) and password match, or
// "" when none does. Both texts are trimmed of blanks first.
QString KullaniciDogrula(Db &db, const QString &ad, const QString &sifre);

// Creates the first user with every right on every command. False with a reason when the
// name or password is empty or the rows cannot be written.
bool IlkKullaniciOlustur(Db &db, const QString &ad, const QString &sifre, QString *hata = nullptr);

} // namespace Giris
