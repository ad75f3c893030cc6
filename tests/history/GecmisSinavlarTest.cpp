// Following one student across exams: the years list, the exams searched and the cap, the cells
// of the table, the other exams' files left alone, the chart bounds and what the charts read
// after the type ticks changed.

#include "GecmisSinavFixture.h"

#include "core/SpreadModel.h"
#include "history/GecmisSinavlar.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;
namespace G = GecmisSinavlar;

namespace {

const QString TC = u"12345678950"_s;

QStringList kolon(const SpreadModel &m, int c)
{
    QStringList out;
    for (int r = 1; r <= m.MaxRows(); ++r)
        out.append(m.GetText(r, c));
    return out;
}

G::Girdi girdi(int aktifID, const QDate &tarih, const QString &sinir, QList<int> yillar = {2012, 2011})
{
    G::Girdi g;
    g.mod = G::Mod::Puan;
    g.anahtar = G::Anahtar::TCKimlik;
    g.ogrenci = G::Ogrenci{5, u"Ali"_s, u"Veli"_s, TC};
    g.tipler = {{1, u"YGS-1"_s, {}, true}};
    g.yillar = std::move(yillar);
    g.sinavSayisi = sinir;
    g.aktif = {2012, aktifID, u"15"_s, u"Aktif"_s, tarih};
    g.sinavTuru = 1;
    return g;
}

TEST_F(GecmisSinavTest, YillarDortHaneliKlasoruVeSinaviOlanlardir)
{
    sinav(2011, 1, QDate(2011, 10, 1));
    sinav(2012, 1, QDate(2012, 10, 1));
    addExam(12, 2, 1, QDate(2012, 11, 1));
    QDir().mkpath(path(u"Data/12"_s));
    addExam(2013, 1, 1, QDate(2013, 10, 1)); // no folder
    gAnaVeritabani->exec(u"INSERT INTO SabitBilgiler (Yil, KurumID) VALUES ('2010', 1)"_s);
    QDir().mkpath(path(u"Data/2010"_s)); // a folder but no exam

    EXPECT_EQ(G::Yillar(*gAnaVeritabani), (QList<int>{2012, 2011}));
    EXPECT_EQ(G::YilMetni(2012), u"2012-2013"_s);
    EXPECT_EQ(G::YilOku(u"2011-2012"_s), 2011);
    EXPECT_EQ(G::SinavSayisiMetni({}), u"99"_s);
    EXPECT_EQ(G::SinavSayisiMetni(u"3"_s), u"3"_s);
}

// The exams searched: same kind, on or before the active exam's date, newest first; the cap
// counts the exams the student was found in, the active exam included.
TEST_F(GecmisSinavTest, SinirVeSiraKesfedilenSinavlariBelirler)
{
    const QDate tarih(2013, 3, 15);
    const int aktif = sinav(2012, 15, tarih, 1, u"Aktif"_s);
    const int ayniGun = sinav(2012, 16, tarih, 1, u"Ayni Gun"_s);
    const int ocak = sinav(2012, 14, QDate(2013, 1, 10), 1, u"Ocak"_s);
    const int aralik = sinav(2012, 13, QDate(2012, 12, 20), 1, u"Aralik"_s);
    const int sonra = sinav(2012, 17, QDate(2013, 3, 16), 1, u"Sonra"_s);
    const int lys = sinav(2012, 18, QDate(2013, 3, 1), 2, u"LYS"_s);
    const int baskasi = sinav(2012, 20, QDate(2013, 2, 20), 1, u"Baskasi"_s); // the student is not in it
    const int eski = sinav(2011, 3, QDate(2012, 4, 1), 1, u"Eski Yil"_s);
    const int dosyasiz = addExam(2012, 19, 1, QDate(2013, 2, 1), u"Dosyasiz"_s);
    for (const auto &[id, yil] : {std::pair{aktif, 2012},
                                  {ayniGun, 2012},
                                  {ocak, 2012},
                                  {aralik, 2012},
                                  {sonra, 2012},
                                  {lys, 2012},
                                  {eski, 2011}}) {
        auto db = ac(id, yil);
        ASSERT_TRUE(db);
        puan(*db, ogrenci(*db, 5, u"Ali"_s, u"Veli"_s, TC), 1, 300.5, 4);
    }
    {
        auto db = ac(baskasi, 2012);
        ogrenci(*db, 5, u"Ali"_s, u"Veli"_s, u"99999999990"_s); // another child
    }
    const QMap<QString, QByteArray> once = dosyalar();

    const struct
    {
        QString sinir;
        QStringList adlar;
    } durumlar[] = {
        {u"3"_s, {u"Ocak"_s, u"Ayni Gun"_s, u"Aktif"_s}},
        {u"1"_s, {u"Aktif"_s}},
        {u"0"_s, {u"Aktif"_s}},
        {u"abc"_s, {u"Aktif"_s}},
        {u""_s, {u"Aktif"_s}},
        {u"99"_s, {u"Eski Yil"_s, u"Aralik"_s, u"Ocak"_s, u"Ayni Gun"_s, u"Aktif"_s}},
    };
    for (const auto &d : durumlar) {
        SpreadModel SpPuan;
        G::Hesapla(*gAnaVeritabani, SpPuan, girdi(aktif, tarih, d.sinir));
        EXPECT_EQ(kolon(SpPuan, 3), d.adlar) << d.sinir.toStdString();
        EXPECT_EQ(kolon(SpPuan, 1), QStringList(d.adlar.size(), u"1"_s));
    }
    // Dates as the table shows them, and the discovery order kept in the hidden last column.
    SpreadModel SpPuan;
    G::Hesapla(*gAnaVeritabani, SpPuan, girdi(aktif, tarih, u"3"_s));
    EXPECT_EQ(kolon(SpPuan, 4), (QStringList{u"10.01.2013"_s, u"15.03.2013"_s, u"15.03.2013"_s}));
    EXPECT_EQ(kolon(SpPuan, SpPuan.MaxCols()), (QStringList{u"00003"_s, u"00002"_s, u"00001"_s}));
    EXPECT_TRUE(SpPuan.GetColHidden(SpPuan.MaxCols()));
    // Only the ticked years are searched.
    G::Hesapla(*gAnaVeritabani, SpPuan, girdi(aktif, tarih, u"99"_s, {2012}));
    EXPECT_EQ(kolon(SpPuan, 3).first(), u"Aralik"_s);

    // Nothing was made for the exam without a file and no other exam's file changed.
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/2012/SINAV%1.MDB"_s.arg(dosyasiz, 3, 10, QChar(u'0')))));
    EXPECT_EQ(dosyalar(), once);
}

// A student is found again by the chosen key (the one rule of core/OgrenciEsleme): without a
// real identity number (none, or a stand-in: the student number), the student of that number and
// those names; with a real one not found, the same when that student has no real one; by name,
// never one of two namesakes.
TEST_F(GecmisSinavTest, OgrenciAnahtarlaBulunur)
{
    const int id = sinav(2012, 1, QDate(2012, 10, 1));
    auto db = ac(id, 2012);
    const int ali = ogrenci(*db, 5, u"Ali"_s, u"Veli"_s, TC);
    const int adas = ogrenci(*db, 7, u"Ali"_s, u"Veli"_s, u" 222 "_s);
    const int tcsiz = ogrenci(*db, 8, u"Can"_s, u"Kaya"_s, {});
    ogrenci(*db, 9, u"Ece"_s, u"Nur"_s, {});
    // Sheets read without an identity number keep the student number in its place.
    ogrenci(*db, 45, u"Veli"_s, u"Demir"_s, u"45"_s);
    const int yedekli = ogrenci(*db, 46, u"Ali"_s, u"Kaya"_s, u"46"_s);
    const struct
    {
        G::Ogrenci aranan;
        G::Anahtar anahtar;
        std::optional<int> bulunan;
    } durumlar[] = {
        {{5, u"Ali"_s, u"Veli"_s, TC}, G::Anahtar::TCKimlik, ali},
        {{1, u"Başka"_s, u"Ad"_s, TC}, G::Anahtar::TCKimlik, ali}, // the number alone counts
        {{7, u"Ali"_s, u"Veli"_s, u"222"_s}, G::Anahtar::TCKimlik, adas},
        {{8, u"Can"_s, u"Kaya"_s, {}}, G::Anahtar::TCKimlik, tcsiz},
        // Without one this time: the student of that number and those names, who has one.
        {{5, u"Ali"_s, u"Veli"_s, {}}, G::Anahtar::TCKimlik, ali},
        {{3, u"Ada"_s, u"Su"_s, u"  "_s}, G::Anahtar::TCKimlik, std::nullopt},
        {{45, u"Ali"_s, u"Kaya"_s, u"45"_s}, G::Anahtar::TCKimlik, std::nullopt}, // a stand-in alone
        {{46, u"Ali"_s, u"Kaya"_s, u"46"_s}, G::Anahtar::TCKimlik, yedekli},
        // His earlier sheet was read without the identity number he now carries.
        {{46, u"ali"_s, u"KAYA"_s, u"10000000146"_s}, G::Anahtar::TCKimlik, yedekli},
        {{7, u"Ali"_s, u"Veli"_s, TC}, G::Anahtar::Numara, adas},
        {{4, u"Ali"_s, u"Veli"_s, TC}, G::Anahtar::Numara, std::nullopt},
        {{0, u"Ali"_s, u"Veli"_s, {}}, G::Anahtar::AdSoyad, std::nullopt}, // two namesakes: nobody
        {{0, u"CAN"_s, u"kaya "_s, {}}, G::Anahtar::AdSoyad, tcsiz},       // Turkish case, blanks
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(G::OgrenciBul(*db, d.aranan, d.anahtar), d.bulunan)
            << d.aranan.ad.toStdString() << " " << d.aranan.tcKimlik.toStdString() << " " << int(d.anahtar);
}

// A pupil (10B, no. 85) whose name a pupil of another class (11B, no. 64) also carries: by name
// neither is found in an earlier exam, whichever of them it holds; by number they are.
TEST_F(GecmisSinavTest, AdasiOlanOgrenciAdlaBulunmaz)
{
    const QDate tarih(2013, 3, 15);
    const int aktif = sinav(2012, 15, tarih);
    const int onceki = sinav(2012, 14, QDate(2013, 1, 10), 1, u"Onceki"_s);
    {
        auto db = ac(aktif, 2012);
        puan(*db, ogrenci(*db, 85, u"Ayşe"_s, u"Işık"_s, {}, u"10"_s, u"B"_s), 1, 300, 2);
        puan(*db, ogrenci(*db, 64, u"Ayşe"_s, u"Işık"_s, {}, u"11"_s, u"B"_s), 1, 310, 1);
        auto eski = ac(onceki, 2012);
        puan(*eski, ogrenci(*eski, 64, u"Ayşe"_s, u"Işık"_s, {}, u"11"_s, u"B"_s), 1, 410, 2);
    }
    G::Girdi g = girdi(aktif, tarih, u"99"_s, {2012});
    g.ogrenci = G::Ogrenci{85, u"Ayşe"_s, u"Işık"_s, {}};
    g.ogrenciID = 1;
    for (const G::Anahtar anahtar : {G::Anahtar::AdSoyad, G::Anahtar::Numara, G::Anahtar::TCKimlik}) {
        g.anahtar = anahtar;
        SpreadModel SpPuan;
        G::Eksikler eksikler;
        G::Hesapla(*gAnaVeritabani, SpPuan, g, &eksikler);
        // Her own row of the active exam stands, whatever the key.
        EXPECT_EQ(kolon(SpPuan, 3), QStringList{u"Aktif"_s}) << int(anahtar);
        // By name she cannot be told from her namesake, and the window says so.
        EXPECT_EQ(eksikler.aktifteBelirsiz, anahtar == G::Anahtar::AdSoyad) << int(anahtar);
        EXPECT_EQ(G::EksiklerMetni(eksikler, anahtar).isEmpty(), anahtar != G::Anahtar::AdSoyad);
    }
    g.ogrenci = G::Ogrenci{64, u"Ayşe"_s, u"Işık"_s, {}};
    g.ogrenciID = 2;
    g.anahtar = G::Anahtar::Numara;
    SpreadModel SpPuan;
    G::Hesapla(*gAnaVeritabani, SpPuan, g);
    EXPECT_EQ(kolon(SpPuan, 3), (QStringList{u"Onceki"_s, u"Aktif"_s}));
}

// A key that two students of an earlier exam carry (a number, an identity number, names) finds
// nobody there, never the first of them, and the window names that exam.
TEST_F(GecmisSinavTest, IkiOgrencininTasidigiAnahtarKimseyiBulmaz)
{
    const QDate tarih(2013, 3, 15);
    const int aktif = sinav(2012, 15, tarih);
    const int onceki = sinav(2012, 14, QDate(2013, 1, 10), 1, u"Onceki"_s);
    const int eski = sinav(2012, 13, QDate(2012, 12, 10), 1, u"Eski"_s);
    {
        auto db = ac(aktif, 2012);
        puan(*db, ogrenci(*db, 45, u"Mehmet"_s, u"Yılmaz"_s, TC, u"10"_s, u"A"_s), 1, 320, 1);
        auto o = ac(onceki, 2012);
        puan(*o, ogrenci(*o, 45, u"Can"_s, u"Er"_s, TC, u"11"_s, u"B"_s), 1, 410, 2);
        puan(*o, ogrenci(*o, 45, u"Mehmet"_s, u"Yılmaz"_s, TC, u"10"_s, u"A"_s), 1, 300, 9);
        auto e = ac(eski, 2012);
        puan(*e, ogrenci(*e, 45, u"Mehmet"_s, u"Yılmaz"_s, TC, u"10"_s, u"A"_s), 1, 250, 5);
    }
    G::Girdi g = girdi(aktif, tarih, u"99"_s, {2012});
    g.ogrenci = G::Ogrenci{45, u"Mehmet"_s, u"Yılmaz"_s, TC};
    g.ogrenciID = 1;
    for (const G::Anahtar anahtar : {G::Anahtar::TCKimlik, G::Anahtar::Numara}) {
        g.anahtar = anahtar;
        SpreadModel SpPuan;
        G::Eksikler eksikler;
        G::Hesapla(*gAnaVeritabani, SpPuan, g, &eksikler);
        EXPECT_EQ(kolon(SpPuan, 3), (QStringList{u"Eski"_s, u"Aktif"_s})) << int(anahtar);
        EXPECT_FALSE(eksikler.aktifteBelirsiz);
        ASSERT_EQ(eksikler.belirsizSinavlar.size(), 1) << int(anahtar);
        EXPECT_EQ(eksikler.belirsizSinavlar.first().ad, u"Onceki"_s);
        EXPECT_TRUE(G::EksiklerMetni(eksikler, anahtar).endsWith(u"\n14 - Onceki (10.01.2013)"_s))
            << G::EksiklerMetni(eksikler, anahtar).toStdString();
    }
    // By number and names the two are told apart.
    g.anahtar = G::Anahtar::AdSoyad;
    SpreadModel SpPuan;
    G::Eksikler eksikler;
    G::Hesapla(*gAnaVeritabani, SpPuan, g, &eksikler);
    EXPECT_EQ(kolon(SpPuan, 3), (QStringList{u"Eski"_s, u"Onceki"_s, u"Aktif"_s}));
    EXPECT_EQ(G::EksiklerMetni(eksikler, g.anahtar), QString());
}

TEST_F(GecmisSinavTest, YilDortHaneDegilseDosyaAcilmaz)
{
    EXPECT_EQ(G::SinavAc(12, 1), nullptr);
    EXPECT_EQ(G::SinavAc(20120, 1), nullptr);
    EXPECT_FALSE(QFileInfo::exists(path(u"Data/12"_s)));
}

TEST_F(GecmisSinavTest, HucrelerPuanSiraVeNetleriGosterir)
{
    const QDate tarih(2012, 11, 1);
    const int aktif = sinav(2012, 1, tarih);
    const int onceki = sinav(2012, 2, QDate(2012, 10, 1), 1, u"Onceki"_s);
    {
        auto db = ac(aktif, 2012);
        db->exec(u"BEGIN"_s);
        for (int i = 0; i < 239; ++i)
            ogrenci(*db, 1000 + i, u"X"_s, u"Y"_s, QString::number(i));
        db->exec(u"COMMIT"_s);
        const int o = ogrenci(*db, 5, u"Ayşe"_s, u"O'Neil"_s, TC);
        puan(*db, o, 1, 254.6, 17);
        puan(*db, o, 2, 300, QVariant());
        cevap(*db, o, 1, 10, 2, u"x"_s); // a net that is no number
        cevap(*db, o, 3, 20, 4, 19);
    }
    {
        auto db = ac(onceki, 2012);
        const int o = ogrenci(*db, 77, u"Ayşe"_s, u"O'Neil"_s, u"555"_s);
        puan(*db, o, 1, 200, 3);
    }
    G::Girdi g;
    g.anahtar = G::Anahtar::AdSoyad;
    g.ogrenci = G::Ogrenci{5, u"Ayşe"_s, u"O'Neil"_s, TC};
    g.yillar = {2012};
    g.sinavSayisi = u"99"_s;
    g.aktif = {2012, aktif, u"1"_s, u"Aktif"_s, tarih};

    g.mod = G::Mod::Puan;
    g.tipler = {{1, u"YGS-1"_s, {}, true}, {2, u"YGS-2"_s, {}, true}, {3, u"YGS-3"_s, {}, true}};
    SpreadModel SpPuan;
    EXPECT_EQ(G::Hesapla(*gAnaVeritabani, SpPuan, g), (QList<int>{1, 2, 3}));
    ASSERT_EQ(SpPuan.MaxRows(), 2); // found by name in the earlier exam despite the apostrophe
    EXPECT_EQ(SpPuan.MaxCols(), 4 + 6 + 1);
    EXPECT_EQ(SpPuan.GetHeaderText(1, 5), u"YGS-1"_s);
    EXPECT_EQ(SpPuan.GetHeaderText(2, 5), u"Puan"_s);
    EXPECT_EQ(SpPuan.GetHeaderText(2, 6), u"Sıra"_s);
    const QStringList aktifSatir{u"254.600"_s, u"17/240"_s, u"300.000"_s, u"0/240"_s, {}, {}};
    for (int c = 5; c <= 10; ++c)
        EXPECT_EQ(SpPuan.GetText(2, c), aktifSatir[c - 5]) << c;
    EXPECT_EQ(SpPuan.GetText(1, 5), u"200.000"_s);
    EXPECT_EQ(SpPuan.GetText(1, 6), u"3/1"_s);

    g.mod = G::Mod::Ders;
    g.tipler = {
        {1, u"Türkçe"_s, u"TRK"_s, true}, {2, u"Sosyal"_s, u"SOS"_s, true}, {3, u"Mat"_s, u"TMAT"_s, true}};
    G::Hesapla(*gAnaVeritabani, SpPuan, g);
    EXPECT_EQ(SpPuan.GetHeaderText(1, 5), u"TRK"_s);
    EXPECT_EQ(SpPuan.GetHeaderText(2, 7), u"N"_s);
    const QStringList netler{u"10"_s, u"2"_s, u"0.00"_s, {}, {}, {}, u"20"_s, u"4"_s, u"19.00"_s};
    for (int c = 5; c <= 13; ++c)
        EXPECT_EQ(SpPuan.GetText(2, c), netler[c - 5]) << c;
}

// A table of one score type (A) and a rank column, with rows of scores.
void tabloKur(SpreadModel &m, const QList<QStringList> &satirlar, int tipSayisi = 1)
{
    QList<G::Tip> tipler;
    for (int t = 1; t <= tipSayisi; ++t)
        tipler.append({t, QString(QChar(u'@' + t)), {}, true});
    G::BaslikKur(m, G::Mod::Puan, tipler);
    m.SetMaxRows(int(satirlar.size()));
    for (int r = 1; r <= satirlar.size(); ++r) {
        m.SetText(r, 1, u"1"_s);
        m.SetText(r, 4, u"%1.01.2013"_s.arg(r, 2, 10, QChar(u'0')));
        for (int i = 0; i < satirlar[r - 1].size(); ++i)
            m.SetText(r, 5 + 2 * i, satirlar[r - 1][i]);
    }
}

TEST(GecmisSinavSinirlari, EnKucukVeEnBuyukPuan)
{
    const struct
    {
        QList<QStringList> satirlar;
        int enKucuk, enBuyuk;
    } durumlar[] = {
        {{{u"254.600"_s}}, 250, 260},
        {{{u"259.600"_s}}, 260, 260},
        {{{u"350.000"_s}, {u"420.000"_s}}, 300, 420},
        {{{u"427.300"_s}}, 300, 430},
        {{{u"420.000"_s}, {u""_s}}, 300, 420},
        {{{u""_s}, {u"0.000"_s}}, 300, 0},
    };
    for (const auto &d : durumlar) {
        SpreadModel m;
        tabloKur(m, d.satirlar);
        EXPECT_EQ(G::EnKucukPuanBul(m, {1}), d.enKucuk);
        EXPECT_EQ(G::EnBuyukPuanBul(m, {1}), d.enBuyuk);
    }
    // Unticked exams and rank columns do not count.
    SpreadModel m;
    tabloKur(m, {{u"350.000"_s}, {u"150.000"_s}});
    m.SetText(1, 6, u"17/240"_s);
    m.SetText(2, 1, u"0"_s);
    EXPECT_EQ(G::EnKucukPuanBul(m, {1}), 300);
    EXPECT_EQ(G::EnBuyukPuanBul(m, {1}), 350);
}

TEST(GecmisSinavGrafikleri, ResimlerSeciliSinavlariTarihSirasiylaTekOlcekteGosterir)
{
    SpreadModel m;
    tabloKur(m,
             {{u"310"_s, u"320"_s, u"330"_s, u"340"_s},
              {u"100"_s, u"100"_s, u"100"_s, u"100"_s},
              {u"311"_s, u"321"_s, u"331"_s, u"341"_s},
              {u"490"_s, u"490"_s, u"490"_s, u"490"_s},
              {u"312"_s, u"322"_s, u"332"_s, u"442"_s}},
             4);
    m.SetText(2, 1, u"0"_s);
    m.SetText(4, 1, u"0"_s);
    QList<G::Tip> tipler{
        {1, u"A"_s, {}, true}, {2, u"B"_s, {}, false}, {3, u"C"_s, {}, true}, {4, u"D"_s, {}, true}};
    const QList<G::GrafikResmi> resimler = G::GrafikResimleri(m, G::Mod::Puan, tipler, {1, 2, 3, 4});
    ASSERT_EQ(resimler.size(), 3);
    const QList<QList<double>> degerler{{310, 311, 312}, {330, 331, 332}, {340, 341, 442}};
    const QStringList basliklar{u"A Puan Grafiği"_s, u"C Puan Grafiği"_s, u"D Puan Grafiği"_s};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(resimler[i].etiketler, (QStringList{u"01.01.2013"_s, u"03.01.2013"_s, u"05.01.2013"_s}));
        EXPECT_EQ(resimler[i].degerler, degerler[i]);
        EXPECT_EQ(resimler[i].baslik, basliklar[i]);
        EXPECT_TRUE(resimler[i].olcekli);
        EXPECT_EQ(resimler[i].enKucuk, 300);
        EXPECT_EQ(resimler[i].enBuyuk, 450);
    }
    EXPECT_EQ(resimler[0].seriAdi, u"A Puanı"_s);

    // No positive score: the pictures keep the score range, never an inverted one.
    SpreadModel bos;
    tabloKur(bos, {{u""_s}, {u""_s}});
    const QList<G::GrafikResmi> bosResim =
        G::GrafikResimleri(bos, G::Mod::Puan, {{1, u"A"_s, {}, true}}, {1});
    ASSERT_EQ(bosResim.size(), 1);
    EXPECT_EQ(bosResim[0].enKucuk, 100);
    EXPECT_EQ(bosResim[0].enBuyuk, 500);
    EXPECT_EQ(bosResim[0].degerler, (QList<double>{0, 0}));
}

// Ticking every type after a computation must not pair a type with another type's columns.
TEST(GecmisSinavGrafikleri, TipIsaretleriDegisinceGruplarKimlikleIleOkunur)
{
    QList<G::Tip> tipler{{1, u"A"_s, {}, true}, {2, u"B"_s, {}, false}, {3, u"C"_s, {}, true}};
    SpreadModel m;
    G::BaslikKur(m, G::Mod::Puan, tipler);
    m.SetMaxRows(2);
    for (int r = 1; r <= 2; ++r) {
        m.SetText(r, 1, u"1"_s);
        m.SetText(r, 4, u"0%1.01.2013"_s.arg(r));
        m.SetText(r, 5, u"31%1.000"_s.arg(r)); // A
        m.SetText(r, 7, u"45%1.000"_s.arg(r)); // C
    }
    const QList<int> gruplar{1, 3};
    for (G::Tip &t : tipler)
        t.secili = true;
    const G::EkranGrafigi g = G::EkranGrafigiHazirla(m, G::Mod::Puan, tipler, gruplar);
    EXPECT_EQ(g.kategoriler, (QStringList{u"A"_s, u"C"_s}));
    ASSERT_EQ(g.seriler.size(), 2);
    EXPECT_EQ(g.seriler[0].ad, u"01.01.2013"_s);
    EXPECT_EQ(g.seriler[0].degerler, (QList<double>{311, 451}));
    EXPECT_EQ(g.seriler[1].degerler, (QList<double>{312, 452}));
    EXPECT_EQ(g.enKucuk, 100);
    EXPECT_EQ(g.enBuyuk, 500);
    EXPECT_EQ(g.bolum, 8);
    const QList<G::GrafikResmi> r = G::GrafikResimleri(m, G::Mod::Puan, tipler, gruplar);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[1].baslik, u"C Puan Grafiği"_s);
    EXPECT_EQ(r[1].degerler, (QList<double>{451, 452}));
}

