#include "compare/arMukayeseliListe.h"

#include "compare/SinifOrtalamalari.h"

using namespace Qt::StringLiterals;

namespace {

QString ad(const char16_t *kok, int k)
{
    return QString::fromUtf16(kok) + QString::number(k);
}

} // namespace

QString arMukayeseliListe::Baslik(const QString &ders)
{
    return u"SINIF ORTALAMA NETLERİ LİSTESİ ("_s + ders + u" DERSİ SIRSASINDA)"_s;
}

arMukayeseliListe::arMukayeseliListe(const QString &name, const Girdi &girdi, const Duzen &d)
    : KarsilastirmaRaporu(name, girdi.sonuc)
    , m_n(d.n)
    , m_ders(girdi.ders)
{
    const double boyut = d.n > 4 ? 6.5 : 8;
    PageHeader->height = 2300;
    // A subject name that wraps makes its heading row taller and moves the row below it down.
    PageHeader->levelRows = true;
    basliklarEkle(PageHeader, 600, 10350);
    sinavSatirlariEkle(PageHeader, 1000, 1300)->summarize(SummaryFunc::PageNumber, SummaryScope::Report);
    basliktaEtiket(PageHeader, u"LblSira"_s, 0, 1700, 500, 600, u"Sıra"_s, boyut);
    basliktaEtiket(PageHeader, u"LblSinif"_s, 500, 1700, d.sinifW, 600, u"Sınıf"_s, boyut);
    Detail->height = d.detayH;
    satirAlani(u"FldSira"_s, 0, 500, 300, {}, boyut, TextAlign::Center);
    satirAlani(u"FldSinif"_s, 500, d.sinifW, 300, {}, boyut, TextAlign::Center);
    for (int k = 1; k <= d.n; ++k) {
        const int sol = d.ilk + d.adim * (k - 1);
        const int siraW = k == 1 ? d.ilkSiraW : k == d.n ? d.sonSiraW : d.siraW;
        basliktaEtiket(PageHeader, ad(u"LblDers", k), sol, 1700, k == d.n ? d.ortaW + siraW : d.adim, 300, {},
                       boyut)
            ->canGrow = true;
        basliktaEtiket(PageHeader, ad(u"LblOrta", k), sol, 2000, d.ortaW, 300,
                       QString::fromUtf16(d.ortaBaslik), boyut);
        basliktaEtiket(PageHeader, ad(u"LblSiraBaslik", k), sol + d.ortaW, 2000, siraW, 300,
                       QString::fromUtf16(d.siraBaslik), boyut);
        satirAlani(ad(u"FldOrta", k), sol, d.ortaW, 300, {}, boyut, TextAlign::Center);
        satirAlani(ad(u"FldSira", k), sol + d.ortaW, siraW, 300, {}, boyut, TextAlign::Center);
    }
    PageFooter->height = 600;
}

void arMukayeseliListe::ReportStart()
{
    sinavBilgileriniYaz(Baslik(m_ders));
    for (int k = 1; k <= m_n; ++k)
        control(ad(u"LblDers", k))->text = m_izgara.GetText(0, 2 * k + 6);
    m_satir = 0;
}

void arMukayeseliListe::FetchData(bool &eof)
{
    ++m_satir;
    const int n = m_izgara.MaxRows();
    if (m_satir > n) {
        eof = true;
        return;
    }
    const int r = m_satir;
    const bool genel = r == n;
    control(u"FldSira"_s)->text = genel ? QString() : QString::number(r);
    Control *sinif = control(u"FldSinif"_s);
    sinif->text = m_izgara.GetText(r, SinifOrtalamalari::SutunSinif);
    sinif->font.bold = genel;
    for (int k = 1; k <= m_n; ++k) {
        Control *orta = control(ad(u"FldOrta", k));
        orta->text = m_izgara.GetText(r, 2 * k + 6);
        orta->font.bold = genel;
        Control *sira = control(ad(u"FldSira", k));
        sira->text = m_izgara.GetText(r, 2 * k + 7);
        sira->font.bold = genel;
    }
}

arMukayeseliListeYGS::arMukayeseliListeYGS(const Girdi &girdi)
    : arMukayeseliListe(u"arMukayeseliListeYGS"_s, girdi,
                        {4, 1050, 1550, 2200, 1500, 700, 700, 750, 300, u"Ortalama Net", u"Sıra"})
{}

arMukayeseliListeLYS::arMukayeseliListeLYS(const Girdi &girdi)
    : arMukayeseliListe(u"arMukayeseliListeLYS"_s, girdi,
                        {11, 1050, 1550, 800, 500, 300, 300, 300, 300, u"O.Net", u"Sr"})
{}

arMukayeseliListeYGSDers::arMukayeseliListeYGSDers(const Girdi &girdi)
    : arMukayeseliListe(u"arMukayeseliListeYGSDers"_s, girdi,
                        {10, 1300, 1800, 950, 600, 350, 350, 350, 300, u"O.Net", u"Sr"})
{}

arMukayeseliListeLYSDers::arMukayeseliListeLYSDers(const Girdi &girdi)
    : arMukayeseliListe(u"arMukayeseliListeLYSDers"_s, girdi,
                        {14, 1650, 2150, 625, 375, 250, 350, 250, 315, u"O.Net", u"Sr"})
{}
