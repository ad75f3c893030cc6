/*
 * Builds the shared pieces of the report cards as controls on a report section and sizes the parts
 * that depend on a card's text. The small helpers return the control they changed, so the larger
 * builders chain type, border, alignment and band tag in one expression. Controls are found again
 * by name, made of a stem and a column or block number, or by tag, so names and tags must stay the
 * same between the builders and the functions that run for each card. Horizontal places are fixed
 * numbers that add up to a width of 10300.
 */
#include "cards/KarneYerlesim.h"

#include "reports/RaporParametreModule.h"
#include "reportengine/Report.h"
#include "reportengine/ReportFit.h"
#include "reportengine/ReportSection.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace KarneYerlesim {

namespace {

constexpr int kTurkce = 162;
// The smallest type a heading of a card is printed in to fit its cell.

Control &yazi(Control &c, double pt = 7, bool bold = false)
{
    // Every label and field made here passes through this line first; later changes of size or
    // family are laid over it by the caller.
    c.setFont(u"Arial"_s, pt, bold);
    c.font.charset = kTurkce;
    return c;
}

// Turns a caption into a control name that is free in the whole report, not just in this section.
// A caption that leaves nothing to name it by becomes lblAyrac. When a name is taken, numbers from
// 2 are tried: lblAyrac, lblAyrac2, lblAyrac3. Label names therefore depend on the order of
// creation and are no firm handle for finding a label later.
QString etiketAdi(Section *s, const QString &text)
{
    const QString ad = RaporParametreModule::KontrolAdiYap(text);
    const QString kok = u"lbl"_s + (ad.isEmpty() ? u"Ayrac"_s : ad);
    QString name = kok;
    for (int n = 2; !s->report()->nameIsFree(name); ++n)
        name = kok + QString::number(n);
    return name;
}

} // namespace

QString cetvel()
{
    // Eleven characters nine times, 99 in all, covering 90 questions. The blank after each ten is
    // the one OnarliGrupla puts into a text, so in grouped text question n stands at character n +
    // (n - 1) / 10 in whole numbers: question 25 is character 27 in both.
    return u"1234567890 "_s.repeated(9);
}

Control *etiket(Section *s, int left, int top, int width, int height, const QString &text)
{
    Control *c = s->addLabel(etiketAdi(s, text), left, top, width, height, text);
    yazi(*c);
    return c;
}

Control *alan(Section *s, const QString &name, int left, int top, int width, int height)
{
    Control *c = s->addField(name, left, top, width, height);
    yazi(*c);
    return c;
}

Control &sabitAralikli(Control &c)
{
    // Only the family changes; the size and character set given by yazi stay, so this comes after
    // etiket or alan. Wrapping is off because a second line would start again at the ruler's first
    // position.
    c.font.family = u"Courier New"_s;
    c.wordWrap = false;
    return c;
}

Control &hucre(Control &c)
{
    return c.setBorders(true, true, true, true);
}

namespace {

QString bantEtiketi(int sutun)
{
    // The one place where the tag is spelled, so that bant and bantiGizle agree on it. Topic
    // fields use their tag for a height instead (konuBlogu), so a control can belong to a band or
    // to a topic block, not both.
    return u"bant:"_s + QString::number(sutun);
}

} // namespace

Control &bant(Control &c, int sutun)
{
    c.tag = bantEtiketi(sutun);
    return c;
}

void bantiGizle(Section *d, int sutun)
{
    // The whole tag is compared, so hiding column 1 leaves "bant:10" alone. Nothing here makes a
    // band visible again.
    const QString etiket = bantEtiketi(sutun);
    for (Control *c : d->controls())
        if (c->tag == etiket)
            c->visible = false;
}

