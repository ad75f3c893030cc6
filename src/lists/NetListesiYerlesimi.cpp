/*
 * Lays out the common parts of the net-list reports and fills in the exam's values from the
 * globals. Controls are tied together by name, so a field renamed where it is created must be
 * renamed where it is looked up.
 */
#include "lists/NetListesiYerlesimi.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "reportengine/Report.h"

using namespace Qt::StringLiterals;

namespace NetListesiYerlesimi {

void SayfaBasligi(Section &baslik, int genislik, int baslikUstu)
{
    // Each line is 300 high and the exam name starts at 300, so the title clears it from a
    // `baslikUstu` of 600.
    for (const auto &[ad, top] :
         {std::pair{u"FldKurumAdi", 0}, std::pair{u"FldSinavAdi", 300}, std::pair{u"FldBaslik", baslikUstu}})
        baslik.addField(QString::fromUtf16(ad), 0, top, genislik, 300)->setFont(u"Arial"_s, 9);
    baslik.control(u"FldBaslik"_s)->font.bold = true;
}

void SinavBilgileriniYaz(Report &r, const QString &baslik)
{
    r.pageSettings.paperSize = 9;
    // FldSinavNo and FldSinavTarihi, set below, must come from the report's own design;
    // SayfaBasligi does not add them.
    r.control(u"FldKurumAdi"_s)->text = gKurumAd;
    r.control(u"FldSinavAdi"_s)->text = gSinavAd;
    r.control(u"FldSinavNo"_s)->text = QString::number(gSinavKod);
    r.control(u"FldSinavTarihi"_s)->text = formatDate(gSinavTarih);
    if (!baslik.isEmpty())
        r.control(u"FldBaslik"_s)->text = baslik;
}

void Tablo(Section &baslik, Section &detay, int ust, int yukseklik, double punto,
           std::initializer_list<Kolon> kolonlar)
{
    for (const Kolon &k : kolonlar) {
        const QString alan = QString::fromUtf16(k.alan);
        // The caption's name swaps the field's first three characters: FldNet gives LblNetKolon.
        baslik
            .addLabel(u"Lbl"_s + alan.mid(3) + u"Kolon"_s, k.left, ust, k.width, yukseklik,
                      QString::fromUtf16(k.baslik))
            ->setFont(u"Arial"_s, punto, true)
            .setAlignment(TextAlign::Center)
            .setBorders(true, true, true, true);
        // The field takes the section's present height, so `detay.height` must be set before the
        // call.
        detay.addField(alan, k.left, 0, k.width, detay.height, QString::fromUtf16(k.veri))
            ->setFont(u"Arial"_s, punto)
            .setAlignment(k.sola ? TextAlign::Left : TextAlign::Center)
            .setBorders(true, true, true, true);
    }
}

} // namespace NetListesiYerlesimi
