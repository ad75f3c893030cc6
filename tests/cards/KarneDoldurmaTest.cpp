#include "KarneFixture.h"

#include "cards/KarneMatbu.h"
#include "cards/arSinavKarneDuzKonulu.h"
#include "cards/arSinavKarneDuzKonuluDersRenkli.h"

#include "scoring/PuanHesabiModule.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace Karne;

namespace {

QStringList satirlar(const QString &metin)
{
    QStringList list = metin.split(u"\r\n"_s);
    if (!list.isEmpty() && list.back().isEmpty())
        list.removeLast();
    return list;
}

// The YGS cards that show topic rows: each goes through the card engine's one topic rule.
struct KonuluKart
{
    const char *ne;
    KarneTuru tur;
};
QList<KonuluKart> konuluKartlar()
{
    return {{"topic card", arSinavKarneDuzKonulu::karneTuru()},
            {"per-subject card", arSinavKarneDuzKonuluDersRenkli::karneTuru()},
            {"pre-printed card", matbuKarneTuru(MatbuTur::YGS)}};
}

} // namespace

using KarneDoldurmaTest = KarneTest;

TEST_F(KarneDoldurmaTest, HeadCountsScoresAndRanks)
{
    anahtar(1, 1, u"ABCDE"_s.repeated(8));
    const int o = ogrenci(123, u"Ayşe"_s, u"Yılmaz"_s, u" 10"_s, u"A "_s);
    ogrenci(124, u"Veli"_s, u"Kaya"_s, u"10"_s, u"B"_s);
    ogrenci(125, u"Can"_s, u"Ak"_s, u"11"_s, u"A"_s);
    cevap(o, 1, 1, u"ABCDA"_s, 4, 1, 35, 12.5, 31.25);
    cevap(o, 3, 2, {}, 10, 2, 28, 0.0, 0.0);
    cevap(o, 2, 1, {}, 1, 0, 39, u"abc"_s, u"x"_s); // not numeric: net 0, percentage 0.00
    puan(o, 1, 245.1234, 7, 12);
    puan(o, 2, u"?"_s, u" 3 "_s, QVariant());
    m_kaynak.sinifSatiri(u"10"_s, u"a"_s, u"9"_s); // other case: no match
    m_kaynak.sinifSatiri(u"10"_s, u"B"_s, u"8"_s); // other branch: the walk goes on
    m_kaynak.sinifSatiri(u" 10 "_s, u"A"_s, u"25"_s);
    m_kaynak.sinifSatiri(u"10"_s, u"A"_s, u"99"_s); // a later match is not read

    const auto d = durum(arSinavKarneDuzKonulu::karneTuru());
    const AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 4);
    const QList<std::pair<QString, QString>> beklenen = {
        {u"FldNumarasi"_s, u"123"_s},
        {u"FldAdiSoyadi"_s, u"Ayşe Yılmaz"_s},
        {u"FldSinifi"_s, u"10A"_s},
        {u"FldDogru1"_s, u"4"_s},
        {u"FldNet1"_s, u"12.5"_s},
        {u"FldYuzde1"_s, u"31.25"_s},
        {u"FldKitap1"_s, u"A"_s},
        {u"FldKitap2"_s, u"B"_s},
        {u"FldCevapAnah1"_s, u"ABCDEABCDE ABCDEABCDE ABCDEABCDE ABCDEABCDE "_s},
        {u"FldNet2"_s, u"0"_s},
        {u"FldOgrCevap1"_s, u"ABCDa"_s},
        {u"FldNet3"_s, u"0"_s},
        {u"FldYuzde3"_s, u"0.00"_s},
        {u"FldDogru4"_s, QString()},
        {u"FldNet4"_s, QString()},
        {u"FldKitap4"_s, QString()},
        {u"FldDogruT"_s, u"15"_s},
        {u"FldYanlisT"_s, u"3"_s},
        {u"FldBosT"_s, u"102"_s},
        {u"FldNetT"_s, u"12.50"_s},
        {u"FldYuzdeT"_s, u"7.81"_s},
        {u"FldPuan1"_s, u"245.123"_s},
        {u"FldSnfSira1"_s, u"7 / 25"_s},
        {u"FldKrmSira1"_s, u"12 / 3"_s},
        {u"FldPuan2"_s, u"0.000"_s},
        {u"FldSnfSira2"_s, u"3 / 25"_s},
        {u"FldKrmSira2"_s, u" / 3"_s},
        {u"FldPuan3"_s, QString()},
        {u"FldSnfSira3"_s, QString()},
    };
    for (const auto &[alan, metin] : beklenen) {
        ASSERT_TRUE(f.contains(alan)) << alan.toStdString();
        EXPECT_EQ(f.value(alan), metin) << alan.toStdString();
    }

    // A class not in the grid: rank " / 0"; a student missing: an empty head.
    const int baska = ogrenci(126, u"Deniz"_s, u"Su"_s, u"12"_s, u"C"_s);
    puan(baska, 1, 300, 1, 1);
    const AlanMetinleri g = d->doldur(baska, m_kaynak.siniflar, 4);
    EXPECT_EQ(g.value(u"FldSnfSira1"_s), u"1 / 0"_s);
    const AlanMetinleri yok = d->doldur(9999, m_kaynak.siniflar, 4);
    EXPECT_EQ(yok.value(u"FldNumarasi"_s), QString());
    EXPECT_EQ(yok.value(u"FldAdiSoyadi"_s), QString());
    EXPECT_EQ(yok.value(u"FldNetT"_s), u"0.00"_s);
}

