/*
 * Shared base for comparison reports that print from a grid. The constructor takes a private copy
 * of the grid, so later changes to the source don't reach the report. The helpers build the
 * heading, exam lines, column labels and row fields; sinavBilgileriniYaz then fills the heading
 * controls by name, so they must exist before it runs.
 */
#include "compare/KarsilastirmaRaporu.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "reports/IzgaraRaporu.h"

using namespace Qt::StringLiterals;

namespace {

// The type of the institution, exam and title lines.
constexpr double kBaslikPuntosu = 10;
// The smallest type a text is printed in to fit its cell.

} // namespace

// Copies cell texts only, not formatting. The target is sized before it is written, and rows start
// at 0 so the header row comes along, while columns start at 1.
void KarsilastirmaRaporu::IzgaraKopyala(const SpreadModel &kaynak, SpreadModel &hedef)
{
    hedef.Reset();
    hedef.SetMaxCols(kaynak.MaxCols());
    hedef.SetMaxRows(kaynak.MaxRows());
    for (int r = 0; r <= kaynak.MaxRows(); ++r)
        for (int c = 1; c <= kaynak.MaxCols(); ++c)
            hedef.SetText(r, c, kaynak.GetText(r, c));
}

KarsilastirmaRaporu::KarsilastirmaRaporu(const QString &name, const SpreadModel &izgara)
    : Report(name)
{
    IzgaraKopyala(izgara, m_izgara);
}

void KarsilastirmaRaporu::sutunBildir(const QString &alan, int kolon)
{
    // Upper case makes the lookup in knownTexts ignore case; declaring a field again replaces its
    // column.
    m_sutunlar.insert(alan.toUpper(), kolon);
}

QStringList KarsilastirmaRaporu::knownTexts(const Control &field) const
{
    // A field without a dataField is looked up by its own name. An undeclared one gives an empty
    // list.
    const auto it =
        m_sutunlar.constFind((field.dataField.isEmpty() ? field.name() : field.dataField).toUpper());
    return it == m_sutunlar.cend() ? QStringList()
                                   : IzgaraRaporu::enUzunMetinler(m_izgara, *it, field.outputFormat);
}

void KarsilastirmaRaporu::basliklarEkle(Section *s, int baslikTop, int genislik)
{
    // The first two lines fill 0 to 600, so a baslikTop below 600 would overlap them.
    for (const auto &[ad, top] :
         {std::pair{u"FldKurumAdi", 0}, {u"FldSinavAdi", 300}, {u"FldBaslik", baslikTop}})
        s->addField(QString::fromUtf16(ad), 0, top, genislik, 300)
            ->setFont(u"Arial"_s, kBaslikPuntosu, true)
            .setAlignment(TextAlign::Center);
}

// Returns the page number field, which sinavBilgileriniYaz leaves unfilled, so that the caller can
// set it.
Control *KarsilastirmaRaporu::sinavSatirlariEkle(Section *s, int tarihTop, int noTop)
{
    const auto satir = [s](const char16_t *lbl, const QString &metin, const char16_t *iki,
                           const char16_t *fld, int left, int top, int etiketW, int fldW) {
        s->addLabel(QString::fromUtf16(lbl), left, top, etiketW, 300, metin)->setFont(u"Arial"_s, 9, true);
        // The offsets follow the label width: at left 0 the colon is at 1200 and the value at
        // 1350; at left 8750 they are at 9750 and 9900.
        s->addLabel(QString::fromUtf16(iki), left + (left ? 1000 : 1200), top, 150, 300, u":"_s)
            ->setFont(u"Arial"_s, 9, true);
        Control *c = s->addField(QString::fromUtf16(fld), left + (left ? 1150 : 1350), top, fldW, 300);
        c->setFont(u"Arial"_s, 9);
        return c;
    };
    satir(u"LblSinavTarihi", u"Sınav Tarihi"_s, u"LblIki1", u"FldSinavTarihi", 0, tarihTop, 1200, 1200);
    satir(u"LblSinavNo", u"Sınav No"_s, u"LblIki2", u"FldSinavNo", 0, noTop, 1200, 400);
    return satir(u"LblSayfaNo", u"Sayfa No"_s, u"LblIki3", u"FldSayfaNo", 8750, noTop, 1000, 400);
}

void KarsilastirmaRaporu::sinavBilgileriniYaz(const QString &baslik)
{
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    tag = baslik;
    sigdirarakYaz(control(u"FldKurumAdi"_s), gKurumAd, kBaslikPuntosu);
    sigdirarakYaz(control(u"FldSinavAdi"_s), gSinavAd, kBaslikPuntosu);
    control(u"FldSinavNo"_s)->text = QString::number(gSinavKod);
    control(u"FldSinavTarihi"_s)->text = formatDate(gSinavTarih);
    sigdirarakYaz(control(u"FldBaslik"_s), baslik, kBaslikPuntosu);
}

void KarsilastirmaRaporu::sigdirarakYaz(Control *c, const QString &metin, double boyut)
{
    // Replaces the control's earlier font size as well as its text.
    c->text = metin;
    c->font.size = boyut;
}

Control *KarsilastirmaRaporu::basliktaEtiket(Section *s, const QString &ad, int left, int top, int width,
                                             int height, const QString &metin, double boyut)
{
    Control *c = s->addLabel(ad, left, top, width, height, {});
    c->setFont(u"Arial"_s, boyut, true).setAlignment(TextAlign::Center).setBorders(true, true, true, true);
    sigdirarakYaz(c, metin, boyut);
    return c;
}

Control *KarsilastirmaRaporu::satirAlani(const QString &ad, int left, int width, int height,
                                         const QString &alan, double boyut, TextAlign hiza)
{
    // Sits at top 0 of Detail. To give knownTexts its column, pass sutunBildir the same `alan`, or
    // `ad` when `alan` is empty.
    Control *c = Detail->addField(ad, left, 0, width, height, alan);
    c->setFont(u"Arial"_s, boyut).setAlignment(hiza).setBorders(true, false, true, true);
    return c;
}
