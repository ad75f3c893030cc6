/*
 * Prints one line per student with a block of four count columns for each subject, the number of
 * blocks being taken from the grid's column count. The constructor places captions and fields at
 * first widths from olculer, binds them to grid columns and measures the texts into m_sutunlar.
 * ReportStart then has sutunlariYerlestir set the final lefts and widths from those measurements.
 * The grid is held by reference, so it must outlive the report, and it must be filled before
 * construction, since later values would not count in the widths.
 */
#include "lists/arTestNetListesi.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "reportengine/ReportFit.h"
#include "reports/RaporParametreModule.h"
#include "lists/NetListeleri.h"
#include "lists/NetListesiYerlesimi.h"

#include <QSet>

using namespace Qt::StringLiterals;
using RaporParametreModule::RaporAlanEkle;

namespace {
// The five fixed columns: Sıra 300, Nosu 500, Sınıf 400, Adı Soyadı 1300, Toplam Net 500.
constexpr int kSabitGenislik = 3000;
constexpr int kToplamGenislik = 500;
constexpr int kBantSonu = 11450;
constexpr int kBlokBasi = 2500; // Sıra + Nosu + Sınıf + Adı Soyadı
// Captions take two rows from 1700: subject names at 1700, the D, Y, B and N letters at 2000,
// ending at 2300, the height of PageHeader.
constexpr int kUst = 1700, kYarim = 300;
// The type of a student's line: its number, class, name and total.
constexpr double kSatirPuntosu = 7;
// The page's lines and, at their right, the page number.
constexpr int kSatirGenisligi = 10350;
constexpr int kSayfaNoSol = 8750, kSayfaNoSonu = 10300;
} // namespace

