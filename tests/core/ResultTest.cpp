// The result shape of logic that can fail: a value or the user's message, never both.

#include "core/Result.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

Result<int> bolum(int a, int b)
{
    if (b == 0)
        return Failure{u"Sıfıra bölünemez."_s};
    return a / b;
}

Result<void> kontrol(bool gecer)
{
    if (!gecer)
        return Failure{u"Lütfen Test Adını giriniz!"_s};
    return {};
}

TEST(Result, CarriesTheValueOrTheUsersMessage)
{
    const Result<int> iyi = bolum(7, 2);
    ASSERT_TRUE(iyi.ok());
    EXPECT_TRUE(bool(iyi));
    EXPECT_EQ(iyi.value(), 3);
    EXPECT_EQ(*iyi, 3);
    EXPECT_TRUE(iyi.error().isEmpty());

    const Result<int> kotu = bolum(7, 0);
    EXPECT_FALSE(kotu.ok());
    EXPECT_FALSE(bool(kotu));
    EXPECT_EQ(kotu.error(), u"Sıfıra bölünemez."_s);
    EXPECT_EQ(kotu.valueOr(-1), -1);

    Result<QString> metin = QString(u"abc"_s);
    EXPECT_EQ(std::move(metin).value(), u"abc"_s);
}

TEST(Result, VoidIsPlainSuccessOrFailure)
{
    EXPECT_TRUE(kontrol(true).ok());
    EXPECT_TRUE(kontrol(true).error().isEmpty());
    const Result<void> r = kontrol(false);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.error(), u"Lütfen Test Adını giriniz!"_s);
    // A failure with no text: the user cancelled, nothing to show.
    const Result<void> vazgecildi = Failure{};
    EXPECT_FALSE(vazgecildi.ok());
    EXPECT_TRUE(vazgecildi.error().isEmpty());
}

} // namespace
