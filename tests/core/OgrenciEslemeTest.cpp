#include "core/OgrenciEsleme.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using OgrenciEsleme::Dizin;
using OgrenciEsleme::Kural;
using OgrenciEsleme::Ogrenci;

namespace {

const QString TC = u"12345678950"_s;  // a real identity number
const QString TC2 = u"98765432150"_s; // another
const QString TC3 = u"10000000146"_s; // a third, carried by nobody of the exam

// The students of one exam as every user of the rule sees them.
Dizin sinav(Kural kural)
{
    Dizin d(kural);
    d.ekle({45, u"Ali"_s, u"Kaya"_s, u"45"_s}, 1);       // a sheet read without an identity number
    d.ekle({85, u"Ayşe"_s, u"Işık"_s, {}}, 2);           // 10B, no. 85
    d.ekle({64, u"AYŞE"_s, u"IŞIK "_s, {}}, 3);          // 11B, no. 64: her namesake
    d.ekle({7, u"İpek"_s, u"Irmak"_s, TC}, 4);           // a real identity number
    d.ekle({8, u"Can"_s, u"Er"_s, u"02345678950"_s}, 5); // 11 digits beginning with 0: no identity number
    d.ekle({9, u"Ece"_s, u"Su"_s, TC2}, 6);              // two rows of one identity number
    d.ekle({19, u"Ece"_s, u"Su"_s, TC2}, 7);
    d.ekle({QVariant(), u"Numarasız"_s, u"Öğrenci"_s, {}}, 8);
    d.ekle({30, u"Mert"_s, u"Ak"_s, u"11111111111"_s}, 9); // a placeholder of course data
    d.ekle({31, u"Veli"_s, u"Demir"_s, u"11111111111"_s}, 10);
    d.ekle({50, u"Oya"_s, u"Öz"_s, {}}, 11); // one number, two children
    d.ekle({50, u"Ufuk"_s, u"Ay"_s, {}}, 12);
    d.ekle({60, u"AYŞE  NUR"_s, u"Tan"_s, {}}, 13); // a double blank inside the name
    return d;
}

// One rule finds a student of one exam in another: a stand-in or a placeholder never matches on
// its own, a key two students of the exam carry (an identity number, a number, names) matches
// nobody, names compare without regard to Turkish case and blanks, and a real identity number
// meets a sheet without one of the same number and names either way.
TEST(OgrenciEsleme, OneRuleFindsAStudentInAnotherExam)
{
    const struct
    {
        const char *ne;
        Kural kural;
        Ogrenci aranan;
        std::optional<int> bulunan;
        bool belirsiz;
    } durumlar[] = {
        {"stand-in of another child",
         Kural::TCKimlik,
         {45, u"Veli"_s, u"Demir"_s, u"45"_s},
         std::nullopt,
         false},
        {"stand-in, own number and names", Kural::TCKimlik, {45, u"ALİ"_s, u"kaya"_s, u"45"_s}, 1, false},
        {"real number, earlier sheet without one", Kural::TCKimlik, {45, u"ali"_s, u"KAYA"_s, TC3}, 1, false},
        {"without one, earlier sheet with a real one",
         Kural::TCKimlik,
         {7, u"İpek"_s, u"Irmak"_s, {}},
         4,
         false},
        {"blank this time, a real one before", Kural::TCKimlik, {7, u"İPEK"_s, u"IRMAK"_s, u"7"_s}, 4, false},
        {"another real number is another child",
         Kural::TCKimlik,
         {7, u"İpek"_s, u"Irmak"_s, TC3},
         std::nullopt,
         false},
        {"real number", Kural::TCKimlik, {1, u"X"_s, u"Y"_s, TC}, 4, false},
        {"identity number beginning with 0",
         Kural::TCKimlik,
         {8, u"can"_s, u"ER"_s, u"02345678950"_s},
         5,
         false},
        {"0-number of another child",
         Kural::TCKimlik,
         {3, u"Can"_s, u"Er"_s, u"02345678950"_s},
         std::nullopt,
         false},
        {"one identity number on two rows", Kural::TCKimlik, {9, u"Ece"_s, u"Su"_s, TC2}, std::nullopt, true},
        {"placeholder of another child",
         Kural::TCKimlik,
         {32, u"Mert"_s, u"Ak"_s, u"11111111111"_s},
         std::nullopt,
         false},
        {"placeholder, own number and names",
         Kural::TCKimlik,
         {30, u"Mert"_s, u"Ak"_s, u"11111111111"_s},
         9,
         false},
        {"names two students carry", Kural::AdSoyad, {85, u"ayşe"_s, u"ışık"_s, {}}, std::nullopt, true},
        {"names, Turkish case", Kural::AdSoyad, {1, u"ipek"_s, u"ırmak"_s, {}}, 4, false},
        {"plain letters are other names",
         Kural::AdSoyad,
         {1, u"Ipek"_s, u"Irmak"_s, {}},
         std::nullopt,
         false},
        {"names, inner blanks", Kural::AdSoyad, {1, u"Ayşe Nur"_s, u" TAN"_s, {}}, 13, false},
        {"number and names, inner blanks",
         Kural::NumaraAdSoyad,
         {60, u"ayşe \t nur"_s, u"tan"_s, {}},
         13,
         false},
        {"number and names", Kural::NumaraAdSoyad, {64, u"Ayşe "_s, u"Işık"_s, {}}, 3, false},
        {"number", Kural::Numara, {u"85"_s, {}, {}, {}}, 2, false},
        {"a number two students carry", Kural::Numara, {50, u"Oya"_s, u"Öz"_s, {}}, std::nullopt, true},
        {"number 0", Kural::Numara, {0, {}, {}, {}}, std::nullopt, false},
        {"no number",
         Kural::NumaraAdSoyad,
         {QVariant(), u"Numarasız"_s, u"Öğrenci"_s, {}},
         std::nullopt,
         false},
    };
    for (const auto &d : durumlar) {
        const OgrenciEsleme::Bulunan b = sinav(d.kural).ara(OgrenciEsleme::AnahtarlariBul(d.aranan, d.kural));
        EXPECT_EQ(b.deger, d.bulunan) << d.ne;
        EXPECT_EQ(b.belirsiz, d.belirsiz) << d.ne;
    }
}

// Whichever of two exams is sought from which, the rule gives the same answer: the averages over
// exams and a child's earlier results never depend on the order of the exams.
TEST(OgrenciEsleme, TheRuleIsSymmetric)
{
    const Ogrenci ogrenciler[] = {
        {7, u"Ali"_s, u"Kaya"_s, TC},      {7, u"ALİ"_s, u"KAYA"_s, {}},
        {7, u"Ali"_s, u"Kaya"_s, u"7"_s},  {7, u"Ali"_s, u"Kaya"_s, TC2},
        {8, u"Ali"_s, u"Kaya"_s, TC},      {7, u"Ali  "_s, u"Kaya"_s, u"11111111111"_s},
        {7, u"Veli"_s, u"Kaya"_s, u"7"_s}, {QVariant(), u"Ali"_s, u"Kaya"_s, {}},
        {7, u"Ali Can"_s, u"Kaya"_s, {}},  {7, u"Ali  Can"_s, u"Kaya"_s, TC},
    };
    for (const Kural kural : {Kural::TCKimlik, Kural::Numara, Kural::AdSoyad, Kural::NumaraAdSoyad})
        for (int i = 0; i < int(std::size(ogrenciler)); ++i)
            for (int j = 0; j < int(std::size(ogrenciler)); ++j) {
                Dizin a(kural);
                a.ekle(ogrenciler[i], 1);
                Dizin b(kural);
                b.ekle(ogrenciler[j], 1);
                EXPECT_EQ(a.bul(ogrenciler[j], &b).has_value(), b.bul(ogrenciler[i], &a).has_value())
                    << int(kural) << ": " << i << " and " << j;
            }
}

// A key two students of the sought student's own exam carry finds nobody either, and such a
// student is told as one that cannot be told apart.
TEST(OgrenciEsleme, AKeyTwoStudentsOfTheOwnExamCarryFindsNobody)
{
    const struct
    {
        const char *ne;
        Kural kural;
        Ogrenci aranan;
        Ogrenci baskasi; // the other student of the own exam who carries the key
    } durumlar[] = {
        {"names", Kural::AdSoyad, {85, u"Ayşe"_s, u"Işık"_s, {}}, {64, u"AYŞE"_s, u"IŞIK"_s, {}}},
        {"number", Kural::Numara, {45, u"Mehmet"_s, u"Yılmaz"_s, {}}, {45, u"Ali"_s, u"Kaya"_s, {}}},
        {"identity number", Kural::TCKimlik, {1, u"Ali"_s, u"Kaya"_s, TC}, {2, u"Can"_s, u"Er"_s, TC}},
        {"number and names, one with a real identity number",
         Kural::TCKimlik,
         {45, u"Mehmet"_s, u"Yılmaz"_s, u"45"_s},
         {45, u"MEHMET"_s, u"YILMAZ"_s, TC2}},
    };
    for (const auto &d : durumlar) {
        Dizin baska(d.kural);
        baska.ekle(d.aranan, 1);
        Dizin kendi(d.kural);
        kendi.ekle(d.aranan, 10);
        EXPECT_EQ(baska.bul(d.aranan, &kendi), 1) << d.ne;
        EXPECT_FALSE(kendi.belirsiz(d.aranan)) << d.ne;
        kendi.ekle(d.baskasi, 11);
        EXPECT_EQ(baska.bul(d.aranan, &kendi), std::nullopt) << d.ne;
        EXPECT_TRUE(kendi.belirsiz(d.aranan)) << d.ne;
    }

    // Taken out, a value is found no more.
    Dizin baska(Kural::AdSoyad);
    const Ogrenci ayse{85, u"Ayşe"_s, u"Işık"_s, {}};
    baska.ekle(ayse, 1);
    baska.cikar(1);
    EXPECT_EQ(baska.bul(ayse), std::nullopt);

    // A value two entries carry is taken out entry by entry, the first added first; a value
    // taken out whole, or never added, takes nothing more out.
    Dizin iki(Kural::Numara);
    const Ogrenci ali{1, u"Ali"_s, u"Kaya"_s, {}}, can{2, u"Can"_s, u"Er"_s, {}};
    iki.ekle(ali, 7);
    iki.ekle(can, 7);
    iki.cikar(7);
    EXPECT_EQ(iki.bul(ali), std::nullopt);
    EXPECT_EQ(iki.bul(can), 7);
    iki.cikar(8);
    EXPECT_EQ(iki.bul(can), 7);
    iki.cikar(7);
    iki.cikar(7);
    EXPECT_EQ(iki.bul(can), std::nullopt);

    // Entries added after a value was first taken out are taken out in their turn as well.
    Dizin sonra(Kural::Numara);
    const Ogrenci ece{3, u"Ece"_s, u"Ak"_s, {}};
    sonra.ekle(ali, 5);
    sonra.cikar(6); // carried by nobody
    sonra.ekle(can, 5);
    sonra.ekle(ece, 5);
    sonra.cikar(5);
    sonra.cikar(5);
    EXPECT_EQ(sonra.bul(ali), std::nullopt);
    EXPECT_EQ(sonra.bul(can), std::nullopt);
    EXPECT_EQ(sonra.bul(ece), 5);
}

} // namespace
