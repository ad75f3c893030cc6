/*
 * Pins down how numbers and dates become text and how typed text becomes numbers again, by
 * comparing results with fixed expected values. A table of patterns fixes the rounding rule of
 * Format, and roundDecimal is then held to it: the number it returns must equal the formatted text
 * read back through CDbl. The remaining tests cover Val, CInt, CLng, IsNumeric, date parsing and
 * masked input, where two readers may treat one text differently on purpose.
 */
#include "core/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <random>

namespace {

// Holds bare pointers because the cases are built from string literals, which live as long as the
// program and so outlast the copies the test framework keeps.
struct FormatCase
{
    double value;
    const char16_t *pattern;
    const char16_t *expected;
};

class FormatPatterns : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatPatterns, RoundsHalvesAwayFromZeroOnTheDecimalForm)
{
    const FormatCase c = GetParam();
    EXPECT_EQ(Format(c.value, QStringView(c.pattern)), QString::fromUtf16(c.expected))
        << c.value << " with " << QString::fromUtf16(c.pattern).toStdString();
}

// Besides the halves, the table fixes some less obvious rules. A value that rounds to zero loses
// its sign (-0.004 gives 0.00), # drops a leading zero (.5) but a lone zero still shows as 0, and
// a percent sign is plain text that does not multiply by 100.
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatPatterns,
    ::testing::Values(FormatCase{0.125, u"0.00", u"0.13"}, FormatCase{3.125, u"0.00", u"3.13"},
                      FormatCase{-1.125, u"0.00", u"-1.13"}, FormatCase{2.675, u"0.00", u"2.68"},
                      FormatCase{1.005, u"0.00", u"1.01"}, FormatCase{0.0, u"#0.00", u"0.00"},
                      FormatCase{7.0, u"#0.00", u"7.00"}, FormatCase{315.1405, u"0.000", u"315.141"},
                      FormatCase{5.5, u"000.000", u"005.500"}, FormatCase{153.663, u"##0.000", u"153.663"},
                      FormatCase{0.4, u"##0.000", u"0.400"}, FormatCase{12.345, u"000.00", u"012.35"},
                      FormatCase{68.75, u"0.0", u"68.8"}, FormatCase{-0.05, u"0.0", u"-0.1"},
                      FormatCase{-0.004, u"0.00", u"0.00"}, FormatCase{7.0, u"000", u"007"},
                      FormatCase{2.5, u"000", u"003"}, FormatCase{999.9996, u"0.000", u"1000.000"},
                      FormatCase{1234567.891, u"#,##0.00", u"1,234,567.89"}, FormatCase{0.5, u"#.##", u".5"},
                      FormatCase{1234.0, u"#,##0", u"1,234"}, FormatCase{-123.0, u"#,##0", u"-123"},
                      FormatCase{5.0, u"0,000", u"0,005"}, FormatCase{0.0, u"#,##.#", u"0"},
                      FormatCase{43.75, u"0.00 %", u"43.75 %"},
                      // Rounded on the value at 15 significant digits, not on the binary double:
                      // 5.75 / 40 * 100 is 14.374999999999998 underneath and 14.375 as read.
                      FormatCase{5.75 / 40 * 100, u"0.00", u"14.38"},
                      FormatCase{-5.75 / 40 * 100, u"0.00", u"-14.38"}, FormatCase{0.285, u"0.00", u"0.29"},
                      FormatCase{0.1 + 0.2, u"0.0000000000000000", u"0.3000000000000000"},
                      FormatCase{1.00499999999999, u"0.00", u"1.00"},
                      FormatCase{123456789012.345, u"0.00", u"123456789012.35"}));

// An empty variant gives empty text, text that reads as a number is formatted like one, and other
// text comes back unchanged.
TEST(Format, VariantsAndTexts)
{
    EXPECT_EQ(Format(QVariant(), u"0.00"), QString());
    EXPECT_EQ(Format(QVariant(QStringLiteral("12.5")), u"0.00"), QStringLiteral("12.50"));
    EXPECT_EQ(Format(QVariant(QStringLiteral("abc")), u"0.00"), QStringLiteral("abc"));
    EXPECT_EQ(Format(QVariant(qlonglong(3)), u"000"), QStringLiteral("003"));
}

