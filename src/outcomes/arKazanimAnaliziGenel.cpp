/*
 * Lays out a ruled table and feeds it from a ready list of rows. The constructor builds the
 * sections from one column table; FetchData then hands out one row per call and fills the fields
 * those sections are bound to. The group key set there decides where a new group, and so a new
 * page, begins. ReportStart resets the row counter and the carried class line, so it has to run
 * before the first fetch of a print.
 */
#include "outcomes/arKazanimAnaliziGenel.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "outcomes/KazanimAnalizi.h"

using namespace Qt::StringLiterals;

namespace {

struct Kolon
{
    // `alan` names the detail control and also the field it is bound to, so the layout and
    // FetchData share one spelling.
    const char16_t *etiket, *baslik, *alan;
    int left, width;
    TextAlign hiza;
};
// The order is also that of the row's cells: FetchData gives entry 0 cell 0 and entry 6 cell 6, so
// moving an entry here changes which data it prints. Each left is the previous left plus width
// (2000 + 600 = 2600); the last column ends at 9500 + 850 = 10350, the width of the page header's
// fields.
constexpr Kolon kKolonlar[] = {
    {u"Label3", u"Ders Adı", u"FldDersAdi", 0, 2000, TextAlign::Left},
    {u"Label4", u"Soru No (A)", u"FldSoruNo", 2000, 600, TextAlign::Center},
    {u"Label5", u"Konu Adı", u"FldKonuAdi", 2600, 2000, TextAlign::Left},
    {u"Label6", u"Kazanım", u"FldKazanim", 4600, 3300, TextAlign::Left},
    {u"Label7", u"Doğru", u"FldDogru", 7900, 800, TextAlign::Center},
    {u"Label8", u"Yanlış +  Boş", u"FldYanlisBos", 8700, 800, TextAlign::Center},
    {u"Label9", u"Doğru Yüzde", u"FldDogruYuzde", 9500, 850, TextAlign::Center},
};
constexpr int kSatirYuksekligi = 240;

} // namespace

arKazanimAnaliziGenel::arKazanimAnaliziGenel(QList<QStringList> satirlar, QStringList seciliSiniflar,
                                             int sinifSayisi, bool dersSayfa)
    : Report(u"arKazanimAnaliziGenel"_s)
    , m_satirlar(std::move(satirlar))
    , m_seciliSiniflar(std::move(seciliSiniflar))
    , m_sinifSayisi(sinifSayisi)
    , m_dersSayfa(dersSayfa)
{
    tag = u"SINAV KAZANIM ANALİZİ"_s;
    PageHeader->height = 1200;
    // Four lines of 300 at 0, 300, 600 and 900 fill the section's 1200. FldSinif takes its text
    // from the row being printed; the other three get theirs once, in ReportStart.
    for (const auto &[ad, top, alan] : {std::tuple{u"FldKurumAdi", 0, u""},
                                        {u"FldSinavAdi", 300, u""},
                                        {u"FldBaslik", 600, u""},
                                        {u"FldSinif", 900, u"FldSinif"}})
        PageHeader->addField(QString::fromUtf16(ad), 0, top, 10350, 300, QString::fromUtf16(alan))
            ->setFont(u"Arial"_s, 9)
            .setAlignment(TextAlign::Center);

    // Despite its name, FldDersId holds the key from GrupAnahtari, which depends on the page
    // option as well as on the row.
    GroupHeader1 = addGroup(u"GroupHeader1"_s, u"FldDersId"_s, u"GroupFooter1"_s);
    GroupHeader1->newPage = NewPage::Before;
    GroupHeader1->repeat = true;
    GroupHeader1->height = 1200;
    GroupHeader1->footer->height = 100;
    PageFooter->height = 100;
    GroupHeader1->addLabel(u"lblTarih"_s, 0, 350, 1250, 300, u"Sınav Tarihi : "_s)
        ->setFont(u"Arial"_s, 8.5)
        .setAlignment(TextAlign::Right);
    GroupHeader1->addField(u"FldTarih"_s, 1250, 350, 1500, 300)->setFont(u"Arial"_s, 8.5);
    GroupHeader1->addLabel(u"lblSayfaNo"_s, 8760, 350, 1000, 300, u"Sayfa No : "_s)
        ->setFont(u"Arial"_s, 8.5)
        .setAlignment(TextAlign::Right);
    GroupHeader1->addField(u"fldSayfa"_s, 9760, 350, 600, 300)
        ->setFont(u"Arial"_s, 8.5)
        .summarize(SummaryFunc::PageNumber, SummaryScope::Group, u"GroupHeader1"_s);

    Detail->height = kSatirYuksekligi;
    // The right-hand column (i = 6) is the only one with the third border flag set.
    const int son = int(std::size(kKolonlar)) - 1;
    for (int i = 0; i <= son; ++i) {
        const Kolon &k = kKolonlar[i];
        GroupHeader1
            ->addLabel(QString::fromUtf16(k.etiket), k.left, 700, k.width, 500, QString::fromUtf16(k.baslik))
            ->setFont(u"Arial"_s, 8.5)
            .setAlignment(TextAlign::Center)
            .setBorders(true, true, i == son, true);
        Detail
            ->addField(QString::fromUtf16(k.alan), k.left, 0, k.width, kSatirYuksekligi,
                       QString::fromUtf16(k.alan))
            ->setFont(u"Arial"_s, 7)
            .setAlignment(k.hiza)
            .setBorders(true, false, i == son, true)
            .setCanGrow();
    }
    // Every cell of the line is as tall as the tallest text, so that the rules meet.
    Detail->levelRows = true;
}

