// The item analysis: the marking rules, the labels and indices, the row layout by question and
// booklet, and runs over a small exam (subject 5, its own key and answer rows).

#include "PuanlanmisSinav.h"
#include "KonuAnaliziFixture.h"

#include "analysis/MaddeAnalizi.h"

using namespace Qt::StringLiterals;
using namespace MaddeAnalizi;

namespace {

class MaddeAnaliziTest : public KonuAnaliziTest
{
protected:
    void SetUp() override
    {
        KonuAnaliziTest::SetUp();
        ASSERT_TRUE(db->exec(u"DELETE FROM Sorular"_s));
    }

    void fizik(int soruSayisi) { ders(5, u"Fizik"_s, {}, soruSayisi); }
    void anahtar(int soruId, int kitapcik, const QVariant &sira, const QVariant &cevap,
                 const QVariant &konu = {})
    {
        ASSERT_TRUE(db->exec(
            u"INSERT INTO Sorular (SoruID, Kitapcik, DersID, SiraNo, Cevap, KonuID) VALUES (?, ?, 5, ?, ?, ?)"_s,
            {soruId, kitapcik, sira, cevap, konu}))
            << db->lastError().toStdString();
        sonuclariKaydet(*db);
    }
    void cevapDogru(int ogr, int kitapcik, const QString &cevaplar, int dogru)
    {
        ASSERT_TRUE(db->exec(
            u"INSERT INTO Cevaplar (OgrenciID, DersID, Kitapcik, Cevaplar, Dogru, Net) VALUES (?, 5, ?, ?, ?, ?)"_s,
            {ogr, kitapcik, cevaplar, dogru, dogru}));
        // A scoring run leaves score rows: an exam without any is not scored.
        ASSERT_TRUE(
            db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 300)"_s, {ogr}));
        sonuclariKaydet(*db);
    }
    Girdi girdi(int n, const QStringList &siniflar)
    {
        Girdi g;
        g.dersId = 5;
        g.kitapcikSayisi = n;
        for (const KonuAnalizi::SinifSatiri &s : tumSiniflar())
            if (siniflar.contains(s.sinif.etiket()))
                g.siniflar.append(s);
        return g;
    }
    static QStringList satir(const SpreadModel &g, int r)
    {
        QStringList out;
        for (int c = 1; c <= KolonSayisi; ++c)
            out.append(g.GetText(r, c));
        return out;
    }
};

} // namespace

TEST(MaddeAnaliziKurallari, MarkingRules)
{
    const struct
    {
        const char16_t *anahtar, *cevap;
        bool dogru;
        int d, y, b;
        int harf; // index of the counted letter, -1 none
    } durumlar[] = {
        {u"A", u"A", true, 1, 0, 0, 0},   {u"A", u"B", false, 0, 1, 0, 1},  {u"A", u" ", false, 0, 0, 1, -1},
        {u"A", u"", false, 0, 0, 0, -1},  {u"A", u"a", false, 0, 1, 0, -1}, {u"A", u"*", false, 0, 1, 0, -1},
        {u"X", u"C", true, 1, 0, 0, 2},   {u"X", u" ", true, 1, 0, 0, -1},  {u"I", u"C", false, 0, 0, 0, 2},
        {u"İ", u" ", false, 0, 0, 1, -1}, {u"I", u"a", false, 0, 0, 0, -1}, {u"İ", u"E", false, 0, 0, 0, 4},
        {u" ", u" ", true, 1, 0, 0, -1},  {u"E", u"E", true, 1, 0, 0, 4},
    };
    for (const auto &d : durumlar) {
        Slot s;
        s.cevap = QString::fromUtf16(d.anahtar);
        const QString a = QString::fromUtf16(d.cevap);
        const std::string ad = QString(u"key '"_s + s.cevap + u"' answer '"_s + a + u"'"_s).toStdString();
        EXPECT_EQ(Isaretle(s, a), d.dogru) << ad;
        EXPECT_EQ(s.dogru, d.d) << ad;
        EXPECT_EQ(s.yanlis, d.y) << ad;
        EXPECT_EQ(s.bos, d.b) << ad;
        for (int h = 0; h < 5; ++h)
            EXPECT_EQ(s.harf[h], h == d.harf ? 1 : 0) << ad << " letter " << h;
    }
}

