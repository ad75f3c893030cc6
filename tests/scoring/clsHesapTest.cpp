#include "scoring/clsHesap.h"

#include "SinavFixture.h"

#include "core/Globals.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Standard YGS-1 figures: weights 20/10/40/30, bounds 153.663 / 75.8458.
HesapVerileri ygs1Verileri()
{
    HesapVerileri v;
    v.katsayi[1][1] = 0.20;
    v.katsayi[2][1] = 0.10;
    v.katsayi[3][1] = 0.40;
    v.katsayi[4][1] = 0.30;
    v.enBuyukPuan[1] = 153.663;
    v.enKucukPuan[1] = 75.8458;
    v.yuklendi = true;
    return v;
}

// Every mean 0 and deviation 10 (a net of 0 gives the standard score 50), standard MF-1
// weights and bounds.
HesapVerileri mf1Verileri()
{
    HesapVerileri v;
    for (int s = 0; s < HesapVerileri::kSlotSayisi; ++s)
        v.ssap[size_t(s)] = 10;
    const double agirlik[10] = {0, 11, 5, 16, 8, 26, 13, 10, 6, 5};
    for (int d = 1; d <= 9; ++d)
        v.katsayi[size_t(d)][7] = agirlik[d] / 100.0;
    v.enBuyukPuan[7] = 153.488;
    v.enKucukPuan[7] = 74.06143;
    v.yuklendi = true;
    return v;
}

class ClsHesapTest : public ::testing::Test
{
protected:
    void SetUp() override { gYanlisDogruOrani = 4; }
    void TearDown() override { gYanlisDogruOrani = 0; }
};

} // namespace

TEST_F(ClsHesapTest, NetRoundsToTwoDecimalsWithTheWrongToRightSetting)
{
    struct Case
    {
        double oran;
        short dogru, yanlis;
        double net;
    };
    const Case cases[] = {
        {4, 30, 6, 28.5},    {3, 20, 5, 18.33}, {0, 20, 5, 20},   {-2, 20, 5, 20},
        {1, 5, 8, -3},       {3, 10, 1, 9.67},  {3, 10, 2, 9.33}, {4, 1, 3, 0.25},
        {3, 300, 1, 299.67}, {4, 0, 1, -0.25},  {0.5, 20, 5, 20}, {0.99, 3, 3, 3}, // k below 1: no deduction
        {3, 1, 2, 0.33},     {3, 0, 1, -0.33},  {6, 1, 1, 0.83}, // thirds and sixths round half away from
                                                                 // zero
    };
    for (const Case &c : cases) {
        gYanlisDogruOrani = c.oran;
        EXPECT_DOUBLE_EQ(clsHesap::NetHesapla(c.dogru, c.yanlis), c.net)
            << "k=" << c.oran << " " << c.dogru << "/" << c.yanlis;
    }
}

TEST_F(ClsHesapTest, YgsWorkedExampleFromStandardScores)
{
    // Mean 0 and deviation 10: a net of x gives the standard score 50 + x.
    HesapVerileri v = ygs1Verileri();
    for (int s = 0; s < 4; ++s)
        v.ssap[size_t(s)] = 10;
    clsHesap h(v);
    h.setDersNetSayisi(1, 10);
    h.setDersNetSayisi(2, 0);
    h.setDersNetSayisi(3, 5);
    h.setDersNetSayisi(4, -5);
    EXPECT_TRUE(h.YGSHesapla(false));
    EXPECT_DOUBLE_EQ(h.StandartPuan(0), 60);
    EXPECT_DOUBLE_EQ(h.Puan(1), 303.833);
    // Nets given by the caller are used as they are and stay unchanged.
    EXPECT_DOUBLE_EQ(h.DersNetSayisi(1), 10);
    for (int t = 2; t <= 6; ++t)
        EXPECT_EQ(h.Puan(t), 0) << t;
}

