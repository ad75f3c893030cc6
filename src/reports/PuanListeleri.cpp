/*
 * Lays out two families of score lists, each for YGS and LYS. The plain family prints the scores
 * alone; the ranked one adds the class and institution rank beside each score. The constructors
 * register the grid fields and place the heading labels, the detail fields and the footer's
 * averages, in twips. puanBasliklariniYaz and telefonKolonunuKur then change those controls,
 * finding the score headings by the names the constructors gave them, so names and positions must
 * agree between them. PuanListeleriniKaydet registers a factory for each of the four designers.
 */
#include "reports/PuanListeleri.h"

using namespace Qt::StringLiterals;

namespace {

// Top of the column headings in the page header, below the title block. The header's height is
// this plus the height of the headings.
constexpr int kBaslikTop = 1150;

// The LYS score fields of types 7 to 18.
const char16_t *const kLysAlanlari[] = {u"MF1", u"MF2", u"MF3", u"MF4",  u"TM1",  u"TM2",
                                        u"TM3", u"TS1", u"TS2", u"DIL1", u"DIL2", u"DIL3"};
// The type must lie in 7 to 18, as the index is not checked: 7 gives MF1, 13 gives TM3, 18 gives
// DIL3. Callers test for the 0 of an empty cell first.
QString lysAlani(int tip)
{
    return QString::fromUtf16(kLysAlanlari[tip - 7]);
}

// The LYS score groups: upper and lower type (0: the empty cell), left to right.
struct LysGrubu
{
    int ust;
    int alt;
};
// Seven groups hold the twelve types, which leaves two empty cells, in the groups with index 3 and
// 6.
constexpr LysGrubu kLysGruplari[] = {{7, 8}, {9, 10}, {11, 12}, {13, 0}, {14, 15}, {16, 17}, {18, 0}};

// Joins the names of a group with a line break, the upper type first. A type missing from the hash
// gives an empty name.
QString ikiAd(const QHash<int, QString> &adlar, const LysGrubu &g)
{
    return g.alt ? adlar.value(g.ust) + u"\r\n" + adlar.value(g.alt) : adlar.value(g.ust);
}

// The column model of the full score list, built anew at each call. It supplies the phone columns
// and the score types of both families.
SonucKolonModeli model(bool lys)
{
    return SonucListesi::SonucKolonlariHazirla(lys ? 2 : 1, SonucListeTuru::TumPuan);
}

// The score, class-rank or institution-rank column inside a score type's three.
int puanSutunu(bool puan, bool sinifSirasi)
{
    // The score flag goes before the rank flag; with both false the institution rank is meant.
    return puan          ? SonucListesi::PuanDegeri
           : sinifSirasi ? SonucListesi::PuanSinifSirasi
                         : SonucListesi::PuanKurumSirasi;
}

// Sets the common look of a text control and returns it by reference, so that borders, summary and
// format can be chained. The pointer is dereferenced unchecked, so a control name already taken in
// the report, for which the section's add functions give nullptr, must not be passed on.
Control &yazi(Control *c, double punto, TextAlign hiza = TextAlign::Right, bool kalin = false)
{
    c->setFont(u"Arial"_s, punto, kalin).setAlignment(hiza);
    c->font.charset = 162;
    // Text stays on one line by default; the group captions turn wrapping on again after this
    // call.
    c->wordWrap = false;
    return *c;
}

} // namespace

// ---- Plain score lists --------------------------------------------------------------------

