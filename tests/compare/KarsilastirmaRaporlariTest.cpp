// The class comparison reports on their page models: blocks, page numbers and bold overall rows
// of the score lists, the net lists' title, numbering and headings (the exam's subjects only,
// every text whole), and the threshold lists.

#include "ExamFixture.h"
#include "compare/SinifKarsilastirma.h"
#include "compare/SinifOrtalamalari.h"
#include "compare/arMukayeseliListe.h"
#include "compare/arMukayeseliPuanListesi.h"
#include "compare/arSinifKarsilastirmaPuan.h"
#include "core/Globals.h"
#include "core/SpreadModel.h"
#include "KarsilastirmaFixture.h"
#include "KesikMetinler.h"
#include "ReferenceFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
namespace SO = SinifOrtalamalari;

namespace {

void sinav()
{
    gKurumAd = u"Örnek Dershane"_s;
    gSinavAd = u"YGS Deneme 3"_s;
    gSinavKod = 7;
    gSinavTarih = QDate(2026, 11, 8);
}

QStringList metinler(const PageModel &m, const QString &ad)
{
    QStringList s;
    for (const ReportPage &p : m.pages)
        for (const PageItem *i : p.itemsNamed(ad))
            s.append(i->text);
    return s;
}

// A score-list grid of n items with the rows given as (class, type name, average 1, rank 1).
void puanIzgarasi(SpreadModel &g, int n, const QList<QStringList> &satirlar)
{
    QStringList adlar;
    for (int k = 1; k <= n; ++k)
        adlar.append(u"P"_s + QString::number(k));
    SO::SonucIzgarasiniHazirla(g, SO::Tur::Puan, adlar);
    g.SetMaxRows(int(satirlar.size()));
    for (int r = 1; r <= satirlar.size(); ++r) {
        const QStringList &s = satirlar[r - 1];
        g.SetText(r, 7, s[0]);
        g.SetText(r, 8, s[1]);
        for (int k = 1; k <= n; ++k) {
            g.SetText(r, SO::OrtaKolonu(SO::Tur::Puan, k), s[2].toDouble() + k);
            if (!s[3].isEmpty())
                g.SetText(r, SO::SiraKolonu(SO::Tur::Puan, k), s[3].toInt());
        }
    }
}

const QList<QStringList> kIkiBlok = {
    {u"10A"_s, u"YGS-1"_s, u"250"_s, u"1"_s}, {u"10B"_s, u"YGS-1"_s, u"250"_s, u"1"_s},
    {u"9A"_s, u"YGS-1"_s, u"0"_s, u"3"_s},    {u"Genel"_s, u"YGS-1"_s, u"166.667"_s, u""_s},
    {u"9A"_s, u"YGS-2"_s, u"0"_s, u"3"_s},    {u"10A"_s, u"YGS-2"_s, u"250"_s, u"1"_s},
    {u"10B"_s, u"YGS-2"_s, u"250"_s, u"1"_s}, {u"genel"_s, u"YGS-2"_s, u"166.667"_s, u""_s},
};

// The member of the class average net list for an exam type (1 YGS, 2 LYS) and its subjects
// ("Dersler") or tests.
std::unique_ptr<Report> netListesi(int tur, bool dersler, const arMukayeseliListe::Girdi &girdi)
{
    if (tur == 1)
        return dersler ? std::unique_ptr<Report>(std::make_unique<arMukayeseliListeYGSDers>(girdi))
                       : std::make_unique<arMukayeseliListeYGS>(girdi);
    return dersler ? std::unique_ptr<Report>(std::make_unique<arMukayeseliListeLYSDers>(girdi))
                   : std::make_unique<arMukayeseliListeLYS>(girdi);
}

} // namespace

// The program's reports lay out under its frame, whose margins the common database holds.
class KarsilastirmaRaporlari : public CommonDbTest
{
};

