#pragma once

// The answer-key grid of one test: the cells the answer-key window shows and what happens to
// them, without any window. The grid is a SpreadModel with 18 columns; rows 1 and 2 are header
// rows inside the grid, question rows start at row 3. Every operation addresses cells by the
// column numbers below, so the load, the edits and the save agree on them.
//
// Two booklet panels stand side by side: the first (columns 7 to 9) and the second (columns 10
// to 12) each show the booklet chosen in its chooser in row 1 ("Kitapçık A" ...). The second
// chooser is empty when the exam has one booklet.
//
// The save is one transaction: a failure leaves every table as it was and the grid untouched;
// the hidden topic and key-row columns (4, 9, 12) take their new values only after the commit.
// Key rows are found by question and booklet, never by the numbers in columns 9 and 12.

#include "core/AnahtarYerleri.h"
#include "core/AyarKaydi.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class Db;
class SpreadModel;

namespace AnahtarIzgarasi {

enum Sutun : int {
    SUT_DERS_AD = 1,
    SUT_SIRA = 2,
    SUT_KONU_AD = 3,
    SUT_KONU_ID = 4,
    SUT_SORU_TURU = 5,
    SUT_SORU_TURU_ID = 6,
    SUT_SIRA1 = 7,
    SUT_CEVAP1 = 8,
    SUT_CEVAPID1 = 9,
    SUT_SIRA2 = 10,
    SUT_CEVAP2 = 11,
    SUT_CEVAPID2 = 12,
    SUT_SORU_ID = 13,
    SUT_ONCEKI_TOPLAM = 14,
    SUT_KAZANIMLAR = 15,
    SUT_KAZANIM_ETIKET = 16,
    SUT_DERS_ID = 17,
    SUT_ACIK_UCLU = 18,
    SUTUN_SAYISI = 18
};

constexpr int ILK_SORU_SATIRI = 3;

// The exam context the grid works in (taken from the globals by the window).
struct SinavBilgisi
{
    int sinavTuru = 1;
    int kitapcikSayisi = 1;
    int secenekSayisi = 5;
};

// The question number: the exam type, the subject as two digits and n as three (YGS subject 1,
// question 1 is 101001).
qint64 SoruNo(int sinavTuru, int dersID, int n);

// "A" up to the exam's last option letter, then "X" and "İ".
QStringList CevapListesi(int secenekSayisi);

// The completion of a typed topic name: the found name and the edit selection that covers
// its part beyond what was typed.
struct Tamamlama
{
    bool bulundu = false;
    QString metin;
    int selStart = 0;
    int selLength = 0;
};

enum class KonuSonucu { Bos, Var, Eklendi, Hata };

class Izgara
{
public:
    Izgara(SpreadModel &model, SinavBilgisi sinav);

    SpreadModel &model() const { return m_m; }
    const SinavBilgisi &sinav() const { return m_sinav; }
    void setSinav(SinavBilgisi sinav) { m_sinav = sinav; }

    // The layout: 18 columns, the two header rows, hidden and locked columns, colours.
    void Duzenle();
    // The captions of the shown columns as column headers (the grid shows none; its captions
    // are its first two rows), so that a screen reader names the column of every cell; the
    // booklet panels' captions name the booklet their chooser shows.
    void SutunBasliklariniYaz();

    // ---- Booklet choosers (row 1, columns 7 and 10) -------------------------------------
    // The items "Kitapçık A" ... of every booklet but `atla` (0: none); the first is selected.
    void KitapcikListesiniHucreyeYaz(int col, int atla);
    // Both choosers: A and B shown; with one booklet the second stays empty.
    void KitapcikBasliklariniHazirla();
    // The booklet a chooser shows (the last letter's code - 64), 0 when it is empty.
    int BasliktakiKitapcik(int col) const;
    // Selects booklet k in a chooser; nothing while the remembered second booklet is 0.
    void BaslikKitapciginiSec(int col, int k);
    // The second panel's booklet at the last load (0 with one booklet).
    int hatirlananKitapcik = 0;

    // ---- Rows and lists -----------------------------------------------------------------
    // The question rows of a test's main subjects; false when the database cannot be read.
    bool SatirlariKur(Db &db, Db *ana, int testID);
    // The topic lists of a row (columns 3 and 4), cached per subject.
    bool DersKonulariniYukle(Db &db, int row, int dersID);
    // The question-type lists of a row (columns 5 and 6), read once per build.
    void SoruTurleriniYukle(Db *ana, int row);
    void KonuOnbelleginiTemizle() { m_konuDersID = 0; }
    int SoruSatirSayisi() const;

