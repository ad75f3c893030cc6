// The cards for pre-printed forms: structure and averages, the fill of one card (YGS and LYS),
// the topic table and the student's scores in earlier exams.

#include "PuanlanmisSinav.h"
#include "KarneFixture.h"

#include "core/Format.h"
#include "core/Globals.h"
#include "core/KorvenModule.h"
#include "cards/KarneMatbu.h"
#include "cards/arSinavKarneMatbuKonulu.h"

#include <QFile>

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

const char *adi(MatbuTur t)
{
    return t == MatbuTur::YGS ? "YGS" : "LYS";
}

} // namespace

class KarneMatbuTest : public KarneTest
{
protected:
    AlanMetinleri kart(MatbuTur tur, int ogrenciId, double k = 4)
    {
        const auto d = durum(matbuKarneTuru(tur));
        return matbuKartDoldur(tur, *d, ogrenciId, m_kaynak.siniflar, k);
    }
    // A topic of `n` questions of a subject in booklet 1 keyed `anahtarMetni`.
    int konuluAnahtar(int dersId, const QString &anahtarMetni, const QString &konuAdi = u"Konu"_s)
    {
        soruSayisi(dersId, int(anahtarMetni.size()));
        const int k = konu(dersId, u"K"_s, konuAdi);
        anahtar(dersId, 1, anahtarMetni, QList<int>(anahtarMetni.size(), k));
        return k;
    }
};

// Booklet-1 keys "İ" and "I" cancel their question: the key keeps them, the counts and the
// topic rows do not; rows outside 1..SoruSayisi change nothing.
TEST_F(KarneMatbuTest, CancelledQuestionsLeaveCountsAndTopics)
{
    soruSayisi(1, 4);
    const int k = konu(1, u"T1"_s, u"Paragraf"_s);
    anahtar(1, 1, u"AİBI"_s, {k, k, k, k});
    soru(1, 10, 1, 0, u"İ"_s, k);
    soru(1, 11, 1, 5, u"I"_s, k);
    const QVariant digerleri =
        m_db->scalar(u"SELECT SUM(SoruSayisi) FROM Dersler WHERE DersID IN (2, 3, 4)"_s);

    const auto d = durum(matbuKarneTuru(MatbuTur::YGS));
    EXPECT_EQ(d->yapi().anahtar(0, 1), u"AİBI"_s);
    const AlanMetinleri f = d->yapiAlanlari();
    EXPECT_EQ(f.value(u"FldSoru1"_s), u"2"_s);
    EXPECT_EQ(f.value(u"FldSoruT"_s), QString::number(digerleri.toInt() + 2));
    ASSERT_EQ(d->yapi().konular.size(), 1);
    EXPECT_EQ(d->yapi().konular[0].S, 2);
}

// The exam's average net per column (every answer row of the subject, Null nets left out),
// rounded to two places, and the sum of the rounded averages; columns in card order 1, 3, 2, 4.
TEST_F(KarneMatbuTest, AveragesPerColumnAndTheirSum)
{
    const int a = ogrenci(1, u"A"_s, u"A"_s, u"10"_s, u"A"_s);
    const int b = ogrenci(2, u"B"_s, u"B"_s, u"10"_s, u"A"_s);
    const int c = ogrenci(3, u"C"_s, u"C"_s, u"10"_s, u"A"_s);
    // Türkçe: only a student whose sheet was read after the scoring has a row, without a net; he
    // counts nowhere, not even with the old net of his Sosyal row.
    const int d = ogrenci(4, u"D"_s, u"D"_s, u"10"_s, u"A"_s);
    cevap(d, 1, 1, {}, 0, 0, 0, QVariant(), QVariant());
    cevap(d, 2, 1, {}, 0, 0, 0, 0.0);
    cevap(a, 3, 1, {}, 0, 0, 0, 10.0); // Temel Matematik: 11.25
    cevap(b, 3, 1, {}, 0, 0, 0, 12.5);
    cevap(a, 2, 1, {}, 0, 0, 0, 1.0); // Sosyal: 1.666.. -> 1.67
    cevap(b, 2, 1, {}, 0, 0, 0, 2.0);
    cevap(c, 2, 1, {}, 0, 0, 0, 2.0); // a row of a student no longer listed counts too

    const auto k = durum(matbuKarneTuru(MatbuTur::YGS));
    const AlanMetinleri f = ortalamaAlanlari(*k->db(), k->yapi());
    const QList<std::pair<QString, QString>> beklenen = {{u"FldOrta1"_s, u"0.00"_s},
                                                         {u"FldOrta2"_s, u"11.25"_s},
                                                         {u"FldOrta3"_s, u"1.67"_s},
                                                         {u"FldOrta4"_s, u"0.00"_s},
                                                         {u"FldOrtaT"_s, u"12.92"_s}};
    for (const auto &[alan, metin] : beklenen)
        EXPECT_EQ(f.value(alan), metin) << alan.toStdString();
}

