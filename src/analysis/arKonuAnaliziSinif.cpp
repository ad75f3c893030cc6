/*
 * Lays out a topic report grouped by class, with each data field read straight from a grid column,
 * so no field is computed per row here. The constructor binds the columns, then builds the page
 * titles, the class header with its captions, and the detail line; ReportStart later fills the
 * unbound heading controls from the globals. Both steps find controls and fields by name, which
 * must therefore match. The grid is kept by reference and has to live as long as the report.
 */
#include "analysis/arKonuAnaliziSinif.h"

#include "analysis/KonuAnalizi.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;

namespace {
// Ties a caption in the class header to the detail cell below it through one shared left and
// width.
struct Kolon
{
    // Control name and text of the caption, then control name and data field of the cell.
    const char16_t *etiket, *baslik, *kontrol, *alan;
    // In twips; a column's left has to equal the left plus width of the one before it, or the
    // borders no longer meet.
    int left, width;
};
// The blanks of the blank and net captions are part of the captions.
constexpr Kolon kKolonlar[] = {
    {u"LblSiraNo", u"Sıra", u"FldSiraNo", u"SiraNo", 0, 500},
    {u"LblDersAdi", u"Ders Adı", u"FldDersAdi", u"DersAdi", 500, 1200},
    {u"LblKonuAdi", u"Konu Adı", u"FldKonuAdi", u"KonuAdi", 1700, 3950},
    {u"LblSoruSayisi", u"Soru Sayısı", u"FldSoruSayisi", u"SoruSayisi", 5650, 850},
    {u"LblDogru", u"Ort. Doğru", u"FldDogru", u"Dogru", 6500, 750},
    {u"LblYanlis", u"Ort. Yanlış", u"FldYanlis", u"Yanlis", 7250, 750},
    {u"LblBos", u"    Ort.    Boş", u"FldBos", u"Bos", 8000, 750},
    {u"LblNet", u"     Ort.     Net", u"FldNet", u"Net", 8750, 750},
    {u"LblYuzdeBasari", u"% Başarı", u"FldYuzdeBasari", u"YuzdeBasari", 9500, 850},
};
} // namespace