TEST_F(ClsHesapTest, HandScoredYgsStudentAndBlankStudent)
{
    HesapVerileri v = ygs1Verileri();
    const double aort[4] = {2, 1, 1, 1}, ssap[4] = {1, 1, 0.5, 2};
    for (int s = 0; s < 4; ++s) {
        v.aort[size_t(s)] = aort[s];
        v.ssap[size_t(s)] = ssap[s];
    }
    clsHesap h(v);
    const short dogru[5] = {0, 3, 2, 1, 3}, yanlis[5] = {0, 1, 0, 1, 0};
    for (int d = 1; d <= 4; ++d) {
        h.setDersDogruSayisi(d, dogru[d]);
        h.setDersYanlisSayisi(d, yanlis[d]);
    }
    EXPECT_TRUE(h.YGSHesapla(true));
    EXPECT_DOUBLE_EQ(h.DersNetSayisi(1), 2.75);
    EXPECT_DOUBLE_EQ(h.DersNetSayisi(3), 0.75);
    EXPECT_DOUBLE_EQ(h.Puan(1), 315.141);

    h.HafizaTemizle();
    EXPECT_TRUE(h.YGSHesapla(true));
    EXPECT_DOUBLE_EQ(h.Puan(1), 111.587);
}

TEST_F(ClsHesapTest, ScoresAreHeldToTheScaleAndTypesWithoutBoundsScoreZero)
{
    HesapVerileri v;
    for (int s = 0; s < 4; ++s)
        v.ssap[size_t(s)] = 10;
    for (int t = 1; t <= 6; ++t)
        v.katsayi[1][size_t(t)] = 1.0; // factor 2.2 on Türkçe
    // Raw score of a Türkçe standard score 60 is 132.
    v.enBuyukPuan[1] = 100, v.enKucukPuan[1] = 50;  // far above: 500
    v.enBuyukPuan[2] = 400, v.enKucukPuan[2] = 300; // far below: 100
    v.enBuyukPuan[3] = 0, v.enKucukPuan[3] = 50;    // no bound: 0, not 100
    v.enBuyukPuan[4] = 120, v.enKucukPuan[4] = 120; // equal bounds: 0
    v.enBuyukPuan[5] = 50, v.enKucukPuan[5] = 150;  // reversed: used as they are
    v.enBuyukPuan[6] = 232, v.enKucukPuan[6] = 32;  // inside: 300
    clsHesap h(v);
    h.setDersNetSayisi(1, 10);
    // Equal bounds cannot be scaled: that type scores 0, the later ones are still computed.
    EXPECT_FALSE(h.YGSHesapla(false));
    EXPECT_EQ(h.Puan(1), 500);
    EXPECT_EQ(h.Puan(2), 100);
    EXPECT_EQ(h.Puan(3), 0);
    EXPECT_EQ(h.Puan(4), 0);
    EXPECT_DOUBLE_EQ(h.Puan(5), 172);
    EXPECT_DOUBLE_EQ(h.Puan(6), 300);
}

TEST_F(ClsHesapTest, WeightFactorIsRoundedBeforeUse)
{
    HesapVerileri v;
    v.ssap[0] = 10;
    v.katsayi[1][1] = 0.37; // 0.814 counts as 0.81
    v.enBuyukPuan[1] = 401;
    v.enKucukPuan[1] = 1;
    clsHesap h(v);
    h.setDersNetSayisi(1, 10); // standard score 60
    h.YGSHesapla(false);
    EXPECT_DOUBLE_EQ(h.Puan(1), 147.6);
}

TEST_F(ClsHesapTest, SubjectWithoutDeviationAddsNothing)
{
    HesapVerileri v = ygs1Verileri();
    v.aort[0] = 20; // Türkçe has a mean but no deviation
    clsHesap h(v);
    h.setDersNetSayisi(1, 40);
    h.YGSHesapla(false);
    EXPECT_EQ(h.StandartPuan(0), 0);
    EXPECT_EQ(h.Puan(1), 100); // raw 0 is far below the lowest raw score
}