PuanListesiRaporu::PuanListesiRaporu(const QString &name, const SonucListesiKaynak &kaynak, bool lys)
    : SonucListesiRaporu(name, kaynak, model(lys).ogrenciCepKolonu(), model(lys).veliCepKolonu())
    , m_lys(lys)
{
    // An LYS record has two sub-lines of 250, one for each type of a group, and so is 500 high; a
    // YGS record is a single line of 300.
    const int satir = lys ? 250 : 300;     // one (sub-)line
    const int yukseklik = lys ? 500 : 300; // the record
    const int basliklar = lys ? 500 : 250;
    // The name columns take 5550, then come score columns of 800. YGS has six, 10350 in all; LYS
    // has a seventh of 795, which makes 11145.
    const int genislik = 5550 + 6 * 800 + (lys ? 795 : 0);
    baslikBloguKur(genislik, kBaslikTop);
    // Left edge and width of each name column. Each starts where the one before it ends, and the
    // last ends at 4350 + 1200 = 5550, where the scores begin; a changed width must be made up for
    // in its neighbours.
    const int yerler[AdKolonSayisi][2] = {{0, 400},     {400, 700},  {1100, 1250},
                                          {2350, 1250}, {3600, 750}, {4350, 1200}};
    adKolonlariniKur(yerler, kBaslikTop, basliklar, yukseklik, 8.5, 8.5);
    adBasligi(Telefon)->canGrow = true;
    if (!lys)
        adAlani(Telefon)->font.size = 7;
    PageHeader->height = kBaslikTop + basliklar;
    Detail->height = yukseklik;
    GroupFooter1->height = yukseklik;
    yazi(GroupFooter1->addLabel(u"Label47"_s, 0, 0, 5550, satir, u"Ortalama Puanlar "_s), 8.5,
         TextAlign::Right, true);

    if (!lys) {
        for (int t = 1; t <= 6; ++t) {
            const int left = 5550 + (t - 1) * 800;
            const QString alan = u"Puan"_s + QString::number(t);
            // A score type owns three neighbouring grid columns, and this list takes the first of
            // them: type 3 lies 6 columns after the first score.
            gridAlaniEkle(alan, SonucListesi::SutunIlkPuan + 3 * (t - 1));
            yazi(PageHeader->addLabel(u"LblPuan"_s + QString::number(t), left, kBaslikTop, 800, basliklar,
                                      u"YGS-"_s + QString::number(t)),
                 8.5, TextAlign::Center, true)
                .setBorders(true, true, true, true);
            yazi(Detail->addField(u"FldYGSPuan"_s + QString::number(t), left, 0, 800, satir, alan), 8.5)
                .setBorders(true, false, true, true);
            // Bound to the same field as the detail column, so the footer averages just what the
            // group printed there.
            yazi(GroupFooter1->addField(u"FldYGSOrt"_s + QString::number(t), left, 0, 800, satir, alan), 8.5)
                .summarize(SummaryFunc::Average, SummaryScope::Group, u"GroupHeader1"_s)
                .setFormat(u"0.000"_s);
        }
        return;
    }
    // LYS types count from 7, so type 7 takes the first score column and type 9 the one 6 further
    // on.
    for (int t = 7; t <= 18; ++t)
        gridAlaniEkle(lysAlani(t), SonucListesi::SutunIlkPuan + 3 * (t - 7));
    const char16_t *const metinler[] = {u"MF-1 MF-2",    u"MF-3 MF-4",   u"TM-1 TM-2", u"TM-3",
                                        u" TS-1   TS-2", u"DİL-1 DİL-2", u"DİL-3"};
    for (int g = 0; g < 7; ++g) {
        const int left = 5550 + g * 800;
        // Narrower to end at the report's width: 5550 + 6 * 800 + 795 = 11145.
        const int w = g == 6 ? 795 : 800;
        Control &lbl = yazi(PageHeader->addLabel(u"LblPuan"_s + QString::number(g + 1), left, kBaslikTop, w,
                                                 basliklar, QString::fromUtf16(metinler[g])),
                            8.5, TextAlign::Center, true);
        lbl.setBorders(true, true, true, true);
        lbl.wordWrap = true;
        for (int s = 0; s < 2; ++s) {
            const int tip = s == 0 ? kLysGruplari[g].ust : kLysGruplari[g].alt;
            const QString alan = tip ? lysAlani(tip) : QString();
            // The two empty cells need different names, Bos1 and Bos2, because a name may occur
            // once in a report. Their data field is empty, so they print as ruled blanks.
            const QString bos = u"Bos"_s + QString::number(g == 3 ? 1 : 2);
            yazi(Detail->addField(u"Fld"_s + (tip ? alan : bos), left, s * satir, w, satir, alan), 8.5)
                .setBorders(true, false, true, s == 1);
            // The lower sub-line alone has the bottom rule, so the two read as one cell.
            Control &ort = yazi(
                GroupFooter1->addField(u"FldOrt"_s + (tip ? alan : bos), left, s * satir, w, satir, alan),
                8.5);
            // An empty cell has no field to average.
            if (tip)
                ort.summarize(SummaryFunc::Average, SummaryScope::Group, u"GroupHeader1"_s)
                    .setFormat(u"0.000"_s);
        }
    }
}

QList<int> PuanListesiRaporu::puanTipleri() const
{
    return model(m_lys).puanTipleri;
}

