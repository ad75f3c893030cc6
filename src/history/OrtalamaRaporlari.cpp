/*
 * Builds the printed lists of exam averages: score lists with one or two blocks of score columns,
 * and a landscape report of each student's correct, wrong and net figures by subject. The
 * constructors place the controls at fixed twip positions and give them names; ReportStart later
 * finds them by those names and fills in the exam's own texts, so both sides must build a name the
 * same way. The score lists bind cells to fields that are filled row by row from the source's
 * table and leave the averages to the report's summaries. The nets report works on its own copy of
 * the table, writes each row straight into its controls and keeps its own sums for the footer.
 */
#include "history/OrtalamaRaporlari.h"

#include "core/Db.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/INFRA.h"
#include "core/KorvenModule.h"
#include "reports/RaporParametreModule.h"
#include "core/RunProgress.h"

using namespace Qt::StringLiterals;

namespace {

// Tag shared by the one-block score lists and the nets report; the two-block lists set another one
// in ReportStart.
const QString kListeEtiketi = u"Yapılan Sınavların Ortalama Puan Listesi"_s;

// The LYS score fields of types 7 to 18, and the seven two-line columns (lower -1: empty cell).
const char16_t *const kLysAlanlari[] = {u"MF1", u"MF2", u"MF3", u"MF4",  u"TM1",  u"TM2",
                                        u"TM3", u"TS1", u"TS2", u"DIL1", u"DIL2", u"DIL3"};
// One printed column of an LYS block. Both numbers are positions in kLysAlanlari, not score type
// numbers; the type number is the position plus 7. So {4, 5} prints TM1 over TM2, which are types
// 11 and 12.
struct LysKolonu
{
    int ust;
    int alt;
};
constexpr LysKolonu kLysKolonlari[] = {{0, 1}, {2, 3}, {4, 5}, {6, -1}, {7, 8}, {9, 10}, {11, -1}};
// Captions the columns carry from the constructor, one for each entry of kLysKolonlari and in the
// same order. ReportStart replaces them with the names in the exam database, so they are seen only
// when that database does not open.
const char16_t *const kLysTasarim[] = {u"MF-1 MF-2",    u"MF-3 MF-4",   u"TM-1 TM-2", u"TM-3",
                                       u" TS-1   TS-2", u"DİL-1 DİL-2", u"DİL-3"};

// The index is not checked: it must be 0 to 11, so callers test for the -1 of an empty cell first.
QString lysAlani(int i)
{
    return QString::fromUtf16(kLysAlanlari[i]);
}

// The first flag wins: with var false there is no line, whatever kalin says.
LineStyle cizgi(bool var, bool kalin = false)
{
    return !var ? LineStyle::None : kalin ? LineStyle::Thick : LineStyle::Solid;
}

// Hands the control back so that the call can be nested in kenar or followed by summarize.
Control *yazi(Control *c, double punto, bool kalin, TextAlign hiza)
{
    c->setFont(u"Arial"_s, punto, kalin).setAlignment(hiza);
    c->font.charset = 162;
    return c;
}

// Sets all four sides, in the order left, top, right, bottom. A side that should stay open has to
// be passed as None.
void kenar(Control *c, LineStyle sol, LineStyle ust, LineStyle sag, LineStyle alt)
{
    c->border.left = sol;
    c->border.top = ust;
    c->border.right = sag;
    c->border.bottom = alt;
}

} // namespace

// ---- Score lists ----------------------------------------------------------------------------

