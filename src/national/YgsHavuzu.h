#pragma once

// The national-results pool's records as the pool windows list, change and fill them. The pool
// (table YgsSonuc, one record per key) is opened by the caller (YgsSonucModule::YgsSonucAc);
// these routines take its connection.

#include "core/AyarKaydi.h"
#include "national/OsymSorgusu.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Db;
class DbRow;

namespace YgsSonucModule {

// The 24 columns of a pool grid row (index 0 = column 1, the mark; index 23 = column 24, the
// password, which stays in memory for the window and is never printed).
enum HavuzSutunu {
    kIsaret = 1,
    kTcKimlikNo = 2,
    kAdi = 3,
    kSoyadi = 4,
    kIlkDers = 5,  // D, Y, N of Türkçe, Sosyal, Matematik, Fen: kIlkDers + 3 * ders
    kIlkPuan = 17, // YGS1 to YGS6: kIlkPuan + i - 1
    kAyrac = 23,
    kOsymSifre = 24,
    kSutunSayisi = 24
};
using HavuzSatiri = QStringList;
// The place of a column in a HavuzSatiri.
constexpr qsizetype hucre(int sutun)
{
    return sutun - 1;
}

// The browser's filters: prefix matches, case-blind in the Turkish alphabet.
struct HavuzFiltresi
{
    QString tcKimlikNo, adi, soyadi;
};

// The LIKE pattern of a filter text: trimmed, "'" searched as "`", "%", "_" and "\" matching
// themselves (escape character "\"), and "%" appended. Empty for a blank text.
QString likeDeseni(const QString &text);

// The active exam's database, read-only, or nullptr when it is missing.
std::unique_ptr<Db> aktifSinavOku();

// The national-exam password of the active exam's student with this identity number ("" when
// no student has it or exam is nullptr).
QString ogrenciOsymSifresi(Db *exam, const QString &tc);

// Columns 2 to 24 of a row from a pool record (column 1 is left as it is in row): the key,
// names, counts as whole numbers, nets "0,00", scores "0,000", a null number as an empty cell;
// column 24 the exam student's password, or empty when no student has the key.
void satirDoldur(HavuzSatiri &row, const DbRow &record, Db *exam);
// A new row, marked "0" and filled from the record.
HavuzSatiri yeniSatir(const DbRow &record, Db *exam);

// Every record matching the filters, sorted by key; ok false on a database failure.
QList<HavuzSatiri> YgsSonucListele(Db &pool, const HavuzFiltresi &filter, Db *exam, bool *ok = nullptr);
// The record under a key.
std::optional<DbRow> kayitBul(Db &pool, const QString &tc);
// Deletes the record under a key (nothing there is no failure).
bool kayitSil(Db &pool, const QString &tc);
// Writes a query's result under the key (adds the record when missing); OsymSifre and other
// columns stay. One transaction.
bool sonucYaz(Db &pool, const QString &tc, const OsymSonuc &sonuc);

// A score as the pool windows show it: "000.000" or "0.000" with a decimal comma.
QString puanMetni(const QVariant &value, bool leadingZeros = false);
// A net "0.00" with a decimal comma.
QString netMetni(const QVariant &value);

// One record as the editor writes it.
struct HavuzKaydi
{
    QString tc, adi, soyadi;
    std::array<int, 4> dogru{}, yanlis{}; // Trk, Sos, Mat, Fen
    std::array<double, 4> net{};
    std::array<double, 6> puan{};
    std::array<qint32, 6> sira{};
};
// The editor's save: eskiTc the key the record was opened under (empty: new record). A new key
// already in use is refused; a changed key renames the record, keeping OsymSifre.
//
// With `anlik` (the editor as it was filled from the stored record, AyarKaydi) the save of a
// stored record writes only the values the screen changed since; a value the file changed
// meanwhile to another one is refused (Cakisti), and a record the file no longer holds is not
// made again (Silinmis): nothing is written. `kayit` tells what the file holds.
enum class KayitSonucu { Yazildi, Kullanilmis, Hata, Cakisti, Silinmis };
KayitSonucu kaydiYaz(Db &pool, const QString &eskiTc, const HavuzKaydi &k,
                     const AyarKaydi::HucreAnlik *anlik = nullptr, AyarKaydi::HucreKaydi *kayit = nullptr);
// A record's values as the editor's save compares them, keyed by their YgsSonuc column: the
// texts the editor shows (counts as whole numbers, nets "0,00", scores "0,000").
AyarKaydi::Hucreler Degerler(const HavuzKaydi &k);
// A stored record as the editor holds it (a null number as 0).
HavuzKaydi havuzKaydi(const DbRow &r);
// The name of a value as the editor shows it ("Adı", "Türkçe Doğru", "YGS-1 Puanı").
QString DegerAdi(const AyarKaydi::Anahtar &a);

// The editor's conversions: a count box read as a whole number (halves to even, "7a" is 7);
// a score box "312,456" (or with "_" prompts, read up to the first) as 312.456.
int sayiKutusu(const QString &text);
double puanKutusu(const QString &text);
// The net of two count boxes as the editor shows it ("7a"/"2" gives "6,50").
QString netKutusu(const QString &dogru, const QString &yanlis);

// The transfer of marked grid rows into the pool: all or nothing.
struct AktarimSonucu
{
    bool ok = false;
    int isaretli = 0;      // the marked rows handled
    int yazilan = 0;       // the records written
    QStringList kimliksiz; // marked rows without an identity number, not written: "Ad Soyad"
    int hataliSatir = 0;   // the grid row (from 1) that could not be written, 0 when none
    QString hataliAnahtar;
    QString neden; // for the user: why that row could not be written
};
AktarimSonucu YgsHavuzunaAktar(Db &pool, const QList<HavuzSatiri> &rows, bool withScores);
// The closing box of a transfer that was carried out: the records written, then the marked rows
// left out for want of an identity number, by name.
QString AktarimMesaji(const AktarimSonucu &s);

} // namespace YgsSonucModule
