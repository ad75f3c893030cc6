/*
 * Builds a per-student topic report in three stages. The constructor ties grid columns to field
 * names and lays out the controls that show them; ozelAlanlariEkle and satirAlanlari supply the
 * full name, the one data field without a grid column of its own; ReportStart writes the heading
 * texts taken from the globals. Fields and controls meet by name, so a name changed in one stage
 * has to be changed in the others. The grid is held by reference and must outlive the report.
 */
#include "analysis/arKonuAnaliziOgrenci.h"

#include "analysis/KonuAnalizi.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;

namespace {
// One table column, described once for its caption in the group header and its cell in the detail
// line; both use the same left and width and so stay in line.
struct Kolon
{
    // etiket and kontrol name the two controls, baslik is the caption text and alan the data field
    // the cell shows.
    const char16_t *etiket, *baslik, *kontrol, *alan;
    int left, width;
};
// Each left is the previous left plus the previous width (500 + 1200 = 1700), and the last column
// ends at 9500 + 850 = 10350, the width of the title fields. The constructor picks positions 1 and
// 2 by index for left alignment, so reordering the rows needs a change there too.
constexpr Kolon kKolonlar[] = {
    {u"LblSiraNo", u"Sıra", u"FldSiraNo", u"SiraNo", 0, 500},
    {u"LblDersAdi", u"Ders Adı", u"FldDersAdi", u"DersAdi", 500, 1200},
    {u"LblKonuAdi", u"Konu Adı", u"FldKonuAdi", u"KonuAdi", 1700, 3950},
    {u"LblSoruSayisi", u"Soru Sayısı", u"FldSoruSayisi", u"SoruSayisi", 5650, 850},
    {u"LblDogru", u"Doğru", u"FldDogru", u"Dogru", 6500, 750},
    {u"LblYanlis", u"Yanlış", u"FldYanlis", u"Yanlis", 7250, 750},
    {u"LblBos", u"Boş", u"FldBos", u"Bos", 8000, 750},
    {u"LblNet", u"Net", u"FldNet", u"Net", 8750, 750},
    {u"LblYuzdeBasari", u"% Başarı", u"FldYuzdeBasari", u"YuzdeBasari", 9500, 850},
};
} // namespace

