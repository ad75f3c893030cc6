/*
 * Lays out and feeds a landscape list of the marked pool grid rows. The constructor takes the rows
 * and builds the headings and a one-line detail section, ReportStart sets the institution's name
 * and rewinds, and each FetchData call passes on the next marked row. The table kKolonlar joins
 * the two halves: its names serve both as the detail controls' data fields and as the keys
 * FetchData fills.
 */
#include "national/arYGSSonucListesi.h"

#include "core/Globals.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kSatir = 300;
constexpr double kPunto = 8.5;

// One printed column. Its left and width have to agree with the heading boxes drawn in the
// constructor, which computes its positions separately.
struct Kolon
{
    const char16_t *alan;
    int left, width;
    TextAlign align;
};

// Detail fields with their grid column (2 to 22) in order.
const Kolon kKolonlar[] = {
    {u"FldTcKimlikNo", 600, 1200, TextAlign::Center}, {u"FldAdi", 1800, 1300, TextAlign::Left},
    {u"FldSoyadi", 3100, 1400, TextAlign::Left},      {u"FldTrkD", 4500, 400, TextAlign::Center},
    {u"FldTrkY", 4900, 400, TextAlign::Center},       {u"FldTrkN", 5300, 500, TextAlign::Center},
    {u"FldSosD", 5800, 400, TextAlign::Center},       {u"FldSosY", 6200, 400, TextAlign::Center},
    {u"FldSosN", 6600, 500, TextAlign::Center},       {u"FldMatD", 7100, 400, TextAlign::Center},
    {u"FldMatY", 7500, 400, TextAlign::Center},       {u"FldMatN", 7900, 500, TextAlign::Center},
    {u"FldFenD", 8400, 400, TextAlign::Center},       {u"FldFenY", 8800, 400, TextAlign::Center},
    {u"FldFenN", 9200, 500, TextAlign::Center},       {u"FldYgs1", 9700, 800, TextAlign::Center},
    {u"FldYgs2", 10500, 800, TextAlign::Center},      {u"FldYgs3", 11300, 800, TextAlign::Center},
    {u"FldYgs4", 12100, 800, TextAlign::Center},      {u"FldYgs5", 12900, 800, TextAlign::Center},
    {u"FldYgs6", 13700, 800, TextAlign::Center},
};

} // namespace

