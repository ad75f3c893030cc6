// Marking rules, net percentages, separated texts and open-ended answers.

#include "scoring/PuanHesabiModule.h"
#include "scoring/clsHesap.h"

#include "core/Globals.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace PuanHesabiModule;

TEST(Isaretleme, KeyAndAnswerCases)
{
    // Keys A, X, İ, blank, I, B against answers a, Q, C, D, I, blank.
    const Sayimlar s = Isaretle(u"AXİ IB", u"aQCDI ", 0, 6);
    EXPECT_EQ(s.dogru, 2);
    EXPECT_EQ(s.yanlis, 1);
    EXPECT_EQ(s.bos, 1);
    EXPECT_EQ(s.haric, 2);
    gYanlisDogruOrani = 4;
    const double net = clsHesap::NetHesapla(short(s.dogru), short(s.yanlis));
    EXPECT_DOUBLE_EQ(net, 1.75);
    EXPECT_DOUBLE_EQ(NetYuzdesi(net, 6 - s.haric), 43.75);

    // 1 right, 3 wrong, 4 blank of 8: net 0.25, 3.125 per cent shown as 3.13.
    const Sayimlar t = Isaretle(u"ABCDABCD", u"ACDA    ", 0, 8);
    EXPECT_EQ(t.dogru, 1);
    EXPECT_EQ(t.yanlis, 3);
    EXPECT_EQ(t.bos, 4);
    EXPECT_DOUBLE_EQ(NetYuzdesi(clsHesap::NetHesapla(1, 3), 8), 3.13);
    gYanlisDogruOrani = 0;
}

TEST(Isaretleme, PositionsOutsideKeyOrAnswer)
{
    // Beyond the key: excluded; beyond the answer: blank.
    const Sayimlar s = Isaretle(u"ABC", u"A", 1, 4);
    EXPECT_EQ(s.bos, 2);
    EXPECT_EQ(s.haric, 2);
    // "X" counts any mark as right, but a blank stays blank.
    const Sayimlar x = Isaretle(u"XXX", u"*e ", 0, 3);
    EXPECT_EQ(x.dogru, 2);
    EXPECT_EQ(x.bos, 1);
}

// The counts of a slice are the rule of each of its questions added up, whatever the lengths of
// the key and the answers and wherever the slice lies.
TEST(Isaretleme, CountsAreTheRuleOfEachQuestion)
{
    const QString harfler = u"ABCDEX İIa*"_s;
    std::mt19937 rastgele(1214);
    const auto metin = [&](int uzunluk) {
        QString t;
        for (int i = 0; i < uzunluk; ++i)
            t += harfler[qsizetype(rastgele() % harfler.size())];
        return t;
    };
    for (int i = 0; i < 3000; ++i) {
        const QString anahtar = metin(int(rastgele() % 50));
        const QString cevap = metin(int(rastgele() % 50));
        const int bas = int(rastgele() % 45);
        const int adet = int(rastgele() % 45);
        Sayimlar beklenen;
        for (int p = bas; p < bas + adet; ++p) {
            const QChar k = p < anahtar.size() ? anahtar[p] : QChar(u' ');
            const QChar a = p < cevap.size() ? cevap[p] : QChar(u' ');
            switch (SoruyuIsaretle(k, a)) {
            case SoruSonucu::Haric: ++beklenen.haric; break;
            case SoruSonucu::Bos: ++beklenen.bos; break;
            case SoruSonucu::Dogru: ++beklenen.dogru; break;
            case SoruSonucu::Yanlis: ++beklenen.yanlis; break;
            }
        }
        const Sayimlar s = Isaretle(anahtar, cevap, bas, adet);
        ASSERT_EQ(std::tuple(s.dogru, s.yanlis, s.bos, s.haric),
                  std::tuple(beklenen.dogru, beklenen.yanlis, beklenen.bos, beklenen.haric))
            << anahtar.toStdString() << " / " << cevap.toStdString() << " from " << bas << " for " << adet;
    }
}

