/*
 * Builds the four printed YGS and LYS result lists from one report class driven by a layout table.
 * A design function fills a Tasarim with positions, field names, grid columns and caption bands,
 * and the NetListesiRaporu constructor turns it into controls in the page header, detail and group
 * footer. The bands hold indices into the table's subject and score lists, so those lists and the
 * bands must change together. Captions are first made with design text; ekBasliklariOku later
 * fills their templates, and it needs the score names from puanBasliklariniYaz before it runs.
 * While rows print, satirAlanlari rewrites the right and wrong counts of subjects that have an
 * open-ended column.
 */
#include "lists/SonucNetListeleri.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/INFRA.h"
#include "core/SinavDersleri.h"
#include "reportengine/ReportFit.h"
#include "scoring/PuanHesabiModule.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;
using namespace NetListesi;

namespace {

// The smallest type a caption or figure is printed in to fit its cell.

const QStringList kDersAltBasliklari = {u"Doğ."_s, u"Yan."_s, u"Net"_s};
// Same order as a band's three widths and as the puan, snf, krm cells made in bantKur: the
// position in the list ties the caption to its column.
const QStringList kPuanAltBasliklari = {u"Puan"_s, u"Snf"_s, u"Krm"_s};

// Returns the control itself, so callers go on chaining borders, summaries and formats on what
// addLabel or addField has just made.
Control &yazi(Control *c, double punto, TextAlign hiza, bool kalin = false)
{
    c->setFont(u"Arial"_s, punto, kalin).setAlignment(hiza);
    c->font.charset = 162;
    return *c;
}

// The name columns and the phone column of the YGS and of the LYS lists.
void ygsAdYerleri(Tasarim &t)
{
    // Pairs of left edge and width, each column starting where the one before it ends. Both sets
    // end at 3950 (3150 + 800 and 3300 + 650), the left edge of the first YGS subject band, so
    // dropping the phone column widens the others without moving the bands.
    const int ad[6][2] = {{0, 350}, {350, 500}, {850, 900}, {1750, 900}, {2650, 500}, {3150, 800}};
    const int telefonsuz[5][2] = {{0, 400}, {400, 600}, {1000, 1100}, {2100, 1200}, {3300, 650}};
    // Copied as one flat run of ints: 6 columns by 2 is 12, 5 by 2 is 10. A column added to either
    // table needs its count changed here too.
    std::copy(&ad[0][0], &ad[0][0] + 12, &t.adYerleri[0][0]);
    std::copy(&telefonsuz[0][0], &telefonsuz[0][0] + 10, &t.telefonsuzYerler[0][0]);
}

// The same two sets for LYS, ending at 3750 (2950 + 800 and 3100 + 650), where the LYS subject
// bands begin.
void lysAdYerleri(Tasarim &t)
{
    const int ad[6][2] = {{0, 300}, {300, 500}, {800, 800}, {1600, 850}, {2450, 500}, {2950, 800}};
    const int telefonsuz[5][2] = {{0, 400}, {400, 600}, {1000, 1000}, {2000, 1100}, {3100, 650}};
    std::copy(&ad[0][0], &ad[0][0] + 12, &t.adYerleri[0][0]);
    std::copy(&telefonsuz[0][0], &telefonsuz[0][0] + 10, &t.telefonsuzYerler[0][0]);
}

// `genislikler` must hold three widths that add up to `width`, since bantKur lays three cells side
// by side from `left`. `satirlar` holds indices into the design's subjects or scores, one for each
// line of the band, and a negative index leaves its line empty.
Bant bant(int left, int width, const QString &etiket, const QString &tasarim, const QString &sablon, int top,
          int yukseklik, std::initializer_list<int> genislikler, const QStringList &alt, QList<int> satirlar)
{
    Bant b;
    b.left = left;
    b.width = width;
    b.etiket = etiket;
    b.tasarim = tasarim;
    b.sablon = sablon;
    b.baslikTop = top;
    b.baslikYukseklik = yukseklik;
    std::copy(genislikler.begin(), genislikler.end(), b.genislikler);
    b.altBasliklar = alt;
    b.satirlar = std::move(satirlar);
    return b;
}

// YGS: score types 1 to 6 in bands of 1000 from 9350, fields Puan<k>, Snf<k>, Krm<k>.
void ygsPuanlari(Tasarim &t, int baslikYukseklik)
{
    // Goes before the score field names to form the control names, so field Puan1 is shown by
    // control FldYGSPuan1.
    t.puanOnEki = u"FldYGS"_s;
    for (int k = 1; k <= 6; ++k) {
        const QString n = QString::number(k);
        t.puanTipleri << k;
        // Each score takes three grid columns in a row: score, class rank, institution rank. For k
        // = 3 the score is at SutunIlkPuan + 6 and its ranks at + 7 and + 8.
        t.puanlar << Puan{u"Puan"_s + n, u"Snf"_s + n, u"Krm"_s + n, u"FldYGSOrt"_s + n,
                          SonucListesi::SutunIlkPuan + 3 * (k - 1)};
        // The sixth band runs from 14350 to 15350, the right end of the title lines. The index is
        // k - 1 because `puanlar` counts from 0 while the {P} marks carry the score type itself.
        t.puanBantlari << bant(9350 + 1000 * (k - 1), 1000, u"LblPuan"_s + n, u"YGS-"_s + n,
                               u"{P"_s + n + u'}', 1700, baslikYukseklik, {500, 250, 250}, kPuanAltBasliklari,
                               {k - 1});
    }
}

// LYS: score types 7 to 18, two to a band from 9215; DİL-3 alone in the last band, its
// sub-captions as wide and as written as every other band's, so they print alike.
void lysPuanlari(Tasarim &t, int baslikYukseklik)
{
    // The order is the contract here: entry k is score type 7 + k and sits in the k-th group of
    // three score columns, so DIL3 at k = 11 is type 18. The names become field names as well.
    const char16_t *const adlar[] = {u"MF1", u"MF2", u"MF3", u"MF4",  u"TM1",  u"TM2",
                                     u"TM3", u"TS1", u"TS2", u"DIL1", u"DIL2", u"DIL3"};
    for (int k = 0; k < 12; ++k) {
        const QString ad = QString::fromUtf16(adlar[k]);
        t.puanTipleri << 7 + k;
        t.puanlar << Puan{ad, u"Snf"_s + ad, u"Krm"_s + ad, u"FldOrta"_s + ad,
                          SonucListesi::SutunIlkPuan + 3 * k};
    }
    struct B
    {
        const char16_t *etiket, *tasarim, *sablon;
        int ust, alt;
    };
    // `ust` and `alt` are places in `puanlar`, and the template's number is that place plus 7: TS1
    // is entry 7, hence {P14}. An `alt` of -1 leaves the band's second line without cells or an
    // average.
    const B bantlar[] = {{u"LblMF12", u"MF-1 MF-2", u"{P7}\r\n{P8}", 0, 1},
                         {u"LblMF34", u"MF-3 MF-4", u"{P9}\r\n{P10}", 2, 3},
                         {u"LblTM12", u"TM-1 TM-2", u"{P11}\r\n{P12}", 4, 5},
                         {u"LblTM3", u"TM-3", u"{P13}", 6, -1},
                         {u"LblTS12", u"TS-1 TS-2", u"{P14}\r\n{P15}", 7, 8},
                         {u"LblDIL12", u"DİL-1 DİL-2", u"{P16}\r\n{P17}", 9, 10},
                         {u"LblDil13", u"DİL-3", u"{P18}", 11, -1}};
    // Caption tops come from `kolonBaslikTop`, so the caller must have that value settled before
    // this runs. The last band starts at 9215 + 6000 = 15215.
    for (int g = 0; g < 7; ++g)
        t.puanBantlari << bant(9215 + 1000 * g, 1000, QString::fromUtf16(bantlar[g].etiket),
                               QString::fromUtf16(bantlar[g].tasarim), QString::fromUtf16(bantlar[g].sablon),
                               t.kolonBaslikTop, baslikYukseklik, {500, 250, 250}, kPuanAltBasliklari,
                               {bantlar[g].ust, bantlar[g].alt});
}

// The result grid's columns of a list kind.
SonucKolonModeli kolonlar(int sinavTuru, SonucListeTuru tur)
{
    return SonucListesi::SonucKolonlariHazirla(sinavTuru, tur);
}

// The total-net and phone columns of a list kind.
void sonKolonlar(Tasarim &t, const SonucKolonModeli &m)
{
    t.toplamKolonu = m.toplamNetKolonu();
    t.ogrenciCepKolonu = m.ogrenciCepKolonu();
    t.veliCepKolonu = m.veliCepKolonu();
}

// LYS subjects: prefix, DersID; grid columns in threes after the scores, the open-ended cell of
// subjects 5 to 15.
void lysDersleri(Tasarim &t, const SonucKolonModeli &m, const QList<std::pair<QString, int>> &dersler,
                 bool acikUclu)
{
    // A subject's grid column comes from its place j in the list, not from its DersID, so the list
    // must follow the column model's subject order. Open-ended columns do go by DersID: 5 takes
    // the first one and 15 the eleventh. With `acikUclu` false the column is 0, which
    // satirAlanlari reads as "none".
    for (int j = 0; j < dersler.size(); ++j) {
        const auto &[on, id] = dersler[j];
        t.dersler << Ders{on + u"Dogru",
                          on + u"Yanlis",
                          on + u"Net",
                          u"FldOrta"_s + on,
                          m.dersKolonu(j),
                          acikUclu ? SonucListesi::IlkAcikUcluKolon + (id - 5) : 0,
                          id};
    }
}

} // namespace