TEST_F(KarsilastirmaRaporlari, ScoreListBlocksWithTheirOwnPagesAndBoldGenel)
{
    sinav();
    SpreadModel g;
    puanIzgarasi(g, 6, kIkiBlok);
    const QStringList adlar = {u"YGS-1"_s, u"YGS-2"_s, u"YGS-3"_s, u"YGS-4"_s, u"YGS-5"_s, u"YGS-6"_s};
    arMukayeseliPuanListesiYGS rapor({g, adlar, true});
    // The designer prints its copy: the window's grid may change afterwards.
    g.SetMaxRows(0);
    ASSERT_TRUE(rapor.run());
    const PageModel &m = rapor.pages();
    ASSERT_EQ(m.count(), 2);
    EXPECT_EQ(m.pages[0].item(u"FldPuanBaslik"_s)->text, u"YGS-1 PUANI BAŞARI SIRASINA GÖRE"_s);
    EXPECT_EQ(m.pages[1].item(u"FldPuanBaslik"_s)->text, u"YGS-2 PUANI BAŞARI SIRASINA GÖRE"_s);
    EXPECT_EQ(metinler(m, u"FldSayfaNo"_s), (QStringList{u"1"_s, u"1"_s}));
    EXPECT_EQ(metinler(m, u"FldSira"_s),
              (QStringList{u"1"_s, u"2"_s, u"3"_s, u""_s, u"1"_s, u"2"_s, u"3"_s, u""_s}));
    EXPECT_EQ(m.pages[0].item(u"LblPuan6"_s)->text, u"YGS-6"_s);
    EXPECT_EQ(m.pages[0].item(u"FldBaslik"_s)->text, arMukayeseliPuanListesi::Baslik);
    // The overall row, in any letter case, is bold in its class and in every score column.
    for (const ReportPage &p : m.pages) {
        const QList<const PageItem *> siniflar = p.itemsNamed(u"FldSinif"_s);
        ASSERT_EQ(siniflar.size(), 4);
        EXPECT_FALSE(siniflar[0]->style().font.bold);
        EXPECT_TRUE(siniflar[3]->style().font.bold);
        EXPECT_TRUE(p.itemsNamed(u"FldOrta6"_s)[3]->style().font.bold);
        EXPECT_TRUE(p.itemsNamed(u"FldSira1"_s)[3]->style().font.bold);
        EXPECT_FALSE(p.itemsNamed(u"FldSira"_s)[3]->style().font.bold);
    }
    expectMatchesReference(m, u"arMukayeseliPuanListesiYGS"_s);

    // Without the page option both blocks share one page.
    puanIzgarasi(g, 6, kIkiBlok);
    arMukayeseliPuanListesiYGS birSayfa({g, adlar, false});
    ASSERT_TRUE(birSayfa.run());
    EXPECT_EQ(birSayfa.pages().count(), 1);
    EXPECT_EQ(birSayfa.pages().pages[0].itemsNamed(u"FldPuanBaslik"_s).size(), 2);
}

TEST_F(KarsilastirmaRaporlari, ScoreListLysAndEmptyGrid)
{
    sinav();
    SpreadModel g;
    puanIzgarasi(g, 12, kIkiBlok.mid(0, 4));
    QStringList adlar;
    for (int k = 7; k <= 18; ++k)
        adlar.append(u"T"_s + QString::number(k));
    arMukayeseliPuanListesiLYS rapor({g, adlar, false});
    ASSERT_TRUE(rapor.run());
    const ReportPage &p = rapor.pages().pages[0];
    EXPECT_EQ(p.item(u"LblPuan12"_s)->text, u"T18"_s);
    EXPECT_EQ(rapor.control(u"LblPuan12"_s)->left, 10360);
    EXPECT_EQ(rapor.control(u"FldSira12"_s)->left, 10860);
    EXPECT_EQ(p.item(u"LblOrta1"_s)->text, u"Ort.P"_s);
    EXPECT_TRUE(p.itemsNamed(u"FldOrta12"_s)[3]->style().font.bold);
    EXPECT_EQ(p.itemsNamed(u"FldOrta12"_s)[0]->text, u"262.000"_s);
    expectMatchesReference(rapor.pages(), u"arMukayeseliPuanListesiLYS"_s);

    // Printed before any computation: no block, no class row.
    SpreadModel bos;
    SO::SonucIzgarasiniHazirla(bos, SO::Tur::Puan, adlar);
    arMukayeseliPuanListesiLYS bosRapor({bos, adlar, false});
    ASSERT_TRUE(bosRapor.run());
    EXPECT_TRUE(metinler(bosRapor.pages(), u"FldSinif"_s).isEmpty());
}

