#include "ImportFixture.h"

#include "core/Cp1254.h"
#include "core/Globals.h"
#include "import/DatSatiri.h"

#include <gtest/gtest.h>

#include <random>

using namespace Qt::StringLiterals;
using DatSatiri::Baglam;
using DatSatiri::Degerler;

TEST(DatSatiri, NamesAreSplitAndTurkishLettersRestored)
{
    struct Durum
    {
        QString alan;
        bool soyadOnce;
        QString ad;
        QString soyad;
    };
    const Durum durumlar[] = {
        {u"ALİ VELİ 5AH3N      "_s, false, u"ALİ VELİ"_s, u"ŞAHİN"_s},
        {u"5AH3N ALİ VELİ      "_s, true, u"ALİ VELİ"_s, u"ŞAHİN"_s},
        {u"6M3T  "_s, false, u"ÜMİT  "_s, u"ÜMİT  "_s}, // one word: both parts, trailing blanks kept
        {u"AY'SE O'NAL"_s, false, u"AYSE"_s, u"ONAL"_s},
        {u"      "_s, false, u""_s, u""_s},
        // Blanks before the name (a field filled from its right) keep every letter in a part.
        {u"          ALI VELI"_s, false, u"ALI"_s, u"VELI"_s},
        {u"      AB CD"_s, false, u"AB"_s, u"CD"_s},
        {u"      AB CD"_s, true, u"CD"_s, u"AB"_s},
        {u"   ALİ VELİ 5AH3N   "_s, false, u"ALİ VELİ"_s, u"ŞAHİN"_s},
        {u"   5AH3N ALİ VELİ   "_s, true, u"ALİ VELİ"_s, u"ŞAHİN"_s},
        {u" A B"_s, false, u"A"_s, u"B"_s},
        {u" A B"_s, true, u"B"_s, u"A"_s},
        // One word after blanks: the field as read in both parts, as a single word is.
        {u"    ALI  "_s, false, u"    ALI  "_s, u"    ALI  "_s},
        {u"    ALI  "_s, true, u"    ALI  "_s, u"    ALI  "_s},
        // Many blanks: between the words, before and after them.
        {u"ALI     VELI"_s, false, u"ALI"_s, u"VELI"_s},
        {u"     ALI     VELI     "_s, false, u"ALI"_s, u"VELI"_s},
        {u"     KAYA     ALI     VELI     "_s, true, u"ALI     VELI"_s, u"KAYA"_s},
        {u"     ALI     VELI     KAYA"_s, false, u"ALI     VELI"_s, u"KAYA"_s},
    };
    for (const Durum &d : durumlar) {
        const bool so = d.soyadOnce;
        EXPECT_EQ(DatSatiri::OptikCharToTurChar(DatSatiri::AdSoyadParcala(d.alan, 0, so)), d.ad)
            << d.alan.toStdString();
        EXPECT_EQ(DatSatiri::OptikCharToTurChar(DatSatiri::AdSoyadParcala(d.alan, 1, so)), d.soyad)
            << d.alan.toStdString();
        // As a line's name field is stored.
        QString ad, soyad;
        DatSatiri::AdlariOku(d.alan, so, ad, soyad);
        EXPECT_EQ(ad, d.ad) << d.alan.toStdString();
        EXPECT_EQ(soyad, d.soyad) << d.alan.toStdString();
    }
    EXPECT_EQ(DatSatiri::SinifKoduCevir(u"h"_s), u"H"_s);
    EXPECT_EQ(DatSatiri::SinifKoduCevir(u"C"_s), u"12"_s);
    EXPECT_EQ(DatSatiri::SinifKoduCevir(u"9"_s), u"9"_s);
}