namespace NetListesi {

// One row of figures for each student: every subject and score has a single line of 300. The
// header adds up as 1700 + 300 for the captions and 300 for the sub-captions, which is the 600 of
// the name captions.
Tasarim YgsTestTasarimi()
{
    Tasarim t;
    const SonucKolonModeli kolon = kolonlar(1, SonucListeTuru::TumTestPuan);
    t.ad = u"arSinavListeTumTestlerPuanlar"_s;
    t.baslik = u"KORVEN - arSinavListeTumTestlerPuanlar (ActiveReport)"_s;
    ygsAdYerleri(t);
    t.adBaslikYukseklik = 600;
    t.altBaslikTop = 2000;
    t.detayYukseklik = t.adAlanYukseklik = t.dersSatirYukseklik = 300;
    t.puanSatirTop = {0};
    t.puanSatirYukseklik = {300};
    // DersIDs in printing order, not in number order: the second band is Temel Matematik with ID
    // 3, the third Sosyal Bilimler with ID 2. This array and the names below it are read by the
    // same index.
    const int idler[] = {1, 3, 2, 4};
    const char16_t *const adlar[] = {u"Türkçe", u"Temel Matematik", u"Sosyal Bilimler", u"Fen Bilimleri"};
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        t.dersler << Ders{u"Dogru"_s + n,   u"Yanlis"_s + n,         u"Net"_s + n,
                          u"FldOrta"_s + n, kolon.dersKolonu(i - 1), 0,
                          idler[i - 1]};
        // Four bands of 1200 from 3950 end at 8750, where the total-net column begins. The mark
        // carries the DersID, while the last argument is the place in `dersler`.
        t.dersBantlari << bant(3950 + 1200 * (i - 1), 1200, u"LblDers"_s + n,
                               QString::fromUtf16(adlar[i - 1]),
                               u"{D"_s + QString::number(idler[i - 1]) + u'}', 1700, 300, {300, 300, 600},
                               kDersAltBasliklari, {i - 1});
    }
    ygsPuanlari(t, 300);
    t.toplamAlan = u"TopNet"_s;
    t.toplamOrtalama = u"FldToplamOrta"_s;
    sonKolonlar(t, kolon);
    // The total column fills the gap between the bands exactly: 8750 + 600 = 9350, the first score
    // band's left edge.
    t.toplamSol = 8750;
    t.toplamGenislik = 600;
    t.toplamBaslikTop = 1700;
    t.toplamBaslikYukseklik = 600;
    t.altlikYukseklik = 600;
    t.ortalamaEtiketi = u"Ortalamalar "_s;
    t.ortalamaEtiketGenislik = 3950;
    t.ortalamaYukseklik = 300;
    t.ortDersYukseklik = 300;
    t.ortPuanTop = {200};
    t.ortPuanYukseklik = {300};
    return t;
}

