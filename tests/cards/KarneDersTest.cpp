// The two plain per-subject YGS cards: the ten-column card without page breaks and the card
// with the topic table, one per page, on the standard YGS structure.

#include "KarneFixture.h"

#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "cards/arSinavKarneDuzDers.h"
#include "cards/arSinavKarneDuzKonuluDers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString sayfadaki(const Report &r, int sayfa, const QString &alan)
{
    const PageItem *i = r.pages().pages[sayfa].item(alan);
    return i ? i->text : u"<yok>"_s;
}

QStringList satirlari(const QString &metin)
{
    // The page model keeps a field's lines separated by line feeds.
    QStringList list = QString(metin).replace(u"\r\n"_s, u"\n"_s).split(u'\n');
    if (!list.isEmpty() && list.back().isEmpty())
        list.removeLast();
    return list;
}

class KarneDersTest : public KarneTest
{
protected:
    // Booklet-1 keys of Türkçe, Temel Matematik (28 + 12) and booklet 2 of Temel Matematik.
    void anahtarlar()
    {
        anahtar(1, 1, u"ABCDE"_s.repeated(8));
        QString mat1 = u"A"_s.repeated(28) + u"B"_s.repeated(12);
        mat1[30] = u'İ'; // SiraNo 31: the third Geometri question
        anahtar(3, 1, mat1);
        anahtar(3, 2, u"C"_s.repeated(28) + u"DEDEDEDEDEDE"_s);
    }
};

// Three ticked rows of four: three cards in grid order, one after another; the subject table
// over the ten columns, the cancelled question out of Geometri and the total.
TEST_F(KarneDersTest, PlainCardPrintsTenColumnsForTheTickedRowsInGridOrder)
{
    anahtarlar();
    const int a = ogrenci(7, u"Ali"_s, u"Ak"_s, u"10"_s, u"A"_s);
    const int b = ogrenci(3, u"Banu"_s, u"Bal"_s, u"10"_s, u"A"_s);
    const int c = ogrenci(5, u"Can"_s, u"Cin"_s, u"10"_s, u"B"_s);
    const int d = ogrenci(9, u"Dil"_s, u"Dag"_s, u"10"_s, u"A"_s);
    cevap(a, 1, 1, u"ABCDE"_s.repeated(8), 40, 0, 0, 12.75, 31.88);
    cevap(a, 302, 2, u"DEDEDEDEDEDA"_s, 11, 1, 0, 3.5, 29.17);
    cevap(a, 301, 1, u"AAAAAAAAAAAAA"_s, 13, 0, 15, 13.0, 46.43);
    puan(a, 1, 245.1234, 3, 41);
    m_kaynak.sinifSatiri(u"10"_s, u"A"_s, u"27"_s);
    for (const auto &[isaret, id] : {std::pair{u"1"_s, c}, {u"1"_s, a}, {u"0"_s, d}, {u"1"_s, b}})
        m_kaynak.ogrenciSatiri(isaret, QString::number(id));
    for (int i = 0; i < 206; ++i) // 210 students in the institution
        ogrenci(100 + i, u"X"_s, u"Y"_s, u"11"_s, u"C"_s);

    arSinavKarneDuzDers r(m_kaynak);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.name(), u"arSinavKarneDuzDers"_s);
    EXPECT_EQ(r.tag, u"Sınav Sonuç Belgesi"_s);
    EXPECT_EQ(metinler(r, u"FldNumarasi"_s), (QStringList{u"5"_s, u"7"_s, u"3"_s}));
    EXPECT_EQ(r.GHOgrenci->newPage, NewPage::None);
    ASSERT_EQ(r.pages().count(), 3); // no forced break, but a card never splits

    // The exam has no subject 204: its column is blank and its key band is not printed.
    const QStringList sorular = {u"40"_s, u"28"_s,   u"11"_s, u"17"_s, u"13"_s,
                                 u"10"_s, QString(), u"14"_s, u"13"_s, u"13"_s};
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(sayfadaki(r, 1, u"FldSoru"_s + QString::number(c)), sorular[c - 1]) << c;
    EXPECT_EQ(sayfadaki(r, 1, u"FldSoruT"_s), u"159"_s);
    EXPECT_EQ(sayfadaki(r, 1, u"FldUstDers7"_s), QString());
    EXPECT_EQ(sayfadaki(r, 1, u"FldDogru7"_s), QString());
    EXPECT_EQ(sayfadaki(r, 1, u"FldOgrCevap7"_s), u"<yok>"_s);
    EXPECT_EQ(sayfadaki(r, 1, u"FldUstDers3"_s), u"Geometri"_s);

    // Student a: nets 12.75 + 3.5 + 13 summed as read; the percentage over 159 questions.
    EXPECT_EQ(sayfadaki(r, 1, u"FldNet1"_s), u"12.75"_s);
    EXPECT_EQ(sayfadaki(r, 1, u"FldNet3"_s), u"3.5"_s);
    EXPECT_EQ(sayfadaki(r, 1, u"FldNetT"_s), u"29.25"_s);
    EXPECT_EQ(sayfadaki(r, 1, u"FldYuzdeT"_s), u"18.40"_s); // 29.25 / 159
    // Booklet 2's Geometri key: subject 3's booklet-2 key at 29..40.
    EXPECT_EQ(sayfadaki(r, 1, u"FldKitap3"_s), u"B"_s);
    EXPECT_EQ(sayfadaki(r, 1, u"FldCevapAnah3"_s), u"DEDEDEDEDE DE"_s);
    EXPECT_EQ(sayfadaki(r, 1, u"FldOgrCevap3"_s), u"DEDEDEDEDE Da"_s);
    // 13 answers: ten, a blank, three.
    EXPECT_EQ(sayfadaki(r, 1, u"FldOgrCevap2"_s), u"AAAAAAAAAA AAA"_s);
    EXPECT_EQ(sayfadaki(r, 1, u"FldSnfSira1"_s), u"3 / 27"_s);
    EXPECT_EQ(sayfadaki(r, 1, u"FldKrmSira1"_s), u"41 / 210"_s);
    EXPECT_EQ(sayfadaki(r, 1, u"FldPuan1"_s), u"245.123"_s);
}

