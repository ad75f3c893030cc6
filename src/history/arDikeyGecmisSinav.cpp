/*
 * Lays out and fills a report table with one Detail line per entry of m_sinavlar, and optionally
 * places chart pictures in the report footer. The constructor builds the fields and copies the
 * cells into m_tablo. ReportStart then rewinds m_konum, FetchData fills the Detail fields for one
 * entry per call until the entries run out or a stop is requested, and ReportEnd closes the
 * progress. Fields carry a name plus the number k of their group in m_gruplar, so kolonlariKur,
 * which creates them, and FetchData and kolonu, which look them up, must keep the same names and
 * numbering.
 */
#include "history/arDikeyGecmisSinav.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "reports/RaporParametreModule.h"
#include "reportengine/ReportFit.h"
#include "core/RunProgress.h"

#include <QPoint>

using namespace Qt::StringLiterals;
using GecmisSinavlar::Mod;
using RaporParametreModule::RaporAlanEkle;

namespace {

constexpr int BaslikStili = 6; // Arial 7 bold
constexpr int DegerStili = 5;  // Arial 7
constexpr int KucukStil = 3;   // Arial 6
// FetchData sets these sizes on each line it fills, so they override the size a style gave the
// field. They equal the sizes of DegerStili and KucukStil; change both together.
constexpr double DegerPunto = 7;
constexpr double KucukPunto = 6;
constexpr int Ortala = 2;
constexpr int Sola = 0;
constexpr int SatirYuksekligi = 300; // a line of the table

// Column widths and inner edges that come out fractional pass through here, so they all follow one
// rounding rule.
int yuvarla(double v)
{
    return CInt(v);
}

// Writes a text into a built heading or line field at its style's size (the layout prints it
// whole: ReportFit::TextFitter).
void yaz(Control *c, const QString &metin, double punto)
{
    c->text = metin;
    c->font.size = punto;
}

// A built heading (with its caption) or line field; it keeps its place, the smaller font makes
// the room a taller field would take.
void ekle(Section &section, const QString &ad, int left, int top, int width, int height, const QString &metin,
          bool sag, bool alt, int stil, int hiza, bool sar)
{
    Control *c = RaporAlanEkle(section, ad, left, top, width, height, metin, sag, alt, stil, hiza, 1, sar, {},
                               sar, true, true);
    if (!c)
        return;
    c->canGrow = false;
    yaz(c, metin, c->font.size);
}

} // namespace

arDikeyGecmisSinav::arDikeyGecmisSinav(Secenekler secenekler, const SpreadModel &SpPuan, QList<int> sinavlar,
                                       std::unique_ptr<RunProgress> ilerleme)
    : Report(u"arDikeyGecmisSinav"_s)
    , m_secenekler(std::move(secenekler))
    , m_sinavlar(std::move(sinavlar))
    , m_ilerleme(std::move(ilerleme))
{
    // Read from the member, because the parameter has already been moved from. The groups must be
    // known before kolonlariKur and resimleriKur, which size the columns and count the pictures by
    // them.
    m_gruplar = GecmisSinavlar::Gruplar(m_secenekler.girdi.tipler, m_secenekler.girdi.tipIdleri);
    m_tabloSatirlari = SpPuan.MaxRows();
    for (int r = 1; r <= SpPuan.MaxRows(); ++r) {
        QStringList satir;
        for (int c = 1; c <= SpPuan.MaxCols(); ++c)
            satir.append(SpPuan.GetText(r, c).trimmed());
        m_tablo.append(satir);
    }

    PageHeader->height = 2475;
    GecmisSinavRaporu::SayfaBasligiKur(*this);
    PageHeader->addLabel(u"Label7"_s, 8295, 1770, 1335, 300, u"Sayfa :"_s)->setFont(u"Arial"_s, 9, true);
    PageHeader->addField(u"fldSayfaNo"_s, 9660, 1770, 1215, 300)
        ->setFont(u"Arial"_s, 9)
        .summarize(SummaryFunc::PageNumber, SummaryScope::Report);
    PageHeader->addLabel(u"Label8"_s, 8295, 2085, 1328, 300, u"Sınav Tarihi :"_s)
        ->setFont(u"Arial"_s, 9, true);
    PageHeader->addField(u"fldTarih"_s, 9660, 2085, 1215, 300)->setFont(u"Arial"_s, 9);
    // Has to come before kolonlariKur, which dereferences the GroupHeader1 section without a
    // check.
    addGroup(u"GroupHeader1"_s, {}, u"GroupFooter1"_s);
    kolonlariKur();
    resimleriKur();
}

