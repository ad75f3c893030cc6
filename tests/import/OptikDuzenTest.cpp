/*
 * Pins how a layout of optical form fields cuts a text line into values, and how its rows are
 * validated, loaded and stored. The plain tests build their rows in memory with alanSatiri and
 * need no database. The ImportTest ones work on the fixture's m_db and m_duzen: they change the
 * OptikFormAlanlar table and then load the layout, or change the layout and then save it.
 * Positions travel as text, count from 1 and include both ends; a start of 0 puts a field off the
 * sheet.
 */
#include "ImportFixture.h"

#include "core/Globals.h"
#include "import/OptikDuzen.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using OptikDuzen::Duzen;
using OptikDuzen::Satir;

namespace {

Satir alanSatiri(const QString &ad, const QString &bas, const QString &son, const QString &max = u"100"_s,
                 bool aktif = true)
{
    Satir s;
    s.aktif = aktif;
    s.ad = ad;
    s.baslama = bas;
    s.bitis = son;
    // The length is the absolute value of end - start + 1, so a reversed row still carries a
    // positive one: 5 to 3 gives |3 - 5 + 1| = 1. Such a row can be told only by its positions.
    s.uzunluk = QString::number(std::abs(OptikDuzen::BasSayi(son) - OptikDuzen::BasSayi(bas) + 1));
    s.maxUzunluk = max;
    return s;
}

} // namespace

TEST(OptikDuzen, FieldsAreCutExactlyToTheColumn)
{
    // A 40-character line: positions 1..40 hold "0123456789" four times.
    const QString satir = u"0123456789012345678901234567890123456789"_s;
    ASSERT_EQ(satir.size(), 40);
    struct Durum
    {
        Satir alan;
        QString beklenen;
    };
    // Position 30 is index 29. The first row therefore asks for 18 characters and gets the 11 that
    // positions 30 to 40 still hold.
    const Durum durumlar[] = {
        {alanSatiri(u"ADI SOYADI"_s, u"30"_s, u"47"_s), satir.mid(29)}, // past the end: what exists
        {alanSatiri(u"ADI SOYADI"_s, u"51"_s, u"90"_s), u""_s},         // starts after the end
        {alanSatiri(u"ADI SOYADI"_s, u"0"_s, u"5"_s), u""_s},           // not on the sheet
        {alanSatiri(u"ADI SOYADI"_s, u"-3"_s, u"5"_s), u""_s},
        {alanSatiri(u"ADI SOYADI"_s, u"5"_s, u"3"_s), u""_s}, // negative length
        {alanSatiri(u"ADI SOYADI"_s, u"x"_s, u"5"_s), u""_s}, // not a number
        {alanSatiri(u"ADI SOYADI"_s, u"1"_s, u"1"_s), u"0"_s},
        {alanSatiri(u"ADI SOYADI"_s, u"40"_s, u"40"_s), u"9"_s},
        {alanSatiri(u"ADI SOYADI"_s, u"1"_s, u"10"_s, u"100"_s, false), u""_s}, // unticked
    };
    for (const Durum &d : durumlar) {
        // The layout holds this one row only, so an empty result can't be covered up by another
        // row of the same name.
        const Duzen duzen({d.alan});
        EXPECT_EQ(duzen.BilgiOku(satir, OptikDuzen::AdiSoyadi), d.beklenen)
            << d.alan.baslama.toStdString() << "-" << d.alan.bitis.toStdString();
        // Read in place, the field is the same.
        EXPECT_EQ(duzen.BilgiGorunumu(satir, OptikDuzen::AdiSoyadi), d.beklenen)
            << d.alan.baslama.toStdString() << "-" << d.alan.bitis.toStdString();
    }
    // Checks the first case's expected value itself: 40 - 29 = 11 characters.
    EXPECT_EQ(satir.mid(29).size(), 11);
}