void basBandi(Section *gh, const BasOlculeri &olcu, const BasRenkleri &renk)
{
    gh->height = 600;
    // Caption at left, colon and field after the caption's place (a caption may be a little wider).
    const auto satir = [&](int top, int left, const QString &baslik, int baslikGenislik, const QString &name,
                           int alanGenislik, const QColor &renk, int etiketGenislik = 0) {
        // A width of 0 for etiketGenislik means the caption takes baslikGenislik. A wider caption
        // does not move the colon or the field, which are placed from baslikGenislik alone.
        Control *l = etiket(gh, left, top, etiketGenislik > 0 ? etiketGenislik : baslikGenislik, 240, baslik);
        Control *k = etiket(gh, left + baslikGenislik, top, 150, 240, u":"_s);
        Control *f = alan(gh, name, left + baslikGenislik + 150, top, alanGenislik, 240);
        for (Control *c : {l, k})
            yazi(*c, 7, true).backColor = renk;
        f->backColor = renk;
    };
    // With the default width the field runs from 950 to 7450 and stops short of the exam name at
    // 7500.
    satir(0, 0, u"Kurum Adı"_s, 800, u"FldKurumAdi"_s, olcu.kurumAdiGenislik, renk.ogrenci);
    alan(gh, u"FldSinavAdi"_s, 7500, 0, 2800, 240)->backColor = renk.sinav;
    satir(240, 0, u"Numarası"_s, 800, u"FldNumarasi"_s, 750, renk.ogrenci);
    satir(240, 1700, u"Adı Soyadı"_s, 800, u"FldAdiSoyadi"_s, 3150, renk.ogrenci,
          olcu.adiSoyadiEtiketGenislik);
    satir(240, 5800, u"Sınıfı"_s, 500, u"FldSinifi"_s, 1000, renk.ogrenci);
    satir(240, 7500, u"Sınav No"_s, 700, u"FldSinavNo"_s, 400, renk.sinav);
    // The date ends at 8750 + 450 + 150 + 950 = 10300, level with the right edge of the exam name
    // above it.
    satir(240, 8750, u"Tarihi"_s, 450, u"FldSinavTarihi"_s, olcu.tarihGenislik, renk.sinav);
}

} // namespace KarneYerlesim

