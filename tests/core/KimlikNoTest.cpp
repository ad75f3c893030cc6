#include "core/KimlikNo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Only 11 digits, the first not 0, that are not the student number identify a student; what an import stores
// for a sheet without one (the number), a substitute number, blanks or any other text do not.
TEST(KimlikNo, OnlyElevenDigitsThatAreNotTheStudentNumberAreReal)
{
    const struct
    {
        QString tc;
        QVariant numara;
        bool gercek;
    } durumlar[] = {
        {u"12345678901"_s, 45, true},
        {u" 12345678901 "_s, 45, true},
        {u"12345678901"_s, QVariant(), true},
        {u"45"_s, 45, false},
        {u"10045"_s, 10045, false},
        {u"0"_s, 0, false},
        {u""_s, 45, false},
        {u"1234567890"_s, 45, false},
        {u"1234567890X"_s, 45, false},
        {u"1234567890١"_s, 45, false}, // a digit of another script
        {u"12345678901"_s, 12345678901LL, false},
        {u"02345678901"_s, 45, false}, // no identity number starts with 0
    };
    for (const auto &d : durumlar)
        EXPECT_EQ(KimlikNo::Gercek(d.tc, d.numara), d.gercek) << d.tc.toStdString();
}

} // namespace
