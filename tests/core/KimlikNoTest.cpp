#include "core/KimlikNo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Only a number that passes the published check (11 digits, the first not 0, the 10th and 11th
// computed from the others) and is not the student number identifies a student; what an import
// stores for a sheet without one (the number), a substitute number, a placeholder of course data
// (11111111111), blanks or any other text do not.
TEST(KimlikNo, OnlyANumberThatPassesTheCheckAndIsNotTheStudentNumberIsReal)
{
    const struct
    {
        QString tc;
        QVariant numara;
        bool gercek;
    } durumlar[] = {
        {u"12345678950"_s, 45, true},
        {u"10000000146"_s, 45, true},
        {u"11111111110"_s, 45, true},
        {u" 12345678950 "_s, 45, true},
        {u"12345678950"_s, QVariant(), true},
        {u"11111111111"_s, 45, false}, // the usual placeholder: its 11th digit is wrong
        {u"12345678901"_s, 45, false}, // 11 digits counted up: the 10th is wrong
        {u"12345678940"_s, 45, false}, // the 10th digit wrong, the 11th fits the others
        {u"12345678951"_s, 45, false}, // the 11th digit wrong
        {u"98765432150"_s, 45, true},
        {u"45"_s, 45, false},
        {u"10045"_s, 10045, false},
        {u"0"_s, 0, false},
        {u""_s, 45, false},
        {u"1234567895"_s, 45, false},
        {u"1234567895X"_s, 45, false},
        {u"1234567895٠"_s, 45, false}, // a digit of another script
        {u"12345678950"_s, 12345678950LL, false},
        {u"02345678950"_s, 45, false}, // no identity number starts with 0
        {u"00000000000"_s, 45, false},
    };
    for (const auto &d : durumlar) {
        EXPECT_EQ(KimlikNo::Gercek(d.tc, d.numara), d.gercek) << d.tc.toStdString();
        EXPECT_EQ(KimlikNo::Gecerli(d.tc), d.gercek || d.tc == u"12345678950"_s) << d.tc.toStdString();
    }
}

} // namespace