namespace KarneYerlesim {

namespace {

// Read with the same index as kSatirAlanlari: entry r of both describes row r of the count table,
// so the two lists change together.
const QString kSatirBasliklari[] = {u"Soru Sayısı "_s, u"Doğru Sayısı "_s, u"Yanlış Sayısı "_s,
                                    u"Boş Sayısı "_s,  u"Net Sayısı "_s,   u"Net Yüzde "_s};
const QString kSatirAlanlari[] = {u"FldSoru"_s, u"FldDogru"_s, u"FldYanlis"_s,
                                  u"FldBos"_s,  u"FldNet"_s,   u"FldYuzde"_s};
// A sub-block is 3400 wide (konuSutunlari), so these lefts leave 50 between neighbours and the
// third ends at 10300.
constexpr int kBlokSol[] = {0, 3450, 6900};

} // namespace

// The count table takes 400 + 6 x 300 = 2200 in height, and the bands end 240 + 4 x 480 = 2160
// below cetvelTop. The caller keeps the parts apart by passing a cetvelTop of at least 2200 and a
// puanTop of at least cetvelTop + 2160; nothing here checks it.
void dortSutunluGovde(Section *d, int cetvelTop, int puanTop)
{
    // Count table.
    for (int c = 1; c <= 4; ++c)
        hucre(*alan(d, u"FldUstDers"_s + QString::number(c), 1300 + 1800 * (c - 1), 0, 1800, 400))
            .setAlignment(TextAlign::Center)
            .verticalAlignment = VerticalAlign::Middle;
    // The fourth subject column ends at 1300 + 4 x 1800 = 8500, where the total begins.
    hucre(*etiket(d, 8500, 0, 1800, 400, u"Toplam"_s)).setAlignment(TextAlign::Center).verticalAlignment =
        VerticalAlign::Middle;
    for (int r = 0; r < 6; ++r) {
        const int top = 400 + 300 * r;
        hucre(*etiket(d, 0, top, 1300, 300, kSatirBasliklari[r])).setAlignment(TextAlign::Right);
        for (int c = 1; c <= 4; ++c)
            hucre(*alan(d, kSatirAlanlari[r] + QString::number(c), 1300 + 1800 * (c - 1), top, 1800, 300))
                .setAlignment(TextAlign::Center);
        // The total's fields end in T where the subjects' end in a number, such as FldNetT beside
        // FldNet4.
        hucre(*alan(d, kSatirAlanlari[r] + u"T"_s, 8500, top, 1800, 300)).setAlignment(TextAlign::Center);
    }

    // Key and answer rows under the ruler.
    etiket(d, kKitapSol, cetvelTop, kKitapGenislik, 240, u"Kit."_s);
    etiket(d, kBantBasligiSol, cetvelTop, kBantBasligiGenislik, 240, {});
    // The ruler and the key and answer fields below share left 1900, width 8400 and the
    // fixed-pitch type. All three must match or the characters no longer stand under their
    // positions.
    sabitAralikli(*etiket(d, 1900, cetvelTop, 8400, 240, cetvel()));
    for (int c = 1; c <= 4; ++c) {
        const QString n = QString::number(c);
        // Each band is two lines of 240, key over answer: band 3 starts at cetvelTop + 240 + 960.
        const int y = cetvelTop + 240 + 480 * (c - 1);
        bant(hucre(*alan(d, u"FldSolDers"_s + n, 0, y, 1300, 480)), c).verticalAlignment =
            VerticalAlign::Middle;
        bant(hucre(*alan(d, u"FldKitap"_s + n, kKitapSol, y, kKitapGenislik, 480)), c)
            .setAlignment(TextAlign::Center)
            .verticalAlignment = VerticalAlign::Middle;
        bant(*etiket(d, kBantBasligiSol, y, kBantBasligiGenislik, 240, u"C.A."_s), c);
        bant(*etiket(d, kBantBasligiSol, y + 240, kBantBasligiGenislik, 240, u"Ö.C."_s), c);
        bant(sabitAralikli(*alan(d, u"FldCevapAnah"_s + n, 1900, y, 8400, 240)), c);
        bant(sabitAralikli(*alan(d, u"FldOgrCevap"_s + n, 1900, y + 240, 8400, 240)), c);
    }

    // Scores.
    hucre(*etiket(d, 0, puanTop, 1300, 600, u"Puanınız"_s)).verticalAlignment = VerticalAlign::Middle;
    hucre(*etiket(d, 0, puanTop + 600, 1300, 250, u"Sınıf Sırası"_s));
    hucre(*etiket(d, 0, puanTop + 850, 1300, 250, u"Kurum Sırası"_s));
    for (int t = 1; t <= 6; ++t) {
        const QString n = QString::number(t);
        const int left = 1300 + 1500 * (t - 1);
        hucre(*alan(d, u"FldPuanAdi"_s + n, left, puanTop, 1500, 300)).setAlignment(TextAlign::Center);
        // Set after alan, so the score's larger bold type replaces the 7 points given there.
        hucre(*alan(d, u"FldPuan"_s + n, left, puanTop + 300, 1500, 300))
            .setFont(u"Arial"_s, 8.5, true)
            .setAlignment(TextAlign::Center);
        hucre(*alan(d, u"FldSnfSira"_s + n, left, puanTop + 600, 1500, 250)).setAlignment(TextAlign::Center);
        hucre(*alan(d, u"FldKrmSira"_s + n, left, puanTop + 850, 1500, 250)).setAlignment(TextAlign::Center);
    }
}

// With the default measures the parts follow closely: the count table ends at 400 + 6 x 200 =
// 1600, the ruler runs from 1700 to 1900, the ten bands from 1900 to 5900, and the scores start at
// 6000. Changing one measure means checking those after it, since each is given on its own.
void onSutunluGovde(Section *d, const OnSutunOlculeri &o)
{
    // Nine columns of 800 reach from 1300 to 8500. Column 10 and the total take 900 each, which
    // brings the right edge to 10300.
    const auto sol = [](int c) { return c < 10 ? 1300 + 800 * (c - 1) : 8500; };
    const auto genislik = [](int c) { return c < 10 ? 800 : 900; };

    // Count table.
    for (int c = 1; c <= 10; ++c)
        hucre(*alan(d, u"FldUstDers"_s + QString::number(c), sol(c), 0, genislik(c), o.baslikYukseklik))
            .setAlignment(TextAlign::Center)
            .verticalAlignment = VerticalAlign::Middle;
    hucre(*etiket(d, 9400, 0, 900, o.baslikYukseklik, u"Toplam"_s))
        .setAlignment(TextAlign::Center)
        .verticalAlignment = VerticalAlign::Middle;
    for (int r = 0; r < 6; ++r) {
        const int top = o.baslikYukseklik + o.satirYukseklik * r;
        hucre(*etiket(d, 0, top, 1300, o.satirYukseklik, kSatirBasliklari[r])).setAlignment(TextAlign::Right);
        for (int c = 1; c <= 10; ++c)
            hucre(
                *alan(d, kSatirAlanlari[r] + QString::number(c), sol(c), top, genislik(c), o.satirYukseklik))
                .setAlignment(TextAlign::Center);
        hucre(*alan(d, kSatirAlanlari[r] + u"T"_s, 9400, top, 900, o.satirYukseklik))
            .setAlignment(TextAlign::Center);
    }

    // Key and answer rows under the ruler, one band per column.
    etiket(d, kKitapSol, o.cetvelTop, kKitapGenislik, 200, u"Kit."_s);
    etiket(d, kBantBasligiSol, o.cetvelTop, kBantBasligiGenislik, 200, {});
    sabitAralikli(*etiket(d, 1900, o.cetvelTop, 8400, 200, cetvel()));
    // Whole-number halves: an odd band height leaves one twip unused at the foot of the band.
    const int yarim = o.bantYukseklik / 2;
    for (int c = 1; c <= 10; ++c) {
        const QString n = QString::number(c);
        const int y = o.bantTop + o.bantYukseklik * (c - 1);
        bant(hucre(*alan(d, u"FldSolDers"_s + n, 0, y, 1300, o.bantYukseklik)), c).verticalAlignment =
            VerticalAlign::Middle;
        bant(hucre(*alan(d, u"FldKitap"_s + n, kKitapSol, y, kKitapGenislik, o.bantYukseklik)), c)
            .setAlignment(TextAlign::Center)
            .verticalAlignment = VerticalAlign::Middle;
        bant(*etiket(d, kBantBasligiSol, y, kBantBasligiGenislik, yarim, u"C.A."_s), c);
        bant(*etiket(d, kBantBasligiSol, y + yarim, kBantBasligiGenislik, yarim, u"Ö.C."_s), c);
        bant(sabitAralikli(*alan(d, u"FldCevapAnah"_s + n, 1900, y, 8400, yarim)), c);
        bant(sabitAralikli(*alan(d, u"FldOgrCevap"_s + n, 1900, y + yarim, 8400, yarim)), c);
    }

    // Scores.
    const int p = o.puanTop;
    // The caption spans the name and the score, 250 + 300 = 550, so the rank rows start level with
    // their fields at 550 and 800.
    hucre(*etiket(d, 0, p, 1300, 550, u"Puanınız"_s)).verticalAlignment = VerticalAlign::Middle;
    hucre(*etiket(d, 0, p + 550, 1300, 250, u"Sınıf Sırası"_s));
    hucre(*etiket(d, 0, p + 800, 1300, 250, u"Kurum Sırası"_s));
    for (int t = 1; t <= 6; ++t) {
        const QString n = QString::number(t);
        const int left = 1300 + 1500 * (t - 1);
        hucre(*alan(d, u"FldPuanAdi"_s + n, left, p, 1500, 250)).setAlignment(TextAlign::Center);
        hucre(*alan(d, u"FldPuan"_s + n, left, p + 250, 1500, 300))
            .setFont(u"Arial"_s, 8.5, true)
            .setAlignment(TextAlign::Center);
        hucre(*alan(d, u"FldSnfSira"_s + n, left, p + 550, 1500, 250)).setAlignment(TextAlign::Center);
        hucre(*alan(d, u"FldKrmSira"_s + n, left, p + 800, 1500, 250)).setAlignment(TextAlign::Center);
    }
}

// The topic name must stay first: konuAdlariniSar takes the first entry as the text to wrap and
// the rest as its counts. The functions that run per card look fields up by the alan names given
// here, so a list with other colours passed to konuBlogu must keep those names.
QList<KonuSutunu> konuSutunlari()
{
    return {{u"FldKonuAdi"_s, u"Ders / Konu"_s, 0, 1850, Qt::transparent},
            {u"FldKonuSoru"_s, u"S"_s, 1850, 250, Qt::transparent},
            {u"FldKonuDogru"_s, u"D"_s, 2100, 250, Qt::transparent},
            {u"FldKonuYanlis"_s, u"Y"_s, 2350, 250, Qt::transparent},
            {u"FldKonuNet"_s, u"Net"_s, 2600, 400, Qt::transparent},
            {u"FldKonuYuzde"_s, u"Yüzde"_s, 3000, 400, Qt::transparent}};
}

void konuBlogu(Section *d, int top, int alanYukseklik, const QList<KonuSutunu> &sutunlar)
{
    for (int b = 0; b < 3; ++b) {
        for (const KonuSutunu &k : sutunlar) {
            // The same headings are made three times; etiketAdi keeps their names apart.
            Control &h = hucre(*etiket(d, kBlokSol[b] + k.sol, top, k.genislik, 250, k.baslik));
            h.font.size = 6;
            h.backColor = k.renk;
            // A left of 0 marks the topic name, which keeps its default alignment; the counts are
            // centred.
            if (k.sol > 0)
                h.setAlignment(TextAlign::Center);
            Control &f = hucre(*alan(d, k.alan + QString::number(b + 1), kBlokSol[b] + k.sol, top + 250,
                                     k.genislik, alanYukseklik));
            f.font.size = 6;
            f.backColor = k.renk;
            // One line per topic, level with the counts beside it: a name longer than its cell is
            // broken onto lines of its own before the card is measured (konuAdlariniSar).
            f.wordWrap = false;
            f.canGrow = b == 0; // sub-blocks 2 and 3 take the height of sub-block 1
            // Keeps the designed height, because konuBlogunuOlc overwrites the height itself and
            // needs this one as the minimum for the next card.
            f.tag = QString::number(alanYukseklik);
            if (k.sol > 0)
                f.setAlignment(TextAlign::Center);
        }
    }
}

// Works through the sub-blocks one at a time, so lines added for a long name in one do not shift
// the rows of another. A sub-block without its name field is passed over, and count fields that
// are absent are left out.
void konuAdlariniSar(Section *d)
{
    const QList<KonuSutunu> sutunlar = konuSutunlari();
    for (int b = 1; b <= 3; ++b) {
        const QString no = QString::number(b);
        Control *ad = d->control(sutunlar.first().alan + no);
        if (!ad)
            continue;
        QList<Control *> sayilar;
        for (const KonuSutunu &k : sutunlar.mid(1))
            if (Control *c = d->control(k.alan + no))
                sayilar.append(c);
        ReportFit::wrapRows(*ad, sayilar);
    }
}

void konuBlogunuOlc(Section *d, int bolumYuksekligi)
{
    // Names are broken first because the heights below are measured from the resulting text.
    konuAdlariniSar(d);
    // Starts again from the minimum for each card, otherwise a long card would leave its height to
    // the next.
    d->height = bolumYuksekligi;
    for (const KonuSutunu &k : konuSutunlari()) {
        Control *ilk = d->control(k.alan + u"1"_s);
        if (!ilk)
            continue;
        // A sub-block whose names took more lines than the first's sets the height of all three.
        double yukseklik = ilk->tag.toInt();
        for (int b = 1; b <= 3; ++b)
            if (const Control *c = d->control(k.alan + QString::number(b)))
                yukseklik = qMax(yukseklik, std::ceil(ReportFit::textHeight(*c)));
        // Example: a designed height of 240 and texts of 600, 812.3 and 500 give 813. Rounding up
        // keeps the last line from being cut.
        ilk->height = int(yukseklik);
        // The section ends up reaching the lowest field of any column.
        d->height = qMax(d->height, ilk->top + ilk->height);
    }
}

// Copies the height sub-block 1 has at this moment, so it must run after konuBlogunuOlc and after
// any growing of that sub-block. Sub-blocks 2 and 3 cannot grow by themselves (canGrow in
// konuBlogu) and their borders would otherwise end higher.
void konuBloklariniDenkle(Section *d)
{
    for (const KonuSutunu &k : konuSutunlari()) {
        const Control *ilk = d->control(k.alan + u"1"_s);
        if (!ilk)
            continue;
        for (int b = 2; b <= 3; ++b)
            if (Control *c = d->control(k.alan + QString::number(b)))
                c->height = ilk->height;
    }
}

} // namespace KarneYerlesim