// Marked answers and groups of ten on the card: right and cancelled/X answers in capitals,
// wrong ones small; a 40-question column gives lines of 44 characters.
TEST_F(KarneMatbuTest, KeyAndAnswerLines)
{
    struct Durum
    {
        QString anahtar, cevaplar, isaretli;
    };
    const Durum durumlar[] = {{u"ABCXİ"_s, u"AC XE"_s, u"Ac XE"_s},
                              {u"ABCDEFGHIJKL"_s, u"ABCDEFGHIJKL"_s, u"ABCDEFGHIJ KL"_s},
                              {u"ABCDEABCDE"_s, u"ABCDEABCDE"_s, u"ABCDEABCDE "_s}};
    for (const Durum &t : durumlar)
        EXPECT_EQ(OnarliGrupla(CevaplariIsaretle(t.anahtar, t.cevaplar)), t.isaretli)
            << t.anahtar.toStdString();

    soruSayisi(1, 40);
    anahtar(1, 1, u"ABCDE"_s.repeated(8));
    const int o = ogrenci(5, u"Ali"_s, u"Kaya"_s, u"10"_s, u"A"_s);
    cevap(o, 1, 1, u"ABCDA"_s.repeated(8), 32, 8, 0, 30.0, 75.0);
    const AlanMetinleri f = kart(MatbuTur::YGS, o);
    EXPECT_EQ(f.value(u"FldCevapAnah1"_s).size(), 44);
    EXPECT_EQ(f.value(u"FldOgrCevap1"_s).size(), 44);
    EXPECT_EQ(f.value(u"FldOgrCevap1"_s).left(11), u"ABCDaABCDa "_s);
}

// The head, ranks, nets and totals of a YGS card.
TEST_F(KarneMatbuTest, YgsCardFields)
{
    const int o = ogrenci(45, u"Ali"_s, u"Kaya"_s, u"11"_s, u"A"_s);
    const int p = ogrenci(46, u"Can"_s, u"Ak"_s, u"12"_s, u"B"_s);
    ogrenci(47, u"Ece"_s, u"Su"_s, u"11"_s, u"A"_s);
    m_kaynak.sinifSatiri(u"11"_s, u"A"_s, u"28"_s);
    cevap(o, 1, 1, {}, 10, 2, 28, 12.5, 31.25);
    cevap(o, 3, 1, {}, 9, 3, 28, 10.125, 25.31);
    cevap(o, 2, 1, {}, 10, 2, 8, 10.125, u"?"_s);
    puan(o, 1, 312.456, 3, 7);
    puan(o, 2, QVariant(), 4, 9);
    puan(p, 1, 250.0, 3, 20);
    puan(999, 1, 200.0, 3, 30); // a ticked id that is no student any more
    cevap(999, 1, 1, {}, 1, 0, 39, 1.0, 2.5);

    const AlanMetinleri f = kart(MatbuTur::YGS, o);
    const AlanMetinleri g = kart(MatbuTur::YGS, p);
    const AlanMetinleri h = kart(MatbuTur::YGS, 999);
    const QList<std::tuple<const AlanMetinleri *, QString, QString>> beklenen = {
        {&f, u"FldNumarasi"_s, u"45"_s},
        {&f, u"FldAdiSoyadi"_s, u"Ali Kaya"_s},
        {&f, u"FldSinifi"_s, u"11A"_s},
        {&f, u"FldNet1"_s, u"12.5"_s},
        {&f, u"FldNet2"_s, u"10.125"_s},
        {&f, u"FldYuzde3"_s, u"0.00"_s},
        {&f, u"FldDogruT"_s, u"29"_s},
        {&f, u"FldNetT"_s, u"32.76"_s},   // 12.5 + 10.13 + 10.13
        {&f, u"FldYuzdeT"_s, u"20.48"_s}, // 32.76 of 160 questions
        {&f, u"FldKitap1"_s, u"A"_s},
        {&f, u"FldKitap4"_s, {}},
        {&f, u"FldPuan1"_s, u"312.456"_s},
        {&f, u"FldSnfSira1"_s, u"3 / 28"_s},
        {&f, u"FldKrmSira1"_s, u"7 / 3"_s},
        {&f, u"FldPuan2"_s, u"0.000"_s},
        {&f, u"FldSnfSira2"_s, u"4 / 28"_s},
        {&f, u"FldKrmSira2"_s, u"9 / 3"_s},
        {&f, u"FldPuan3"_s, {}},
        {&f, u"FldSnfSira3"_s, {}},
        {&g, u"FldSinifi"_s, u"12B"_s},
        {&g, u"FldSnfSira1"_s, u"3 / 0"_s}, // no class row
        {&h, u"FldSinifi"_s, {}},
        {&h, u"FldSnfSira1"_s, u"3 / 0"_s},
        {&h, u"FldNet1"_s, u"1"_s},
        {&h, u"FldOnce1"_s, {}},
    };
    for (const auto &[alanlar, alan, metin] : beklenen)
        EXPECT_EQ(alanlar->value(alan), metin) << alan.toStdString();
    EXPECT_TRUE(f.contains(u"FldOnce6"_s));
}