OrtalamaPuanRaporu::OrtalamaPuanRaporu(const QString &name, const OrtalamaListesiKaynak &kaynak, bool ilkSon,
                                       bool lys)
    : IzgaraRaporu(name)
    , m_kaynak(kaynak)
    , m_ilkSon(ilkSon)
    , m_lys(lys)
{
    // The group's header has no height and gets no controls. The group is there for its footer,
    // which holds the averages, and as the scope those averages name.
    GroupHeader1 = addGroup(u"GroupHeader1"_s, QString(), u"GroupFooter1"_s);
    GroupFooter1 = GroupHeader1->footer;
    // The heights follow the cells placed below. LYS captions start at 2000 and are 400 high,
    // hence 2400; its detail holds two rows of 250, and its footer two rows of 300 that start at
    // 200.
    PageHeader->height = lys ? 2400 : 2300;
    GroupHeader1->height = 0;
    Detail->height = lys ? 510 : 300;
    GroupFooter1->height = lys ? 900 : 600;
    PageFooter->height = 300;
    caption = u"KORVEN - "_s + name + u" (ActiveReport)"_s;
    basliklariKur();
    kimlikKur();

    const double punto = ilkSon ? 7 : 8.5;
    // Draws the box over a whole block. In the two-block lists it has no bottom rule, because the
    // column captions start at 2000, right where it ends, and bring their own top rule. Its right
    // side is drawn for the last block only, as the thick left rule of the second block closes the
    // first.
    auto blokBasligi = [&](const QString &ad, int sol, int top, int genislik, const QString &metin,
                           bool sonBlok) {
        Control *c =
            yazi(PageHeader->addLabel(ad, sol, top, genislik, 300, metin), punto, true, TextAlign::Center);
        if (ilkSon)
            kenar(c, cizgi(true, true), cizgi(true), cizgi(sonBlok, true), LineStyle::None);
        else
            kenar(c, cizgi(true), cizgi(true), cizgi(true), cizgi(true));
    };
    if (!ilkSon) {
        // The single block starts where the identity columns end, 4550 + 1000 = 5550. Its width is
        // the column count times the 800 passed to puanBlogu: 7 columns give 5600, 6 give 4800.
        blokBasligi(u"Label48"_s, 5550, 1700, lys ? 5600 : 4800, u"Sınav Ortalaması"_s, true);
        if (lys)
            puanBlogu(0, 5550, 800, u"Fld"_s, QString(), u"FldOrt"_s, u"Bos"_s, u"Field2"_s, u"Field4"_s,
                      PuanOrtalama::IlkBlok);
        else
            puanBlogu(0, 5550, 800, u"FldYGSPuan"_s, u"Puan"_s, u"FldYGSOrt"_s, QString(), QString(),
                      QString(), PuanOrtalama::IlkBlok);
        // A one-block list is complete here; all that follows places the two blocks side by side.
        return;
    }
    // The second block starts where the first ends (puanBlogu gives each cell its column's full
    // width). The LYS design put its second block 10 twips into the first (at the YGS list's
    // 7050, where its seven columns end at 7060): the two blocks' rules stood 10 twips apart and
    // their columns shared no edge. A fault of the design's coordinates, mended here.
    const int ilkBlok = lys ? 3210 : 3750;
    // Seven columns of 550 make 3850 and six make 3300, so the second block starts at 3210 + 3850
    // = 7060 for LYS and at 3750 + 3300 = 7050 for YGS. The 550 here must stay equal to the column
    // width given to puanBlogu.
    const int blokGenisligi = (lys ? 7 : 6) * 550;
    const int ikinciBlok = ilkBlok + blokGenisligi;
    blokBasligi(u"Label48"_s, ilkBlok, 1700, blokGenisligi, u"Son Sınav Puanları"_s, false);
    blokBasligi(u"Label55"_s, ikinciBlok, lys ? 1695 : 1700, blokGenisligi, u"Sınav Ortalama Puanları"_s,
                true);
    if (lys) {
        // The two blocks need different field prefixes, since both sets of fields live in one
        // report. Go by the last argument to see what a block prints: the fields that begin with
        // LYSSon stand under the averages heading and read from IkinciBlok, while those with plain
        // LYS stand under the last exam's heading and read from IlkBlok.
        puanBlogu(1, ilkBlok, 550, u"FldLYS"_s, u"LYS"_s, u"FldOrt"_s, u"LYSBos"_s, u"Field2"_s, u"Field6"_s,
                  PuanOrtalama::IlkBlok);
        puanBlogu(2, ikinciBlok, 550, u"FldLYSSon"_s, u"LYSSon"_s, u"FldLYSSonOrta"_s, u"LYSSonBos"_s,
                  u"Field4"_s, u"Field8"_s, PuanOrtalama::IkinciBlok);
    } else {
        puanBlogu(1, ilkBlok, 550, u"FldYGSPuan"_s, u"Puan"_s, u"FldYGSOrt"_s, QString(), QString(),
                  QString(), PuanOrtalama::IlkBlok);
        puanBlogu(2, ikinciBlok, 550, u"FldOrtaPuan"_s, u"OrtaPuan"_s, u"FldOrtaOrt"_s, QString(), QString(),
                  QString(), PuanOrtalama::IkinciBlok);
    }
}

// Lays out the top of the page. The fields left empty here, and the date's pattern text, are
// filled by ReportStart, which looks them up by these names; the page number is the exception, as
// a summary supplies it.
void OrtalamaPuanRaporu::basliklariKur()
{
    auto alan = [&](ControlKind tur, const QString &ad, int sol, int top, int genislik, const QString &metin,
                    double punto, bool kalin, TextAlign hiza) {
        Control *c = PageHeader->add(tur, ad);
        c->left = sol;
        c->top = top;
        c->width = genislik;
        c->height = 300;
        c->text = metin;
        yazi(c, punto, kalin, hiza);
        return c;
    };
    alan(ControlKind::Field, u"FldKurumAdi"_s, 0, 0, 10350, QString(), 9, false, TextAlign::Center);
    alan(ControlKind::Field, u"FldSinavAdi"_s, 0, 300, 10350, QString(), 9, false, TextAlign::Center);
    // This text stays on the page when PuanListesiBasligi gives no title in ReportStart.
    alan(ControlKind::Field, u"FldBaslik"_s, 0, 600, 10350, u"GENEL SIRALI LİSTE (....)"_s, 9, true,
         TextAlign::Center);
    alan(ControlKind::Label, u"Label11"_s, 0, 1000, 1200, u"Sınav Tarihi"_s, 8.5, true, TextAlign::Left);
    alan(ControlKind::Label, u"Label12"_s, 1200, 1000, 150, u":"_s, 8.5, true, TextAlign::Center);
    alan(ControlKind::Field, u"FldSinavTarihi"_s, 1350, 1000, 1200, u"88.88.8888"_s, 8.5, false,
         TextAlign::Left);
    alan(ControlKind::Label, u"Label9"_s, 0, 1300, 1200, u"Sınav No"_s, 8.5, true, TextAlign::Left);
    alan(ControlKind::Label, u"Label10"_s, 1200, 1300, 150, u":"_s, 8.5, true, TextAlign::Center);
    alan(ControlKind::Field, u"FldSinavNo"_s, 1350, 1300, 400, QString(), 8.5, false, TextAlign::Left);
    alan(ControlKind::Label, u"Label34"_s, 8750, 1300, 1000, u"Sayfa No"_s, 8.5, true, TextAlign::Right);
    alan(ControlKind::Label, u"Label35"_s, 9750, 1300, 150, u":"_s, 8.5, true, TextAlign::Center);
    alan(ControlKind::Field, u"FldSayfaNo"_s, 9900, 1300, 400, QString(), 8.5, false, TextAlign::Left)
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Report);
}

