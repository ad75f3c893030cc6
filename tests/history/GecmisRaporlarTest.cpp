// The reports of the past exams: the vertical table's run-time columns and picture places, its
// lines for the ticked exams and its progress, the chart report's page, and the topic list over
// several exams (groups per student, rows without questions left out, the same pages twice).

#include "ExamFixture.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/SpreadModel.h"
#include "history/GecmisKonuToplami.h"
#include "history/arDikeyGecmisSinav.h"
#include "history/arGecmisSinavlarGrafik.h"
#include "history/arKonuAnalizi_FazlaSinav.h"
#include "reportengine/ReportFonts.h"
#include "core/RunProgress.h"
#include "KesikMetinler.h"
#include "reportengine/ReportExport.h"
#include "reportengine/ReportFit.h"
#include "ReferenceFile.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
namespace G = GecmisSinavlar;

namespace {

class SahteIlerleme : public RunProgress
{
public:
    void begin(const QString &baslik, const QString &, int total) override
    {
        this->baslik = baslik;
        toplam = total;
    }
    void setDone(int done) override { biten = done; }
    bool stopRequested() const override { return durAt > 0 && biten >= durAt; }
    void end() override { bitti = true; }

    QString baslik;
    int toplam = -1, biten = -1, durAt = 0;
    bool bitti = false;
};

void baglam()
{
    gKurumAd = u"Örnek Dershane"_s;
    gSinavAd = u"YGS Deneme 15"_s;
    gSinavTarih = QDate(2013, 3, 15);
}

QList<G::Tip> tipler(int n, const QString &onek = u"Tip"_s)
{
    QList<G::Tip> t;
    for (int i = 1; i <= n; ++i)
        t.append({i, onek + QString::number(i), u"K"_s + QString::number(i), true});
    return t;
}

// A result table of `sinav` exams for the types, every cell filled with "<row>.<column>".
void tablo(SpreadModel &m, G::Mod mod, const QList<G::Tip> &t, int sinav)
{
    G::BaslikKur(m, mod, t);
    m.SetMaxRows(sinav);
    for (int r = 1; r <= sinav; ++r) {
        m.SetText(r, 1, u"1"_s);
        m.SetText(r, 2, r);
        m.SetText(r, 3, u"Deneme %1"_s.arg(r));
        m.SetText(r, 4, u"%1.01.2013"_s.arg(r, 2, 10, QChar(u'0')));
        for (int c = 5; c < m.MaxCols(); ++c)
            m.SetText(r, c, u"%1.%2"_s.arg(r).arg(c));
    }
}

arDikeyGecmisSinav::Secenekler secenekler(G::Mod mod, const QList<G::Tip> &t, bool grafik = false)
{
    arDikeyGecmisSinav::Secenekler s;
    s.girdi.mod = mod;
    s.girdi.tipler = t;
    for (const G::Tip &tip : t)
        if (tip.secili)
            s.girdi.tipIdleri.append(tip.id);
    s.girdi.numara = u"12"_s;
    s.girdi.sinif = u"12A"_s;
    s.girdi.ad = u"Ali"_s;
    s.girdi.soyad = u"Veli"_s;
    s.grafik = grafik;
    return s;
}

class GecmisRaporTest : public CommonDbTest
{
protected:
    void SetUp() override
    {
        CommonDbTest::SetUp();
        baglam();
    }
};

// The vertical report runs as in the program: the standard frame start sets the toolbar and the
// margins stored for the report, here the program's default of a fresh folder.
class DikeyRaporTest : public CommonDbTest
{
protected:
    void SetUp() override
    {
        CommonDbTest::SetUp();
        baglam();
    }
};

// Every printed item of a run lies on the paper within the page's margins, which are the default
// ones (5 mm each side): measured on the page model against the paper, whatever the layout meant.
void kagittaKalir(const Report &rapor)
{
    const double varsayilan = KorvenModule::MmToTwip(5);
    EXPECT_NEAR(rapor.pageSettings.leftMargin, varsayilan, 1);
    EXPECT_NEAR(rapor.pageSettings.rightMargin, varsayilan, 1);
    const double sol = rapor.pageSettings.leftMargin;
    const double sag = rapor.pages().paperSize.width() - rapor.pageSettings.rightMargin;
    ASSERT_GT(rapor.pages().count(), 0);
    for (const ReportPage &p : rapor.pages().pages)
        for (const PageItem &i : p.items) {
            EXPECT_GE(i.rect.left(), sol - 0.5) << i.style().name.toStdString();
            EXPECT_LE(i.rect.right(), sag + 0.5)
                << i.style().name.toStdString() << " ends at " << i.rect.right()
                << ", the paper's printable width ends at " << sag;
        }
}

// The report runs, stays on its paper and holds nothing the page-model walk finds.
void kagittaHatasizKalir(Report &rapor)
{
    ASSERT_TRUE(rapor.run());
    kagittaKalir(rapor);
    const QStringList hatalar = yazimHatalari(rapor.pages());
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
}

TEST_F(DikeyRaporTest, DikeyRaporKolonlariTipSayisinaGoreYerlesir)
{
    const struct
    {
        G::Mod mod;
        int n;
        QString kontrol, metin;
        int left, width;
    } durumlar[] = {
        {G::Mod::Puan, 1, u"LblPuan1"_s, u"Tip1"_s, 2165, 4368},
        {G::Mod::Puan, 1, u"LblGenelSira1"_s, u"Genel Sırası"_s, 6533, 4368},
        {G::Mod::Puan, 1, u"fldGenelSira1"_s, {}, 6533, 4368},
        {G::Mod::Puan, 2, u"LblPuan2"_s, u"Tip2"_s, 6533, 2184},
        {G::Mod::Ders, 3, u"LblDers1"_s, u"Tür"_s, 2165, 2912},
        {G::Mod::Ders, 3, u"LblDogru1"_s, u"D"_s, 2165, 971},
        {G::Mod::Ders, 3, u"LblYanlis1"_s, u"Y"_s, 3136, 971},
        {G::Mod::Ders, 3, u"LblNet1"_s, u"N"_s, 4106, 971},
        {G::Mod::Ders, 3, u"fldNet1"_s, {}, 4106, 971},
        {G::Mod::Ders, 3, u"LblDers2"_s, u"Tür"_s, 5077, 2912},
        {G::Mod::Ders, 3, u"LblNet3"_s, u"N"_s, 9930, 971},
    };
    for (const auto &d : durumlar) {
        SpreadModel m;
        const QList<G::Tip> t = tipler(d.n, u"Türkçe "_s);
        tablo(m, d.mod, t, 1);
        QList<G::Tip> adli = t;
        for (G::Tip &tip : adli)
            tip.ad = d.mod == G::Mod::Puan ? u"Tip"_s + QString::number(tip.id) : u"Türkçe"_s;
        arDikeyGecmisSinav rapor(secenekler(d.mod, adli), m, {1}, nullptr);
        const Control *c = rapor.control(d.kontrol);
        ASSERT_NE(c, nullptr) << d.kontrol.toStdString();
        EXPECT_EQ(c->left, d.left) << d.kontrol.toStdString();
        EXPECT_EQ(c->width, d.width) << d.kontrol.toStdString();
        if (!d.metin.isNull()) {
            EXPECT_EQ(c->text, d.metin);
        }
    }
    // The last type's columns close the table on the right; the subject heading has no bottom.
    SpreadModel m;
    tablo(m, G::Mod::Ders, tipler(2), 1);
    arDikeyGecmisSinav rapor(secenekler(G::Mod::Ders, tipler(2)), m, {1}, nullptr);
    EXPECT_EQ(rapor.control(u"LblDers1"_s)->border.right, LineStyle::None);
    EXPECT_EQ(rapor.control(u"LblDers1"_s)->border.bottom, LineStyle::None);
    EXPECT_EQ(rapor.control(u"LblDers2"_s)->border.right, LineStyle::Solid);
    EXPECT_EQ(rapor.control(u"fldNet2"_s)->border.right, LineStyle::Solid);
    EXPECT_EQ(rapor.control(u"fldDogru2"_s)->border.right, LineStyle::None);
    // No ticked type: the exam's name and date only.
    SpreadModel bos;
    tablo(bos, G::Mod::Puan, {}, 1);
    arDikeyGecmisSinav yalin(secenekler(G::Mod::Puan, {}), bos, {1}, nullptr);
    EXPECT_EQ(yalin.control(u"LblPuan1"_s), nullptr);
    EXPECT_NE(yalin.control(u"lblSinavTarihi"_s), nullptr);
}

TEST_F(DikeyRaporTest, DikeyRaporResimleriUcerUcerDizer)
{
    SpreadModel m;
    tablo(m, G::Mod::Puan, tipler(4), 2);
    const QList<QPoint> yerler{{50, 300}, {3680, 300}, {7310, 300}, {50, 3750}};
    for (const bool esit : {true, false}) {
        arDikeyGecmisSinav::Secenekler s = secenekler(G::Mod::Puan, tipler(4), true);
        QImage resim(24, 22, QImage::Format_RGB32);
        resim.fill(Qt::red);
        s.resimler = QList<QImage>(esit ? 4 : 3, resim);
        arDikeyGecmisSinav rapor(s, m, {1, 2}, nullptr);
        for (int k = 1; k <= 4; ++k) {
            const Control *c = rapor.control(u"imgGrafik%1"_s.arg(k));
            ASSERT_NE(c, nullptr);
            EXPECT_EQ(QPoint(c->left, c->top), yerler[k - 1]);
            EXPECT_EQ(c->width, 3580);
            EXPECT_EQ(c->height, 3400);
        }
        ASSERT_TRUE(rapor.run());
        kagittaKalir(rapor);
        int dolu = 0;
        for (const ReportPage &p : rapor.pages().pages)
            for (const PageItem &i : p.items)
                if (i.kind == PageItem::Image && !i.style().image.isNull())
                    ++dolu;
        // A picture for every ticked type, or none at all.
        EXPECT_EQ(dolu, esit ? 4 : 0);
    }
    // Without "Grafik Çıksın." no picture place is made.
    arDikeyGecmisSinav rapor(secenekler(G::Mod::Puan, tipler(4), false), m, {1}, nullptr);
    EXPECT_EQ(rapor.control(u"imgGrafik1"_s), nullptr);
}

TEST_F(DikeyRaporTest, DikeyRaporSeciliSinavlariYazarVeIlerlemeyiGosterir)
{
    SpreadModel m;
    tablo(m, G::Mod::Puan, tipler(2), 10);
    auto ilerleme = std::make_unique<SahteIlerleme>();
    SahteIlerleme *izle = ilerleme.get();
    arDikeyGecmisSinav rapor(secenekler(G::Mod::Puan, tipler(2)), m, {2, 5, 7, 10}, std::move(ilerleme));
    ASSERT_TRUE(rapor.run());
    kagittaKalir(rapor);
    QStringList adlar;
    for (const ReportPage &p : rapor.pages().pages)
        for (const PageItem *i : p.itemsNamed(u"fldSinavAdi"_s))
            adlar.append(i->text);
    EXPECT_EQ(adlar, (QStringList{u"Deneme 2"_s, u"Deneme 5"_s, u"Deneme 7"_s, u"Deneme 10"_s}));
    EXPECT_EQ(izle->toplam, 10);
    EXPECT_EQ(izle->biten, 4);
    EXPECT_TRUE(izle->bitti);
    EXPECT_EQ(izle->baslik, u"Öğrencinin Geçmiş Sınavları"_s);
    EXPECT_EQ(rapor.tag, u"Öğrencinin Geçmiş Sınavları"_s);
    EXPECT_EQ(rapor.pages().pages[0].item(u"fldPuan2"_s)->text, u"2.7"_s);
    EXPECT_EQ(rapor.pages().pages[0].item(u"fldGenelSira2"_s)->text, u"2.8"_s);
    expectMatchesReference(rapor.pages(), u"arDikeyGecmisSinav"_s);

    // "Durdur" ends the data.
    auto durdur = std::make_unique<SahteIlerleme>();
    durdur->durAt = 2;
    SahteIlerleme *d = durdur.get();
    arDikeyGecmisSinav durdurulan(secenekler(G::Mod::Puan, tipler(2)), m, {2, 5, 7, 10}, std::move(durdur));
    durdurulan.run();
    int satir = 0;
    for (const ReportPage &p : durdurulan.pages().pages)
        satir += int(p.itemsNamed(u"fldSinavAdi"_s).size());
    EXPECT_LT(satir, 4);
    EXPECT_TRUE(d->bitti);
}

// Whether a printed text shows whole in its place, measured with the font it prints in: every
// line within the item's width (a word wider than the line comes back wider), all lines within
// its height.
bool tamGorunur(const PageItem &i)
{
    int bayrak = Qt::AlignLeft | Qt::AlignTop;
    if (i.style().wordWrap)
        bayrak |= Qt::TextWordWrap;
    const QRectF r =
        ReportFonts::metrics(i.style().font).boundingRect(QRectF(0, 0, i.rect.width(), 1e7), bayrak, i.text);
    return r.width() <= i.rect.width() + 0.5 && r.height() <= i.rect.height() + 0.5;
}

// The LYS window's score types, each exam's scores and ranks as long as they come ("499.999",
// "1234/1500"), under an exam name of many words.
void uzunPuanlar(SpreadModel &m, QList<G::Tip> &t, int tipSayisi)
{
    const QStringList adlar{u"MF-1"_s, u"MF-2"_s, u"MF-3"_s, u"MF-4"_s,  u"TM-1"_s,  u"TM-2"_s,
                            u"TM-3"_s, u"TS-1"_s, u"TS-2"_s, u"DIL-1"_s, u"DIL-2"_s, u"DIL-3"_s};
    for (int i = 0; i < tipSayisi; ++i)
        t.append({i + 7, adlar[i], {}, true});
    tablo(m, G::Mod::Puan, t, 2);
    m.SetText(1, 3, u"LYS Deneme Sınavı 12 - Mart (Fen Bilimleri)"_s);
    for (int k = 0; k < tipSayisi; ++k) {
        m.SetText(1, 5 + 2 * k, u"300.000"_s);
        m.SetText(1, 6 + 2 * k, u"123/300"_s);
        m.SetText(2, 5 + 2 * k, u"499.999"_s);
        m.SetText(2, 6 + 2 * k, u"1234/1500"_s);
    }
}

// Nine score types: the columns share the line by the texts the report tells the layout, the
// exam's name takes no more than its longest word, and every score, rank and date prints whole
// (at the smallest size), with nothing the page-model walk finds.
TEST_F(DikeyRaporTest, DikeyRaporDokuzPuanTipindeSayilarBolunmez)
{
    QList<G::Tip> t;
    SpreadModel m;
    uzunPuanlar(m, t, 9);
    arDikeyGecmisSinav rapor(secenekler(G::Mod::Puan, t), m, {1, 2}, nullptr);
    ASSERT_NO_FATAL_FAILURE(kagittaHatasizKalir(rapor));
    const ReportPage &p = rapor.pages().pages[0];
    for (const PageItem *i : p.itemsNamed(u"fldSinavTarihi"_s))
        EXPECT_FALSE(i->text.contains(u'\n')) << i->text.toStdString();
    for (int k = 1; k <= 9; ++k)
        for (const QString &alan : {u"fldPuan"_s, u"fldGenelSira"_s})
            for (const PageItem *i : p.itemsNamed(alan + QString::number(k)))
                EXPECT_FALSE(i->text.contains(u'\n'))
                    << i->style().name.toStdString() << " " << i->text.toStdString();
}

// The LYS window's twelve score types: their figures alone need more than the line at the
// smallest size a report prints (a score 464 twips, a rank "1234/1500" 598, twelve of each 12744
// of the line's 10886), so each type's column holds its score over its rank and its heading over
// "Genel Sırası", and each exam's row takes two lines. Every score, rank and date prints whole
// beside its own exam, on the page and in the PDF, with nothing the page-model walk finds.
TEST_F(DikeyRaporTest, DikeyRaporOnIkiPuanTipindePuanSirasininUstundeTamYazilir)
{
    QList<G::Tip> t;
    SpreadModel m;
    uzunPuanlar(m, t, 12);
    arDikeyGecmisSinav rapor(secenekler(G::Mod::Puan, t), m, {1, 2}, nullptr);
    ASSERT_NO_FATAL_FAILURE(kagittaHatasizKalir(rapor));
    expectMatchesReference(rapor.pages(), u"arDikeyGecmisSinav_OnIkiPuanTipi"_s);
    const ReportPage &p = rapor.pages().pages[0];
    const QList<const PageItem *> adlar = p.itemsNamed(u"fldSinavAdi"_s);
    ASSERT_EQ(adlar.size(), 2);
    for (int k = 1; k <= 12; ++k) {
        const QString s = QString::number(k);
        SCOPED_TRACE(k);
        // The heading over its rank's, the score over its rank, in one column.
        const PageItem *baslik = p.item(u"LblPuan"_s + s);
        const PageItem *siraBasligi = p.item(u"LblGenelSira"_s + s);
        EXPECT_EQ(siraBasligi->rect.left(), baslik->rect.left());
        EXPECT_EQ(siraBasligi->rect.width(), baslik->rect.width());
        EXPECT_EQ(siraBasligi->rect.top(), baslik->rect.bottom());
        EXPECT_EQ(siraBasligi->text, u"Genel Sırası"_s);
        const QList<const PageItem *> puanlar = p.itemsNamed(u"fldPuan"_s + s);
        const QList<const PageItem *> siralar = p.itemsNamed(u"fldGenelSira"_s + s);
        ASSERT_EQ(puanlar.size(), 2);
        ASSERT_EQ(siralar.size(), 2);
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(puanlar[r]->text, r == 0 ? u"300.000"_s : u"499.999"_s);
            EXPECT_EQ(siralar[r]->text, r == 0 ? u"123/300"_s : u"1234/1500"_s);
            EXPECT_EQ(puanlar[r]->rect.left(), baslik->rect.left());
            EXPECT_EQ(siralar[r]->rect.left(), baslik->rect.left());
            // Both on the exam's own row.
            EXPECT_EQ(puanlar[r]->rect.top(), adlar[r]->rect.top());
            EXPECT_EQ(siralar[r]->rect.top(), puanlar[r]->rect.bottom());
            EXPECT_EQ(siralar[r]->rect.bottom(), adlar[r]->rect.bottom());
        }
    }
    for (const PageItem *i : p.itemsNamed(u"fldSinavTarihi"_s))
        EXPECT_FALSE(i->text.contains(u'\n')) << i->text.toStdString();
    int tablodakiler = 0;
    for (const PageItem &i : p.items) {
        if (i.kind != PageItem::Text
            || (i.style().section != u"Detail" && i.style().section != u"GroupHeader1"))
            continue;
        ++tablodakiler;
        EXPECT_TRUE(tamGorunur(i)) << i.style().name.toStdString() << " " << i.text.toStdString() << " "
                                   << i.style().font.size;
    }
    EXPECT_EQ(tablodakiler, 3 * (2 + 24)); // the headings, then two exams