// Net per topic with and without the wrong-answer deduction; a student without answers lists
// every topic at 0.
TEST_F(KarneDoldurmaTest, TopicNetsAndPercentages)
{
    const int k = konu(1, u"T1"_s, u"Cümle"_s);
    anahtar(1, 1, QString(10, u'A'), QList<int>(10, k));
    const int o = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
    cevap(o, 1, 1, u"AAAAABBB  "_s);
    const int bos = ogrenci(2, u"C"_s, u"D"_s, u"10"_s, u"A"_s);

    const auto d = durum(arSinavKarneDuzKonulu::karneTuru());
    const struct
    {
        int ogrenciId;
        double oran;
        QString dogru, yanlis, net, yuzde;
    } cases[] = {{o, 4, u"5"_s, u"3"_s, u"4.25"_s, u"42.50"_s},
                 {o, 0, u"5"_s, u"3"_s, u"5.00"_s, u"50.00"_s},
                 {bos, 4, u"0"_s, u"0"_s, u"0.00"_s, u"0.00"_s}};
    for (const auto &c : cases) {
        const AlanMetinleri f = d->doldur(c.ogrenciId, m_kaynak.siniflar, c.oran);
        EXPECT_EQ(f.value(u"FldKonuAdi1"_s), u"TRK / Cümle\r\n"_s);
        EXPECT_EQ(f.value(u"FldKonuSoru1"_s), u"10\r\n"_s);
        EXPECT_EQ(f.value(u"FldKonuDogru1"_s), c.dogru + u"\r\n"_s) << c.oran;
        EXPECT_EQ(f.value(u"FldKonuYanlis1"_s), c.yanlis + u"\r\n"_s);
        EXPECT_EQ(f.value(u"FldKonuNet1"_s), c.net + u"\r\n"_s);
        EXPECT_EQ(f.value(u"FldKonuYuzde1"_s), c.yuzde + u"\r\n"_s);
        EXPECT_EQ(f.value(u"FldKonuAdi2"_s), QString());
    }
}

// How one question counts in its topic row, as the scoring run counts it: keys X, blank, a missing
// answer character (blank), the student's booklet; a booklet-1 "I" is out of the row altogether.
TEST_F(KarneDoldurmaTest, EachQuestionCountsOnceInItsOwnTopicRow)
{
    const int k = konu(1, u"T1"_s, u"Yazım"_s);
    const int ikinci = konu(1, u"T9"_s, u"Yazım"_s); // the same name under a second KonuID
    soruSayisi(1, 8);
    // Positions: 1 A, 2 X (blank answer), 3 X, 4 blank key, 5 I, 6 B (second KonuID), 7 C, 8 D.
    const QStringList anahtar1 = {u"A"_s, u"X"_s, u"X"_s, u" "_s, u"I"_s, u"B"_s, u"C"_s, u"D"_s};
    for (int i = 0; i < anahtar1.size(); ++i)
        soru(1, i + 1, 1, i + 1, anahtar1[i], i == 5 ? ikinci : k);
    for (int i = 0; i < 8; ++i)
        soru(1, i + 1, 2, i + 1, u"E"_s, k); // booklet 2: not the student's
    const int o = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
    cevap(o, 1, 1, u"A BCCB"_s); // 7 and 8 past the answers

    const auto d = durum(arSinavKarneDuzKonulu::karneTuru());
    ASSERT_EQ(d->yapi().konular.size(), 1);
    const AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 0);
    EXPECT_EQ(f.value(u"FldKonuSoru1"_s), u"6\r\n"_s); // every key but the blank and "I"
    // D: 1, 3 (X), 6 (second KonuID) = 3; 2 (X left blank), 7 and 8 (past the answers) are blank;
    // 5 ("C" against "I") is not one of the six.
    EXPECT_EQ(f.value(u"FldKonuDogru1"_s), u"3\r\n"_s);
    EXPECT_EQ(f.value(u"FldKonuYanlis1"_s), u"0\r\n"_s);

    // The per-subject card counts the same way.
    const auto renkli = durum(arSinavKarneDuzKonuluDersRenkli::karneTuru());
    const AlanMetinleri g = renkli->doldur(o, m_kaynak.siniflar, 0);
    EXPECT_EQ(g.value(u"FldKonuAdi1"_s), u"T1 / Yazım\r\n"_s);
    EXPECT_EQ(g.value(u"FldKonuDogru1"_s), u"3\r\n"_s);
    EXPECT_EQ(g.value(u"FldKonuYanlis1"_s), u"0\r\n"_s);
}