TEST_F(ClsHesapTest, Mf1OfABlankStudent)
{
    clsHesap h(mf1Verileri());
    h.YGSHesapla(true);
    EXPECT_TRUE(h.LYSHesapla(0));
    EXPECT_DOUBLE_EQ(h.Puan(7), 280.990);
    // DIL-3 and the other types without bounds score 0.
    for (int t = 8; t <= 18; ++t)
        EXPECT_EQ(h.Puan(t), 0) << t;
}

TEST_F(ClsHesapTest, Mf1FromFixedYgsScores)
{
    clsHesap h(mf1Verileri());
    EXPECT_TRUE(h.LYSHesapla_YGSPuandan(QStringList{u"300"_s, u""_s, u""_s, u""_s, u""_s, u""_s}) == false);
    // Puan2..Puan4 must be numbers; with them given, MF-1 takes Puan1.
    EXPECT_TRUE(h.LYSHesapla_YGSPuandan(QStringList{u" 300 "_s, u"312,5"_s, u"0"_s, u"0"_s, u""_s, u""_s}));
    EXPECT_DOUBLE_EQ(h.Puan(7), 288.594);
}

TEST_F(ClsHesapTest, FixedYgsScoreThatIsNoNumberLeavesEveryLysScore)
{
    HesapVerileri v = mf1Verileri();
    for (int t = 8; t <= 18; ++t) {
        v.enBuyukPuan[size_t(t)] = 153.488;
        v.enKucukPuan[size_t(t)] = 74.06143;
    }
    clsHesap h(v);
    ASSERT_TRUE(h.LYSHesapla_YGSPuandan(QStringList{u"300"_s, u"300"_s, u"300"_s, u"300"_s, u""_s, u""_s}));
    const double mf1 = h.Puan(7);
    const double ts2 = h.Puan(15);
    EXPECT_FALSE(h.LYSHesapla_YGSPuandan(QStringList{u"250"_s, u"250"_s, u""_s, u"250"_s, u""_s, u""_s}));
    EXPECT_EQ(h.Puan(7), mf1);
    EXPECT_EQ(h.Puan(15), ts2);
}

TEST_F(ClsHesapTest, FixedYgsScoreMapping)
{
    // Each type gets one LYS term of 100 (standard score 50 x weight 2.0) besides 0.4 x its
    // YGS raw part, so its score moves only with the fixed score it takes.
    HesapVerileri v;
    const int terim[19] = {0, 0, 0, 0, 0, 0, 0, 5, 5, 5, 5, 10, 10, 10, 12, 12, 15, 15, 15};
    for (int s : {4, 11, 15, 19})
        v.ssap[size_t(s)] = 10;
    for (int t = 7; t <= 18; ++t) {
        v.enBuyukPuan[size_t(t)] = 200;
        v.enKucukPuan[size_t(t)] = 100;
        v.katsayi[size_t(terim[t])][size_t(t)] = 2.0 / 2.2;
    }
    clsHesap h(v);
    auto skor = [&](const QStringList &p) {
        EXPECT_TRUE(h.LYSHesapla_YGSPuandan(p));
        QList<double> out;
        for (int t = 7; t <= 18; ++t)
            out.append(h.Puan(t));
        return out;
    };
    const QStringList hepsi100 = {u"100"_s, u"100"_s, u"100"_s, u"100"_s, u"100"_s, u"100"_s};
    const QList<double> taban = skor(hepsi100);
    EXPECT_DOUBLE_EQ(taban.at(0), 260);
    for (int no = 1; no <= 4; ++no) {
        QStringList p = hepsi100;
        p[no - 1] = u"500"_s;
        const QList<double> s = skor(p);
        QList<int> degisen;
        for (int i = 0; i < s.size(); ++i)
            if (s.at(i) != taban.at(i))
                degisen.append(i + 7);
        const QList<int> beklenen[5] = {{}, {7, 11, 13, 16, 18}, {8, 9, 10}, {12, 14, 17}, {15}};
        EXPECT_EQ(degisen, beklenen[no]) << "Puan" << no;
    }
}