TEST_F(KarsilastirmaRaporlari, NetListTitleNumberingAndHeadings)
{
    sinav();
    SpreadModel g;
    SO::SonucIzgarasiniHazirla(g, SO::Tur::Net,
                               {u"Türkçe"_s, u"Sosyal Bilgiler"_s, u"Temel Matematik"_s, u"Fen Bilimleri"_s});
    g.SetMaxRows(3);
    const struct
    {
        const char16_t *sinif;
        double net;
        const char16_t *sira;
    } satirlar[] = {{u"11B", 12.5, u"1"}, {u"11A", 10, u"2"}, {u"Genel", 11.25, u""}};
    for (int r = 1; r <= 3; ++r) {
        g.SetText(r, 7, QString::fromUtf16(satirlar[r - 1].sinif));
        g.SetText(r, 8, satirlar[r - 1].net);
        g.SetText(r, 9, QString::fromUtf16(satirlar[r - 1].sira));
    }
    arMukayeseliListeYGS rapor({g, u"Türkçe"_s});
    ASSERT_TRUE(rapor.run());
    const ReportPage &p = rapor.pages().pages[0];
    EXPECT_EQ(p.item(u"FldBaslik"_s)->text, u"SINIF ORTALAMA NETLERİ LİSTESİ (Türkçe DERSİ SIRSASINDA)"_s);
    EXPECT_EQ(p.item(u"LblDers4"_s)->text, u"Fen Bilimleri"_s);
    EXPECT_EQ(metinler(rapor.pages(), u"FldSira"_s), (QStringList{u"1"_s, u"2"_s, u""_s}));
    EXPECT_EQ(metinler(rapor.pages(), u"FldOrta1"_s), (QStringList{u"12.50"_s, u"10.00"_s, u"11.25"_s}));
    EXPECT_TRUE(p.itemsNamed(u"FldSinif"_s)[2]->style().font.bold);
    EXPECT_TRUE(p.itemsNamed(u"FldOrta4"_s)[2]->style().font.bold);
    EXPECT_FALSE(p.itemsNamed(u"FldOrta1"_s)[1]->style().font.bold);
    expectMatchesReference(rapor.pages(), u"arMukayeseliListeYGS"_s);

    // One class: its row is number 1 in normal weight, the last row bold without a number,
    // whatever its text.
    g.SetMaxRows(2);
    g.SetText(2, 7, u"Toplam"_s);
    arMukayeseliListeYGS tek({g, QString()});
    ASSERT_TRUE(tek.run());
    EXPECT_EQ(metinler(tek.pages(), u"FldSira"_s), (QStringList{u"1"_s, u""_s}));
    EXPECT_TRUE(tek.pages().pages[0].itemsNamed(u"FldSinif"_s)[1]->style().font.bold);
    EXPECT_EQ(tek.pages().pages[0].item(u"FldBaslik"_s)->text,
              u"SINIF ORTALAMA NETLERİ LİSTESİ ( DERSİ SIRSASINDA)"_s);
}

TEST_F(KarsilastirmaRaporlari, NetListMembersPrintTheirOwnSubjectCount)
{
    sinav();
    const struct
    {
        int n;
        const char16_t *ad;
    } uyeler[] = {{4, u"arMukayeseliListeYGS"},
                  {11, u"arMukayeseliListeLYS"},
                  {10, u"arMukayeseliListeYGSDers"},
                  {14, u"arMukayeseliListeLYSDers"}};
    for (const auto &u : uyeler) {
        QStringList adlar;
        for (int k = 1; k <= 15; ++k)
            adlar.append(k == 5 ? QString() : u"D"_s + QString::number(k));
        SpreadModel g;
        SO::SonucIzgarasiniHazirla(g, SO::Tur::Net, adlar);
        g.SetMaxRows(1);
        g.SetText(1, 7, u"Genel"_s);
        const arMukayeseliListe::Girdi girdi{g, u"D1"_s};
        std::unique_ptr<Report> rapor;
        switch (u.n) {
        case 4: rapor = std::make_unique<arMukayeseliListeYGS>(girdi); break;
        case 11: rapor = std::make_unique<arMukayeseliListeLYS>(girdi); break;
        case 10: rapor = std::make_unique<arMukayeseliListeYGSDers>(girdi); break;
        default: rapor = std::make_unique<arMukayeseliListeLYSDers>(girdi); break;
        }
        EXPECT_EQ(rapor->name(), QString::fromUtf16(u.ad));
        ASSERT_TRUE(rapor->run());
        const ReportPage &p = rapor->pages().pages[0];
        EXPECT_NE(p.item(u"LblDers"_s + QString::number(u.n)), nullptr) << u.n;
        EXPECT_EQ(p.item(u"LblDers"_s + QString::number(u.n + 1)), nullptr) << u.n;
        if (u.n >= 5) {
            EXPECT_EQ(p.item(u"LblDers5"_s)->text, QString()) << u.n;
        }
        if (u.n == 10) {
            EXPECT_EQ(p.item(u"LblDers6"_s)->text, u"D6"_s);
            expectMatchesReference(rapor->pages(), u"arMukayeseliListeYGSDers"_s);
        }
    }
}

