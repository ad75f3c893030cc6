#include "KarneFixture.h"

#include "KesikMetinler.h"
#include "MsgBoxScript.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "cards/KarneTasarimlari.h"
#include "cards/arSinavKarneDuz.h"
#include "cards/arSinavKarneDuzKonulu.h"
#include "cards/arSinavKarneDuzKonuluDersRenkli.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const PageItem *ilk(const Report &r, const QString &alan)
{
    for (const ReportPage &p : r.pages().pages)
        if (const PageItem *it = p.item(alan))
            return it;
    return nullptr;
}

} // namespace

class KarneRaporuTest : public KarneTest
{
protected:
    // Students 101, 102, 103 of class 10A, each with a Türkçe row.
    QList<int> ucOgrenci()
    {
        anahtar(1, 1, QString(40, u'A'));
        QList<int> ids;
        for (int n = 101; n <= 103; ++n) {
            ids.append(ogrenci(n, u"Ad"_s, u"Soyad"_s, u"10"_s, u"A"_s));
            cevap(ids.back(), 1, 1, QString(40, u'A'), 40, 0, 0, 40.0, 100.0);
        }
        m_kaynak.sinifSatiri(u"10"_s, u"A"_s, u"3"_s);
        return ids;
    }
};

// Only a tick of exactly "1" prints, in grid order; the id is the number at the start of column 7.
TEST_F(KarneRaporuTest, TickedRowsMakeOneCardEachInGridOrder)
{
    const QList<int> ids = ucOgrenci();
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(ids[2]) + u" x"_s);
    m_kaynak.ogrenciSatiri(u"0"_s, QString::number(ids[0]));
    m_kaynak.ogrenciSatiri({}, QString::number(ids[0]));
    m_kaynak.ogrenciSatiri(u"1 "_s, QString::number(ids[0]));
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(ids[1]));

    arSinavKarneDuzKonulu r(m_kaynak);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(metinler(r, u"FldNumarasi"_s), (QStringList{u"103"_s, u"102"_s}));
    EXPECT_EQ(kartSayfalari(r), (QList<int>{1, 2})); // one card per page
    EXPECT_EQ(r.tag, u"Sınav Sonuç Belgesi - Konu Analizli"_s);
    EXPECT_EQ(r.pageSettings.paperSize, 9);
    EXPECT_EQ(r.pageSettings.orientation, PageOrientation::Portrait);
    const QList<std::pair<QString, QString>> bas = {{u"FldKurumAdi"_s, u"Deneme Dershanesi"_s},
                                                    {u"FldSinavAdi"_s, u"Deneme"_s},
                                                    {u"FldSinavNo"_s, u"1"_s},
                                                    {u"FldSinavTarihi"_s, u"01.10.2011"_s},
                                                    {u"FldSoruT"_s, u"160"_s},
                                                    {u"FldPuanAdi1"_s, u"YGS-1"_s}};
    for (const auto &[alan, metin] : bas)
        EXPECT_EQ(metinler(r, alan).value(1), metin) << alan.toStdString();

    const SahteKaynak hicSatir;
    arSinavKarneDuzKonulu bos(hicSatir);
    ASSERT_TRUE(bos.run());
    EXPECT_TRUE(metinler(bos, u"FldNumarasi"_s).isEmpty());
}