// Replaces the headings set by the constructor with the names in adlar, keyed by score type. For
// LYS a label carries the names of both types of its group.
void PuanListesiRaporu::puanBasliklariniYaz(const QHash<int, QString> &adlar)
{
    if (!m_lys) {
        for (int t = 1; t <= 6; ++t)
            control(u"LblPuan"_s + QString::number(t))->text = adlar.value(t);
        return;
    }
    for (int g = 0; g < 7; ++g)
        control(u"LblPuan"_s + QString::number(g + 1))->text = ikiAd(adlar, kLysGruplari[g]);
}

void PuanListesiRaporu::telefonKolonunuKur(bool ogrenci, bool veli)
{
    telefonBasliginiYaz(ogrenci, veli);
    // Two phone numbers need the smaller type, one has room for 8 points. LYS keeps its size.
    if (!m_lys && (ogrenci || veli))
        adAlani(Telefon)->font.size = ogrenci && veli ? 7 : 8;
    // Without phones the five remaining columns share the same 5550, the last ending at 4550 +
    // 1000, so the score columns need not move.
    if (!ogrenci && !veli)
        adKolonlariniYerlestir({{0, 600}, {600, 800}, {1400, 1500}, {2900, 1650}, {4550, 1000}});
}

// ---- Ranked score lists -------------------------------------------------------------------