// Places the five columns that tell who the student is, each as a caption in the page header and a
// cell in the detail, and then the caption of the averages row. The field names in the table must
// be the ones ozelAlanlariEkle adds and satirAlanlari fills.
void OrtalamaPuanRaporu::kimlikKur()
{
    struct Kolon
    {
        const char16_t *baslikAdi, *baslik, *alanAdi, *alan;
        TextAlign hiza;
    };
    const Kolon kolonlar[] = {
        {u"Label36", u"Sıra", u"FldSira", u"SiraNo", TextAlign::Center},
        {u"Label37", m_ilkSon ? u"Öğr. No" : u"Numara", u"FldNumara", u"Numara", TextAlign::Center},
        {u"Label38", u"Adı", u"FldAdi", u"Adi", TextAlign::Left},
        {u"Label39", u"Soyadı", u"FldSoyadi", u"Soyadi", TextAlign::Left},
        {u"Label40", u"Sınıf", u"FldSinif", u"Sinif", TextAlign::Left},
    };
    // Each pair is a left edge and a width, and each column starts where the one before it ends.
    // The last must end where the scores begin: 4550 + 1000 = 5550 here, 3200 + 550 = 3750 and
    // 2660 + 550 = 3210 below. A changed width therefore also means changing ilkBlok in the
    // constructor and genislik at the end of this method.
    static const int duz[5][2] = {{0, 600}, {600, 800}, {1400, 1500}, {2900, 1650}, {4550, 1000}};
    static const int ilkSonYgs[5][2] = {{0, 300}, {300, 500}, {800, 1200}, {2000, 1200}, {3200, 550}};
    // The LYS design's name columns were 918 wide at lefts 930 apart: the 12-twip gaps broke the
    // rules over and under them and left the surname's cell on no edge of the list's columns, so
    // its texts were not asked when the line is shared. They abut, as every other list's.
    static const int ilkSonLys[5][2] = {{0, 300}, {300, 500}, {800, 930}, {1730, 930}, {2660, 550}};
    const int(&yer)[5][2] = !m_ilkSon ? duz : m_lys ? ilkSonLys : ilkSonYgs;
    const double punto = m_ilkSon ? 7 : 8.5;
    for (int k = 0; k < 5; ++k) {
        const Kolon &kl = kolonlar[k];
        Control *b = yazi(PageHeader->addLabel(QString::fromUtf16(kl.baslikAdi), yer[k][0], 1700, yer[k][1],
                                               m_lys ? 700 : 600, QString::fromUtf16(kl.baslik)),
                          punto, false, TextAlign::Center);
        // No right rule: the left rule of the next column closes the cell, and the first score
        // column closes the last one.
        kenar(b, cizgi(true), cizgi(true), LineStyle::None, cizgi(true));
        b->verticalAlignment = VerticalAlign::Middle;
        Control *f = yazi(Detail->addField(QString::fromUtf16(kl.alanAdi), yer[k][0], 0, yer[k][1],
                                           m_lys ? 500 : 300, QString::fromUtf16(kl.alan)),
                          punto, false, kl.hiza);
        f->wordWrap = false;
        // A row draws no bottom rule either, since the top rule of the next row takes its place.
        kenar(f, cizgi(true), cizgi(true), LineStyle::None, LineStyle::None);
    }
    // The caption ends where the first block of scores starts (the LYS design's 3186 left a gap).
    const int genislik = !m_ilkSon ? 5550 : m_lys ? 3210 : 3750;
    Control *l = yazi(
        GroupFooter1->addLabel(u"Label47"_s, 0, 200, genislik, m_lys ? 600 : 300, u"Ortalama Puanlar "_s),
        punto, true, TextAlign::Right);
    kenar(l, cizgi(true), cizgi(true), LineStyle::None, cizgi(true));
}