// Plain card: two cards share a page with 5 mm margins; the third moves whole to page 2. The
// option is read when the report object is set up.
TEST_F(KarneRaporuTest, PageOptionOfThePlainCard)
{
    for (int id : ucOgrenci())
        m_kaynak.ogrenciSatiri(u"1"_s, QString::number(id));

    m_kaynak.sayfadaBir = false;
    auto iki = std::make_unique<arSinavKarneDuz>(m_kaynak);
    ASSERT_TRUE(iki->run());
    EXPECT_EQ(kartSayfalari(*iki), (QList<int>{1, 1, 2}));
    ASSERT_EQ(iki->pages().count(), 2);
    EXPECT_EQ(iki->pages().pages[1].itemsNamed(u"FldDogruT"_s).size(), 1); // the third card's body
    EXPECT_EQ(iki->tag, u"Sınav Sonuç Belgesi"_s);

    m_kaynak.sayfadaBir = true;
    ASSERT_TRUE(iki->run()); // the same object keeps the option of its set-up
    EXPECT_EQ(kartSayfalari(*iki), (QList<int>{1, 1, 2}));

    arSinavKarneDuz bir(m_kaynak); // the next print
    ASSERT_TRUE(bir.run());
    EXPECT_EQ(kartSayfalari(bir), (QList<int>{1, 2, 3}));
}

// The register gives a fresh designer of the asked name, and nothing for a name nobody gave.
TEST_F(KarneRaporuTest, DesignersAreFoundByTheirObjectName)
{
    Karne::kartTasarimlariniKaydet();
    const Karne::TasarimUretici yap = Karne::tasarim(u"arSinavKarneDuzKonulu"_s);
    ASSERT_TRUE(yap);
    const std::unique_ptr<KarneRaporu> bir = yap(m_kaynak);
    const std::unique_ptr<KarneRaporu> iki = yap(m_kaynak);
    ASSERT_TRUE(bir && iki);
    EXPECT_NE(bir.get(), iki.get());
    EXPECT_EQ(bir->name(), u"arSinavKarneDuzKonulu"_s);
    EXPECT_FALSE(Karne::tasarim(u"arSinavKarneYok"_s));
}

// A second run of one object keeps its structure; a new object reads the changed key.
TEST_F(KarneRaporuTest, EachPrintReadsTheStructureOnce)
{
    const int id = ucOgrenci().front();
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(id));
    arSinavKarneDuzKonulu r(m_kaynak);
    ASSERT_TRUE(r.run());
    ASSERT_TRUE(m_db->exec(u"UPDATE Sorular SET Cevap = 'B' WHERE DersID = 1 AND SiraNo = 1"_s));
    ASSERT_TRUE(r.run());
    EXPECT_TRUE(metinler(r, u"FldCevapAnah1"_s).value(0).startsWith(u"AAAA"_s));
    arSinavKarneDuzKonulu yeni(m_kaynak);
    ASSERT_TRUE(yeni.run());
    EXPECT_TRUE(metinler(yeni, u"FldCevapAnah1"_s).value(0).startsWith(u"BAAA"_s));
    EXPECT_EQ(metinler(yeni, u"FldOgrCevap1"_s).value(0).left(3), u"aAA"_s);
}

// An exam database that does not open: the opener's box, then a report without a card.
TEST_F(KarneRaporuTest, ExamDatabaseThatDoesNotOpenGivesNoCard)
{
    const int id = ucOgrenci().front();
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(id));
    m_db.reset();
    {
        QFile f(KorvenModule::SinavMDBYolu(m_sinavID, gYil));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    MsgBoxScript boxes;
    boxes.expect({});
    arSinavKarneDuzKonulu r(m_kaynak);
    r.run();
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_TRUE(metinler(r, u"FldNumarasi"_s).isEmpty());
}