void arKazanimAnaliziGenel::DataInitialize()
{
    // A second call must not add the field names again.
    if (Fields.count() > 0)
        return;
    for (const char16_t *ad : {u"FldDersAdi", u"FldSoruNo", u"FldKonuAdi", u"FldKazanim", u"FldDogru",
                               u"FldYanlisBos", u"FldDogruYuzde", u"FldDersId", u"FldSinif"})
        Fields.add(QString::fromUtf16(ad));
}

void arKazanimAnaliziGenel::ReportStart()
{
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    control(u"FldKurumAdi"_s)->text = gKurumAd;
    control(u"FldSinavAdi"_s)->text = gSinavAd;
    control(u"FldBaslik"_s)->text = u"SINAV KAZANIM ANALİZİ"_s;
    control(u"FldTarih"_s)->text = formatDate(gSinavTarih);
    m_baslikParcasi = KazanimAnalizi::BaslikParcasi(m_seciliSiniflar, m_sinifSayisi);
    m_sinifSatiri.clear();
    m_satir = 0;
}

void arKazanimAnaliziGenel::FetchData(bool &eof)
{
    // m_satir counts from 1, so row m_satir sits at index m_satir - 1. With no rows the first call
    // already gives 1 > 0 and ends the report.
    ++m_satir;
    if (m_satir > m_satirlar.size()) {
        eof = true;
        return;
    }
    const QStringList &s = m_satirlar[m_satir - 1];
    int c = 0;
    for (const Kolon &k : kKolonlar)
        Fields[QString::fromUtf16(k.alan)] = s.value(c++);
    Fields[u"FldDersId"_s] = KazanimAnalizi::GrupAnahtari(s, m_dersSayfa);
    // The previous class line goes in with the row, so the result depends on the rows being
    // fetched in order.
    m_sinifSatiri = KazanimAnalizi::SinifSatiri(s, m_baslikParcasi, m_sinifSatiri);
    Fields[u"FldSinif"_s] = m_sinifSatiri;
    // A student's line starts with a blank and reads from the left; every other class line is
    // centred. Set for each row, so a class page after a student page is centred again.
    control(u"FldSinif"_s)->alignment = s.value(9) == u"OGRENCI" ? TextAlign::Left : TextAlign::Center;
    eof = false;
}
