// The class list and the class average lists: averages, ranks, blocks, the "Genel" row and the
// leaf subject list, on small exams written into the active exam's database.

#include "KarsilastirmaFixture.h"
#include "PuanlanmisSinav.h"

#include "compare/SinifOrtalamalari.h"
#include "core/SinifSecimi.h"
#include "core/SonucDurumu.h"
#include "core/SpreadModel.h"

using namespace Qt::StringLiterals;
namespace SO = SinifOrtalamalari;

namespace {

QList<SinifListesi::Sinif> siniflar(Db &db)
{
    QList<SinifListesi::Sinif> liste;
    EXPECT_TRUE(SinifSecimi::SiniflariYukle(db, liste)) << db.lastError().toStdString();
    return liste;
}

// Column 7 and the average and rank of item k of every row, "|"-joined.
QStringList satirlar(const SpreadModel &g, SO::Tur tur, int k)
{
    QStringList s;
    for (int r = 1; r <= g.MaxRows(); ++r)
        s.append(g.GetText(r, 7) + u"|"_s + g.GetText(r, SO::OrtaKolonu(tur, k)) + u"|"_s
                 + g.GetText(r, SO::SiraKolonu(tur, k)));
    return s;
}

class SinifOrtalamalariTest : public KarsilastirmaTest
{
protected:
    SO::Girdi puanGirdisi(QList<int> bloklar)
    {
        SO::Girdi g;
        g.tur = SO::Tur::Puan;
        g.ids = SO::PuanTipIDleri(1);
        QList<SO::Kalem> liste;
        EXPECT_TRUE(SO::PuanTurleriniOku(*db, 1, liste));
        g.adlar = SO::KalemAdlari(g.ids, liste);
        g.siniflar = siniflar(*db);
        g.bloklar = std::move(bloklar);
        return g;
    }
};

} // namespace

TEST_F(SinifOrtalamalariTest, ClassListTrimsTextsCountsEveryStudentAndKeepsOddTexts)
{
    ogrenci(u" 10 "_s, u"A "_s);
    ogrenci(u"10"_s, u"A"_s);
    ogrenci(u"10"_s, u"A'"_s);
    ogrenci(u"11"_s, QVariant());
    ogrenci(u"11"_s, u""_s);
    ogrenci(u"9"_s, u"B"_s);
    const QList<SinifListesi::Sinif> liste = siniflar(*db);
    const QList<SinifListesi::Sinif> beklenen = {
        {u"10"_s, u"A"_s, 2}, {u"10"_s, u"A'"_s, 1}, {u"11"_s, u""_s, 2}, {u"9"_s, u"B"_s, 1}};
    ASSERT_EQ(liste, beklenen);
    for (int i = 0; i < liste.size(); ++i)
        EXPECT_EQ(liste[i].kacKisi, beklenen[i].kacKisi) << i;

    SpreadModel g;
    SinifSecimi::SinifKolonlariKur(g);
    SinifSecimi::SinifTablosuDoldur(g, liste, u"1"_s);
    EXPECT_EQ(g.GetText(2, 2), u"10A'"_s);
    EXPECT_EQ(g.GetText(3, 2), u"11"_s);
    EXPECT_EQ(g.GetText(3, 5), u"2"_s);
    // The ticked rows, in grid order.
    g.SetText(1, 1, u"0"_s);
    g.SetText(4, 1, u"0"_s);
    EXPECT_EQ(SinifSecimi::SeciliSiniflar(g), (QList<SinifListesi::Sinif>{liste[1], liste[2]}));
}