// The same card with nets 12.75 and 3.5 only: the total 16.25 (each net taken as read).
TEST_F(KarneDersTest, NetTotalAddsTheNetsAsRead)
{
    anahtarlar();
    const int a = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
    cevap(a, 1, 1, {}, 0, 0, 0, 12.75, 0.0);
    cevap(a, 302, 1, {}, 0, 0, 0, 3.5, 0.0);
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(a));
    arSinavKarneDuzDers r(m_kaynak);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(metinler(r, u"FldNetT"_s), QStringList{u"16.25"_s});
}

class KonuluDersTest : public KarneTest
{
protected:
    // Türkçe: topic "Paragraf" on booklet-1 positions 1-6 and booklet-2 positions 1-7 (so S = 6);
    // "Anlam" on booklet-1 positions 7-15; position 16 keyed blank in "Anlam"; position 17 keyed
    // X in "Yazım"; a Tarih and a Matematik topic on their first question.
    void SetUp() override
    {
        KarneTest::SetUp();
        const int paragraf = konu(1, u"TR01"_s, u"Paragraf"_s);
        const int anlam = konu(1, u"TR02"_s, u"Anlam"_s);
        const int yazim = konu(1, u"TR03"_s, u"Yazım"_s);
        const int tarih = konu(2, u"SB01"_s, u"İnkılap"_s);
        const int sayilar = konu(3, u"MT01"_s, u"Sayılar"_s);
        anahtar(3, 1, u"A"_s, {sayilar}); // Matematik first in the key, last in the list
        anahtar(2, 1, u"B"_s, {tarih});
        QList<int> k1 = {paragraf, paragraf, paragraf, paragraf, paragraf, paragraf};
        for (int i = 0; i < 10; ++i)
            k1 << anlam;
        k1 << yazim;
        anahtar(1, 1, u"ABCDEA"_s + u"ABCDEABCD"_s + u" X"_s, k1);
        QList<int> k2(7, paragraf);
        anahtar(1, 2, u"BBBBBBB"_s, k2);
        m_kaynak.sinifSatiri(u"10"_s, u"A"_s, u"2"_s);
        kitapcikB = ogrenci(1, u"Bora"_s, u"Kitapçık"_s, u"10"_s, u"A"_s);
        kitapcikA = ogrenci(2, u"Ada"_s, u"Kitapçık"_s, u"10"_s, u"A"_s);
        cevap(kitapcikB, 1, 2, u"BBBBBCC"_s);
        cevap(kitapcikA, 1, 1, u"BAAAAB"_s + u"AAAAABAAA"_s + u"A "_s);
    }

