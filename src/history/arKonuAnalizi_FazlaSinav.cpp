/*
 * Prints the rows of an already filled grid as a list grouped by student. The constructor lays out
 * the headings and the detail line from one column table, and FetchData walks the same table to
 * fill the fields, so headings, controls and data stay in step. ReportStart sets the row counter
 * before the first row; each FetchData call then moves it to the next row with a question count,
 * or reports the end.
 */
#include "history/arKonuAnalizi_FazlaSinav.h"

#include "core/Globals.h"
#include "history/GecmisKonuToplami.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;

namespace {

namespace G = GecmisKonuToplami;

// One printed column: its heading, the name shared by its detail control and its data field, the
// grid column it reads, and its left edge and width.
struct Kolon
{
    const char16_t *baslik;
    const char16_t *alan;
    int kolon;
    int left;
    int width;
};
// Each column begins where the one before it ends (50 + 1700 = 1750, 1750 + 3650 = 5400, up to
// 10600), so a changed width means moving every left edge after it.
constexpr Kolon kKolonlar[] = {
    {u"Ders Adı", u"fldDersAd", G::SonucSutunDers, 50, 1700},
    {u"Konu Adı", u"fldKonuAd", G::SonucSutunKonu, 1750, 3650},
    {u"Soru Sayısı", u"fldSoruSayisi", G::SonucSutunSoruSayisi, 5400, 1000},
    {u"Doğru", u"fldDogru", G::SonucSutunDogru, 6400, 800},
    {u"Yanlış", u"fldYanlis", G::SonucSutunYanlis, 7200, 800},
    {u"Boş", u"fldBos", G::SonucSutunBos, 8000, 800},
    {u"Net", u"fldNet", G::SonucSutunNet, 8800, 900},
    {u"% Başarı", u"fldBasari", G::SonucSutunBasari, 9700, 900},
};

} // namespace

// Keeps a reference to the grid, not a copy, so SpYazdir must outlive the report.
arKonuAnalizi_FazlaSinav::arKonuAnalizi_FazlaSinav(const SpreadModel &SpYazdir)
    : Report(u"arKonuAnalizi_FazlaSinav"_s)
    , m_grid(SpYazdir)
{
    tag = u"Konu Analizleri  (Öğrenci Bazında)"_s;
    PageHeader->height = 0;
    Section *gh = addGroup(u"GroupHeader1"_s, u"Ogrenci"_s, u"GroupFooter1"_s);
    gh->height = 2175;
    gh->footer->height = 0;
    PageFooter->height = 180;

    lblBaslik1 = gh->addLabel(u"lblBaslik1"_s, 50, 50, 10575, 630, u"KURUM ADI SINAV ADI"_s);
    lblBaslik1->setFont(u"Arial"_s, 12, true).setAlignment(TextAlign::Center);
    gh->addLabel(u"lblBaslik2"_s, 0, 810, 10610, 326, u"Konu Analizleri  (Öğrenci Bazında)"_s)
        ->setFont(u"Arial"_s, 10, true)
        .setAlignment(TextAlign::Center);
    const auto etiket = [gh](const QString &ad, int left, int width, int height, const QString &metin) {
        gh->addLabel(ad, left, 1470, width, height, metin)->setFont(u"Arial"_s, 8, true);
    };
    // The class has the room of the longest a school stores (fifteen capitals) at its size; the
    // name, after the number, the rest of the line.
    etiket(u"Label3"_s, 15, 576, 326, u"Sınıf"_s);
    etiket(u"lbl1"_s, 555, 135, 330, u":"_s);
    gh->addField(u"fldSinif"_s, 675, 1470, 1800, 330, u"Sinif"_s)->setFont(u"Arial"_s, 8);
    etiket(u"lblOgrenciNo"_s, 2540, 1418, 326, u"Öğrenci No"_s);
    etiket(u"lbl2"_s, 3935, 128, 326, u":"_s);
    gh->addField(u"fldOgrNo"_s, 4055, 1470, 1016, 330, u"OgrNo"_s)->setFont(u"Arial"_s, 8);
    etiket(u"lblAdSoyad"_s, 5045, 1304, 326, u"Ad Soyad"_s);
    etiket(u"lbl3"_s, 6320, 135, 330, u":"_s);
    gh->addField(u"fldAdSoyad"_s, 6440, 1470, 4089, 330, u"AdSoyad"_s)->setFont(u"Arial"_s, 8);

    Detail->height = 250;
    // A subject or topic name that wraps makes its whole line taller.
    Detail->levelRows = true;
    int i = 0;
    for (const Kolon &k : kKolonlar) {
        // Tells the two name columns from the figures by grid position, which relies on subject
        // and topic being numbered below the count columns.
        const bool metin = k.kolon <= G::SonucSutunKonu;
        gh->addField(u"fldBaslik"_s + QString::number(++i), k.left, 1845, k.width, 330, {})
            ->setFont(u"Arial"_s, 8, true)
            .setAlignment(TextAlign::Center)
            .setBorders(true, true, true, true)
            .text = QString::fromUtf16(k.baslik);
        Detail->addField(QString::fromUtf16(k.alan), k.left, 0, k.width, 250, QString::fromUtf16(k.alan))
            ->setFont(u"Arial"_s, 8)
            .setAlignment(metin ? TextAlign::Left : TextAlign::Center)
            .setBorders(true, false, true, true)
            .setCanGrow();
    }
}

void arKonuAnalizi_FazlaSinav::Initialize()
{
    // Ogrenci is the key the group breaks on and no control is bound to it, so it is added here by
    // name.
    for (const QString &alan : {u"AdSoyad"_s, u"Ogrenci"_s})
        if (!Fields.contains(alan))
            Fields.add(alan);
}

void arKonuAnalizi_FazlaSinav::ReportStart()
{
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    lblBaslik1->text = gKurumAd + u"\r\n"_s;
    // FetchData counts up before it reads, so 0 makes row 1 the first one looked at, on a repeated
    // run too.
    m_satir = 0;
}

void arKonuAnalizi_FazlaSinav::FetchData(bool &eof)
{
    // With the count blank in row 2, the call after row 1 passes over it and delivers row 3.
    for (;;) {
        ++m_satir;
        if (m_satir > m_grid.MaxRows()) {
            eof = true;
            return;
        }
        if (!m_grid.GetText(m_satir, G::SonucSutunSoruSayisi).trimmed().isEmpty())
            break;
    }
    // A group per student: namesakes follow one another with the same name but another key.
    Fields[u"AdSoyad"_s] = m_grid.GetText(m_satir, G::SonucSutunOgrenci);
    // The separator keeps tag and name from running together: "1" with "2A" and "12" with "A"
    // would otherwise give the same key.
    Fields[u"Ogrenci"_s] = QString(m_grid.GetTag(m_satir, G::SonucSutunOgrenci) + u'\x1f'
                                   + m_grid.GetText(m_satir, G::SonucSutunOgrenci));
    Fields[u"OgrNo"_s] = m_grid.GetText(m_satir, G::SonucSutunNumara);
    Fields[u"Sinif"_s] = m_grid.GetText(m_satir, G::SonucSutunSinif);
    for (const Kolon &k : kKolonlar)
        Fields[QString::fromUtf16(k.alan)] = m_grid.GetText(m_satir, k.kolon);
    eof = false;
}