// Subjects stand under each other in their band. The tallest band has four, so the row is 4 x 200
// = 800 high, and the single score line takes that whole height. No window caption is set, so the
// constructor leaves the base class's one in place.
Tasarim YgsDersTasarimi()
{
    Tasarim t;
    const SonucKolonModeli kolon = kolonlar(1, SonucListeTuru::TumDersPuan);
    t.ad = u"arSinavListeTumDerslerPuanlar"_s;
    ygsAdYerleri(t);
    t.adBaslikYukseklik = 800;
    t.altBaslikTop = 2200;
    t.detayYukseklik = t.adAlanYukseklik = 800;
    t.dersSatirYukseklik = 200;
    t.puanSatirTop = {0};
    t.puanSatirYukseklik = {800};
    for (int i = 1; i <= 10; ++i) {
        const QString n = QString::number(i);
        // The DersID is read from the column model here, so `dersler` follows the grid's order.
        // The groups below pick subjects by place in that order.
        t.dersler << Ders{u"Dogru"_s + n,
                          u"Yanlis"_s + n,
                          u"Net"_s + n,
                          u"FldOrta"_s + n,
                          kolon.dersKolonu(i - 1),
                          0,
                          kolon.dersler.value(i - 1)};
    }
    // Subject 7 (DersID 204) keeps its place after Felsefe; where the exam has no such subject
    // the place prints blank.
    struct G
    {
        const char16_t *tasarim, *sablon;
        QList<int> satirlar;
    };
    // The template names subjects by DersID and `satirlar` by place in `dersler`; the two must
    // describe the same subjects in the same order. 203 and 204 share a caption line, so four rows
    // of figures go with three lines of caption.
    const G gruplar[] = {{u"Türkçe", u"{D1}", {0}},
                         {u"Temel Matematik", u"{D301}\r\n{D302}", {1, 2}},
                         {u"Sosyal Bilimler", u"{D201}\r\n{D202}\r\n{D203} {D204}", {3, 4, 5, 6}},
                         {u"Fen Bilimleri", u"{D401}\r\n{D402}\r\n{D403}", {7, 8, 9}}};
    for (int g = 0; g < 4; ++g)
        t.dersBantlari << bant(3950 + 1200 * g, 1200, u"LblDers"_s + QString::number(g + 1),
                               QString::fromUtf16(gruplar[g].tasarim), QString::fromUtf16(gruplar[g].sablon),
                               1700, 500, {300, 300, 600}, kDersAltBasliklari, gruplar[g].satirlar);
    ygsPuanlari(t, 500);
    t.toplamAlan = u"TopNet"_s;
    t.toplamOrtalama = u"FldToplamOrta"_s;
    sonKolonlar(t, kolon);
    t.toplamSol = 8750;
    t.toplamGenislik = 600;
    t.toplamBaslikTop = 1700;
    t.toplamBaslikYukseklik = 800;
    t.altlikYukseklik = 1250;
    t.ortalamaEtiketi = u"Ortalamalar "_s;
    t.ortalamaEtiketGenislik = 3950;
    // Four average lines of 250 make 1000; they start 200 down and end at 1200, inside the
    // footer's 1250.
    t.ortalamaYukseklik = 1000;
    t.ortDersYukseklik = 250;
    t.ortPuanTop = {200};
    t.ortPuanYukseklik = {1000};
    return t;
}

