/*
 * Prints the result of a threshold scan as one block per student with a line per topic. One column
 * table drives both the headings in the student header and the cells of the detail line, so the
 * two stay aligned. The grid and the options come from a source object that is asked again during
 * each run: DataInitialize takes the page option and ReportStart the side of the threshold for the
 * title. The source is kept by reference and must outlive the report, and NetSiniri must be set
 * before ReportStart runs.
 */
#include "analysis/arKonuAnaliziNetlereGoreKonu.h"

#include "analysis/NetlereGoreKonuAnalizi.h"
#include "core/Format.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;

namespace {
// One printed column: the name and text of its heading, the data field, the name of the detail
// control, and its position and width in twips.
struct Kolon
{
    const char16_t *etiket, *baslik, *alan, *kontrol;
    int left, width;
};
// Each left is the left plus the width of the entry before it (500 + 1500 = 2000), and the last
// column ends at 9500 + 850 = 10350, the width of the page heading. A changed width therefore
// means moving all the columns after it. The third string must be a field registered in the
// constructor.
constexpr Kolon kKolonlar[] = {
    {u"LblSiraNo", u"Sıra", u"SiraNo", u"FldSiraNo", 0, 500},
    {u"LblDersAdi", u"Ders Adı", u"DersAdi", u"FldDersAdi", 500, 1500},
    {u"LblKonuAdi", u"Konu Adı", u"KonuAdi", u"FldKonuAdi", 2000, 3650},
    {u"LblSoruSayisi", u"Soru Sayısı", u"SoruSayisi", u"FldSoruSayisi", 5650, 850},
    {u"LblDogru", u"Doğru", u"Dogru", u"FldDogru", 6500, 750},
    {u"LblYanlis", u"Yanlış", u"Yanlis", u"FldYanlis", 7250, 750},
    {u"LblBos", u"Boş", u"Bos", u"FldBos", 8000, 750},
    {u"LblNet", u"Net", u"Net", u"FldNet", 8750, 750},
    {u"LblYuzdeBasari", u"% Başarı", u"YuzdeBasari", u"FldYuzdeBasari", 9500, 850},
};
} // namespace

