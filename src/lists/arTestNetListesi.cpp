#include "lists/arTestNetListesi.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "reportengine/ReportFit.h"
#include "reports/RaporParametreModule.h"
#include "lists/NetListeleri.h"
#include "lists/NetListesiYerlesimi.h"

using namespace Qt::StringLiterals;
using RaporParametreModule::RaporAlanEkle;

namespace {
// The smallest type a caption or figure is printed in to fit its cell.
constexpr double kEnKucukPunto = 4.5;
// The five fixed columns: Sıra 300, Nosu 500, Sınıf 400, Adı Soyadı 1300, Toplam Net 500.
constexpr int kSabitGenislik = 3000;
constexpr int kToplamGenislik = 500;
constexpr int kBantSonu = 11450;
constexpr int kBlokBasi = 2500; // Sıra + Nosu + Sınıf + Adı Soyadı
constexpr int kUst = 1700, kYarim = 300;
} // namespace

arTestNetListesi::Olculer arTestNetListesi::olculer(int n, bool testler)
{
    Olculer o;
    o.toplamSol = kSabitGenislik - kToplamGenislik;
    if (n <= 0)
        return o;
    o.w = CInt(double(kBantSonu - kSabitGenislik) / n);
    o.toplamSol += n * o.w;
    const double q0 = o.w / 4.0;
    o.dw = CInt(q0 - (testler ? 8 : 14) * q0 / 100);
    o.q = CInt(q0);
    o.qn = CInt(o.q + 30.0 * o.q / 100);
    return o;
}