// Three subject lines of 250 and two score lines of 375 both fill the row's 750, so subject bands
// and score bands end on the same bottom edge.
Tasarim LysTestTasarimi()
{
    Tasarim t;
    const SonucKolonModeli kolon = kolonlar(2, SonucListeTuru::TumTestPuan);
    t.ad = u"arSinavListeTumTestlerPuanlarLYS"_s;
    t.baslik = u"KORVEN - arSinavListeTumTestlerPuanlarLYS (ActiveReport)"_s;
    t.sayfaNoSol = 13615;
    lysAdYerleri(t);
    t.adBaslikYukseklik = 750;
    t.altBaslikTop = 2150;
    t.detayYukseklik = t.adAlanYukseklik = 750;
    t.dersSatirYukseklik = 250;
    t.puanSatirTop = {0, 375};
    t.puanSatirYukseklik = {375, 375};
    // The only design that asks for open-ended columns. Places 0 to 10 hold DersIDs 5 to 15
    // without a gap, which the column arithmetic in lysDersleri relies on.
    lysDersleri(t, kolon,
                {{u"Mat"_s, 5},
                 {u"Geo"_s, 6},
                 {u"Fiz"_s, 7},
                 {u"Kim"_s, 8},
                 {u"Biy"_s, 9},
                 {u"Tde"_s, 10},
                 {u"Cog1"_s, 11},
                 {u"Tar"_s, 12},
                 {u"Cog2"_s, 13},
                 {u"Fel"_s, 14},
                 {u"Dil"_s, 15}},
                true);
    // `i` is the band's place from the left, and five bands of 1000 from 3750 end at 8750, the
    // total column's edge. `satirlar` again holds places in `dersler`, not DersIDs.
    const auto b = [&](int i, const char16_t *etiket, const char16_t *tasarim, const char16_t *sablon,
                       QList<int> satirlar) {
        t.dersBantlari << bant(3750 + 1000 * i, 1000, QString::fromUtf16(etiket), QString::fromUtf16(tasarim),
                               QString::fromUtf16(sablon), 1700, 450, {300, 300, 400}, kDersAltBasliklari,
                               std::move(satirlar));
    };
    // Templates with fewer than three subjects are padded with lines of blanks. The captions are
    // centred vertically, so an equal line count keeps the first names of neighbouring bands at
    // one height.
    b(0, u"LblMatGeo", u"Matematik Geometri", u"{D5}\r\n{D6}\r\n    ", {0, 1});
    b(1, u"LblFizKimBiy", u"Fizik Kimya Biyoloji", u"{D7}\r\n{D8}\r\n{D9}", {2, 3, 4});
    b(2, u"LblTdeCog1", u"T.D.ve Edebiyatı Coğrafya1", u"{D10}\r\n{D11}\r\n    ", {5, 6});
    b(3, u"LblTarCog2Fel", u"Tarih Coğrafya-2 Felsefe Grubu", u"{D12}\r\n{D13}\r\n{D14}", {7, 8, 9});
    b(4, u"LblDil", u"Yabancı Dil", u"{D15}\r\n     \r\n     ", {10});
    lysPuanlari(t, 450);
    t.toplamAlan = u"ToplamNet"_s;
    t.toplamOrtalama = u"FldOrtaToplam"_s;
    sonKolonlar(t, kolon);
    t.toplamSol = 8750;
    t.toplamGenislik = 450;
    t.toplamBaslikTop = 1700;
    t.toplamBaslikYukseklik = 750;
    t.altlikYukseklik = 1100;
    t.ortalamaEtiketi = u"Net/Puan Ortalamaları "_s;
    t.ortalamaEtiketGenislik = 3750;
    t.ortalamaYukseklik = 750;
    t.ortDersYukseklik = 250;
    // The second score average starts where the first ends, 200 + 375 = 575, matching the score
    // lines of the detail row.
    t.ortPuanTop = {200, 575};
    t.ortPuanYukseklik = {375, 375};
    return t;
}