// Defined here, where RunProgress is a complete type; the header only forward-declares it, and the
// unique_ptr member needs the full type to delete it.
arDikeyGecmisSinav::~arDikeyGecmisSinav() = default;

void arDikeyGecmisSinav::kolonlariKur()
{
    Section &gh = *section(u"GroupHeader1"_s);
    gh.height = 650;
    Detail->height = SatirYuksekligi;
    ekle(gh, u"lblSinavAdi"_s, 15, 50, 1400, 600, u"Sınav Adı"_s, false, true, BaslikStili, Ortala, false);
    // A long exam name takes two lines.
    ekle(*Detail, u"fldSinavAdi"_s, 15, 0, 1400, 300, {}, false, true, KucukStil, Sola, true);
    ekle(gh, u"lblSinavTarihi"_s, 1415, 50, 750, 600, u"Sınav Tarihi"_s, false, true, BaslikStili, Ortala,
         true);
    ekle(*Detail, u"fldSinavTarihi"_s, 1415, 0, 750, 300, {}, false, true, KucukStil, Ortala, false);

    const int n = int(m_gruplar.size());
    // The groups share what the name and date columns leave: 10900 - 2165 = 8735, so five groups
    // get 1747 each. Without groups the guard avoids dividing by zero, and the loops below add
    // nothing.
    const int w = n > 0 ? yuvarla(double(KullanimGenisligi - IlkKolon) / n) : KullanimGenisligi - IlkKolon;
    if (m_secenekler.girdi.mod == Mod::Puan) {
        const int h = yuvarla(w / 2.0);
        int L = IlkKolon;
        for (int k = 1; k <= n; ++k) {
            const bool son = k == n;
            const QString s = QString::number(k);
            ekle(gh, u"LblPuan"_s + s, L, 50, h, 600, m_gruplar[k - 1].tip.ad, son, true, BaslikStili, Ortala,
                 true);
            ekle(*Detail, u"fldPuan"_s + s, L, 0, h, 300, {}, son, true, DegerStili, Ortala, false);
            ekle(gh, u"LblGenelSira"_s + s, L + h, 50, h, 600, u"Genel Sırası"_s, son, true, BaslikStili,
                 Ortala, true);
            ekle(*Detail, u"fldGenelSira"_s + s, L + h, 0, h, 300, {}, son, true, DegerStili, Ortala, false);
            // Where the line cannot hold the exams' figures whole even at the smallest size a
            // report prints (many score types with long ranks), each type's column holds its
            // score over its rank and its heading over theirs, and the exam's row takes two
            // lines (ReportFit::overTwoLines).
            if (Control *puan = control(u"fldPuan"_s + s), *sira = control(u"fldGenelSira"_s + s);
                puan && sira)
                mayStack(*puan, *sira);
            // Advancing by 2 * h instead of w starts the next score column exactly where this rank
            // column ends, even when halving w had to be rounded.
            L += 2 * h;
        }
    } else {
        const double t = w / 3.0;
        const int tw = yuvarla(t);
        int L = IlkKolon;
        for (int k = 1; k <= n; ++k) {
            const bool son = k == n;
            const QString s = QString::number(k);
            // The second and third edges are each computed from L with the unrounded third, so
            // rounding does not add up across the group. With w = 1747 and L = 2165, t is 582.33
            // and l2 comes from 2747.33, giving 2747.
            const int l1 = L, l2 = yuvarla(L + t), l3 = yuvarla(L + 2 * t);
            // The heading keeps the first three characters of the name and spans the whole group;
            // the D, Y and N headings sit below it from 350 to 650, the bottom of the header.
            ekle(gh, u"LblDers"_s + s, L, 50, w, 300, m_gruplar[k - 1].tip.ad.left(3), son, false,
                 BaslikStili, Ortala, false);
            ekle(gh, u"LblDogru"_s + s, l1, 350, tw, 300, u"D"_s, false, true, BaslikStili, Ortala, false);
            ekle(gh, u"LblYanlis"_s + s, l2, 350, tw, 300, u"Y"_s, son, true, BaslikStili, Ortala, false);
            ekle(gh, u"LblNet"_s + s, l3, 350, tw, 300, u"N"_s, son, true, BaslikStili, Ortala, false);
            ekle(*Detail, u"fldDogru"_s + s, l1, 0, tw, 300, {}, false, true, KucukStil, Ortala, false);
            ekle(*Detail, u"fldYanlis"_s + s, l2, 0, tw, 300, {}, son, true, KucukStil, Ortala, false);
            ekle(*Detail, u"fldNet"_s + s, l3, 0, tw, 300, {}, son, true, KucukStil, Ortala, false);
            L += w;
        }
    }
}

