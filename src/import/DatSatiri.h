#pragma once
// One reader line turned into a student's values and answer strings, before anything is
// written. The mapper never fails on any input: what cannot be stored (a value longer than
// its column, a student number out of range, a control character in a stored field) is
// reported as a fault of the line; short and empty lines are no fault.
#include "import/OptikDuzen.h"

#include <QList>
#include <QString>

namespace DatSatiri {

// What a line is read against: the exam and the file's row.
struct Baglam
{
    int sinavTuru = 1;      // 1 YGS, 2 LYS
    int kitapcikSayisi = 1; // booklets of the exam
    int sinavGrubu = 0;     // exam-group index of the file's row
    QString dosyaSinifi;    // class of the file's row, trimmed; "" = each sheet's own
};

struct DersCevabi
{
    int dersId = 0;
    QString cevaplar;
};

// Values of one line, named after the columns they go to.
struct Degerler
{
    qint64 Numara = 0;
    QString numaraAlani; // the field as read, kept for the report when it is out of range
    bool numaraGecersiz = false;
    QString Ad;
    QString Soyad;
    QString Sinif;
    QString Sube;
    QString TCKimlikNo;
    QString Cinsiyet;
    QString CepTelefon;
    QString OkulAd;
    QString VeliCepTelefon;
    int kitapcik = 1;
    bool kitapcikYok = true;
    QList<DersCevabi> cevaplar; // in layout order; a later row of the same subject stands
};

// The missing-booklet flag as every writer stores it in Cevaplar.KitapcikYok: a Yes/No column,
// Yes = -1, No = 0 (the way the database layer binds a Boolean).
constexpr qint64 KitapcikYokDegeri(bool yok)
{
    return yok ? -1 : 0;
}

struct Hata
{
    int satir = 0; // 1-based line number
    QString alan;  // the column or field concerned
    QString neden; // plain Turkish reason
};

// The subjects a file of an exam group carries (YGS: 1-4; LYS groups 0-4: 5-6, 7-9, 10-11,
// 12-14, 15; any other group: none).
QList<int> AlinanDersler(int sinavTuru, int sinavGrubu);

// The exam group a sheet says it is of, in its "SINAV GRUBU" field: the reader writes the test's
// number there (1 YGS, 2 to 6 LYS-1 to LYS-5, as on the answer-key line). The field trimmed must
// be that number alone; 0 when it is empty, not on the layout or holds anything else (no group).
int SayfaninTesti(QStringView alan);
// The test of a file's row: YGS in a YGS exam, LYS-1 to LYS-5 by the row's group index; 0 for
// an index outside them.
int DosyaninTesti(int sinavTuru, int sinavGrubu);
// The group a test is known by in the import's boxes: "YGS", "LYS-1" to "LYS-5".
QString GrupAdi(int test);
// The test a line's sheet names when it is not that of its file's row: such a sheet must not be
// read with the row's subjects. 0 when the sheet names no group or the row's own.
int BaskaGrubunTesti(QStringView satir, const OptikDuzen::Duzen &duzen, const Baglam &baglam);

// The booklet of a sheet from its booklet field: the letter "A" + n - 1 of one of the exam's
// `kitapcikSayisi` booklets (at most 10) gives n; anything else (blank, a letter past the exam's
// booklets, another mark) booklet 1 with the missing flag.
struct KitapcikBilgisi
{
    int no = 1;
    bool yok = true;
};
KitapcikBilgisi KitapcikOku(QStringView alan, int kitapcikSayisi);
// The letter of a booklet the sheet is marked with that the exam does not have: one of the ten
// booklets "A" to "J" past the exam's `kitapcikSayisi`. A null QChar for any other field (one of
// the exam's booklets, blank, another mark).
QChar SinavdaOlmayanKitapcik(QStringView alan, int kitapcikSayisi);

// A line of blanks only (the reader's control characters read as blanks): no sheet.
bool BosSatir(QStringView satir);
// Where the last field a line of this context is read from starts: the largest start of the
// ticked, placed rows of standard fields and of the subjects the file's exam group takes; 0 when
// there is none. A line shorter than that lacks whole fields.
int SonAlanBaslangici(const OptikDuzen::Duzen &duzen, const Baglam &baglam);

// Maps a line. Identity number: the field, trimmed; the student number as text when empty.
Degerler SatiriCoz(QStringView satir, const OptikDuzen::Duzen &duzen, const Baglam &baglam);
// The faults of mapped values against the columns they are stored in; satirNo goes into each.
QList<Hata> DegerleriDenetle(const Degerler &d, int satirNo);
// The numeric value of the student-number field: its leading number with blanks ignored;
// false when that number lies outside the column's range.
bool NumaraOku(QStringView alan, qint64 &numara);

// A name field as stored: given names and surname (a "SOYADI ADI" field gives the surname
// first), the reader's digits turned into letters.
void AdlariOku(QStringView alan, bool soyadOnce, QString &ad, QString &soyad);
// A class field as stored (the class letter to its level) and a branch field as stored.
QString SinifOku(QStringView alan);
QString SubeOku(QStringView alan);
// Splits a name field: part 0 the given names, 1 the surname. Given-names-first the last
// blank of the name (the field without the blanks around it) divides them, surname-first the
// first one; every letter stays in one of the parts. A name without a blank gives the field
// itself.
QString AdSoyadParcala(const QString &text, int parca, bool soyadOnce);
// Turkish letters the reader writes as digits: 1 Ç, 2 Ğ, 3 İ, 4 Ö, 5 Ş, 6 Ü; apostrophes go.
QString OptikCharToTurChar(const QString &text);
// Class letters to levels: A 10, B 11, C 12, H stays H; any other text unchanged.
QString SinifKoduCevir(const QString &text);

} // namespace DatSatiri