// The row is set by the fourth band's six subjects: 6 x 200 = 1200, which is also the sum of the
// two score lines, 500 + 700. The detail is 15 higher than its cells.
Tasarim LysDersTasarimi()
{
    Tasarim t;
    const SonucKolonModeli kolon = kolonlar(2, SonucListeTuru::TumDersPuan);
    t.ad = u"arSinavListeTumDerslerPuanlarLYS"_s;
    t.baslik = u"KORVEN - arSinavListeTumDerslerPuanlarLYS (ActiveReport)"_s;
    lysAdYerleri(t);
    // Every caption starts at the header's top rule: the subject captions of six lines take the
    // room down to the sub-captions, and the header grows to hold them at the captions' size.
    t.altBaslikTop = 2550;
    // Derived from `altBaslikTop`, so that must be set first. The name captions then reach from
    // the top rule to the bottom of the 300 high sub-captions.
    t.adBaslikYukseklik = t.altBaslikTop + 300 - t.kolonBaslikTop;
    t.detayYukseklik = 1215;
    t.adAlanYukseklik = 1200;
    t.dersSatirYukseklik = 200;
    t.puanSatirTop = {0, 500};
    t.puanSatirYukseklik = {500, 700};
    // Open-ended columns must stay off here: the IDs 1401 to 1404 would give offsets near 1400
    // from the first open-ended column. The four take places 9 to 12, which moves Dil to 13.
    lysDersleri(t, kolon,
                {{u"Mat"_s, 5},
                 {u"Geo"_s, 6},
                 {u"Fiz"_s, 7},
                 {u"Kim"_s, 8},
                 {u"Biy"_s, 9},
                 {u"Tde"_s, 10},
                 {u"Cog1"_s, 11},
                 {u"Tar"_s, 12},
                 {u"Cog2"_s, 13},
                 {u"Psi"_s, 1401},
                 {u"Sos"_s, 1402},
                 {u"Mnt"_s, 1403},
                 {u"Din"_s, 1404},
                 {u"Dil"_s, 15}},
                false);
    const auto b = [&](int i, const char16_t *etiket, const char16_t *tasarim, const char16_t *sablon,
                       QList<int> satirlar) {
        t.dersBantlari << bant(3750 + 1000 * i, 1000, QString::fromUtf16(etiket), QString::fromUtf16(tasarim),
                               QString::fromUtf16(sablon), t.kolonBaslikTop,
                               t.altBaslikTop - t.kolonBaslikTop, {300, 300, 400}, kDersAltBasliklari,
                               std::move(satirlar));
    };
    b(0, u"LblMatGeo", u"Matematik Geometri", u"{D5}\r\n{D6}\r\n    ", {0, 1});
    b(1, u"LblFizKimBiy", u"Fizik Kimya Biyoloji", u"{D7}\r\n{D8}\r\n{D9}", {2, 3, 4});
    b(2, u"LblTdeCog1", u"T.D.ve Edebiyatı Coğrafya1", u"{D10}\r\n{D11}\r\n    ", {5, 6});
    b(3, u"LblTarCog2PsiSosMntDin", u"Tarih Coğrafya-2 Psikoloji Sosyoloji Mantık",
      u"{D12}\r\n{D13}\r\n{D1401}\r\n{D1402}\r\n{D1403}\r\n{D1404}", {7, 8, 9, 10, 11, 12});
    b(4, u"LblDil", u"Yabancı Dil", u"{D15}\r\n     \r\n     ", {13});
    // The height is the whole distance from the top rule to the sub-captions, so score captions
    // end level with the subject captions.
    lysPuanlari(t, t.altBaslikTop - t.kolonBaslikTop);
    t.toplamAlan = u"ToplamNet"_s;
    t.toplamOrtalama = u"FldOrtaToplam"_s;
    sonKolonlar(t, kolon);
    t.toplamSol = 8750;
    t.toplamGenislik = 450;
    t.toplamBaslikTop = t.kolonBaslikTop;
    t.toplamBaslikYukseklik = t.adBaslikYukseklik;
    t.altlikYukseklik = 1530;
    t.ortalamaEtiketi = u"Net/Puan Ortalamaları "_s;
    t.ortalamaEtiketGenislik = 3750;
    t.ortalamaYukseklik = 1200;
    t.ortDersYukseklik = 200;
    t.ortPuanTop = {200, 700};
    t.ortPuanYukseklik = {500, 700};
    return t;
}

// Splits the open-ended cell at "@" into right and wrong counts and shows them after the others.
// With 12 right, 3 wrong and "4@1" the result is "8+4" and "3+1": the open-ended right answers are
// taken out of the right count, while the wrong count is written as it came.
std::pair<QString, QString> AcikUcluBirlestir(const QString &dogru, const QString &yanlis,
                                              const QString &acikUclu)
{
    QString s = acikUclu;
    const QString a = PuanHesabiModule::ParcaGetir(s, 1, u"@"_s);
    // Set again so that the second part is looked for in the whole cell text, whatever the first
    // call leaves in `s`.
    s = acikUclu;
    const QString w = PuanHesabiModule::ParcaGetir(s, 2, u"@"_s);
    const double fark = INFRA::N_TVAL(dogru).toDouble() - INFRA::N_TVAL(a).toDouble();
    // With no open-ended part the joined text ends in a bare plus, as in "3+"; cutting it gives
    // back the plain count.
    auto artisiz = [](QString t) {
        while (t.endsWith(u'+'))
            t.chop(1);
        return t;
    };
    return {artisiz(numberText(fark) + u'+' + a), artisiz(yanlis + u'+' + w)};
}

} // namespace NetListesi

// ---- The list ------------------------------------------------------------------------------