    // The PDF prints each figure whole.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(u"gecmis.pdf"_s);
    QString hata;
    ASSERT_TRUE(ReportExport::writePdf(rapor.pages(), pdf, rapor.tag, &hata)) << hata.toStdString();
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QStringList sozcukler =
        QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QRegularExpression(u"\\s+"_s));
    for (const QString &sayi : {u"300.000"_s, u"123/300"_s, u"499.999"_s, u"1234/1500"_s})
        EXPECT_EQ(sozcukler.count(sayi), 12) << sayi.toStdString();
    for (const QString &tarih : {u"01.01.2013"_s, u"02.01.2013"_s})
        EXPECT_EQ(sozcukler.count(tarih), 1) << tarih.toStdString();
}

// Where the line holds the figures (nine score types, above), the score and the rank stand side
// by side at the sizes the designer gave, and the exam's row is one line.
TEST_F(DikeyRaporTest, DikeyRaporSigdigindaPuanVeSiraYanYana)
{
    SpreadModel iki;
    tablo(iki, G::Mod::Puan, tipler(2), 1);
    iki.SetText(1, 5, u"300.000"_s);
    arDikeyGecmisSinav genis(secenekler(G::Mod::Puan, tipler(2)), iki, {1}, nullptr);
    ASSERT_TRUE(genis.run());
    const ReportPage &p = genis.pages().pages[0];
    EXPECT_EQ(p.item(u"fldPuan1"_s)->style().font.size, 7);
    EXPECT_EQ(p.item(u"LblGenelSira1"_s)->style().font.size, 7);
    EXPECT_EQ(p.item(u"fldGenelSira1"_s)->rect.top(), p.item(u"fldPuan1"_s)->rect.top());
    EXPECT_EQ(p.item(u"fldGenelSira1"_s)->rect.left(), p.item(u"fldPuan1"_s)->rect.right());
    EXPECT_EQ(p.item(u"fldSinavAdi"_s)->rect.height(), 300);
}

