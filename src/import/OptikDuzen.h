#pragma once
// The reader line and its layout: where each field stands on a fixed-width line, the rules of
// the thirteen standard fields, cutting a field out of a line, the two checks a layout must
// pass before a transfer, and loading and saving the positions of the exam's layout.
//
// A reader line counts positions from 1; a field covers its start to its end, both included.
// A field's value is the text at those positions exactly as the line holds it: blanks belong
// to it, a line that ends inside the field gives what exists, one that ends before the start
// gives "", and a field whose start or end is 0 or less is not on the sheet and reads "".
#include <QList>
#include <QString>

class Db;

namespace OptikDuzen {

// Field numbers of the standard fields; every other name is a subject field (Ders).
enum AlanNo {
    OkulKodu = 1,
    OgrenciNo = 2,
    AdiSoyadi = 3,
    SoyadiAdi = 4,
    Sinif = 5,
    Sube = 6,
    Kitapcik = 7,
    Girmedi = 8,
    Cinsiyet = 9,
    DogumTarihi = 10,
    CepTelefonu = 11,
    TCKimlikNo = 12,
    SinavGrubu = 13,
    Ders = 14,
};

// The name of a standard field (1 to 13); "DERS" for any other number.
QString AlanAdiGetir(int alanNo);
// The field number of a name (Turkish upper case, trimmed, compared with the thirteen names);
// Ders (14) when it is none of them.
int AlanNumarasiBul(const QString &ad);
bool IsDersField(const QString &ad);
// The maximum length text of a standard field by number ("1 (A-B-C-D)" for the booklet);
// "" for a subject field.
QString StandartMaxUzunluk(int alanNo);
// The leading number of a cell text: blanks before it skipped, 0 when it begins with none.
int BasSayi(const QString &text);

// One row of the layout grid.
struct Satir
{
    bool aktif = true;  // the tick: an untouched field is read, a cleared one is not
    QString ad;         // AlanAd, trimmed
    QString baslama;    // start, as the cell holds it
    QString bitis;      // end, as the cell holds it
    QString uzunluk;    // length shown
    QString maxUzunluk; // maximum length text
    int formId = 0;
    int alanId = 0;
    int dersId = 0;
};

enum class Donus { Deger = 1, Baslama = 2, Bitis = 3, Uzunluk = 4 };

// The layout of a transfer: the grid's rows in order.
class Duzen
{
public:
    Duzen() = default;
    explicit Duzen(QList<Satir> satirlar);
    const QList<Satir> &satirlar() const { return m_satirlar; }

    // The field named `ad` in the line: the first ticked row of that name (Turkish upper case,
    // trimmed) gives the value, its start, end or length as digits. "" when there is no such
    // row, its start or end is not a whole number or the length is negative.
    QString AlanBilgiOku(QStringView satir, const QString &ad, Donus donus = Donus::Deger) const;
    // The same for a standard field by number; "" for 14.
    QString BilgiOku(QStringView satir, int alanNo, Donus donus = Donus::Deger) const;
    // A standard field's value (1 to 13) as BilgiOku gives it, seen in the line without a copy:
    // for a field read from every line of a file.
    QStringView BilgiGorunumu(QStringView satir, int alanNo) const;
    // True when a ticked row is named exactly "SOYADI ADI". An unticked one counts as absent:
    // the names are then read from "ADI SOYADI" (otherwise every name would be empty).
    bool SoyadAdAlaniVarmi() const;
    // The largest start or end of the rows (the width of the character strip).
    int EnBuyukKonum() const;

    // A ticked subject row placed on the line (start and end from 1 on, the end not before the
    // start), with its leading numbers read once.
    struct CevapAlani
    {
        int dersId = 0;
        int bas = 0;
        int son = 0;
        int enFazla = 0; // the leading number of the maximum length
    };
    const QList<CevapAlani> &cevapAlanlari() const { return m_cevapAlanlari; }

private:
    struct Konum
    {
        bool gecerli = false; // start and end are whole numbers
        qint64 bas = 0;
        qint64 son = 0;
    };
    QList<Satir> m_satirlar;
    QList<Konum> m_konumlar; // per row, read once: a line reads many fields
    QList<CevapAlani> m_cevapAlanlari;
    // Row index per field number 1..13 (first ticked row of the name), -1 when none.
    int m_standart[14];
    bool m_soyadAd = false;
};

// The result of a check: passed, or the message box to show.
struct Kontrol
{
    bool gecti = true;
    int satir = 0; // the failing grid row (1-based)
    QString metin;
    QString baslik;
};
// A row fails when it is placed (start or end above 0) and longer than its maximum.
Kontrol UzunluklariKontrolEt(const QList<Satir> &satirlar);
// A row fails when its end is below its start.
Kontrol BaslamaBitisKontrolEt(const QList<Satir> &satirlar);

// The rows of layout formId in AlanID order, every row ticked, length |end - start + 1| and
// the maximum length of each field. False when the database cannot be read.
bool ParametreleriYukle(Db &db, int formId, QList<Satir> &satirlar);
// The maximum length text of a field: a subject's question count when DersID is not 0, else
// the standard field's text, "" for any other name.
QString AlanMaxUzunlukBul(Db &db, const QString &ad, int dersId, bool *ok = nullptr);
// Writes every row's start and end (leading numbers) back into its layout row; rows whose
// AlanID no longer exists are skipped. Runs inside the caller's transaction when one is open.
[[nodiscard]] bool ParametreleriKaydet(Db &db, const QList<Satir> &satirlar);

} // namespace OptikDuzen