// Builds one block of score columns: the caption, the detail cells and the averages under them,
// and ties each data field to its table column, counted from kolon0. blok is 0 for the only block
// of a list, 1 or 2 for the blocks of a two-block list. The prefixes name the detail cells, the
// data fields and the averages in turn; the three for empty cells matter to LYS alone.
void OrtalamaPuanRaporu::puanBlogu(int blok, int sol, int genislik, const QString &detayOnEki,
                                   const QString &veriOnEki, const QString &ortOnEki, const QString &bosOnEki,
                                   const QString &bos7Detay, const QString &bos7Ort, int kolon0)
{
    const double punto = m_ilkSon ? 7 : 8.5;
    const bool sonBlok = blok != 1; // the list's last block closes the table on the right
    // Added after the column number, so the third caption is LblPuan3 in a one-block list and
    // LblPuan32 in the second block of a two-block one. ReportStart puts the same names together.
    const QString blokEki = blok == 0 ? QString() : QString::number(blok);
    // A thick rule marks the left edge of each block in the two-block lists, and the right edge of
    // the last block. Columns inside a block draw only their left side.
    auto kenarlar = [&](Control *c, bool ilkKolon, bool sonKolon, bool alt) {
        kenar(c, cizgi(true, m_ilkSon && ilkKolon), cizgi(true), cizgi(sonKolon && sonBlok, m_ilkSon),
              cizgi(alt));
    };
    if (!m_lys) {
        for (int i = 0; i < 6; ++i) {
            const QString n = QString::number(i + 1);
            const int x = sol + i * genislik;
            const QString veri = veriOnEki + n;
            // Column i of the block reads table column kolon0 + i, so with the prefix Puan the
            // field Puan1 comes from kolon0 itself and Puan6 from kolon0 + 5.
            gridAlaniEkle(veri, kolon0 + i);
            Control *b =
                yazi(PageHeader->addLabel(u"LblPuan"_s + n + blokEki, x, 2000, genislik, 300, u"YGS-"_s + n),
                     punto, m_ilkSon ? false : true, TextAlign::Center);
            kenarlar(b, i == 0, i == 5, false);
            kenarlar(yazi(Detail->addField(detayOnEki + n, x, 0, genislik, 300, veri), punto, false,
                          TextAlign::Center),
                     i == 0, i == 5, false);
            Control *o = yazi(GroupFooter1->addField(ortOnEki + n, x, 200, genislik, 300, veri), punto, false,
                              TextAlign::Center);
            // The average is taken over the group, which runs through the whole list, and shown
            // with three decimals.
            o->summarize(SummaryFunc::Average, SummaryScope::Group, u"GroupHeader1"_s).setFormat(u"0.000"_s);
            kenarlar(o, i == 0, i == 5, true);
        }
        return;
    }
    // All twelve fields are added before any cell is placed, in the order of kLysAlanlari, because
    // the table keeps that order while the printed columns pair the scores up. TS1 is at position
    // 7, so it reads kolon0 + 7 although it is printed in the fifth column.
    for (int j = 0; j < 12; ++j)
        gridAlaniEkle(veriOnEki + lysAlani(j), kolon0 + j);
    for (int g = 0; g < 7; ++g) {
        const int x = sol + g * genislik;
        const bool ilk = g == 0;
        const bool son = g == 6;
        Control *b =
            yazi(PageHeader->addLabel(u"LblPuan"_s + QString::number(g + 1) + blokEki, x, son ? 1995 : 2000,
                                      genislik, 400, QString::fromUtf16(kLysTasarim[g])),
                 punto, m_ilkSon ? false : true, TextAlign::Center);
        kenarlar(b, ilk, son, false);
        // The upper cell of the column first, then the lower one. The fourth column, {6, -1}, gets
        // TM3 above and a cell without data below, which is still made so that the rules run on.
        for (int s = 0; s < 2; ++s) {
            const int tip = s == 0 ? kLysKolonlari[g].ust : kLysKolonlari[g].alt;
            const QString veri = tip >= 0 ? veriOnEki + lysAlani(tip) : QString();
            QString detayAdi, ortAdi;
            if (tip >= 0) {
                detayAdi = detayOnEki + lysAlani(tip);
                ortAdi = ortOnEki + lysAlani(tip);
            } else if (son) {
                // Two columns have an empty lower cell, and their controls need different names:
                // the last column takes the ones passed in, the fourth builds its own from the
                // prefixes. In the first LYS block of a two-block list that gives Field2 and
                // Field6 against FldLYSBos and FldOrtBos.
                detayAdi = bos7Detay;
                ortAdi = bos7Ort;
            } else {
                detayAdi = u"Fld"_s + bosOnEki;
                ortAdi = ortOnEki + u"Bos"_s;
            }
            // Every cell of a column has the column's place: the design drew the empty cell under
            // DİL-3 5 twips narrow and the one-block list's last means 10 twips to the right, so
            // their rules stood apart from the column's. Mended with the blocks' overlap above.
            Control *d = yazi(Detail->addField(detayAdi, x, s * 250, genislik, 250, veri), punto, false,
                              TextAlign::Center);
            kenarlar(d, ilk, son, false);
            Control *o = yazi(GroupFooter1->addField(ortAdi, x, (son && m_ilkSon ? 195 : 200) + s * 300,
                                                     genislik, 300, veri),
                              punto, false, TextAlign::Center);
            // An empty cell has no data field, so it must not be given a summary.
            if (tip >= 0)
                o->summarize(SummaryFunc::Average, SummaryScope::Group, u"GroupHeader1"_s)
                    .setFormat(u"0.000"_s);
            kenarlar(o, ilk, son, s == 0);
        }
    }
}