TEST(GecmisSinavGrafikleri, DersKipindeNetlerSerbestOlcekte)
{
    QList<G::Tip> tipler{{1, u"Türkçe"_s, u"TRK"_s, true}, {3, u"Temel Matematik"_s, u"TMAT"_s, true}};
    SpreadModel m;
    G::BaslikKur(m, G::Mod::Ders, tipler);
    m.SetMaxRows(1);
    m.SetText(1, 1, u"1"_s);
    m.SetText(1, 4, u"01.01.2013"_s);
    for (const auto &[c, t] : {std::pair{5, u"10"_s}, {6, u"2"_s}, {7, u"9.50"_s}, {10, u"-1.25"_s}})
        m.SetText(1, c, t);
    const G::EkranGrafigi g = G::EkranGrafigiHazirla(m, G::Mod::Ders, tipler, {1, 3});
    EXPECT_EQ(g.kategoriler, (QStringList{u"TRK"_s, u"TMAT"_s}));
    EXPECT_EQ(g.seriler[0].degerler, (QList<double>{9.5, -1.25}));
    EXPECT_EQ(g.enKucuk, -20);
    EXPECT_EQ(g.enBuyuk, 80);
    EXPECT_EQ(g.bolum, 10);
    const QList<G::GrafikResmi> r = G::GrafikResimleri(m, G::Mod::Ders, tipler, {1, 3});
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].baslik, u"Türkçe Dersi Net Grafiği"_s);
    EXPECT_EQ(r[1].seriAdi, u"Temel Matematik Dersi Neti"_s);
    EXPECT_FALSE(r[0].olcekli);
}