SiraliPuanListesiRaporu::SiraliPuanListesiRaporu(const QString &name, const SonucListesiKaynak &kaynak,
                                                 bool lys)
    : SonucListesiRaporu(name, kaynak, model(lys).ogrenciCepKolonu(), model(lys).veliCepKolonu())
    , m_lys(lys)
{
    const int satir = 250;
    const int yukseklik = lys ? 2 * satir : satir;
    // Two rows of headings: the group caption on top, and below it a row of 250 for the score and
    // rank captions. The LYS caption is taller because it names two types.
    const int grupBasligi = lys ? 350 : 250;
    const int basliklar = grupBasligi + 250;
    // The name columns take 4350 and each group 1000. YGS comes to 10350; LYS adds a last group of
    // 960 and comes to 11310.
    const int genislik = 4350 + 6 * 1000 + (lys ? 960 : 0);
    baslikBloguKur(genislik, kBaslikTop);
    // As in the plain lists, the columns adjoin without a gap; here the last ends at 3500 + 850 =
    // 4350, where the first group begins.
    const int yerler[AdKolonSayisi][2] = {{0, 350},     {350, 550},  {900, 1000},
                                          {1900, 1000}, {2900, 600}, {3500, 850}};
    adKolonlariniKur(yerler, kBaslikTop, basliklar, yukseklik, 6, 6);
    PageHeader->height = kBaslikTop + basliklar;
    Detail->height = yukseklik;
    GroupFooter1->height = yukseklik;
    yazi(GroupFooter1->addLabel(u"Label47"_s, 0, 0, 4350, satir, u"Ortalama Puanlar "_s), 8.5,
         TextAlign::Right, true);

    // One score group: caption, sub-captions and its (sub-)lines, each line three detail controls
    // (score, class rank, institution rank) with their fields (empty: a cell bound to nothing)
    // and the footer's average of the score.
    struct Satir
    {
        QString ad[3];
        QString alan[3];
        QString ort;
    };
    auto grup = [&](int g, const QString &baslikAdi, const QString &baslikMetni, const QList<Satir> &satirlar,
                    bool sonGrup) {
        const int left = 4350 + g * 1000;
        // Widths of score, class rank and institution rank. They add up to 1000, or to 500 + 220 +
        // 240 = 960 in the last LYS group, which must match the report's width. The YGS calls pass
        // false for their sixth group too.
        const int ws[3] = {500, sonGrup ? 220 : 250, sonGrup ? 240 : 250};
        Control &lbl = yazi(PageHeader->addLabel(baslikAdi, left, kBaslikTop, ws[0] + ws[1] + ws[2],
                                                 grupBasligi, baslikMetni),
                            6, TextAlign::Center, true);
        lbl.setBorders(true, true, true, true);
        lbl.wordWrap = true;
        const QString alt[3] = {u"Puan"_s, sonGrup ? u"snf"_s : u"Snf"_s, sonGrup ? u"krm"_s : u"Krm"_s};
        const QString altAd[3] = {u"LblAltPuan"_s, u"LblAltSnf"_s, u"LblAltKrm"_s};
        int x = left;
        // Rank controls by line: index 0 holds the class ranks and index 1 the institution ranks.
        // The column loop runs outside the line loop, so the pairs are complete only after it, and
        // mayStack has to wait until then.
        QList<Control *> siralar[2];
        for (int i = 0; i < 3; ++i) {
            yazi(PageHeader->addLabel(altAd[i] + QString::number(g + 1), x, kBaslikTop + grupBasligi, ws[i],
                                      250, alt[i]),
                 6, TextAlign::Center)
                .setBorders(true, true, true, true);
            for (int s = 0; s < satirlar.size(); ++s) {
                Control *c =
                    Detail->addField(satirlar[s].ad[i], x, s * satir, ws[i], satir, satirlar[s].alan[i]);
                // Only the last line gets a bottom rule, so a group's lines look like one block.
                yazi(c, 6).setBorders(true, false, true, s == satirlar.size() - 1);
                if (i > 0)
                    siralar[i - 1].append(c);
            }
            x += ws[i];
        }
        // Where the line cannot hold the names whole beside eighteen figures, the class rank
        // stands over the institution's (ReportFit::overTwoLines).
        for (int s = 0; s < satirlar.size(); ++s)
            mayStack(*siralar[0][s], *siralar[1][s]);
        for (int s = 0; s < satirlar.size(); ++s) {
            // Under the score, across the group: an 8.5 pt average is wider than the score column.
            Control &ort = yazi(GroupFooter1->addField(satirlar[s].ort, left, s * satir,
                                                       ws[0] + ws[1] + ws[2], satir, satirlar[s].alan[0]),
                                8.5, TextAlign::Left);
            // An empty data field marks the blank half of an LYS group, which gets no average.
            if (!satirlar[s].alan[0].isEmpty())
                ort.summarize(SummaryFunc::Average, SummaryScope::Group, u"GroupHeader1"_s)
                    .setFormat(u"0.000"_s);
        }
    };

    if (!lys) {
        // Registers the scores of the six types first, then the class ranks, then the institution
        // ranks. Snf2, for example, reads SutunIlkPuan + 3 + PuanSinifSirasi.
        for (const QString &onek : {u"Puan"_s, u"Snf"_s, u"Krm"_s})
            for (int t = 1; t <= 6; ++t)
                gridAlaniEkle(onek + QString::number(t), SonucListesi::SutunIlkPuan + 3 * (t - 1)
                                                             + puanSutunu(onek == u"Puan", onek == u"Snf"));
        // A YGS group has a single line, so each type is a group of its own.
        for (int t = 1; t <= 6; ++t) {
            const QString n = QString::number(t);
            grup(t - 1, u"LblPuan"_s + n, u"YGS-"_s + n,
                 {Satir{{u"FldYGSPuan"_s + n, u"FldYGSSnf"_s + n, u"FldYGSKrm"_s + n},
                        {u"Puan"_s + n, u"Snf"_s + n, u"Krm"_s + n},
                        u"FldYGSOrt"_s + n}},
                 false);
        }
        return;
    }
    // The empty prefix stands for the score, so type 7 gives the fields MF1, SnfMF1 and KrmMF1.
    for (const QString &onek : {QString(), u"Snf"_s, u"Krm"_s})
        for (int p = 7; p <= 18; ++p)
            gridAlaniEkle(onek + lysAlani(p), SonucListesi::SutunIlkPuan + 3 * (p - 7)
                                                  + puanSutunu(onek.isEmpty(), onek == u"Snf"));
    // puanBasliklariniYaz looks the captions up by these same names in this order; a change here
    // has to be made there as well.
    const char16_t *const adlar[] = {u"LblMf12", u"LblMf34",  u"LblTm12", u"LblTm3",
                                     u"LblTs12", u"LblDil12", u"LblDil13"};
    const char16_t *const metinler[] = {u"MF-1 MF-2", u"MF-3 MF-4",   u"TM-1 TM-2", u"TM-3",
                                        u"TS-1 TS-2", u"DİL-1 DİL-2", u"DİL-3"};
    for (int g = 0; g < 7; ++g) {
        QList<Satir> satirlar;
        for (int tip : {kLysGruplari[g].ust, kLysGruplari[g].alt}) {
            // The control names use Bos1 or Bos2 for a blank half, while v stays empty and leaves
            // its three cells and the average unbound.
            const QString a = tip ? lysAlani(tip) : u"Bos"_s + QString::number(g == 3 ? 1 : 2);
            const QString v = tip ? a : QString();
            satirlar.append(Satir{{u"Fld"_s + a, u"FldSnf"_s + a, u"FldKrm"_s + a},
                                  {v, v.isEmpty() ? v : u"Snf"_s + v, v.isEmpty() ? v : u"Krm"_s + v},
                                  u"FldOrt"_s + a});
        }
        grup(g, QString::fromUtf16(adlar[g]), QString::fromUtf16(metinler[g]), satirlar, g == 6);
    }
}