// Without any counted question the total percentage stays empty.
TEST_F(KarneMatbuTest, NoQuestionsNoTotalPercentage)
{
    for (int d : {1, 2, 3, 4})
        soruSayisi(d, 0);
    const int o = ogrenci(45, u"Ali"_s, u"Kaya"_s, u"11"_s, u"A"_s);
    cevap(o, 1, 1, {}, 10, 2, 28, 12.5, 31.25);
    EXPECT_EQ(kart(MatbuTur::YGS, o).value(u"FldYuzdeT"_s), QString());
}

// Booklet 2: its letter and key, and the topics counted on booklet 2's own rows; a booklet
// outside 1..20 has empty lines and counts in no topic.
TEST_F(KarneMatbuTest, BookletTwoAndBookletOutsideTheKeys)
{
    soruSayisi(1, 2);
    const int t1 = konu(1, u"T1"_s, u"Birinci"_s);
    const int t2 = konu(1, u"T2"_s, u"İkinci"_s);
    soru(1, 1, 1, 1, u"A"_s, t1);
    soru(1, 2, 1, 2, u"B"_s, t2);
    soru(1, 1, 2, 2, u"A"_s, t1); // question 1 stands second in booklet 2
    soru(1, 2, 2, 1, u"B"_s, t2);
    const int o = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
    const int p = ogrenci(2, u"C"_s, u"D"_s, u"10"_s, u"A"_s);
    cevap(o, 1, 2, u"BC"_s, 1, 1, 0, 0.75, 37.5);
    cevap(p, 1, 21, u"AB"_s, 2, 0, 0, 2.0, 100.0);

    const AlanMetinleri f = kart(MatbuTur::YGS, o, 0);
    EXPECT_EQ(f.value(u"FldKitap1"_s), u"B"_s);
    EXPECT_EQ(f.value(u"FldCevapAnah1"_s), u"BA"_s);
    EXPECT_EQ(f.value(u"FldOgrCevap1"_s), u"Bc"_s);
    EXPECT_EQ(satirlar(f.value(u"FldKonuDogru1"_s)), (QStringList{u"0"_s})); // Birinci: wrong
    EXPECT_EQ(satirlar(f.value(u"FldKonuYanlis1"_s)), (QStringList{u"1"_s}));
    EXPECT_EQ(satirlar(f.value(u"FldKonuDogru2"_s)), (QStringList{u"1"_s})); // İkinci: right

    const AlanMetinleri g = kart(MatbuTur::YGS, p, 0);
    for (const QString &alan : {u"FldKitap1"_s, u"FldCevapAnah1"_s, u"FldOgrCevap1"_s})
        EXPECT_EQ(g.value(alan), QString()) << alan.toStdString();
    EXPECT_EQ(satirlar(g.value(u"FldKonuDogru1"_s) + g.value(u"FldKonuYanlis1"_s)),
              (QStringList{u"0"_s, u"0"_s}));
}

// A topic's net and percentage: YGS rounds the net before the percentage, LYS does not.
TEST_F(KarneMatbuTest, TopicNetAndPercentage)
{
    struct Durum
    {
        MatbuTur tur;
        int dersId;
        double k;
        QString anahtar, cevaplar, net, yuzde;
    };
    const Durum durumlar[] = {
        {MatbuTur::YGS, 1, 4, u"ABCDE"_s, u"ABCAA"_s, u"2.50"_s, u"50.00"_s},
        {MatbuTur::YGS, 1, 0, u"ABCDE"_s, u"ABCAA"_s, u"3.00"_s, u"60.00"_s},
        {MatbuTur::YGS, 1, 3, u"ABCD"_s, u"ABCA"_s, u"2.67"_s, u"66.75"_s},
        {MatbuTur::LYS, 5, 3, u"ABCD"_s, u"ABCA"_s, u"2.67"_s, u"66.67"_s},
        // key "X" left blank is blank, as scoring counts it; a blank key counts nowhere
        {MatbuTur::YGS, 1, 4, u"AX C"_s, u"A  D"_s, u"0.75"_s, u"25.00"_s},
        {MatbuTur::YGS, 1, 4, u"AX C"_s, u"AE D"_s, u"1.75"_s, u"58.33"_s},
    };
    for (const Durum &t : durumlar) {
        SCOPED_TRACE(adi(t.tur) + std::string(" ") + t.anahtar.toStdString());
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Sorular"_s));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s));
        konuluAnahtar(t.dersId, t.anahtar);
        const int o = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
        cevap(o, t.dersId, 1, t.cevaplar);
        const AlanMetinleri f = kart(t.tur, o, t.k);
        EXPECT_EQ(f.value(u"FldKonuNet1"_s), t.net + u"\r\n"_s);
        EXPECT_EQ(f.value(u"FldKonuYuzde1"_s), t.yuzde + u"\r\n"_s);
    }
}

