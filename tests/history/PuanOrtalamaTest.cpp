// The averages' pure rules: exact decimal averaging, the sort keys and their effect on a table,
// the list titles, and the lists the window offers (exams, score types, subjects).

#include "OrtalamaFixture.h"

#include "KayitliIlerleme.h"

#include "core/SpreadModel.h"
#include "history/PuanOrtalama.h"

using namespace Qt::StringLiterals;
using namespace PuanOrtalama;

namespace {

// Each row goes through Bol with three decimals and through NetBol, which rounds to three decimals
// first and then rounds that result to two. The sums are texts, so a half such as 1.0005, which a
// binary double cannot hold exactly, still rounds up to 1.001.
TEST(PuanOrtalama, DividesTheDecimalSumExactlyAndRoundsHalvesAwayFromZero)
{
    // The two-step rounding shows in 27 / 11 = 2.4545...: it becomes 2.455 and then 2.46, where
    // one rounding to two decimals would give 2.45. Likewise 0.27 / 11 = 0.0245... ends as 0.03,
    // not 0.02. The comma in "1,234.5" is read as a thousands separator.
    const struct
    {
        const char16_t *toplam;
        int bolen;
        const char16_t *puan; // three decimals
        const char16_t *net;  // three decimals, then two
    } durumlar[] = {
        {u"961.000", 3, u"320.333", u"320.33"}, {u"25.25", 2, u"12.625", u"12.63"},
        {u"0.27", 11, u"0.025", u"0.03"},       {u"27", 11, u"2.455", u"2.46"},
        {u"-25.25", 2, u"-12.625", u"-12.63"},  {u"1.0005", 1, u"1.001", u"1.00"},
        {u"0", 4, u"0.000", u"0.00"},           {u"1,234.5", 2, u"617.250", u"617.25"},
    };
    for (const auto &d : durumlar) {
        SCOPED_TRACE(QString::fromUtf16(d.toplam).toStdString());
        EXPECT_EQ(Bol(QString::fromUtf16(d.toplam), d.bolen, 3), QString::fromUtf16(d.puan));
        EXPECT_EQ(NetBol(QString::fromUtf16(d.toplam), d.bolen), QString::fromUtf16(d.net));
    }
    // Not a number, or nothing to divide by: no average.
    EXPECT_EQ(Bol(u"", 3, 3), std::nullopt);
    EXPECT_EQ(Bol(u"abc", 3, 3), std::nullopt);
    // A divisor of 0 yields nullopt even for a valid sum, so callers must handle the missing
    // value.
    EXPECT_EQ(NetBol(u"12.5", 0), std::nullopt);
}

// Column 6 holds the row's exam count, the divisor for its sums. Block A of the scores starts at
// column 7 and block B at column 19; each call's bool chooses the block. In the nets table each
// subject takes three columns from column 7 on.
TEST(PuanOrtalama, AveragingLeavesEmptyCellsAndRowsWithoutExamsAsTheyAre)
{
    SpreadModel g;
    PuanTablosuKur(g);
    g.SetMaxRows(2);
    g.SetText(1, 6, u"3"_s);
    g.SetText(1, 7, u"961.000"_s);
    g.SetText(1, 19, u"640.000"_s); // block B is not averaged with block A
    // With a count of 0 there is nothing to divide by, so both blocks of this row must keep their
    // sums through both calls.
    g.SetText(2, 6, u"0"_s);
    g.SetText(2, 7, u"300.000"_s);
    g.SetText(2, 19, u"600.000"_s);
    // As the run's step: counted by the rows, to the last.
    KayitliIlerleme ilerleme;
    EXPECT_TRUE(PuanOrtalamalariniHesapla(g, 6, true, &ilerleme));
    EXPECT_EQ(ilerleme.toplamlar, QList<int>{2});
    // value() gives a default where nothing was recorded, so a run that reports no progress fails
    // this expectation instead of indexing outside a list.
    EXPECT_EQ(ilerleme.bitenler.value(0).value(ilerleme.bitenler.value(0).size() - 1), 2);
    EXPECT_EQ(ilerleme.bitti, 1);
    EXPECT_EQ(g.GetText(1, 7), u"320.333"_s);
    EXPECT_EQ(g.GetText(1, 8), QString()); // empty stays empty
    EXPECT_EQ(g.GetText(1, 19), u"640.000"_s);
    EXPECT_EQ(g.GetText(2, 7), u"300.000"_s); // count 0 leaves the sums
    // With false the call divides block B: 640.000 / 3 = 213.333. No progress object is passed
    // here, so nothing can stop the run.
    PuanOrtalamalariniHesapla(g, 6, false);
    EXPECT_EQ(g.GetText(1, 19), u"213.333"_s);
    EXPECT_EQ(g.GetText(2, 19), u"600.000"_s);

    SpreadModel n;
    NetBasliklariniOlustur(n, {u"TÜR"_s, u"MAT"_s});
    // Six fixed columns and three for each of two subjects make 12. The second subject starts at 7
    // + 3 = 10, where header row 1 carries its name, and its N is column 12.
    EXPECT_EQ(n.MaxCols(), 12);
    EXPECT_EQ(n.GetHeaderText(1, 10), u"MAT"_s);
    EXPECT_EQ(n.GetHeaderText(2, 12), u"N"_s);
    n.SetMaxRows(1);
    n.SetText(1, 6, u"11"_s);
    n.SetText(1, 7, u"27"_s);
    n.SetText(1, 9, u"0.27"_s);
    // A stop before the row: false, the row left as it was.
    KayitliIlerleme durdurulan;
    durdurulan.durAdimi = 1;
    EXPECT_FALSE(NetOrtalamalariniHesapla(n, 2, &durdurulan));
    EXPECT_EQ(n.GetText(1, 7), u"27"_s);
    // The same row is averaged after the stopped run. 27 / 11 = 2.46 comes out only because the
    // stop had divided nothing; a second division would give a smaller figure.
    NetOrtalamalariniHesapla(n, 2);
    EXPECT_EQ(n.GetText(1, 7), u"2.46"_s);
    EXPECT_EQ(n.GetText(1, 8), QString());
    EXPECT_EQ(n.GetText(1, 9), u"0.03"_s);
}

TEST(PuanOrtalama, SortKeysOfEveryOptionForBothTables)
{
    using O = SpreadModel::SortOrder;
    // Writes each key as its column, + or - for the direction, and n or t for comparing as number
    // or text. The keys stay in order of precedence, so "5+t 9-n 2+n" means class as text, then
    // score from the highest, then student number.
    auto anahtarlar = [](const Siralama &s, bool net) {
        QStringList out;
        for (const SpreadModel::SortKey &k : SiralamaAnahtarlari(s, net))
            out << QString::number(k.col) + (k.order == O::Ascending ? u"+" : u"-")
                       + (k.as == SpreadModel::SortAs::Number ? u"n" : u"t");
        return out.join(u' ');
    };
    // The class option puts 5+t in front of the other keys. Every order that sorts at all ends in
    // 2+n, so rows equal in the earlier keys fall into number order.
    const struct
    {
        bool sinif;
        SiraSecenegi secenek;
        bool net;
        const char16_t *beklenen;
    } durumlar[] = {
        {true, SiraSecenegi::Puan, false, u"5+t 9-n 2+n"},
        {false, SiraSecenegi::Puan, false, u"9-n 2+n"},
        {true, SiraSecenegi::Net, true, u"5+t 15-n 2+n"},
        {false, SiraSecenegi::Net, true, u"15-n 2+n"},
        {true, SiraSecenegi::OgrenciNo, false, u"5+t 2+n"},
        {false, SiraSecenegi::OgrenciNo, true, u"2+n"},
        {true, SiraSecenegi::OgrenciAd, false, u"5+t 3+t 4+t 2+n"},
        {false, SiraSecenegi::OgrenciSoyad, true, u"4+t 3+t 2+n"},
        // The option of the other table keeps the order.
        {true, SiraSecenegi::Net, false, u""},
        {false, SiraSecenegi::Puan, true, u""},
    };
    for (const auto &d : durumlar) {
        // Both indexes count from 0. Score type 2 is column 7 + 2 = 9; subject 2 starts at 7 + 3 *
        // 2 = 13, and its N is two further, column 15.
        const Siralama s{d.sinif, d.secenek, 2, 2};
        EXPECT_EQ(anahtarlar(s, d.net), QString::fromUtf16(d.beklenen)) << int(d.secenek) << d.sinif << d.net;
    }
}

// Each sort alone (an option changed) and as the run's counted step, which moves the bar to its
// end and may be stopped: a stop leaves no table.
TEST(PuanOrtalama, ScoreTableByClassThenThirdScoreTypeThenNumberAndNetsByNumberValue)
{
    for (const bool adimda : {false, true}) {
        SCOPED_TRACE(adimda ? "as the run's step" : "alone");
        KayitliIlerleme ilerleme;
        // Chooses between the two overloads: the one without progress runs to the end, the one
        // with it returns false when stopped, so its result is checked.
        const auto puanSirala = [&](SpreadModel &g, const Siralama &s) {
            if (!adimda)
                PuanListesiniSirala(g, s);
            else
                EXPECT_TRUE(PuanListesiniSirala(g, s, ilerleme));
        };
        SpreadModel g;
        PuanTablosuKur(g);
        const struct
        {
            const char16_t *numara, *sinif, *puan;
        } satirlar[] = {{u"7", u"9A", u"400.000"},
                        {u"3", u"10A", u"300.000"},
                        {u"2", u"10A", u"350.000"},
                        {u"1", u"10A", u"300.000"},
                        {u"9", u"10B", u"500.000"}};
        g.SetMaxRows(int(std::size(satirlar)));
        for (int r = 1; r <= g.MaxRows(); ++r) {
            g.SetText(r, 2, QString::fromUtf16(satirlar[r - 1].numara));
            g.SetText(r, 5, QString::fromUtf16(satirlar[r - 1].sinif));
            g.SetText(r, 9, QString::fromUtf16(satirlar[r - 1].puan));
        }
        // Classes compare as text, which puts "9A" after "10B". Within 10A the 350.000 leads, and
        // the two rows of 300.000 are settled by number, 1 before 3.
        puanSirala(g, Siralama{true, SiraSecenegi::Puan, 2, 0});
        QStringList sira;
        for (int r = 1; r <= g.MaxRows(); ++r)
            sira << g.GetText(r, 5) + u'/' + g.GetText(r, 2);
        EXPECT_EQ(sira, (QStringList{u"10A/2"_s, u"10A/1"_s, u"10A/3"_s, u"10B/9"_s, u"9A/7"_s}));
        // These counts must be read here: the later sorts get the same progress object, and the
        // checks expect exactly one recorded step.
        if (adimda) {
            ASSERT_EQ(ilerleme.toplamlar.size(), 1);
            EXPECT_EQ(ilerleme.toplamlar[0], SpreadModel::SortItems(5));
            EXPECT_EQ(ilerleme.bitenler[0].last(), ilerleme.toplamlar[0]);
            EXPECT_EQ(ilerleme.bitti, 1);
        }
        // The nets option leaves the score table as it is.
        puanSirala(g, Siralama{false, SiraSecenegi::Net, 0, 0});
        EXPECT_EQ(g.GetText(1, 2), u"2"_s);

        SpreadModel n;
        NetBasliklariniOlustur(n, {u"TÜR"_s});
        n.SetMaxRows(3);
        // Compared as text, "9.75" would come before "10.50" in descending order, so this data
        // tells a number sort from a text sort.
        const char16_t *netler[] = {u"9.75", u"10.50", u"-1.25"};
        for (int r = 1; r <= 3; ++r) {
            n.SetText(r, 2, QString::number(r));
            n.SetText(r, 9, QString::fromUtf16(netler[r - 1]));
        }
        if (!adimda)
            NetListesiniSirala(n, Siralama{false, SiraSecenegi::Net, 0, 0});
        else
            EXPECT_TRUE(NetListesiniSirala(n, Siralama{false, SiraSecenegi::Net, 0, 0}, ilerleme));
        EXPECT_EQ(n.GetText(1, 9), u"10.50"_s);
        EXPECT_EQ(n.GetText(2, 9), u"9.75"_s);
        EXPECT_EQ(n.GetText(3, 9), u"-1.25"_s);

        if (adimda) {
            KayitliIlerleme durdurulan;
            // Unlike a stopped averaging, which leaves its row intact, a stopped sort empties the
            // table. A caller that gets false must fill the table again before using it.
            durdurulan.durAdimi = 2;
            EXPECT_FALSE(NetListesiniSirala(n, Siralama{false, SiraSecenegi::OgrenciAd, 0, 0}, durdurulan));
            EXPECT_EQ(n.MaxRows(), 0);
            EXPECT_FALSE(PuanListesiniSirala(g, Siralama{true, SiraSecenegi::Puan, 2, 0}, durdurulan));
            EXPECT_EQ(g.MaxRows(), 0);
        }
    }
}

TEST(PuanOrtalama, TitlesNameTheSortOrder)
{
    const struct
    {
        bool ilkSon, sinif;
        SiraSecenegi secenek;
        const char16_t *beklenen; // empty: no title
    } puanlar[] = {
        {false, true, SiraSecenegi::Puan,
         u"Sınav Ortalamalarına Göre Sıralı Liste (Sınıf + YGS-2 Puanı Sırasında)"},
        {false, false, SiraSecenegi::OgrenciNo, u"Sınav Ortalamalarına Göre Sıralı Liste (Numara Sırasında)"},
        {false, true, SiraSecenegi::OgrenciAd,
         u"Sınav Ortalamalarına Göre Sıralı Liste (Sınıf + Adı, Soyadı Sırasında)"},
        {true, false, SiraSecenegi::Puan, u"Puan Karşılaştırmalı Sıralı Liste (YGS-2 Puanı Sırasında)"},
        {true, true, SiraSecenegi::OgrenciSoyad,
         u"Puan Karşılaştırmalı Sıralı Liste (Sınıf + Soyadı, Adı Sırasında)"},
        {false, false, SiraSecenegi::Net, u""},
        {true, true, SiraSecenegi::Net, u""},
    };
    // An empty expected text stands for nullopt. value_or alone would let an empty title pass for
    // a missing one, so has_value is checked as well.
    for (const auto &d : puanlar) {
        const auto b = PuanListesiBasligi(d.ilkSon, d.sinif, d.secenek, u"YGS-2"_s);
        EXPECT_EQ(b.value_or(QString()), QString::fromUtf16(d.beklenen));
        EXPECT_EQ(b.has_value(), d.secenek != SiraSecenegi::Net);
    }
    EXPECT_EQ(NetListesiBasligi(true, SiraSecenegi::Net, u"MAT"_s),
              u"Sınav Ortalama Netlerine Göre Sıralı Liste (Sınıf + MAT Neti Sırasında)"_s);
    // The subject name is passed in every case but appears in the title only when the nets option
    // is the sort order.
    EXPECT_EQ(NetListesiBasligi(false, SiraSecenegi::OgrenciSoyad, u"MAT"_s),
              u"Sınav Ortalama Netlerine Göre Sıralı Liste (Soyadı, Adı Sırasında)"_s);
    EXPECT_EQ(NetListesiBasligi(false, SiraSecenegi::Puan, u"MAT"_s), std::nullopt);
}

class SinavListesiTest : public CommonDbTest
{
};

// Three exams must drop out: the one a day after the active exam, the one of kind 2 and the one of
// 2010. Of the two others on the active exam's day, the later added comes first, and the October
// one closes the list.
TEST_F(SinavListesiTest, ActiveFirstThenSameYearAndKindUpToItsDateNewestFirst)
{
    const QDate gun(2011, 11, 15);
    const int aktif = addExam(2011, 1, 1, gun, u"Aktif"_s);
    const int ayniGun = addExam(2011, 2, 1, gun, u"Aynı gün"_s);
    addExam(2011, 3, 1, gun.addDays(1), u"Ertesi gün"_s);
    const int eski = addExam(2011, 4, 1, QDate(2011, 10, 1), u"Ekim"_s);
    const int ayniGun2 = addExam(2011, 5, 1, gun, u"Aynı gün 2"_s);
    addExam(2011, 6, 2, QDate(2011, 10, 2), u"LYS"_s);
    addExam(2010, 7, 1, QDate(2010, 10, 2), u"Geçen yıl"_s);
    const QList<Sinav> l = SinavListesi(*gAnaVeritabani, 2011, 1, Sinav{2011, u"Aktif"_s, gun, aktif});
    QList<int> idler;
    for (const Sinav &s : l)
        idler << s.sinavID;
    EXPECT_EQ(idler, (QList<int>{aktif, ayniGun2, ayniGun, eski}));

    SpreadModel g;
    SinavTablosuKur(g);
    SinavTablosuDoldur(g, l);
    EXPECT_EQ(g.GetText(1, 2), u"Aktif"_s);
    EXPECT_EQ(g.GetText(1, 3), u"15.11.2011"_s);
    EXPECT_EQ(g.GetText(1, 4), u"0"_s); // unticked like the others
    EXPECT_TRUE(g.GetColHidden(5));
    EXPECT_TRUE(SeciliSinavlar(g).isEmpty());
    // The rows are ticked from the bottom up, yet the selection comes back in table order: row 2
    // before row 4.
    g.SetText(4, 4, u"1"_s);
    g.SetText(2, 4, u"1"_s);
    const QList<Sinav> secili = SeciliSinavlar(g);
    ASSERT_EQ(secili.size(), 2);
    EXPECT_EQ(secili[0].sinavID, ayniGun2);
    EXPECT_EQ(secili[1].sinavID, eski);
    EXPECT_EQ(secili[1].yil, 2011);
}

class ListelerTest : public OrtalamaTest
{
};

TEST_F(ListelerTest, ScoreTypesOfTheKindAndEachSubjectFollowedByItsSubSubjects)
{
    QList<Kalem> tipler;
    ASSERT_TRUE(PuanTipleri(*m_aktif, 1, tipler));
    ASSERT_EQ(tipler.size(), 6);
    EXPECT_EQ(tipler.first().id, 1);
    EXPECT_EQ(tipler.last().id, 6);
    // The list still holds the six types of kind 1. A size of 12 and not 18 shows that the call
    // replaces its content.
    ASSERT_TRUE(PuanTipleri(*m_aktif, 2, tipler));
    EXPECT_EQ(tipler.size(), 12);
    EXPECT_EQ(tipler.first().id, 7);

    QList<Kalem> dersler;
    ASSERT_TRUE(Dersler(*m_aktif, 1, dersler));
    QList<int> idler;
    for (const Kalem &k : dersler)
        idler << k.id;
    // The order is by subject, not by id: 201 to 203 stand directly after 2 and ahead of 3, while
    // subject 1 has no sub-subjects.
    EXPECT_EQ(idler, (QList<int>{1, 2, 201, 202, 203, 3, 301, 302, 4, 401, 402, 403}));

    // A class with a missing level is listed with an empty level.
    ogrenci(aktif(), 1, u"Ali"_s, u"Kaya"_s, u"1"_s, u"10"_s, u"A"_s);
    // The NULL level is read as an empty text, so this class shows as "B" alone and is listed
    // ahead of 10A.
    ASSERT_TRUE(m_aktif->exec(u"INSERT INTO Ogrenciler (Numara, Sinif, Sube) VALUES (2, NULL, 'B')"_s));
    QList<SinifListesi::Sinif> siniflar;
    ASSERT_TRUE(SinifListesi::Oku(*m_aktif, siniflar));
    SpreadModel g;
    SinifListesi::IzgaraKolonlari(g, u"Sınıf"_s, u"Sadece Sinif"_s, u"Sadece Şube"_s);
    // The last argument is the tick written in column 1 of the rows. Column 2 joins level and
    // branch; column 3 holds the level alone.
    SinifListesi::IzgarayaYaz(g, siniflar, u"0"_s);
    ASSERT_EQ(g.MaxRows(), 2);
    EXPECT_EQ(g.GetText(1, 2), u"B"_s);
    EXPECT_EQ(g.GetText(1, 3), QString());
    EXPECT_EQ(g.GetText(2, 2), u"10A"_s);
    EXPECT_EQ(g.GetText(2, 1), u"0"_s);
    g.SetText(1, 1, u"1"_s);
    // Returns the rows whose column 1 is "1"; an empty level does not keep a class out of the
    // selection.
    const QList<SinifListesi::Sinif> secili = SinifListesi::Secili(g);
    ASSERT_EQ(secili.size(), 1);
    EXPECT_EQ(secili[0].sube, u"B"_s);
}

} // namespace