// The coloured card: ten columns with their colours in the page model; column 7 has no subject.
TEST_F(KarneRaporuTest, ColouredCardPrintsItsColumnsInTheirColours)
{
    const int id = ucOgrenci().front();
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(id));
    arSinavKarneDuzKonuluDersRenkli r(m_kaynak);
    ASSERT_TRUE(r.run());
    ASSERT_EQ(r.pages().count(), 1);
    const ReportPage &p = r.pages().pages[0];
    for (int c = 1; c <= 10; ++c) {
        const QString n = QString::number(c);
        ASSERT_TRUE(p.item(u"FldSoru"_s + n)) << c;
        EXPECT_EQ(p.item(u"FldSoru"_s + n)->style().backColor, QColor(192, 192, 255)) << c;
        EXPECT_EQ(p.item(u"FldDogru"_s + n)->style().backColor, QColor(192, 255, 192)) << c;
        // The key band of 204, which the exam does not have, is left blank.
        if (c == 7)
            EXPECT_EQ(p.item(u"FldSolDers"_s + n), nullptr);
        else
            EXPECT_EQ(p.item(u"FldSolDers"_s + n)->style().backColor,
                      c % 2 ? QColor(160, 228, 248) : QColor(255, 192, 192));
    }
    EXPECT_EQ(p.item(u"FldBos1"_s)->style().backColor.alpha(), 0);
    EXPECT_EQ(p.item(u"FldUstDers7"_s)->text, QString());
    EXPECT_EQ(p.item(u"FldSoru7"_s)->text, QString());
    EXPECT_EQ(p.item(u"FldDogru7"_s)->text, QString());
    EXPECT_EQ(p.item(u"FldUstDers1"_s)->text, u"Türkçe"_s);
    EXPECT_EQ(p.item(u"FldDogru1"_s)->text, u"40"_s);
    EXPECT_EQ(p.item(u"FldCevapAnah1"_s)->style().font.family, u"Courier New"_s);
    EXPECT_EQ(r.name(), u"arSinavKarneDuzKonuluDersRenkli"_s);
}

// The topic sub-blocks end level with the first, which has the most lines.
TEST_F(KarneRaporuTest, TopicSubBlocksEndLevel)
{
    for (int m : {10, 180}) {
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Sorular"_s));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Konular"_s));
        soruSayisi(1, m);
        QList<int> konular;
        for (int i = 1; i <= m; ++i)
            konular.append(konu(1, u"K"_s + QString::number(i), u"Konu "_s + QString::number(i)));
        anahtar(1, 1, QString(m, u'A'), konular);
        SahteKaynak kaynak;
        const int id = ogrenci(m, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
        cevap(id, 1, 1, QString(m, u'A'));
        kaynak.ogrenciSatiri(u"1"_s, QString::number(id));
        arSinavKarneDuzKonulu r(kaynak);
        ASSERT_TRUE(r.run());
        ASSERT_EQ(r.pages().count(), 1) << m;
        for (const QString &alan : {u"FldKonuAdi"_s, u"FldKonuSoru"_s, u"FldKonuYuzde"_s}) {
            const PageItem *b1 = ilk(r, alan + u"1"_s);
            ASSERT_TRUE(b1);
            EXPECT_GE(b1->rect.height(), 8250);
            EXPECT_EQ(ilk(r, alan + u"2"_s)->rect.height(), b1->rect.height()) << m;
            EXPECT_EQ(ilk(r, alan + u"3"_s)->rect.height(), b1->rect.height()) << m;
        }
    }
}