arKonuAnaliziNetlereGoreKonu::arKonuAnaliziNetlereGoreKonu(const Kaynak &kaynak)
    : IzgaraRaporu(u"arKonuAnaliziNetlereGoreKonu"_s)
    , m_kaynak(kaynak)
{
    // Binds field names to grid columns. OgrenciId is never printed and serves as the group key,
    // which keeps two students of the same name apart; class, number and name go to the group
    // header instead of the line.
    const struct
    {
        const char16_t *alan;
        int kolon;
    } alanlar[] = {{u"OgrenciId", NetlereGoreKonuAnalizi::SutunOgrenciID},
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
                   {u"YuzdeBasari", NetlereGoreKonuAnalizi::SutunYuzde}};
    for (const auto &a : alanlar)
        gridAlaniEkle(QString::fromUtf16(a.alan), a.kolon);

    PageHeader->height = 1000;
    for (const auto &[ad, top] : {std::pair{u"FldKurumAdi", 0}, {u"FldSinavAdi", 300}, {u"FldBaslik", 700}})
        PageHeader->addField(QString::fromUtf16(ad), 0, top, 10350, 300)
            ->setFont(u"Arial"_s, 10, true)
            .setAlignment(TextAlign::Center);

    GHOgrenci = addGroup(u"GHOgrenci"_s, u"OgrenciId"_s, u"GFOgrenci"_s);
    GFOgrenci = GHOgrenci->footer;
    GHOgrenci->height = 1400;
    // Places a caption, a colon and a value in the student header. The left block (left 0) sits
    // 100 twips tighter, with the colon at 1100 and the value at 1250, so a value 6600 wide ends
    // at 7850, before the right block at 8000. There the value runs from 9350 to 10350. An empty
    // alan leaves the value unbound, to be filled in ReportStart or by a summary.
    const auto satir = [this](const char16_t *lbl, const char16_t *baslik, const char16_t *iki,
                              const char16_t *fld, int left, int top, int fldWidth, const QString &alan) {
        GHOgrenci->addLabel(QString::fromUtf16(lbl), left, top, 1100, 300, QString::fromUtf16(baslik));
        GHOgrenci->addLabel(QString::fromUtf16(iki), left + 1200 - (left ? 0 : 100), top, 150, 300, u":"_s);
        return GHOgrenci->addField(QString::fromUtf16(fld), left + 1350 - (left ? 0 : 100), top, fldWidth,
                                   300, alan);
    };
    satir(u"LblSinavTarihi", u"Sınav Tarihi", u"LblIki1", u"FldSinavTarihi", 8000, 0, 1000, {});
    satir(u"LblSinavNo", u"Sınav No", u"LblIki2", u"FldSinavNo", 8000, 300, 1000, {});
    // The page number is counted within the student group, so the scope has to carry that group's
    // name.
    satir(u"LblSayfaNo", u"Sayfa No", u"LblIki3", u"FldSayfaNo", 8000, 600, 1000, {})
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Group, u"GHOgrenci"_s);
    satir(u"LblSinif", u"Sınıf", u"LblIki6", u"FldSinif", 0, 0, 6600, u"Sinif"_s);
    satir(u"LblNumara", u"Numara", u"LblIki4", u"FldNumara", 0, 300, 6600, u"OgrenciNo"_s);
    satir(u"LblAdiSoyadi", u"Adı Soyadı", u"LblIki5", u"FldAdiSoyadi", 0, 600, 6600, u"AdiSoyadi"_s);

    Detail->height = 300;
    // A subject or topic name that wraps makes its whole line taller.
    Detail->levelRows = true;
    for (const Kolon &k : kKolonlar) {
        // Tells number columns from text columns by position: the running number at 0 and
        // everything from 5650 on are right aligned, the subject and topic names at 500 and 2000
        // left aligned. Moving columns in the table can shift this border.
        const bool sayi = k.left >= 5650 || k.left == 0;
        GHOgrenci
            ->addLabel(QString::fromUtf16(k.etiket), k.left, 1000, k.width, 400, QString::fromUtf16(k.baslik))
            ->setFont(u"Arial"_s, 8, true)
            .setAlignment(TextAlign::Center)
            .setBorders(true, true, true, true);
        // The cells draw no top edge, because the heading or the line above already has a bottom
        // one.
        Detail->addField(QString::fromUtf16(k.kontrol), k.left, 0, k.width, 300, QString::fromUtf16(k.alan))
            ->setFont(u"Arial"_s, 8)
            .setAlignment(sayi ? TextAlign::Right : TextAlign::Left)
            .setBorders(true, false, true, true)
            .setCanGrow();
    }
}

// Static, so that the report by topic can build the same title without an instance of this class.
// The value is printed with two decimals, so 50 appears as 50.00.
QString arKonuAnaliziNetlereGoreKonu::Baslik(bool kucuk, float netSiniri)
{
    return (kucuk ? u"Başarı Oranına Göre Konu Taraması (< %"_s
                  : u"Başarı Oranına Göre Konu Taraması (>= %"_s)
           + Format(double(netSiniri), u"0.00") + u")"_s;
}

// Asks the source on each call instead of keeping a grid reference of its own, so the source
// decides which grid is read.
const SpreadModel &arKonuAnaliziNetlereGoreKonu::izgara() const
{
    return m_kaynak.sonuclar();
}

// The page break is set in both cases, since the report object may run again after the option was
// switched off and would otherwise keep the break of the earlier run.
void arKonuAnaliziNetlereGoreKonu::DataInitialize()
{
    IzgaraRaporu::DataInitialize();
    GHOgrenci->newPage = m_kaynak.sayfaBasi() ? NewPage::Before : NewPage::None;
}

void arKonuAnaliziNetlereGoreKonu::ReportStart()
{
    IzgaraRaporu::ReportStart();
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    tag = u"Konu Analizleri (Öğrenci Bazında)"_s;
    control(u"FldKurumAdi"_s)->text = gKurumAd;
    control(u"FldSinavAdi"_s)->text = gSinavAd;
    control(u"FldSinavNo"_s)->text = QString::number(gSinavKod);
    control(u"FldSinavTarihi"_s)->text = formatDate(gSinavTarih);
    // Takes the side from the source but the threshold from the member, so the caller has to keep
    // NetSiniri equal to the limit the scan used.
    control(u"FldBaslik"_s)->text = Baslik(m_kaynak.kucuk(), NetSiniri);
}