TEST(MaddeAnaliziKurallari, LabelsAndIndices)
{
    const std::pair<double, const char16_t *> zorluk[] = {
        {0, u"Çok Zor"},    {5, u"Çok Zor"}, {5.0001, u"Zor"},     {20, u"Zor"},        {50, u"Orta Üstü"},
        {80, u"Orta Altı"}, {95, u"Kolay"},  {95.5, u"Çok Kolay"}, {100, u"Çok Kolay"}, {60, u"Orta Altı"},
    };
    for (const auto &[p, etiket] : zorluk)
        EXPECT_EQ(ZorlukDerecesi(p), QString::fromUtf16(etiket)) << p;

    const std::pair<int, const char16_t *> ayirt[] = {
        {-30, u"Zayıf Soru"},         {0, u"Zayıf Soru"}, {19, u"Zayıf Soru"}, {20, u"Soru Geliştirilmeli"},
        {29, u"Soru Geliştirilmeli"}, {30, u"İyi Soru"},  {39, u"İyi Soru"},   {40, u"Çok İyi Soru"},
        {100, u"Çok İyi Soru"},
    };
    for (const auto &[d, etiket] : ayirt)
        EXPECT_EQ(AyirtEtmeGucu(d), QString::fromUtf16(etiket)) << d;

    for (const auto &[n, g] : {std::pair{10, 3}, {50, 14}, {150, 40}, {1, 0}, {2, 1}, {0, 0}})
        EXPECT_EQ(GrupBuyuklugu(n), g) << n;

    const struct
    {
        int u, l, g, d;
    } indeks[] = {{1, 0, 8, 12}, {8, 0, 8, 100},  {3, 0, 3, 100}, {0, 0, 0, 0},
                  {1, 0, 0, 0},  {0, 3, 3, -100}, {3, 1, 8, 25}};
    for (const auto &i : indeks)
        EXPECT_EQ(AyirtEdicilikIndeksi(i.u, i.l, i.g), i.d) << i.u << "-" << i.l << "/" << i.g;

    Slot bos;
    YuzdeleriHesapla(bos);
    EXPECT_EQ(bos.yuzdeDogru, 0.0);
    Slot s;
    s.dogru = 2;
    s.yanlis = 1;
    YuzdeleriHesapla(s);
    EXPECT_DOUBLE_EQ(s.yuzdeDogru, 200.0 / 3); // unrounded
    EXPECT_DOUBLE_EQ(s.yuzdeYanlis, 100.0 / 3);
}

TEST_F(MaddeAnaliziTest, TenStudentsOneQuestion)
{
    fizik(1);
    anahtar(501, 1, 1, u"A"_s, 13);
    // Stored right counts 10..1; top 3 "A", middle 4 "A", "A", "A", " ", bottom 3 "B".
    const char *cevaplar[] = {"A", "A", "A", "A", "A", "A", " ", "B", "B", "B"};
    for (int i = 0; i < 10; ++i)
        cevapDogru(ogrenci(u"10"_s, u"A"_s, i + 1), 1, QString::fromLatin1(cevaplar[i]), 10 - i);
    KayitliIlerleme ilerleme;
    const Sonuc s = Hesapla(*db, girdi(1, {u"10A"_s}), ilerleme);
    ASSERT_EQ(s.durum, Durum::Tamam) << s.neden.toStdString();
    EXPECT_EQ(
        ilerleme.aciklamalar,
        QStringList{
            u"Şu anda 10A sınıfının madde analizi hesaplanıyor. Lütfen işlemin bitmesini bekleyiniz!"_s});
    EXPECT_EQ(s.ogrenciSayisi, 10);

    SpreadModel g;
    KolonlariKur(g);
    IzgaraDoldur(s.slotlar, 1, g);
    ASSERT_EQ(g.MaxRows(), 2);
    EXPECT_EQ(satir(g, 1), (QStringList{u"1"_s,
                                        u"A"_s,
                                        u"A"_s,
                                        u"6"_s,
                                        u"3"_s,
                                        u"-"_s,
                                        u"-"_s,
                                        u"-"_s,
                                        u"6"_s,
                                        u"3"_s,
                                        u"1"_s,
                                        u"60.00"_s,
                                        u"30.00"_s,
                                        u"Sayılar"_s,
                                        u"1"_s,
                                        {},
                                        {}}));
    EXPECT_EQ(satir(g, 2), (QStringList{{},
                                        {},
                                        {},
                                        {},
                                        {},
                                        {},
                                        {},
                                        {},
                                        u"6"_s,
                                        u"3"_s,
                                        u"1"_s,
                                        u"60.00"_s,
                                        u"30.00"_s,
                                        {},
                                        u"1"_s,
                                        u"Orta Altı"_s,
                                        u"Çok İyi Soru"_s}));
}

