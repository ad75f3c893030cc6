#include "core/OgrenciEsleme.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using OgrenciEsleme::Dizin;
using OgrenciEsleme::Kural;
using OgrenciEsleme::Ogrenci;

namespace {

// The students of one exam as every user of the rule sees them.
Dizin sinav(Kural kural)
{
    Dizin d(kural);
    d.ekle({45, u"Ali"_s, u"Kaya"_s, u"45"_s}, 1);           // a sheet read without an identity number
    d.ekle({85, u"Ayşe"_s, u"Işık"_s, {}}, 2);               // 10B, no. 85
    d.ekle({64, u"AYŞE"_s, u"IŞIK "_s, {}}, 3);              // 11B, no. 64: her namesake
    d.ekle({7, u"İpek"_s, u"Irmak"_s, u"12345678901"_s}, 4); // a real identity number
    d.ekle({8, u"Can"_s, u"Er"_s, u"02345678901"_s}, 5);     // 11 digits beginning with 0: no identity number
    d.ekle({9, u"Ece"_s, u"Su"_s, u"12345678909"_s}, 6);     // two rows of one identity number
    d.ekle({19, u"Ece"_s, u"Su"_s, u"12345678909"_s}, 7);
    d.ekle({QVariant(), u"Numarasız"_s, u"Öğrenci"_s, {}}, 8);
    return d;
}

// One rule finds a student of one exam in another: a stand-in never matches on its own, names
// two students of the exam carry match nobody, names compare without regard to Turkish case and
// the blanks around them, and an identity number beginning with 0 is no identity number.
TEST(OgrenciEsleme, OneRuleFindsAStudentInAnotherExam)
{
    const struct
    {
        const char *ne;
        Kural kural;
        Ogrenci aranan;
        std::optional<int> bulunan;
    } durumlar[] = {
        {"stand-in of another child", Kural::TCKimlik, {45, u"Veli"_s, u"Demir"_s, u"45"_s}, std::nullopt},
        {"stand-in, own number and names", Kural::TCKimlik, {45, u"ALİ"_s, u"kaya"_s, u"45"_s}, 1},
        {"real number, earlier sheet without one",
         Kural::TCKimlik,
         {45, u"ali"_s, u"KAYA"_s, u"11111111110"_s},
         1},
        {"real number", Kural::TCKimlik, {1, u"X"_s, u"Y"_s, u"12345678901"_s}, 4},
        {"without one, namesake with one", Kural::TCKimlik, {7, u"İpek"_s, u"Irmak"_s, {}}, std::nullopt},
        {"identity number beginning with 0", Kural::TCKimlik, {8, u"can"_s, u"ER"_s, u"02345678901"_s}, 5},
        {"0-number of another child",
         Kural::TCKimlik,
         {3, u"Can"_s, u"Er"_s, u"02345678901"_s},
         std::nullopt},
        {"one identity number on two rows", Kural::TCKimlik, {9, u"Ece"_s, u"Su"_s, u"12345678909"_s}, 6},
        {"names two students carry", Kural::AdSoyad, {85, u"ayşe"_s, u"ışık"_s, {}}, std::nullopt},
        {"names, Turkish case", Kural::AdSoyad, {1, u"ipek"_s, u"ırmak"_s, {}}, 4},
        {"plain letters are other names", Kural::AdSoyad, {1, u"Ipek"_s, u"Irmak"_s, {}}, std::nullopt},
        {"number and names", Kural::NumaraAdSoyad, {64, u"Ayşe "_s, u"Işık"_s, {}}, 3},
        {"number", Kural::Numara, {u"85"_s, {}, {}, {}}, 2},
        {"number 0", Kural::Numara, {0, {}, {}, {}}, std::nullopt},
        {"no number", Kural::NumaraAdSoyad, {QVariant(), u"Numarasız"_s, u"Öğrenci"_s, {}}, std::nullopt},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(sinav(d.kural).bul(d.aranan), d.bulunan) << d.ne;
}

// Names two students of the sought student's own exam carry find nobody either, and such a
// student is told as one that cannot be told apart.
TEST(OgrenciEsleme, NamesakesOfTheOwnExamFindNobody)
{
    Dizin baska(Kural::AdSoyad);
    baska.ekle({64, u"Ayşe"_s, u"Işık"_s, {}}, 1);
    Dizin kendi = sinav(Kural::AdSoyad);
    const Ogrenci ayse{85, u"Ayşe"_s, u"Işık"_s, {}};
    EXPECT_EQ(baska.bul(ayse), 1);
    EXPECT_EQ(baska.bul(ayse, &kendi), std::nullopt);
    EXPECT_TRUE(kendi.belirsiz(ayse));
    EXPECT_FALSE(kendi.belirsiz({7, u"İpek"_s, u"Irmak"_s, {}}));

    // Taken out, a value is found no more.
    baska.cikar(1);
    EXPECT_EQ(baska.bul(ayse), std::nullopt);
}

} // namespace