TEST_F(DikeyRaporTest, DikeyRaporDersKipindeNetleriYazar)
{
    SpreadModel m;
    QList<G::Tip> t{
        {1, u"Türkçe"_s, u"TRK"_s, true}, {2, u"Sosyal"_s, u"SOS"_s, false}, {3, u"Fen"_s, u"FEN"_s, true}};
    tablo(m, G::Mod::Ders, t, 1);
    arDikeyGecmisSinav rapor(secenekler(G::Mod::Ders, t), m, {1}, nullptr);
    ASSERT_TRUE(rapor.run());
    kagittaKalir(rapor);
    const ReportPage &p = rapor.pages().pages[0];
    EXPECT_EQ(p.item(u"fldDogru2"_s)->text, u"1.8"_s);
    EXPECT_EQ(p.item(u"fldNet2"_s)->text, u"1.10"_s);
    EXPECT_EQ(p.item(u"fldNet2"_s)->style().font.size, ReportFit::kReadableSize);
    EXPECT_EQ(p.item(u"lblBaslik2"_s)->text,
              u"ÖNCEKİ SINAVLARINA GÖRE DERS BAZINDA ÖĞRENCİ BAŞARI TABLOSU"_s);
    EXPECT_EQ(p.item(u"fldAdSoyad"_s)->text, u"Ali Veli"_s);
    EXPECT_EQ(p.item(u"fldTarih"_s)->text, u"15.03.2013"_s);
}