    // Fills the built rows with the stored key of the two shown booklets.
    bool Yukle(Db &db);

    // ---- Editing --------------------------------------------------------------------------
    // The open-ended switch: ticked, both answer cells become text cells (texts kept);
    // unticked, letter lists again (texts cleared). Column 16 is locked on open-ended rows.
    void AcikUcluAyarla(int row, bool acik);
    // A question cell changed (rows 3 and below): the second-panel position swap, the copy of a
    // booklet-A answer into column 11, the question-type id following its name.
    void HucreDegisti(int row, int col, bool bKitapcigiDoldur);
    // The swap after column 10 of `row` changed; false when no other row held the position.
    bool SiraDegistir(int row);
    // Does a key typed in an answer cell move to the row below?
    bool IlerlemeliMi(int row, int col, int key) const;
    // Completes a typed topic name from the row's topic list.
    Tamamlama KonuTamamla(int row, const QString &yazilan) const;
    // Creates the topic typed in column 3 when the subject has none of that name and rebuilds
    // the topic lists of every row of the subject.
    KonuSonucu KonuOlustur(Db &db, int row);

    // ---- Save ----------------------------------------------------------------------------
    // Writes what the officer changed in the shown booklets since the grid was filled (Yukle),
    // cell by cell (AyarKaydi), and, with `turet`, derives booklets 2..n from the first panel.
    // One transaction; false leaves the database as it was, `hata` then holds the database's
    // detail. A value the file changed meanwhile to another value than the screen's is refused:
    // nothing is written, `cakisanlar` names the values and the grid shows the file's; `hata` is
    // empty then. The grid takes every value only the file changed.
    // Through SonucDurumu::Kaydet: `sonuclarEskidi` tells whether the save made the
    // exam's results old.
    // A booklet the save would leave with two questions of a subject at one place, or one at a
    // place outside 1 to the subject's count (YerleriDenetle), is refused: nothing is written,
    // `yerReddi` names them and `hata` is empty; the grid keeps the officer's values.
    bool Kaydet(Db &db, int testID, bool turet, QString *hata = nullptr, bool *sonuclarEskidi = nullptr,
                QList<AyarKaydi::CakisanAyar> *cakisanlar = nullptr, QString *yerReddi = nullptr);

    // The stored key of the grid's subjects in every booklet of the exam, as the window loads it:
    // false when the file cannot be read; else `uyari` names the questions out of place (empty
    // when there are none), so the officer sees what the scoring run would refuse.
    bool YerleriOku(Db &db, QString &uyari) const;

    // The grid's values as the save compares them, and the file's values of the same cells.
    AyarKaydi::Hucreler EkranDegerleri() const;
    bool DosyaDegerleri(Db &db, AyarKaydi::Hucreler &d,
                        QMap<QPair<qint64, int>, QString> *cevapIDleri = nullptr) const;

private:
    void cevapHucresi(int row, int col, bool metin);
    int soruSatiri(qint64 soruID) const;
    void degerAl(int row, const AyarKaydi::Anahtar &k, const QString &v);
    QString gorunen(int row, const AyarKaydi::Anahtar &k) const;
    QString DegerAdi(int row, const AyarKaydi::Anahtar &k) const;
    QList<int> dersler() const;
    AyarKaydi::HucreAnlik m_anlik;
    int sayi(int row, int col) const;

    SpreadModel &m_m;
    SinavBilgisi m_sinav;
    int m_konuDersID = 0;
    QStringList m_konuAdlari, m_konuIDleri;
    bool m_turlerYuklu = false;
    QStringList m_turAdlari, m_turIDleri;
};

// The check every writer of key rows asks before its write stands (the grid's save and the
// workbook through it, the copy from another exam, the reader's key lines, the open-ended key):
// the key's places within `kapsam` as the writer leaves them (AnahtarYerleri::Reddi, in the words
// "Cevap anahtarı kaydedilmedi"), read inside its transaction after it wrote. False when the file
// cannot be read; otherwise `reddi` is the refusal naming every question out of place, empty when
// there is none. A writer that gets a refusal rolls its write back and shows it ("DİKKAT").
bool YerleriDenetle(Db &db, const AnahtarYerleri::Kapsam &kapsam, QString &reddi);

} // namespace AnahtarIzgarasi
