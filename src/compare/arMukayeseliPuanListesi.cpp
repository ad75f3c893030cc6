/*
 * Lays out the class average score report and feeds it from the result grid. The constructor
 * places a page header, a group per score type and one detail row, binding each printed control to
 * a named field; DataInitialize declares those fields. ReportStart writes the headings and rewinds
 * the counters, and FetchData then turns one grid row into one printed line until the grid ends.
 * The field names built by ad() tie these steps together, so a name changed in one must change in
 * the others.
 */
#include "compare/arMukayeseliPuanListesi.h"

#include "compare/SinifOrtalamalari.h"
#include "core/INFRA.h"

using namespace Qt::StringLiterals;

namespace {

QString ad(const char16_t *kok, int k)
{
    return QString::fromUtf16(kok) + QString::number(k);
}

} // namespace

arMukayeseliPuanListesi::arMukayeseliPuanListesi(const QString &name, const Girdi &girdi, bool lys)
    : KarsilastirmaRaporu(name, girdi.sonuc)
    , m_n(lys ? 12 : 6)
    , m_adlar(girdi.puanAdlari)
{
    // The widths add up: 500 for the number plus sinifW gives the first pair's left edge (1550 or
    // 1650), and ortaW plus siraW gives baslikW (500 + 300 = 800, 900 + 550 = 1450), so a score
    // type's name spans its average and rank.
    const int sinifW = lys ? 1050 : 1150;
    const int baslikW = lys ? 800 : 1450;
    const int ortaW = lys ? 500 : 900;
    const int siraW = lys ? 300 : 550;
    const double boyut = lys ? 6.5 : 8;
    // Left edge of pair k, counted from 1. The six YGS pairs end at 1650 + 6 * 1450 = 10350; the
    // twelfth LYS pair stands at 10360, ten units past the even step.
    const auto ciftSol = [lys](int k) {
        return lys ? (k == 12 ? 10360 : 1550 + 800 * (k - 1)) : 1650 + 1450 * (k - 1);
    };

    PageHeader->height = 1000;
    basliklarEkle(PageHeader, 700, 10350);

    GHPuanTuru = addGroup(u"GHPuanTuru"_s, u"PuanTuru"_s, u"GFPuanTuru"_s);
    GFPuanTuru = GHPuanTuru->footer;
    GHPuanTuru->height = 1800;
    GHPuanTuru->newPage = girdi.sayfaBasi ? NewPage::Before : NewPage::None;
    GHPuanTuru->addField(u"FldPuanBaslik"_s, 0, 100, 10350, 300, u"PuanTuru"_s)
        ->setFont(u"Arial"_s, 10, true)
        .setAlignment(TextAlign::Center);
    sinavSatirlariEkle(GHPuanTuru, 500, 800)
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Group, u"GHPuanTuru"_s);
    basliktaEtiket(GHPuanTuru, u"LblSira"_s, 0, 1200, 500, 600, u"Sıra"_s, boyut);
    basliktaEtiket(GHPuanTuru, u"LblSinif"_s, 500, 1200, sinifW, 600, u"Sınıf"_s, boyut);
    Detail->height = 300;
    satirAlani(u"FldSira"_s, 0, 500, 300, u"SiraNo"_s, boyut, TextAlign::Center);
    satirAlani(u"FldSinif"_s, 500, sinifW, 300, u"Sinif"_s, boyut, TextAlign::Center);
    sutunBildir(u"Sinif"_s, SinifOrtalamalari::SutunSinif);
    for (int k = 1; k <= m_n; ++k) {
        const int sol = ciftSol(k);
        basliktaEtiket(GHPuanTuru, ad(u"LblPuan", k), sol, 1200, baslikW, 300, {}, boyut);
        basliktaEtiket(GHPuanTuru, ad(u"LblOrta", k), sol, 1500, ortaW, 300, lys ? u"Ort.P"_s : u"Ort.Puan"_s,
                       boyut);
        basliktaEtiket(GHPuanTuru, ad(u"LblSiraBaslik", k), sol + ortaW, 1500, siraW, 300,
                       lys ? u"Sr"_s : u"Sıra"_s, boyut);
        satirAlani(ad(u"FldOrta", k), sol, ortaW, 300, ad(u"Orta", k), boyut, TextAlign::Center);
        satirAlani(ad(u"FldSira", k), sol + ortaW, siraW, 300, ad(u"Sira", k), boyut, TextAlign::Center);
        // Pair k takes two neighbouring grid columns: k = 1 reads 9 and 10, k = 12 reads 31 and
        // 32. FetchData uses the same formula.
        sutunBildir(ad(u"Orta", k), 2 * k + 7);
        sutunBildir(ad(u"Sira", k), 2 * k + 8);
    }
    GFPuanTuru->height = 360;
    PageFooter->height = 600;
}