NetListesiRaporu::NetListesiRaporu(const Tasarim &tasarim, const SonucListesiKaynak &kaynak)
    : SonucListesiRaporu(tasarim.ad, kaynak, tasarim.ogrenciCepKolonu, tasarim.veliCepKolonu)
    , m_t(tasarim)
{
    const Tasarim &t = m_t;
    if (!t.baslik.isEmpty())
        caption = t.baslik;
    baslikBlogu();
    adKolonlariniKur(t.adYerleri, t.kolonBaslikTop, t.adBaslikYukseklik, t.adAlanYukseklik, 6, 6);
    for (int k = 0; k < AdKolonSayisi; ++k) {
        // Captions are all centred; below them only the columns up to Numara are, and the later
        // ones start at the left. The test relies on the order of the AdKolonu values.
        adBasligi(AdKolonu(k))->setAlignment(TextAlign::Center);
        adAlani(AdKolonu(k))->setAlignment(k <= Numara ? TextAlign::Center : TextAlign::Left);
    }
    adBasligi(Telefon)->wordWrap = true;
    // Room for the sub-captions, which are the lowest header line and 300 high.
    PageHeader->height = t.altBaslikTop + 300;
    Detail->height = t.detayYukseklik;
    GroupFooter1->height = t.altlikYukseklik;

    // The fields: YGS scores before the subjects, LYS subjects before the scores.
    const bool lys = t.puanTipleri.value(0) > 6;
    // Three passes rather than one, so the fields come out as all right counts, then all wrong
    // counts, then all nets, with the total last. The offsets 0, 1 and 2 follow the grid's three
    // columns for a subject.
    const auto dersAlanlari = [&] {
        for (const Ders &d : t.dersler)
            gridAlaniEkle(d.dogru, d.kolon);
        for (const Ders &d : t.dersler)
            gridAlaniEkle(d.yanlis, d.kolon + 1);
        for (const Ders &d : t.dersler)
            gridAlaniEkle(d.net, d.kolon + 2);
        gridAlaniEkle(t.toplamAlan, t.toplamKolonu);
    };
    const auto puanAlanlari = [&] {
        for (const Puan &p : t.puanlar)
            gridAlaniEkle(p.puan, p.kolon);
        for (const Puan &p : t.puanlar)
            gridAlaniEkle(p.snf, p.kolon + 1);
        for (const Puan &p : t.puanlar)
            gridAlaniEkle(p.krm, p.kolon + 2);
    };
    // The first score type tells the exams apart: 1 in the YGS designs, 7 in the LYS ones.
    if (lys) {
        dersAlanlari();
        puanAlanlari();
    } else {
        puanAlanlari();
        dersAlanlari();
    }

    // The flag tells bantKur which list the band's indices point into: `dersler` for false,
    // `puanlar` for true.
    for (const Bant &b : t.dersBantlari)
        bantKur(b, false);
    for (const Bant &b : t.puanBantlari)
        bantKur(b, true);

    yazi(PageHeader->addLabel(u"LblToplamNet"_s, t.toplamSol, t.toplamBaslikTop, t.toplamGenislik,
                              t.toplamBaslikYukseklik, u"Toplam Net"_s),
         6, TextAlign::Center, true)
        .setBorders(true, true, true, true)
        .verticalAlignment = VerticalAlign::Middle;
    yazi(Detail->addField(u"FldToplamNet"_s, t.toplamSol, 0, t.toplamGenislik, t.adAlanYukseklik,
                          t.toplamAlan),
         6, TextAlign::Center)
        .setBorders(true, false, true, true);
    // Bound to the same field as the detail cell above it, but averaged over the group and shown
    // with two decimals.
    yazi(GroupFooter1->addField(t.toplamOrtalama, t.toplamSol, 200, t.toplamGenislik, t.ortalamaYukseklik,
                                t.toplamAlan),
         8.5, TextAlign::Center)
        .summarize(SummaryFunc::Average, SummaryScope::Group, u"GroupHeader1"_s)
        .setFormat(u"0.00"_s);
    yazi(GroupFooter1->addLabel(u"LblOrtalamalar"_s, 0, 200, t.ortalamaEtiketGenislik, t.ortalamaYukseklik,
                                t.ortalamaEtiketi),
         8.5, TextAlign::Right, true);
}

void NetListesiRaporu::baslikBlogu()
{
    auto satir = [&](const QString &ad, int top, const QString &metin) {
        yazi(PageHeader->addField(ad, 0, top, 15350, 300), 9, TextAlign::Center, true).text = metin;
    };
    satir(u"FldKurumAdi"_s, 0, QString());
    satir(u"FldSinavAdi"_s, 300, QString());
    satir(u"FldBaslik"_s, 600, u"GENEL SIRALI LİSTE (....)"_s);
    // Makes a caption, a colon and a value whose control names all come from `alan`. At the left
    // edge the caption is 200 wider and pushes the rest along: colon at 1200 and value at 1350,
    // against left + 1000 and left + 1150 elsewhere.
    auto yazilar = [&](int left, int top, const QString &etiket, const QString &alan) {
        yazi(PageHeader->addLabel(u"Lbl"_s + alan, left, top, left ? 1000 : 1200, 270, etiket), 8.5,
             TextAlign::Left);
        yazi(PageHeader->addLabel(u"Lbl"_s + alan + u"Iki", left + 1000 + (left ? 0 : 200), top, 150, 270,
                                  u":"_s),
             8.5, TextAlign::Left);
        yazi(PageHeader->addField(u"Fld"_s + alan, left + 1150 + (left ? 0 : 200), top, 1300, 270), 8.5,
             TextAlign::Left);
    };
    yazilar(0, 1000, u"Sınav Tarihi"_s, u"SinavTarihi"_s);
    yazilar(0, 1300, u"Sınav No"_s, u"SinavNo"_s);
    yazilar(m_t.sayfaNoSol, 1300, u"Sayfa No"_s, u"SayfaNo"_s);
    // Looked up by the name built just above, so this must come after the page number's block is
    // made.
    control(u"FldSayfaNo"_s)->summarize(SummaryFunc::PageNumber, SummaryScope::Report);
    // Narrower than the 1300 given to the other values. In the LYS test list it starts at 14765
    // and so ends at 15215, within the title lines' 15350, instead of at 16065.
    control(u"FldSayfaNo"_s)->width = 450;
}

