#pragma once

// Stand-in files of the course-management program for tests: its main file (OgrenciGenel,
// Notlar, NotlarDetay, OgrenciOSYM), its student register (OgrenciMAin, Siniflar) and its
// national-results file (OsymBilgileri), built with the tables, columns
// and keys the program reads and writes (see docs/scoring.md, "Course-program exchange").

#include "core/Db.h"

#include <QString>

#include <memory>

namespace KursDosyalari {

// Creates the main file in `klasor` under `ad`; `surumEski` leaves Puan17 and Puan18 out of
// Notlar, as an old version of the course program has it.
std::unique_ptr<Db> anaOlustur(const QString &klasor, const QString &ad = QStringLiteral("VOSKEL.MDB"),
                               bool surumEski = false);
// Creates the student register in `klasor` under `ad`; `yonelme` adds the table Alan_Yonelme.
std::unique_ptr<Db> ogrenciOlustur(const QString &klasor, const QString &ad = QStringLiteral("OGRENCI.MDB"),
                                   bool yonelme = false);

// Creates the national-results file in `klasor` under `ad`.
std::unique_ptr<Db> osymOlustur(const QString &klasor, const QString &ad = QStringLiteral("OSYM.MDB"));
// A stored results row of `tablo` (OgrenciOSYM or OsymBilgileri) under the key.
void sonuc(Db &db, const QString &tablo, const QString &anahtar, const QVariantHash &degerler);

struct Ogrenci
{
    qint64 numara = 0;
    QString ad;
    QString soyad;
    QString sinif;
    QString tc;
    QString cinsiyet;
    QString cep;
    QString veliCep;
    QString veliEmail;
    QString okul;      // main file only
    QString osymSifre; // main file only
};

void ogrenciGenel(Db &ana, const Ogrenci &o);
void ogrenciMain(Db &kutuk, const Ogrenci &o);

// The bytes of a file.
QByteArray icerik(const QString &yol);

} // namespace KursDosyalari