// Splits the 8450 twips between the fixed columns over n blocks. For n = 10 with testler set: w =
// 845, the total column starts at 2500 + 10 * 845 = 10950, a quarter is 211.25, dw is that less 8
// percent, 194, q is 211 and qn is 30 percent more, 274.
arTestNetListesi::Olculer arTestNetListesi::olculer(int n, bool testler)
{
    Olculer o;
    o.toplamSol = kSabitGenislik - kToplamGenislik;
    // Without blocks the widths stay 0 and the total column follows the name at 2500; this also
    // keeps n = 0 out of the division.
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

    for (const auto &[ad, top] : {std::pair{u"FldKurumAdi", 0}, {u"FldSinavAdi", 300}, {u"FldBaslik", 600}})
        PageHeader->addField(QString::fromUtf16(ad), 0, top, kSatirGenisligi, 300)->setFont(u"Arial"_s, 9);
    PageHeader->control(u"FldBaslik"_s)->text = u".... TESTİ ÖĞRENCİ NET LİSTESİ"_s;
    const auto bilgi = [this](const char16_t *baslik, int left, int top, int captionWidth,
                              const char16_t *alan, int fieldWidth) -> Control & {
        // Drops the leading Fld, so FldSayfaNo gives LblSayfaNo and LblIkiSayfaNo, the names
        // sutunlariYerlestir looks up later.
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
    bilgi(u"Sayfa No", kSayfaNoSol, 1300, 1000, u"FldSayfaNo", 400)
        .summarize(SummaryFunc::PageNumber, SummaryScope::Report);

    // Four grid columns lie outside the blocks (number, class, name, total) and each block takes
    // four, so 24 columns make 5 blocks.
    const Olculer o = olculer((sonuc.MaxCols() - 4) / 4, testler);
    // The student's columns print in the line's size; where a column has no room for its text at
    // it, the layout's rule prints it smaller (ReportFit::TextFitter).
    const struct
    {
        const char16_t *etiket, *baslik, *alan, *fld;
        int left, width;
    } sabitler[] = {
        {u"LblSiraNo", u"Sıra", u"Sira", u"FldSira", 0, 300},
        {u"LblNumara", u"Nosu", u"Numara", u"FldNumara", 300, 500},
        {u"LblSinif", u"Sınıf", u"Sinif", u"FldSinif", 800, 400},
        {u"LblAdiSoyadi", u"Adı Soyadı", u"AdiSoyadi", u"FldAdiSoyadi", 1200, 1300},
    };
    for (const auto &s : sabitler) {
        PageHeader
            ->addLabel(QString::fromUtf16(s.etiket), s.left, kUst, s.width, 2 * kYarim,
                       QString::fromUtf16(s.baslik))
            ->setFont(u"Arial"_s, 7)
            .setAlignment(TextAlign::Center)
            .setBorders(true, true, false, true);
        Detail->addField(QString::fromUtf16(s.fld), s.left, 0, s.width, 300, QString::fromUtf16(s.alan))
            ->setFont(u"Arial"_s, kSatirPuntosu)
            .setBorders(true, false, false, true);
    }
    PageHeader->addLabel(u"LblToplamNet"_s, o.toplamSol, kUst, kToplamGenislik, 2 * kYarim, u"Toplam Net"_s)
        ->setFont(u"Arial"_s, 7)
        .setAlignment(TextAlign::Center)
        .setBorders(true, true, true, true);
    Detail->addField(u"FldToplamNet"_s, o.toplamSol, 0, kToplamGenislik, 300, u"ToplamNet"_s)
        ->setFont(u"Arial"_s, kSatirPuntosu)
        .setBorders(true, false, true, true);

    // The subject blocks: D, Y and B step by dw; Y and B are q wide and N qn wide, so a column
    // shows up to its right neighbour's left edge.
    const int n = (sonuc.MaxCols() - 4) / 4;
    int x = kBlokBasi;
    // Besides dw in olculer, testler changes only these style and alignment numbers; the columns
    // and their grid binding are the same in both modes.
    const int sayiStili = testler ? 5 : 3, netStili = testler ? 5 : 1, hiza = testler ? 2 : 0;
    for (int i = 1; i <= n; ++i) {
        const QString no = QString::number(i);
        const QString dersAdi = sonuc.GetHeaderText(1, 4 * i);
        // The block number in front keeps control names unique, 1LblDersAdi and 2LblDersAdi, as
        // they are looked up by name below.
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
        // k is also the offset of the grid column inside the block, so alanlar must stay in the
        // order D, Y, B, N.
        for (int k = 0; k < 4; ++k) {
            const auto &a = alanlar[k];
            Control *c =
                RaporAlanEkle(*Detail, no + QString::fromUtf16(a.ad), a.left, 0, a.width, 300, {}, false,
                              true, a.stil, a.hiza, 1, a.metinAyari, {}, a.metinAyari, true, false);
            // No data field was passed to RaporAlanEkle, so the name to bind is read back from the
            // control.
            gridAlaniEkle(c->dataField, NetListeleri::TestDersKolonu(i - 1) + k);
        }
        x += o.w;
    }
    // A line's texts stand level, each centred in the row whatever its size.
    for (Control *c : Detail->controls())
        c->verticalAlignment = VerticalAlign::Middle;
    // Each column's share of the band, from the widest text it holds.
    m_sutunlar = {sutun(u"LblSiraNo"_s, u"FldSira"_s, 300, 0),
                  sutun(u"LblNumara"_s, u"FldNumara"_s, 500, NetListeleri::TestSutunNumara),
                  sutun(u"LblSinif"_s, u"FldSinif"_s, 400, NetListeleri::TestSutunSinif),
                  sutun(u"LblAdiSoyadi"_s, u"FldAdiSoyadi"_s, 1300, NetListeleri::TestSutunAdSoyad)};
    // Appends D, Y, B and N of each block after the four student columns, with the total last;
    // sutunlariYerlestir finds a block by this order.
    for (int i = 1; i <= n; ++i) {
        const QString no = QString::number(i);
        const int kolon = NetListeleri::TestDersKolonu(i - 1);
        double dyb = 0;
        for (const auto &[ad, k] : {std::pair{u"Dogru", 0}, {u"Yanlis", 1}, {u"Bos", 2}}) {
            m_sutunlar.append(sutun(no + u"Lbl" + QString::fromUtf16(ad),
                                    no + u"Fld" + QString::fromUtf16(ad), o.dw, kolon + k));
            dyb += m_sutunlar.last().pay.need;
        }
        // N gets what three steps of dw leave of the block, so the four designed widths add up to
        // w: 845 - 3 * 194 = 263.
        Sutun net = sutun(no + u"LblNet"_s, no + u"FldNet"_s, o.w - 3 * o.dw, kolon + 3);
        // The subject's name stands over its four columns.
        Control *dersAdi = PageHeader->control(no + u"LblDersAdi"_s);
        // Whatever the name needs beyond D, Y and B is asked of N. If the name needs 900 and the
        // three need 150 each, N asks for at least 450; a short name leaves N's own need standing.
        net.pay.need = qMax(net.pay.need, ReportFit::widthNeeded(*dersAdi, dersAdi->text) - dyb);
        m_sutunlar.append(net);
        m_dersAdlari.append(dersAdi);
    }
    m_sutunlar.append(
        sutun(u"LblToplamNet"_s, u"FldToplamNet"_s, kToplamGenislik, NetListeleri::TestToplamKolonu(n)));

    gridAlaniEkle(u"Sinif"_s, NetListeleri::TestSutunSinif);
    gridAlaniEkle(u"Numara"_s, NetListeleri::TestSutunNumara);
    gridAlaniEkle(u"AdiSoyadi"_s, NetListeleri::TestSutunAdSoyad);
    gridAlaniEkle(u"ToplamNet"_s, NetListeleri::TestToplamKolonu(n));
}

// Looks both controls up by name, so they must have been added before. The need is the widest of
// the caption and the column's texts, each measured on the control that prints it; with no rows
// the caption alone decides.
arTestNetListesi::Sutun arTestNetListesi::sutun(const QString &baslik, const QString &alan, int designed,
                                                int kolon) const
{
    Sutun s{control(baslik), control(alan), {double(designed), 0}};
    s.pay.need = ReportFit::widthNeeded(*s.baslik, s.baslik->text);
    // Column 0: the running numbers of the lines.
    QSet<QString> olculen;
    for (int r = 1; r <= m_sonuc.MaxRows(); ++r) {
        const QString metin = kolon > 0 ? m_sonuc.GetText(r, kolon) : QString::number(r);
        // Counts and class names repeat a lot, so each distinct text is measured once.
        if (!olculen.contains(metin)) {
            olculen.insert(metin);
            s.pay.need = qMax(s.pay.need, ReportFit::widthNeeded(*s.alan, metin));
        }
    }
    return s;
}

void arTestNetListesi::sutunlariYerlestir()
{
    // The list ends where it was designed to end, or at the right margin where that comes first.
    double tasarim = 0;
    QList<ReportFit::ColumnShare> paylar;
    for (const Sutun &s : std::as_const(m_sutunlar)) {
        tasarim += s.pay.designed;
        paylar.append(s.pay);
    }
    const int bant = int(ReportFit::bandWidth(*this));
    // The designed widths are a ceiling: with 10 blocks they add up to 11450, so a band of 10800
    // gives 10800 to share, while a wider page does not stretch the list.
    const QList<int> genislikler = ReportFit::shareWidths(qMin(double(bant), tasarim), paylar);
    int x = 0;
    for (qsizetype i = 0; i < m_sutunlar.size(); ++i) {
        for (Control *c : {m_sutunlar[i].baslik, m_sutunlar[i].alan}) {
            c->left = x;
            c->width = genislikler[i];
        }
        x += genislikler[i];
    }
    // Index 4 skips the student columns; block 1 (the second) has D at 8 and N at 11. The name
    // runs from D's left to N's right edge.
    for (qsizetype b = 0; b < m_dersAdlari.size(); ++b) {
        const Control *d = m_sutunlar[4 + 4 * b].baslik;
        const Control *net = m_sutunlar[4 + 4 * b + 3].baslik;
        m_dersAdlari[b]->left = d->left;
        m_dersAdlari[b]->width = net->left + net->width - d->left;
    }
    // The page's lines and its number stay inside the margin too.
    for (const char16_t *ad : {u"FldKurumAdi", u"FldSinavAdi", u"FldBaslik"})
        control(QString::fromUtf16(ad))->width = qMin(kSatirGenisligi, bant);
    // Caption, colon and field move left together by the overhang: a band of 10000 shifts them
    // 300, so the field starts at 9600 and ends at 10000. From 10300 up nothing moves.
    const int kayma = qMax(0, kSayfaNoSonu - bant);
    control(u"LblSayfaNo"_s)->left = kSayfaNoSol - kayma;
    control(u"LblIkiSayfaNo"_s)->left = kSayfaNoSol + 1000 - kayma;
    control(u"FldSayfaNo"_s)->left = kSayfaNoSol + 1150 - kayma;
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
    // With no test name an empty title is passed, not one that starts with the bare suffix.
    NetListesiYerlesimi::SinavBilgileriniYaz(
        *this, m_testAdi.isEmpty() ? QString() : m_testAdi + u" TESTİ ÖĞRENCİ NET LİSTESİ"_s);
    // Done after the orientation is set, as the band width is taken from the report. It works from
    // the stored shares and not from the controls' current widths, so a second start gives the
    // same layout for the same page.
    sutunlariYerlestir();
}