// A question the card leaves out of its topic's S (booklet-1 key "I") is out of that topic's
// right, wrong and blank too, in every booklet (by its SoruID), on every YGS card with topic
// rows: three wrong answers to a topic of two questions once read "2, 3 wrong, -0.75, -37.50".
TEST_F(KarneDoldurmaTest, ACancelledQuestionStaysOutOfItsTopicRow)
{
    const int k = konu(1, u"T1"_s, u"Paragraf"_s);
    soruSayisi(1, 3);
    anahtar(1, 1, u"ABI"_s, {k, k, k});
    // Booklet 2 holds the cancelled question (SoruID 3) first, keyed "I" or with a letter.
    for (const QString &iptal : {u"I"_s, u"D"_s}) {
        SCOPED_TRACE(iptal.toStdString());
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Sorular WHERE Kitapcik = 2"_s));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s));
        soru(1, 3, 2, 1, iptal, k);
        soru(1, 1, 2, 2, u"A"_s, k);
        soru(1, 2, 2, 3, u"B"_s, k);
        const int a = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
        const int b = ogrenci(2, u"C"_s, u"D"_s, u"10"_s, u"A"_s);
        cevap(a, 1, 1, u"CCC"_s);
        cevap(b, 1, 2, u"CCC"_s);

        for (const KonuluKart &kart : konuluKartlar()) {
            const auto d = durum(kart.tur);
            for (int o : {a, b}) {
                const AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 4);
                EXPECT_EQ(f.value(u"FldKonuSoru1"_s), u"2\r\n"_s) << kart.ne << " student " << o;
                EXPECT_EQ(f.value(u"FldKonuDogru1"_s), u"0\r\n"_s) << kart.ne << " student " << o;
                EXPECT_EQ(f.value(u"FldKonuYanlis1"_s), u"2\r\n"_s) << kart.ne << " student " << o;
                EXPECT_EQ(f.value(u"FldKonuNet1"_s), u"-0.50\r\n"_s) << kart.ne << " student " << o;
                EXPECT_EQ(f.value(u"FldKonuYuzde1"_s), u"-25.00\r\n"_s) << kart.ne << " student " << o;
            }
        }
    }
}

// A booklet outside 1..20: no letter (not "@"), no key, no answers, no topic counts.
TEST_F(KarneDoldurmaTest, BookletOutsideTheKeyTable)
{
    const int k = konu(1, u"T1"_s, u"Noktalama"_s);
    anahtar(1, 1, u"AB"_s, {k, k});
    const auto d = durum(arSinavKarneDuzKonulu::karneTuru());
    for (const QVariant &kitapcik : {QVariant(0), QVariant(21), QVariant(-1), QVariant()}) {
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s));
        const int o = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
        cevap(o, 1, kitapcik, u"AB"_s, 2, 0, 0, 2.0, 100.0);
        const AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 4);
        EXPECT_EQ(f.value(u"FldKitap1"_s), QString()) << kitapcik.toString().toStdString();
        EXPECT_EQ(f.value(u"FldCevapAnah1"_s), QString());
        EXPECT_EQ(f.value(u"FldOgrCevap1"_s), QString());
        EXPECT_EQ(f.value(u"FldDogru1"_s), u"2"_s); // the counts stay
        EXPECT_EQ(f.value(u"FldKonuDogru1"_s), u"0\r\n"_s);
    }
}