TEST_F(GecmisRaporTest, GrafikRaporuBaslikVeGrafik)
{
    arDikeyGecmisSinav::Secenekler s = secenekler(G::Mod::Puan, tipler(1));
    QImage resim(100, 70, QImage::Format_RGB32);
    resim.fill(Qt::blue);
    arGecmisSinavlarGrafik rapor(s.girdi, resim);
    ASSERT_TRUE(rapor.run());
    ASSERT_EQ(rapor.pages().count(), 1);
    const ReportPage &p = rapor.pages().pages[0];
    EXPECT_EQ(p.item(u"lblBaslik2"_s)->text,
              u"ÖNCEKİ SINAVLARINA GÖRE PUAN BAZINDA ÖĞRENCİ BAŞARI GRAFİĞİ"_s);
    EXPECT_EQ(p.item(u"fldTarih"_s)->text, u"Sınav Tarihi : 15.03.2013"_s);
    EXPECT_EQ(rapor.tag, u"Öğrencinin Geçmiş Sınavları Grafiği"_s);
    bool grafik = false;
    for (const PageItem &i : p.items)
        grafik =
            grafik || (i.kind == PageItem::Image && i.style().name == u"Chart1" && !i.style().image.isNull());
    EXPECT_TRUE(grafik);
    expectMatchesReference(rapor.pages(), u"arGecmisSinavlarGrafik"_s);
}