// The table is asked of the source on each call; this class keeps none of its own.
const SpreadModel &OrtalamaPuanRaporu::izgara() const
{
    return m_kaynak.puanTablosu();
}

// Adds the identity fields that kimlikKur binds its cells to. SiraNo is not tied to a table column
// below because it comes from the row number and not from the table.
void OrtalamaPuanRaporu::ozelAlanlariEkle()
{
    for (const char16_t *ad : {u"SiraNo", u"Numara", u"Adi", u"Soyadi", u"Sinif"})
        Fields.add(QString::fromUtf16(ad));
    // The student's texts are the table's own, known before the run, so that their columns take
    // the room of the longest.
    gridSutunuBildir(u"Numara"_s, PuanOrtalama::SutunNumara);
    gridSutunuBildir(u"Adi"_s, PuanOrtalama::SutunAd);
    gridSutunuBildir(u"Soyadi"_s, PuanOrtalama::SutunSoyad);
    gridSutunuBildir(u"Sinif"_s, PuanOrtalama::SutunSinif);
}

// Fills the identity fields for table row r; the scores are not set here, as their columns were
// registered with gridAlaniEkle. SiraNo is r itself, so the printed order is the table's own
// order.
void OrtalamaPuanRaporu::satirAlanlari(int r)
{
    const SpreadModel &grid = izgara();
    Fields[u"SiraNo"_s] = r;
    Fields[u"Numara"_s] = grid.GetText(r, PuanOrtalama::SutunNumara);
    Fields[u"Adi"_s] = grid.GetText(r, PuanOrtalama::SutunAd);
    Fields[u"Soyadi"_s] = grid.GetText(r, PuanOrtalama::SutunSoyad);
    Fields[u"Sinif"_s] = grid.GetText(r, PuanOrtalama::SutunSinif);
}

// Fills in what depends on the open exam. The controls must already exist under the names the
// constructor gave them.
void OrtalamaPuanRaporu::ReportStart()
{
    IzgaraRaporu::ReportStart();
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    tag = m_ilkSon ? u"Puan Karşılaştırmalı Sıralı Liste"_s : kListeEtiketi;
    control(u"FldKurumAdi"_s)->text = gKurumAd;
    control(u"FldSinavAdi"_s)->text = gSinavAd;
    control(u"FldSinavNo"_s)->text = QString::number(gSinavKod);
    control(u"FldSinavTarihi"_s)->text = formatDate(gSinavTarih);
    if (const auto baslik = PuanOrtalama::PuanListesiBasligi(
            m_ilkSon, m_kaynak.sinifBazinda(), m_kaynak.siraSecenegi(), m_kaynak.puanTipiMetni()))
        control(u"FldBaslik"_s)->text = *baslik;

    // Without the exam database the list is still printed; its score columns then keep the
    // captions from the constructor.
    const auto db = KorvenModule::OpenSinavMDB(gSinavID);
    if (!db)
        return;
    QHash<int, QString> adlar;
    // Types 1 to 6 are the YGS scores and 7 to 18 the LYS ones. Names are read once for each type
    // and then serve both blocks.
    const int ilkTip = m_lys ? 7 : 1;
    const int sonTip = m_lys ? 18 : 6;
    for (int p = ilkTip; p <= sonTip; ++p)
        adlar.insert(
            p, INFRA::N_NULL(db->scalar(u"SELECT PuanTipAd FROM PuanTipler WHERE PuanTipID = ?"_s, {p})));
    // The same suffixes that puanBlogu put after the column number: none for a single block, 1 and
    // 2 for a pair.
    const QStringList bloklar = m_ilkSon ? QStringList{u"1"_s, u"2"_s} : QStringList{QString()};
    for (const QString &blok : bloklar) {
        if (!m_lys) {
            for (int t = 1; t <= 6; ++t)
                control(u"LblPuan"_s + QString::number(t) + blok)->text = adlar.value(t);
            continue;
        }
        for (int g = 0; g < 7; ++g) {
            const LysKolonu &k = kLysKolonlari[g];
            // Adding 7 turns a position into a type number. The fifth column, {7, 8}, gets the
            // names of types 14 and 15 on two lines; a column with -1 below gets one line only.
            QString metin = adlar.value(7 + k.ust);
            if (k.alt >= 0)
                metin += u"\r\n"_s + adlar.value(7 + k.alt);
            control(u"LblPuan"_s + QString::number(g + 1) + blok)->text = metin;
        }
    }
}

// The two flags of this and the next three lists are ilkSon and lys, in that order. They alone
// decide the layout.
arOrtalamaPuanlarYGS::arOrtalamaPuanlarYGS(const OrtalamaListesiKaynak &kaynak)
    : OrtalamaPuanRaporu(u"arOrtalamaPuanlarYGS"_s, kaynak, false, false)
{}

arOrtalamaPuanlarLYS::arOrtalamaPuanlarLYS(const OrtalamaListesiKaynak &kaynak)
    : OrtalamaPuanRaporu(u"arOrtalamaPuanlarLYS"_s, kaynak, false, true)
{}

