/*
 * Prints student net lines from a result grid in groups, with one base class serving two
 * groupings. The flag sinifBazinda, passed by the two small subclasses, picks the group's key,
 * names and heights and whether a class line stands in the header. By subject the key is a grid
 * column; by class and subject it is a joined value, for which ozelAlanlariEkle adds a field and
 * satirAlanlari fills it row by row. The grid is held by reference and must outlive the report.
 */
#include "lists/arDersNetleri.h"

#include "core/SpreadModel.h"
#include "lists/NetListeleri.h"
#include "lists/NetListesiYerlesimi.h"

using namespace Qt::StringLiterals;

namespace {
const QString kBaslik = u"Derslerin Öğrenci ve Sınıf Bazında Net Listeleri"_s;
} // namespace

arDersNetleri::arDersNetleri(const QString &name, const SpreadModel &sonuc, bool sinifBazinda)
    : IzgaraRaporu(name)
    , m_sonuc(sonuc)
    , m_sinifBazinda(sinifBazinda)
{
    const struct
    {
        const char16_t *alan;
        int kolon;
    } alanlar[] = {{u"DersId", NetListeleri::SutunDersSira},
                   {u"DersAdi", NetListeleri::SutunDersAd},
                   {u"SiraNo", NetListeleri::SutunOgrenciSira},
                   {u"Sinif", NetListeleri::SutunSinif},
                   {u"OgrenciNo", NetListeleri::SutunNumara},
                   {u"AdiSoyadi", NetListeleri::SutunAdSoyad},
                   {u"SoruSayisi", NetListeleri::SutunSoruSayisi},
                   {u"Dogru", NetListeleri::SutunDogru},
                   {u"Yanlis", NetListeleri::SutunYanlis},
                   {u"Bos", NetListeleri::SutunBos},
                   {u"Net", NetListeleri::SutunNet}};
    for (const auto &a : alanlar)
        gridAlaniEkle(QString::fromUtf16(a.alan), a.kolon);

    PageHeader->height = 1100;
    NetListesiYerlesimi::SayfaBasligi(*PageHeader, 10350, 700);

    // The key named here needs a field behind it: DersId comes from the list above, SinifDersId
    // from ozelAlanlariEkle.
    GHGrup =
        addGroup(sinifBazinda ? u"GHSinif"_s : u"GHDers"_s, sinifBazinda ? u"SinifDersId"_s : u"DersId"_s,
                 sinifBazinda ? u"GFSinif"_s : u"GFDers"_s);
    GFGrup = GHGrup->footer;
    GHGrup->height = sinifBazinda ? 1410 : 1400;
    GFGrup->height = sinifBazinda ? 0 : 100;
    GHGrup->newPage = NewPage::Before;
    GHGrup->repeat = true;
    // Puts a caption, a colon and a field on one line of the group header, so GHGrup must already
    // be set. The field starts 150 past the caption's end: Ders Adı at 0 with 900 gives a field
    // from 1050 to 7850, clear of the block at 8000. The field is returned so that the caller can
    // add a summary.
    const auto satir = [this](const QString &ad, const QString &baslik, int left, int top, int captionWidth,
                              int fieldWidth, const QString &alan) -> Control & {
        GHGrup->addLabel(u"Lbl"_s + ad, left, top, captionWidth, 300, baslik)->setFont(u"Arial"_s, 8.5);
        GHGrup->addLabel(u"LblIki"_s + ad, left + captionWidth, top, 150, 300, u":"_s)
            ->setFont(u"Arial"_s, 8.5);
        return GHGrup->addField(u"Fld"_s + ad, left + captionWidth + 150, top, fieldWidth, 300, alan)
            ->setFont(u"Arial"_s, 8.5);
    };
    satir(u"SinavTarihi"_s, u"Sınav Tarihi"_s, 8000, 0, 1200, 1000, {});
    satir(u"SinavNo"_s, u"Sınav No"_s, 8000, 300, 1200, 1000, {});
    // The group's name differs between the two modes, so it is taken from the section.
    satir(u"SayfaNo"_s, u"Sayfa No"_s, 8000, 600, 1200, 1000, {})
        .summarize(SummaryFunc::PageNumber, SummaryScope::Group, GHGrup->name());
    // Grouped by subject alone, a group can mix classes, so no single class could stand here.
    if (sinifBazinda)
        satir(u"SinifBaslik"_s, u"Sınıf"_s, 0, 300, 900, 6800, u"Sinif"_s);
    satir(u"DersAdi"_s, u"Ders Adı"_s, 0, 600, 900, 6800, u"DersAdi"_s);

    Detail->height = 300;
    NetListesiYerlesimi::Tablo(*GHGrup, *Detail, 1000, 400, 7,
                               {{u"Sıra", u"FldSiraNo", u"SiraNo", 0, 500},
                                {u"Sınıf", u"FldSinif", u"Sinif", 500, 900},
                                {u"Numara", u"FldNumara", u"OgrenciNo", 1400, 900},
                                {u"Adı Soyadı", u"FldAdiSoyadi", u"AdiSoyadi", 2300, 3350, true},
                                {u"Soru Sayısı", u"FldSoruSayisi", u"SoruSayisi", 5650, 900},
                                {u"Doğru", u"FldDogru", u"Dogru", 6550, 950},
                                {u"Yanlış", u"FldYanlis", u"Yanlis", 7500, 950},
                                {u"Boş", u"FldBos", u"Bos", 8450, 950},
                                {u"Net", u"FldNet", u"Net", 9400, 950}});
    PageFooter->height = 600;
}

const SpreadModel &arDersNetleri::izgara() const
{
    return m_sonuc;
}

void arDersNetleri::ozelAlanlariEkle()
{
    if (m_sinifBazinda)
        Fields.add(u"SinifDersId"_s);
}

void arDersNetleri::satirAlanlari(int satir)
{
    // The class is part of the key so that the same subject in the next class opens a new group.
    // The separator keeps pairs apart: class 8A1 with subject 2 gives 8A1@2 and class 8A with
    // subject 12 gives 8A@12, while both would read 8A12 without it.
    if (m_sinifBazinda)
        Fields[u"SinifDersId"_s] = QString(m_sonuc.GetText(satir, NetListeleri::SutunSinif) + u"@"_s
                                           + m_sonuc.GetText(satir, NetListeleri::SutunDersSira));
}

void arDersNetleri::ReportStart()
{
    IzgaraRaporu::ReportStart();
    pageSettings.orientation = PageOrientation::Portrait;
    tag = kBaslik;
    NetListesiYerlesimi::SinavBilgileriniYaz(*this, kBaslik);
}

arDersNetleriOgrenci::arDersNetleriOgrenci(const SpreadModel &sonuc)
    : arDersNetleri(u"arDersNetleriOgrenci"_s, sonuc, false)
{}

arDersNetleriSinif::arDersNetleriSinif(const SpreadModel &sonuc)
    : arDersNetleri(u"arDersNetleriSinif"_s, sonuc, true)
{}