// A topic name longer than its cell prints whole on every topic card: broken onto lines within
// the cell, and the counts beside it a line lower for each, so every topic's counts stand on its
// name's first line. The name printed "Paragrafta Anlam, Ana Dü" and ran on past its cell.
TEST_F(KarneRaporuTest, LongTopicNamePrintsWholeLevelWithItsCounts)
{
    Karne::kartTasarimlariniKaydet();
    const QString uzun = u"Paragrafta Anlam, Ana Düşünce, Yardımcı Düşünce ve Anlatımı"_s;
    ASSERT_EQ(uzun.size(), 59);
    soruSayisi(1, 3);
    anahtar(1, 1, u"AAA"_s,
            {konu(1, u"K1"_s, uzun), konu(1, u"K2"_s, u"Sözcükte Anlam"_s), konu(1, u"K3"_s, u"Yazım"_s)});
    const int id = ogrenci(7, u"Ada"_s, u"Kaya"_s, u"10"_s, u"A"_s);
    cevap(id, 1, 1, u"ABA"_s, 2, 1, 0, 1.67, 55.67);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(id));
    for (const QString &ad :
         {u"arSinavKarneDuzKonulu"_s, u"arSinavKarneDuzKonuluDers"_s, u"arSinavKarneDuzKonuluDersRenkli"_s}) {
        SCOPED_TRACE(ad.toStdString());
        const Karne::TasarimUretici yap = Karne::tasarim(ad);
        ASSERT_TRUE(yap);
        const std::unique_ptr<KarneRaporu> r = yap(m_kaynak);
        ASSERT_TRUE(r->run());
        const QStringList butunDegil =
            (kesikMetinler(r->pages(), u"Detail"_s, false) + tasanMetinler(r->pages(), u"Detail"_s))
                .filter(u"FldKonuAdi"_s);
        EXPECT_TRUE(butunDegil.isEmpty()) << butunDegil.join(u'\n').toStdString();
        const ReportPage &p = r->pages().pages.first();
        const QStringList adlar = p.item(u"FldKonuAdi1"_s)->text.split(u'\n');
        EXPECT_TRUE(adlar.join(u' ').contains(u" / "_s + uzun)) << adlar.join(u'|').toStdString();
        EXPECT_GT(adlar.size(), 2); // the topic and the line end; the long name over more lines
        for (const QString &sayi :
             {u"FldKonuSoru1"_s, u"FldKonuDogru1"_s, u"FldKonuNet1"_s, u"FldKonuYuzde1"_s}) {
            const QStringList satirlar = p.item(sayi)->text.split(u'\n');
            for (qsizetype i = 0; i < adlar.size(); ++i)
                EXPECT_EQ(!satirlar.value(i).isEmpty(), adlar[i].contains(u" / "_s))
                    << sayi.toStdString() << " line " << i << ": " << adlar[i].toStdString();
        }
    }
}

// Every card design with the longest names a school stores: a class of fifteen letters, a
// student of two given names and a long surname, a topic of sixty letters. No text of a card is
// cut, none runs into another, none prints smaller than a report ever prints. The header's
// "Sınıfı : 10ANADOLUFE" ran into "Sınav No" and the printed form's topic was cut at "Ana Düşü".
TEST_F(KarneRaporuTest, EveryCardDesignPrintsTheLongestNamesWhole)
{
    Karne::kartTasarimlariniKaydet();
    const QString uzun = u"Paragrafta Anlam, Ana Düşünce, Yardımcı Düşünce ve Anlatımı"_s;
    soruSayisi(1, 3);
    anahtar(1, 1, u"AAA"_s,
            {konu(1, u"K1"_s, uzun), konu(1, u"K2"_s, u"Sözcükte Anlam"_s), konu(1, u"K3"_s, u"Yazım"_s)});
    const int id = ogrenci(123456, u"MUHAMMED ABDÜLKADİR"_s, u"YILDIRIMOĞLU"_s, u"MEZUNAKŞAM"_s, u"GRUBU"_s);
    cevap(id, 1, 1, u"ABA"_s, 2, 1, 0, 1.67, 55.67);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(id));
    for (const QString &ad : {u"arSinavKarneDuz"_s, u"arSinavKarneDuzKonulu"_s, u"arSinavKarneDuzDers"_s,
                              u"arSinavKarneDuzKonuluDers"_s, u"arSinavKarneDuzKonuluDersRenkli"_s,
                              u"arSinavKarneMatbuKonulu"_s}) {
        SCOPED_TRACE(ad.toStdString());
        const Karne::TasarimUretici yap = Karne::tasarim(ad);
        ASSERT_TRUE(yap);
        const std::unique_ptr<KarneRaporu> r = yap(m_kaynak);
        ASSERT_TRUE(r->run());
        ASSERT_GE(r->pages().count(), 1);
        const QStringList hatalar = yazimHatalari(r->pages());
        EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(u'\n').toStdString();
    }
}