// Lays out one band from top to bottom: the caption and three sub-captions in the page header,
// then for each line three cells in the detail and one average in the group footer.
void NetListesiRaporu::bantKur(const Bant &b, bool puan)
{
    const Tasarim &t = m_t;
    // `b.tasarim` is only the first text. The label's name, `b.etiket`, is the handle by which
    // ekBasliklariOku finds it again to write the filled template.
    Control &lbl =
        yazi(PageHeader->addLabel(b.etiket, b.left, b.baslikTop, b.width, b.baslikYukseklik, b.tasarim), 6,
             TextAlign::Center, true);
    lbl.setBorders(true, true, true, true);
    lbl.verticalAlignment = VerticalAlign::Middle;
    int x = b.left;
    for (int i = 0; i < 3; ++i) {
        yazi(PageHeader->addLabel(b.etiket + u"Alt" + QString::number(i + 1), x, t.altBaslikTop,
                                  b.genislikler[i], 300, b.altBasliklar.value(i)),
             6, TextAlign::Center, true)
            .setBorders(true, true, true, true);
        x += b.genislikler[i];
    }
    for (int n = 0; n < b.satirlar.size(); ++n) {
        const int idx = b.satirlar[n];
        // Skipped without closing up: `n` still counts the empty line, so any entry after it would
        // keep its own height.
        if (idx < 0)
            continue;
        QString alanlar[3], adlar[3], ortalama, ortalamaAlani, bicim;
        int top, yukseklik, ortTop, ortYukseklik;
        if (puan) {
            const Puan &p = t.puanlar[idx];
            alanlar[0] = p.puan;
            alanlar[1] = p.snf;
            alanlar[2] = p.krm;
            for (int i = 0; i < 3; ++i)
                adlar[i] = t.puanOnEki + alanlar[i];
            ortalama = p.ortalama;
            ortalamaAlani = p.puan;
            bicim = u"0.000"_s;
            top = t.puanSatirTop.value(n);
            yukseklik = t.puanSatirYukseklik.value(n);
            ortTop = t.ortPuanTop.value(n);
            ortYukseklik = t.ortPuanYukseklik.value(n);
        } else {
            const Ders &d = t.dersler[idx];
            alanlar[0] = d.dogru;
            alanlar[1] = d.yanlis;
            alanlar[2] = d.net;
            for (int i = 0; i < 3; ++i)
                adlar[i] = u"Fld"_s + alanlar[i];
            ortalama = d.ortalama;
            ortalamaAlani = d.net;
            bicim = u"0.00"_s;
            top = n * t.dersSatirYukseklik;
            yukseklik = t.dersSatirYukseklik;
            ortTop = 200 + n * t.ortDersYukseklik;
            ortYukseklik = t.ortDersYukseklik;
        }
        x = b.left;
        Control *hucreler[3];
        for (int i = 0; i < 3; ++i) {
            Control &c = yazi(Detail->addField(adlar[i], x, top, b.genislikler[i], yukseklik, alanlar[i]), 6,
                              TextAlign::Center);
            c.setBorders(true, false, true, true);
            c.wordWrap = false;
            hucreler[i] = &c;
            x += b.genislikler[i];
        }
        // Where the line cannot hold the names whole beside the figures (the LYS lists' fourteen
        // subjects and twelve scores with both phones), a score's class rank stands over its
        // institution rank (ReportFit::overTwoLines).
        if (puan)
            mayStack(*hucreler[1], *hucreler[2]);
        // One average across the band's full width, of the net or the score; right and wrong
        // counts and ranks get none.
        yazi(GroupFooter1->addField(ortalama, b.left, ortTop, b.width, ortYukseklik, ortalamaAlani), 8.5,
             TextAlign::Center)
            .summarize(SummaryFunc::Average, SummaryScope::Group, u"GroupHeader1"_s)
            .setFormat(bicim);
    }
}

QList<int> NetListesiRaporu::puanTipleri() const
{
    return m_t.puanTipleri;
}

// Only stores the names, keyed by score type. They reach the captions in ekBasliklariOku, so this
// has to be called before it, or the {P} marks turn into empty text.
void NetListesiRaporu::puanBasliklariniYaz(const QHash<int, QString> &adlar)
{
    m_puanAdlari = adlar;
}