TEST_F(ClsHesapTest, MissingFixedScoresCountAsZero)
{
    HesapVerileri v;
    v.enBuyukPuan[7] = 300;
    v.enKucukPuan[7] = 200;
    clsHesap h(v);
    h.setSabitPuanlar({});
    ASSERT_TRUE(h.LYSHesapla_YGSPuandan(42));
    // YGS raw part Min - (Max - Min) / 4 = 175; raw 70 is far below: held to 100.
    EXPECT_EQ(h.Puan(7), 100);
}

TEST_F(ClsHesapTest, LysTypeWithEqualBoundsScoresZeroAndTheOthersGoOn)
{
    HesapVerileri v = mf1Verileri();
    for (int t = 8; t <= 10; ++t) {
        v.katsayi[5][size_t(t)] = 0.5; // Matematik, factor 1.1
        v.enBuyukPuan[size_t(t)] = 200;
        v.enKucukPuan[size_t(t)] = 100;
    }
    v.enBuyukPuan[9] = v.enKucukPuan[9] = 150;
    clsHesap h(v);
    h.setDersDogruSayisi(5, 40); // standard score 90: MF-2 and MF-4 raw 99, scaled 96 -> held to 100
    h.YGSHesapla(true);
    EXPECT_FALSE(h.LYSHesapla(0));
    EXPECT_DOUBLE_EQ(h.Puan(7), 395.813); // raw 110 + 40 x 0.57
    EXPECT_EQ(h.Puan(8), 100);
    EXPECT_EQ(h.Puan(9), 0);
    EXPECT_EQ(h.Puan(10), 100);
}

TEST_F(ClsHesapTest, LysScoresAreHeldToTheScaleFromCountsAndFromFixedYgsScores)
{
    // One Matematik term with factor 1.00 in MF (first pair) and TM (second pair); YGS
    // subjects have no deviation and add nothing. A net of 10 gives the raw score 60.
    struct Case
    {
        int tip;
        double enBuyuk, enKucuk;
        double puan;      // from counts
        double sabitPuan; // from the fixed YGS score 300: 0.4 x its YGS raw part added
    };
    const Case cases[] = {
        {7, 401, 1, 159, 239.4}, // inside the scale; YGS raw part 201, raw 140.4
        {8, 40, 20, 500, 500},   // 900 -> 500
        {9, 200, 100, 100, 180}, // -60 -> 100; YGS raw part 150, raw 120
        {10, 60, 10, 500, 500},  // exactly 500 stays
        {11, 160, 60, 100, 276}, // exactly 100 stays; YGS raw part 110, raw 104
        {12, 512.3, 0, 0, 0},    // no lowest raw score: 0, not 100
        {13, 300, 60, 100, 220}, // YGS raw part 180, raw 132
    };
    HesapVerileri v;
    v.ssap[4] = v.ssap[5] = 10;
    for (const Case &c : cases) {
        v.katsayi[5][size_t(c.tip)] = 1 / 2.2;
        v.enBuyukPuan[size_t(c.tip)] = c.enBuyuk;
        v.enKucukPuan[size_t(c.tip)] = c.enKucuk;
    }
    clsHesap h(v);
    h.setDersDogruSayisi(5, 10);
    h.YGSHesapla(true);
    ASSERT_TRUE(h.LYSHesapla(0));
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(h.Puan(c.tip), c.puan) << "type " << c.tip;

    ASSERT_TRUE(h.LYSHesapla_YGSPuandan(QStringList{u"300"_s, u"300"_s, u"300"_s, u"300"_s, u""_s, u""_s}));
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(h.Puan(c.tip), c.sabitPuan) << "type " << c.tip << " from fixed YGS scores";
}

