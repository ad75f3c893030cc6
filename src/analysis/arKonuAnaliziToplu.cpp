/*
 * Prints the pooled topic results as one group per subject and closes each group with a total
 * line. Rows flow from the grid through the fields bound in the constructor into the detail cells,
 * and the group footer sums three of them. The success total can't be summed, so the footer's
 * Format hook computes it from the two sums it needs. ReportStart sets the title texts and takes
 * the class line from the second grid. Both grids are held by reference and must outlive the
 * report.
 */
#include "analysis/arKonuAnaliziToplu.h"

#include "analysis/KonuAnalizi.h"
#include "analysis/arMaddeAnalizi.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;

namespace {
// One column of the table: its caption in the subject header and its cell in the detail line share
// left and width.
struct Kolon
{
    const char16_t *etiket, *baslik, *kontrol, *alan;
    int left, width;
};
// The columns join without gaps up to 9500 + 850 = 10350. The total line in the constructor
// repeats these positions as plain numbers, so a column moved here must be moved there as well.
constexpr Kolon kKolonlar[] = {
    {u"LblSira", u"Sıra", u"FldSira", u"SiraNo", 0, 500},
    {u"LblDersAdi", u"Ders Adı", u"FldDersAdi", u"DersAdi", 500, 1800},
    {u"LblKonuAdi", u"Konu Adı", u"FldKonuAdi", u"KonuAdi", 2300, 4950},
    {u"LblSoruSayisi", u"Soru Sayısı", u"FldSoruSayisi", u"SoruSayi", 7250, 750},
    {u"LblOrtDogru", u"Ort. Doğru", u"FldOrtDogru", u"OrtDogru", 8000, 750},
    {u"LblOrtYanlis", u"Ort. Yanlış", u"FldOrtYanlis", u"OrtYanlis", 8750, 750},
    {u"LblBasari", u"% Başarı", u"FldBasari", u"Basari", 9500, 850},
};
} // namespace

arKonuAnaliziToplu::arKonuAnaliziToplu(const SpreadModel &spKonuOrt, const SpreadModel &spSinif)
    : IzgaraRaporu(u"arKonuAnaliziToplu"_s)
    , m_grid(spKonuOrt)
    , m_siniflar(spSinif)
{
    for (const auto &[alan, kolon] : {std::pair{u"SiraNo", KonuAnalizi::SutunSiraNo},
                                      {u"DersAdi", KonuAnalizi::SutunDersAd},
                                      {u"KonuAdi", KonuAnalizi::SutunKonuAd},
                                      {u"SoruSayi", KonuAnalizi::SutunSoruSayisi},
                                      {u"OrtDogru", KonuAnalizi::SutunOrtDogru},
                                      {u"OrtYanlis", KonuAnalizi::SutunOrtYanlis},
                                      {u"Basari", KonuAnalizi::SutunYuzde}})
        gridAlaniEkle(QString::fromUtf16(alan), kolon);

    PageHeader->height = 2000;
    for (const auto &[ad, top] :
         {std::pair{u"FldKurumAdi", 0}, {u"FldSinavAdi", 300}, {u"FldBaslik", 600}, {u"FldSiniflar", 900}})
        PageHeader->addField(QString::fromUtf16(ad), 0, top, 10350, 300)
            ->setFont(u"Arial"_s, 10, true)
            .setAlignment(TextAlign::Center);
    // Places caption, colon and value in the page header. There is no field parameter, unlike in
    // the class and student reports, because none of these values comes from a grid row.
    const auto satir = [this](const char16_t *lbl, const char16_t *metin, const char16_t *iki,
                              const char16_t *fld, int left, int ikiLeft, int fldLeft, int top,
                              int fldWidth) {
        PageHeader->addLabel(QString::fromUtf16(lbl), left, top, ikiLeft - left, 300,
                             QString::fromUtf16(metin));
        PageHeader->addLabel(QString::fromUtf16(iki), ikiLeft, top, 150, 300, u":"_s);
        return PageHeader->addField(QString::fromUtf16(fld), fldLeft, top, fldWidth, 300);
    };
    satir(u"LblSinavTarihi", u"Sınav Tarihi", u"LblIki1", u"FldSinavTarihi", 0, 1200, 1350, 1300, 1200);
    satir(u"LblSinavNo", u"Sınav No", u"LblIki2", u"FldSinavNo", 0, 1200, 1350, 1600, 400);
    // The scope is the whole report, so the count doesn't start again when a new subject begins a
    // page.
    satir(u"LblSayfaNo", u"Sayfa No", u"LblIki3", u"FldSayfaNo", 8750, 9750, 9900, 1600, 400)
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Report);

    // Subjects are told apart by their name, as no subject id is bound.
    GHDers = addGroup(u"GHDers"_s, u"DersAdi"_s, u"GFDers"_s);
    GFDers = GHDers->footer;
    GHDers->newPage = NewPage::Before;
    GHDers->height = 400;
    Detail->height = 300;
    // A subject or topic name that wraps makes its whole line taller.
    Detail->levelRows = true;
    // The total cells take the upper 400; the other 500 stay empty below them.
    GFDers->height = 900;
    PageFooter->height = 600;
    const int son = int(std::size(kKolonlar)) - 1;
    for (int i = 0; i <= son; ++i) {
        const Kolon &k = kKolonlar[i];
        GHDers->addLabel(QString::fromUtf16(k.etiket), k.left, 0, k.width, 400, QString::fromUtf16(k.baslik))
            ->setFont(u"Arial"_s, 8, true)
            .setAlignment(TextAlign::Center)
            .setBorders(true, true, i == son, true);
        Detail->addField(QString::fromUtf16(k.kontrol), k.left, 0, k.width, 300, QString::fromUtf16(k.alan))
            ->setFont(u"Arial"_s, 8)
            .setAlignment(i == 1 || i == 2 ? TextAlign::Left : TextAlign::Center)
            .setBorders(true, false, i == son, true)
            .setCanGrow();
    }
    // Adds one bold cell of the total line. The explicit Control & matters: without it the lambda
    // would return by value, and the calls chained to it would change a temporary copy. The test
    // for 9500 finds the last column, which alone gets a right edge.
    const auto toplam = [this](const char16_t *ad, int left, int width, const QString &alan) -> Control & {
        return GFDers->addField(QString::fromUtf16(ad), left, 0, width, 400, alan)
            ->setFont(u"Arial"_s, 8, true)
            .setAlignment(TextAlign::Right)
            .setBorders(true, false, left == 9500, true);
    };
    // An empty cell that carries the borders under the first two columns, 500 + 1800 = 2300 wide.
    toplam(u"FldToplamBos", 0, 2300, {});
    // The subject name stands under the topic column; the second setAlignment replaces the right
    // alignment set by toplam.
    toplam(u"FldToplamAd", 2300, 4950, u"DersAdi"_s).setAlignment(TextAlign::Left);
    toplam(u"FldTopSoruSayisi", 7250, 750, u"SoruSayi"_s).summarize(SummaryFunc::Sum, SummaryScope::Group);
    toplam(u"FldTopDogru", 8000, 750, u"OrtDogru"_s)
        .summarize(SummaryFunc::Sum, SummaryScope::Group)
        .setFormat(u"0.00"_s);
    toplam(u"FldTopYanlis", 8750, 750, u"OrtYanlis"_s)
        .summarize(SummaryFunc::Sum, SummaryScope::Group)
        .setFormat(u"0.00"_s);
    // Left unbound, since adding up the percentages of the topics would give no valid percentage
    // for the subject.
    toplam(u"FldTopBasari", 9500, 850, {});
    // The handler captures this, so it is tied to this very report object.
    GFDers->Format = [this] { GFDers_Format(); };
}

