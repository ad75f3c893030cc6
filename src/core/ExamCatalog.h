#pragma once

// The exams of the common database as the exam-choice and new-exam dialogs and the main
// window's exam list see them: the years of the institution, the exams of a year, a new
// exam with its checks, and the deletion of an exam that keeps its file as ".deleted".

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class Db;

namespace ExamCatalog {

struct Exam
{
    int sinavID = 0;
    QString kod;
    QString ad;
    QDate tarih;
    int turu = 1; // 1 YGS, anything else LYS
    int yil = 0;  // the school year, where a list spans years (tumSinavlar)
};

// "YGS" when the type is 1, otherwise "LYS".
QString turAdi(int turu);
// "2011-2012" for 2011.
QString yilMetni(int yil);
// The exam as the main window's header and list show it: "YGS  1 - (15.03.2011) Deneme".
QString baslikMetni(int turu, const QString &kod, const QDate &tarih, const QString &ad);

// The school years of the institution (distinct, as numbers; a year that is not a number
// gives 0), in no particular order.
QList<int> yillar(Db &db, int kurumID);

// The exams of a year of every institution: newest date first, then the higher SinavID.
QList<Exam> yilinSinavlari(Db &db, int yil);
// The same exams by date, oldest first (the main window's list).
QList<Exam> yilinSinavlariTarihSirali(Db &db, int yil);

// Every exam of every year and institution, with its year: by year, then by date, oldest first.
// For what spans all exams of the program folder (the outcome bank is shared by them all).
// std::nullopt on a database error (db.lastError()).
std::optional<QList<Exam>> tumSinavlar(Db &db);

// Whether the common database lists the exam in that school year.
bool sinavVar(Db &db, int sinavID, int yil);

// The code offered to a new exam: the highest numeric code of all exams of every year + 1.
int yeniSinavKodu(Db &db);
// Whether an exam of the year already has that code (codes compare by their numeric value,
// so "007" and "7" are the same code).
bool sinavKodVarmi(Db &db, int yil, int kod);

enum class YeniSinavHatasi { Yok, KodAraligi, KodCakisiyor, AdBos, TarihGecersiz };

// The checks of a new exam, in the order the dialog makes them.
YeniSinavHatasi yeniSinavKontrol(Db &db, int yil, const QString &kodMetni, const QString &ad,
                                 const QString &tarihMetni);
// The text of the box of a failed check.
QString hataMetni(YeniSinavHatasi hata);

// Adds the exam to the year's SabitBilgiler row (created with Yil and KurumID when the year
// has none), in one transaction. The code is stored without leading zeros. A file that already
// lies where the new exam's database will be (an exam the common database no longer lists, as
// after a restore) is never taken over: it is moved aside (kenaraAl) and its new path given in
// kenaraAlinan; when it cannot be moved the exam is not added. Returns the new SinavID, 0 on
// failure (db.lastError()).
[[nodiscard]] int sinavKaydet(Db &db, int yil, int kurumID, int kod, const QString &ad, const QDate &tarih,
                              int turu, QString *kenaraAlinan = nullptr);

// Moves a database file aside under a dated name in its own folder, "SINAV002.MDB" to
// "SINAV002_20261213-103000.MDB" (a number is added when that name is taken), together with
// the journals SQLite keeps beside it. Returns the new path, "" when the file could not be moved.
QString kenaraAl(const QString &dosyaYolu);
// The dated name kenaraAl would give the file now: a free name in the file's own folder.
QString kenarAdi(const QString &dosyaYolu);

enum class SilmeSonucu {
    Silindi,
    AktifSinav,      // the active exam is never deleted
    DosyaTasinamadi, // the file could not be moved aside: the exam is not deleted
    Hata,            // the row could not be deleted (db.lastError()): the exam is not deleted
};

// Moves the exam's database file (dosyaYolu) aside to dosyaYolu + ".deleted" (an older file of
// that name is replaced), then deletes the exam's row. Either both happen or neither: a file
// that cannot be moved aside keeps the exam, and a row that cannot be deleted takes the file
// back to its place. A missing file leaves only the row to delete.
SilmeSonucu sinavSil(Db &db, int sinavID, int aktifSinavID, const QString &dosyaYolu);
// The message of a deletion that did not happen for its file.
QString dosyaTasinamadiMetni(const QString &dosyaYolu);

} // namespace ExamCatalog
