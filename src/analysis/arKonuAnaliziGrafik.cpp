/*
 * Prints a list of chart images, one per record, under a common exam heading. The constructor
 * builds the fixed layout with a single picture control, ReportStart fills the heading and rewinds
 * the record counter, and FetchData puts the next image into that control until the list is used
 * up. The list is held by reference and must outlive the report.
 */
#include "analysis/arKonuAnaliziGrafik.h"

#include "core/Format.h"
#include "core/Globals.h"

using namespace Qt::StringLiterals;

arKonuAnaliziGrafik::arKonuAnaliziGrafik(const QList<QImage> &cw)
    : Report(u"arKonuAnaliziGrafik"_s)
    , m_cw(cw)
{
    PageHeader->height = 1680;
    for (const auto &[ad, top] : {std::pair{u"FldKurumAdi", 0}, {u"FldSinavAdi", 300}, {u"FldBaslik", 600}})
        PageHeader->addField(QString::fromUtf16(ad), 0, top, 15350, 300)
            ->setFont(u"Arial"_s, 10, true)
            .setAlignment(TextAlign::Center);
    for (const auto &[lbl, metin, iki, fld, top, width] :
         {std::tuple{u"LblSinavTarihi", u"Sınav Tarihi", u"LblIki1", u"FldSinavTarihi", 1000, 1200},
          {u"LblSinavNo", u"Sınav No", u"LblIki2", u"FldSinavNo", 1300, 400}}) {
        PageHeader->addLabel(QString::fromUtf16(lbl), 0, top, 1200, 300, QString::fromUtf16(metin));
        PageHeader->addLabel(QString::fromUtf16(iki), 1200, top, 150, 300, u":"_s);
        PageHeader->addField(QString::fromUtf16(fld), 1350, top, width, 300);
    }
    Detail->height = 7250;
    Image1 = Detail->addPicture(u"Image1"_s, 0, 0, 15300, 7230);
    Image1->sizing = PictureSizing::Zoom;
    PageFooter->height = 300;
}

void arKonuAnaliziGrafik::ReportStart()
{
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Landscape;
    tag = u"Ders Bazında Konuların Sınıflara Göre Başarı Grafiği"_s;
    control(u"FldKurumAdi"_s)->text = gKurumAd;
    control(u"FldSinavAdi"_s)->text = gSinavAd;
    control(u"FldSinavNo"_s)->text = QString::number(gSinavKod);
    control(u"FldSinavTarihi"_s)->text = formatDate(gSinavTarih);
    control(u"FldBaslik"_s)->text = u"Ders Bazında Konuların Sınıflara Göre Başarı Grafiği"_s;
    // Without this reset a second run would start behind the last chart and print none.
    m_kayit = 0;
}

void arKonuAnaliziGrafik::FetchData(bool &eof)
{
    // Comparing before the access also covers an empty list, which ends the report at the first
    // fetch.
    if (m_kayit >= m_cw.size()) {
        eof = true;
        return;
    }
    // The picture must be in place before the fetch returns, since the one control is reused for
    // every record.
    Image1->picture = m_cw.at(m_kayit);
    ++m_kayit;
    eof = false;
}