// Replaces each mark in the band templates with a name: {D5} by the name of the subject with
// DersID 5, {P7} by that of score type 7. Line breaks and blanks between marks are kept, so an
// unknown score type leaves an empty line and the others do not move up.
void NetListesiRaporu::ekBasliklariOku(Db &db)
{
    static const QRegularExpression yer(u"\\{([DP])(\\d+)\\}"_s);
    QHash<int, QString> dersAdlari;
    const auto doldur = [&](const QString &sablon) -> QString {
        QString out;
        // End of the last mark handled. The text from here to the next mark is copied as it
        // stands, and the tail after the final mark is added on return.
        qsizetype son = 0;
        for (auto it = yer.globalMatch(sablon); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += sablon.mid(son, m.capturedStart() - son);
            const int id = m.captured(2).toInt();
            if (m.captured(1) == u"P") {
                out += m_puanAdlari.value(id);
            } else {
                // Names are kept for the length of this call, so a DersID that turns up in several
                // templates is queried once.
                if (!dersAdlari.contains(id))
                    dersAdlari.insert(
                        id, INFRA::N_NULL(db.scalar(u"SELECT DersAd FROM Dersler WHERE DersID = ?"_s, {id})));
                out += dersAdlari.value(id);
            }
            son = m.capturedEnd();
        }
        return out + sablon.mid(son);
    };
    for (const QList<Bant> *bantlar : {&m_t.dersBantlari, &m_t.puanBantlari})
        for (const Bant &b : *bantlar)
            control(b.etiket)->text = doldur(b.sablon);
    // The place of a subject the exam does not have stays blank: no average under it either.
    QList<int> yerler, olanlar;
    for (const Ders &d : std::as_const(m_t.dersler))
        yerler.append(d.dersId);
    // When the exam's subjects cannot be read, every average keeps the visibility it had.
    if (SinavDersleri::Olanlar(db, yerler, olanlar))
        for (const Ders &d : std::as_const(m_t.dersler))
            if (Control *c = control(d.ortalama))
                c->visible = olanlar.contains(d.dersId);
}

// Without any phone the five remaining columns spread over the same total width, so the bands to
// their right stay where the constructor put them.
void NetListesiRaporu::telefonKolonunuKur(bool ogrenci, bool veli)
{
    telefonBasliginiYaz(ogrenci, veli);
    if (!ogrenci && !veli)
        adKolonlariniYerlestir(m_t.telefonsuzYerler);
}

// The base class goes first, so the paper and the landscape setting made here are the ones that
// stand.
void NetListesiRaporu::ReportStart()
{
    SonucListesiRaporu::ReportStart();
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Landscape;
}

// The base class must run first: the joined texts written here replace the right and wrong values
// for the row. The net is left alone.
void NetListesiRaporu::satirAlanlari(int satir)
{
    SonucListesiRaporu::satirAlanlari(satir);
    const SpreadModel &grid = izgara();
    for (const Ders &d : m_t.dersler) {
        // Column 0 marks a subject without open-ended answers. That is so for every subject except
        // those of the LYS test list, so the other three lists pass through here unchanged.
        if (!d.acikUcluKolon)
            continue;
        const auto [dogru, yanlis] =
            AcikUcluBirlestir(grid.GetText(satir, d.kolon), grid.GetText(satir, d.kolon + 1),
                              grid.GetText(satir, d.acikUcluKolon));
        Fields[d.dogru] = dogru;
        Fields[d.yanlis] = yanlis;
    }
}

// ---- The four designers ----------------------------------------------------------------------

arSinavListeTumTestlerPuanlar::arSinavListeTumTestlerPuanlar(const SonucListesiKaynak &kaynak)
    : NetListesiRaporu(YgsTestTasarimi(), kaynak)
{}

arSinavListeTumDerslerPuanlar::arSinavListeTumDerslerPuanlar(const SonucListesiKaynak &kaynak)
    : NetListesiRaporu(YgsDersTasarimi(), kaynak)
{}

arSinavListeTumTestlerPuanlarLYS::arSinavListeTumTestlerPuanlarLYS(const SonucListesiKaynak &kaynak)
    : NetListesiRaporu(LysTestTasarimi(), kaynak)
{}

arSinavListeTumDerslerPuanlarLYS::arSinavListeTumDerslerPuanlarLYS(const SonucListesiKaynak &kaynak)
    : NetListesiRaporu(LysDersTasarimi(), kaynak)
{}

// Registers a maker under each report's name, the same text its design stores in `ad`. Each call
// of a maker builds a new report, which the caller then owns.
void SonucListesiTasarimcilari::NetListeleriniKaydet()
{
    Kaydet(u"arSinavListeTumTestlerPuanlar"_s,
           [](const SonucListesiKaynak &k) { return std::make_unique<arSinavListeTumTestlerPuanlar>(k); });
    Kaydet(u"arSinavListeTumDerslerPuanlar"_s,
           [](const SonucListesiKaynak &k) { return std::make_unique<arSinavListeTumDerslerPuanlar>(k); });
    Kaydet(u"arSinavListeTumTestlerPuanlarLYS"_s,
           [](const SonucListesiKaynak &k) { return std::make_unique<arSinavListeTumTestlerPuanlarLYS>(k); });
    Kaydet(u"arSinavListeTumDerslerPuanlarLYS"_s,
           [](const SonucListesiKaynak &k) { return std::make_unique<arSinavListeTumDerslerPuanlarLYS>(k); });
}