// The order of the steps matters in places: a group must exist before its header and footer are
// used, and a label must be added before it can be looked up by name.
arKonuAnaliziSinif::arKonuAnaliziSinif(const SpreadModel &spKonuOrt)
    : IzgaraRaporu(u"arKonuAnaliziSinif"_s)
    , m_grid(spKonuOrt)
{
    // Two fields come from columns named for something else: OgrSayisi is read from SutunOgrenciID
    // and SiraNo from SutunSoyad. The student report takes its SiraNo from SutunSiraNo, so the two
    // mappings can't be swapped or shared.
    for (const auto &[alan, kolon] : {std::pair{u"Sinif", KonuAnalizi::SutunSinif},
                                      {u"OgrSayisi", KonuAnalizi::SutunOgrenciID},
                                      {u"SiraNo", KonuAnalizi::SutunSoyad},
                                      {u"DersAdi", KonuAnalizi::SutunDersAd},
                                      {u"KonuAdi", KonuAnalizi::SutunKonuAd},
                                      {u"SoruSayisi", KonuAnalizi::SutunSoruSayisi},
                                      {u"Dogru", KonuAnalizi::SutunOrtDogru},
                                      {u"Yanlis", KonuAnalizi::SutunOrtYanlis},
                                      {u"Bos", KonuAnalizi::SutunOrtBos},
                                      {u"Net", KonuAnalizi::SutunOrtNet},
                                      {u"YuzdeBasari", KonuAnalizi::SutunYuzde}})
        gridAlaniEkle(QString::fromUtf16(alan), kolon);

    PageHeader->height = 1100;
    for (const auto &[ad, top] : {std::pair{u"FldKurumAdi", 0}, {u"FldSinavAdi", 300}, {u"FldBaslik", 700}})
        PageHeader->addField(QString::fromUtf16(ad), 0, top, 10350, 300)
            ->setFont(u"Arial"_s, 10, true)
            .setAlignment(TextAlign::Center);

    // The footer belongs to the group that addGroup creates; GFSinif is just a shorter way to
    // reach it.
    GHSinif = addGroup(u"GHSinif"_s, u"Sinif"_s, u"GFSinif"_s);
    GFSinif = GHSinif->footer;
    GHSinif->newPage = NewPage::Before;
    // Asks for the header, captions included, again when the lines of a class run on to a further
    // page.
    GHSinif->repeat = true;
    // Room for the captions, which start at 1050 and are 500 high.
    GHSinif->height = 1550;
    GFSinif->height = 100;
    PageFooter->height = 600;
    // Puts a caption, its colon and its value on one line of the class header. The positions
    // chain: the caption ends at ikiLeft, and the colon is 150 wide, so a value at ikiLeft + 150
    // follows directly (1200 + 150 = 1350). The returned field lets the page number add its
    // summary.
    const auto satir = [this](const char16_t *lbl, const char16_t *metin, const char16_t *iki,
                              const char16_t *fld, int left, int ikiLeft, int fldLeft, int top, int fldWidth,
                              const QString &alan) {
        GHSinif->addLabel(QString::fromUtf16(lbl), left, top, ikiLeft - left, 300, QString::fromUtf16(metin));
        GHSinif->addLabel(QString::fromUtf16(iki), ikiLeft, top, 150, 300, u":"_s);
        return GHSinif->addField(QString::fromUtf16(fld), fldLeft, top, fldWidth, 300, alan);
    };
    satir(u"LblSinavTarihi", u"Sınav Tarihi", u"LblIki1", u"FldSinavTarihi", 0, 1200, 1350, 0, 1200, {});
    satir(u"LblSinavNo", u"Sınav No", u"LblIki2", u"FldSinavNo", 0, 1200, 1350, 300, 400, {});
    satir(u"LblSayfaNo", u"Sayfa No", u"LblIki3", u"FldSayfaNo", 8750, 9750, 9900, 300, 400, {})
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Group, u"GHSinif"_s);
    // The class has the room of the longest a school stores (fifteen capitals) at its size.
    satir(u"LblSinif", u"Sınıf", u"LblIki4", u"FldSinif", 0, 600, 750, 700, 2250, u"Sinif"_s);
    satir(u"LblOgrSayi", u"Öğrenci Sayısı", u"LblIki5", u"FldOgrSayi", 3050, 4350, 4500, 700, 1000,
          u"OgrSayisi"_s);
    // satir hands back the value field and not the caption, so the caption is fetched by name,
    // after the call that adds it.
    control(u"LblOgrSayi"_s)->setFont(u"Arial"_s, 9); // the caption fits its 1300 twips on one line

    Detail->height = 300;
    // A subject or topic name that wraps makes its whole line taller.
    Detail->levelRows = true;
    // The index of the last column, the only one to get a right edge; the others are closed by
    // their neighbour's left edge.
    const int son = int(std::size(kKolonlar)) - 1;
    for (int i = 0; i <= son; ++i) {
        const Kolon &k = kKolonlar[i];
        GHSinif
            ->addLabel(QString::fromUtf16(k.etiket), k.left, 1050, k.width, 500, QString::fromUtf16(k.baslik))
            ->setFont(u"Arial"_s, 8, true)
            .setAlignment(TextAlign::Center)
            .setBorders(true, true, i == son, true);
        // The cells ask for no top edge, because the bottom edge of the captions or of the line
        // above already serves as one. Columns 1 and 2 hold the subject and topic names and are
        // left-aligned.
        Detail->addField(QString::fromUtf16(k.kontrol), k.left, 0, k.width, 300, QString::fromUtf16(k.alan))
            ->setFont(u"Arial"_s, 8)
            .setAlignment(i == 1 || i == 2 ? TextAlign::Left : TextAlign::Center)
            .setBorders(true, false, i == son, true)
            .setCanGrow();
    }
}

// Fills the controls that the constructor left without a data field, apart from the page number,
// which its summary provides.
void arKonuAnaliziSinif::ReportStart()
{
    IzgaraRaporu::ReportStart();
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    tag = u"Konu Analizleri (Sınıf Bazında)"_s;
    control(u"FldKurumAdi"_s)->text = gKurumAd;
    control(u"FldSinavAdi"_s)->text = gSinavAd;
    control(u"FldSinavNo"_s)->text = QString::number(gSinavKod);
    control(u"FldSinavTarihi"_s)->text = formatDate(gSinavTarih);
    control(u"FldBaslik"_s)->text = u"Konu Analizleri (Sınıf Bazında)"_s;
}
