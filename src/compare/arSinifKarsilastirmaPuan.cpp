/*
 * Prints the threshold grid as a plain list, one detail line per row with no groups. The
 * constructor picks the YGS or LYS places and binds the cells to fields, DataInitialize declares
 * the fields, ReportStart fills the title and the score headings, and FetchData copies the rows in
 * turn. Headings and counts are read from the same grid columns, the headings from row 0, so the
 * two stay matched if the score types change.
 */
#include "compare/arSinifKarsilastirmaPuan.h"

#include "compare/SinifKarsilastirma.h"

using namespace Qt::StringLiterals;

namespace {

QString ad(const char16_t *kok, int k)
{
    return QString::fromUtf16(kok) + QString::number(k);
}

// The LYS member's score headings.
constexpr int kLysBaslikSol[12] = {2520, 3180, 3825, 4470, 5130, 5775, 6420, 7080, 7725, 8370, 9030, 9675};

// The last LYS heading has a name outside the LblPuan series. The constructor and ReportStart both
// ask here, so the label that is created is the one found again later.
QString baslikAdi(bool lys, int k)
{
    return lys && k == 12 ? u"Label48"_s : ad(u"LblPuan", k);
}

} // namespace

// The threshold goes in as the text it is given, with no parsing or rounding: "200" gives "...
// GÖRE 200 PUAN BARAJINI ...".
QString arSinifKarsilastirmaPuan::Baslik(const QString &esik)
{
    return u"SINIFLARDA PUAN TÜRÜNE GÖRE "_s + esik + u" PUAN BARAJINI GEÇEN ÖĞRENCİ SAYILARI"_s;
}

arSinifKarsilastirmaPuan::arSinifKarsilastirmaPuan(const QString &name, const Girdi &girdi, bool lys)
    : KarsilastirmaRaporu(name, girdi.sonuc)
    , m_lys(lys)
    , m_n(lys ? 12 : 6)
    , m_esik(girdi.esik)
{
    const double boyut = lys ? 7 : 8;
    PageHeader->height = lys ? 2010 : 2000;
    basliklarEkle(PageHeader, 600, 10350);
    sinavSatirlariEkle(PageHeader, lys ? 960 : 1000, lys ? 1260 : 1300)
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Report);
    const int top = lys ? 1560 : 1700;
    const int h = lys ? 450 : 300;
    basliktaEtiket(PageHeader, u"Label36"_s, 0, top, lys ? 609 : 750, h, u"Sıra"_s, boyut);
    basliktaEtiket(PageHeader, u"Label40"_s, lys ? 615 : 750, top, 1200, h, u"Sınıf"_s, boyut);
    if (lys)
        basliktaEtiket(PageHeader, u"Label47"_s, 1815, 1565, 686, 441, u"Öğrenci Sayısı"_s, boyut);
    else
        basliktaEtiket(PageHeader, u"Label47"_s, 1950, 1700, 1200, 300, u"Öğrenci Sayısı"_s, boyut);
    Detail->height = 300;
    satirAlani(u"FldSira"_s, 0, lys ? 615 : 750, 300, u"SiraNo"_s, boyut, TextAlign::Center);
    satirAlani(u"FldSinif"_s, lys ? 615 : 750, 1200, 300, u"Sinif"_s, boyut, TextAlign::Center);
    satirAlani(u"FldOgrSayisi"_s, lys ? 1815 : 1950, lys ? 690 : 1200, 300, u"OgrSayi"_s, boyut,
               TextAlign::Center);
    for (int k = 1; k <= m_n; ++k) {
        if (lys) {
            // Headings are 660 wide at k = 1, 4, 7 and 10 and 645 elsewhere, which makes each one
            // end where the next begins: 2520 + 660 = 3180, 3180 + 645 = 3825. A change in
            // kLysBaslikSol needs the matching change here.
            basliktaEtiket(PageHeader, baslikAdi(true, k), kLysBaslikSol[k - 1], top,
                           (k - 1) % 3 == 0 ? 660 : 645, h, {}, boyut);
            // The cells step evenly by 650 beside the uneven headings; the twelfth is 5 narrower,
            // so both rows end at 9675 + 645 = 10320.
            satirAlani(ad(u"FldPuan", k), 2525 + 650 * (k - 1), k == 12 ? 645 : 650, 300, ad(u"Puan", k),
                       boyut, TextAlign::Center);
        } else {
            // Six columns of 1200 from 3150 end at 10350, the width given to the page headings.
            basliktaEtiket(PageHeader, baslikAdi(false, k), 3150 + 1200 * (k - 1), top, 1200, h, {}, boyut);
            satirAlani(ad(u"FldYGSPuan", k), 3150 + 1200 * (k - 1), 1200, 300, ad(u"Puan", k), boyut,
                       TextAlign::Center);
        }
    }
    PageFooter->height = 600;
    sutunBildir(u"Sinif"_s, SinifKarsilastirma::SutunSinif);
    sutunBildir(u"OgrSayi"_s, SinifKarsilastirma::SutunOgrenciSayisi);
    // Score type k sits in grid column k + 2: the first in 3, the twelfth in 14. ReportStart and
    // FetchData count the same way.
    for (int k = 1; k <= m_n; ++k)
        sutunBildir(ad(u"Puan", k), k + 2);
}

void arSinifKarsilastirmaPuan::DataInitialize()
{
    // Keeps a repeated call from adding the fields twice.
    if (Fields.count() > 0)
        return;
    Fields.add(u"SiraNo"_s);
    Fields.add(u"Sinif"_s);
    Fields.add(u"OgrSayi"_s);
    for (int k = 1; k <= m_n; ++k)
        Fields.add(ad(u"Puan", k));
}

void arSinifKarsilastirmaPuan::ReportStart()
{
    sinavBilgileriniYaz(Baslik(m_esik));
    // The headings were created without text, because the names are read from the grid's header
    // row only when the report starts.
    for (int k = 1; k <= m_n; ++k) {
        Control *c = control(baslikAdi(m_lys, k));
        sigdirarakYaz(c, m_izgara.GetText(0, k + 2), c->font.size);
    }
    m_satir = 0;
}

void arSinifKarsilastirmaPuan::FetchData(bool &eof)
{
    // m_satir is the row being printed, from 1; with no rows the first call already reports the
    // end.
    ++m_satir;
    if (m_satir > m_izgara.MaxRows()) {
        eof = true;
        return;
    }
    const int r = m_satir;
    // The printed number is the grid row itself, so it follows whatever order the grid has and
    // needs no counter of its own.
    Fields[u"SiraNo"_s] = r;
    Fields[u"Sinif"_s] = m_izgara.GetText(r, SinifKarsilastirma::SutunSinif);
    Fields[u"OgrSayi"_s] = m_izgara.GetText(r, SinifKarsilastirma::SutunOgrenciSayisi);
    for (int k = 1; k <= m_n; ++k)
        Fields[ad(u"Puan", k)] = m_izgara.GetText(r, k + 2);
}

arSinifKarsilastirmaPuanYGS::arSinifKarsilastirmaPuanYGS(const Girdi &girdi)
    : arSinifKarsilastirmaPuan(u"arSinifKarsilastirmaPuanYGS"_s, girdi, false)
{}

arSinifKarsilastirmaPuanLYS::arSinifKarsilastirmaPuanLYS(const Girdi &girdi)
    : arSinifKarsilastirmaPuan(u"arSinifKarsilastirmaPuanLYS"_s, girdi, true)
{}