TEST_F(GecmisRaporTest, KonuListesiOgrenciBasinaGrupVeSorusuzSatirlarAtlanir)
{
    SpreadModel g;
    GecmisKonuToplami::SonucKolonlariKur(g);
    const QList<QStringList> satirlar{
        {u"Ali Veli"_s, u"Türkçe"_s, u"Paragraf"_s, u"#1."_s, u"8"_s, u"5"_s, u"2"_s, u"1"_s, u"4.50"_s,
         u"62.50"_s, u"12"_s, u"12A"_s},
        {u"Ali Veli"_s, u"Türkçe"_s, u"Yazım"_s, u"#1."_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"0.00"_s,
         u"12"_s, u"12A"_s},
        {u"Bora Er"_s, u"Türkçe"_s, u"Paragraf"_s, u"#1."_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"0.00"_s,
         u"3"_s, u"12B"_s},
        {u"Can Kaya"_s, u"Türkçe"_s, u"Paragraf"_s, u"#12."_s, u"3"_s, u""_s, u""_s, u""_s, u""_s, u"0.00"_s,
         u"7"_s, u"11C"_s},
    };
    g.SetMaxRows(int(satirlar.size()));
    for (int r = 1; r <= satirlar.size(); ++r)
        for (int c = 1; c <= 12; ++c)
            g.SetText(r, c, satirlar[r - 1][c - 1]);
    arKonuAnalizi_FazlaSinav rapor(g);
    ASSERT_TRUE(rapor.run());
    QStringList gruplar, konular;
    for (const ReportPage &p : rapor.pages().pages) {
        for (const PageItem *i : p.itemsNamed(u"fldAdSoyad"_s))
            gruplar.append(i->text);
        for (const PageItem *i : p.itemsNamed(u"fldKonuAd"_s))
            konular.append(i->text);
    }
    EXPECT_EQ(gruplar, (QStringList{u"Ali Veli"_s, u"Can Kaya"_s}));
    EXPECT_EQ(konular, (QStringList{u"Paragraf"_s, u"Paragraf"_s}));
    EXPECT_EQ(rapor.pages().pages[0].item(u"fldSinif"_s)->text, u"12A"_s);
    EXPECT_EQ(rapor.pages().pages[0].item(u"fldBasari"_s)->text, u"62.50"_s);
    const QString ilk = rapor.pages().dump();
    ASSERT_TRUE(rapor.run());
    EXPECT_EQ(rapor.pages().dump(), ilk);
    expectMatchesReference(rapor.pages(), u"arKonuAnalizi_FazlaSinav"_s);
}