arTestNetListesi::arTestNetListesi(const SpreadModel &sonuc, const QString &testAdi, bool testler)
    : IzgaraRaporu(u"arTestNetListesi"_s)
    , m_sonuc(sonuc)
    , m_testAdi(testAdi)
{
    PageHeader->height = 2300;
    Detail->height = 300;
    PageFooter->height = 600;
    // A caption or figure wider than its column ("Toplam Net") prints smaller.
    ReportFit::fitBandTexts(*PageHeader, kEnKucukPunto);
    ReportFit::fitBandTexts(*Detail, kEnKucukPunto);

    for (const auto &[ad, top] : {std::pair{u"FldKurumAdi", 0}, {u"FldSinavAdi", 300}, {u"FldBaslik", 600}})
        PageHeader->addField(QString::fromUtf16(ad), 0, top, 10350, 300)->setFont(u"Arial"_s, 9);
    PageHeader->control(u"FldBaslik"_s)->text = u".... TESTİ ÖĞRENCİ NET LİSTESİ"_s;
    const auto bilgi = [this](const char16_t *baslik, int left, int top, int captionWidth,
                              const char16_t *alan, int fieldWidth) -> Control & {
        const QString ad = QString::fromUtf16(alan).mid(3);
        PageHeader->addLabel(u"Lbl"_s + ad, left, top, captionWidth, 300, QString::fromUtf16(baslik))
            ->setFont(u"Arial"_s, 8.5);
        PageHeader->addLabel(u"LblIki"_s + ad, left + captionWidth, top, 150, 300, u":"_s)
            ->setFont(u"Arial"_s, 8.5);
        return PageHeader->addField(QString::fromUtf16(alan), left + captionWidth + 150, top, fieldWidth, 300)
            ->setFont(u"Arial"_s, 8.5);
    };
    bilgi(u"Sınav Tarihi", 0, 1000, 1200, u"FldSinavTarihi", 1200);
    bilgi(u"Sınav No", 0, 1300, 1200, u"FldSinavNo", 400);
    bilgi(u"Sayfa No", 8750, 1300, 1000, u"FldSayfaNo", 400)
        .summarize(SummaryFunc::PageNumber, SummaryScope::Report);

    const Olculer o = olculer((sonuc.MaxCols() - 4) / 4, testler);
    const struct
    {
        const char16_t *etiket, *baslik, *alan, *fld;
        int left, width;
        double punto;
    } sabitler[] = {
        {u"LblSiraNo", u"Sıra", u"Sira", u"FldSira", 0, 300, 7},
        {u"LblNumara", u"Nosu", u"Numara", u"FldNumara", 300, 500, 7},
        {u"LblSinif", u"Sınıf", u"Sinif", u"FldSinif", 800, 400, 6},
        {u"LblAdiSoyadi", u"Adı Soyadı", u"AdiSoyadi", u"FldAdiSoyadi", 1200, 1300, 6},
    };
    for (const auto &s : sabitler) {
        PageHeader
            ->addLabel(QString::fromUtf16(s.etiket), s.left, kUst, s.width, 2 * kYarim,
                       QString::fromUtf16(s.baslik))
            ->setFont(u"Arial"_s, 7)
            .setAlignment(TextAlign::Center)
            .setBorders(true, true, false, true);
        Detail->addField(QString::fromUtf16(s.fld), s.left, 0, s.width, 300, QString::fromUtf16(s.alan))
            ->setFont(u"Arial"_s, s.punto)
            .setBorders(true, false, false, true);
    }
    PageHeader->addLabel(u"LblToplamNet"_s, o.toplamSol, kUst, kToplamGenislik, 2 * kYarim, u"Toplam Net"_s)
        ->setFont(u"Arial"_s, 7)
        .setAlignment(TextAlign::Center)
        .setBorders(true, true, true, true);
    Detail->addField(u"FldToplamNet"_s, o.toplamSol, 0, kToplamGenislik, 300, u"ToplamNet"_s)
        ->setFont(u"Arial"_s, 7)
        .setBorders(true, false, true, true);

    // The subject blocks: D, Y and B step by dw; Y and B are q wide and N qn wide, so a column
    // shows up to its right neighbour's left edge.
    const int n = (sonuc.MaxCols() - 4) / 4;
    int x = kBlokBasi;
    const int sayiStili = testler ? 5 : 3, netStili = testler ? 5 : 1, hiza = testler ? 2 : 0;
    for (int i = 1; i <= n; ++i) {
        const QString no = QString::number(i);
        const QString dersAdi = sonuc.GetHeaderText(1, 4 * i);
        RaporAlanEkle(*PageHeader, no + u"LblDersAdi"_s, x, kUst, o.w, kYarim, dersAdi, false, true, 6, 2, 1,
                      true, {}, true, true, true);
        const struct
        {
            const char16_t *ad, *metin;
            int left, width;
        } altlar[] = {{u"LblDogru", u"D", x, o.dw},
                      {u"LblYanlis", u"Y", x + o.dw, o.q},
                      {u"LblBos", u"B", x + 2 * o.dw, o.q},
                      {u"LblNet", u"N", x + 3 * o.dw, o.qn}};
        for (const auto &a : altlar)
            RaporAlanEkle(*PageHeader, no + QString::fromUtf16(a.ad), a.left, kUst + kYarim, a.width, kYarim,
                          QString::fromUtf16(a.metin), false, true, 6, 2, 1, true, {}, true, true, false);
        const struct
        {
            const char16_t *ad;
            int left, width, stil, hiza;
            bool metinAyari;
        } alanlar[] = {{u"FldDogru", x, o.dw, sayiStili, hiza, true},
                       {u"FldYanlis", x + o.dw, o.q, sayiStili, hiza, true},
                       {u"FldBos", x + 2 * o.dw, o.q, sayiStili, hiza, true},
                       {u"FldNet", x + 3 * o.dw, o.qn, netStili, 0, false}};
        for (int k = 0; k < 4; ++k) {
            const auto &a = alanlar[k];
            Control *c =
                RaporAlanEkle(*Detail, no + QString::fromUtf16(a.ad), a.left, 0, a.width, 300, {}, false,
                              true, a.stil, a.hiza, 1, a.metinAyari, {}, a.metinAyari, true, false);
            gridAlaniEkle(c->dataField, NetListeleri::TestDersKolonu(i - 1) + k);
        }
        x += o.w;
    }
    gridAlaniEkle(u"Sinif"_s, NetListeleri::TestSutunSinif);
    gridAlaniEkle(u"Numara"_s, NetListeleri::TestSutunNumara);
    gridAlaniEkle(u"AdiSoyadi"_s, NetListeleri::TestSutunAdSoyad);
    gridAlaniEkle(u"ToplamNet"_s, NetListeleri::TestToplamKolonu(n));
}

const SpreadModel &arTestNetListesi::izgara() const
{
    return m_sonuc;
}

void arTestNetListesi::ozelAlanlariEkle()
{
    Fields.add(u"Sira"_s);
}

void arTestNetListesi::satirAlanlari(int satir)
{
    Fields[u"Sira"_s] = QString::number(satir);
}

void arTestNetListesi::ReportStart()
{
    IzgaraRaporu::ReportStart();
    pageSettings.orientation = PageOrientation::Portrait;
    tag = u"Öğrenci Netleri Listesi"_s;
    NetListesiYerlesimi::SinavBilgileriniYaz(
        *this, m_testAdi.isEmpty() ? QString() : m_testAdi + u" TESTİ ÖĞRENCİ NET LİSTESİ"_s);
}
