/*
 * Prints the result of a threshold scan as one block per topic with a line per student. The
 * constructor registers the grid fields, groups them by topic id and builds headings and cells
 * from one column table. During a run the rows come from the source's grid, and ReportStart fills
 * the heading, borrowing the title text from the report by student. The source is held by
 * reference and must outlive the report, and NetSiniri must be set before the run.
 */
#include "analysis/arKonuAnaliziNetlereGoreOgrenci.h"

#include "analysis/NetlereGoreKonuAnalizi.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;

namespace {
// One printed column. The control name stands before the data field here, the reverse of the table
// in the report by student; the strings share one type, so an entry copied over in the wrong order
// still compiles.
struct Kolon
{
    const char16_t *etiket, *baslik, *kontrol, *alan;
    int left, width;
};
// The columns join without gaps: 2300 + 3350 = 5650 starts the next one, and the last ends at 9500
// + 850 = 10350. The order matters too, because the constructor picks the name column and the
// closing border by index.
constexpr Kolon kKolonlar[] = {
    {u"LblSiraNo", u"Sıra", u"FldSiraNo", u"SiraNo", 0, 500},
    {u"LblSinif", u"Sınıf", u"FldSinif", u"Sinif", 500, 900},
    {u"LblNumara", u"Numara", u"FldNumara", u"OgrenciNo", 1400, 900},
    {u"LblAdiSoyadi", u"Adı Soyadı", u"FldAdiSoyadi", u"AdiSoyadi", 2300, 3350},
    {u"LblSoruSayisi", u"Soru Sayısı", u"FldSoruSayisi", u"SoruSayisi", 5650, 850},
    {u"LblDogru", u"Doğru", u"FldDogru", u"Dogru", 6500, 750},
    {u"LblYanlis", u"Yanlış", u"FldYanlis", u"Yanlis", 7250, 750},
    {u"LblBos", u"Boş", u"FldBos", u"Bos", 8000, 750},
    {u"LblNet", u"Net", u"FldNet", u"Net", 8750, 750},
    {u"LblYuzdeBasari", u"% Başarı", u"FldYuzdeBasari", u"YuzdeBasari", 9500, 850},
};
} // namespace