// A subject or topic name that wraps makes its whole line as tall as its lines.
TEST_F(GecmisRaporTest, KonuListesindeSaranAdSatiriniUzatir)
{
    SpreadModel g;
    GecmisKonuToplami::SonucKolonlariKur(g);
    const QString uzunDers = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    const QString uzunKonu =
        u"Osmanlı Devleti'nin kuruluşundan dağılmasına kadar siyasi, askeri ve kültürel gelişmeler"_s;
    const QList<QStringList> satirlar{
        {u"Ali Veli"_s, uzunDers, u"Tarih"_s, u"#1."_s, u"8"_s, u"5"_s, u"2"_s, u"1"_s, u"4.50"_s, u"62.50"_s,
         u"12"_s, u"12A"_s},
        {u"Ali Veli"_s, u"Temel Matematik"_s, uzunKonu, u"#1."_s, u"8"_s, u"5"_s, u"2"_s, u"1"_s, u"4.50"_s,
         u"62.50"_s, u"12"_s, u"12A"_s},
    };
    g.SetMaxRows(int(satirlar.size()));
    for (int r = 1; r <= satirlar.size(); ++r)
        for (int c = 1; c <= 12; ++c)
            g.SetText(r, c, satirlar[r - 1][c - 1]);
    arKonuAnalizi_FazlaSinav rapor(g);
    ASSERT_TRUE(rapor.run());
    EXPECT_EQ(kesikMetinler(rapor.pages(), u"Detail"_s), QStringList());
    EXPECT_EQ(rapor.pages().pages[0].item(u"fldDersAd"_s)->text, uzunDers);
}