// Walks the places from the first picture and starts a new row when the next one would pass the
// usable width. The third begins at 7310 and ends at 10890, which still fits in 10900; the fourth
// would begin at 10940, so it goes to left 50, top 300 + 3400 + 50 = 3750.
QPoint arDikeyGecmisSinav::ResimYeri(int k)
{
    int left = 50;
    int top = 300;
    for (int i = 1; i < k; ++i) {
        left += ResimGenislik + 50;
        if (left + ResimGenislik > KullanimGenisligi) {
            left = 50;
            top += ResimYukseklik + 50;
        }
    }
    return {left, top};
}

void arDikeyGecmisSinav::resimleriKur()
{
    // Stays zero without charts, so the footer takes no room; with four pictures the loop below
    // ends at 3750 + 3400 + 50 = 7200.
    ReportFooter->height = 0;
    if (!m_secenekler.grafik)
        return;
    m_resimSayisi = int(m_gruplar.size());
    for (int k = 1; k <= m_resimSayisi; ++k) {
        const QPoint p = ResimYeri(k);
        ReportFooter->addPicture(RaporParametreModule::KontrolAdiYap(u"imgGrafik"_s + QString::number(k)),
                                 p.x(), p.y(), ResimGenislik, ResimYukseklik);
        // The footer holds its last row of pictures whole.
        ReportFooter->height = p.y() + ResimYukseklik + 50;
    }
    // The images are assigned when the footer is formatted, not at layout. The handler captures
    // this, so it must not outlive the report.
    ReportFooter->Format = [this] {
        // The pictures go in only when there is one for every ticked type.
        if (m_secenekler.resimler.size() != m_resimSayisi)
            return;
        for (int k = 1; k <= m_resimSayisi; ++k)
            control(u"imgGrafik"_s + QString::number(k))->picture = m_secenekler.resimler[k - 1];
    };
}

void arDikeyGecmisSinav::ReportStart()
{
    pageSettings.orientation = PageOrientation::Portrait;
    pageSettings.paperSize = 9;
    tag = u"Öğrencinin Geçmiş Sınavları"_s;
    GecmisSinavRaporu::SayfaBasligiDoldur(*this, m_secenekler.girdi, false);
    control(u"fldTarih"_s)->text = formatDate(gSinavTarih);
    // Starts again from the first ticked exam if the same object is run more than once.
    m_konum = 0;
    if (m_ilerleme) {
        m_ilerleme->begin(u"Öğrencinin Geçmiş Sınavları"_s,
                          u"Öğrenciye ait geçmiş sınavlar yükleniyor. Lütfen işlemin bitmesini bekleyiniz!"_s,
                          m_tabloSatirlari);
        m_ilerleme->setDone(0);
    }
}