// Topics run down group 1, then 2, then 3, subjects in DersID order; past the kind's limit
// they are cut.
TEST_F(KarneMatbuTest, TopicGroupsAndLimits)
{
    struct Durum
    {
        MatbuTur tur;
        int konuSayisi;
        QList<int> gruplar;
    };
    const Durum durumlar[] = {{MatbuTur::YGS, 7, {3, 2, 2}},
                              {MatbuTur::YGS, 181, {60, 60, 60}},
                              {MatbuTur::LYS, 154, {51, 51, 51}}};
    for (const Durum &t : durumlar) {
        SCOPED_TRACE(std::string(adi(t.tur)) + " " + std::to_string(t.konuSayisi));
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Sorular"_s));
        const int dersId = t.tur == MatbuTur::YGS ? 4 : 15;
        soruSayisi(dersId, t.konuSayisi);
        QList<int> konular;
        for (int i = 1; i <= t.konuSayisi; ++i)
            konular.append(konu(dersId, u"K"_s, u"Konu "_s + QString::number(i)));
        anahtar(dersId, 1, QString(t.konuSayisi, u'A'), konular);
        const int o = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
        const AlanMetinleri f = kart(t.tur, o);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(satirlar(f.value(u"FldKonuAdi"_s + QString::number(g + 1))).size(), t.gruplar[g]);
    }

    // Subjects in DersID order, each line "<DersKod> / <topic>".
    ASSERT_TRUE(m_db->exec(u"DELETE FROM Sorular"_s));
    for (int d : {4, 3, 2, 1}) {
        soruSayisi(d, 1);
        anahtar(d, 1, u"A"_s, {konu(d, u"K"_s, u"Ders "_s + QString::number(d))});
    }
    const int o = ogrenci(2, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
    const AlanMetinleri f = kart(MatbuTur::YGS, o);
    QStringList kodlar;
    for (int d = 1; d <= 4; ++d)
        kodlar.append(m_db->scalar(u"SELECT DersKod FROM Dersler WHERE DersID = ?"_s, {d}).toString()
                      + u" / Ders "_s + QString::number(d));
    EXPECT_EQ(satirlar(f.value(u"FldKonuAdi1"_s) + f.value(u"FldKonuAdi2"_s) + f.value(u"FldKonuAdi3"_s)),
              kodlar);
}

// The LYS card: eleven columns of DersID 5..15, totals of the stored nets over all eleven
// subjects' questions, scores 7..17 (no DIL-3).
TEST_F(KarneMatbuTest, LysCardFields)
{
    const int o = ogrenci(45, u"Ali"_s, u"Kaya"_s, u"11"_s, u"A"_s);
    m_kaynak.sinifSatiri(u"11"_s, u"A"_s, u"28"_s);
    soruSayisi(15, 80);
    anahtar(15, 1, u"ABCDE"_s.repeated(16));
    cevap(o, 5, 1, {}, 12, 4, 34, 12.25, 24.5);
    cevap(o, 6, 1, {}, 8, 2, 20, 7.75, 25.83);
    cevap(o, 15, 1, u"ABCDE"_s.repeated(16), 80, 0, 0, QVariant(), QVariant());
    for (int t = 7; t <= 18; ++t)
        puan(o, t, 100 + t, 1, 2);
    const AlanMetinleri f = kart(MatbuTur::LYS, o);
    const QList<std::pair<QString, QString>> beklenen = {
        {u"FldNet1"_s, u"12.25"_s},    {u"FldNet2"_s, u"7.75"_s},      {u"FldNetT"_s, u"20.00"_s},
        {u"FldYuzdeT"_s, u"4.78"_s},   {u"FldDogru3"_s, {}},           {u"FldKitap3"_s, {}},
        {u"FldCevapAnah3"_s, {}},      {u"FldOgrCevap3"_s, {}},        {u"FldYuzde10"_s, {}},
        {u"FldPuan1"_s, u"107.000"_s}, {u"FldPuan11"_s, u"117.000"_s}, {u"FldPuan12"_s, {}}};
    for (const auto &[alan, metin] : beklenen)
        EXPECT_EQ(f.value(alan), metin) << alan.toStdString();
    EXPECT_EQ(f.value(u"FldCevapAnah11"_s).size(), 88);
    EXPECT_EQ(f.value(u"FldOgrCevap11"_s).size(), 88);
    for (auto it = f.constBegin(); it != f.constEnd(); ++it)
        EXPECT_FALSE(it.value().contains(u"118"_s)) << it.key().toStdString();
}

// Net totals: YGS adds the nets rounded to two places, LYS the stored nets.
TEST_F(KarneMatbuTest, NetTotalRounding)
{
    struct Durum
    {
        MatbuTur tur;
        int ders1, ders2;
        double net1, net2;
        QString toplam;
    };
    const Durum durumlar[] = {{MatbuTur::YGS, 1, 3, 10.125, 10.125, u"20.26"_s},
                              {MatbuTur::LYS, 5, 6, 10.125, 10.125, u"20.25"_s},
                              {MatbuTur::LYS, 5, 6, 12.25, 7.5, u"19.75"_s}};
    for (const Durum &t : durumlar) {
        ASSERT_TRUE(m_db->exec(u"DELETE FROM Cevaplar"_s));
        const int o = ogrenci(1, u"A"_s, u"B"_s, u"10"_s, u"A"_s);
        cevap(o, t.ders1, 1, {}, 0, 0, 0, t.net1);
        cevap(o, t.ders2, 1, {}, 0, 0, 0, t.net2);
        EXPECT_EQ(kart(t.tur, o).value(u"FldNetT"_s), t.toplam) << adi(t.tur);
    }
}

// ---- Earlier exams ----------------------------------------------------------------------------

class OncekiSinavTest : public KarneMatbuTest
{
protected:
    // An exam of the common database; with a database file unless dosyasiz.
    int sinav(const QDate &tarih, int turu = 1, int yil = 2011, bool dosyali = true)
    {
        const int id = addExam(yil, 100 + ++m_kod, turu, tarih);
        if (dosyali) {
            auto db = KorvenModule::OpenSinavMDB(id, yil);
            EXPECT_TRUE(db);
            if (yil != gYil) { // a file in the active year's folder, too: only the year must keep it out
                const QString yol = db->path();
                db.reset();
                EXPECT_TRUE(QFile::copy(yol, KorvenModule::SinavMDBYolu(id, gYil)));
            }
        }
        return id;
    }
    // A student of an earlier exam with scores of the given types.
    int ogrenciEkle(int sinavId, const QString &tc, const QVariant &numara, const QString &ad,
                    const QString &soyad, const QList<std::pair<int, double>> &puanlar = {})
    {
        auto db = KorvenModule::OpenSinavMDB(sinavId, gYil);
        EXPECT_TRUE(db);
        EXPECT_TRUE(db->exec(
            u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, TCKimlikNo) VALUES (1, ?, ?, ?, ?)"_s,
            {numara, ad, soyad, tc}));
        const int id = int(db->lastInsertId());
        for (const auto &[tip, p] : puanlar)
            EXPECT_TRUE(db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, ?, ?)"_s,
                                 {id, tip, p}));
        sonuclariKaydet(*db);
        return id;
    }
    int m_kod = 0;
};