TEST_F(MaddeAnaliziTest, RowsByQuestionAndBooklet)
{
    fizik(3);
    for (int q = 1; q <= 3; ++q)
        for (int k = 1; k <= 2; ++k)
            if (!(q == 2 && k == 2)) // question 2 has no booklet-B key row
                anahtar(500 + q, k, k == 1 ? q : 4 - q, u"C"_s);
    const int a = ogrenci(u"11"_s, u"B"_s, 1);
    cevapDogru(a, 2, u"CCC"_s, 3);
    KayitliIlerleme ilerleme;
    const Sonuc s = Hesapla(*db, girdi(2, {u"11B"_s}), ilerleme);
    ASSERT_EQ(s.durum, Durum::Tamam);
    SpreadModel g;
    KolonlariKur(g);
    IzgaraDoldur(s.slotlar, 2, g);
    ASSERT_EQ(g.MaxRows(), 9);
    for (int r = 1; r <= 9; ++r) {
        const bool gri = r % 3 == 0 || r == 5;
        const QColor beklenen = gri ? DugmeYuzu : ((r - 1) / 3 % 2 == 0 ? SoruRengi1 : SoruRengi2);
        EXPECT_EQ(g.GetBackColor(r, 1), beklenen) << r;
        EXPECT_EQ(g.GetBackColor(r, 17), beklenen) << r;
        EXPECT_EQ(g.GetText(r, 15), r == 5 ? u"0"_s : QString::number((r - 1) / 3 + 1)) << r;
    }
    EXPECT_EQ(SpreadModel::colorToInt(SoruRengi1), 0xFFF8F4);
    EXPECT_EQ(SpreadModel::colorToInt(SoruRengi2), 0xEBFFFF);
    // The unfilled row: nothing in 1-8, "-" in 9-13.
    EXPECT_EQ(
        satir(g, 5),
        (QStringList{
            {}, {}, {}, {}, {}, {}, {}, {}, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, {}, u"0"_s, {}, {}}));
    // Question 3 keeps rows 7-9: booklet B's place 1 is answered "C", right.
    EXPECT_EQ(g.GetText(7, 1), u"3"_s);
    EXPECT_EQ(g.GetText(8, 1), u"1"_s);
    EXPECT_EQ(g.GetText(8, 2), u"B"_s);
    EXPECT_EQ(g.GetText(8, 9), u"1"_s);
    EXPECT_EQ(g.GetText(8, 6), u"1"_s);
    EXPECT_EQ(g.GetText(9, 9), u"1"_s);
    EXPECT_EQ(g.GetText(4, 3), u"C"_s); // question 2, booklet A's row: filled, no booklet-A student
    EXPECT_EQ(g.GetText(4, 9), u"-"_s);
    EXPECT_EQ(g.GetText(2, 9), u"1"_s); // question 1 at booklet B's place 3
}

TEST_F(MaddeAnaliziTest, OpenEndedQuestionIsNotMarkedByItsBubble)
{
    // Question 502 became open-ended in both booklets after it had a key: it has no item rows,
    // and the bubble at its place is nobody's answer.
    ASSERT_TRUE(db->exec(u"INSERT INTO AcikUcluCevaplar (DersID, SoruID, Kitapcik, SiraNo, Cevap) VALUES "
                         "(5, 502, 1, 2, '12'), (5, 502, 2, 2, '12')"_s));
    fizik(3);
    for (int q = 1; q <= 3; ++q)
        for (int k = 1; k <= 2; ++k)
            anahtar(500 + q, k, q, u"C"_s);
    cevapDogru(ogrenci(u"11"_s, u"B"_s, 1), 1, u"CCC"_s, 2);
    KayitliIlerleme ilerleme;
    const Sonuc s = Hesapla(*db, girdi(2, {u"11B"_s}), ilerleme);
    ASSERT_EQ(s.durum, Durum::Tamam);
    QStringList dolu;
    int dogru = 0;
    for (const Slot &slot : s.slotlar)
        if (!slot.ozet && slot.siraNo > 0) {
            dolu.append(QString::number(slot.soruNo) + slot.kitap + QString::number(slot.siraNo));
            dogru += slot.dogru;
        }
    EXPECT_EQ(dolu, (QStringList{u"1A1"_s, u"1B1"_s, u"2A3"_s, u"2B3"_s}));
    EXPECT_EQ(dogru, 2);
    // The grid holds the two questions it counts, three rows each: none of "-" for the third.
    EXPECT_EQ(s.slotlar.size(), 6);
    EXPECT_TRUE(s.slotlar.last().ozet);
    EXPECT_EQ(s.slotlar.last().soruNo, 2);
}