TEST(OptikDuzen, BlanksBelongToTheValueAndTheFirstTickedRowCounts)
{
    const QString satir = u"  123 ALI"_s;
    // Positions 1 to 5 hold "  123" and 7 to 9 hold "ALI". The unticked first row is passed over,
    // the second matches although it is in lower case, and the third would give "ALI" if a later
    // row won.
    const Duzen duzen({alanSatiri(u"ÖĞRENCİ NO"_s, u"1"_s, u"5"_s, u"8"_s, false),
                       alanSatiri(u"öğrenci no"_s, u"1"_s, u"5"_s, u"8"_s),
                       alanSatiri(u"ÖĞRENCİ NO"_s, u"7"_s, u"9"_s)});
    EXPECT_EQ(duzen.BilgiOku(satir, OptikDuzen::OgrenciNo), u"  123"_s);
    EXPECT_EQ(duzen.BilgiOku(satir, OptikDuzen::OgrenciNo, OptikDuzen::Donus::Uzunluk), u"5"_s);
    // The lookup by name, in a third mix of cases, must reach the same second row; the third row
    // would answer 9.
    EXPECT_EQ(duzen.AlanBilgiOku(satir, u"Öğrenci No"_s, OptikDuzen::Donus::Bitis), u"5"_s);
    EXPECT_EQ(duzen.BilgiOku(satir, OptikDuzen::Ders), u""_s);

    const Duzen kapali({alanSatiri(u"ÖĞRENCİ NO"_s, u"1"_s, u"5"_s, u"8"_s, false)});
    EXPECT_EQ(kapali.BilgiOku(satir, OptikDuzen::OgrenciNo), u""_s);
    EXPECT_TRUE(kapali.BilgiOku(satir, OptikDuzen::OgrenciNo).isEmpty());
}

TEST(OptikDuzen, FieldNumbersAndMaximumLengths)
{
    // Blanks around the name and its case don't matter, the Turkish letters included.
    EXPECT_EQ(OptikDuzen::AlanNumarasiBul(u" tc kimlik no "_s), OptikDuzen::TCKimlikNo);
    EXPECT_EQ(OptikDuzen::AlanNumarasiBul(u"SINAV GRUBU"_s), OptikDuzen::SinavGrubu);
    EXPECT_EQ(OptikDuzen::AlanNumarasiBul(u"DERS"_s), OptikDuzen::Ders);
    // A subject's own name counts as Ders too. In the other direction the unlisted number 99 falls
    // back to "DERS".
    EXPECT_EQ(OptikDuzen::AlanNumarasiBul(u"Türkçe"_s), OptikDuzen::Ders);
    EXPECT_EQ(OptikDuzen::AlanAdiGetir(99), u"DERS"_s);
    EXPECT_EQ(OptikDuzen::StandartMaxUzunluk(OptikDuzen::Kitapcik), u"1 (A-B-C-D)"_s);
    // A maximum may carry a note after its number, and only the leading number counts. So "1
    // (A-B-C-D)" limits a field to 1 in the length check.
    EXPECT_EQ(OptikDuzen::BasSayi(u"8 (GG.AA.YY)"_s), 8);
    EXPECT_EQ(OptikDuzen::BasSayi(u""_s), 0);
}

TEST(OptikDuzen, LengthCheckNamesTheFieldAndItsMaximum)
{
    // ŞUBE takes 4 of its 5 places and passes. KİTAPÇIK covers 5 to 6, which is 2 places against a
    // maximum of 1, so row 2 is reported, counted from 1.
    const OptikDuzen::Kontrol k =
        OptikDuzen::UzunluklariKontrolEt({alanSatiri(u"ŞUBE"_s, u"1"_s, u"4"_s, u"5"_s),
                                          alanSatiri(u"KİTAPÇIK"_s, u"5"_s, u"6"_s, u"1 (A-B-C-D)"_s)});
    EXPECT_FALSE(k.gecti);
    EXPECT_EQ(k.satir, 2);
    EXPECT_EQ(k.baslik, u"DİKKAT"_s);
    EXPECT_EQ(k.metin,
              u"KİTAPÇIK alanınının uzunluğu en fazla 1 hane olabilir. Ancak şu an bu alan 2 haneli "
              u"tanımlanmış. Lütfen aktarımın doğru yapılabilmesi için, gerekli düzeltmeleri yapınız!"_s);

    // A name outside the table has the maximum 0; a field not placed never fails.
    EXPECT_FALSE(OptikDuzen::UzunluklariKontrolEt({alanSatiri(u"NOT"_s, u"3"_s, u"3"_s, u""_s)}).gecti);
    // The helper gives this row the length |0 - 0 + 1| = 1, above its maximum of 0; it passes
    // because of its positions.
    EXPECT_TRUE(OptikDuzen::UzunluklariKontrolEt({alanSatiri(u"NOT"_s, u"0"_s, u"0"_s, u""_s)}).gecti);
    EXPECT_TRUE(OptikDuzen::UzunluklariKontrolEt({}).gecti);
    EXPECT_TRUE(OptikDuzen::BaslamaBitisKontrolEt({}).gecti);
}