TEST_F(SinifOrtalamalariTest, ScoreAveragesRanksAndGenelRow)
{
    ornekPuanlar();
    SpreadModel g;
    SO::Girdi girdi = puanGirdisi({});
    SO::SonucIzgarasiniHazirla(g, SO::Tur::Puan, girdi.adlar);
    EXPECT_EQ(g.MaxCols(), 20);
    EXPECT_EQ(g.GetText(0, 9), u"YGS-1"_s);
    EXPECT_EQ(g.GetText(0, 19), u"YGS-6"_s);
    QStringList sonucsuz;
    ASSERT_EQ(SO::OrtalamalariHesapla(*db, girdi, g, &sonucsuz), SO::Sonuc::Tamam);
    // 9A has no score rows: it is neither ranked nor counted in "Genel", and it is named.
    EXPECT_EQ(satirlar(g, SO::Tur::Puan, 1),
              (QStringList{u"10A|250.000|1"_s, u"10B|250.000|1"_s, u"Genel|250.000|"_s}));
    EXPECT_EQ(sonucsuz, QStringList{u"9A"_s});
    EXPECT_TRUE(SO::TamamlandiMesaji(sonucsuz).startsWith(u"Hesaplama İşlemi Tamamlandı.\r\n"_s));
    EXPECT_TRUE(SO::TamamlandiMesaji(sonucsuz).endsWith(u":\r\n9A"_s));
    EXPECT_EQ(SO::TamamlandiMesaji({}), u"Hesaplama İşlemi Tamamlandı."_s);
    // No scores at all in YGS-2 of classes that have other scores: no class has a result in it
    // (not 0, not ranked), nor has "Genel".
    EXPECT_EQ(satirlar(g, SO::Tur::Puan, 2), (QStringList{u"10A|-|"_s, u"10B|-|"_s, u"Genel|-|"_s}));
    EXPECT_TRUE(g.GetBold(3, 7));
    EXPECT_TRUE(g.GetBold(3, 9));
    EXPECT_FALSE(g.GetBold(1, 9));
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(g.GetText(r, 8), QString()) << r;

    // Only classes without scores ticked: no row, no "Genel", every class named.
    girdi.siniflar = {girdi.siniflar.last()};
    sonucsuz.clear();
    ASSERT_EQ(SO::OrtalamalariHesapla(*db, girdi, g, &sonucsuz), SO::Sonuc::Tamam);
    EXPECT_EQ(g.MaxRows(), 0);
    EXPECT_EQ(sonucsuz, QStringList{u"9A"_s});

    // No class ticked: the grid is left empty.
    girdi.siniflar.clear();
    EXPECT_EQ(SO::OrtalamalariHesapla(*db, girdi, g), SO::Sonuc::SinifYok);
    EXPECT_EQ(g.MaxRows(), 0);
}

TEST_F(SinifOrtalamalariTest, OneBlockPerTickedScoreTypeEachInItsOwnOrder)
{
    // 10A leads in YGS-1, 10B in YGS-3, 9A in YGS-5.
    const int a = ogrenci(u"10"_s, u"A"_s), b = ogrenci(u"10"_s, u"B"_s), c = ogrenci(u"9"_s, u"A"_s);
    const struct
    {
        int ogr, tip;
        double puan;
    } puanlar[] = {{a, 1, 300}, {b, 1, 200}, {c, 1, 100}, {a, 3, 100}, {b, 3, 300},
                   {c, 3, 200}, {a, 5, 200}, {b, 5, 100}, {c, 5, 300}};
    for (const auto &p : puanlar)
        puan(p.ogr, p.tip, p.puan);
    SpreadModel g;
    SO::Girdi girdi = puanGirdisi({3, 5, 1});
    SO::SonucIzgarasiniHazirla(g, SO::Tur::Puan, girdi.adlar);
    ASSERT_EQ(SO::OrtalamalariHesapla(*db, girdi, g), SO::Sonuc::Tamam);
    ASSERT_EQ(g.MaxRows(), 12);
    const struct
    {
        const char16_t *ad;
        QStringList siniflar;
    } bloklar[] = {{u"YGS-3", {u"10B"_s, u"9A"_s, u"10A"_s, u"Genel"_s}},
                   {u"YGS-5", {u"9A"_s, u"10A"_s, u"10B"_s, u"Genel"_s}},
                   {u"YGS-1", {u"10A"_s, u"10B"_s, u"9A"_s, u"Genel"_s}}};
    int r = 0;
    for (const auto &blok : bloklar) {
        for (const QString &sinif : blok.siniflar) {
            ++r;
            EXPECT_EQ(g.GetText(r, 7), sinif) << r;
            EXPECT_EQ(g.GetText(r, 8), QString::fromUtf16(blok.ad)) << r;
        }
    }
    // Every block carries the same figures: 10A is 300 / rank 1 in YGS-1 wherever it stands.
    for (int row : {3, 6, 9}) {
        ASSERT_EQ(g.GetText(row, 7), u"10A"_s);
        EXPECT_EQ(g.GetText(row, 9), u"300.000"_s);
        EXPECT_EQ(g.GetText(row, 10), u"1"_s);
        EXPECT_EQ(g.GetText(row, 13), u"100.000"_s);
        EXPECT_EQ(g.GetText(row, 14), u"3"_s);
    }
    EXPECT_TRUE(g.GetBold(8, 7));
    EXPECT_EQ(g.GetText(12, 9), u"200.000"_s);
}