// Exams of the same year and type on or before the active exam's date, newest first, of one
// date the higher SinavID first; later exams, other types and other years are never used.
TEST_F(OncekiSinavTest, EarlierExamsOfTheYearAndTypeNewestFirst)
{
    const int a = sinav(QDate(2011, 9, 1));
    const int b = sinav(QDate(2011, 9, 20));
    const int c = sinav(QDate(2011, 9, 1));
    const int ayniGun = sinav(gSinavTarih);
    sinav(gSinavTarih.addDays(1));
    sinav(QDate(2011, 9, 25), 2);
    sinav(QDate(2011, 9, 25), 1, 2012);
    QList<int> ids;
    for (const OncekiSinav &s : oncekiSinavlar(*gAnaVeritabani, gYil, 1, gSinavID, gSinavTarih))
        ids.append(s.sinavId);
    EXPECT_EQ(ids, (QList<int>{ayniGun, b, c, a}));
}

// Five earlier exams: the newest has no file, the second not the student; the third, fourth and
// fifth fill the fields, a sixth is not read. An exam without a score leaves an empty line.
TEST_F(OncekiSinavTest, ScoresOfTheFirstThreeExamsThatHaveTheStudent)
{
    const int o = ogrenci(45, u"Ali"_s, u"Kaya"_s, u"11"_s, u"A"_s);
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET TCKimlikNo = ' 12345678950 ' WHERE OgrenciID = ?"_s, {o}));
    sinav(QDate(2011, 9, 25), 1, 2011, false);
    const int ikinci = sinav(QDate(2011, 9, 20));
    const int ucuncu = sinav(QDate(2011, 9, 15));
    const int dorduncu = sinav(QDate(2011, 9, 10));
    const int besinci = sinav(QDate(2011, 9, 5));
    const int altinci = sinav(QDate(2011, 9, 1));
    const int sonraki = sinav(QDate(2011, 10, 9));
    const int lys = sinav(QDate(2011, 9, 28), 2);
    const int baskaYil = sinav(QDate(2011, 9, 28), 1, 2012);
    ogrenciEkle(ikinci, u"99999999999"_s, 1, u"Başka"_s, u"Biri"_s, {{1, 1}});
    ogrenciEkle(ucuncu, u"12345678950"_s, 45, u"Ali"_s, u"Kaya"_s, {{1, 312.456}});
    ogrenciEkle(dorduncu, u"12345678950"_s, 45, u"Ali"_s, u"Kaya"_s, {{1, 300}, {2, 280.5}});
    ogrenciEkle(besinci, u"12345678950"_s, 45, u"Ali"_s, u"Kaya"_s, {{1, 290}, {2, 270}});
    ogrenciEkle(altinci, u"12345678950"_s, 45, u"Ali"_s, u"Kaya"_s, {{1, 1}, {2, 1}});
    for (int id : {sonraki, lys, baskaYil})
        ogrenciEkle(id, u"12345678950"_s, 45, u"Ali"_s, u"Kaya"_s, {{1, 2}, {2, 2}});

    const AlanMetinleri f = kart(MatbuTur::YGS, o);
    EXPECT_EQ(f.value(u"FldOnce1"_s),
              u"312.456   (15.09.2011)\r\n300.000   (10.09.2011)\r\n290.000   (05.09.2011)"_s);
    EXPECT_EQ(f.value(u"FldOnce2"_s), u"\r\n280.500   (10.09.2011)\r\n270.000   (05.09.2011)"_s);
    EXPECT_EQ(f.value(u"FldOnce3"_s), QString());
}

