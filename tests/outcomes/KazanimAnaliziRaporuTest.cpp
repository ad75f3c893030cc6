// The outcome analysis report: groups on new pages numbered from 1, the class line per row,
// equal line heights and the page model of a student and a class page.

#include "ExamFixture.h"
#include "outcomes/KazanimAnalizi.h"
#include "outcomes/arKazanimAnaliziGenel.h"
#include "core/Globals.h"
#include "reportengine/ReportFit.h"
#include "reportengine/ReportFonts.h"
#include "KagittakiSatirlar.h"
#include "KesikMetinler.h"
#include "ReferenceFile.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class KazanimAnaliziRaporu : public CommonDbTest
{
protected:
    void SetUp() override
    {
        CommonDbTest::SetUp();
        gKurumAd = u"Örnek Dershane"_s;
        gSinavAd = u"YGS Deneme 3"_s;
        gSinavTarih = QDate(2026, 11, 8);
    }

    static QStringList satir(const QString &ders, const QString &dersID, const QString &kazanim,
                             const QString &sinif, const QString &tur, const QString &bilgi = {})
    {
        return {ders, u"1,2"_s, u"-"_s, kazanim, u"3"_s, u"1"_s, u"75.00"_s, dersID, sinif, tur, bilgi};
    }
    // The texts of one control on every page.
    static QStringList sayfalarda(const Report &r, const QString &ad)
    {
        QStringList l;
        for (const ReportPage &p : r.pages().pages) {
            const PageItem *i = p.item(ad);
            l.append(i ? i->text : u"<yok>"_s);
        }
        return l;
    }
};