    // The six topic fields of one card, block by block: lines per block.
    QList<QStringList> bloklar(const Report &r, int sayfa, const QString &alan)
    {
        QList<QStringList> out;
        for (int b = 1; b <= 3; ++b)
            out << satirlari(sayfadaki(r, sayfa, alan + QString::number(b)));
        return out;
    }

    int kitapcikA = 0;
    int kitapcikB = 0;
};

// Topic rows in subject order with their codes; a booklet-B student counted on the booklet-2
// rows by their own positions; X left blank is blank, as scoring counts it; a blank key counts
// nothing; nets at k = 4 and their percentages over S.
TEST_F(KonuluDersTest, TopicTableCountsEveryCardOnItsOwnBooklet)
{
    gYanlisDogruOrani = 4;
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 4, m_db.get()));
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(kitapcikB));
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(kitapcikA));
    arSinavKarneDuzKonuluDers r(m_kaynak);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.tag, u"Sınav Sonuç Belgesi - Konu Analizli"_s);
    EXPECT_EQ(r.caption, u"KORVEN - arSinavKarneDuzKonuluDers (ActiveReport)"_s);
    ASSERT_EQ(kartSayfalari(r), (QList<int>{1, 2})); // a new page before every card

    // Five topics: 2, 2 and 1 lines; Türkçe, then Tarih (subject 2), then Matematik (3).
    EXPECT_EQ(bloklar(r, 0, u"FldKonuAdi"_s), (QList<QStringList>{{u"TR01 / Paragraf"_s, u"TR02 / Anlam"_s},
                                                                  {u"TR03 / Yazım"_s, u"SB01 / İnkılap"_s},
                                                                  {u"MT01 / Sayılar"_s}}));
    EXPECT_EQ(bloklar(r, 0, u"FldKonuSoru"_s),
              (QList<QStringList>{{u"6"_s, u"9"_s}, {u"1"_s, u"1"_s}, {u"1"_s}}));
    // Booklet B: Paragraf D5 Y1 -> 4.75 and 79.17 over S = 6; its seventh Paragraf question is
    // an Anlam question in booklet A (the same SoruID), one of no row's S, so it counts nowhere.
    EXPECT_EQ(bloklar(r, 0, u"FldKonuDogru"_s),
              (QList<QStringList>{{u"5"_s, u"0"_s}, {u"0"_s, u"0"_s}, {u"0"_s}}));
    EXPECT_EQ(bloklar(r, 0, u"FldKonuYanlis"_s),
              (QList<QStringList>{{u"1"_s, u"0"_s}, {u"0"_s, u"0"_s}, {u"0"_s}}));
    EXPECT_EQ(bloklar(r, 0, u"FldKonuNet"_s)[0], (QStringList{u"4.75"_s, u"0.00"_s}));
    EXPECT_EQ(bloklar(r, 0, u"FldKonuYuzde"_s)[0], (QStringList{u"79.17"_s, u"0.00"_s}));
    // Booklet A: Anlam D1 Y8 -> -1.00; the blank-keyed position 16 answered "A" counts nothing;
    // Yazım (key X) left blank is blank.
    EXPECT_EQ(bloklar(r, 1, u"FldKonuDogru"_s),
              (QList<QStringList>{{u"0"_s, u"1"_s}, {u"0"_s, u"0"_s}, {u"0"_s}}));
    EXPECT_EQ(bloklar(r, 1, u"FldKonuYanlis"_s),
              (QList<QStringList>{{u"6"_s, u"8"_s}, {u"0"_s, u"0"_s}, {u"0"_s}}));
    EXPECT_EQ(bloklar(r, 1, u"FldKonuNet"_s)[0], (QStringList{u"-1.50"_s, u"-1.00"_s}));
    EXPECT_EQ(bloklar(r, 1, u"FldKonuYuzde"_s)[0], (QStringList{u"-25.00"_s, u"-11.11"_s}));
    EXPECT_EQ(bloklar(r, 1, u"FldKonuNet"_s)[1], (QStringList{u"0.00"_s, u"0.00"_s}));
}