// Each earlier exam is read by its own state: one never scored or with old results, or one whose
// last run stopped before the student (his sheet has no net), takes no line and does not count
// among the three; the next earlier exam does. The window names the exams left out.
TEST_F(OncekiSinavTest, AnEarlierExamNotCurrentTakesNoLine)
{
    const int o = ogrenci(45, u"Ali"_s, u"Kaya"_s, u"11"_s, u"A"_s);
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET TCKimlikNo = '12345678950' WHERE OgrenciID = ?"_s, {o}));
    const int eski = sinav(QDate(2011, 9, 25));
    const int puansiz = sinav(QDate(2011, 9, 20));
    const int degisen = sinav(QDate(2011, 9, 15));
    const int a = sinav(QDate(2011, 9, 10));
    const int b = sinav(QDate(2011, 9, 5));
    const int c = sinav(QDate(2011, 9, 1));
    const int d = sinav(QDate(2011, 8, 25));
    for (int id : {eski, degisen, a, b, c, d})
        ogrenciEkle(id, u"12345678950"_s, 45, u"Ali"_s, u"Kaya"_s, {{1, 300.0 + id}});
    {
        auto db = KorvenModule::OpenSinavMDB(eski, gYil);
        ASSERT_TRUE(
            db->exec(u"INSERT INTO GenelDegerler (AlanID, AlanAd, AlanDeger) VALUES (3001, 'x', '-1')"_s));
        db = KorvenModule::OpenSinavMDB(puansiz, gYil);
        ASSERT_TRUE(
            db->exec(u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad, TCKimlikNo) VALUES (1, 45, "
                     u"'Ali', 'Kaya', '12345678950')"_s)
            && db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar) VALUES (?, 1, 'ABC')"_s,
                        {db->lastInsertId()}));
        db = KorvenModule::OpenSinavMDB(degisen, gYil);
        ASSERT_TRUE(
            db->exec(u"DELETE FROM Puanlar"_s)
            && db->exec(u"INSERT INTO Ogrenciler (KurumID, Numara, Ad, Soyad) VALUES (1, 9, 'Can', 'Er')"_s));
        const qint64 can = db->lastInsertId();
        ASSERT_TRUE(
            db->exec(u"INSERT INTO Puanlar (OgrenciID, PuanTipID, Puan) VALUES (?, 1, 250)"_s, {can})
            && db->exec(u"INSERT INTO Cevaplar (OgrenciID, DersID, Cevaplar) SELECT OgrenciID, 1, 'A' FROM "
                        u"Ogrenciler WHERE Numara = 45"_s));
        // Scored as it stands now, but the run stopped before the student: his sheet has no net.
        sonuclariKaydet(*db);
    }
    const AlanMetinleri f = kart(MatbuTur::YGS, o);
    EXPECT_EQ(f.value(u"FldOnce1"_s),
              u"%1   (10.09.2011)\r\n%2   (05.09.2011)\r\n%3   (01.09.2011)"_s.arg(
                  Format(300.0 + a, u"0.000"), Format(300.0 + b, u"0.000"), Format(300.0 + c, u"0.000")));
    const DigerSinavlar::Okuma onceki = oncekiSinavDurumu(MatbuTur::YGS);
    EXPECT_EQ(onceki.puanlanmamislar().size(), 1);
    EXPECT_EQ(onceki.eskimisler().size(), 1);
    EXPECT_TRUE(onceki.Metin().contains(u"(20.09.2011)"_s)) << onceki.Metin().toStdString();
    EXPECT_TRUE(onceki.Metin().contains(u"(25.09.2011)"_s)) << onceki.Metin().toStdString();
}