TEST(Isaretleme, NetPercentage)
{
    struct Case
    {
        double net;
        int taban;
        double yuzde;
    };
    const Case cases[] = {{0.25, 8, 3.13}, {28, 40, 70}, {2.75, 4, 68.75}, {-0.25, 1, -25},
                          {5, 0, 0},       {5, -2, 0},   {1, 3, 33.33}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(NetYuzdesi(c.net, c.taban), c.yuzde) << c.net << "/" << c.taban;
}

TEST(ParcaGetir, PiecesAndTheGrowingText)
{
    QString t = u"12@ABC@"_s;
    EXPECT_EQ(ParcaGetir(t, 1, u"@"_s), u"12"_s);
    EXPECT_EQ(t, u"12@ABC@@"_s);
    // Each call adds an empty piece at the end; the pieces before it never change.
    EXPECT_EQ(ParcaGetir(t, 2, u"@"_s), u"ABC"_s);
    EXPECT_EQ(ParcaGetir(t, 3, u"@"_s), u""_s);
    EXPECT_EQ(ParcaGetir(t, 1, u"@"_s), u"12"_s);
    EXPECT_EQ(t, u"12@ABC@@@@@"_s);

    struct Case
    {
        QString metin;
        int n;
        QString ayrac;
        QString parca;
    };
    const Case cases[] = {
        {u"A@B@@C"_s, 1, u"@"_s, u"A"_s}, {u"A@B@@C"_s, 3, u"@"_s, u""_s}, {u"A@B@@C"_s, 4, u"@"_s, u"C"_s},
        {u"A@B@@C"_s, 5, u"@"_s, u""_s},  {u"ABC"_s, 1, u"@"_s, u"ABC"_s}, {u"ABC"_s, 2, u"@"_s, u""_s},
        {u""_s, 1, u"@"_s, u""_s},        {u"A@B"_s, 0, u"@"_s, u""_s},    {u"A@B"_s, -1, u"@"_s, u""_s},
        {u"A@B"_s, 1, u"@@"_s, u""_s},    {u"A@B"_s, 1, u""_s, u""_s},     {u"A @ B"_s, 2, u"@"_s, u" B"_s},
        {u"a@A"_s, 1, u"a"_s, u""_s},     {u"a@A"_s, 2, u"a"_s, u"@A"_s},
    };
    for (const Case &c : cases) {
        QString m = c.metin;
        EXPECT_EQ(ParcaGetir(m, c.n, c.ayrac), c.parca) << c.metin.toStdString() << " #" << c.n;
        EXPECT_EQ(m, c.metin + c.ayrac);
    }
}

TEST(AcikUclu, AnswersAgainstTheKey)
{
    struct Case
    {
        QString cevaplar;
        QStringList anahtar;
        int dogru, yanlis, bos;
    };
    const Case cases[] = {
        {u"12@abc@ @@"_s, {u"12"_s, u"ABC"_s, u"3.5"_s, u"7"_s}, 1, 1, 2},
        {u" 12 @ABC@"_s, {u"12"_s, u" ABC "_s}, 2, 0, 0},
        {u"@x@"_s, {u""_s, u""_s}, 1, 1, 0},        // an empty key: blank right, written wrong
        {u"1@2@3@4@"_s, {u"1"_s, u"2"_s}, 2, 0, 0}, // answers beyond the key are ignored
    };
    for (const Case &c : cases) {
        const Sayimlar s = AcikUcluIsaretle(c.cevaplar, c.anahtar);
        EXPECT_EQ(s.dogru, c.dogru) << c.cevaplar.toStdString();
        EXPECT_EQ(s.yanlis, c.yanlis) << c.cevaplar.toStdString();
        EXPECT_EQ(s.bos, c.bos) << c.cevaplar.toStdString();
    }
}
