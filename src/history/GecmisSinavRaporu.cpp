/*
 * Lays out and fills the page header that the score and subject reports print above their content.
 * One function places the labels and fields under fixed names, and the other looks them up by
 * those names and writes the texts. The layout therefore has to run first on the same report, and
 * a renamed control must change in both.
 */
#include "history/GecmisSinavRaporu.h"

#include "core/Globals.h"
#include "reportengine/Report.h"

using namespace Qt::StringLiterals;

namespace GecmisSinavRaporu {

void SayfaBasligiKur(Report &rapor)
{
    Section *ph = rapor.PageHeader;
    ph->addLabel(u"lblBaslik1"_s, 0, 105, 10905, 630, {})
        ->setFont(u"Arial"_s, 12, true)
        .setAlignment(TextAlign::Center);
    ph->addLabel(u"lblBaslik2"_s, 0, 825, 10905, 390, {})
        ->setFont(u"Arial"_s, 10, true)
        .setAlignment(TextAlign::Center);
    ph->addLabel(u"lblBaslik3"_s, 0, 1215, 10905, 300, {})
        ->setFont(u"Arial"_s, 9)
        .setAlignment(TextAlign::Center);
    // Places one line of label, colon and field. The colon ends at 1845 + 150 = 1995, exactly
    // where the field begins, so a shifted column must move the others with it.
    const auto satir = [ph](const QString &etiket, const QString &metin, const QString &iki,
                            const QString &alan, int top, int genislik) {
        ph->addLabel(etiket, 50, top, 1776, 300, metin)->setFont(u"Arial"_s, 9, true);
        ph->addLabel(iki, 1845, top, 150, 300, u":"_s)->setFont(u"Arial"_s, 9, true);
        ph->addField(alan, 1995, top, genislik, 300)->setFont(u"Arial"_s, 9);
    };
    satir(u"Label1"_s, u"Numara"_s, u"Label4"_s, u"fldNumara"_s, 1530, 2010);
    satir(u"Label2"_s, u"Sınıf"_s, u"Label5"_s, u"fldSinif"_s, 1800, 2010);
    satir(u"Label3"_s, u"Ad Soyad"_s, u"Label6"_s, u"fldAdSoyad"_s, 2070, 5676);
}

void SayfaBasligiDoldur(Report &rapor, const Girdi &girdi, bool grafik)
{
    rapor.control(u"lblBaslik1"_s)->text = gKurumAd + u"\r\n"_s + gSinavAd;
    const bool puan = girdi.mod == GecmisSinavlar::Mod::Puan;
    // For example, score mode without the chart gives "ÖNCEKİ SINAVLARINA GÖRE PUAN BAZINDA
    // ÖĞRENCİ BAŞARI TABLOSU".
    rapor.control(u"lblBaslik2"_s)->text = u"ÖNCEKİ SINAVLARINA GÖRE "_s + (puan ? u"PUAN"_s : u"DERS"_s)
                                           + u" BAZINDA ÖĞRENCİ BAŞARI "_s
                                           + (grafik ? u"GRAFİĞİ"_s : u"TABLOSU"_s);
    rapor.control(u"lblBaslik3"_s)->text.clear();
    rapor.control(u"fldNumara"_s)->text = girdi.numara.trimmed();
    rapor.control(u"fldSinif"_s)->text = girdi.sinif.trimmed();
    rapor.control(u"fldAdSoyad"_s)->text = girdi.ad.trimmed() + u' ' + girdi.soyad.trimmed();
}

} // namespace GecmisSinavRaporu