// A subject name that wraps over its average and rank makes the heading row as tall as its
// lines: none runs under the rule, the captions below move down with the class and rank
// columns' captions, and the list starts below them, in every member.
TEST_F(KarsilastirmaRaporlari, NetListHeadingGrowsWithAWrappedSubjectName)
{
    sinav();
    const QString uzun = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    for (int n : {4, 11, 10, 14}) {
        SCOPED_TRACE(n);
        QStringList adlar;
        for (int k = 1; k <= 15; ++k)
            adlar.append(k == 2 ? uzun : u"Temel Matematik"_s);
        SpreadModel g;
        SO::SonucIzgarasiniHazirla(g, SO::Tur::Net, adlar);
        g.SetMaxRows(2);
        g.SetText(1, 7, u"11A"_s);
        g.SetText(2, 7, u"Genel"_s);
        const arMukayeseliListe::Girdi girdi{g, u"Temel Matematik"_s};
        std::unique_ptr<Report> rapor;
        switch (n) {
        case 4: rapor = std::make_unique<arMukayeseliListeYGS>(girdi); break;
        case 11: rapor = std::make_unique<arMukayeseliListeLYS>(girdi); break;
        case 10: rapor = std::make_unique<arMukayeseliListeYGSDers>(girdi); break;
        default: rapor = std::make_unique<arMukayeseliListeLYSDers>(girdi); break;
        }
        ASSERT_TRUE(rapor->run());
        EXPECT_EQ(kesikMetinler(rapor->pages(), u"PageHeader"_s, false), QStringList());
        const ReportPage &p = rapor->pages().pages[0];
        EXPECT_EQ(p.item(u"LblDers2"_s)->text, uzun);
        const QRectF ders = p.item(u"LblDers2"_s)->rect;
        EXPECT_EQ(p.item(u"LblDers1"_s)->rect.bottom(), ders.bottom());
        for (const char *alt : {"LblOrta1", "LblSiraBaslik2"})
            EXPECT_EQ(p.item(QString::fromLatin1(alt))->rect.top(), ders.bottom()) << alt;
        const QRectF orta = p.item(u"LblOrta2"_s)->rect;
        EXPECT_EQ(p.item(u"LblSira"_s)->rect.bottom(), orta.bottom());
        EXPECT_EQ(p.item(u"LblSinif"_s)->rect.bottom(), orta.bottom());
        EXPECT_GE(p.itemsNamed(u"FldSinif"_s).value(0)->rect.top(), orta.bottom());
    }
}