void arDikeyGecmisSinav::FetchData(bool &eof)
{
    if (m_konum >= m_sinavlar.size()) {
        eof = true;
        return;
    }
    const int r = m_sinavlar[m_konum];
    const QStringList bos;
    // A row number outside the copy falls back to the empty list, and hucre returns empty text for
    // a column outside the row, so such a line prints blank cells. The list is a named variable
    // because satir is a reference to it.
    const QStringList &satir = r >= 1 && r <= m_tablo.size() ? m_tablo[r - 1] : bos;
    const auto hucre = [&satir](int c) { return c >= 1 && c <= satir.size() ? satir[c - 1] : QString(); };
    // Read as kolonu tells knownTexts.
    yaz(control(u"fldSinavAdi"_s), hucre(3), KucukPunto);
    yaz(control(u"fldSinavTarihi"_s), hucre(4), KucukPunto);
    for (int k = 1; k <= m_gruplar.size(); ++k) {
        // Field names count the printed groups with k, while table columns follow the group's own
        // number g; the two need not be equal.
        const int g = m_gruplar[k - 1].grup;
        const QString s = QString::number(k);
        if (m_secenekler.girdi.mod == Mod::Ders) {
            yaz(control(u"fldDogru"_s + s), hucre(GecmisSinavlar::DogruKolonu(g)), KucukPunto);
            yaz(control(u"fldYanlis"_s + s), hucre(GecmisSinavlar::YanlisKolonu(g)), KucukPunto);
            Control *net = control(u"fldNet"_s + s);
            // kolonlariKur built this field with sar false, so wrapping is switched on here; the
            // net also gets its own size instead of KucukPunto.
            net->wordWrap = true;
            yaz(net, hucre(GecmisSinavlar::NetKolonu(g)), ReportFit::kReadableSize);
        } else {
            yaz(control(u"fldPuan"_s + s), hucre(GecmisSinavlar::PuanKolonu(g)), DegerPunto);
            yaz(control(u"fldGenelSira"_s + s), hucre(GecmisSinavlar::SiraKolonu(g)), DegerPunto);
        }
    }
    // Moved on before the progress is reported, so the first line counts as 1 done.
    ++m_konum;
    eof = false;
    if (m_ilerleme) {
        m_ilerleme->setDone(m_konum);
        if (m_ilerleme->stopRequested())
            eof = true;
    }
}

int arDikeyGecmisSinav::kolonu(const QString &alan) const
{
    const QString ad = alan.toUpper();
    if (ad == u"FLDSINAVADI")
        return 3;
    if (ad == u"FLDSINAVTARIHI")
        return 4;
    using Kolon = int (*)(int);
    const std::pair<const char16_t *, Kolon> tipler[] = {{u"FLDPUAN", GecmisSinavlar::PuanKolonu},
                                                         {u"FLDGENELSIRA", GecmisSinavlar::SiraKolonu},
                                                         {u"FLDDOGRU", GecmisSinavlar::DogruKolonu},
                                                         {u"FLDYANLIS", GecmisSinavlar::YanlisKolonu},
                                                         {u"FLDNET", GecmisSinavlar::NetKolonu}};
    for (const auto &[onEk, kolon] : tipler) {
        const QStringView onEki(onEk);
        if (!ad.startsWith(onEki))
            continue;
        bool sayi = false;
        const int k = QStringView(ad).mid(onEki.size()).toInt(&sayi);
        // The rest of the name must be a number within m_gruplar. fldNet2 gives the net column of
        // the second group, while fldPuan7 with three groups falls through to 0.
        if (sayi && k >= 1 && k <= m_gruplar.size())
            return kolon(m_gruplar[k - 1].grup);
    }
    return 0;
}

QStringList arDikeyGecmisSinav::knownTexts(const Control &field) const
{
    if (field.section() != Detail)
        return {};
    const int c = kolonu(field.name());
    QStringList metinler;
    if (c < 1)
        return metinler;
    // Collects each distinct text once, in the order of the ticked exams: scores 410, 395 and 410
    // give two entries. Rows or columns outside the copy are skipped, and a blank cell counts as a
    // text.
    for (const int r : m_sinavlar)
        if (r >= 1 && r <= m_tablo.size() && c <= m_tablo[r - 1].size()
            && !metinler.contains(m_tablo[r - 1][c - 1]))
            metinler.append(m_tablo[r - 1][c - 1]);
    return metinler;
}

void arDikeyGecmisSinav::ReportEnd()
{
    if (m_ilerleme)
        m_ilerleme->end();
}