TEST_F(MaddeAnaliziTest, NoClassTicked)
{
    fizik(2);
    for (int q = 1; q <= 2; ++q)
        anahtar(500 + q, 1, q, u"A"_s);
    cevapDogru(ogrenci(u"10"_s, u"A"_s), 1, u"AA"_s, 2);
    KayitliIlerleme ilerleme;
    const Sonuc s = Hesapla(*db, girdi(1, {}), ilerleme);
    ASSERT_EQ(s.durum, Durum::Tamam);
    EXPECT_TRUE(ilerleme.aciklamalar.isEmpty()); // no progress window
    SpreadModel g;
    KolonlariKur(g);
    IzgaraDoldur(s.slotlar, 1, g);
    ASSERT_EQ(g.MaxRows(), 4);
    for (int r = 1; r <= 4; ++r)
        for (int c = 9; c <= 13; ++c)
            EXPECT_EQ(g.GetText(r, c), u"-"_s) << r << "," << c;
    for (int r : {2, 4}) {
        EXPECT_EQ(g.GetText(r, 16), u"Çok Zor"_s);
        EXPECT_EQ(g.GetText(r, 17), u"Zayıf Soru"_s);
    }
    EXPECT_EQ(g.GetText(1, 4), u"-"_s); // a filled booklet row shows "-" for no letter
}

TEST_F(MaddeAnaliziTest, BadKeyRowsAndRefusals)
{
    // A Null key and a place 0 leave their rows unfilled; the run completes.
    fizik(3);
    anahtar(501, 1, 1, {});
    anahtar(502, 1, 0, u"B"_s);
    anahtar(503, 1, 3, u"C"_s);
    anahtar(504, 1, 2, u"D"_s); // a fourth question of a three-question subject: not placed
    const int a = ogrenci(u"12"_s, u"A'"_s);
    cevapDogru(a, 1, u"ABC"_s, 1);
    KayitliIlerleme ilerleme;
    Sonuc s = Hesapla(*db, girdi(1, {u"12A'"_s}), ilerleme);
    ASSERT_EQ(s.durum, Durum::Tamam);
    ASSERT_EQ(s.slotlar.size(), 6);
    EXPECT_EQ(s.slotlar[0].siraNo, 0);
    EXPECT_EQ(s.slotlar[2].siraNo, 0);
    EXPECT_EQ(s.slotlar[4].dogru, 1); // branch A' counted: question 3 at place 3 answered "C"
    EXPECT_EQ(s.ogrenciSayisi, 1);

    // Question count 0, no subject: refused with a message, nothing computed.
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = 0 WHERE DersID = 5"_s));
    s = Hesapla(*db, girdi(1, {u"12A'"_s}), ilerleme);
    EXPECT_EQ(s.durum, Durum::Reddedildi);
    EXPECT_FALSE(s.neden.isEmpty());
    EXPECT_TRUE(s.slotlar.isEmpty());
    Girdi yok = girdi(1, {});
    yok.dersId = 0;
    EXPECT_EQ(Hesapla(*db, yok, ilerleme).durum, Durum::Reddedildi);

    // A database error is a failure, never a result.
    ASSERT_TRUE(db->exec(u"UPDATE Dersler SET SoruSayisi = 3 WHERE DersID = 5"_s));
    ASSERT_TRUE(db->exec(u"ALTER TABLE Cevaplar RENAME TO CevaplarEski"_s));
    s = Hesapla(*db, girdi(1, {u"12A'"_s}), ilerleme);
    EXPECT_EQ(s.durum, Durum::Hata);
    EXPECT_TRUE(s.slotlar.isEmpty());
}