// With no deduction (k below 1) the net is the right count.
TEST_F(KonuluDersTest, WithoutDeductionTheNetIsTheRightCount)
{
    gYanlisDogruOrani = 0;
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 0, m_db.get()));
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(kitapcikB));
    arSinavKarneDuzKonuluDers r(m_kaynak);
    ASSERT_TRUE(r.run());
    EXPECT_EQ(bloklar(r, 0, u"FldKonuNet"_s)[0], (QStringList{u"5.00"_s, u"0.00"_s}));
    EXPECT_EQ(bloklar(r, 0, u"FldKonuYuzde"_s)[0], (QStringList{u"83.33"_s, u"0.00"_s}));
}

// Another copy of the program saved ratio 3 in the exam's file; this one's memory still holds 4.
// The card's topic nets take the file's, as the scoring run of the stored nets did.
TEST_F(KonuluDersTest, TopicNetsTakeTheRatioOfTheExamsFile)
{
    gYanlisDogruOrani = 4;
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(5, 3, m_db.get()));
    m_kaynak.ogrenciSatiri(u"1"_s, QString::number(kitapcikB));
    arSinavKarneDuzKonuluDers r(m_kaynak);
    ASSERT_TRUE(r.run());
    // Paragraf D5 Y1: 5 - 1/3.
    EXPECT_EQ(bloklar(r, 0, u"FldKonuNet"_s)[0], (QStringList{u"4.67"_s, u"0.00"_s}));
}

// The blocks share the topics in list order: 7 give 3, 2 and 2 lines; 200 are cut to 60 each.
TEST_F(KarneDersTest, TopicBlocksShareTheTopicsInListOrder)
{
    const std::pair<int, std::array<int, 3>> durumlar[] = {{7, {3, 2, 2}}, {200, {60, 60, 60}}};
    for (const auto &[m, beklenen] : durumlar) {
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Sorular"_s));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Konular"_s));
        soruSayisi(1, m);
        QList<int> konular;
        for (int i = 1; i <= m; ++i)
            konular << konu(1, u"K%1"_s.arg(i, 3, 10, QChar(u'0')), u"Konu "_s + QString::number(i));
        anahtar(1, 1, QString(m, u'A'), konular);
        SahteKaynak kaynak;
        const int id = ogrenci(m, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
        cevap(id, 1, 1, QString(m, u'A'));
        kaynak.ogrenciSatiri(u"1"_s, QString::number(id));
        arSinavKarneDuzKonuluDers r(kaynak);
        ASSERT_TRUE(r.run());
        ASSERT_GE(r.pages().count(), 1) << m;
        for (int b = 0; b < 3; ++b) {
            const QStringList adlar =
                satirlari(metinler(r, u"FldKonuAdi"_s + QString::number(b + 1)).value(0));
            EXPECT_EQ(adlar.size(), beklenen[size_t(b)]) << m << " " << b;
        }
        EXPECT_EQ(satirlari(metinler(r, u"FldKonuAdi2"_s).value(0)).value(0),
                  m == 7 ? u"K004 / Konu 4"_s : u"K061 / Konu 61"_s);
    }
}

} // namespace
