/*
 * Checks the text that ReferenceDiff::unified builds from an expected and an actual text: hunk
 * headers, numbered lines and the cut of a long result. A helper makes the small numbered texts
 * for the table of cases.
 */
#include "ReferenceFile.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString numbered(int from, int to, int changed = -1)
{
    QString s;
    for (int i = from; i <= to; ++i)
        s += (i == changed ? u"line X"_s : u"line "_s + QString::number(i)) + u'\n';
    return s;
}

} // namespace

TEST(ReferenceDiff, ShowsTheDifferingLinesWithTheirNumbersAndTwoLinesAround)
{
    struct Case
    {
        const char *what;
        QString expected;
        QString actual;
        QString diff;
    };
    const Case cases[] = {
        {"equal", numbered(1, 5), numbered(1, 5), {}},
        {"one line changed", numbered(1, 10), numbered(1, 10, 6),
         u"@@ -4,5 +4,5 @@\n"
         "      4 | line 4\n      5 | line 5\n-     6 | line 6\n+     6 | line X\n"
         "      7 | line 7\n      8 | line 8\n"_s},
        {"line added at the end", numbered(1, 3), numbered(1, 4),
         u"@@ -2,2 +2,3 @@\n      2 | line 2\n      3 | line 3\n+     4 | line 4\n"_s},
        {"line removed at the start", numbered(1, 4), numbered(2, 4),
         u"@@ -1,3 +1,2 @@\n-     1 | line 1\n      2 | line 2\n      3 | line 3\n"_s},
        {"changes five lines apart share a hunk", numbered(1, 9, 2), numbered(1, 9, 7),
         u"@@ -1,9 +1,9 @@\n"
         "      1 | line 1\n-     2 | line X\n+     2 | line 2\n      3 | line 3\n      4 | line 4\n"
         "      5 | line 5\n      6 | line 6\n-     7 | line 7\n+     7 | line X\n"
         "      8 | line 8\n      9 | line 9\n"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReferenceDiff::unified(c.expected, c.actual), c.diff) << c.what;
}

TEST(ReferenceDiff, ALongDifferenceIsCutAndCountsTheRest)
{
    QString a, b;
    for (int i = 0; i < 100; ++i) {
        a += u"a"_s + QString::number(i) + u'\n';
        b += u"b"_s + QString::number(i) + u'\n';
    }
    // Uncut, the diff has 201 lines: a header, 100 removed and 100 added. The limit of 21 keeps
    // the header and 20 others; the note on the remaining 180 makes 22.
    const QStringList lines = ReferenceDiff::unified(a, b, 21).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 22);
    EXPECT_EQ(lines.first(), u"@@ -1,100 +1,100 @@"_s);
    EXPECT_EQ(lines[1], u"-     1 | a0"_s);
    EXPECT_EQ(lines.last(), u"… and 180 more differing lines"_s);
}