TEST(Format, RoundDecimalMatchesFormat)
{
    EXPECT_DOUBLE_EQ(roundDecimal(2.675, 2), 2.68);
    EXPECT_DOUBLE_EQ(roundDecimal(-2.675, 2), -2.68);
    EXPECT_DOUBLE_EQ(roundDecimal(3.1305, 3), 3.131);
    EXPECT_DOUBLE_EQ(roundDecimal(0.0049, 2), 0.0);
    EXPECT_DOUBLE_EQ(roundDecimal(99.995, 2), 100.0);
    EXPECT_DOUBLE_EQ(roundDecimal(1e-9, 3), 0.0);
    // Compared exactly, where the lines above allow a few units in the last place: the result has
    // to be the very double that the literal 14.38 stands for.
    EXPECT_EQ(roundDecimal(5.75 / 40 * 100, 2), 14.38);
    EXPECT_EQ(roundDecimal(-5.75 / 40 * 100, 2), -14.38);
    // Percentages of every count up to 100 questions: the number equals the text read back.
    for (int soru = 1; soru <= 100; ++soru)
        for (int net4 = -4 * soru; net4 <= 4 * soru; ++net4) {
            // Dividing by 4.0 keeps the quarters: net4 = 23 with soru = 40 gives 5.75 / 40 * 100,
            // the 14.375 case from the table. The loops make 40500 comparisons.
            const double v = net4 / 4.0 / soru * 100;
            ASSERT_EQ(roundDecimal(v, 2), CDbl(Format(v, u"0.00"))) << net4 << "/4 of " << soru;
        }
}

// Every size of number and every count of decimals rounds as its text does, most of all the
// numbers at or a hair from a half, where a shortcut through binary arithmetic would go wrong.
TEST(Format, RoundDecimalMatchesFormatEverywhere)
{
    // The index is the number of decimals in the pattern, so dene may be called with 0 to 5 and no
    // more.
    const QString kaliplar[] = {QStringLiteral("0"),     QStringLiteral("0.0"),    QStringLiteral("0.00"),
                                QStringLiteral("0.000"), QStringLiteral("0.0000"), QStringLiteral("0.00000")};
    // A fixed seed, so that a value that fails comes up again on the next run.
    std::mt19937_64 rastgele(20261214);
    std::uniform_real_distribution<double> kesir(0.0, 1.0);
    std::uniform_int_distribution<int> us(-6, 7);
    // An ASSERT inside a lambda leaves just the lambda, so the loops below go on after a mismatch
    // and report further ones.
    const auto dene = [&](double v, int ondalik) {
        ASSERT_EQ(roundDecimal(v, ondalik), CDbl(Format(v, kaliplar[ondalik])))
            << std::setprecision(17) << v << " to " << ondalik;
    };
    for (int i = 0; i < 30000; ++i) {
        const int ondalik = i % 6;
        const double v = (kesir(rastgele) - 0.5) * std::pow(10.0, us(rastgele));
        dene(v, ondalik);
        // The half at this many places, and its neighbours a few units of the last place away.
        const double yarim =
            (std::floor(std::fabs(v) * std::pow(10.0, ondalik)) + 0.5) / std::pow(10.0, ondalik);
        // For v = -12.345 at one place, floor(123.45) + 0.5 is 123.5 and yarim is 12.35. The
        // nextafter neighbours vanish at 15 significant digits and must round like the half
        // itself; those off by 1e-12 or 1e-9 are still visible there and must fall to their own
        // side.
        for (double y : {yarim, std::nextafter(yarim, 0.0), std::nextafter(yarim, 1e300), yarim * (1 + 1e-12),
                         yarim * (1 - 1e-12), yarim * (1 + 1e-9), yarim * (1 - 1e-9)}) {
            dene(y, ondalik);
            dene(-y, ondalik);
        }
    }
    // 99999.99995 carries through every digit to 100000.0000 at four places, while 99999.999949
    // stays at 99999.9999. Since 0.0 == -0.0, the sign of a zero is not checked by this
    // comparison.
    for (double v : {0.0, -0.0, 0.5, -0.5, 1e-300, 99999.99995, 99999.999949, 100000.00005, 2.675, 1.005,
                     0.145, 1.0049999999999999, 5.55, 8.345, 14.374999999999998})
        for (int ondalik = 0; ondalik <= 5; ++ondalik)
            dene(v, ondalik);
}