arKonuAnaliziNetlereGoreOgrenci::arKonuAnaliziNetlereGoreOgrenci(const Kaynak &kaynak)
    : IzgaraRaporu(u"arKonuAnaliziNetlereGoreOgrenci"_s)
    , m_kaynak(kaynak)
{
    // KonuId is bound just to serve as the group key, so topics of the same name in different
    // subjects stay separate blocks. DersAdi and KonuAdi are printed in the group header, the
    // other fields in the lines.
    for (const auto &[alan, kolon] : {std::pair{u"KonuId", NetlereGoreKonuAnalizi::SutunKonuID},
                                      {u"DersAdi", NetlereGoreKonuAnalizi::SutunDersAd},
                                      {u"KonuAdi", NetlereGoreKonuAnalizi::SutunKonuAd},
                                      {u"SiraNo", NetlereGoreKonuAnalizi::SutunSiraSirasi},
                                      {u"Sinif", NetlereGoreKonuAnalizi::SutunSinif},
                                      {u"OgrenciNo", NetlereGoreKonuAnalizi::SutunNumara},
                                      {u"AdiSoyadi", NetlereGoreKonuAnalizi::SutunAdSoyad},
                                      {u"SoruSayisi", NetlereGoreKonuAnalizi::SutunSoruSayisi},
                                      {u"Dogru", NetlereGoreKonuAnalizi::SutunDogru},
                                      {u"Yanlis", NetlereGoreKonuAnalizi::SutunYanlis},
                                      {u"Bos", NetlereGoreKonuAnalizi::SutunBos},
                                      {u"Net", NetlereGoreKonuAnalizi::SutunNet},
                                      {u"YuzdeBasari", NetlereGoreKonuAnalizi::SutunYuzde}})
        gridAlaniEkle(QString::fromUtf16(alan), kolon);

    PageHeader->height = 1100;
    for (const auto &[ad, top] : {std::pair{u"FldKurumAdi", 0}, {u"FldSinavAdi", 300}, {u"FldBaslik", 700}})
        PageHeader->addField(QString::fromUtf16(ad), 0, top, 10350, 300)
            ->setFont(u"Arial"_s, 10, true)
            .setAlignment(TextAlign::Center);

    GHKonu = addGroup(u"GHKonu"_s, u"KonuId"_s, u"GFKonu"_s);
    GFKonu = GHKonu->footer;
    GHKonu->newPage = NewPage::Before;
    // The column headings are part of this group header, so it is marked to repeat for a topic
    // whose lines run on to another page.
    GHKonu->repeat = true;
    GHKonu->height = 1400;
    GFKonu->height = 100;
    PageFooter->height = 600;
    // Places a caption of the given width, a colon right behind it and the value 150 twips
    // further. With left 0 and width 900 the value runs from 1050 to 7850; with left 8000 and
    // width 1200 it runs from 9350 to 10350, so the two blocks do not meet.
    const auto satir = [this](const char16_t *lbl, const char16_t *metin, const char16_t *iki,
                              const char16_t *fld, int left, int width, int top, int fldWidth,
                              const QString &alan) {
        GHKonu->addLabel(QString::fromUtf16(lbl), left, top, width, 300, QString::fromUtf16(metin));
        GHKonu->addLabel(QString::fromUtf16(iki), left + width, top, 150, 300, u":"_s);
        return GHKonu->addField(QString::fromUtf16(fld), left + width + 150, top, fldWidth, 300, alan);
    };
    satir(u"LblDersAdi", u"Ders Adı", u"LblIki1", u"FldDersAdi", 0, 900, 300, 6800, u"DersAdi"_s)
        ->setFont(u"Arial"_s, 10, true);
    satir(u"LblKonuAdi", u"Konu Adı", u"LblIki2", u"FldKonuAdi", 0, 900, 600, 6800, u"KonuAdi"_s)
        ->setFont(u"Arial"_s, 10, true);
    // The exam date and number are left unbound and get their text by control name in ReportStart,
    // so a renamed control must be renamed there as well.
    satir(u"LblSinavTarihi", u"Sınav Tarihi", u"LblIki3", u"FldSinavTarihi", 8000, 1200, 0, 1000, {});
    satir(u"LblSinavNo", u"Sınav No", u"LblIki4", u"FldSinavNo", 8000, 1200, 300, 1000, {});
    // The count is scoped to the topic group, which matches the page break before each topic.
    satir(u"LblSayfaNo", u"Sayfa No", u"LblIki5", u"FldSayfaNo", 8000, 1200, 600, 1000, {})
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Group, u"GHKonu"_s);

    Detail->height = 300;
    // A subject or topic name that wraps makes its whole line taller.
    Detail->levelRows = true;
    // Index of the last column, 9 for the ten entries. It follows the table when columns are added
    // or removed.
    const int son = int(std::size(kKolonlar)) - 1;
    for (int i = 0; i <= son; ++i) {
        const Kolon &k = kKolonlar[i];
        // Headings start at 1000, below the value rows that end at 900, and their height of 400
        // fills the header's 1400 exactly.
        GHKonu
            ->addLabel(QString::fromUtf16(k.etiket), k.left, 1000, k.width, 400, QString::fromUtf16(k.baslik))
            ->setFont(u"Arial"_s, 8, true)
            .setAlignment(TextAlign::Center)
            .setBorders(true, true, i == son, true);
        // Index 3 is the student name, the one left aligned column; a column inserted before it
        // means changing this index. The right edge is drawn for the last column alone, as the
        // left edge of the next cell closes the others.
        Detail->addField(QString::fromUtf16(k.kontrol), k.left, 0, k.width, 300, QString::fromUtf16(k.alan))
            ->setFont(u"Arial"_s, 8)
            .setAlignment(i == 3 ? TextAlign::Left : TextAlign::Center)
            .setBorders(true, false, i == son, true)
            .setCanGrow();
    }
}

// Fetched from the source on each call; the report keeps no grid of its own.
const SpreadModel &arKonuAnaliziNetlereGoreOgrenci::izgara() const
{
    return m_kaynak.sonuclar();
}

// Runs the base class start first, then fills the controls created in the constructor, finding
// them by name. The exam globals are read at this point, so the same report object can be run for
// another exam.
void arKonuAnaliziNetlereGoreOgrenci::ReportStart()
{
    IzgaraRaporu::ReportStart();
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    tag = u"Konu Analizleri (Öğrenci Bazında)"_s;
    control(u"FldKurumAdi"_s)->text = gKurumAd;
    control(u"FldSinavAdi"_s)->text = gSinavAd;
    control(u"FldSinavNo"_s)->text = QString::number(gSinavKod);
    control(u"FldSinavTarihi"_s)->text = formatDate(gSinavTarih);
    // The member defaults to 0 here and to 50 in the report by student, so a threshold that was
    // not set shows up in the title as 0.00.
    control(u"FldBaslik"_s)->text = arKonuAnaliziNetlereGoreKonu::Baslik(m_kaynak.kucuk(), NetSiniri);
}