// For 12.5 right answers out of 20 questions, 12.5 / 20 × 100 gives 62.5, shown with two decimals.
QString arKonuAnaliziToplu::ToplamBasari(const QString &topDogru, const QString &topSoruSayisi)
{
    // Text that isn't a number counts as 0 and never reaches CDbl; a 0 on either side then leads
    // to the fixed result at the end.
    const float d = IsNumeric(topDogru) ? float(CDbl(topDogru)) : 0.0f;
    const float q = IsNumeric(topSoruSayisi) ? float(CDbl(topSoruSayisi)) : 0.0f;
    // Besides ruling out a division by zero, this sends negative totals to the fixed result.
    if (d > 0 && q > 0) {
        // A single-precision result reads as its seven significant digits.
        const float basari = d / q * 100.0f;
        // The way through text drops the digits that widening a float would add: 62.4 would become
        // 62.4000015 as a double, but comes back from its text as 62.4. Both conversions use the C
        // locale, so the system's decimal sign plays no part.
        return Format(QString::number(basari, 'g', 7).toDouble(), u"0.00");
    }
    return u"0.00"_s;
}

// Relies on both sums having their text by the time the footer is formatted.
void arKonuAnaliziToplu::GFDers_Format()
{
    control(u"FldTopBasari"_s)->text =
        ToplamBasari(control(u"FldTopDogru"_s)->text, control(u"FldTopSoruSayisi"_s)->text);
}

void arKonuAnaliziToplu::ReportStart()
{
    IzgaraRaporu::ReportStart();
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    tag = u"Sınıf Konu Analizi Listesi"_s;
    control(u"FldKurumAdi"_s)->text = gKurumAd;
    control(u"FldSinavAdi"_s)->text = gSinavAd;
    control(u"FldSinavNo"_s)->text = QString::number(gSinavKod);
    control(u"FldSinavTarihi"_s)->text = formatDate(gSinavTarih);
    // Shares the wording of the class line with the item analysis report; the ticks are read at
    // each start.
    control(u"FldSiniflar"_s)->text = arMaddeAnalizi::SinifSatiri(m_siniflar);
    control(u"FldBaslik"_s)->text = u"Konulara Verilen Doğru Cevapların % Başarısı"_s;
}