// The text has no grouping, no trailing zeros and no minus on zero, and 0.1 + 0.2 shows no binary
// remainder.
TEST(Format, NumberText)
{
    EXPECT_EQ(numberText(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(numberText(7), QStringLiteral("7"));
    EXPECT_EQ(numberText(-0.25), QStringLiteral("-0.25"));
    EXPECT_EQ(numberText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(numberText(-0.0), QStringLiteral("0"));
    EXPECT_EQ(numberText(1250), QStringLiteral("1250"));
}

// Reading stops at the first character that cannot continue the number and keeps what came before:
// the comma ends "12,5" at 12, and an exponent without digits is dropped from "12e". Blanks are
// skipped even between digits.
TEST(Format, Val)
{
    EXPECT_DOUBLE_EQ(Val(u"12,5"), 12.0);
    EXPECT_DOUBLE_EQ(Val(u"  1 2 3"), 123.0);
    EXPECT_DOUBLE_EQ(Val(u"7.5"), 7.5);
    EXPECT_DOUBLE_EQ(Val(u"-3.25abc"), -3.25);
    EXPECT_DOUBLE_EQ(Val(u"abc"), 0.0);
    EXPECT_DOUBLE_EQ(Val(u""), 0.0);
    EXPECT_DOUBLE_EQ(Val(u".5"), 0.5);
    EXPECT_DOUBLE_EQ(Val(u"1e3"), 1000.0);
    EXPECT_DOUBLE_EQ(Val(u"12e"), 12.0);
    EXPECT_DOUBLE_EQ(Val(u"&H1F"), 31.0);
    EXPECT_GT(Val(u"&HFFFFFFFFFFFFFFFFFFFFFFFF"), 0.0); // too long for a number: no overflow
    EXPECT_DOUBLE_EQ(Val(u"1.2.3"), 1.2);
}

// Halves go to the even neighbour here, unlike in Format: 2.5 becomes 2, but "003" under the
// pattern 000.
TEST(Format, CIntHalvesToEven)
{
    EXPECT_EQ(CInt(7.5), 8);
    EXPECT_EQ(CInt(6.5), 6);
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(-2.5), -2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(2.6), 3);
    // Val stops at the comma, so CInt receives 7.0; a real 7.5 would have become 8.
    EXPECT_EQ(CInt(Val(u"7,5")), 7);
    // A typed number too large for the type stops at its end instead of wrapping round.
    EXPECT_EQ(CInt(Val(u"99999999999")), std::numeric_limits<int>::max());
    EXPECT_EQ(CInt(-1e10), std::numeric_limits<int>::min());
    // Still inside the range, so the tie rule decides and not the limit: the even neighbour is one
    // below the maximum.
    EXPECT_EQ(CInt(2147483646.5), 2147483646);
    EXPECT_EQ(CInt(std::nan("")), 0);
    EXPECT_EQ(CLng(1e30), std::numeric_limits<qint64>::max());
    EXPECT_EQ(CLng(-1e30), std::numeric_limits<qint64>::min());
    EXPECT_EQ(CLng(4e9 + 0.5), qint64(4000000000));
}

// CDbl takes a comma as grouping wherever it stands between digits, so "12,5" is 125 here and 12
// for Val. A comma at either end or a doubled one makes the text not numeric, and CDbl then gives
// 0.
TEST(Format, IsNumericAndCDbl)
{
    struct Case
    {
        const char16_t *text;
        bool numeric;
        double value;
    };
    const Case cases[] = {
        {u"12.5", true, 12.5}, {u" 12.5 ", true, 12.5}, {u"1,250", true, 1250}, {u"12,5", true, 125},
        {u"007", true, 7},     {u"-3", true, -3},       {u"+4", true, 4},       {u".5", true, 0.5},
        {u"5.", true, 5},      {u"1e3", true, 1000},    {u"", false, 0},        {u"   ", false, 0},
        {u"abc", false, 0},    {u"12a", false, 0},      {u",5", false, 0},      {u"5,", false, 0},
        {u"1,,5", false, 0},   {u"-", false, 0},        {u"1.2.3", false, 0},   {u"1e", false, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(IsNumeric(c.text), c.numeric) << QString::fromUtf16(c.text).toStdString();
        EXPECT_DOUBLE_EQ(CDbl(c.text), c.value) << QString::fromUtf16(c.text).toStdString();
    }
}

// Day and month may have one digit, the year needs four. A day the month does not have is refused,
// not carried over into the next month.
TEST(Format, Dates)
{
    EXPECT_EQ(formatDate(QDate(2011, 3, 15)), QStringLiteral("15.03.2011"));
    EXPECT_EQ(parseDate(u"15.03.2011"), QDate(2011, 3, 15));
    EXPECT_EQ(parseDate(u"1.3.2011"), QDate(2011, 3, 1));
    EXPECT_FALSE(parseDate(u"31.04.2011").isValid());
    EXPECT_FALSE(parseDate(u"29.02.2011").isValid());
    EXPECT_FALSE(parseDate(u"15.03.11").isValid());
    EXPECT_FALSE(parseDate(u"").isValid());
}

} // namespace

// Digits before the point move right and are filled with zeros in front, digits after it are
// filled behind: 11_.5__ becomes 011.500, not 110.500.
TEST(Format, MaskedBoxReadsAsItsDigits)
{
    const struct
    {
        const char16_t *shown, *settled;
    } cases[] = {
        {u"110.___", u"110.000"},
        {u"11_.5__", u"011.500"},
        {u"__7.___", u"007.000"},
        {u"045.500", u"045.500"},
        {u"___.25_", u"000.250"},
        {u"12.3456", u"12.3456"},
        // Nothing typed, or not a masked number: left as it is (it reads as no number).
        {u"___.___", u"___.___"},
        {u"1a_.___", u"1a_.___"},
        {u"110", u"110"},
        {u"", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MaskeliSayi(QString::fromUtf16(c.shown)), QString::fromUtf16(c.settled))
            << QString::fromUtf16(c.shown).toStdString();
}
