/*
 * Lays out and fills a printed ranking of classes by net success, grouped by subject and then by
 * topic. The constructor binds grid columns to named report fields and builds the sections, and
 * those names are what the groups, the printed fields and the bar callback refer to. ReportStart
 * then fills the heading controls from the globals of the current exam. For a detail line, the
 * Format callback turns the success text into a bar width through CubukGenisligi. The grid is held
 * by reference, so it has to outlive the report.
 */
#include "analysis/arKonuAnalizSiniflaraGore.h"

#include "analysis/KonuAnalizi.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"

#include <cmath>

using namespace Qt::StringLiterals;

arKonuAnalizSiniflaraGore::arKonuAnalizSiniflaraGore(const SpreadModel &spKonuOrt)
    : IzgaraRaporu(u"arKonuAnalizSiniflaraGore"_s)
    , m_grid(spKonuOrt)
{
    // The first entry spells out std::pair and so fixes the element type for the bare braces after
    // it. The field names given here must match the ones used below as group keys, as data fields
    // and in the bar callback.
    for (const auto &[alan, kolon] : {std::pair{u"DersAdi", KonuAnalizi::SutunDersAd},
                                      {u"KonuAdi", KonuAnalizi::SutunKonuAd},
                                      {u"SiraNo", KonuAnalizi::SutunSiraNo},
                                      {u"Sinif", KonuAnalizi::SutunSinif},
                                      {u"YuzdeNet", KonuAnalizi::SutunYuzde}})
        gridAlaniEkle(QString::fromUtf16(alan), kolon);

    PageHeader->height = 1000;
    for (const auto &[ad, top] : {std::pair{u"FldKurumAdi", 0}, {u"FldSinavAdi", 300}, {u"FldBaslik", 600}})
        PageHeader->addField(QString::fromUtf16(ad), 0, top, 10350, 300)
            ->setFont(u"Arial"_s, 10, true)
            .setAlignment(TextAlign::Center);

    // The group key is the subject name rather than an id, so the rows of one subject have to lie
    // together in the grid; a subject split in two would open a second block and page.
    GHDers = addGroup(u"GHDers"_s, u"DersAdi"_s, u"GFDers"_s);
    GHDers->newPage = NewPage::Before;
    GHDers->height = 600;
    GHDers->footer->height = 200;
    // Places a caption, a colon and a value on one row. A left of 0 means the left block (colon at
    // 1200, value at 1350, 1500 wide); any other left means the narrow right block, where 8750
    // gives a colon at 9750 and a value from 9900 to 10350, the right edge of the page heading.
    const auto satir = [this](const QString &lbl, const QString &metin, const QString &iki,
                              const QString &fld, int left, int top) {
        GHDers->addLabel(lbl, left, top, 1100, 300, metin);
        GHDers->addLabel(iki, left + (left ? 1000 : 1200), top, 150, 300, u":"_s);
        return GHDers->addField(fld, left + (left ? 1150 : 1350), top, left ? 450 : 1500, 300);
    };
    // The exam date and number have no data field; ReportStart finds these controls by name and
    // sets their text.
    satir(u"Label11"_s, u"Sınav Tarihi"_s, u"Label12"_s, u"FldSinavTarihi"_s, 0, 0);
    satir(u"Label9"_s, u"Sınav No"_s, u"Label10"_s, u"FldSinavNo"_s, 0, 300);
    satir(u"Label34"_s, u"Sayfa No"_s, u"Label35"_s, u"FldSayfaNo"_s, 8750, 300)
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Group, u"GHDers"_s);

    GHKonu = addGroup(u"GHKonu"_s, u"KonuAdi"_s, u"GFKonu"_s);
    GHKonu->height = 480;
    // A subject or topic name that wraps pushes the headings below it down.
    GHKonu->levelRows = true;
    GHKonu->footer->height = 300;
    GHKonu->addField(u"FldDersAdi"_s, 0, 0, 2350, 240, u"DersAdi"_s)
        ->setFont(u"Arial"_s, 8, true)
        .setBorders(true, true, true, true)
        .setCanGrow();
    GHKonu->addLabel(u"Field15"_s, 2350, 0, 700, 240, u"Konu  :"_s)->setFont(u"Arial"_s, 8, true);
    GHKonu->addField(u"FldKonu"_s, 3050, 0, 7300, 240, u"KonuAdi"_s)
        ->setFont(u"Arial"_s, 8, true)
        .setCanGrow();
    // Adds one bordered heading on the second row of the topic header. The flag sag draws the
    // right edge and is set just for the last heading, because the left edge of the next one
    // closes the others.
    const auto baslik = [this](const char16_t *ad, int left, int width, const char16_t *metin, bool sag) {
        GHKonu->addLabel(QString::fromUtf16(ad), left, 240, width, 240, QString::fromUtf16(metin))
            ->setFont(u"Arial"_s, 8, true)
            .setAlignment(TextAlign::Center)
            .setBorders(true, false, sag, true);
    };
    baslik(u"Field14", 0, 400, u"Sıra", false);
    baslik(u"lblSinif", 400, 1100, u"Sınıf", false);
    baslik(u"Field13", 1500, 850, u"% Net", true);
    // These captions label the bar scale. They are right aligned, and the last one ends at 9650 +
    // 700 = 10350, where a full bar ends too.
    for (const auto &[ad, left, metin] : {std::tuple{u"Field16", 4000, u"25"},
                                          {u"Field18", 6000, u"50"},
                                          {u"Field17", 8000, u"75"},
                                          {u"Field20", 9650, u"100"}})
        GHKonu->addLabel(QString::fromUtf16(ad), left, 240, 700, 240, QString::fromUtf16(metin))
            ->setFont(u"Arial"_s, 8)
            .setAlignment(TextAlign::Right);

    Detail->height = 240;
    Detail->addField(u"FldSiraNo"_s, 0, 0, 400, 240, u"SiraNo"_s)
        ->setFont(u"Arial"_s, 8)
        .setAlignment(TextAlign::Center)
        .setBorders(true, false, false, true);
    Detail->addField(u"FldSinif"_s, 400, 0, 1100, 240, u"Sinif"_s)
        ->setFont(u"Arial"_s, 8)
        .setBorders(true, false, false, true);
    Detail->addField(u"FldYuzdeNet"_s, 1500, 0, 850, 240, u"YuzdeNet"_s)
        ->setFont(u"Arial"_s, 8)
        .setAlignment(TextAlign::Right)
        .setBorders(true, false, true, true);
    // Four empty cells of 2000 twips draw the scale lines by their right borders, at 4350, 6350,
    // 8350 and 10350, which are 25, 50, 75 and 100 percent of the 8000 twips starting at 2350.
    int left = 2350;
    for (const char16_t *ad : {u"FldBir", u"FldIki", u"FldUc", u"Field6"}) {
        Detail->addField(QString::fromUtf16(ad), left, 0, 2000, 240)->setBorders(false, false, true, false);
        left += 2000;
    }
    // The bar starts where the % Net column ends (1500 + 850) and has no width until the Format
    // callback sets one.
    Shp = Detail->addBox(u"Shp"_s, 2350, 40, 0, 160);
    Shp->backColor = QColor(0xC0, 0xC0, 0xC0);
    // Width and visibility are both set on each call, so a line without a bar does not keep the
    // one of the line before it.
    Detail->Format = [this] {
        Shp->width = CubukGenisligi(Fields.value(u"YuzdeNet"_s).toString());
        Shp->visible = Shp->width > 0;
    };
}

