/*
 * Builds the fixed layout of a pre-printed card and hooks its extra data into the shared card
 * frame. The constructor fills the head band, while the static helpers place the subject and topic
 * tables into a Detail band for the derived cards. At run time DataInitialize writes the averages
 * once and empties the store of earlier-exam states; kartiTamamla then hands that same store to
 * each card, so what one card has read serves the next.
 */
#include "cards/KarneMatbuRaporu.h"

#include "cards/KarneYerlesim.h"
#include "reportengine/ReportSection.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kTurkce = 162;

// Hands back the control it was given, so a caller can go on setting alignment or wrapping on it.
// Growth is off because a taller box would push its text off the printed lines of the form.
Control &yazi(Control &c, double pt, bool bold)
{
    c.setFont(u"Arial"_s, pt, bold);
    c.font.charset = kTurkce;
    c.canGrow = false;
    return c;
}

// The card head: captions bold with centred colons, the values left-aligned (the exam's name
// centred), all 7 pt.
void basBandi(Section *gh)
{
    // Two text rows fit in here: boxes 240 high at tops 0 and 300, the lowest ending at 560 (320 +
    // 240).
    gh->height = 600;
    gh->canGrow = false;
    struct Etiket
    {
        QStringView ad;
        int left, top, width;
        QStringView metin;
    };
    const Etiket etiketler[] = {
        {u"Label1", 0, 0, 800, u"Kurum Adı"},       {u"Label3", 800, 0, 150, u":"},
        {u"Label2", 0, 300, 800, u"Numarası"},      {u"Label4", 800, 300, 150, u":"},
        {u"Label5", 1700, 300, 800, u"Adı Soyadı"}, {u"Label6", 2500, 300, 150, u":"},
        {u"Label7", 5800, 300, 500, u"Sınıfı"},     {u"Label8", 6300, 300, 150, u":"}};
    for (const Etiket &e : etiketler) {
        Control &c =
            yazi(*gh->addLabel(e.ad.toString(), e.left, e.top, e.width, 240, e.metin.toString()), 7, true);
        // The colons are told apart by their text, not by their name, so a new caption that is
        // just ":" is centred too.
        if (e.metin == u":")
            c.setAlignment(TextAlign::Center);
    }
    struct Alan
    {
        QStringView ad;
        int left, top, width;
    };
    const Alan alanlar[] = {{u"FldKurumAdi", 950, 0, 4762},     {u"FldSinavAdi", 5700, 0, 2250},
                            {u"FldNumarasi", 950, 300, 750},    {u"FldAdiSoyadi", 2650, 300, 3150},
                            {u"FldSinifi", 6450, 300, 1000},    {u"FldSinavNo", 8665, 320, 400},
                            {u"FldSinavTarihi", 9750, 320, 800}};
    for (const Alan &a : alanlar) {
        Control &c = yazi(*gh->addField(a.ad.toString(), a.left, a.top, a.width, 240), 7, false);
        // A long school or student name stays on one line, since a second line has no room in a
        // box that cannot grow.
        c.wordWrap = false;
        c.setAlignment(a.ad == u"FldSinavAdi" ? TextAlign::Center : TextAlign::Left);
    }
}

} // namespace

// The base constructor has already made GHOgrenci and GFOgrenci when this body runs, so the head
// can be laid out here. The derived card gives the total width and the Detail height and puts its
// own controls into Detail.
KarneMatbuRaporu::KarneMatbuRaporu(const QString &name, Karne::MatbuTur tur, int yaziAlani,
                                   int detayYuksekligi, const SonucBelgesiKaynak &kaynak)
    : KarneRaporu(name, u"Sınav Sonuç Belgesi - Konu Analizli"_s, Karne::matbuKarneTuru(tur),
                  KarneSayfaKurali::YeniSayfa, kaynak)
    , m_matbuTur(tur)
{
    printWidth = yaziAlani;
    // The form is paper of its own: a run without a card prints nothing, not an empty form.
    pageWithoutRecords = false;
    PageHeader->height = 100;
    PageHeader->canGrow = false;
    basBandi(GHOgrenci);
    Detail->height = detayYuksekligi;
    Detail->canGrow = false;
    GFOgrenci->height = 0;
    PageFooter->height = 300;
}