TEST_F(KarsilastirmaRaporlari, ThresholdListInGridOrderWithTheBoxText)
{
    sinav();
    SpreadModel g;
    SinifKarsilastirma::SonucIzgarasiniHazirla(
        g, {u"YGS-1"_s, u"YGS-2"_s, u"YGS-3"_s, u"YGS-4"_s, u"YGS-5"_s, u"YGS-6"_s});
    const struct
    {
        const char16_t *sinif;
        int kisi, sayi;
    } satirlar[] = {{u"12B", 3, 2}, {u"12A", 4, 2}, {u"11A", 9, 0}};
    g.SetMaxRows(3);
    for (int r = 1; r <= 3; ++r) {
        g.SetText(r, 1, QString::fromUtf16(satirlar[r - 1].sinif));
        g.SetText(r, 2, satirlar[r - 1].kisi);
        for (int c = 3; c <= 8; ++c)
            g.SetText(r, c, satirlar[r - 1].sayi);
    }
    arSinifKarsilastirmaPuanYGS rapor({g, u"250.500"_s});
    ASSERT_TRUE(rapor.run());
    const ReportPage &p = rapor.pages().pages[0];
    EXPECT_EQ(p.item(u"FldBaslik"_s)->text,
              u"SINIFLARDA PUAN TÜRÜNE GÖRE 250.500 PUAN BARAJINI GEÇEN ÖĞRENCİ SAYILARI"_s);
    EXPECT_EQ(metinler(rapor.pages(), u"FldSira"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(metinler(rapor.pages(), u"FldSinif"_s), (QStringList{u"12B"_s, u"12A"_s, u"11A"_s}));
    EXPECT_EQ(p.item(u"LblPuan6"_s)->text, u"YGS-6"_s);
    expectMatchesReference(rapor.pages(), u"arSinifKarsilastirmaPuanYGS"_s);

    // LYS: twelve score columns, the twelfth heading named Label48.
    QStringList adlar;
    for (int k = 7; k <= 18; ++k)
        adlar.append(u"T"_s + QString::number(k));
    SinifKarsilastirma::SonucIzgarasiniHazirla(g, adlar);
    g.SetMaxRows(1);
    g.SetText(1, 1, u"12A"_s);
    g.SetText(1, 14, 5);
    arSinifKarsilastirmaPuanLYS lys({g, u"300.000"_s});
    ASSERT_TRUE(lys.run());
    const ReportPage &l = lys.pages().pages[0];
    EXPECT_EQ(l.item(u"Label48"_s)->text, u"T18"_s);
    EXPECT_EQ(l.item(u"LblPuan11"_s)->text, u"T17"_s);
    EXPECT_EQ(l.item(u"FldPuan12"_s)->text, u"5"_s);
    EXPECT_EQ(lys.control(u"FldPuan12"_s)->left, 2525 + 650 * 11);
    EXPECT_EQ(lys.control(u"FldPuan12"_s)->width, 645);
    expectMatchesReference(lys.pages(), u"arSinifKarsilastirmaPuanLYS"_s);
}

namespace {

// The net list's grid as the window lays it out for the exam's subjects (core/SinavDersleri),
// with two classes and the overall row: long class names, a negative net and two-digit ranks.
void sinavinIzgarasi(Db &db, int sinavTuru, bool dersler, SpreadModel &g)
{
    QList<int> ids;
    ASSERT_TRUE(SO::SinavinDersIDleri(db, sinavTuru, dersler, ids));
    QList<SO::Kalem> liste;
    ASSERT_TRUE(SO::DersleriOku(db, sinavTuru, dersler, liste));
    SO::SonucIzgarasiniHazirla(g, SO::Tur::Net, SO::KalemAdlari(ids, liste));
    g.SetMaxRows(3);
    const QStringList siniflar = {u"12 - Sayısal A"_s, u"12 - Eşit Ağırlık B"_s, u"Genel"_s};
    for (int r = 1; r <= 3; ++r) {
        g.SetText(r, SO::SutunSinif, siniflar[r - 1]);
        for (int k = 1; k <= ids.size(); ++k) {
            g.SetText(r, SO::OrtaKolonu(SO::Tur::Net, k), r == 2 ? u"-12.75"_s : u"38.25"_s);
            if (r < 3)
                g.SetText(r, SO::SiraKolonu(SO::Tur::Net, k), r == 1 ? u"10"_s : u"11"_s);
        }
    }
}

} // namespace

class NetListesiSinavdaTest : public KarsilastirmaTest
{
};

// Printed from the exam's own grid, each member prints a block for each subject the exam has
// and none for a place it lacks (YGS 204, LYS 1404): no heading, no "O.Net" or "Sr" caption, no
// framed cells. The blocks share the member's width. Every subject name, caption, class name and
// figure prints whole in its cell: "Matematik" and "O.Net" in the narrow LYS columns, "Türk Dili
// ve Edebiyatı" within its heading row.
TEST_F(NetListesiSinavdaTest, OnlyTheExamsSubjectsPrintAndEveryTextWhole)
{
    sinav();
    const struct
    {
        int tur;
        bool dersler;
        int bloklar, genislik;
        const char *referans;
    } durumlar[] = {{1, false, 4, 10350, nullptr},
                    {2, false, 11, 10350, nullptr},
                    {1, true, 9, 11300, nullptr},
                    {2, true, 13, 11000, "arMukayeseliListeLYSDers"}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.tur * 10 + d.dersler);
        SpreadModel g;
        sinavinIzgarasi(*db, d.tur, d.dersler, g);
        ASSERT_EQ(g.MaxCols(), SO::SiraKolonu(SO::Tur::Net, d.bloklar));
        const arMukayeseliListe::Girdi girdi{g, g.GetText(0, SO::OrtaKolonu(SO::Tur::Net, 1))};
        const std::unique_ptr<Report> rapor = netListesi(d.tur, d.dersler, girdi);
        ASSERT_TRUE(rapor->run());
        const ReportPage &p = rapor->pages().pages[0];
        const QString son = QString::number(d.bloklar);
        const QString fazla = QString::number(d.bloklar + 1);
        for (const QString &ad :
             {u"LblDers"_s, u"LblOrta"_s, u"LblSiraBaslik"_s, u"FldOrta"_s, u"FldSira"_s}) {
            EXPECT_FALSE(p.itemsNamed(ad + son).isEmpty()) << ad.toStdString();
            EXPECT_TRUE(p.itemsNamed(ad + fazla).isEmpty()) << ad.toStdString();
        }
        for (int k = 1; k <= d.bloklar; ++k)
            EXPECT_EQ(p.item(u"LblDers"_s + QString::number(k))->text,
                      g.GetText(0, SO::OrtaKolonu(SO::Tur::Net, k)));
        // The last block ends where the member's places end; each block starts where the heading
        // before it ends.
        const double sol = rapor->pageSettings.leftMargin;
        EXPECT_EQ(p.item(u"LblSiraBaslik"_s + son)->rect.right(), sol + d.genislik);
        EXPECT_EQ(p.item(u"LblDers"_s + son)->rect.right(), sol + d.genislik);
        for (int k = 2; k <= d.bloklar; ++k)
            EXPECT_EQ(p.item(u"LblOrta"_s + QString::number(k))->rect.left(),
                      p.item(u"LblDers"_s + QString::number(k - 1))->rect.right())
                << k;
        for (const QString &bant : {u"PageHeader"_s, u"Detail"_s}) {
            const QStringList kesik =
                kesikMetinler(rapor->pages(), bant, false) + tasanMetinler(rapor->pages(), bant);
            EXPECT_TRUE(kesik.isEmpty()) << kesik.join(u'\n').toStdString();
        }
        if (d.referans)
            expectMatchesReference(rapor->pages(), QString::fromLatin1(d.referans));
    }
}

// The score and threshold lists of the same family print every text whole as well: a long class
// name, and the LYS averages ("313.456") in their narrow columns, print smaller, row by row.
TEST_F(NetListesiSinavdaTest, ScoreAndThresholdListsPrintEveryTextWhole)
{
    sinav();
    const auto butun = [](const PageModel &m, const QStringList &bantlar) {
        QStringList kesik;
        for (const QString &bant : bantlar)
            kesik += kesikMetinler(m, bant, false) + tasanMetinler(m, bant);
        return kesik;
    };
    for (int tur : {1, 2}) {
        SCOPED_TRACE(tur);
        QList<SO::Kalem> liste;
        ASSERT_TRUE(SO::PuanTurleriniOku(*db, tur, liste));
        const QStringList adlar = SO::KalemAdlari(SO::PuanTipIDleri(tur), liste);
        SpreadModel g;
        QList<QStringList> satirlar;
        for (const QString &blok : adlar.mid(0, 2)) {
            satirlar.append({u"12 - Eşit Ağırlık B"_s, blok, u"312.456"_s, u"10"_s});
            satirlar.append({u"12 - Sayısal A"_s, blok, u"298.5"_s, u"11"_s});
            satirlar.append({u"Genel"_s, blok, u"305.4"_s, u""_s});
        }
        puanIzgarasi(g, int(adlar.size()), satirlar);
        const arMukayeseliPuanListesi::Girdi puanGirdisi{g, adlar, false};
        std::unique_ptr<Report> puanlar;
        if (tur == 1)
            puanlar = std::make_unique<arMukayeseliPuanListesiYGS>(puanGirdisi);
        else
            puanlar = std::make_unique<arMukayeseliPuanListesiLYS>(puanGirdisi);
        ASSERT_TRUE(puanlar->run());
        const QStringList kesik = butun(puanlar->pages(), {u"PageHeader"_s, u"GHPuanTuru"_s, u"Detail"_s});
        EXPECT_TRUE(kesik.isEmpty()) << kesik.join(u'\n').toStdString();

        SpreadModel e;
        SinifKarsilastirma::SonucIzgarasiniHazirla(e, adlar);
        e.SetMaxRows(1);
        e.SetText(1, 1, u"12 - Eşit Ağırlık B"_s);
        for (int c = 2; c < 3 + adlar.size(); ++c)
            e.SetText(1, c, 1234);
        const arSinifKarsilastirmaPuan::Girdi esikGirdisi{e, u"250.500"_s};
        std::unique_ptr<Report> esik;
        if (tur == 1)
            esik = std::make_unique<arSinifKarsilastirmaPuanYGS>(esikGirdisi);
        else
            esik = std::make_unique<arSinifKarsilastirmaPuanLYS>(esikGirdisi);
        ASSERT_TRUE(esik->run());
        const QStringList esikKesik = butun(esik->pages(), {u"PageHeader"_s, u"Detail"_s});
        EXPECT_TRUE(esikKesik.isEmpty()) << esikKesik.join(u'\n').toStdString();
    }
}

namespace {

// The threshold print with the longest class a school stores: "MEZUNAKŞAMGRUBU" printed at
// about 4 pt, three sizes in one column, while each score column had room for far more than its
// two digits. Now the columns share the line by their texts and nothing is cut, runs into
// another text or prints under the smallest size.
TEST_F(KarsilastirmaRaporlari, ThresholdListPrintsTheLongestClassWhole)
{
    sinav();
    SpreadModel g;
    SinifKarsilastirma::SonucIzgarasiniHazirla(
        g, {u"YGS-1"_s, u"YGS-2"_s, u"YGS-3"_s, u"YGS-4"_s, u"YGS-5"_s, u"YGS-6"_s});
    const QStringList siniflar{u"MEZUNAKŞAMGRUBU"_s, u"10ANADOLUFEN"_s, u"12FEN-A"_s};
    g.SetMaxRows(3);
    for (int r = 1; r <= 3; ++r) {
        g.SetText(r, 1, siniflar[r - 1]);
        g.SetText(r, 2, u"1234"_s);
        for (int c = 3; c <= 8; ++c)
            g.SetText(r, c, u"12"_s);
    }
    arSinifKarsilastirmaPuanYGS rapor({g, u"250.500"_s});
    ASSERT_TRUE(rapor.run());
    const QStringList hatalar = yazimHatalari(rapor.pages());
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
    // One size in the class column, the designed one.
    for (const PageItem *s : rapor.pages().pages[0].itemsNamed(u"FldSinif"_s))
        EXPECT_EQ(s->style().font.size, 8) << s->text.toStdString();
}

} // namespace

// Every member of the class average net list ("Testler" and "Dersler", YGS and LYS) with the
// longest class a school stores and one-digit ranks: the class printed smaller (and, beside the
// four YGS tests, wrapped) beside a "Sıra" column with room for far more than its digit. Now the
// list's columns share the line by the grid's texts: the class prints whole, in the designed size,
// and nothing is cut, runs into another text or prints under the smallest size.
TEST_F(NetListesiSinavdaTest, NetListPrintsTheLongestClassWholeInTheDesignedSize)
{
    sinav();
    const struct
    {
        int tur;
        bool dersler;
        double boyut;
    } durumlar[] = {{1, false, 8}, {2, false, 6.5}, {1, true, 6.5}, {2, true, 6.5}};
    for (const auto &d : durumlar) {
        SCOPED_TRACE(d.tur * 10 + d.dersler);
        SpreadModel g;
        sinavinIzgarasi(*db, d.tur, d.dersler, g);
        const QStringList siniflar = {u"MEZUNAKŞAMGRUBU"_s, u"10ANADOLUFEN"_s, u"Genel"_s};
        for (int r = 1; r <= 3; ++r) {
            g.SetText(r, SO::SutunSinif, siniflar[r - 1]);
            for (int k = 1; r < 3 && SO::SiraKolonu(SO::Tur::Net, k) <= g.MaxCols(); ++k)
                g.SetText(r, SO::SiraKolonu(SO::Tur::Net, k), QString::number(r));
        }
        const arMukayeseliListe::Girdi girdi{g, g.GetText(0, SO::OrtaKolonu(SO::Tur::Net, 1))};
        const std::unique_ptr<Report> rapor = netListesi(d.tur, d.dersler, girdi);
        ASSERT_TRUE(rapor->run());
        const QStringList hatalar = yazimHatalari(rapor->pages());
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
        const QList<const PageItem *> sinif = rapor->pages().pages.value(0).itemsNamed(u"FldSinif"_s);
        ASSERT_EQ(sinif.size(), 3);
        for (const PageItem *s : sinif) {
            EXPECT_EQ(s->style().font.size, d.boyut) << s->text.toStdString();
            EXPECT_FALSE(s->text.contains(u'\n')) << s->text.toStdString();
        }
    }
}

namespace {

// Every comparison list beside the threshold print with the longest class a school stores and
// the widest figures, from the exam's own grids: no text is cut, none runs into another, none
// prints smaller than a report ever prints, and the class is not broken within a word (it printed
// "MEZUNAKŞAMG" over "RUBU" at 6 pt while the average columns had room: the columns did not know
// the grid's texts).
TEST_F(NetListesiSinavdaTest, EveryComparisonListPrintsTheLongestClassWhole)
{
    sinav();
    const QString uzunSinif = u"MEZUNAKŞAMGRUBU"_s;
    const auto netler = [&](int tur, bool dersler) {
        auto g = std::make_shared<SpreadModel>();
        sinavinIzgarasi(*db, tur, dersler, *g);
        g->SetText(1, SO::SutunSinif, uzunSinif);
        for (int k = 1; SO::SiraKolonu(SO::Tur::Net, k) <= g->MaxCols(); ++k)
            for (int r = 1; r <= 2; ++r) {
                g->SetText(r, SO::OrtaKolonu(SO::Tur::Net, k), u"-119.25"_s);
                g->SetText(r, SO::SiraKolonu(SO::Tur::Net, k), u"99"_s);
            }
        return g;
    };
    const auto puanlar = [&](int tur, QStringList &adlar) {
        QList<SO::Kalem> liste;
        EXPECT_TRUE(SO::PuanTurleriniOku(*db, tur, liste));
        adlar = SO::KalemAdlari(SO::PuanTipIDleri(tur), liste);
        auto g = std::make_shared<SpreadModel>();
        QList<QStringList> satirlar;
        for (const QString &blok : adlar.mid(0, 2)) {
            satirlar.append({uzunSinif, blok, u"499.999"_s, u"99"_s});
            satirlar.append({u"10ANADOLUFEN"_s, blok, u"0"_s, u"98"_s});
            satirlar.append({u"Genel"_s, blok, u"499.999"_s, u""_s});
        }
        puanIzgarasi(*g, int(adlar.size()), satirlar);
        return g;
    };
    QStringList ygsAdlari, lysAdlari;
    const auto ygsNet = netler(1, false), lysNet = netler(2, false);
    const auto ygsDers = netler(1, true), lysDers = netler(2, true);
    const auto ygsPuan = puanlar(1, ygsAdlari), lysPuan = puanlar(2, lysAdlari);
    const auto ilk = [](const SpreadModel &g) { return g.GetText(0, SO::OrtaKolonu(SO::Tur::Net, 1)); };
    const std::pair<const char *, std::function<std::unique_ptr<Report>()>> listeler[] = {
        {"arMukayeseliListeYGS",
         [&] {
             return netListesi(1, false, {*ygsNet, ilk(*ygsNet)});
         }},
        {"arMukayeseliListeLYS",
         [&] {
             return netListesi(2, false, {*lysNet, ilk(*lysNet)});
         }},
        {"arMukayeseliListeYGSDers",
         [&] {
             return netListesi(1, true, {*ygsDers, ilk(*ygsDers)});
         }},
        {"arMukayeseliListeLYSDers",
         [&] {
             return netListesi(2, true, {*lysDers, ilk(*lysDers)});
         }},
        {"arMukayeseliPuanListesiYGS",
         [&] {
             return std::make_unique<arMukayeseliPuanListesiYGS>(
                 arMukayeseliPuanListesi::Girdi{*ygsPuan, ygsAdlari, false});
         }},
        {"arMukayeseliPuanListesiLYS",
         [&] {
             return std::make_unique<arMukayeseliPuanListesiLYS>(
                 arMukayeseliPuanListesi::Girdi{*lysPuan, lysAdlari, false});
         }},
    };
    for (const auto &[ad, yap] : listeler) {
        SCOPED_TRACE(ad);
        const std::unique_ptr<Report> r = yap();
        ASSERT_TRUE(r->run());
        ASSERT_GE(r->pages().count(), 1);
        const QStringList hatalar = yazimHatalari(r->pages()) + bolunmusAdlar(r->pages(), {uzunSinif});
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
    }
}

} // namespace