TEST_F(ImportTest, ReversedRowLoadsWithItsLengthAndFailsTheOrderCheck)
{
    ASSERT_TRUE(m_db->exec(u"UPDATE OptikFormAlanlar SET AlanBaslama = 10, AlanBitis = 5 "
                           u"WHERE FormID = 1 AND AlanAd = 'ŞUBE'"_s));
    ASSERT_TRUE(
        m_db->exec(u"UPDATE OptikFormAlanlar SET DersID = 77 WHERE FormID = 1 AND AlanAd = 'OKUL KODU'"_s));
    ASSERT_TRUE(OptikDuzen::ParametreleriYukle(*m_db, 1, m_duzen));
    // Stays 0 if the row isn't found; otherwise it is the row number counted from 1, as the
    // message prints it.
    int sube = 0;
    for (int i = 0; i < m_duzen.size(); ++i)
        if (m_duzen.at(i).ad == u"ŞUBE")
            sube = i + 1;
    ASSERT_GT(sube, 0);
    // |5 - 10 + 1| = 4.
    EXPECT_EQ(alan(u"ŞUBE"_s).uzunluk, u"4"_s);
    EXPECT_TRUE(alan(u"ŞUBE"_s).aktif);
    EXPECT_EQ(alan(u"Türkçe"_s).maxUzunluk, u"40"_s);
    EXPECT_EQ(alan(u"OKUL KODU"_s).maxUzunluk, u"0"_s); // a subject that Dersler lacks

    // With its maximum now 0 this field would fail the length check, so it is taken off the sheet.
    // Only the reversed ŞUBE row is left to be reported, and only by the order check.
    alan(u"OKUL KODU"_s).bitis = alan(u"OKUL KODU"_s).baslama = u"0"_s;
    EXPECT_TRUE(OptikDuzen::UzunluklariKontrolEt(m_duzen).gecti);
    const OptikDuzen::Kontrol k = OptikDuzen::BaslamaBitisKontrolEt(m_duzen);
    EXPECT_FALSE(k.gecti);
    EXPECT_EQ(k.baslik, u"DİKKAT!"_s);
    EXPECT_EQ(k.metin,
              QString::number(sube)
                  + u". satırdaki başlangıç değeri bitiş değerinden büyük girilmiş. Lütfen kotrol ederek "
                    u"aktarım işlemini yeniden başlatınız."_s);
}

TEST_F(ImportTest, PositionsAreSavedBackByFieldId)
{
    // Blanks around the number must not reach the table; the saved value is 31.
    alan(u"ADI SOYADI"_s).baslama = u" 31 "_s;
    alan(u"ADI SOYADI"_s).bitis = u"46"_s;
    // Empty positions are stored as 0, and an unticked row is saved as well.
    alan(u"GİRMEDİ"_s).baslama = u""_s;
    alan(u"GİRMEDİ"_s).bitis = u""_s;
    alan(u"GİRMEDİ"_s).aktif = false;
    Satir kayip = m_duzen.first();
    kayip.alanId = 9999; // removed meanwhile: skipped
    m_duzen.append(kayip);
    ASSERT_TRUE(OptikDuzen::ParametreleriKaydet(*m_db, m_duzen));
    const DbRows rows =
        m_db->query(u"SELECT AlanAd, AlanBaslama, AlanBitis FROM OptikFormAlanlar WHERE FormID = 1 "
                    u"AND AlanAd IN ('ADI SOYADI', 'GİRMEDİ') ORDER BY AlanAd"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).value(1).toInt(), 31);
    EXPECT_EQ(rows.at(0).value(2).toInt(), 46);
    EXPECT_EQ(rows.at(1).value(1).toInt(), 0);
    EXPECT_EQ(rows.at(1).value(2).toInt(), 0);
    // The count without that id equals the full count, so the unknown row was not inserted either.
    EXPECT_EQ(say(u"OptikFormAlanlar"_s),
              say(u"SELECT COUNT(*) FROM OptikFormAlanlar WHERE AlanID <> 9999"_s));
}