TEST_F(ClsHesapTest, PhysicsWeightOfMf2HasOneDecimal)
{
    HesapVerileri v;
    v.ssap[8] = 10; // Fizik
    v.katsayi[7][8] = 0.13;
    v.katsayi[7][9] = 0.13;
    for (int t : {8, 9}) {
        v.enBuyukPuan[size_t(t)] = 401;
        v.enKucukPuan[size_t(t)] = 1;
    }
    clsHesap h(v);
    h.setDersDogruSayisi(7, 10); // net 10, standard score 60
    h.YGSHesapla(true);
    h.LYSHesapla(0);
    EXPECT_DOUBLE_EQ(h.Puan(8), 117);   // 60 x 0.3 = 18
    EXPECT_DOUBLE_EQ(h.Puan(9), 116.4); // 60 x 0.29 = 17.4
}

TEST_F(ClsHesapTest, SecondPairOfMeansServesTheOtherFamily)
{
    HesapVerileri v;
    v.aort[4] = 0, v.ssap[4] = 10;   // Matematik, MF
    v.aort[5] = 10, v.ssap[5] = 10;  // Matematik, TM
    v.aort[11] = 5, v.ssap[11] = 5;  // Türk Dili ve Edebiyatı, TM
    v.aort[13] = 0, v.ssap[13] = 20; // Türk Dili ve Edebiyatı, TS
    clsHesap h(v);
    h.setDersDogruSayisi(5, 30);
    h.setDersDogruSayisi(10, 10);
    h.YGSHesapla(true);
    h.LYSHesapla(0);
    EXPECT_DOUBLE_EQ(h.StandartPuan(4), 80);
    EXPECT_DOUBLE_EQ(h.StandartPuan(5), 70);
    EXPECT_DOUBLE_EQ(h.StandartPuan(11), 60);
    EXPECT_DOUBLE_EQ(h.StandartPuan(13), 55);
    EXPECT_DOUBLE_EQ(h.DersNetSayisi(5), 30);
}

TEST_F(ClsHesapTest, ClearingAndAccessorRanges)
{
    clsHesap h(mf1Verileri());
    for (int d = 1; d <= 15; ++d) {
        h.setDersDogruSayisi(d, 7);
        h.setDersYanlisSayisi(d, 2);
    }
    h.setDersDogruSayisi(16, 5); // belongs to no subject, accepted
    h.YGSHesapla(true);
    h.LYSHesapla(0);
    const double ilk = h.Puan(7);
    h.HafizaTemizle();
    for (int d = 1; d <= 15; ++d) {
        EXPECT_EQ(h.DersDogruSayisi(d), 0);
        EXPECT_EQ(h.DersYanlisSayisi(d), 0);
        EXPECT_EQ(h.DersNetSayisi(d), 0);
    }
    for (int t = 1; t <= 18; ++t)
        EXPECT_EQ(h.Puan(t), 0);
    EXPECT_EQ(h.DersDogruSayisi(16), 5);

    for (int d = 1; d <= 15; ++d) {
        h.setDersDogruSayisi(d, 7);
        h.setDersYanlisSayisi(d, 2);
    }
    h.YGSHesapla(true);
    h.LYSHesapla(0);
    EXPECT_EQ(h.Puan(7), ilk);

    EXPECT_THROW(h.DersDogruSayisi(17), std::out_of_range);
    EXPECT_THROW(h.setDersYanlisSayisi(-1, 1), std::out_of_range);
    EXPECT_THROW(h.Puan(19), std::out_of_range);
    EXPECT_NO_THROW(h.Puan(0));
}

// ---- Loading from the exam database ---------------------------------------------------------

using ClsHesapYuklemeTest = SinavTest;