// Every past-exam design with the longest names a school stores: a class of fifteen letters, a
// student of two given names and a long surname, a number of six digits, an exam's long name, a
// subject and a topic of sixty letters. No text is cut, none runs into another, none prints
// smaller than a report ever prints, and no name is broken within a word (the topic list's
// student line printed the class "MEZUNAKŞAMGRU" over "BU" beside a line with room to spare).
TEST_F(DikeyRaporTest, EveryPastExamDesignPrintsTheLongestNamesWhole)
{
    const QString uzunSinav = u"YGS Deneme Sınavı 12 - Mart (Fen ve Sosyal Bilimler Ortak)"_s;
    const QString uzunDers = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    const QString uzunKonu = u"Paragrafta Anlam, Ana Düşünce, Yardımcı Düşünce ve Anlatımı"_s;
    const auto uzunAdli = [](G::Mod mod, const QList<G::Tip> &t, bool grafik = false) {
        arDikeyGecmisSinav::Secenekler s = secenekler(mod, t, grafik);
        s.girdi.numara = u"123456"_s;
        s.girdi.sinif = u"MEZUNAKŞAMGRUBU"_s;
        s.girdi.ad = u"MUHAMMED ABDÜLKADİR"_s;
        s.girdi.soyad = u"YILDIRIMOĞLU"_s;
        return s;
    };
    const QList<G::Tip> puanTipleri = tipler(6, u"YGS-"_s);
    SpreadModel puan;
    tablo(puan, G::Mod::Puan, puanTipleri, 2);
    puan.SetText(1, 3, uzunSinav);
    for (int r = 1; r <= 2; ++r)
        for (int c = 5; c < puan.MaxCols(); ++c)
            puan.SetText(r, c, c % 2 ? u"499.999"_s : u"1234/12345"_s);
    // Twelve score types, each score over its rank.
    QList<G::Tip> onIkiTip;
    SpreadModel onIki;
    uzunPuanlar(onIki, onIkiTip, 12);
    onIki.SetText(1, 3, uzunSinav);
    const QList<G::Tip> dersler = tipler(6, u"Sosyal Bilimler "_s);
    SpreadModel ders;
    tablo(ders, G::Mod::Ders, dersler, 2);
    ders.SetText(1, 3, uzunSinav);
    for (int r = 1; r <= 2; ++r)
        for (int c = 5; c < ders.MaxCols(); ++c)
            ders.SetText(r, c, u"-119.25"_s);
    SpreadModel konular;
    GecmisKonuToplami::SonucKolonlariKur(konular);
    konular.SetMaxRows(2);
    for (int r = 1; r <= 2; ++r) {
        const QStringList satir{u"MUHAMMED ABDÜLKADİR YILDIRIMOĞLU"_s,
                                uzunDers,
                                r == 1 ? uzunKonu : u"Yazım"_s,
                                u"#12."_s,
                                u"120"_s,
                                u"119"_s,
                                u"119"_s,
                                u"119"_s,
                                u"-119.25"_s,
                                u"100.00"_s,
                                u"123456"_s,
                                u"MEZUNAKŞAMGRUBU"_s};
        for (int c = 1; c <= 12; ++c)
            konular.SetText(r, c, satir[c - 1]);
    }
    QImage resim(100, 70, QImage::Format_RGB32);
    resim.fill(Qt::blue);
    const std::pair<const char *, std::function<std::unique_ptr<Report>()>> tasarimlar[] = {
        {"arDikeyGecmisSinav puan",
         [&] {
             return std::make_unique<arDikeyGecmisSinav>(uzunAdli(G::Mod::Puan, puanTipleri), puan,
                                                         QList<int>{1, 2}, nullptr);
         }},
        {"arDikeyGecmisSinav on iki puan tipi",
         [&] {
             return std::make_unique<arDikeyGecmisSinav>(uzunAdli(G::Mod::Puan, onIkiTip), onIki,
                                                         QList<int>{1, 2}, nullptr);
         }},
        {"arDikeyGecmisSinav ders",
         [&] {
             return std::make_unique<arDikeyGecmisSinav>(uzunAdli(G::Mod::Ders, dersler), ders,
                                                         QList<int>{1, 2}, nullptr);
         }},
        {"arGecmisSinavlarGrafik",
         [&] {
             return std::make_unique<arGecmisSinavlarGrafik>(uzunAdli(G::Mod::Puan, puanTipleri).girdi,
                                                             resim);
         }},
        {"arKonuAnalizi_FazlaSinav", [&] { return std::make_unique<arKonuAnalizi_FazlaSinav>(konular); }},
    };
    for (const auto &[ad, yap] : tasarimlar) {
        SCOPED_TRACE(ad);
        const std::unique_ptr<Report> r = yap();
        ASSERT_TRUE(r->run());
        ASSERT_GE(r->pages().count(), 1);
        const QStringList hatalar = yazimHatalari(r->pages())
                                    + bolunmusAdlar(r->pages(), {u"MEZUNAKŞAMGRUBU"_s, u"MUHAMMED"_s,
                                                                 u"ABDÜLKADİR"_s, u"YILDIRIMOĞLU"_s});
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
    }
}

} // namespace
