/*
 * Prints the item analysis grid as one table, grouped by question, with the line under each row
 * chosen while the rows are read. A single column table drives the field binding, the captions and
 * the detail cells, so the three can't drift apart. The grids and the subject name come from a
 * Kaynak object that is asked anew whenever they are needed. The constructor keeps the detail
 * cells in m_detayAlanlari, and satirAlanlari changes their bottom border for each row.
 */
#include "analysis/arMaddeAnalizi.h"

#include "analysis/MaddeAnalizi.h"
#include "core/Format.h"
#include "core/SinifListesi.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;

namespace {
// Unlike the column tables of the topic reports, this one also holds the grid column. The entries
// are filled by position, so the order of the members must not change.
struct Kolon
{
    const char16_t *alan;
    int kolon;
    const char16_t *kontrol;
    int left, width;
    const char16_t *etiket, *baslik;
};
// Detail fields in field order, with their grid column and caption.
constexpr Kolon kKolonlar[] = {
    {u"SoruNo", MaddeAnalizi::SutunSoru, u"FldSoruNo", 0, 450, u"lblSoruNo", u"Soru No"},
    {u"Kitap", MaddeAnalizi::SutunKitap, u"FldKitap", 450, 350, u"lblKitapcik", u"Ktp"},
    {u"KonuAdi", MaddeAnalizi::SutunKonu, u"FldKonuAdi", 800, 2650, u"lblKonuAdi", u"Konu Adı"},
    {u"Cevap", MaddeAnalizi::SutunDogruCevap, u"FldCevap", 3450, 600, u"lblDogruCevap", u"Doğru Cevap"},
    {u"A", MaddeAnalizi::SutunIlkHarf, u"FldA", 4050, 400, u"lblCevaplar4", u"A"},
    {u"B", MaddeAnalizi::SutunIlkHarf + 1, u"FldB", 4450, 400, u"lblCevaplar5", u"B"},
    {u"C", MaddeAnalizi::SutunIlkHarf + 2, u"FldC", 4850, 400, u"lblCevaplar6", u"C"},
    {u"D", MaddeAnalizi::SutunIlkHarf + 3, u"FldD", 5250, 400, u"lblCevaplar7", u"D"},
    {u"E", MaddeAnalizi::SutunIlkHarf + 4, u"FldE", 5650, 400, u"lblCevaplar8", u"E"},
    {u"Dogru", MaddeAnalizi::SutunDogru, u"FldDogru", 6050, 450, u"lblCevaplar9", u"D"},
    {u"Yanlis", MaddeAnalizi::SutunYanlis, u"FldYanlis", 6500, 450, u"lblCevaplar10", u"Y"},
    {u"Bos", MaddeAnalizi::SutunBos, u"FldBos", 6950, 450, u"lblCevaplar11", u"B"},
    {u"YuzdeDogru", MaddeAnalizi::SutunYuzdeDogru, u"FldYuzdeDogru", 7400, 550, u"lblCevaplar12", u"% Doğru"},
    {u"YuzdeYanlis", MaddeAnalizi::SutunYuzdeYanlis, u"FldYuzdeYanlis", 7950, 550, u"lblCevaplar13",
     u"% Yanlış"},
    {u"Zorluk", MaddeAnalizi::SutunZorluk, u"FldZorluk", 8500, 900, u"lblZorlukDerecesi", u"Zorluk Derecesi"},
    {u"AyirtEtme", MaddeAnalizi::SutunAyirtEtme, u"FldAyirtEtme", 9400, 950, u"lblAyirtetmeGuclugu",
     u"Ayırt Etme Güçlüğü"},
};
} // namespace