// The LYS card's entries are the scores alone.
TEST_F(OncekiSinavTest, LysEntriesWithoutDates)
{
    const int o = ogrenci(45, u"Ali"_s, u"Kaya"_s, u"11"_s, u"A"_s);
    const int a = sinav(QDate(2011, 9, 20), 2);
    const int b = sinav(QDate(2011, 9, 10), 2);
    ogrenciEkle(a, {}, 45, u"Ali"_s, u"Kaya"_s, {{7, 0}, {18, 400}});
    ogrenciEkle(b, {}, 45, u"Ali"_s, u"Kaya"_s, {{7, 250.5}, {11, 240}});
    const AlanMetinleri f = kart(MatbuTur::LYS, o);
    EXPECT_EQ(f.value(u"FldOnce1"_s), u"0.000\r\n250.500"_s);
    EXPECT_EQ(f.value(u"FldOnce5"_s), u"\r\n240.000"_s);
    EXPECT_EQ(f.value(u"FldOnce11"_s), QString());
}

// A card whose student's identity number is not in an earlier exam: another child under the
// same number, or a namesake under the same number with another identity number, leaves that
// exam out; a namesake without an identity number is the student.
TEST_F(OncekiSinavTest, NumberFallbackNeverTakesAnotherChild)
{
    const int o = ogrenci(45, u"Ali"_s, u"Kaya"_s, u"11"_s, u"A"_s);
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET TCKimlikNo = '12345678950' WHERE OgrenciID = ?"_s, {o}));
    const int baskaCocuk = sinav(QDate(2011, 9, 20));
    const int adas = sinav(QDate(2011, 9, 15));
    ogrenciEkle(baskaCocuk, u"55555555550"_s, 45, u"Veli"_s, u"Demir"_s, {{1, 401.5}});
    ogrenciEkle(adas, u"66666666660"_s, 45, u"Ali"_s, u"Kaya"_s, {{1, 388}});
    EXPECT_EQ(kart(MatbuTur::YGS, o).value(u"FldOnce1"_s), QString());

    const int tcsiz = sinav(QDate(2011, 9, 10));
    ogrenciEkle(tcsiz, {}, 45, u"ALİ"_s, u"KAYA"_s, {{1, 290}});
    EXPECT_EQ(kart(MatbuTur::YGS, o).value(u"FldOnce1"_s), u"290.000   (10.09.2011)"_s);

    // A student who left the identity number blank this time keeps the earlier results of his
    // number and names, read then with a real one: the rule is the same both ways.
    const int tcYok = ogrenci(46, u"Can"_s, u"Ak"_s, u"11"_s, u"A"_s);
    ogrenciEkle(baskaCocuk, u"77777777770"_s, 46, u"Can"_s, u"Ak"_s, {{1, 350}});
    EXPECT_EQ(kart(MatbuTur::YGS, tcYok).value(u"FldOnce1"_s), u"350.000   (20.09.2011)"_s);
}

// One identity number on two children (a placeholder of course data that happens to pass the
// check): an earlier exam in which both carry it gives nobody's results, never the first child's,
// and neither does any exam for a card whose exam holds another child with it.
TEST_F(OncekiSinavTest, AnIdentityNumberTwoChildrenCarryFindsNobody)
{
    const QString yerTutucu = u"11111111110"_s;
    const int ali = ogrenci(45, u"Ali"_s, u"Kaya"_s, u"11"_s, u"A"_s);
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET TCKimlikNo = ? WHERE OgrenciID = ?"_s, {yerTutucu, ali}));
    const int ikisi = sinav(QDate(2011, 9, 20));
    ogrenciEkle(ikisi, yerTutucu, 31, u"Veli"_s, u"Demir"_s, {{1, 401.5}});
    ogrenciEkle(ikisi, yerTutucu, 45, u"Ali"_s, u"Kaya"_s, {{1, 388}});
    const int yalniz = sinav(QDate(2011, 9, 10));
    ogrenciEkle(yalniz, yerTutucu, 45, u"Ali"_s, u"Kaya"_s, {{1, 290}});
    EXPECT_EQ(kart(MatbuTur::YGS, ali).value(u"FldOnce1"_s), u"290.000   (10.09.2011)"_s);

    const int mert = ogrenci(30, u"Mert"_s, u"Ak"_s, u"11"_s, u"B"_s);
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET TCKimlikNo = ? WHERE OgrenciID = ?"_s, {yerTutucu, mert}));
    EXPECT_EQ(kart(MatbuTur::YGS, ali).value(u"FldOnce1"_s), QString());
    EXPECT_EQ(kart(MatbuTur::YGS, mert).value(u"FldOnce1"_s), QString());
}