arOrtalamaPuanlarIlkSonYGS::arOrtalamaPuanlarIlkSonYGS(const OrtalamaListesiKaynak &kaynak)
    : OrtalamaPuanRaporu(u"arOrtalamaPuanlarIlkSonYGS"_s, kaynak, true, false)
{}

arOrtalamaPuanlarIlkSonLYS::arOrtalamaPuanlarIlkSonLYS(const OrtalamaListesiKaynak &kaynak)
    : OrtalamaPuanRaporu(u"arOrtalamaPuanlarIlkSonLYS"_s, kaynak, true, true)
{
    // Replaces the caption the base constructor has just made from the name, so this list's window
    // text lacks the KORVEN prefix of the others.
    caption = u"arOrtalamaPuanlarIlkSonLYS (ActiveReport)"_s;
}

// ---- Nets report ------------------------------------------------------------------------------

int arOrtalamaNetlerYatay::BlokGenisligi(int m)
{
    // Shares the room between 3315, where the identity columns end, and 15400 among m subjects.
    // Twelve subjects give 12085 / 12 + 1, about 1008.08, hence 1008. With no subjects the whole
    // 12085 is returned, which avoids a division by zero.
    return m > 0 ? CInt(double(15400 - 3315) / m + 1) : 15400 - 3315;
}