QList<int> SiraliPuanListesiRaporu::puanTipleri() const
{
    return model(m_lys).puanTipleri;
}

void SiraliPuanListesiRaporu::puanBasliklariniYaz(const QHash<int, QString> &adlar)
{
    if (!m_lys) {
        for (int t = 1; t <= 6; ++t)
            control(u"LblPuan"_s + QString::number(t))->text = adlar.value(t);
        return;
    }
    // The index is that of kLysGruplari, so entry 3 gets the name of type 13 alone. A name without
    // its control would make control() return no label to write to.
    const char16_t *const basliklar[] = {u"LblMf12", u"LblMf34",  u"LblTm12", u"LblTm3",
                                         u"LblTs12", u"LblDil12", u"LblDil13"};
    for (int g = 0; g < 7; ++g)
        control(QString::fromUtf16(basliklar[g]))->text = ikiAd(adlar, kLysGruplari[g]);
}

void SiraliPuanListesiRaporu::telefonKolonunuKur(bool ogrenci, bool veli)
{
    telefonBasliginiYaz(ogrenci, veli);
    // The five columns left fill the same 4350, ending at 3600 + 750, and the groups stay in
    // place. The type size is not touched here, unlike in the plain YGS list.
    if (!ogrenci && !veli)
        adKolonlariniYerlestir({{0, 400}, {400, 600}, {1000, 1200}, {2200, 1400}, {3600, 750}});
}

// ---- The four designers -------------------------------------------------------------------

arSinavListeTumPuanlar::arSinavListeTumPuanlar(const SonucListesiKaynak &kaynak)
    : PuanListesiRaporu(u"arSinavListeTumPuanlar"_s, kaynak, false)
{}

// Differs from the YGS designer in the flag passed on, which selects the layout and the score
// types, and in setting a caption.
arSinavListeTumPuanlarLYS::arSinavListeTumPuanlarLYS(const SonucListesiKaynak &kaynak)
    : PuanListesiRaporu(u"arSinavListeTumPuanlarLYS"_s, kaynak, true)
{
    caption = u"KORVEN - arSinavListeTumPuanlarLYS (ActiveReport)"_s;
}

arSinavListeTumPuanlarSinifKurumSirali::arSinavListeTumPuanlarSinifKurumSirali(
    const SonucListesiKaynak &kaynak)
    : SiraliPuanListesiRaporu(u"arSinavListeTumPuanlarSinifKurumSirali"_s, kaynak, false)
{}

arSinavListeTumPuanlarSinifKurumSiraliLYS::arSinavListeTumPuanlarSinifKurumSiraliLYS(
    const SonucListesiKaynak &kaynak)
    : SiraliPuanListesiRaporu(u"arSinavListeTumPuanlarSinifKurumSiraliLYS"_s, kaynak, true)
{
    caption = u"KORVEN - arSinavListeTumPuanlarSinifKurumSiraliLYS (ActiveReport)"_s;
}

// Each factory builds a new report from the source it is given. The names registered are those the
// constructors pass to the base class, so the two must be changed together.
void SonucListesiTasarimcilari::PuanListeleriniKaydet()
{
    Kaydet(u"arSinavListeTumPuanlar"_s,
           [](const SonucListesiKaynak &k) { return std::make_unique<arSinavListeTumPuanlar>(k); });
    Kaydet(u"arSinavListeTumPuanlarLYS"_s,
           [](const SonucListesiKaynak &k) { return std::make_unique<arSinavListeTumPuanlarLYS>(k); });
    Kaydet(u"arSinavListeTumPuanlarSinifKurumSirali"_s, [](const SonucListesiKaynak &k) {
        return std::make_unique<arSinavListeTumPuanlarSinifKurumSirali>(k);
    });
    Kaydet(u"arSinavListeTumPuanlarSinifKurumSiraliLYS"_s, [](const SonucListesiKaynak &k) {
        return std::make_unique<arSinavListeTumPuanlarSinifKurumSiraliLYS>(k);
    });
}