void KarneMatbuRaporu::DataInitialize()
{
    // Has to be asked before the base call: that call adds OgrenciId to the empty field list, and
    // afterwards a first run could not be told from a repeated one.
    const bool ilk = Fields.count() == 0;
    KarneRaporu::DataInitialize();
    // Every run reads the earlier exams' states afresh, once.
    m_onceki = {};
    // The averages belong to the exam, not to a student, so they are written once and stay in
    // their controls from card to card. Without a loaded structure there is no database pointer to
    // rely on.
    if (ilk && durum().kurulu())
        alanlariYaz(Karne::ortalamaAlanlari(*durum().db(), durum().yapi()));
}

void KarneMatbuRaporu::kartiTamamla(int ogrenciId, Karne::AlanMetinleri &alanlar)
{
    Karne::matbuKartiTamamla(m_matbuTur, durum(), ogrenciId, alanlar, &m_onceki);
}

Control &KarneMatbuRaporu::alan(Section *s, const QString &name, int left, int top, int width, int height,
                                double pt, bool bold)
{
    return yazi(*s->addField(name, left, top, width, height), pt, bold).setAlignment(TextAlign::Center);
}

Control &KarneMatbuRaporu::sabitAralikli(Control &c)
{
    // The alignment set afterwards replaces the centring that alan gives a field.
    KarneYerlesim::sabitAralikli(c);
    return c.setAlignment(TextAlign::Left);
}

// Makes seven rows of sutunSayisi + 1 boxes. `ustler` needs at least 7 entries, `soller` and
// `genislikler` at least sutunSayisi + 1, as they are indexed without a check. With 4 columns, c =
// 0 gives FldSoru1, c = 3 gives FldSoru4 and c = 4 gives FldSoruT.
void KarneMatbuRaporu::dersTablosu(Section *s, const QList<int> &ustler, const QList<int> &soller,
                                   const QList<int> &genislikler, int sutunSayisi)
{
    static const QString aileler[] = {u"FldSoru"_s, u"FldDogru"_s, u"FldYanlis"_s, u"FldBos"_s,
                                      u"FldNet"_s,  u"FldYuzde"_s, u"FldOrta"_s};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c <= sutunSayisi; ++c) {
            const QString n = c < sutunSayisi ? QString::number(c + 1) : u"T"_s;
            alan(s, aileler[r] + n, soller[c], ustler[r], genislikler[c], 150, 6);
        }
}

void KarneMatbuRaporu::konuTablosu(Section *s, int top, int height, int yuzde3Top)
{
    struct Aile
    {
        QStringView ad;
        int soller[3];
        int genislik;
    };
    const Aile aileler[] = {
        {u"FldKonuAdi", {0, 3690, 7350}, 1850},     {u"FldKonuSoru", {1865, 5540, 9215}, 300},
        {u"FldKonuDogru", {2175, 5835, 9525}, 300}, {u"FldKonuYanlis", {2485, 6130, 9835}, 300},
        {u"FldKonuNet", {2810, 6500, 10190}, 400},  {u"FldKonuYuzde", {3225, 6900, 10575}, 400}};
    for (const Aile &a : aileler)
        for (int g = 0; g < 3; ++g) {
            // The percentage box of the third group stands apart from the rest: it takes its own
            // top from the caller and is 405 wide instead of 400.
            const bool yuzde3 = g == 2 && a.ad == u"FldKonuYuzde";
            Control &c = alan(s, a.ad.toString() + QString::number(g + 1), a.soller[g],
                              yuzde3 ? yuzde3Top : top, yuzde3 ? 405 : a.genislik, height, 6);
            // One line per topic: a long name is cut at its box, never wrapped onto the next line.
            c.wordWrap = false;
            if (a.ad == u"FldKonuAdi")
                c.setAlignment(TextAlign::Left);
        }
}