// Subjects are fixed at construction: each code in dersKodlari gets its own numbered controls. The
// order of the codes must be that of the three-column groups in spNet, since only the position
// links a code to its figures.
arOrtalamaNetlerYatay::arOrtalamaNetlerYatay(const SpreadModel &spNet, const QStringList &dersKodlari,
                                             std::optional<QString> baslik, IlerlemeYapici ilerleme)
    : Report(u"arOrtalamaNetlerYatay"_s)
    , m_tablo(std::make_unique<SpreadModel>())
    , m_dersSayisi(int(dersKodlari.size()))
    , m_baslik(std::move(baslik))
    , m_ilerlemeYapici(std::move(ilerleme))
{
    // The report prints from this copy, so later changes to spNet do not reach it. Texts are
    // trimmed here once, and both knownTexts and FetchData then see the same strings. Rows and
    // columns count from 1.
    m_tablo->SetMaxCols(spNet.MaxCols());
    m_tablo->SetMaxRows(spNet.MaxRows());
    for (int r = 1; r <= spNet.MaxRows(); ++r)
        for (int c = 1; c <= spNet.MaxCols(); ++c)
            m_tablo->SetText(r, c, spNet.GetText(r, c).trimmed());

    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Landscape;
    GroupHeader1 = addGroup(u"GroupHeader1"_s, QString(), u"GroupFooter1"_s);
    GroupFooter1 = GroupHeader1->footer;
    // The column captions stand in this group header, not in the page header as in the score
    // lists, so it has to be repeated for them to appear on later pages.
    GroupHeader1->repeat = true;
    PageHeader->height = 2250;
    GroupHeader1->height = 700;
    Detail->height = 300;
    GroupFooter1->height = 400;

    auto sabit = [&](ControlKind tur, const QString &ad, int sol, int top, int genislik, int yukseklik,
                     const QString &metin, double punto, bool kalin, TextAlign hiza) {
        Control *c = PageHeader->add(tur, ad);
        c->left = sol;
        c->top = top;
        c->width = genislik;
        c->height = yukseklik;
        c->text = metin;
        yazi(c, punto, kalin, hiza);
        return c;
    };
    sabit(ControlKind::Label, u"lblBaslik1"_s, 0, 105, 15435, 630, QString(), 12, true, TextAlign::Center);
    // ReportStart overwrites this title only if the caller supplied one.
    sabit(ControlKind::Label, u"lblBaslik2"_s, 0, 825, 15390, 390, u"GENEL SIRALI LİSTE"_s, 10, true,
          TextAlign::Center);
    sabit(ControlKind::Label, u"lblBaslik3"_s, 0, 1215, 15392, 300, QString(), 9, false, TextAlign::Center);
    sabit(ControlKind::Label, u"Label7"_s, 12825, 1590, 1335, 300, u"Sayfa :"_s, 8, true, TextAlign::Right);
    sabit(ControlKind::Field, u"fldSayfaNo"_s, 14190, 1590, 1215, 300, QString(), 8, false, TextAlign::Left)
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Report);
    sabit(ControlKind::Label, u"Label8"_s, 12825, 1905, 1328, 300, u"Sınav Tarihi :"_s, 8, true,
          TextAlign::Right);
    sabit(ControlKind::Field, u"fldTarih"_s, 14190, 1905, 1215, 300, QString(), 8, false, TextAlign::Left);

    using RaporParametreModule::RaporAlanEkle;
    struct Sabit
    {
        const char16_t *baslikAdi, *baslik, *alanAdi;
        int sol, genislik, hiza;
        bool ikiSatir;
    };
    // The columns adjoin: 15 + 300 = 315, and so on up to 2815 + 500 = 3315. That sum is also the
    // start of the first subject and the 3315 in BlokGenisligi, so the three must change together.
    const Sabit sabitler[] = {
        {u"lblSira", u"Sıra", u"fldSira", 15, 300, 2, false},
        {u"lblNumara", u"Numara", u"fldNumara", 315, 500, 2, true},
        {u"lblAdi", u"Adı", u"fldAdi", 815, 1000, 0, true},
        {u"lblSoyadi", u"Soyadı", u"fldSoyadi", 1815, 1000, 0, true},
        {u"lblSinifi", u"Sınıfı", u"fldSinifi", 2815, 500, 2, true},
    };
    for (const Sabit &s : sabitler) {
        RaporAlanEkle(*GroupHeader1, QString::fromUtf16(s.baslikAdi), s.sol, 50, s.genislik, 600,
                      QString::fromUtf16(s.baslik), false, true, 4, 2, 1, s.ikiSatir, QString(), s.ikiSatir,
                      true, true);
        RaporAlanEkle(*Detail, QString::fromUtf16(s.alanAdi), s.sol, 0, s.genislik, 300, QString(), false,
                      true, 1, s.hiza, 1, false, QString(), false, true, true);
    }
    RaporAlanEkle(*GroupFooter1, u"lblOrtalamaNet"_s, 15, 50, 3300, 300, u"Ortalama Netler :"_s, false, true,
                  4, 1, 1, true, QString(), true, true, true);

    const int w = BlokGenisligi(m_dersSayisi);
    double L = 3315;
    for (int k = 1; k <= m_dersSayisi; ++k) {
        const QString n = QString::number(k);
        // Passed on for the parts that reach the right end of a block: the subject caption, the
        // net column with its caption, and the average.
        const bool son = k == m_dersSayisi;
        const int sol = CInt(L);
        // D, Y and N take a third of the block each. The edges are computed from L and not by
        // adding rounded widths, so rounding does not build up. With w = 1008 the first subject
        // has its cells at 3315, 3651 and 3987, and the next begins at 4323.
        const int t = CInt(w / 3.0);
        const int x1 = CInt(L + w / 3.0);
        const int x2 = CInt(L + 2 * w / 3.0);
        RaporAlanEkle(*GroupHeader1, u"LblDers"_s + n, sol, 50, w, 300, dersKodlari[k - 1].left(3), son,
                      false, 4, 2, 1, false, QString(), false, true, true);
        RaporAlanEkle(*GroupHeader1, u"LblDogru"_s + n, sol, 350, t, 300, u"D"_s, false, true, 4, 2, 1, false,
                      QString(), false, true, true);
        Control *dogru = RaporAlanEkle(*Detail, u"fldDogru"_s + n, sol, 0, t, 300, QString(), false, true, 1,
                                       2, 1, false, QString(), false, true, true);
        RaporAlanEkle(*GroupHeader1, u"LblYanlis"_s + n, x1, 350, t, 300, u"Y"_s, false, true, 4, 2, 1, false,
                      QString(), false, true, true);
        Control *yanlis = RaporAlanEkle(*Detail, u"fldYanlis"_s + n, x1, 0, t, 300, QString(), false, true, 1,
                                        2, 1, false, QString(), false, true, true);
        // Where the line cannot hold the names whole beside every subject's three figures (twelve
        // subjects hold thirty-six), a subject's correct answers stand over its wrong ones
        // (ReportFit::overTwoLines).
        mayStack(*dogru, *yanlis);
        RaporAlanEkle(*GroupHeader1, u"LblNet"_s + n, x2, 350, t, 300, u"N"_s, son, true, 4, 2, 1, false,
                      QString(), false, true, true);
        RaporAlanEkle(*Detail, u"fldNet"_s + n, x2, 0, t, 300, QString(), son, true, 1, 2, 1, false,
                      QString(), false, true, true);
        RaporAlanEkle(*GroupFooter1, u"fldOrtNet"_s + n, sol, 50, w, 300, QString(), son, true, 1, 2, 1,
                      false, QString(), false, true, true);
        L += w;
    }

    // Fills the averages when the footer is formatted. m_satir is the next row to read, so m_satir
    // - 1 rows have been counted: nets of 10, 12.5 and 15 leave it at 4 and give 37.5 / 3 = 12.5.
    // Below 2 no row was read, and the fields stay blank instead of dividing by zero. After a
    // stopped run the mean covers just the rows that were read.
    GroupFooter1->Format = [this] {
        if (m_satir < 2)
            return;
        for (int k = 1; k <= m_dersSayisi; ++k)
            control(u"fldOrtNet"_s + QString::number(k))->text =
                Format(m_toplamlar.value(k - 1) / (m_satir - 1), u"0.00");
    };
}