void arMukayeseliPuanListesi::DataInitialize()
{
    // A second call must not declare the fields again.
    if (Fields.count() > 0)
        return;
    Fields.add(u"PuanTuru"_s);
    Fields.add(u"SiraNo"_s);
    Fields.add(u"Sinif"_s);
    for (int k = 1; k <= m_n; ++k)
        Fields.add(ad(u"Orta", k));
    for (int k = 1; k <= m_n; ++k)
        Fields.add(ad(u"Sira", k));
}

void arMukayeseliPuanListesi::ReportStart()
{
    sinavBilgileriniYaz(Baslik);
    // The name labels are created empty and filled here by item; an item beyond the end of m_adlar
    // gets a blank heading.
    for (int k = 1; k <= m_n; ++k) {
        Control *c = control(ad(u"LblPuan", k));
        sigdirarakYaz(c, k <= m_adlar.size() ? m_adlar[k - 1] : QString(), c->font.size);
    }
    m_satir = 0;
    m_siraNo = 0;
}

void arMukayeseliPuanListesi::FetchData(bool &eof)
{
    // Rows count from 1, so the step comes before the read, and an empty grid ends the report on
    // the first call.
    ++m_satir;
    if (m_satir > m_izgara.MaxRows()) {
        eof = true;
        return;
    }
    ++m_siraNo;
    const int r = m_satir;
    Fields[u"PuanTuru"_s] =
        QString(m_izgara.GetText(r, SinifOrtalamalari::SutunPuanTuru) + u" PUANI BAŞARI SIRASINA GÖRE"_s);
    const QString sinif = m_izgara.GetText(r, SinifOrtalamalari::SutunSinif);
    Fields[u"Sinif"_s] = sinif;
    for (int k = 1; k <= m_n; ++k) {
        Fields[ad(u"Orta", k)] = m_izgara.GetText(r, 2 * k + 7);
        Fields[ad(u"Sira", k)] = m_izgara.GetText(r, 2 * k + 8);
    }
    // The block's closing row prints without a number and sets the counter back, so two classes,
    // "Genel" and another class print 1, 2, blank, 1. Numbering within a block therefore relies on
    // each block ending with that row.
    const bool genel = INFRA::TurkceBuyukHarf(sinif) == u"GENEL";
    if (genel) {
        Fields[u"SiraNo"_s] = QString();
        m_siraNo = 0;
    } else {
        Fields[u"SiraNo"_s] = m_siraNo;
    }
    // The same controls serve each row, so bold is written both ways; otherwise the rows after
    // "Genel" would stay bold.
    control(u"FldSinif"_s)->font.bold = genel;
    for (int k = 1; k <= m_n; ++k) {
        control(ad(u"FldOrta", k))->font.bold = genel;
        control(ad(u"FldSira", k))->font.bold = genel;
    }
}

arMukayeseliPuanListesiYGS::arMukayeseliPuanListesiYGS(const Girdi &girdi)
    : arMukayeseliPuanListesi(u"arMukayeseliPuanListesiYGS"_s, girdi, false)
{}

arMukayeseliPuanListesiLYS::arMukayeseliPuanListesiLYS(const Girdi &girdi)
    : arMukayeseliPuanListesi(u"arMukayeseliPuanListesiLYS"_s, girdi, true)
{}
