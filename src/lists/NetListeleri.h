#pragma once

// The net lists of an exam: the per-test list (each student's stored counts and nets over the
// subjects of one test, with the total net), the per-subject student lists and the class
// success per subject. Everything is read from the active exam's database (Ogrenciler, Testler,
// Dersler, Cevaplar) into working grids that the windows show and the reports print; nothing
// is written. A class's students are those SinifListesi matches (trimmed level and branch, a
// missing value as empty text); every value reaches SQL bound.

#include "reports/BasariGrafigi.h"
#include "core/SinifListesi.h"

#include <QList>
#include <QString>

#include <functional>

class Db;
class RunProgress;
class SpreadModel;

namespace NetListeleri {

// ---- Subjects and tests -----------------------------------------------------------------

struct Ders
{
    int dersID = 0;
    QString ad;
    int soruSayisi = 0;
};

// The subjects of the exam type's tests: the top-level ones (no parent) or the leaves (nobody's
// parent), in the order of DersID × 100 for a top-level subject and DersID for a sub-subject,
// so sub-subjects stand at their parent's place (YGS leaves: 1, 201, 202, 203, 301, ...).
bool DersListesi(Db &db, int sinavTuru, bool yapraklar, QList<Ders> &dersler);

struct Test
{
    int testID = 0;
    QString kod, ad;
    int kacDers = 0; // the listed subjects of the test
    int kacSoru = 0; // their questions
};
// The tests of the exam type that have subjects of the kind, by TestID.
bool TestListesi(Db &db, int sinavTuru, bool yapraklar, QList<Test> &testler);
// The subjects of the kind of one test, in the subject-list order.
bool TestDersleri(Db &db, int testID, bool yapraklar, QList<Ders> &dersler);

// ---- Per-test net list --------------------------------------------------------------------

// The result grid of a test with n subjects: class, number, name, then per subject a block
// D, Y, B, N under the subject's name, then the total net ("Toplam" CR LF "Net"): 4 + 4n
// columns in two header rows. The rows are emptied.
enum TestNetSutunu { TestSutunSinif = 1, TestSutunNumara = 2, TestSutunAdSoyad = 3, TestSutunIlkDers = 4 };
// Offsets inside a subject's block.
enum TestDersSutunu { TestDersDogru = 0, TestDersYanlis = 1, TestDersBos = 2, TestDersNet = 3 };
inline int TestDersKolonu(int k)
{
    return TestSutunIlkDers + 4 * k;
} // k from 0
inline int TestToplamKolonu(int dersSayisi)
{
    return TestDersKolonu(dersSayisi);
}
void TestNetKolonlari(SpreadModel &sonuc, const QList<Ders> &dersler);

// Appends one row per student of the classes (class by class, by Numara) who took the test (holds
// an answer row of one of its subjects) with the stored counts and nets of the subjects and the
// total of the numeric nets, then sorts by total net
// descending and class text ascending. False on a database error (the rows are then emptied).
// Under `progress` a step counted by the classes, with no stop (a part of a list is no list).
bool TestNetleriniHesapla(Db &db, const QList<SinifListesi::Sinif> &siniflar, const QList<Ders> &dersler,
                          SpreadModel &sonuc, RunProgress *progress = nullptr);

// ---- Per-subject lists ---------------------------------------------------------------------

// The 13 result columns the per-subject reports read (subject position, subject, number in
// group, student number, name, class, questions, D, Y, B, net, net percentage, students).
enum SonucSutunu {
    SutunDersSira = 1,
    SutunDersAd = 2,
    SutunOgrenciSira = 3,
    SutunNumara = 4,
    SutunAdSoyad = 5,
    SutunSinif = 6,
    SutunSoruSayisi = 7,
    SutunDogru = 8,
    SutunYanlis = 9,
    SutunBos = 10,
    SutunNet = 11,
    SutunNetYuzde = 12,
    SutunOgrenciSayisi = 13,
    SonucSutunSayisi = 13
};
void SonucKolonlari(SpreadModel &sonuc);

// A ticked subject with its 1-based row in the subject grid.
struct SeciliDers
{
    int sira = 0;
    Ders ders;
};

enum class Durum {
    Tamam,
    Durduruldu, // the user stopped: the rows are emptied
    Hata,       // a database error: the rows are emptied
};

// The student rows: per subject and class, every student with a Cevaplar row of the subject (its
// first: the lowest rowid), by OgrenciID. The students and the subjects' answer rows are read in
// one statement each, whatever the number of students and subjects.
Durum OgrenciNetleri(Db &db, const QList<SeciliDers> &dersler, const QList<SinifListesi::Sinif> &siniflar,
                     RunProgress &ilerleme, SpreadModel &sonuc);

enum class ListeTuru { GenelOgrenci = 0, SinifOgrenci = 1, SinifNet = 2, SinifGrafik = 3 };

// Sorts the student rows of kind 0 (subject, net descending, class, number, name) or kind 1
// (class, subject, net descending, number, name) and numbers them within each group: a step of
// its own under `ilerleme` (kSiralamaBasligi, counted by the sort's work, SpreadModel::SortItems,
// and then by the rows numbered). A stop empties the rows: false.
inline const QString kSiralamaBasligi = QStringLiteral("Ders Netlerinin Sıralanması");
bool OgrenciNetleriniSirala(SpreadModel &sonuc, ListeTuru tur, RunProgress &ilerleme);

// The class rows: per subject and class with students with current results, the averages over
// those who take the subject (SinifListesi::DersOrtalamasiOku: column 13 their number, the net
// rounded to two decimals) and the success percentage of the rounded average net (0 when the
// subject has no questions), numbered within the subject in class order. A class none of whose
// students takes the subject follows, unnumbered, its averages and percentage SonucYok.
Durum SinifBasarilari(Db &db, const QList<SeciliDers> &dersler, const QList<SinifListesi::Sinif> &siniflar,
                      RunProgress &ilerleme, SpreadModel &sonuc);
// The chart's order: class text, then subject position.
void SinifBasarilariniSirala(SpreadModel &sonuc);

inline const QString kGrafikBasligi = QStringLiteral("Derslerin Sınıflara Göre Net Yüzde Başarı Grafiği");
// The chart of the sorted class rows: one bar set per class, the subject names along the axis; a
// class without a result in a subject has no value there (NaN: no bar).
BasariGrafigi::Veri SinifGrafigi(const SpreadModel &sonuc, const std::function<int()> &renkBileseni);

} // namespace NetListeleri
