#pragma once

// The open-ended answer key of one test: the cells the open-ended key window shows and what
// happens to them, without any window. The grid is a SpreadModel of 17 columns; rows 1 and 2 are
// header rows inside the grid, question rows start at row 3.
//
// The questions are the regions of the exam's open-ended form whose subject is a lesson of the
// test, lesson by lesson in stored order, regions in stored order. A question's SoruID is the
// question number of the answer key (exam type, DersID, n in three digits) where n is its place
// among its lesson's regions; the same number stands in both booklets. Booklet 1 is the first
// pair of panel columns (7, 8), booklet 2 the second (10, 11), whatever the choosers show.
//
// Rows are loaded by (DersID, SoruID, Kitapcik). The save is one transaction that writes what
// the officer changed since the grid was filled (core/AyarKaydi), adds the row of a question's
// booklet the file lacks, and deletes the rows of booklets 1 and 2 of a lesson's question the grid
// no longer has; other tests, other booklets and lessons without a region keep theirs.

#include "core/AyarKaydi.h"

#include <QList>
#include <QString>
#include <QStringList>

class Db;
class SpreadModel;

namespace AcikUcluAnahtar {

enum Sutun : int {
    AU_KENAR1 = 1, // two narrow locked columns at the left edge
    AU_KENAR2 = 2,
    AU_KONU_AD = 3,
    AU_KONU_ID = 4,
    AU_TUR = 5,
    AU_TUR_ID = 6,
    AU_SIRA1 = 7,
    AU_CEVAP1 = 8,
    AU_SIRA2 = 10,
    AU_CEVAP2 = 11,
    AU_SORU_ID = 13,
    AU_DERS_ID = 14,
    AU_SUTUN_SAYISI = 17
};

constexpr int AU_ILK_SATIR = 3;

struct Test
{
    int testID = 0;
    QString testAd;
};

// The tests of the exam type by TestID.
QList<Test> Testler(Db &db, int sinavTuru);

// "Kitapçık A" ... for every booklet but `atla` (0: none).
QStringList KitapcikSecenekleri(int kitapcikSayisi, int atla);

// "Tüm Kitapçıklar", then "A Kitapçığı" ... one per booklet.
QStringList KitapcikListesi(int kitapcikSayisi);

// The exam's open-ended form: SeciliAUID of the exam's layout (0 when none).
int SeciliForm(Db &db, int optikFormID);

class Izgara
{
public:
    explicit Izgara(SpreadModel &model);

    SpreadModel &model() const { return m_m; }

    // The layout: 17 columns, the two header rows, hidden columns, colours.
    void Duzenle();
    // The booklet choosers in row 1 of columns 7 and 10: with two or more booklets every booklet
    // but B, and every booklet but A; with one booklet "Kitapçık A" only and an empty second.
    void KitapcikBasliklariniHazirla(int kitapcikSayisi);

    // Builds the question rows of the test from the form: each region whose name answers a lesson
    // of the test (core/AcikUcluAlanlari, as the import reads it; a name it does not know, by the
    // subject stored with the region) is a question of that lesson, in stored order, the lessons in
    // stored order; the topic lists offer every topic of
    // the test's lessons (a name that repeats carries its lesson's name), the type lists every
    // question type of the common database (none without it). False when a read failed.
    bool SatirlariKur(Db &db, Db *ana, int testID, int formID, int sinavTuru);
    int SoruSayisi() const { return int(m_dersler.size()); }
    int testID() const { return m_testID; }

    // Fills the built rows with the stored key. False when a read failed.
    bool Yukle(Db &db);

    // A choice made in column 3 or 5: the hidden id takes the id at the chosen item's place in
    // the row's list (emptied by the blank first item).
    void SecimYapildi(int row, int col);

    // Writes what the officer changed since the grid was filled (Yukle), cell by cell
    // (AyarKaydi); false (nothing changed) on failure, `hata` then holds the engine's detail. A
    // value the file changed meanwhile to another value is refused: nothing is written,
    // `cakisanlar` names the values and the grid shows the file's; `hata` is empty then. The grid
    // takes every value only the file changed.
    // Through SonucDurumu::Kaydet: `sonuclarEskidi` tells whether the save made the
    // exam's results old. A booklet the save would leave with two questions of a lesson at one
    // place, or one outside 1 to its count, beside the multiple-choice key
    // (AnahtarIzgarasi::YerleriDenetle), is refused: nothing is written, `yerReddi` names them and
    // `hata` is empty.
    [[nodiscard]] bool Kaydet(Db &db, QString *hata = nullptr, bool *sonuclarEskidi = nullptr,
                              QList<AyarKaydi::CakisanAyar> *cakisanlar = nullptr,
                              QString *yerReddi = nullptr);

    // The grid's values as the save compares them, and the file's values of the same cells.
    AyarKaydi::Hucreler EkranDegerleri() const;
    bool DosyaDegerleri(Db &db, AyarKaydi::Hucreler &d) const;

private:
    int soruSatiri(qint64 soruID) const;
    static int sutun(const AyarKaydi::Anahtar &k);
    void degerAl(const AyarKaydi::Anahtar &k, const QString &v);
    QString DegerAdi(const AyarKaydi::Anahtar &k) const;

    SpreadModel &m_m;
    AyarKaydi::HucreAnlik m_anlik;
    int m_testID = 0;
    QList<int> m_dersler; // the lesson of each question row
    QStringList m_konuAdlari;
    QStringList m_konuIDleri;
    QStringList m_turAdlari;
    QStringList m_turIDleri;
};

} // namespace AcikUcluAnahtar
