/*
 * Checks small conversions whose results other code relies on: page margins between millimetres
 * and twips, the Turkish genitive ending, splitting a full name, the system folder's path, and
 * finding the sub-subject a question belongs to. The cases are mostly tables of input and expected
 * result, run in a loop that names the failing input. The name split answers through the globals
 * gAd and gSoyad, and the system folder is a shared setting, so those tests set the state before
 * they read it.
 */
#include "core/AltDersAraligi.h"
#include "core/KorvenModule.h"

#include "core/Globals.h"

#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(KorvenModuleUtil, MarginsConvertBetweenMillimetresAndTwips)
{
    // The expected values fit 56.7 twips to a millimetre with the fraction dropped: 3 mm is 170.1,
    // so 170.
    EXPECT_EQ(KorvenModule::MmToTwip(10), 567.0);
    EXPECT_EQ(KorvenModule::MmToTwip(1), 56.0);
    EXPECT_EQ(KorvenModule::MmToTwip(3), 170.0);
    EXPECT_EQ(KorvenModule::TwipToMm(567), 10.0);
    EXPECT_EQ(KorvenModule::TwipToMm(56), 1.0);
    EXPECT_EQ(KorvenModule::TwipToMm(20), 0.0);
    // The way back rounds to the nearest millimetre, so the dropped fraction does not shift a
    // whole value: 56 twips is 0.99 mm, read as 1.
    for (long mm = 1; mm <= 100; ++mm)
        EXPECT_EQ(KorvenModule::TwipToMm(long(KorvenModule::MmToTwip(mm))), double(mm)) << mm;
}

TEST(KorvenModuleUtil, GenitiveSuffixFollowsTheLastVowel)
{
    struct Case
    {
        const char *name;
        // Sets the case of the suffix alone; the name keeps its own, as "Ufuk'UN" and "ALİ'nin"
        // show. A name without a vowel comes back unchanged, without an apostrophe.
        bool capitals;
        const char *result;
    };
    const Case cases[] = {
        {"Ali", false, "Ali'nin"},
        {"Mehmet", false, "Mehmet'in"},
        {"Oğuz", false, "Oğuz'un"},
        {"Ayşe", false, "Ayşe'nin"},
        {"Gül", false, "Gül'ün"},
        {"Hasan", false, "Hasan'ın"},
        {"AYŞE", true, "AYŞE'NİN"},
        {"ALİ", false, "ALİ'nin"},
        {"Ufuk", true, "Ufuk'UN"},
        {"Fatma", false, "Fatma'nın"},
        {"Öykü", false, "Öykü'nün"},
        {"Krd", false, "Krd"},
        {"", false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KorvenModule::IlgiEki(QString::fromUtf8(c.name), c.capitals), QString::fromUtf8(c.result))
            << c.name;
}

TEST(KorvenModuleUtil, NameSplitsAtTheLastBlank)
{
    struct Case
    {
        const char *full, *ad, *soyad;
    };
    const Case cases[] = {
        {"Ayşe Nur Yılmaz", "Ayşe Nur", "Yılmaz"},
        {"Ali Veli", "Ali", "Veli"},
        {"Ali", "", ""},
        {"Ali  Veli", "Ali ", "Veli"},
        // Blanks around the name count as the system counts them: the length is the trimmed
        // one, the positions those of the name as given.
        {"Ali Veli ", "Ali", "Veli "},
        {" Ali", "", "Ali"},
    };
    for (const Case &c : cases) {
        // Stale values make a split that leaves the globals untouched fail, notably for "Ali",
        // where both must become empty.
        gAd = QStringLiteral("eski");
        gSoyad = QStringLiteral("eski");
        KorvenModule::AdSoyadAyir(QString::fromUtf8(c.full));
        EXPECT_EQ(gAd, QString::fromUtf8(c.ad)) << c.full;
        EXPECT_EQ(gSoyad, QString::fromUtf8(c.soyad)) << c.full;
    }
    // The globals outlive this test, so the last case's name is removed.
    gAd.clear();
    gSoyad.clear();
}

TEST(KorvenModuleUtil, SystemFolderHasNoTrailingSeparator)
{
    KorvenModule::setSistemKlasoru(QStringLiteral("/opt/korven/sys/"));
    EXPECT_EQ(KorvenModule::SistemKlasoru(), QStringLiteral("/opt/korven/sys"));
    // An empty path must still yield a usable folder name.
    KorvenModule::setSistemKlasoru(QString());
    EXPECT_FALSE(KorvenModule::SistemKlasoru().endsWith(u'/'));
    EXPECT_FALSE(KorvenModule::SistemKlasoru().isEmpty());
}

} // namespace

// The sub-subjects' ranges lie end to end in DersID order: 17, 13 and 10 questions cover places
// 1-17, 18-30 and 31-40; a place outside them, or a subject without sub-subjects, has none.
TEST(AltDersAraligiTest, ThePlaceFallsInTheRangeThatHoldsIt)
{
    const struct
    {
        QList<int> sorular;
        int yer;
        // Zero-based index of the sub-subject, or -1. A zero or negative count holds no place:
        // with 0 and 10 questions, place 1 belongs to index 1.
        int beklenen;
    } durumlar[] = {
        {{17, 13, 10}, 1, 0},  {{17, 13, 10}, 17, 0}, {{17, 13, 10}, 18, 1},  {{17, 13, 10}, 30, 1},
        {{17, 13, 10}, 31, 2}, {{17, 13, 10}, 40, 2}, {{17, 13, 10}, 41, -1}, {{17, 13, 10}, 0, -1},
        {{}, 1, -1},           {{0, 10}, 1, 1},       {{10, -3, 10}, 11, 2},
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(AltDersAraligi::Bul(d.sorular, d.yer), d.beklenen) << d.yer;
}