// 181 topics: 180 listed, 60 a sub-block, on this card and every later one; a later card shows
// only its own counts.
TEST_F(KarneDoldurmaTest, TopicCapIsStickyAndCardsDoNotShareCounts)
{
    soruSayisi(1, 181);
    QList<int> konular;
    for (int i = 1; i <= 181; ++i)
        konular.append(konu(1, u"K"_s + QString::number(i), u"Konu "_s + QString::number(i)));
    anahtar(1, 1, QString(181, u'A'), konular);
    const int o1 = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
    const int o2 = ogrenci(2, u"C"_s, u"D"_s, u"10"_s, u"A"_s);
    cevap(o1, 1, 1, QString(181, u'A'));
    cevap(o2, 1, 1, QString(181, u'B'));

    const auto d = durum(arSinavKarneDuzKonulu::karneTuru());
    EXPECT_EQ(d->yapi().konular.size(), 181);
    const AlanMetinleri f1 = d->doldur(o1, m_kaynak.siniflar, 0);
    EXPECT_EQ(d->yapi().konular.size(), 180);
    for (int b = 1; b <= 3; ++b)
        EXPECT_EQ(satirlar(f1.value(u"FldKonuAdi"_s + QString::number(b))).size(), 60) << b;
    EXPECT_EQ(satirlar(f1.value(u"FldKonuAdi3"_s)).back(), u"TRK / Konu 180"_s);
    EXPECT_EQ(satirlar(f1.value(u"FldKonuDogru2"_s)), QStringList(60, u"1"_s));

    const AlanMetinleri f2 = d->doldur(o2, m_kaynak.siniflar, 0);
    EXPECT_EQ(satirlar(f2.value(u"FldKonuAdi3"_s)).size(), 60);
    EXPECT_EQ(satirlar(f2.value(u"FldKonuDogru2"_s)), QStringList(60, u"0"_s));
    EXPECT_EQ(satirlar(f2.value(u"FldKonuYanlis2"_s)), QStringList(60, u"1"_s));
}

// Sub-subject columns: positions inside the sub-subject's answers, the column of a question
// beyond every slice, a name in two subjects with each its own code, a name with an apostrophe.
TEST_F(KarneDoldurmaTest, PerSubjectCardCountsAtPositionsInsideTheSubSubject)
{
    const int geo = konu(3, u"G7"_s, u"Üçgenler"_s);
    const int fiz = konu(4, u"F1"_s, u"Hareket"_s);
    const int ortak1 = konu(1, u"TR5"_s, u"Dil Bilgisi'nin Temelleri"_s);
    const int ortak2 = konu(2, u"SB5"_s, u"Dil Bilgisi'nin Temelleri"_s);
    QString mat = QString(40, u'A');
    mat[32] = u'C'; // SiraNo 33: Geometri position 5
    anahtar(3, 1, mat);
    ASSERT_TRUE(m_db->exec(u"UPDATE Sorular SET KonuID = ? WHERE DersID = 3 AND SiraNo = 33"_s, {geo}));
    soru(4, 1, 1, 45, u"B"_s, fiz); // past Fizik, Kimya and Biyoloji (40)
    soru(4, 2, 1, 46, u"X"_s, fiz);
    soru(1, 1, 1, 1, u"A"_s, ortak1);
    soru(2, 1, 1, 1, u"A"_s, ortak2);

    const int o = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
    cevap(o, 302, 1, u"AAAAC"_s);
    cevap(o, 401, 1, QString(14, u'B'));
    cevap(o, 1, 1, u"A"_s);
    cevap(o, 201, 1, u"B"_s);

    const auto d = durum(arSinavKarneDuzKonuluDersRenkli::karneTuru());
    const AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 0);
    EXPECT_EQ(f.value(u"FldCevapAnah3"_s), u"AAAACAAAAA AA"_s);
    EXPECT_EQ(f.value(u"FldOgrCevap3"_s), u"AAAAC"_s);
    const QStringList adlar = satirlar(f.value(u"FldKonuAdi1"_s) + f.value(u"FldKonuAdi2"_s));
    EXPECT_EQ(adlar, (QStringList{u"TR5 / Dil Bilgisi'nin Temelleri"_s, u"SB5 / Dil Bilgisi'nin Temelleri"_s,
                                  u"G7 / Üçgenler"_s}));
    EXPECT_EQ(satirlar(f.value(u"FldKonuAdi3"_s)), (QStringList{u"F1 / Hareket"_s}));
    // Topic order: Türkçe, Sosyal (201), Geometri (302), Fizik (401).
    const QList<KonuSatiri> &k = d->yapi().konular;
    ASSERT_EQ(k.size(), 4);
    EXPECT_EQ(k[1].konuKod, u"SB5"_s);
    EXPECT_EQ(k[1].dersId, 201);
    EXPECT_EQ(k[2].dersId, 302);
    EXPECT_EQ(k[2].D, 1); // position 5 of the Geometri answers
    EXPECT_EQ(k[3].dersId, 401);
    EXPECT_EQ(k[3].S, 2);
    EXPECT_EQ(k[3].D, 0); // positions beyond the subject's questions are not marked, "X" neither
    EXPECT_EQ(k[3].Y, 0);
    EXPECT_EQ(k[1].Y, 1);
}

