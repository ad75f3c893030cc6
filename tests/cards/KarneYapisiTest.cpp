#include "KarneFixture.h"
#include "PuanlanmisSinav.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "core/Schema.h"
#include "cards/KarneYapisi.h"
#include "cards/arSinavKarneDuz.h"
#include "cards/arSinavKarneDuzKonulu.h"
#include "cards/arSinavKarneDuzKonuluDersRenkli.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Karne;

TEST(KarneMetinleri, MarksRightAnswersUpperAndTheOthersLower)
{
    const struct
    {
        QString anahtar, cevaplar, beklenen;
    } cases[] = {
        {u"ABCDX"_s, u"ABDCE"_s, u"ABdcE"_s}, // X takes every answer
        {u"AB"_s, u"ABCD"_s, u"AB"_s},        // answers past the key are dropped
        {u"ABCD"_s, u"A"_s, u"A"_s},          // as long as the answers
        {u"XIİA"_s, u"bcdb"_s, u"BCDb"_s},    // keys X, I and İ: upper case
        {u"XI"_s, u"ii"_s, u"İİ"_s},          // in Turkish upper case
        {u"AB D"_s, u"ABCD"_s, u"ABcD"_s},    // a position without a key
        {u"ABC"_s, u"A C"_s, u"A C"_s},       // a blank answer stays blank
        {u"AB"_s, u"AI"_s, u"Aı"_s},          // a wrong I is a small dotless ı
        {{}, u"ABC"_s, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CevaplariIsaretle(c.anahtar, c.cevaplar), c.beklenen) << c.anahtar.toStdString();
}

TEST(KarneMetinleri, GroupsByTenWithABlankAfterEachGroup)
{
    const QString yirmiBes = u"ABCDEABCDEABCDEABCDEABCDE"_s;
    EXPECT_EQ(OnarliGrupla(yirmiBes), u"ABCDEABCDE ABCDEABCDE ABCDE"_s);
    EXPECT_EQ(OnarliGrupla(yirmiBes).size(), 27);
    EXPECT_EQ(OnarliGrupla(u"ABCDEABCDE"_s), u"ABCDEABCDE "_s);
    EXPECT_EQ(OnarliGrupla(QString(40, u'A')).size(), 44);
    EXPECT_EQ(OnarliGrupla({}), QString());
}

TEST(KarneMetinleri, TopicSubBlocksSplitTheRowsInThree)
{
    const struct
    {
        int m;
        std::array<int, 3> bloklar;
    } cases[] = {{10, {4, 3, 3}},     {11, {4, 4, 3}}, {2, {1, 1, 0}},
                 {180, {60, 60, 60}}, {1, {1, 0, 0}},  {0, {0, 0, 0}}};
    for (const auto &c : cases)
        EXPECT_EQ(konuBloklari(c.m), c.bloklar) << c.m;
}

using KarneYapisiTest = KarneTest;

// Subject 1 has 40 questions; booklet-1 key "İ" at position 5 cancels it, in booklet 2 it does not.
TEST_F(KarneYapisiTest, CancelledBookletOneKeyLowersTheColumnAndTheTotalAndLeavesTheTopic)
{
    const int k = konu(1, u"T1"_s, u"Sözcükte Anlam"_s);
    QString a1 = QString(40, u'A');
    a1[4] = u'İ';
    anahtar(1, 1, a1, QList<int>(40, k));
    QString a2 = QString(40, u'B');
    a2[9] = u'I';
    anahtar(1, 2, a2, QList<int>(40, k));

    const auto d = durum(arSinavKarneDuzKonulu::karneTuru());
    const AlanMetinleri f = d->yapiAlanlari();
    EXPECT_EQ(f.value(u"FldSoru1"_s), u"39"_s);
    EXPECT_EQ(f.value(u"FldSoru2"_s), u"40"_s);
    EXPECT_EQ(f.value(u"FldSoruT"_s), u"159"_s);
    EXPECT_EQ(f.value(u"FldUstDers2"_s), u"Temel Matematik"_s); // columns 1, 3, 2, 4
    EXPECT_EQ(f.value(u"FldSolDers3"_s), u"Sosyal Bilgiler"_s);
    EXPECT_EQ(f.value(u"FldPuanAdi6"_s), u"YGS-6"_s);
    ASSERT_EQ(d->yapi().konular.size(), 1);
    EXPECT_EQ(d->yapi().konular[0].S, 39); // the cancelled question is in no topic
    EXPECT_EQ(d->yapi().anahtar(0, 1), a1);
    EXPECT_EQ(d->yapi().anahtar(0, 2), a2);
}

// Questions 1 and 2 had a key in both booklets when their open-ended box was ticked for booklet
// A (question 1 only for booklet B): the card marks no bubble at their places, its topic block
// holds neither, and a cancel key at such a place cancels nothing.
TEST_F(KarneYapisiTest, OpenEndedQuestionsAreNotMarkedByTheirBubbles)
{
    ASSERT_TRUE(m_db->tableExists(u"AcikUcluCevaplar"_s)
                || Schema::createExamActivationTable(*m_db, u"AcikUcluCevaplar"_s));
    const int k = konu(1, u"T1"_s, u"Sözcükte Anlam"_s);
    const QString a1 = u"AİCD"_s + QString(36, u'A');
    anahtar(1, 1, a1, QList<int>(40, k));
    anahtar(1, 2, QString(40, u'B'), QList<int>(40, k));
    ASSERT_TRUE(m_db->exec(u"INSERT INTO AcikUcluCevaplar (DersID, Kitapcik, SoruID, SiraNo, Cevap) VALUES "
                           "(1, 1, 1001, 1, '12'), (1, 1, 1002, 2, '7'), (1, 2, 1001, 1, '12')"_s));
    sonuclariKaydet(*m_db);

    const auto d = durum(arSinavKarneDuzKonulu::karneTuru());
    EXPECT_EQ(d->yapi().anahtar(0, 1), u"  CD"_s + QString(36, u'A'));
    EXPECT_EQ(d->yapi().anahtar(0, 2), u" "_s + QString(39, u'B'));
    EXPECT_EQ(d->yapiAlanlari().value(u"FldSoru1"_s), u"40"_s);
    ASSERT_EQ(d->yapi().konular.size(), 1);
    EXPECT_EQ(d->yapi().konular[0].S, 38);

    const struct
    {
        int kitapcik;
        QString cevaplar;
        QString isaretli; // the first marked answers on the card
        int D, Y;
    } durumlar[] = {
        {1, u"ABCD"_s + QString(36, u'A'), u"abCD"_s, 38, 0},
        {1, u"  CB"_s + QString(36, u'A'), u"  Cb"_s, 37, 1},
        // Question 2 of booklet B is marked, but outside the topic block: its booklet-A twin is
        // open-ended, and a row counts no more answers than it has questions.
        {2, QString(40, u'B'), u"bBBB"_s, 38, 0},
    };
    for (const auto &c : durumlar) {
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Ogrenciler"_s));
        const int o = ogrenci(5, u"Ali"_s, u"Can"_s, u"10"_s, u"A"_s);
        cevap(o, 1, c.kitapcik, c.cevaplar);
        const AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 4);
        EXPECT_EQ(f.value(u"FldOgrCevap1"_s).left(4), c.isaretli) << c.cevaplar.toStdString();
        EXPECT_EQ(d->yapi().konular[0].D, c.D) << c.cevaplar.toStdString();
        EXPECT_EQ(d->yapi().konular[0].Y, c.Y) << c.cevaplar.toStdString();
    }
}

