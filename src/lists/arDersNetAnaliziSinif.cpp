/*
 * Lays out and runs two reports: a table of class averages read from a result grid, and a picture
 * report with one stored image per page. The constructors place the controls; ReportStart then
 * sets tag, title and orientation for the run. The table binds grid columns to field names, and
 * its group and table columns pick their values up by those names. The picture report has no grid
 * and feeds itself through FetchData, moving a counter along its list.
 */
#include "lists/arDersNetAnaliziSinif.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "lists/NetListeleri.h"
#include "lists/NetListesiYerlesimi.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSinifBasligi = u"Sınıfların Dersler Bazında % Başarıları"_s;

// "Sınav Tarihi : <date>" and "Sınav No : <no>" at the left of a header section.
void sinavBilgileri(Section &s, int tarihUst, int noUst)
{
    // Template deduction turns the literals into const char16_t pointers, so both tuples get one
    // type, which a braced list in a range loop requires.
    for (const auto &[ad, baslik, top, width] : {std::tuple{u"SinavTarihi", u"Sınav Tarihi", tarihUst, 1200},
                                                 std::tuple{u"SinavNo", u"Sınav No", noUst, 400}}) {
        const QString a = QString::fromUtf16(ad);
        s.addLabel(u"Lbl"_s + a, 0, top, 1200, 300, QString::fromUtf16(baslik))
            ->setFont(u"Arial"_s, 8.5, true);
        s.addLabel(u"LblIki"_s + a, 1200, top, 150, 300, u":"_s)->setFont(u"Arial"_s, 8.5, true);
        // No data field is given, so these two fields do not follow the grid rows.
        s.addField(u"Fld"_s + a, 1350, top, width, 300)->setFont(u"Arial"_s, 8.5);
    }
}

} // namespace

// Only a reference to the grid is kept, so the grid must outlive the report.
arDersNetAnaliziSinif::arDersNetAnaliziSinif(const SpreadModel &sonuc)
    : IzgaraRaporu(u"arDersNetAnaliziSinif"_s)
    , m_sonuc(sonuc)
{
    const struct
    {
        const char16_t *alan;
        int kolon;
    } alanlar[] = {{u"DersId", NetListeleri::SutunDersSira},
                   {u"DersAdi", NetListeleri::SutunDersAd},
                   {u"SiraNo", NetListeleri::SutunOgrenciSira},
                   {u"Sinif", NetListeleri::SutunSinif},
                   {u"OgrSayisi", NetListeleri::SutunOgrenciSayisi},
                   {u"SoruSayisi", NetListeleri::SutunSoruSayisi},
                   {u"Dogru", NetListeleri::SutunDogru},
                   {u"Yanlis", NetListeleri::SutunYanlis},
                   {u"Bos", NetListeleri::SutunBos},
                   {u"Net", NetListeleri::SutunNet},
                   {u"YuzdeBasari", NetListeleri::SutunNetYuzde}};
    // The names bound here have to match the ones addGroup and Tablo use below; DersId is the
    // group key.
    for (const auto &a : alanlar)
        gridAlaniEkle(QString::fromUtf16(a.alan), a.kolon);

    PageHeader->height = 1100;
    NetListesiYerlesimi::SayfaBasligi(*PageHeader, 10350, 700);

    GHDers = addGroup(u"GHDers"_s, u"DersId"_s, u"GFDers"_s);
    GFDers = GHDers->footer;
    GHDers->height = 1550;
    GFDers->height = 100;
    GHDers->newPage = NewPage::Before;
    GHDers->repeat = true;
    sinavBilgileri(*GHDers, 0, 300);
    GHDers->addLabel(u"LblSayfaNo"_s, 8750, 300, 1000, 300, u"Sayfa No"_s)->setFont(u"Arial"_s, 8.5, true);
    GHDers->addLabel(u"LblIkiSayfaNo"_s, 9750, 300, 150, 300, u":"_s)->setFont(u"Arial"_s, 8.5, true);
    // The last argument repeats the section name given to addGroup; renaming one means renaming
    // both.
    GHDers->addField(u"FldSayfaNo"_s, 9900, 300, 400, 300)
        ->setFont(u"Arial"_s, 8.5)
        .summarize(SummaryFunc::PageNumber, SummaryScope::Group, u"GHDers"_s);
    GHDers->addLabel(u"LblDersAdi"_s, 0, 700, 1200, 300, u"Ders Adı"_s)->setFont(u"Arial"_s, 8.5, true);
    GHDers->addLabel(u"LblIkiDersAdi"_s, 1200, 700, 150, 300, u":"_s)->setFont(u"Arial"_s, 8.5, true);
    GHDers->addField(u"FldDersAdi"_s, 1350, 700, 8900, 300, u"DersAdi"_s)->setFont(u"Arial"_s, 8.5);

    Detail->height = 300;
    // The caption row fills the bottom of the header: 1050 + 500 = 1550, the height of GHDers.
    // Each left is the previous left plus width, 500 + 2850 = 3350 for example, and the last
    // column ends at 9350 + 1000 = 10350, the figure handed to SayfaBasligi.
    NetListesiYerlesimi::Tablo(*GHDers, *Detail, 1050, 500, 8.5,
                               {{u"Sıra", u"FldSiraNo", u"SiraNo", 0, 500},
                                {u"Sınıf", u"FldSinif", u"Sinif", 500, 2850, true},
                                {u"Öğrenci Sayısı", u"FldOgrSayi", u"OgrSayisi", 3350, 1000},
                                {u"Soru Sayısı", u"FldSoruSayisi", u"SoruSayisi", 4350, 1000},
                                {u"Ort. Doğru", u"FldDogru", u"Dogru", 5350, 1000},
                                {u"Ort. Yanlış", u"FldYanlis", u"Yanlis", 6350, 1000},
                                {u"    Ort.    Boş", u"FldBos", u"Bos", 7350, 1000},
                                {u"     Ort.     Net", u"FldNet", u"Net", 8350, 1000},
                                {u"% Başarı", u"FldYuzdeBasari", u"YuzdeBasari", 9350, 1000}});
    PageFooter->height = 600;
}