TEST(SinifOrtalamalariSiralama, TiesShareARankOnTheShownValues)
{
    const struct
    {
        QList<double> ortalar;
        QStringList siralar;
    } durumlar[] = {
        {{10.5, 12.25, 12.25, -3, 0}, {u"3"_s, u"1"_s, u"1"_s, u"5"_s, u"4"_s}},
        {{0, 0}, {u"1"_s, u"1"_s}},
        {{-1.5, -0.25}, {u"2"_s, u"1"_s}},
        // Values that only differ beyond the shown decimals tie.
        {{7.004, 7.001, 7.0}, {u"1"_s, u"1"_s, u"1"_s}},
    };
    for (const auto &d : durumlar) {
        SpreadModel g;
        SO::SonucIzgarasiniHazirla(g, SO::Tur::Net, {u"X"_s});
        g.SetNumberCell(-1, 8, -100, 100, 2);
        g.SetMaxRows(int(d.ortalar.size()));
        for (int r = 1; r <= d.ortalar.size(); ++r)
            g.SetText(r, 8, d.ortalar[r - 1]);
        SO::SiralariHesapla(g, 8);
        QStringList siralar;
        for (int r = 1; r <= g.MaxRows(); ++r)
            siralar.append(g.GetText(r, 9));
        EXPECT_EQ(siralar, d.siralar);
    }
}

TEST_F(SinifOrtalamalariTest, NetAveragesOrderBySubjectWithGenelLast)
{
    const int a1 = ogrenci(u"11"_s, u"A"_s), a2 = ogrenci(u"11"_s, u"A"_s), b = ogrenci(u"11"_s, u"B"_s);
    net(a1, 1, 10.25);
    net(a2, 1, 9.75);
    net(b, 1, 12.5);
    net(a1, 3, 30);
    net(b, 3, -2.5);
    QList<SO::Kalem> liste;
    ASSERT_TRUE(SO::DersleriOku(*db, 1, false, liste));
    EXPECT_EQ(liste, (QList<SO::Kalem>{{1, u"Türkçe"_s},
                                       {2, u"Sosyal Bilgiler"_s},
                                       {3, u"Temel Matematik"_s},
                                       {4, u"Fen Bilimleri"_s}}));
    SO::Girdi girdi;
    girdi.tur = SO::Tur::Net;
    girdi.ids = SO::DersIDleri(1, false);
    girdi.adlar = SO::KalemAdlari(girdi.ids, liste);
    girdi.siniflar = siniflar(*db);
    girdi.siralama = 1;
    SpreadModel g;
    SO::SonucIzgarasiniHazirla(g, SO::Tur::Net, girdi.adlar);
    EXPECT_EQ(g.MaxCols(), 15);
    EXPECT_EQ(g.GetText(0, 8), u"Türkçe"_s);
    ASSERT_EQ(SO::OrtalamalariHesapla(*db, girdi, g), SO::Sonuc::Tamam);
    EXPECT_EQ(satirlar(g, SO::Tur::Net, 1),
              (QStringList{u"11B|12.50|1"_s, u"11A|10.00|2"_s, u"Genel|11.25|"_s}));
    // Another subject re-orders the class rows at once; "Genel" stays last. A class average is
    // the mean of the rows that hold a net (11A has one net in subject 3).
    SO::SonuclariSirala(g, SO::Tur::Net, 3);
    EXPECT_EQ(satirlar(g, SO::Tur::Net, 3),
              (QStringList{u"11A|30.00|1"_s, u"11B|-2.50|2"_s, u"Genel|13.75|"_s}));
    // An item number outside the items changes nothing.
    SO::SonuclariSirala(g, SO::Tur::Net, 0);
    SO::SonuclariSirala(g, SO::Tur::Net, 5);
    EXPECT_EQ(g.GetText(1, 7), u"11A"_s);

    // A class whose answer rows hold no net (imported, never scored) is left out and named.
    const int c = ogrenci(u"11"_s, u"C"_s);
    ASSERT_TRUE(db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID) VALUES (?, 1)"_s, {c}));
    sonuclariKaydet(*db); // a stopped run did not reach him
    girdi.siniflar = siniflar(*db);
    QStringList sonucsuz;
    ASSERT_EQ(SO::OrtalamalariHesapla(*db, girdi, g, &sonucsuz), SO::Sonuc::Tamam);
    EXPECT_EQ(satirlar(g, SO::Tur::Net, 1),
              (QStringList{u"11B|12.50|1"_s, u"11A|10.00|2"_s, u"Genel|11.25|"_s}));
    EXPECT_EQ(sonucsuz, QStringList{u"11C"_s});
}