TEST_F(ClsHesapYuklemeTest, LoadsMeansWeightsAndBounds)
{
    ders(1, 1, 0, u"Türkçe"_s, 40, 20, 10);
    ders(2, 1, 0, u"Sosyal Bilgiler"_s, 40); // empty figures read as 0
    ASSERT_TRUE(m_db->exec(u"UPDATE Dersler SET DersAOrt = NULL, DersSSap = NULL WHERE DersID = 2"_s));
    ders(201, 1, 2, u"Tarih"_s, 40, 99, 99);
    ders(5, 2, 0, u"Matematik"_s, 50, 10, 5, 12, 6);
    katsayi(1, 1, 10);
    katsayi(1, 1, 20);   // the later row of the same pair stays
    katsayi(1, 201, 50); // sub-subject weights are ignored
    puanTipi(1, 153.663, 75.8458);

    HesapVerileri v;
    QString hata;
    ASSERT_TRUE(v.yukle(*m_db, &hata)) << hata.toStdString();
    EXPECT_EQ(v.aort[0], 20);
    EXPECT_EQ(v.ssap[0], 10);
    EXPECT_EQ(v.aort[1], 0);
    EXPECT_EQ(v.aort[4], 10);
    EXPECT_EQ(v.aort[5], 12);
    EXPECT_EQ(v.ssap[5], 6);
    EXPECT_DOUBLE_EQ(v.katsayi[1][1], 0.2);
    EXPECT_EQ(v.enBuyukPuan[1], 153.663);
    EXPECT_EQ(v.enKucukPuan[1], 75.8458);
    for (const auto &row : v.katsayi)
        for (double k : row)
            EXPECT_NE(k, 0.5);
}

TEST_F(ClsHesapYuklemeTest, IdBeyondTheArraysIsAnError)
{
    ders(1, 1, 0, u"Türkçe"_s, 40, 20, 10);
    ders(16, 1, 0, u"Yabancı"_s, 40, 20, 10);
    katsayi(1, 16, 10);
    HesapVerileri v;
    QString hata;
    EXPECT_FALSE(v.yukle(*m_db, &hata));
    EXPECT_FALSE(hata.isEmpty());
    // The creator of an engine gets the reason back instead of an exception.
    clsHesapSonucu r;
    EXPECT_NO_THROW(r = clsHesap::Olustur());
    EXPECT_FALSE(r);
    EXPECT_EQ(r.hesap, nullptr);
    EXPECT_TRUE(r.hata.contains(u"Katsayilar"_s)) << r.hata.toStdString();
}

TEST_F(ClsHesapYuklemeTest, TablesThatCannotBeReadGiveNoEngine)
{
    struct Case
    {
        const char16_t *sql;
        const char16_t *tablo;
    };
    const Case cases[] = {
        {u"INSERT INTO PuanTipler (PuanTipID, EnBuyukPuan, EnKucukPuan) VALUES (19, 1, 1)", u"PuanTipler"},
        {u"DROP TABLE Katsayilar", u"Katsayilar"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(m_db->exec(QString::fromUtf16(c.sql)));
        const clsHesapSonucu r = clsHesap::Olustur();
        EXPECT_FALSE(r) << QString::fromUtf16(c.tablo).toStdString();
        EXPECT_TRUE(r.hata.contains(QString::fromUtf16(c.tablo))) << r.hata.toStdString();
    }
}

TEST_F(ClsHesapYuklemeTest, EngineOfTheActiveExamAndOfAMissingExam)
{
    ders(1, 1, 0, u"Türkçe"_s, 40, 0, 10);
    katsayi(1, 1, 100);
    puanTipi(1, 401, 1);
    {
        const clsHesapSonucu r = clsHesap::Olustur();
        ASSERT_TRUE(r) << r.hata.toStdString();
        EXPECT_TRUE(r.hata.isEmpty());
        clsHesap &h = *r.hesap;
        h.setDersNetSayisi(1, 10);
        h.YGSHesapla(false);
        EXPECT_DOUBLE_EQ(h.Puan(1), 231); // 60 x 2.2 = 132
    }
    gSinavID = 7; // no such file: nothing loads, nets still work, every score is 0
    const clsHesapSonucu r = clsHesap::Olustur();
    ASSERT_TRUE(r);
    clsHesap &h = *r.hesap;
    h.setDersDogruSayisi(1, 10);
    EXPECT_TRUE(h.YGSHesapla(true));
    EXPECT_EQ(h.DersNetSayisi(1), 10);
    EXPECT_EQ(h.Puan(1), 0);
    EXPECT_FALSE(QFileInfo::exists(sinavYolu(7)));
}