// Each exam is read by its own state: one never scored or with old results gives no row, nor one
// where the student's sheet changed since its scoring; they do not count towards the cap and the
// window names them. Once an exam read changes, the table no longer stands.
TEST_F(GecmisSinavTest, SonuclariGuncelOlmayanSinavAdlandirilirVeAlinmaz)
{
    const QDate tarih(2013, 3, 15);
    const int aktif = sinav(2012, 15, tarih, 1, u"Aktif"_s);
    const int eskimis = sinav(2012, 14, QDate(2013, 2, 10), 1, u"Eskimis"_s);
    const int puansiz = sinav(2012, 13, QDate(2013, 1, 10), 1, u"Puansiz"_s);
    const int degisen = sinav(2012, 12, QDate(2012, 12, 10), 1, u"Degisen"_s);
    const int kasim = sinav(2012, 11, QDate(2012, 11, 10), 1, u"Kasim"_s);
    const int ekim = sinav(2012, 10, QDate(2012, 10, 10), 1, u"Ekim"_s);
    int aktifAli = 0;
    for (const int id : {aktif, eskimis, puansiz, degisen, kasim, ekim}) {
        auto db = ac(id, 2012);
        const int ali = ogrenci(*db, 5, u"Ali"_s, u"Veli"_s, TC);
        const int can = ogrenci(*db, 6, u"Can"_s, u"Er"_s, u"10000000146"_s);
        if (id == aktif)
            aktifAli = ali;
        for (const int o : {ali, can}) {
            if (id == puansiz) {
                cevap(*db, o, 1, QVariant(), QVariant(), QVariant());
                continue;
            }
            puan(*db, o, 1, 300.5, 4);
            cevap(*db, o, 1, 10, 2, 9.5);
        }
        if (id == eskimis) {
            ASSERT_TRUE(db->exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (3001, 'x', "
                                 u"'-1')"_s));
        }
        if (id == degisen) {
            ASSERT_TRUE(db->exec(u"UPDATE Cevaplar SET Net = NULL WHERE OgrenciID = ?"_s, {ali})
                        && db->exec(u"DELETE FROM Puanlar WHERE OgrenciID = ?"_s, {ali}));
        }
    }
    G::Girdi g = girdi(aktif, tarih, u"3"_s, {2012});
    g.ogrenciID = aktifAli;
    for (const G::Mod mod : {G::Mod::Puan, G::Mod::Ders}) {
        SCOPED_TRACE(int(mod));
        g.mod = mod;
        SpreadModel SpPuan;
        G::Eksikler eksikler;
        G::Hesapla(*gAnaVeritabani, SpPuan, g, &eksikler);
        EXPECT_EQ(kolon(SpPuan, 3), (QStringList{u"Ekim"_s, u"Kasim"_s, u"Aktif"_s}));
        EXPECT_EQ(
            G::EksiklerMetni(eksikler, g.anahtar),
            u"Puanları henüz hesaplanmadığı için alınmayan sınavlar: 13 - Puansiz (10.01.2013)\r\n"
            u"Sonuçları güncel olmadığı için (cevap anahtarı veya puan hesaplamasının okuduğu bilgiler son "
            u"puan hesaplamasından sonra değişti) alınmayan sınavlar: 14 - Eskimis (10.02.2013)\r\n"
            u"12 - Degisen (10.12.2012) sınavında sonuçları güncel olmayan 1 öğrenci alınmadı."_s);
        EXPECT_TRUE(eksikler.okuma.Degisenler().isEmpty());
    }

    // The active exam is read by the same rule.
    {
        auto db = ac(aktif, 2012);
        ASSERT_TRUE(
            db->exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (3001, 'x', '-1')"_s));
    }
    SpreadModel SpPuan;
    G::Eksikler eksikler;
    g.mod = G::Mod::Puan;
    G::Hesapla(*gAnaVeritabani, SpPuan, g, &eksikler);
    EXPECT_EQ(kolon(SpPuan, 3), (QStringList{u"Ekim"_s, u"Kasim"_s}));
    EXPECT_EQ(eksikler.okuma.eskimisler(),
              (QStringList{u"15 - Aktif (15.03.2013)"_s, u"14 - Eskimis (10.02.2013)"_s}));
    // A rescoring of an exam read afterwards: the table no longer stands.
    auto db = ac(kasim, 2012);
    ASSERT_TRUE(db->exec(u"UPDATE Puanlar SET Puan = 301"_s));
    EXPECT_EQ(eksikler.okuma.Degisenler(), QStringList{u"11 - Kasim (10.11.2012)"_s});
}

} // namespace
