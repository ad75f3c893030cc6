#pragma once

// The national-results pool of a year: <program folder>/Data/<gYil>/YgsSonuc.Mdb with the
// table YgsSonuc (one row per identity number, unique index YSIndex).

#include <QString>

namespace YgsSonucModule {

// The pool's path for the context's year (gYil).
QString YgsSonucYolu();
// Makes sure the year's folders and pool file exist and that the table has OsymSifre.
// False with a reason when the folder or file cannot be made.
bool YgsSonucDosyaHazirla(QString *error = nullptr);
// Creates the pool file with its table and index; used by YgsSonucDosyaHazirla.
bool YgsSonucVeritabaniOlustur(QString *error = nullptr);
// Prepares, then opens the pool into gYgsSonucVeritabani; silent on failure (the global
// keeps what it held), the result tells.
bool YgsSonucAc();
// Closes the pool and empties gYgsSonucVeritabani; closing twice does nothing.
void YgsSonucKapat();

} // namespace YgsSonucModule
