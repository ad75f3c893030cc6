/*
 * Lays out a page header, a date field and one large picture when the report object is built, then
 * fills the header texts and the date in ReportStart. The picture arrives already drawn, so the
 * report just places it.
 */
#include "history/arGecmisSinavlarGrafik.h"

#include "core/Format.h"
#include "core/Globals.h"

using namespace Qt::StringLiterals;

arGecmisSinavlarGrafik::arGecmisSinavlarGrafik(GecmisSinavRaporu::Girdi girdi, QImage grafik)
    : Report(u"arGecmisSinavlarGrafik"_s)
    , m_girdi(std::move(girdi))
{
    tag = u"Öğrencinin Geçmiş Sınavları Grafiği"_s;
    PageHeader->height = 2475;
    GecmisSinavRaporu::SayfaBasligiKur(*this);
    PageHeader->addField(u"fldTarih"_s, 8565, 2070, 2295, 300)
        ->setFont(u"Arial"_s, 9)
        .setAlignment(TextAlign::Right);
    Detail->height = 7890;
    // The picture starts at 135 and is 7710 high, so it ends at 7845, inside the section's 7890.
    Detail->addPicture(u"Chart1"_s, 0, 135, GrafikGenislik, GrafikYukseklik)->picture = std::move(grafik);
    PageFooter->height = 120;
}

void arGecmisSinavlarGrafik::ReportStart()
{
    pageSettings.orientation = PageOrientation::Portrait;
    pageSettings.paperSize = 9;
    GecmisSinavRaporu::SayfaBasligiDoldur(*this, m_girdi, true);
    control(u"fldTarih"_s)->text = u"Sınav Tarihi : "_s + formatDate(gSinavTarih);
}