TEST_F(SinifOrtalamalariTest, AnExamIsScoredOnceAStudentHoldsCurrentResults)
{
    const int a = ogrenci(u"11"_s, u"A"_s);
    ASSERT_TRUE(db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID) VALUES (?, 1)"_s, {a}));
    ASSERT_TRUE(db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID) VALUES (?, 1)"_s, {a}));
    sonuclariKaydet(*db);
    // Rows without a net: not scored, whatever the score rows hold.
    EXPECT_FALSE(SonucDurumu::Oku(*db)->puanlanmis);
    ASSERT_TRUE(db->exec(u"UPDATE Cevaplar SET Net = 10"_s));
    EXPECT_TRUE(SonucDurumu::Oku(*db)->puanlanmis);
}

// A class's average in a subject counts only its students who have the subject; a class without
// one (an LYS class that took another test) shows no result in it, is not ranked in it and is not
// counted in its "Genel". Students whose sheets changed since the scoring count nowhere, not even
// with the sub-subject rows the scoring left them.
TEST_F(SinifOrtalamalariTest, AClassIsNotRankedInASubjectItDoesNotTake)
{
    // 12A took LYS-1 (Matematik, Geometri), 12B LYS-5 (İngilizce).
    const int a1 = ogrenci(u"12"_s, u"A"_s), a2 = ogrenci(u"12"_s, u"A"_s), b = ogrenci(u"12"_s, u"B"_s);
    net(a1, 5, 30);
    net(a2, 5, 30);
    net(a1, 6, 10);
    net(b, 15, 50);
    // A 12B student read again after the scoring: no nets in his tests, an old one in a sub-row.
    const int eski = ogrenci(u"12"_s, u"B"_s);
    ASSERT_TRUE(db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID) VALUES (?, 5)"_s, {eski}));
    net(eski, 1401, 0);
    net(eski, 15, 0);
    QList<SO::Kalem> liste;
    ASSERT_TRUE(SO::DersleriOku(*db, 2, true, liste));
    SO::Girdi girdi;
    girdi.tur = SO::Tur::Net;
    girdi.ids = SO::DersIDleri(2, true);
    girdi.adlar = SO::KalemAdlari(girdi.ids, liste);
    girdi.siniflar = siniflar(*db);
    girdi.siralama = SO::KalemNo(girdi.ids, 5);
    SpreadModel g;
    SO::SonucIzgarasiniHazirla(g, SO::Tur::Net, girdi.adlar);
    QStringList sonucsuz;
    ASSERT_EQ(SO::OrtalamalariHesapla(*db, girdi, g, &sonucsuz), SO::Sonuc::Tamam);
    EXPECT_TRUE(sonucsuz.isEmpty());
    EXPECT_EQ(satirlar(g, SO::Tur::Net, SO::KalemNo(girdi.ids, 5)),
              (QStringList{u"12A|30.00|1"_s, u"12B|-|"_s, u"Genel|30.00|"_s}));
    EXPECT_EQ(satirlar(g, SO::Tur::Net, SO::KalemNo(girdi.ids, 15)),
              (QStringList{u"12A|-|"_s, u"12B|50.00|1"_s, u"Genel|50.00|"_s}));
    EXPECT_EQ(satirlar(g, SO::Tur::Net, SO::KalemNo(girdi.ids, 1401)),
              (QStringList{u"12A|-|"_s, u"12B|-|"_s, u"Genel|-|"_s}));
    // Ordered by İngilizce: the class without a rank in it follows.
    SO::SonuclariSirala(g, SO::Tur::Net, SO::KalemNo(girdi.ids, 15));
    EXPECT_EQ(satirlar(g, SO::Tur::Net, SO::KalemNo(girdi.ids, 15)),
              (QStringList{u"12B|50.00|1"_s, u"12A|-|"_s, u"Genel|50.00|"_s}));
}

