#pragma once

// The result lists with each student's correct, wrong and net counts beside the scores, on the
// list frame of SonucListesiRaporu (the result-list window's grid and choices):
//
//   arSinavListeTumTestlerPuanlar      YGS, the four tests, one line per student
//   arSinavListeTumDerslerPuanlar      YGS, ten subjects in four sub-lines under the tests
//   arSinavListeTumTestlerPuanlarLYS   LYS, eleven subjects under the five tests, with the
//                                      open-ended counts merged into correct and wrong
//   arSinavListeTumDerslerPuanlarLYS   LYS, fourteen subjects (Felsefe Grubu's parts)
//
// One report class (NetListesiRaporu) builds all four from a NetListesi::Tasarim: which
// grid column feeds which field, the captions and the geometry in twips. A list's footer
// averages every net, the total net and every score over the lines (the engine's average,
// which leaves empty cells out).

#include "reports/SonucListesiRaporu.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace NetListesi {

// A subject: its correct, wrong and net fields, the grid column of its correct count (wrong and
// net follow), its footer average and, for the merge, its open-ended grid column (0: none);
// the subject it shows (a place of a subject the exam does not have prints blank).
struct Ders
{
    QString dogru, yanlis, net, ortalama;
    int kolon = 0;
    int acikUcluKolon = 0;
    int dersId = 0;
};

// A score type: its score, class-rank and institution-rank fields, the grid column of the
// score (the ranks follow) and its footer average.
struct Puan
{
    QString puan, snf, krm, ortalama;
    int kolon = 0;
};

// A column band: a caption over three sub-captions, and lines of cells below, each line one
// subject or score type (an index into the list's subjects or score types; -1: empty).
struct Bant
{
    int left = 0;
    int width = 0;
    QString etiket;  // the caption label's name
    QString tasarim; // the designed caption
    QString sablon;  // the caption from the database: {D<DersID>} and {P<PuanTipID>} become names
    int baslikTop = 0;
    int baslikYukseklik = 0;
    int genislikler[3] = {};
    QStringList altBasliklar;
    QList<int> satirlar;
};

struct Tasarim
{
    QString ad;
    QString baslik; // the preview's title; empty: "<ad> (ActiveReport)"
    int sayfaNoSol = 13750;
    int kolonBaslikTop = 1700;
    int adBaslikYukseklik = 0;
    int altBaslikTop = 0;
    int adYerleri[6][2] = {};
    int telefonsuzYerler[5][2] = {}; // the five name columns when no phone is shown
    int ogrenciCepKolonu = 0;
    int veliCepKolonu = 0;

    int detayYukseklik = 0;
    int adAlanYukseklik = 0;
    int dersSatirYukseklik = 0;
    QList<int> puanSatirTop, puanSatirYukseklik;
    QString puanOnEki = QStringLiteral("Fld"); // detail controls of scores: prefix + field

    QList<Ders> dersler;
    QList<Bant> dersBantlari;
    QList<int> puanTipleri; // PuanTipID of each score
    QList<Puan> puanlar;
    QList<Bant> puanBantlari;

    QString toplamAlan, toplamOrtalama;
    int toplamKolonu = 0;
    int toplamSol = 0, toplamGenislik = 0, toplamBaslikTop = 0, toplamBaslikYukseklik = 0;

    int altlikYukseklik = 0;
    QString ortalamaEtiketi;
    int ortalamaEtiketGenislik = 0, ortalamaYukseklik = 0; // label and total-net average
    int ortDersYukseklik = 0;                              // a net average; line n at 200 + n × this
    QList<int> ortPuanTop, ortPuanYukseklik;               // score averages per line
};

Tasarim YgsTestTasarimi();
// Ten subjects, 55 fields: SiraNo to Telefon, 18 score and rank fields, 30 subject fields and
// TopNet (6 + 18 + 30 + 1; a count of 58 for this list is a slip).
Tasarim YgsDersTasarimi();
Tasarim LysTestTasarimi();
Tasarim LysDersTasarimi();

// The open-ended merge of a subject's counts: the correct text is the correct count less the
// open-ended correct part, "+", that part; the wrong text the wrong count, "+", the open-ended
// wrong part; trailing "+" dropped. The open-ended cell holds "<correct>@<wrong>"; a missing
// part is empty and a text that is no number counts as 0.
std::pair<QString, QString> AcikUcluBirlestir(const QString &dogru, const QString &yanlis,
                                              const QString &acikUclu);

} // namespace NetListesi

class NetListesiRaporu : public SonucListesiRaporu
{
public:
    NetListesiRaporu(const NetListesi::Tasarim &tasarim, const SonucListesiKaynak &kaynak);

protected:
    QList<int> puanTipleri() const override;
    void puanBasliklariniYaz(const QHash<int, QString> &adlar) override;
    void ekBasliklariOku(Db &db) override;
    void telefonKolonunuKur(bool ogrenci, bool veli) override;
    void satirAlanlari(int satir) override;
    void ReportStart() override;

private:
    void baslikBlogu();
    void bantKur(const NetListesi::Bant &b, bool puan);

    NetListesi::Tasarim m_t;
    QHash<int, QString> m_puanAdlari;
};

class arSinavListeTumTestlerPuanlar : public NetListesiRaporu
{
public:
    explicit arSinavListeTumTestlerPuanlar(const SonucListesiKaynak &kaynak);
};

class arSinavListeTumDerslerPuanlar : public NetListesiRaporu
{
public:
    explicit arSinavListeTumDerslerPuanlar(const SonucListesiKaynak &kaynak);
};

class arSinavListeTumTestlerPuanlarLYS : public NetListesiRaporu
{
public:
    explicit arSinavListeTumTestlerPuanlarLYS(const SonucListesiKaynak &kaynak);
};

class arSinavListeTumDerslerPuanlarLYS : public NetListesiRaporu
{
public:
    explicit arSinavListeTumDerslerPuanlarLYS(const SonucListesiKaynak &kaynak);
};

namespace SonucListesiTasarimcilari {
// Registers the four lists of this file.
void NetListeleriniKaydet();
} // namespace SonucListesiTasarimcilari