TEST_F(MaddeAnaliziTest, RankingAndGroups)
{
    // Two students: g = 1, the first and the last of the ranking. A student without an answer
    // row stays out; one whose booklet has no key rows ranks with empty cells (counted 0).
    fizik(1);
    anahtar(501, 1, 1, u"A"_s);
    cevapDogru(ogrenci(u"10"_s, u"A"_s, 1), 1, u"B"_s, 1); // lowest stored count, wrong
    cevapDogru(ogrenci(u"10"_s, u"A"_s, 2), 1, u"A"_s, 5); // highest, right
    ogrenci(u"10"_s, u"A"_s, 3);                           // no answer row
    sonuclariKaydet(*db);                                  // a run has read him, too
    KayitliIlerleme ilerleme;
    Sonuc s = Hesapla(*db, girdi(1, {u"10A"_s}), ilerleme);
    ASSERT_EQ(s.durum, Durum::Tamam);
    EXPECT_EQ(s.ogrenciSayisi, 2);
    EXPECT_EQ(s.slotlar[1].ayirtEtme, u"Çok İyi Soru"_s); // (1 − 0) / 1 × 100

    cevapDogru(ogrenci(u"10"_s, u"A"_s, 4), 7, u"A"_s, 9); // booklet 7 of 1: top, counts 0
    s = Hesapla(*db, girdi(1, {u"10A"_s}), ilerleme);
    EXPECT_EQ(s.ogrenciSayisi, 3);
    EXPECT_EQ(s.slotlar[0].dogru, 1);
    EXPECT_EQ(s.slotlar[1].ayirtEtme, u"Zayıf Soru"_s); // top 1 (booklet 7) 0, bottom 1 wrong 0

    // Equal stored counts keep the order the students were taken in (class order, then id): the
    // first is the upper group, the last the lower one.
    ASSERT_TRUE(db->exec(u"DELETE FROM Cevaplar"_s));
    cevapDogru(ogrenci(u"10"_s, u"A"_s, 5), 1, u"A"_s, 4);
    cevapDogru(ogrenci(u"10"_s, u"A"_s, 6), 1, u"C"_s, 4);
    s = Hesapla(*db, girdi(1, {u"10A"_s}), ilerleme);
    EXPECT_EQ(s.slotlar[1].ayirtEtme, u"Çok İyi Soru"_s);
    ASSERT_TRUE(db->exec(u"UPDATE Cevaplar SET Cevaplar = CASE Cevaplar WHEN 'A' THEN 'C' ELSE 'A' END"_s));
    sonuclariKaydet(*db); // the same counts, scored again over the swapped sheets
    s = Hesapla(*db, girdi(1, {u"10A"_s}), ilerleme);
    EXPECT_EQ(s.slotlar[1].ayirtEtme, u"Zayıf Soru"_s); // D = −100

    // One student in all: g 0, "Zayıf Soru".
    ASSERT_TRUE(db->exec(u"DELETE FROM Cevaplar"_s));
    cevapDogru(ogrenci(u"10"_s, u"A"_s, 7), 1, u"A"_s, 5);
    s = Hesapla(*db, girdi(1, {u"10A"_s}), ilerleme);
    EXPECT_EQ(s.ogrenciSayisi, 1);
    EXPECT_EQ(s.slotlar[1].ayirtEtme, u"Zayıf Soru"_s);
    EXPECT_EQ(s.slotlar[1].zorluk, u"Çok Kolay"_s);
}

TEST_F(MaddeAnaliziTest, StopDiscardsTheRun)
{
    fizik(1);
    anahtar(501, 1, 1, u"A"_s);
    for (int i = 0; i < 3; ++i)
        cevapDogru(ogrenci(u"10"_s, u"A"_s, i + 1), 1, u"A"_s, i);
    cevapDogru(ogrenci(u"10"_s, u"B"_s, 9), 1, u"A"_s, 1);
    KayitliIlerleme ilerleme;
    ilerleme.durAdimi = 2;
    const Sonuc s = Hesapla(*db, girdi(1, {u"10A"_s, u"10B"_s}), ilerleme);
    EXPECT_EQ(s.durum, Durum::Durduruldu);
    EXPECT_TRUE(s.slotlar.isEmpty());
    EXPECT_EQ(ilerleme.aciklamalar.size(), 1); // the next class is not started
    EXPECT_EQ(ilerleme.bitti, 1);
}