TEST_F(SinifOrtalamalariTest, LeafSubjectsMatchTheFixedItemsById)
{
    const struct
    {
        int tur;
        int n;
        int kalem; // an item whose standard subject is missing
        int matematik;
    } durumlar[] = {{1, 10, 5, 6}, {2, 14, 13, 0}};
    for (const auto &d : durumlar) {
        QList<SO::Kalem> liste;
        ASSERT_TRUE(SO::DersleriOku(*db, d.tur, true, liste));
        const QList<int> ids = SO::DersIDleri(d.tur, true);
        ASSERT_EQ(ids.size(), d.n);
        const QStringList adlar = SO::KalemAdlari(ids, liste);
        EXPECT_EQ(adlar[d.kalem - 1], QString()) << d.tur;
        if (d.matematik) {
            EXPECT_EQ(adlar[d.matematik - 1], u"Matematik"_s);
            EXPECT_EQ(SO::KalemNo(ids, 301), d.matematik);
        }
        // Parents are left out; sub-subjects follow their parent's place.
        for (const SO::Kalem &k : liste)
            EXPECT_NE(k.id, d.tur == 1 ? 2 : 14);
    }
    QList<SO::Kalem> liste;
    ASSERT_TRUE(SO::DersleriOku(*db, 1, true, liste));
    QList<int> ids;
    for (const SO::Kalem &k : liste)
        ids.append(k.id);
    EXPECT_EQ(ids, (QList<int>{1, 201, 202, 203, 301, 302, 401, 402, 403}));
    EXPECT_EQ(SO::KalemNo(SO::DersIDleri(1, true), 999), 0);

    // The items of the exam leave out the places it has no subject for (204, 1404): every item
    // named, sub-subjects still after their parent's place.
    for (const int tur : {1, 2}) {
        QList<SO::Kalem> okunan;
        ASSERT_TRUE(SO::DersleriOku(*db, tur, true, okunan));
        QList<int> kalemler;
        ASSERT_TRUE(SO::SinavinDersIDleri(*db, tur, true, kalemler));
        EXPECT_FALSE(SO::KalemAdlari(kalemler, okunan).contains(QString())) << tur;
        EXPECT_EQ(kalemler, tur == 1 ? (QList<int>{1, 201, 202, 203, 301, 302, 401, 402, 403})
                                     : (QList<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 1401, 1402, 1403, 15}));
    }
    // A subject the exam has is an item wherever its place is: 204 once it has a row.
    ASSERT_TRUE(db->exec(u"INSERT INTO Dersler (DersID, TestID, UstDersID, DersKod, DersAd, SoruSayisi) "
                         "VALUES (204, 1, 2, 'DIN', 'Din Kültürü', 5)"_s));
    QList<int> kalemler;
    ASSERT_TRUE(SO::SinavinDersIDleri(*db, 1, true, kalemler));
    EXPECT_EQ(kalemler, (QList<int>{1, 201, 202, 203, 204, 301, 302, 401, 402, 403}));
}

TEST_F(SinifOrtalamalariTest, ApostropheAndNullBranchClassesAreAveraged)
{
    puan(ogrenci(u"12"_s, u"A'"_s), 1, 220);
    puan(ogrenci(u"12"_s, QVariant()), 1, 180);
    puan(ogrenci(u"12"_s, u"  "_s), 1, 160);
    SpreadModel g;
    SO::Girdi girdi = puanGirdisi({1});
    SO::SonucIzgarasiniHazirla(g, SO::Tur::Puan, girdi.adlar);
    ASSERT_EQ(SO::OrtalamalariHesapla(*db, girdi, g), SO::Sonuc::Tamam);
    EXPECT_EQ(satirlar(g, SO::Tur::Puan, 1),
              (QStringList{u"12A'|220.000|1"_s, u"12|170.000|2"_s, u"Genel|195.000|"_s}));
}
