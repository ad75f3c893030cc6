/*
 * Prints the net average grid as a list with a pair of columns, average and rank, per subject. The
 * constructor places and names the controls, ReportStart writes the headings and rewinds the row
 * counter, and each FetchData call moves one grid row into the detail fields. The four derived
 * classes differ only in the measures they pass.
 */
#include "compare/arMukayeseliListe.h"

#include "compare/SinifOrtalamalari.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Numbered control names are built here for placing and for filling alike, so both find the same
// control.
QString ad(const char16_t *kok, int k)
{
    return QString::fromUtf16(kok) + QString::number(k);
}

} // namespace

QString arMukayeseliListe::Baslik(const QString &ders)
{
    return u"SINIF ORTALAMA NETLERİ LİSTESİ ("_s + ders + u" DERSİ SIRSASINDA)"_s;
}

// The base constructor has already copied the grid into m_izgara, so m_n can be read from it.
// Subjects beyond the layout's places are not printed. The font size follows the layout's places,
// not the subjects present.
arMukayeseliListe::arMukayeseliListe(const QString &name, const Girdi &girdi, const Duzen &d)
    : KarsilastirmaRaporu(name, girdi.sonuc)
    , m_n(qMin(d.n, SinifOrtalamalari::KalemSayisi(m_izgara, SinifOrtalamalari::Tur::Net)))
    , m_boyut(d.n > 4 ? 6.5 : 8)
    , m_ders(girdi.ders)
{
    const double boyut = m_boyut;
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
    sutunBildir(u"FldSinif"_s, SinifOrtalamalari::SutunSinif);
    // Only the grid's subjects (those the exam has) get a block. Fewer than the member's places
    // share its whole width: the blocks close up and widen, average and rank in proportion.
    const auto siraW = [&d](int k, int n) { return k == n ? d.sonSiraW : k == 1 ? d.ilkSiraW : d.siraW; };
    // Ratio of the full layout's width to that of the subjects present. The LYS layout spans 800 *
    // 10 + 500 + 300 = 8800; ten subjects need 8000, so the ratio is 1.1. qMax keeps the divisor
    // from becoming -800 + 500 + 300 = 0 when there is no subject.
    const double olcek = double(d.adim * (d.n - 1) + d.ortaW + d.sonSiraW)
                         / (d.adim * (qMax(1, m_n) - 1) + d.ortaW + d.sonSiraW);
    // Scales the offset from the first block's left edge. With the ratio 1.1 the second block
    // starts at 1550 + 880 = 2430. Neighbouring controls take their common edge from the same
    // rounded value, so rounding opens no gaps between them.
    const auto x = [&](int twip) { return d.ilk + int(std::lround(olcek * twip)); };
    for (int k = 1; k <= m_n; ++k) {
        const int bas = d.adim * (k - 1);
        const int sol = x(bas);
        const int orta = x(bas + d.ortaW);
        const int sag = x(bas + d.ortaW + siraW(k, m_n));
        basliktaEtiket(PageHeader, ad(u"LblDers", k), sol, 1700, (k == m_n ? sag : x(bas + d.adim)) - sol,
                       300, {}, boyut)
            ->canGrow = true;
        basliktaEtiket(PageHeader, ad(u"LblOrta", k), sol, 2000, orta - sol, 300,
                       QString::fromUtf16(d.ortaBaslik), boyut);
        basliktaEtiket(PageHeader, ad(u"LblSiraBaslik", k), orta, 2000, sag - orta, 300,
                       QString::fromUtf16(d.siraBaslik), boyut);
        satirAlani(ad(u"FldOrta", k), sol, orta - sol, 300, {}, boyut, TextAlign::Center);
        satirAlani(ad(u"FldSira", k), orta, sag - orta, 300, {}, boyut, TextAlign::Center);
        // 2k + 6 and 2k + 7 are the net list's average and rank columns (8 and 9 for the first
        // subject) and must follow OrtaKolonu and SiraKolonu; ReportStart and FetchData use the
        // same sums.
        sutunBildir(ad(u"FldOrta", k), 2 * k + 6);
        sutunBildir(ad(u"FldSira", k), 2 * k + 7);
    }
    PageFooter->height = 600;
}

void arMukayeseliListe::ReportStart()
{
    sinavBilgileriniYaz(Baslik(m_ders));
    for (int k = 1; k <= m_n; ++k)
        sigdirarakYaz(control(ad(u"LblDers", k)), m_izgara.GetText(0, 2 * k + 6), m_boyut);
    m_satir = 0;
}

void arMukayeseliListe::FetchData(bool &eof)
{
    // Advances before reading, so the first call prints row 1 and an empty grid ends at once.
    ++m_satir;
    const int n = m_izgara.MaxRows();
    if (m_satir > n) {
        eof = true;
        return;
    }
    const int r = m_satir;
    // "Genel" is recognised by its place alone, so it must be the grid's last row.
    const bool genel = r == n;
    // This is the line number, not a rank: classes ranked 1, 2, 2, 4 are numbered 1 to 4.
    control(u"FldSira"_s)->text = genel ? QString() : QString::number(r);
    Control *sinif = control(u"FldSinif"_s);
    sinif->text = m_izgara.GetText(r, SinifOrtalamalari::SutunSinif);
    // Set for every row because the same control prints them all.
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

// The first measure is the number of subject places. The four layouts have 4, 11, 10 and 14, the
// lengths of the lists in SinifOrtalamalari::DersIDleri.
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