arYGSSonucListesi::arYGSSonucListesi(QList<YgsSonucModule::HavuzSatiri> rows)
    : Report(u"arYGSSonucListesi"_s)
    , m_rows(std::move(rows))
{
    pageSettings.orientation = PageOrientation::Landscape;

    PageHeader->height = 350;
    PageHeader->addField(u"FldKurumAdi"_s, 0, 0, 14500, 300)
        ->setFont(u"Arial"_s, 9)
        .setAlignment(TextAlign::Center);

    Section *g = addGroup(u"GroupHeader1"_s, QString(), u"GroupFooter1"_s);
    g->height = 1300;
    g->repeat = true;
    g->footer->height = 0;
    g->addLabel(u"Label1"_s, 0, 0, 14500, 300, u"YGS SONUÇLARI LİSTESİ"_s)
        ->setFont(u"Arial"_s, kPunto, true)
        .setAlignment(TextAlign::Center);
    g->addLabel(u"Label29"_s, 13400, 350, 700, 300, u"Sayfa : "_s)
        ->setFont(u"Arial"_s, kPunto)
        .setAlignment(TextAlign::Right);
    g->addField(u"FldSayfa"_s, 14100, 350, 400, 300)
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Report)
        .setFont(u"Arial"_s, kPunto)
        .setAlignment(TextAlign::Center);

    // Draws a heading box. The right-hand line is left off by default because the next box's left
    // line closes it; only the boxes at the table's right edge ask for one.
    auto baslik = [&](const QString &name, int left, int top, int width, int height, const QString &text,
                      bool right = false) {
        g->addLabel(name, left, top, width, height, text)
            ->setFont(u"Arial"_s, kPunto, true)
            .setAlignment(TextAlign::Center)
            .setBorders(true, true, right, true);
    };
    baslik(u"Label2"_s, 0, 700, 600, 600, u"Sıra"_s);
    baslik(u"Label3"_s, 600, 700, 1200, 600, u"T.C.Kimlik No"_s);
    baslik(u"Label4"_s, 1800, 700, 1300, 600, u"Adı"_s);
    baslik(u"Label5"_s, 3100, 700, 1400, 600, u"Soyadı"_s);
    const QString dersler[] = {u"Türkçe"_s, u"Sos.Bilimler"_s, u"Tem.Matematik"_s, u"Fen Bilimleri"_s};
    const QString dyn[] = {u"D"_s, u"Y"_s, u"N"_s};
    // Numbers the twelve D, Y and N boxes 10 to 21, which fits between Label9, the last subject,
    // and Label22, the scores heading, so no name occurs twice.
    int label = 10;
    for (int d = 0; d < 4; ++d) {
        // A subject is 400 + 400 + 500 = 1300 wide. For d = 2 the block starts at 7100, exactly
        // where kKolonlar places FldMatD.
        const int left = 4500 + d * 1300;
        baslik(u"Label%1"_s.arg(6 + d), left, 700, 1300, 300, dersler[d]);
        const int widths[] = {400, 400, 500};
        int x = left;
        for (int k = 0; k < 3; ++k) {
            baslik(u"Label%1"_s.arg(label++), x, 1000, widths[k], 300, dyn[k]);
            x += widths[k];
        }
    }
    // Starts where the fourth subject ends (4500 + 4 * 1300 = 9700) and spans the six score
    // columns of 800, up to the table's right edge at 14500.
    baslik(u"Label22"_s, 9700, 700, 4800, 300, u"PUANLAR"_s, true);
    for (int i = 0; i < 6; ++i)
        baslik(u"Label%1"_s.arg(23 + i), 9700 + i * 800, 1000, 800, 300, u"YGS-%1"_s.arg(i + 1), i == 5);

    Detail->height = kSatir;
    Detail->addField(u"FldSira"_s, 0, 0, 600, kSatir, u"Sira"_s)
        ->setFont(u"Arial"_s, kPunto)
        .setAlignment(TextAlign::Center)
        .setBorders(true, false, false, true);
    for (const Kolon &k : kKolonlar) {
        // The same text is passed as control name and as data field, so FetchData can fill the
        // column by the name in kKolonlar.
        const QString name = QString::fromUtf16(k.alan);
        Detail->addField(name, k.left, 0, k.width, kSatir, name)
            ->setFont(u"Arial"_s, kPunto)
            .setAlignment(k.align)
            .setBorders(true, false, name == u"FldYgs6", true);
    }
    PageFooter->height = 500;
}

void arYGSSonucListesi::ReportStart()
{
    tag = u"YGS SONUÇLARI LİSTESİ"_s;
    if (Control *c = PageHeader->control(u"FldKurumAdi"_s))
        c->text = gKurumAd;
    // Position and running number go back to zero so that a repeated run lists the rows from the
    // top again.
    m_satir = 0;
    m_sira = 0;
}

// Moves past unmarked rows within a single call, so eof is set only when no marked row remains,
// which may already be at the first call.
void arYGSSonucListesi::FetchData(bool &eof)
{
    while (m_satir < m_rows.size()) {
        const YgsSonucModule::HavuzSatiri &row = m_rows[m_satir++];
        if (row.value(YgsSonucModule::hucre(YgsSonucModule::kIsaret)) != u"1")
            continue;
        // Counts printed rows, not grid rows: with marks on rows 2 and 5 these print as 1 and 2.
        Fields[u"Sira"_s] = QString::number(++m_sira);
        // The cells are taken in step with kKolonlar, from the identity number to the sixth score,
        // so the password cell is never reached. A row that is too short yields empty fields, as
        // value() returns an empty text beyond the end.
        qsizetype c = YgsSonucModule::hucre(YgsSonucModule::kTcKimlikNo);
        for (const Kolon &k : kKolonlar)
            Fields[QString::fromUtf16(k.alan)] = row.value(c++);
        eof = false;
        return;
    }
    eof = true;
}