// Keeps a reference to the source, not a copy: it must exist until the report is done. The window
// code does this with a local source that lives through the modal preview.
arMaddeAnalizi::arMaddeAnalizi(const Kaynak &kaynak)
    : IzgaraRaporu(u"arMaddeAnalizi"_s)
    , m_kaynak(kaynak)
{
    for (const Kolon &k : kKolonlar)
        gridAlaniEkle(QString::fromUtf16(k.alan), k.kolon);
    // No control shows this field; it is bound as the key of the question group below.
    gridAlaniEkle(u"GercekNo"_s, MaddeAnalizi::SutunSoruNo);

    // The captions end here: top 2000 plus height 500.
    PageHeader->height = 2500;
    const auto baslik = [this](const QString &ad, int top) {
        PageHeader->addField(ad, 0, top, 10350, 300)
            ->setFont(u"Arial"_s, 10, true)
            .setAlignment(TextAlign::Center);
    };
    baslik(u"FldKurumAdi"_s, 0);
    baslik(u"FldSinavAdi"_s, 300);
    baslik(u"FldBaslik"_s, 600);
    baslik(u"FldSiniflar"_s, 900);
    // left also selects the layout. With 0 the colon stands at 1200 and a value 1500 wide at 1350;
    // with 8750 the colon stands at 8750 + 1000 = 9750 and a value 450 wide at 9900, ending at
    // 10350.
    const auto satir = [this](const QString &lbl, const QString &metin, const QString &iki,
                              const QString &fld, int left, int top) {
        PageHeader->addLabel(lbl, left, top, 1100, 300, metin);
        PageHeader->addLabel(iki, left + (left ? 1000 : 1200), top, 150, 300, u":"_s);
        return PageHeader->addField(fld, left + (left ? 1150 : 1350), top, left ? 450 : 1500, 300);
    };
    satir(u"Label11"_s, u"Sınav Tarihi"_s, u"Label12"_s, u"FldSinavTarihi"_s, 0, 1300);
    satir(u"Label9"_s, u"Sınav No"_s, u"Label10"_s, u"FldSinavNo"_s, 0, 1600);
    PageHeader->addField(u"FldDersAdi"_s, 1900, 1600, 6800, 300)->setFont(u"Arial"_s, 10, true);
    satir(u"Label34"_s, u"Sayfa No"_s, u"Label35"_s, u"FldSayfaNo"_s, 8750, 1600)
        ->summarize(SummaryFunc::PageNumber, SummaryScope::Report);

    // Unlike the subject, class and student groups, this one asks for no new page.
    GHSoru = addGroup(u"GHSoru"_s, u"GercekNo"_s, u"GFSoru"_s);
    GFSoru = GHSoru->footer;
    Detail->height = 300;
    // A topic name that wraps makes its whole line taller.
    Detail->levelRows = true;
    PageFooter->height = 600;
    const int son = int(std::size(kKolonlar)) - 1;
    for (int i = 0; i <= son; ++i) {
        const Kolon &k = kKolonlar[i];
        // The captions belong to the page header, so they appear per page and not per question.
        Control *lbl = PageHeader->addLabel(QString::fromUtf16(k.etiket), k.left, 2000, k.width, 500,
                                            QString::fromUtf16(k.baslik));
        lbl->setFont(u"Arial"_s, 7, true).setAlignment(TextAlign::Center);
        lbl->border.left = lbl->border.top = LineStyle::Solid;
        lbl->border.bottom = LineStyle::Thick;
        if (i == son)
            lbl->border.right = LineStyle::Solid;
        Control *fld = Detail->addField(QString::fromUtf16(k.kontrol), k.left, 0, k.width, 300,
                                        QString::fromUtf16(k.alan));
        // Index 2 is the topic name, the one left-aligned column.
        fld->setFont(u"Arial"_s, 8).setAlignment(i == 2 ? TextAlign::Left : TextAlign::Center);
        // The bottom line is a starting value; satirAlanlari sets it again for each row.
        fld->border.left = fld->border.bottom = LineStyle::Solid;
        if (i == son)
            fld->border.right = LineStyle::Solid;
        fld->canGrow = true;
        // Remembered so that the border can be changed without looking up each cell by name.
        m_detayAlanlari.append(fld);
    }
}

// With 11A and 11B ticked among three classes, the list grows to "11A, 11B, ", loses its last two
// characters and gets the plural ending. The test for all classes comes first, so a grid whose
// single class is ticked gives the text for all, and so does a grid without rows.
QString arMaddeAnalizi::SinifSatiri(const SpreadModel &g)
{
    int n = 0;
    QString liste;
    // Grid rows count from 1, so MaxRows itself is included.
    for (int r = 1; r <= g.MaxRows(); ++r)
        if (g.GetText(r, SinifListesi::SutunTik) == u"1") {
            ++n;
            liste += g.GetText(r, SinifListesi::SutunEtiket) + u", "_s;
        }
    if (n == g.MaxRows())
        return u"(Tüm Sınıflar)"_s;
    // Each ticked row adds at least the separator, so an empty list means that nothing is ticked.
    if (liste.isEmpty())
        return {};
    liste.chop(2);
    // One ticked class takes the singular ending, more take the plural.
    return u"("_s + liste + (n == 1 ? u" Sınıfı)"_s : u" Sınıfları)"_s);
}

const SpreadModel &arMaddeAnalizi::izgara() const
{
    return m_kaynak.maddeler();
}

// The class line and the subject are fetched from the source here, so a new run shows the ticks
// and the subject as they are then.
void arMaddeAnalizi::ReportStart()
{
    IzgaraRaporu::ReportStart();
    pageSettings.paperSize = 9;
    pageSettings.orientation = PageOrientation::Portrait;
    tag = u"SINAV MADDE ANALİZİ"_s;
    control(u"FldKurumAdi"_s)->text = gKurumAd;
    control(u"FldSinavAdi"_s)->text = gSinavAd;
    control(u"FldSinavNo"_s)->text = QString::number(gSinavKod);
    control(u"FldSinavTarihi"_s)->text = formatDate(gSinavTarih);
    control(u"FldSiniflar"_s)->text = SinifSatiri(m_kaynak.siniflar());
    control(u"FldDersAdi"_s)->text = m_kaynak.dersAdi();
    control(u"FldBaslik"_s)->text = u"SINAV MADDE ANALİZİ"_s;
}

// Reads SoruNo from Fields and ignores the row number, so the fields of the row must be filled
// before this is called. The cells are reused from row to row: the thin line has to be set back
// explicitly, or the thick one of a total row would carry over to the next question.
void arMaddeAnalizi::satirAlanlari(int)
{
    // A total row (no question number) closes its question with a thick line.
    const LineStyle alt =
        Fields.value(u"SoruNo"_s).toString().isEmpty() ? LineStyle::Thick : LineStyle::Solid;
    // std::as_const keeps the loop from detaching, and so copying, the shared list.
    for (Control *c : std::as_const(m_detayAlanlari))
        c->border.bottom = alt;
}