QStringList arOrtalamaNetlerYatay::knownTexts(const Control &field) const
{
    if (field.section() != Detail)
        return {};
    const QString ad = field.name().toUpper();
    // The row numbers run up to MaxRows, so the last one is also the longest.
    if (ad == u"FLDSIRA")
        return {QString::number(m_tablo->MaxRows())};
    const std::pair<const char16_t *, int> kimlik[] = {{u"FLDNUMARA", PuanOrtalama::SutunNumara},
                                                       {u"FLDADI", PuanOrtalama::SutunAd},
                                                       {u"FLDSOYADI", PuanOrtalama::SutunSoyad},
                                                       {u"FLDSINIFI", PuanOrtalama::SutunSinif}};
    for (const auto &[alan, kolon] : kimlik)
        if (ad == QStringView(alan))
            return IzgaraRaporu::enUzunMetinler(*m_tablo, kolon);
    // A subject's D, Y and N: the columns FetchData reads for subject k.
    const std::pair<const char16_t *, int> dersler[] = {{u"FLDDOGRU", 4}, {u"FLDYANLIS", 5}, {u"FLDNET", 6}};
    for (const auto &[onEk, kayma] : dersler) {
        const QString onEki = QString::fromUtf16(onEk);
        if (!ad.startsWith(onEki))
            continue;
        bool sayi = false;
        // What follows the prefix must be a number within the subjects. FLDYANLIS2 gives k = 2 and
        // so column 3 * 2 + 5 = 11.
        const int k = ad.mid(onEki.size()).toInt(&sayi);
        if (sayi && k >= 1 && k <= m_dersSayisi)
            return IzgaraRaporu::enUzunMetinler(*m_tablo, 3 * k + kayma);
    }
    return {};
}

// Closes the progress display of a run that did not get as far as ReportEnd.
arOrtalamaNetlerYatay::~arOrtalamaNetlerYatay()
{
    if (m_ilerleme)
        m_ilerleme->end();
}

// Sets the texts and puts the counters back to their start, so that the same object can be run
// again.
void arOrtalamaNetlerYatay::ReportStart()
{
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Landscape;
    tag = kListeEtiketi;
    control(u"lblBaslik1"_s)->text = gKurumAd + u"\r\n"_s + gSinavAd;
    if (m_baslik)
        control(u"lblBaslik2"_s)->text = *m_baslik;
    control(u"lblBaslik3"_s)->text = QString();
    control(u"fldTarih"_s)->text = formatDate(gSinavTarih);
    m_toplamlar = QList<double>(m_dersSayisi, 0.0);
    m_satir = 1;
    m_bitir = false;
    // Clears the means of an earlier run; the footer's handler would leave them standing if this
    // run read no rows.
    for (int k = 1; k <= m_dersSayisi; ++k)
        control(u"fldOrtNet"_s + QString::number(k))->text = QString();
    // An earlier run that never reached ReportEnd may still hold its progress display, which has
    // to be closed before a new one replaces it.
    if (m_ilerleme)
        m_ilerleme->end();
    // Progress is optional: the maker may be missing or return nothing, and each later use tests
    // for that.
    m_ilerleme = m_ilerlemeYapici ? m_ilerlemeYapici() : nullptr;
    if (m_ilerleme)
        m_ilerleme->begin(u"Öğrencinin Geçmiş Sınavları"_s,
                          u"Öğrenciye ait geçmiş sınavlar yükleniyor. Lütfen işlemin bitmesini bekleyiniz!"_s,
                          m_tablo->MaxRows());
}

// Delivers one table row for each call and moves m_satir past it. At the end it sets eof and
// leaves the controls as they are.
void arOrtalamaNetlerYatay::FetchData(bool &eof)
{
    if (m_bitir || m_satir > m_tablo->MaxRows()) {
        eof = true;
        return;
    }
    const int r = m_satir;
    control(u"fldSira"_s)->text = QString::number(r);
    control(u"fldNumara"_s)->text = m_tablo->GetText(r, PuanOrtalama::SutunNumara);
    control(u"fldAdi"_s)->text = m_tablo->GetText(r, PuanOrtalama::SutunAd);
    control(u"fldSoyadi"_s)->text = m_tablo->GetText(r, PuanOrtalama::SutunSoyad);
    control(u"fldSinifi"_s)->text = m_tablo->GetText(r, PuanOrtalama::SutunSinif);
    // Each subject takes three columns after the identity ones: subject 1 reads 7, 8 and 9,
    // subject 2 reads 10, 11 and 12.
    for (int k = 1; k <= m_dersSayisi; ++k) {
        const QString n = QString::number(k);
        // Read as knownTexts tells them.
        control(u"fldDogru"_s + n)->text = m_tablo->GetText(r, 3 * k + 4);
        control(u"fldYanlis"_s + n)->text = m_tablo->GetText(r, 3 * k + 5);
        const QString net = m_tablo->GetText(r, 3 * k + 6);
        control(u"fldNet"_s + n)->text = net;
        // Only nets are summed, as the footer shows no other mean.
        m_toplamlar[k - 1] += INFRA::N_TVAL(net).toDouble();
    }
    if (m_ilerleme) {
        m_ilerleme->setDone(r);
        // A stop takes effect on the next call: the row just read is still printed and counted,
        // and the footer then follows with the means so far.
        if (m_ilerleme->stopRequested())
            m_bitir = true;
    }
    ++m_satir;
    eof = false;
}

// Lets go of the progress display after closing it, so that neither the destructor nor a new
// ReportStart ends it a second time.
void arOrtalamaNetlerYatay::ReportEnd()
{
    if (m_ilerleme) {
        m_ilerleme->end();
        m_ilerleme.reset();
    }
}