arKonuAnaliziOgrenci::arKonuAnaliziOgrenci(const SpreadModel &spKonuOrt)
    : IzgaraRaporu(u"arKonuAnaliziOgrenci"_s)
    , m_grid(spKonuOrt)
{
    // The std::pair in the first entry fixes the element type for the braced entries after it.
    for (const auto &[alan, kolon] : {std::pair{u"OgrenciId", KonuAnalizi::SutunOgrenciID},
                                      {u"Sinif", KonuAnalizi::SutunSinif},
                                      {u"OgrenciNo", KonuAnalizi::SutunNumara},
                                      {u"SiraNo", KonuAnalizi::SutunSiraNo},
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

    // The group key is the student's id and not the name, so two students with the same name keep
    // separate pages.
    GHOgrenci = addGroup(u"GHOgrenci"_s, u"OgrenciId"_s, u"GFOgrenci"_s);
    GHOgrenci->newPage = NewPage::Before;
    // The caption row sets this height: its top of 1050 plus its 400.
    GHOgrenci->height = 1450;
    GHOgrenci->footer->height = 100;
    PageFooter->height = 600;
    // Adds a caption, a colon and a value field on one line and returns the field for further
    // settings. The caption fills the gap up to the colon, for the page number 9750 - 8750 = 1000.
    // With an empty alan the field is bound to no data; ReportStart or a summary provides its
    // text.
    const auto satir = [this](const char16_t *lbl, const char16_t *metin, const char16_t *iki,
                              const char16_t *fld, int left, int ikiLeft, int fldLeft, int top, int fldWidth,
                              const QString &alan) {
        GHOgrenci->addLabel(QString::fromUtf16(lbl), left, top, ikiLeft - left, 300,
                            QString::fromUtf16(metin));
        GHOgrenci->addLabel(QString::fromUtf16(iki), ikiLeft, top, 150, 300, u":"_s);
        return GHOgrenci->addField(QString::fromUtf16(fld), fldLeft, top, fldWidth, 300, alan);
    };
    satir(u"LblSinavTarihi", u"Sınav Tarihi", u"LblIki1", u"FldSinavTarihi", 0, 1200, 1350, 0, 1500, {});
    satir(u"LblSinavNo", u"Sınav No", u"LblIki2", u"FldSinavNo", 0, 1200, 1350, 300, 1500, {});
    satir(u"LblSayfaNo", u"Sayfa No", u"LblIki3", u"FldSayfaNo", 8750, 9750, 9900, 300, 450, {})
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Group, u"GHOgrenci"_s);
    // The class has the room of the longest a school stores (fifteen capitals) at its size, the
    // number that of six digits; the name the rest of the line.
    satir(u"LblSinif", u"Sınıf", u"LblIki4", u"FldSinif", 0, 600, 750, 700, 2250, u"Sinif"_s);
    satir(u"LblOgrenciNo", u"Öğrenci No", u"LblIki5", u"FldOgrNo", 3050, 4150, 4300, 700, 800,
          u"OgrenciNo"_s);
    satir(u"LblAdSoyadi", u"Adı Soyadı", u"LblIki6", u"FldAdiSoyadi", 5150, 6250, 6400, 700, 3950,
          u"AdiSoyadi"_s);

    Detail->height = 300;
    // A subject or topic name that wraps makes its whole line taller.
    Detail->levelRows = true;
    // Each cell draws its left edge, which also closes the cell before it, so just the last column
    // needs a right edge.
    const int son = int(std::size(kKolonlar)) - 1;
    for (int i = 0; i <= son; ++i) {
        const Kolon &k = kKolonlar[i];
        GHOgrenci
            ->addLabel(QString::fromUtf16(k.etiket), k.left, 1050, k.width, 400, QString::fromUtf16(k.baslik))
            ->setFont(u"Arial"_s, 8, true)
            .setAlignment(TextAlign::Center)
            .setBorders(true, true, i == son, true);
        Detail->addField(QString::fromUtf16(k.kontrol), k.left, 0, k.width, 300, QString::fromUtf16(k.alan))
            ->setFont(u"Arial"_s, 8)
            .setAlignment(i == 1 || i == 2 ? TextAlign::Left : TextAlign::Right)
            .setBorders(true, false, i == son, true)
            .setCanGrow();
    }
}

void arKonuAnaliziOgrenci::ozelAlanlariEkle()
{
    // Field order: OgrenciId, Sinif, OgrenciNo, AdiSoyadi, then the topic fields.
    for (const char16_t *ad : {u"OgrenciId", u"Sinif", u"OgrenciNo", u"AdiSoyadi"})
        Fields.add(QString::fromUtf16(ad));
}

// The QString(...) around the sum makes a plain string of it before it is stored, since + can
// yield an unevaluated expression type when QStringBuilder is on. The space is added even if one
// of the two names is empty.
void arKonuAnaliziOgrenci::satirAlanlari(int satir)
{
    Fields[u"AdiSoyadi"_s] = QString(m_grid.GetText(satir, KonuAnalizi::SutunAd) + u" "_s
                                     + m_grid.GetText(satir, KonuAnalizi::SutunSoyad));
}

// The base version runs first, so the settings made here come after its own. The globals are read
// again at each start, and the control names must be those given in the constructor.
void arKonuAnaliziOgrenci::ReportStart()
{
    IzgaraRaporu::ReportStart();
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    tag = u"Konu Analizleri (Öğrenci Bazında)"_s;
    control(u"FldKurumAdi"_s)->text = gKurumAd;
    control(u"FldSinavAdi"_s)->text = gSinavAd;
    control(u"FldSinavNo"_s)->text = QString::number(gSinavKod);
    control(u"FldSinavTarihi"_s)->text = formatDate(gSinavTarih);
    control(u"FldBaslik"_s)->text = u"Konu Analizleri (Öğrenci Bazında)"_s;
}