// The booklet count bounds the key table; a student of a booklet above it has an empty key.
TEST_F(KarneYapisiTest, KeysExistOnlyForTheExamsBooklets)
{
    gKitapcikSayisi = 3;
    ASSERT_TRUE(KorvenModule::GenelDegerYaz(2, 3, m_db.get()));
    for (int k = 1; k <= 4; ++k)
        anahtar(1, k, QString(40, QChar(u'A' + k - 1)));
    const auto d = durum(arSinavKarneDuzKonulu::karneTuru());
    EXPECT_EQ(d->yapi().anahtar(0, 3), QString(40, u'C'));
    EXPECT_EQ(d->yapi().anahtar(0, 4), QString());
    EXPECT_EQ(d->yapi().anahtar(1, 1), QString(40, u' ')); // no key entered: blanks

    const int o = ogrenci(5, u"Ali"_s, u"Can"_s, u"10"_s, u"A"_s);
    cevap(o, 1, 4, QString(40, u'D'), 40, 0, 0, 40.0, 100.0);
    const AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 4);
    EXPECT_EQ(f.value(u"FldKitap1"_s), u"D"_s);
    EXPECT_EQ(f.value(u"FldCevapAnah1"_s), QString());
    EXPECT_EQ(f.value(u"FldOgrCevap1"_s), QString());
}

