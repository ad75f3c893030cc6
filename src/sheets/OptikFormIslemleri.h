#pragma once

// The optical layouts of an exam database: the rules of the field dialog, the layout editor's
// store, and the layouts window's field grid, check, save, open-ended link and deletion.
// Every write runs in one transaction; values are bound, so names with apostrophes are stored
// and found as typed.

#include "core/AyarKaydi.h"
#include "sheets/clsOptikForm.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Db;

namespace OptikFormIslemleri {

// ---- Field dialog -------------------------------------------------------------------------

struct AlanAdListesi
{
    QStringList adlar; // in Turkish alphabetical order
    int secili = -1;   // index of the preselected name, -1 when the list is empty
};

// The standard names still free in the layout, "DERS" never among them. A name counts as taken
// when a field of the layout carries it exactly, unless a field is being changed and the name is
// that field's own (then it is offered and preselected). Otherwise the first name is preselected.
AlanAdListesi SunulanAlanAdlari(const clsOptikForm &form, bool yeniAlan, const clsOptikFormAlan *alan);

// What a column box keeps of a typed text: the number at its start written plainly ("007" -> "7",
// "12abc" -> "12"); an empty, non-numeric or negative text gives "0".
QString SutunMetni(const QString &metin);
// The column a box holds: its number rounded to a whole number, 0 for an empty box.
int SutunDegeri(const QString &metin);

// ---- Layout editor ------------------------------------------------------------------------

// The stored layout with its fields in AlanSira order; none when the layout row is gone.
std::optional<clsOptikForm> OptikFormOku(Db &db, int formID);

// Appends a field for every subject of the exam type (sub-subjects included, by DersID) that
// the layout lacks by name; the first starts after the highest end column of the layout, each
// is as wide as its question count. Subjects that have a field keep it and move nothing.
// False when the subjects could not be read.
bool DersAlanlariniEkle(Db &db, clsOptikForm &form, int sinavTuru);

enum class KayitSonucu { Tamam, AdBos, AlanYok, Hata };
// The text of a refused or failed store; the title is "DİKKAT".
QString Mesaj(KayitSonucu sonuc);

// Stores the layout under the trimmed name: the missing lesson fields are appended, the fields
// put in order (Sira renumbered), the layout row and every field row written (new ones get their
// ids into the objects), and the stored fields the layout no longer holds deleted.
// Refuses an empty name and a layout without a standard field, writing nothing.
[[nodiscard]] KayitSonucu OptikFormKaydet(Db &db, clsOptikForm &form, const QString &formAd, int sinavTuru);

// ---- Layouts window -----------------------------------------------------------------------

struct AlanSatiri
{
    int alanID = 0;
    QString alanAd;
    int baslama = 0;
    int bitis = 0;
};

// The fields of a layout in AlanSira order.
QList<AlanSatiri> OptikFormAlanlari(Db &db, int formID);

// The length column: end - start + 1 of two cells read as whole numbers.
int Uzunluk(const QString &baslama, const QString &bitis);

struct SutunHucreleri
{
    QString baslama;
    QString bitis;
};

struct KontrolSonucu
{
    enum class Hata { Yok, BosAlan, BaslamaBuyuk };
    Hata hata = Hata::Yok;
    int satir = 0; // 1-based row of the fault
    QString mesaj() const;
};

// The check before a save, row by row, stopping at the first fault: one of start and end 0 and
// the other not, or an end below its start. Both 0 passes (a field not on the sheet).
KontrolSonucu AlanParametreleriniKontrolEt(const QList<SutunHucreleri> &satirlar);

struct AlanSutunlari
{
    int alanID = 0;
    int baslama = 0;
    int bitis = 0;
};

// The start and end columns of fields as the layouts window's save compares them (AyarKaydi),
// keyed by OptikFormAlanlar, the AlanID and the column (AlanBaslama, AlanBitis): whole numbers.
AyarKaydi::Hucreler AlanDegerleri(const QList<AlanSutunlari> &alanlar);

// Writes the start and end columns of the fields (a field that is gone is skipped), then the
// open-ended link: the form named auFormAdi, when one with a key above 0 exists, becomes the
// SeciliAUID of the layout optikFormID (setting 3). An unknown name (the blank entry) leaves the
// stored link. One transaction.
//
// With `anlik` (the grid as it was filled from the file) only the columns the screen changed
// since are written; a column the file changed meanwhile to another value, or of a field the
// file no longer holds, is refused and nothing is written (false, `kayit` Cakisti). `kayit`
// tells what the file holds.
[[nodiscard]] bool AlanlariKaydet(Db &db, const QList<AlanSutunlari> &alanlar, const QString &auFormAdi,
                                  int optikFormID, const AyarKaydi::HucreAnlik *anlik = nullptr,
                                  AyarKaydi::HucreKaydi *kayit = nullptr);

// Layouts 1 and 2, which can neither be deleted nor lose fields.
bool StandartForm(int formID);
// Deletes the layout row (its field rows stay). False on failure.
bool OptikFormSil(Db &db, int formID);

struct AUForm
{
    int formID = 0;
    QString formAdi;
};

// The open-ended forms of the exam by FormID (none when the exam has no such table yet).
QList<AUForm> AUFormlari(Db &db);
// The key of the open-ended form of that exact name; 0 when there is none.
int AUFormID(Db &db, const QString &formAdi);
// The name of an open-ended form; none when it does not exist.
std::optional<QString> AUFormAdi(Db &db, int formID);
// The stored open-ended link of a layout (0 when empty); none when the layout row is missing.
std::optional<int> SeciliAUID(Db &db, int optikFormID);

} // namespace OptikFormIslemleri