// The topic rows judge an answer as the scoring run does ("b" against the key "B" is wrong, "X"
// left blank is blank, "İ" is out, an answer past the stored text is blank) and add up to the
// scored right and wrong answers of their column over the questions the card shows, on every
// YGS card with a topic table: scoring counts the plain "I" key as a letter, the card not at all.
TEST_F(KarneDoldurmaTest, TopicRowsAddUpToTheScoredCounts)
{
    const int sozcuk = konu(1, u"T1"_s, u"Sözcük"_s);
    const int cumle = konu(1, u"T2"_s, u"Cümle"_s);
    QString trk = u"ABCDE"_s.repeated(8);
    trk[2] = u'X';
    trk[6] = u'İ';
    trk[8] = u'I';
    anahtar(1, 1, trk, QList<int>(20, sozcuk) + QList<int>(20, cumle));
    const int sayilar = konu(3, u"M1"_s, u"Sayılar"_s);
    const int acilar = konu(3, u"G1"_s, u"Açılar"_s);
    anahtar(3, 1, QString(40, u'C'), QList<int>(28, sayilar) + QList<int>(12, acilar));

    const int o = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
    // Sözcük (1-20): right 1, 4, 6, 8, 10, 11-20; wrong 2 ("b"), 5 ("a"); 3 blank; 7 and 9 out
    // (scoring counts 9, answered "I", as right).
    // Cümle (21-40): right 21-32; wrong 33 ("c"); 34-40 past the answers.
    cevap(o, 1, 1, u"Ab DaACCIE"_s + u"ABCDE"_s.repeated(2) + u"ABCDEABCDEABc"_s);
    // Matematik (1-28): right 1, 2, 4; wrong 3, 5. Geometri (29-40): right 30, 32; wrong 29.
    cevap(o, 3, 1, u"CCcCD"_s + QString(23, u' ') + u"cC C"_s);
    ASSERT_EQ(PuanHesabiModule::PuanHesapla(*m_db), PuanHesabiModule::RunStatus::Done);

    const auto d = durum(arSinavKarneDuzKonulu::karneTuru());
    const AlanMetinleri f = d->doldur(o, m_kaynak.siniflar, 4);
    EXPECT_EQ(f.value(u"FldDogru1"_s), u"28"_s);
    EXPECT_EQ(f.value(u"FldYanlis1"_s), u"3"_s);
    EXPECT_EQ(f.value(u"FldKonuAdi1"_s), u"TRK / Sözcük\r\nTRK / Cümle\r\n"_s);
    EXPECT_EQ(f.value(u"FldKonuSoru1"_s), u"18\r\n20\r\n"_s);
    EXPECT_EQ(f.value(u"FldKonuDogru1"_s), u"15\r\n12\r\n"_s);
    EXPECT_EQ(f.value(u"FldKonuYanlis1"_s), u"2\r\n1\r\n"_s);

    for (const KonuluKart &kart : konuluKartlar()) {
        const auto durumu = durum(kart.tur);
        const AlanMetinleri g = durumu->doldur(o, m_kaynak.siniflar, 4);
        const KarneYapisi &y = durumu->yapi();
        int sinanan = 0;
        for (int c = 0; c < y.sutunlar.size(); ++c) {
            int dogru = 0, yanlis = 0, satir = 0;
            for (const KonuSatiri &k : y.konular)
                if (k.dersId == y.sutunlar[c].dersId) {
                    dogru += k.D;
                    yanlis += k.Y;
                    ++satir;
                }
            if (satir == 0)
                continue;
            ++sinanan;
            const QString n = QString::number(c + 1);
            // Türkçe is column 1 on every kind; its "I" question is scored right and not shown.
            const int gosterilmeyenDogru = c == 0 ? 1 : 0;
            EXPECT_EQ(QString::number(dogru + gosterilmeyenDogru), g.value(u"FldDogru"_s + n))
                << kart.ne << " column " << n.toStdString();
            EXPECT_EQ(QString::number(yanlis), g.value(u"FldYanlis"_s + n))
                << kart.ne << " column " << n.toStdString();
        }
        EXPECT_GE(sinanan, 2) << kart.ne;
    }
}