// Booklet-1 keys "I"/"İ" out of range or without a position cancel on the plain card only;
// lower case and other booklets never cancel; the printed key stays as entered.
TEST_F(KarneYapisiTest, CancelRulesOfThePlainAndTheTopicCards)
{
    const struct
    {
        int kitapcik;
        QVariant siraNo;
        QString cevap;
        int duzIptal, konuluIptal;
    } cases[] = {
        {1, 0, u"I"_s, 1, 0},  {1, 41, u"I"_s, 1, 0}, {1, 41, u"İ"_s, 1, 0}, {1, 5, u"İ"_s, 1, 1},
        {1, 5, u"i"_s, 0, 0},  {1, 5, u"ı"_s, 0, 0},  {1, 5, u" "_s, 0, 0},  {2, 5, u"İ"_s, 0, 0},
        {1, {}, u"I"_s, 1, 0}, {1, {}, u"İ"_s, 1, 0}, {2, {}, u"I"_s, 0, 0}, // rows without a position
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Sorular"_s));
        anahtar(1, 1, QString(40, u'A'));
        soru(1, 99, c.kitapcik, c.siraNo, c.cevap);
        const QString baslik = QString::number(c.kitapcik) + u'/' + c.siraNo.toString() + u'/' + c.cevap;

        const auto duz = durum(arSinavKarneDuz::karneTuru());
        EXPECT_EQ(duz->yapiAlanlari().value(u"FldSoru1"_s), QString::number(40 - c.duzIptal))
            << baslik.toStdString();
        EXPECT_EQ(duz->yapiAlanlari().value(u"FldSoruT"_s), QString::number(160 - c.duzIptal));
        const QString beklenenAnahtar = c.siraNo.toInt() == 5 && c.kitapcik == 1
                                            ? u"AAAA"_s + c.cevap + QString(35, u'A')
                                            : QString(40, u'A');
        EXPECT_EQ(duz->yapi().anahtar(0, 1), beklenenAnahtar) << baslik.toStdString();

        // The total percentage divides by the counted questions.
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s));
        const int o = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
        cevap(o, 1, 1, QString(40, u'A'), 40, 0, 0, 40.0, 100.0);
        EXPECT_EQ(duz->doldur(o, m_kaynak.siniflar, 4).value(u"FldYuzdeT"_s),
                  Format(40.0 / (160 - c.duzIptal) * 100, u"0.00"));

        const auto konulu = durum(arSinavKarneDuzKonulu::karneTuru());
        EXPECT_EQ(konulu->yapiAlanlari().value(u"FldSoru1"_s), QString::number(40 - c.konuluIptal))
            << baslik.toStdString();
    }
}

// The same name under two KonuIDs of one subject is one row; in two subjects two rows, each
// with its subject's code.
TEST_F(KarneYapisiTest, TopicRowsAreKeyedBySubjectAndName)
{
    const int k1 = konu(1, u"T1"_s, u"Paragraf"_s);
    const int k2 = konu(1, u"T2"_s, u"Paragraf "_s); // trimmed: the same name
    const int k3 = konu(3, u"M1"_s, u"Paragraf"_s);
    const int k4 = konu(3, u"M2"_s, u"paragraf"_s); // case counts
    anahtar(1, 1, u"ABCD"_s, {k1, k2, k1, 0});
    anahtar(3, 1, u"ABIC"_s, {k3, k4, k3, k3}); // "I" counts in no topic
    anahtar(2, 1, u"A"_s, {k1});                // a topic of subject 1 asked in subject 2
    const auto d = durum(arSinavKarneDuzKonulu::karneTuru());
    const QList<KonuSatiri> &k = d->yapi().konular;
    ASSERT_EQ(k.size(), 4);
    const struct
    {
        int dersId;
        QString kod, ad;
        int konuId, S;
    } beklenen[] = {{1, u"TRK"_s, u"Paragraf"_s, k1, 3},
                    {2, u"SOS"_s, u"Paragraf"_s, k1, 1},
                    {3, u"TMAT"_s, u"Paragraf"_s, k3, 2},
                    {3, u"TMAT"_s, u"paragraf"_s, k4, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(k[i].dersId, beklenen[i].dersId) << i;
        EXPECT_EQ(k[i].dersKod, beklenen[i].kod) << i;
        EXPECT_EQ(k[i].konuAd, beklenen[i].ad) << i;
        EXPECT_EQ(k[i].konuId, beklenen[i].konuId) << i;
        EXPECT_EQ(k[i].S, beklenen[i].S) << i;
    }
}

// Ten columns slice the parents' keys; a cancel lowers only its own column.
TEST_F(KarneYapisiTest, SubSubjectColumnsTakeTheirSliceOfTheParentsKey)
{
    QString mat;
    for (int i = 0; i < 40; ++i)
        mat += QChar(u'A' + i % 5);
    anahtar(3, 1, mat);
    QString sos = QString(40, u'B');
    sos[14] = u'İ'; // SiraNo 15: Tarih (17 questions)
    anahtar(2, 1, sos);
    const auto d = durum(arSinavKarneDuzKonuluDersRenkli::karneTuru());
    EXPECT_EQ(d->yapi().anahtar(1, 1), mat.left(28));
    EXPECT_EQ(d->yapi().anahtar(2, 1), mat.mid(28, 12));
    const AlanMetinleri f = d->yapiAlanlari();
    const QStringList sorular = {u"40"_s, u"28"_s,   u"12"_s, u"16"_s, u"13"_s,
                                 u"10"_s, QString(), u"14"_s, u"13"_s, u"13"_s};
    for (int c = 1; c <= 10; ++c)
        EXPECT_EQ(f.value(u"FldSoru"_s + QString::number(c)), sorular[c - 1]) << c;
    EXPECT_EQ(f.value(u"FldSoruT"_s), u"159"_s);
    // No subject 204: its place is blank, no heading and no question count.
    EXPECT_EQ(f.value(u"FldUstDers7"_s), QString());
    EXPECT_EQ(f.value(u"FldUstDers3"_s), u"Geometri"_s);
    EXPECT_EQ(d->yapi().anahtar(6, 1), QString());
}