TEST(DatSatiri, SubjectsFollowTheExamGroup)
{
    EXPECT_EQ(DatSatiri::AlinanDersler(1, 3), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(DatSatiri::AlinanDersler(2, 0), (QList<int>{5, 6}));
    EXPECT_EQ(DatSatiri::AlinanDersler(2, 1), (QList<int>{7, 8, 9}));
    EXPECT_EQ(DatSatiri::AlinanDersler(2, 3), (QList<int>{12, 13, 14}));
    EXPECT_EQ(DatSatiri::AlinanDersler(2, 4), (QList<int>{15}));
    EXPECT_TRUE(DatSatiri::AlinanDersler(2, 5).isEmpty());
}

TEST_F(ImportTest, LineValuesFollowTheSheetRules)
{
    const OptikDuzen::Duzen duzen(m_duzen);
    const Baglam ygs{1, 2, 0, {}};

    // Class letters, booklets, the identity number standing in for a missing one.
    struct Durum
    {
        QString sinif;
        QString kitapcik;
        QString dosyaSinifi;
        QString beklenenSinif;
        int beklenenKitapcik;
        bool yok;
    };
    const Durum durumlar[] = {
        {u"A"_s, u"B"_s, u""_s, u"10"_s, 2, false}, {u"b"_s, u"C"_s, u""_s, u"11"_s, 1, true},
        {u"H"_s, u"b"_s, u""_s, u"H"_s, 1, true},   {u"A"_s, u" "_s, u"9-Fen"_s, u"9-Fen"_s, 1, true},
        {u""_s, u"A"_s, u""_s, u""_s, 1, false},
    };
    for (const Durum &d : durumlar) {
        const QString satir = satirYap({{12, d.sinif}, {24, u"  123"_s}, {48, d.kitapcik}});
        const Degerler v = DatSatiri::SatiriCoz(satir, duzen, {1, 2, 0, d.dosyaSinifi});
        EXPECT_EQ(v.Sinif, d.beklenenSinif) << d.sinif.toStdString();
        EXPECT_EQ(v.kitapcik, d.beklenenKitapcik) << d.kitapcik.toStdString();
        EXPECT_EQ(v.kitapcikYok, d.yok) << d.kitapcik.toStdString();
        EXPECT_EQ(v.Numara, 123);
        EXPECT_EQ(v.TCKimlikNo, u"123"_s);
    }

    // A class of several characters passes through the normaliser: "10-A" gives "10A".
    alan(u"SINIF"_s).bitis = u"15"_s;
    alan(u"ŞUBE"_s).baslama = alan(u"ŞUBE"_s).bitis = u"0"_s;
    const Degerler genis = DatSatiri::SatiriCoz(satirYap({{12, u"10-A"_s}}), OptikDuzen::Duzen(m_duzen), ygs);
    EXPECT_EQ(genis.Sinif, u"10A"_s);

    // 37 characters in a 40-question field get 3 blanks; a 45-place field keeps all 45.
    const QString kisa = satirYap({{51, QString(37, u'A')}});
    const Degerler k = DatSatiri::SatiriCoz(kisa, duzen, ygs);
    ASSERT_EQ(k.cevaplar.size(), 4);
    EXPECT_EQ(k.cevaplar.first().dersId, 1);
    EXPECT_EQ(k.cevaplar.first().cevaplar, QString(37, u'A') + u"   "_s);
    alan(u"Türkçe"_s).bitis = u"95"_s;
    const Degerler uzun =
        DatSatiri::SatiriCoz(satirYap({{51, QString(45, u'B')}}), OptikDuzen::Duzen(m_duzen), ygs);
    EXPECT_EQ(uzun.cevaplar.first().cevaplar, QString(45, u'B'));

    // An empty line: number 0, identity "0", empty names, blank answers of every subject.
    const Degerler bos = DatSatiri::SatiriCoz(u""_s, duzen, ygs);
    EXPECT_EQ(bos.Numara, 0);
    EXPECT_EQ(bos.TCKimlikNo, u"0"_s);
    EXPECT_TRUE(bos.Ad.isEmpty());
    EXPECT_TRUE(bos.Soyad.isEmpty());
    ASSERT_EQ(bos.cevaplar.size(), 4);
    for (const DatSatiri::DersCevabi &c : bos.cevaplar)
        EXPECT_EQ(c.cevaplar, QString(40, u' '));
    EXPECT_TRUE(DatSatiri::DegerleriDenetle(bos, 1).isEmpty());

    // A ticked "SOYADI ADI" row makes the name surname-first; an unticked one counts as absent.
    OptikDuzen::Satir soyadAd = alan(u"ADI SOYADI"_s);
    soyadAd.ad = u"SOYADI ADI"_s;
    soyadAd.baslama = u"51"_s;
    soyadAd.bitis = u"68"_s;
    const QString satir = satirYap({{30, u"ALİ VELİ 5AH3N"_s}, {51, u"5AH3N ALİ VELİ"_s}});
    for (const bool tikli : {true, false}) {
        soyadAd.aktif = tikli;
        QList<OptikDuzen::Satir> ikili = m_duzen;
        ikili.append(soyadAd);
        const Degerler v = DatSatiri::SatiriCoz(satir, OptikDuzen::Duzen(ikili), ygs);
        EXPECT_EQ(v.Ad, u"ALİ VELİ"_s) << tikli;
        EXPECT_EQ(v.Soyad, u"ŞAHİN"_s) << tikli;
    }
}

TEST_F(ImportTest, ValuesThatCannotBeStoredAreFaultsOfTheirLine)
{
    alan(u"ADI SOYADI"_s).bitis = u"110"_s;
    alan(u"Türkçe"_s).baslama = alan(u"Türkçe"_s).bitis = u"0"_s;
    const OptikDuzen::Duzen duzen(m_duzen);
    struct Durum
    {
        QString satir;
        QString alan; // "" = no fault
    };
    const Durum durumlar[] = {
        {satirYap({{30, QString(60, u'A') + u" SOYAD"_s}}), u"Ad"_s},
        {satirYap({{24, u"1E9999"_s}}), u"ÖĞRENCİ NO"_s},
        {satirYap({{24, u"3E9  "_s}}), u"ÖĞRENCİ NO"_s},
        {satirYap({{30, u"AL\u0001I VELI"_s}}), u"Ad"_s},
        {satirYap({{1, u"12\u008D3"_s}}), u"TCKimlikNo"_s},
        {satirYap({{24, u"2E9  "_s}, {30, QString(49, u'A') + u" B"_s}}), u""_s},
        {u"12"_s, u""_s},
        // A control character anywhere in an answer string: among the first characters, deep in
        // it, at its end.
        {satirYap({{111, u"AB\u007F"_s}}), u"Cevaplar (3)"_s},
        {satirYap({{111, QString(21, u'A') + u"\u0085"_s}}), u"Cevaplar (3)"_s},
        {satirYap({{111, QString(39, u'B') + u"\u001F"_s}}), u"Cevaplar (3)"_s},
    };
    for (const Durum &d : durumlar) {
        const Degerler v = DatSatiri::SatiriCoz(d.satir, duzen, {1, 2, 0, {}});
        const QList<DatSatiri::Hata> hatalar = DatSatiri::DegerleriDenetle(v, 7);
        if (d.alan.isEmpty()) {
            EXPECT_TRUE(hatalar.isEmpty()) << d.satir.toStdString();
            continue;
        }
        ASSERT_EQ(hatalar.size(), 1) << d.satir.toStdString();
        EXPECT_EQ(hatalar.first().satir, 7);
        EXPECT_EQ(hatalar.first().alan, d.alan);
    }
}

// The student number: the field's leading number with blanks ignored, as Val reads it; out of
// the column's range it is a fault (0).
TEST(DatSatiri, StudentNumberIsTheFieldsLeadingNumber)
{
    struct Durum
    {
        QString alan;
        bool gecerli;
        qint64 numara;
    };
    const Durum durumlar[] = {
        {u"  123"_s, true, 123},
        {u"00123"_s, true, 123},
        {u"1 2 3"_s, true, 123},
        {u"\t12\r"_s, true, 12},
        {u""_s, true, 0},
        {u"     "_s, true, 0},
        {u"2147483647"_s, true, 2147483647},
        {u"2147483648"_s, false, 0},
        {u"99999999999"_s, false, 0},
        {u"999999999999999"_s, false, 0},
        {u"9999999999999999999"_s, false, 0},
        {u"9999999999999999999999"_s, false, 0},
        {u"0000000000000000042"_s, true, 42},
        {u"12A45"_s, true, 12},
        {u"-5"_s, true, -5},
        {u"+7 "_s, true, 7},
        {u"2.5"_s, true, 2},
        {u"1.6"_s, true, 2},
        {u"1E3"_s, true, 1000},
        {u"1E9999"_s, false, 0},
        {u"AB"_s, true, 0},
    };
    for (const Durum &d : durumlar) {
        qint64 numara = -1;
        EXPECT_EQ(DatSatiri::NumaraOku(d.alan, numara), d.gecerli) << d.alan.toStdString();
        EXPECT_EQ(numara, d.numara) << d.alan.toStdString();
    }
}

// Lines as readers write them, short, with letters beyond ASCII, digits for Turkish letters and
// blank fields: the values the line gives.
TEST_F(ImportTest, TrickyLinesGiveTheirValues)
{
    const OptikDuzen::Duzen duzen(m_duzen);
    struct Durum
    {
        QString satir;
        qint64 numara;
        QString tc, sinif, sube, ad, soyad;
        QString turkce; // the first subject's answers
    };
    const QString bos40(40, u' ');
    const Durum durumlar[] = {
        {satirYap({{1, u"12345678901"_s},
                   {12, u"B"_s},
                   {13, u"F-1."_s},
                   {24, u"00042"_s},
                   {30, u"ALİ VELİ 5AH3N"_s},
                   {51, u"ABCDE"_s}}),
         42, u"12345678901"_s, u"11"_s, u"F1"_s, u"ALİ VELİ"_s, u"ŞAHİN"_s, u"ABCDE"_s + QString(35, u' ')},
        // Ends inside the name: no answers, the name as far as it goes.
        {satirYap({{12, u"c"_s}, {13, u"a"_s}, {24, u"  7"_s}, {30, u"6M3T 1EL"_s}}), 7, u"7"_s, u"12"_s,
         u"A"_s, u"ÜMİT"_s, u"ÇEL"_s, bos40},
        // Blank fields: the number stands in for the identity number.
        {satirYap({{24, u"     "_s}, {51, QString(40, u'E')}}), 0, u"0"_s, u""_s, u""_s, u""_s, u""_s,
         QString(40, u'E')},
        // Letters beyond ASCII in the class ("ç" folds to C, class 12) and branch, a lower-case i.
        {satirYap({{12, u"ç"_s}, {13, u"şi-b"_s}, {24, u"12 34"_s}, {30, u"Öİ2 Ü'Ç"_s}}), 1234, u"1234"_s,
         u"12"_s, u"SIB"_s, u"Öİ"_s + QChar(u'Ğ'), u"ÜÇ"_s, bos40},
        {u"1"_s, 0, u"1"_s, u""_s, u""_s, u""_s, u""_s, bos40},
    };
    for (const Durum &d : durumlar) {
        const Degerler v = DatSatiri::SatiriCoz(d.satir, duzen, {1, 2, 0, {}});
        const std::string s = d.satir.toStdString();
        EXPECT_EQ(v.Numara, d.numara) << s;
        EXPECT_EQ(v.TCKimlikNo, d.tc) << s;
        EXPECT_EQ(v.Sinif, d.sinif) << s;
        EXPECT_EQ(v.Sube, d.sube) << s;
        EXPECT_EQ(v.Ad, d.ad) << s;
        EXPECT_EQ(v.Soyad, d.soyad) << s;
        ASSERT_EQ(v.cevaplar.size(), 4) << s;
        EXPECT_EQ(v.cevaplar.first().cevaplar, d.turkce) << s;
        EXPECT_TRUE(DatSatiri::DegerleriDenetle(v, 1).isEmpty()) << s;
    }
}

// Random and truncated lines against random layouts: nothing crashes, every fault names its
// own line, and lines of printable characters under the standard layout are never faulty.
TEST_F(ImportTest, AnyInputMapsWithoutCrashAndFaultsLandOnTheirLine)
{
    std::mt19937 rng(20261212);
    const auto rastgele = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const OptikDuzen::Duzen standart(m_duzen);
    for (int n = 1; n <= 3000; ++n) {
        QByteArray bytes;
        const int uzunluk = rastgele(0, 300);
        const bool yazilabilir = n % 2 == 0;
        // Printable lines avoid the letters a number may continue with (exponent, "&H").
        static const QByteArray harfler = "ABCFGHIJKLMNOPRSTUVYZ abc0123456789.,-'*:";
        for (int i = 0; i < uzunluk; ++i)
            bytes += yazilabilir ? harfler.at(rastgele(0, int(harfler.size()) - 1)) : char(rastgele(0, 255));
        const QString satir = Cp1254::decode(bytes);

        QList<OptikDuzen::Satir> rastgeleDuzen = m_duzen;
        for (OptikDuzen::Satir &s : rastgeleDuzen) {
            const int secim = rastgele(0, 9);
            if (secim == 0)
                s.baslama = u"0"_s;
            else if (secim == 1)
                s.baslama = QString::number(rastgele(-50, -1));
            else if (secim == 2)
                s.bitis = QString::number(rastgele(300, 100000));
            else if (secim == 3)
                s.baslama = u"x1"_s;
            else if (secim == 4)
                s.aktif = false;
            else if (secim == 5)
                s.maxUzunluk = QString::number(rastgele(-5, 400));
        }
        const OptikDuzen::Duzen karisik(rastgeleDuzen);
        for (const OptikDuzen::Duzen *d : {&standart, &karisik}) {
            const Degerler v =
                DatSatiri::SatiriCoz(satir, *d, {rastgele(0, 3), rastgele(0, 10), rastgele(-1, 6), {}});
            const QList<DatSatiri::Hata> hatalar = DatSatiri::DegerleriDenetle(v, n);
            for (const DatSatiri::Hata &h : hatalar)
                ASSERT_EQ(h.satir, n);
            if (d == &standart && yazilabilir) {
                ASSERT_TRUE(hatalar.isEmpty()) << bytes.toStdString();
            }
        }
    }
}
