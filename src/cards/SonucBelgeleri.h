#pragma once

// The logic of the result-documents window: the class grid and the student grid every report
// card reads (SonucBelgesiKaynak), their loaders and sort, the choice of a card designer by card
// kind and exam type, the page-option rule and the card PDFs for the parents' e-mail.
//
// Class grid SpSinif, 5 columns: 1 tick, 2 class label (level and branch without separator),
// 3 level, 4 branch (both trimmed, a missing value empty; hidden), 5 number of students of the
// class (hidden). Student grid SpOgrenci, 9 columns: 1 tick, 2 class, 3 number (a number cell),
// 4 name, 5 surname, 6 identity number, 7 OgrenciID (a number cell, hidden), 8 parent e-mail
// without CR/LF, 9 the path of the student's card PDF while an e-mail run holds it (hidden).

#include "core/SpreadModel.h"
#include "reports/SonucListesi.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Db;
class RunProgress;
class Report;

namespace Karne {

// Columns of the student grid; the first seven lie where the result list's grid holds them, so
// both share its sort.
enum OgrenciSutunu {
    SutunTik = SonucListesi::SutunTik,
    SutunSinif = SonucListesi::SutunSinif,
    SutunNumara = SonucListesi::SutunNumara,
    SutunAd = SonucListesi::SutunAd,
    SutunSoyad = SonucListesi::SutunSoyad,
    SutunTCKimlikNo = SonucListesi::SutunTCKimlikNo,
    SutunOgrenciID = SonucListesi::SutunOgrenciID,
    SutunEPosta = 8,
    SutunPdfYolu = 9,
    OgrenciSutunSayisi = 9
};

// The five card kinds of the window, in its order.
enum class KartTuru { DuzTest, DuzDers, DuzKonuluTest, DuzKonuluDers, MatbuKonulu };

// The caption of a card kind ("Sonuç Belgesi - Düz Form - Test", ...).
QString kartTuruBasligi(KartTuru tur);

// The object name of the designer of a card kind for an exam type (1 YGS, 2 LYS). For printing
// a YGS exam's "Konu Analizli - Ders" card is the coloured one when the marker file Ruk.ini lies
// in the program folder; the PDFs for e-mail always use the plain one.
enum class Amac { Yazdir, Pdf };
QString tasarimAdi(KartTuru tur, int sinavTuru, bool rukVar, Amac amac);
// Whether the marker file Ruk.ini is in the program folder (only its presence counts).
bool rukVar(const QString &programYolu);

// The page options "Her Sayfada 1 Öğrenci" / "Her Sayfada 2 Öğrenci": whether they can be
// changed and whether one per page is selected.
struct SayfaSecenegi
{
    bool etkin = true;
    bool bir = true;
    bool operator==(const SayfaSecenegi &) const = default;
};
// At load and on an exam change: an LYS exam always prints one student per page.
SayfaSecenegi yuklemedeSayfaSecenegi(int sinavTuru, SayfaSecenegi simdiki);
// On choosing a card kind of a YGS exam: the plain test card leaves the choice free (keeping the
// selected option), every other kind prints one per page. An LYS exam keeps what it has.
SayfaSecenegi kartTuruSecildi(int sinavTuru, KartTuru tur, SayfaSecenegi simdiki);

// Columns, headers, cell kinds and hidden columns of the two grids (no rows).
void sinifKolonlariniKur(SpreadModel &grid);
void ogrenciKolonlariniKur(SpreadModel &grid);

// Fills the class grid: one ticked row per class of the exam's students with its size. False
// (the grid empty) when a read failed; db.lastError() says why.
bool SiniflariYukle(Db &db, SpreadModel &spSinif);
// Fills the student grid with the students of every ticked class, class by class, each class by
// number, name, surname and identity number; every row ticked. False (the grid empty) when a
// read failed. With a progress the rows laid are counted, and a stop leaves the grid empty.
bool OgrencileriYukle(Db &db, const SpreadModel &spSinif, SpreadModel &spOgrenci,
                      RunProgress *progress = nullptr);
// Sorts the student grid by the window's options; the ticks move with their rows.
void SonucTablosuSirala(SpreadModel &spOgrenci, SonucSiralama secenek, bool sinifaGore);

// Rows whose column 1 text is exactly "1".
int seciliSatirSayisi(const SpreadModel &grid);
// Ticked rows that hold a parent e-mail address: the students whose cards can go out by e-mail.
int ePostaliSeciliSayisi(const SpreadModel &grid);

// One card PDF for the bulk e-mail window: display name, parent e-mail, file path, subject.
struct EPostaSatiri
{
    QString ad;
    QString adres;
    QString dosya;
    QString konu;
    bool operator==(const EPostaSatiri &) const = default;
};

// The file of a card PDF in the folder, named by core/KarneDosyalari: "<row>_<dd.MM.yyyy>_<exam
// number>.PDF", blanks removed from the name.
QString pdfDosyaAdi(const QString &klasor, int satir, const QDate &sinavTarih, int sinavKod);
// "<name> <surname>'in YGS Sınav Sonucu" (LYS for an LYS exam).
QString ePostaKonusu(const QString &adSoyad, int sinavTuru);

// The card PDF run: for every ticked student with a parent e-mail, the student becomes the only
// ticked row, a fresh designer (uret) makes the card and yaz writes its pages into the file; the
// user's ticks are back at the end. Column 9 holds each written file's path afterwards (the
// caller clears it when the e-mail run is over). With a progress the cards are a step of their
// own (kPdfAdimi), counted by the students whose card was made; its "Durdur" ends the run before
// the next card, with the files written so far deleted, column 9 empty and no row to send.
inline const QString kPdfAdimi = QStringLiteral("Sonuç Belgelerinin Hazırlanması");
struct PdfIsi
{
    QString klasor; // the folder of the files (created when missing)
    QDate sinavTarih;
    int sinavKod = 0;
    int sinavTuru = 1;
    std::function<std::unique_ptr<Report>()> uret;
    std::function<bool(const Report &, const QString &path)> yaz;
    RunProgress *ilerleme = nullptr;
};
struct PdfSonucu
{
    QList<EPostaSatiri> satirlar;  // one per written PDF, in grid order
    QStringList hazirlanamayanlar; // "Numara Ad Soyad" of each student whose card or file failed
    QStringList dosyalar;          // the files written
    bool durduruldu = false;       // the step's "Durdur": nothing stands to send
};
PdfSonucu KarnePdfleriHazirla(SpreadModel &spOgrenci, const PdfIsi &is);
// Empties column 9 and deletes the files of a run that lie in the program's card folder, on a
// thread of their own (KarneDosyalari::sil).
void PdfleriTemizle(SpreadModel &spOgrenci, const QStringList &dosyalar);

} // namespace Karne