const SpreadModel &arDersNetAnaliziSinif::izgara() const
{
    return m_sonuc;
}

void arDersNetAnaliziSinif::ReportStart()
{
    IzgaraRaporu::ReportStart();
    tag = kSinifBasligi;
    NetListesiYerlesimi::SinavBilgileriniYaz(*this, kSinifBasligi);
    pageSettings.orientation = PageOrientation::Portrait;
}

arDersNetAnaliziSinifGrafik::arDersNetAnaliziSinifGrafik(QList<QImage> resimler)
    : Report(u"arDersNetAnaliziSinifGrafik"_s)
    , m_resimler(std::move(resimler))
{
    PageHeader->height = 1680;
    NetListesiYerlesimi::SayfaBasligi(*PageHeader, 15350, 600);
    sinavBilgileri(*PageHeader, 1000, 1300);
    Detail->height = 7250;
    Detail->addPicture(u"Image1"_s, 0, 0, 15300, 7230)->sizing = PictureSizing::Zoom;
    Detail->newPage = NewPage::After;
    PageFooter->height = 300;
}

void arDersNetAnaliziSinifGrafik::ReportStart()
{
    tag = NetListeleri::kGrafikBasligi;
    NetListesiYerlesimi::SinavBilgileriniYaz(*this, NetListeleri::kGrafikBasligi);
    pageSettings.orientation = PageOrientation::Landscape;
    // Back to the first picture, so a second run prints the whole list again.
    m_sayac = 0;
}

void arDersNetAnaliziSinifGrafik::FetchData(bool &eof)
{
    // Tested before the list is read, so an empty list ends the report on the first call. Three
    // pictures give records at counter 0, 1 and 2, and the fourth call sets eof.
    if (m_sayac >= m_resimler.size()) {
        eof = true;
        return;
    }
    control(u"Image1"_s)->picture = m_resimler[m_sayac];
    ++m_sayac;
    eof = false;
}