// A sheet without an identity number is stored with the student number in its place. That
// stand-in is no identity: "Ali Kaya, no. 45" never gets the earlier scores of "Veli Demir, no. 45"
// who was read the same way, but does get his own (by number and names), also when his earlier
// sheet carried a stand-in and this one a real number, and the other way round.
TEST_F(OncekiSinavTest, StandInIdentityNumberNeverMatchesAlone)
{
    const int ali = ogrenci(45, u"Ali"_s, u"Kaya"_s, u"11"_s, u"A"_s);
    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET TCKimlikNo = '45' WHERE OgrenciID = ?"_s, {ali}));
    const int veli = sinav(QDate(2011, 9, 20));
    ogrenciEkle(veli, u"45"_s, 45, u"Veli"_s, u"Demir"_s, {{1, 401.5}});
    EXPECT_EQ(kart(MatbuTur::YGS, ali).value(u"FldOnce1"_s), QString());

    const int kendisi = sinav(QDate(2011, 9, 10));
    ogrenciEkle(kendisi, u"45"_s, 45, u"ALİ"_s, u"KAYA"_s, {{1, 290}});
    EXPECT_EQ(kart(MatbuTur::YGS, ali).value(u"FldOnce1"_s), u"290.000   (10.09.2011)"_s);

    ASSERT_TRUE(m_db->exec(u"UPDATE Ogrenciler SET TCKimlikNo = '12345678950' WHERE OgrenciID = ?"_s, {ali}));
    EXPECT_EQ(kart(MatbuTur::YGS, ali).value(u"FldOnce1"_s), u"290.000   (10.09.2011)"_s);
}

// The student in another exam: identity number, then number with names (case-blind, Turkish)
// among the rows without a real identity number (an 11-digit text beginning with 0 or failing the
// check is none); a key shared by two rows finds nobody, every value bound; a number alone finds
// nobody.
TEST_F(OncekiSinavTest, StudentFoundByIdentityNumberThenNamesThenNumber)
{
    const int s = sinav(QDate(2011, 9, 1));
    const int tc = ogrenciEkle(s, u"11111111110"_s, 1, u"Ali"_s, u"Kaya"_s);
    ogrenciEkle(s, u"22222222220"_s, 2, u"Ayşe"_s, u"Işık"_s);
    ogrenciEkle(s, u"22222222220"_s, 3, u"Ayşe"_s, u"Işık"_s);
    const int apostrof = ogrenciEkle(s, {}, 4, u"Marco"_s, u"D'Angelo"_s);
    ogrenciEkle(s, {}, 5, u"Eski"_s, u"Ad"_s);
    const int tcsizAdas = ogrenciEkle(s, u" "_s, 7, u"Deniz"_s, u"Su"_s);
    ogrenciEkle(s, u"44444444440"_s, 8, u"Deniz"_s, u"Su"_s);
    ogrenciEkle(s, {}, 6, u"Aynı"_s, u"Ad"_s);
    ogrenciEkle(s, {}, 6, u"Aynı"_s, u"Ad"_s);
    ogrenciEkle(s, {}, QVariant(), u"Numarasız"_s, u"Öğrenci"_s);
    const int sifirla = ogrenciEkle(s, u"01234567890"_s, 9, u"Işıl"_s, u"İnce"_s);
    auto db = KorvenModule::SinavMDBOku(s, gYil);
    ASSERT_TRUE(db);

    struct Durum
    {
        const char *ne;
        OgrenciKimligi kimlik;
        int beklenen;
    };
    const Durum durumlar[] = {
        {"identity number", {u"11111111110"_s, 99, u"X"_s, u"Y"_s}, tc},
        {"a placeholder that fails the check", {u"11111111111"_s, 99, u"X"_s, u"Y"_s}, 0},
        // One identity number on two rows: neither, not the first.
        {"identity on two rows", {u"22222222220"_s, 2, u"AYŞE"_s, u"IŞIK"_s}, 0},
        {"apostrophe", {{}, 4, u"marco"_s, u"d'angelo"_s}, apostrof},
        {"number alone", {u"33333333330"_s, 5, u"Yeni"_s, u"Ad"_s}, 0},
        {"namesake without an identity number", {u"33333333330"_s, 7, u"Deniz"_s, u"Su"_s}, tcsizAdas},
        {"namesake with another identity number", {u"33333333330"_s, 8, u"Deniz"_s, u"Su"_s}, 0},
        {"number on two rows", {{}, 6, u"Başka"_s, u"Ad"_s}, 0},
        {"no number", {{}, QVariant(), u"Numarasız"_s, u"Öğrenci"_s}, 0},
        // Eleven digits beginning with 0 are no identity number, there as here.
        {"identity number beginning with 0", {{}, 9, u"IŞIL"_s, u"ince"_s}, sifirla},
        {"quote in the number", {{}, u"4' OR '1'='1"_s, u"Marco"_s, u"x' OR 'a'='a"_s}, 0},
    };
    for (const Durum &t : durumlar)
        EXPECT_EQ(ogrenciBul(*db, t.kimlik), t.beklenen) << t.ne;
}