// Scales a success text to the 8000 twips of the four scale cells, so changing their total width
// means changing the factor here as well.
int arKonuAnalizSiniflaraGore::CubukGenisligi(const QString &yuzdeNet)
{
    const float p = IsNumeric(yuzdeNet) ? float(CDbl(yuzdeNet)) : 0.0f;
    // The negated form also rejects NaN, which fails both comparisons. Values above 100 give no
    // bar instead of a clipped one.
    if (!(p > 0.0f && p <= 100.0f))
        return 0;
    // Rounds down: 33.33 gives 2666.4 and so 2666 twips, 100 gives the full 8000, and 0.01 gives
    // 0.8 and so 0, which hides the bar.
    return int(std::floor(p * 8000.0f / 100.0f));
}

void arKonuAnalizSiniflaraGore::ReportStart()
{
    IzgaraRaporu::ReportStart();
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    tag = u"Sınıf Konu Analizi Listesi"_s;
    // The globals are read here and not in the constructor, so a run shows the exam that is
    // current when it starts.
    control(u"FldKurumAdi"_s)->text = gKurumAd;
    control(u"FldSinavAdi"_s)->text = gSinavAd;
    control(u"FldSinavNo"_s)->text = QString::number(gSinavKod);
    control(u"FldSinavTarihi"_s)->text = formatDate(gSinavTarih);
    control(u"FldBaslik"_s)->text = u"Konular Bazında Sınıfların %Net Başarı Sıralaması"_s;
}