TEST_F(KazanimAnaliziRaporu, PooledPagesAndThePagePerSubjectOption)
{
    QList<QStringList> satirlar;
    for (int i = 1; i <= 60; ++i)
        satirlar.append(satir(u"Türkçe"_s, u"1"_s, u"Kazanım %1"_s.arg(i), {}, u"GENEL"_s));
    for (int i = 1; i <= 3; ++i)
        satirlar.append(satir(u"Tarih"_s, u"201"_s, u"Tarih %1"_s.arg(i), {}, u"GENEL"_s));

    arKazanimAnaliziGenel tek(satirlar, {u"12A"_s}, 2, false);
    ASSERT_TRUE(tek.run());
    ASSERT_EQ(tek.pages().count(), 2);
    EXPECT_EQ(sayfalarda(tek, u"fldSayfa"_s), (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(sayfalarda(tek, u"FldSinif"_s), (QStringList{u"(12A Sınıfı)"_s, u"(12A Sınıfı)"_s}));
    // The heading block with the column captions is printed again on the group's next page.
    EXPECT_EQ(sayfalarda(tek, u"Label8"_s), (QStringList{u"Yanlış +  Boş"_s, u"Yanlış +  Boş"_s}));
    EXPECT_EQ(sayfalarda(tek, u"FldBaslik"_s).value(1), u"SINAV KAZANIM ANALİZİ"_s);

    arKazanimAnaliziGenel dersBasi(satirlar, {u"12A"_s, u"12B"_s}, 2, true);
    ASSERT_TRUE(dersBasi.run());
    ASSERT_EQ(dersBasi.pages().count(), 3);
    EXPECT_EQ(sayfalarda(dersBasi, u"fldSayfa"_s), (QStringList{u"1"_s, u"2"_s, u"1"_s}));
    EXPECT_EQ(sayfalarda(dersBasi, u"FldSinif"_s).value(2), u"(Tüm Sınıflar)"_s);
    EXPECT_EQ(dersBasi.pages().pages[2].itemsNamed(u"FldDersAdi"_s).size(), 3);
}

TEST_F(KazanimAnaliziRaporu, StudentAndClassPagesWithEqualLineHeights)
{
    const QString bilgi = u"Numara : 15  Adı Soyadı : Ali Veli  Sınıf : 12A"_s;
    const QString uzun = u"Bir metnin ana düşüncesini, yardımcı düşüncelerini ve konusunu belirler; metinde "
                         u"anlatılanları kendi cümleleriyle özetler ve metne uygun başlıklar önerir."_s;
    const QList<QStringList> satirlar{
        satir(u"Türkçe"_s, u"1"_s, uzun, u"17"_s, u"OGRENCI"_s, bilgi),
        satir(u"Türkçe"_s, u"1"_s, u"Kısa"_s, u"17"_s, u"OGRENCI"_s, bilgi),
        satir(u"Türkçe"_s, u"1"_s, u"Kısa"_s, u"12B"_s, u"SINIF"_s),
    };
    arKazanimAnaliziGenel rapor(satirlar, {u"12A"_s, u"12B"_s}, 2, false);
    ASSERT_TRUE(rapor.run());
    ASSERT_EQ(rapor.pages().count(), 2);
    const PageItem *ogrenci = rapor.pages().pages[0].item(u"FldSinif"_s);
    EXPECT_EQ(ogrenci->text, u" "_s + bilgi);
    EXPECT_EQ(ogrenci->style().alignment, TextAlign::Left);
    const PageItem *sinif = rapor.pages().pages[1].item(u"FldSinif"_s);
    EXPECT_EQ(sinif->text, u"SINIF : 12B"_s);
    EXPECT_EQ(sinif->style().alignment, TextAlign::Center);

    // The long outcome makes its whole line taller, every cell alike.
    const ReportPage &p = rapor.pages().pages[0];
    const double h = p.itemsNamed(u"FldKazanim"_s).first()->rect.height();
    EXPECT_GT(h, 240);
    for (const char16_t *ad :
         {u"FldDersAdi", u"FldSoruNo", u"FldKonuAdi", u"FldDogru", u"FldYanlisBos", u"FldDogruYuzde"})
        EXPECT_EQ(p.itemsNamed(QString::fromUtf16(ad)).first()->rect.height(), h)
            << QString::fromUtf16(ad).toStdString();
    EXPECT_EQ(p.itemsNamed(u"FldKazanim"_s).value(1)->rect.height(), 240);
    expectMatchesReference(rapor.pages(), u"arKazanimAnaliziGenel"_s);
}

// A wrapped outcome prints whole inside its row: the lines the page draws in the cell's room
// (the cell less its distance from the side rules) end above the row's bottom rule, with the half
// of that rule that lies inside the row to spare, whatever the text's length and the cell.
TEST_F(KazanimAnaliziRaporu, AWrappedOutcomeEndsAboveItsRowsRule)
{
    const QString bas =
        u"Gerçek sayılarda aralık kavramını açıklar, sayı doğrusunda gösterir ve aralıklar "
        u"arasında kesişim ve birleşim işlemlerini yaparak sonucu sayı doğrusunda ifade eder"_s;
    QList<QStringList> satirlar;
    // Lengths around each line break of the column, so that a last word that fits the whole
    // width but not the room the text is drawn in is met.
    for (int n = 60; n <= bas.size(); ++n)
        satirlar.append(
            satir(u"Temel Matematik"_s, u"3"_s, bas.left(n) + u" (ağ, yüz, çığ)"_s, {}, u"GENEL"_s));
    arKazanimAnaliziGenel rapor(satirlar, {u"12A"_s}, 1, false);
    ASSERT_TRUE(rapor.run());
    int olculen = 0;
    for (const ReportPage &p : rapor.pages().pages) {
        for (const PageItem &it : p.items) {
            if (it.kind != PageItem::Text || it.style().section != u"Detail" || it.text.isEmpty())
                continue;
            ++olculen;
            const QRectF oda = ReportFit::textRoom(it);
            const QRectF metin = ReportFonts::metrics(it.style().font)
                                     .boundingRect(QRectF(oda.left(), oda.top(), oda.width(), 1e7),
                                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, it.text);
            EXPECT_LE(metin.bottom() + it.style().border.weight / 2, it.rect.bottom() + 0.5)
                << it.style().name.toStdString() << ": " << it.text.toStdString();
        }
    }
    EXPECT_GT(olculen, 7 * 20);
}

// Every page kind of the outcome analysis with the longest names a school stores: the pooled
// page of many classes of fifteen letters, a class page, a student page of a student of two given
// names and a long surname; a subject and a topic of sixty letters, a long outcome, a question
// list, the topic and the outcome opening with marked capitals. No text is cut, none runs into
// another, none prints smaller than a report ever prints, no name is broken within a word, and
// every text of a line stands on its baseline, on paper too: the question list of nine lines
// filling its row stood 0.57 pt above the outcome and the figures its marks moved down.
TEST_F(KazanimAnaliziRaporu, EveryPageKindPrintsTheLongestNamesWhole)
{
    const QString uzunSinif = u"MEZUNAKŞAMGRUBU"_s;
    const QString uzunDers = u"Sosyal Bilimler: Tarih, Coğrafya, Felsefe ve Din Kültürü"_s;
    const QString uzunKonu = u"Üslü İfadelerde Anlam, Ana Düşünce, Yardımcı Düşünce ve Anlatımı"_s;
    const QString kazanim = u"İki metnin ana düşüncesini, yardımcı düşüncelerini ve konusunu belirler; "
                            u"metinde anlatılanları kendi cümleleriyle özetler."_s;
    const QString bilgi =
        u"Numara : 123456  Adı Soyadı : MUHAMMED ABDÜLKADİR YILDIRIMOĞLU  Sınıf : "_s + uzunSinif;
    QStringList siniflar;
    for (int i = 0; i < 12; ++i)
        siniflar << uzunSinif;
    const struct
    {
        const char *ad;
        const char16_t *tur;
        QString sinif, bilgi;
    } sayfalar[] = {{"GENEL", u"GENEL", {}, {}},
                    {"SINIF", u"SINIF", uzunSinif, {}},
                    {"OGRENCI", u"OGRENCI", u"12345"_s, bilgi}};
    for (const auto &s : sayfalar) {
        SCOPED_TRACE(s.ad);
        QStringList uzun = satir(uzunDers, u"1"_s, kazanim, s.sinif, QString::fromUtf16(s.tur), s.bilgi);
        uzun[1] = u"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30"_s;
        uzun[2] = uzunKonu;
        uzun[4] = u"120"_s;
        uzun[5] = u"119"_s;
        uzun[6] = u"100.00"_s;
        arKazanimAnaliziGenel r(
            {uzun, satir(uzunDers, u"1"_s, u"Kısa"_s, s.sinif, QString::fromUtf16(s.tur), s.bilgi)}, siniflar,
            2, false);
        ASSERT_TRUE(r.run());
        ASSERT_GE(r.pages().count(), 1);
        const QStringList hatalar =
            yazimHatalari(r.pages())
            + bolunmusAdlar(r.pages(), {uzunSinif, u"MUHAMMED"_s, u"ABDÜLKADİR"_s, u"YILDIRIMOĞLU"_s});
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
        // On paper a wrapped text's first line stands level with the figures of its row.
        const KagittakiSatirlar kagit = kagittakiSatirlar(r.pages());
        EXPECT_GE(kagit.sarilanlar, 1);
        EXPECT_TRUE(kagit.kayanlar.isEmpty()) << kagit.kayanlar.join(u'\n').toStdString();
    }
}

} // namespace
