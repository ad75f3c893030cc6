/*
 * Compares a test's text with a stored file and, on a difference, either rewrites the file or
 * fails with a readable diff. expectMatchesReference() reads the file and decides;
 * ReferenceDiff::unified() splits both texts into lines, has editScript() turn them into a list of
 * kept, removed and added lines, and prints the changed stretches as hunks. The folder is shared
 * by the whole program and must be set before the first comparison.
 */
#include "ReferenceFile.h"

#include "KesikMetinler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// An empty text gives no lines at all. A newline at the very end adds no line, so a text with it
// and one without it give the same list.
QStringList linesOf(const QString &text)
{
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the newline that ends the last line
    return lines;
}

// The index of the side a line is missing from is -1, and unified() relies on that when it counts
// the lines of a hunk.
struct Op
{
    char16_t mark; // ' ' both, '-' expected only, '+' actual only
    int a;         // line index in the expected text (for ' ' and '-')
    int b;         // line index in the actual text (for ' ' and '+')
};

// The edit script between a and b: the common head and tail as they are, the middle by the
// longest common subsequence when it is small enough, else as removed then added.
std::vector<Op> editScript(const QStringList &a, const QStringList &b)
{
    const int n = int(a.size());
    const int m = int(b.size());
    int head = 0;
    while (head < n && head < m && a[head] == b[head])
        ++head;
    int tail = 0;
    // The tail stops where the head ended, so no line is counted twice: for "x" against "x", "x"
    // the head takes one line, the tail none, and one added line remains.
    while (tail < n - head && tail < m - head && a[n - 1 - tail] == b[m - 1 - tail])
        ++tail;
    const int an = n - head - tail;
    const int bn = m - head - tail;

    std::vector<Op> ops;
    for (int i = 0; i < head; ++i)
        ops.push_back({u' ', i, i});
    // The table grows with the product of both middles: 2000 by 2000 lines still fit, 2001 by 2000
    // do not. The product is taken in 64 bits because it could overflow an int.
    if (qint64(an) * bn <= 4'000'000) {
        // lcs[i][j]: common length of a[head + i ..] and b[head + j ..].
        std::vector<int> lcs(size_t(an + 1) * (bn + 1), 0);
        auto at = [&](int i, int j) -> int & { return lcs[size_t(i) * (bn + 1) + j]; };
        // Filled from the end, so that the walk below can go forward and yield the lines in order.
        // The extra last row and column stay 0 and stand for a side that is used up.
        for (int i = an - 1; i >= 0; --i)
            for (int j = bn - 1; j >= 0; --j)
                at(i, j) =
                    a[head + i] == b[head + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
        int i = 0, j = 0;
        while (i < an || j < bn) {
            if (i < an && j < bn && a[head + i] == b[head + j]) {
                ops.push_back({u' ', head + i++, head + j++});
            } else if (j < bn && (i == an || at(i, j + 1) > at(i + 1, j))) {
                ops.push_back({u'+', -1, head + j++});
            } else {
                // On a tie the removal goes first, so a replaced line reads as "-" and then "+".
                // For A, B against B, C the walk gives -A, B, +C.
                ops.push_back({u'-', head + i++, -1});
            }
        }
    } else {
        for (int i = 0; i < an; ++i)
            ops.push_back({u'-', head + i, -1});
        for (int j = 0; j < bn; ++j)
            ops.push_back({u'+', -1, head + j});
    }
    for (int k = 0; k < tail; ++k)
        ops.push_back({u' ', n - tail + k, m - tail + k});
    return ops;
}

bool updating()
{
    // Unset, empty and "0" mean no; other values mean yes.
    const QByteArray v = qgetenv("KORVEN_UPDATE_REFERENCES");
    return !v.isEmpty() && v != "0";
}

} // namespace

namespace ReferenceDiff {

QString unified(const QString &expected, const QString &actual, int maxLines)
{
    const QStringList a = linesOf(expected);
    const QStringList b = linesOf(actual);
    const std::vector<Op> ops = editScript(a, b);
    const int context = 2;
    const int total = int(ops.size());

    QStringList out;
    int differing = 0; // changed lines in all
    int listed = 0;    // changed lines shown
    int k = 0;
    while (k < total) {
        if (ops[k].mark == u' ') {
            ++k;
            continue;
        }
        // A hunk: the changes that lie within 2 x context common lines of one another, with
        // context common lines around them.
        int last = k;
        // Four common lines between two changes still join them, five do not. With changes at 10
        // and 16 the first hunk ends before 13 and the second begins at 14, so hunks never
        // overlap.
        for (int x = k + 1; x < total && x - last <= 2 * context + 1; ++x)
            if (ops[x].mark != u' ')
                last = x;
        const int begin = std::max(0, k - context);
        const int end = std::min(total, last + context + 1);
        int aStart = -1, bStart = -1, aLen = 0, bLen = 0;
        for (int x = begin; x < end; ++x) {
            // The length grows just for lines this side has, and the first of them sets the start.
            if (ops[x].a >= 0 && aLen++ == 0)
                aStart = ops[x].a;
            if (ops[x].b >= 0 && bLen++ == 0)
                bStart = ops[x].b;
        }
        // A side without lines in the hunk: the line before which the other side's lines go.
        if (aLen == 0)
            aStart = begin > 0 ? ops[begin - 1].a + 1 : 0;
        if (bLen == 0)
            bStart = begin > 0 ? ops[begin - 1].b + 1 : 0;
        // Starts are printed from 1, but a side without lines keeps the plain index: nothing
        // against one line gives "@@ -0,0 +1,1 @@". The header counts towards maxLines.
        if (out.size() < maxLines)
            out << u"@@ -"_s + QString::number(aStart + (aLen > 0)) + u',' + QString::number(aLen) + u" +"
                       + QString::number(bStart + (bLen > 0)) + u',' + QString::number(bLen) + u" @@";
        for (int x = begin; x < end; ++x) {
            const Op &op = ops[x];
            if (op.mark != u' ')
                ++differing;
            // Goes on counting changes after the limit, for the closing note.
            if (out.size() >= maxLines)
                continue;
            if (op.mark != u' ')
                ++listed;
            const int number = op.mark == u'+' ? op.b : op.a;
            const QString &text = op.mark == u'+' ? b[op.b] : a[op.a];
            out << QChar(op.mark) + QString::number(number + 1).rightJustified(6) + u" | " + text;
        }
        k = end;
    }
    if (out.isEmpty())
        return {};
    // This note comes on top of maxLines. Five lines added to an empty text with a limit of 3 show
    // the header and two lines, then "3 more".
    if (differing > listed)
        out << u"… and "_s + QString::number(differing - listed) + u" more differing lines";
    return out.join(u'\n') + u'\n';
}

} // namespace ReferenceDiff

namespace {
// One string for the whole program, made at the first call and empty until it is set.
QString &referenceFolder()
{
    static QString folder;
    return folder;
}
} // namespace

void setReferenceFolder(const QString &folder)
{
    referenceFolder() = folder;
}

QString referencePath(const QString &name)
{
    return referenceFolder() + u'/' + name + u".txt";
}

void expectMatchesReference(const QString &actual, const QString &name)
{
    const QString path = referencePath(name);
    QFile file(path);
    // A file that cannot be opened counts as missing.
    const bool exists = file.open(QIODevice::ReadOnly);
    const QString expected = exists ? QString::fromUtf8(file.readAll()) : QString();
    file.close();
    // Tested before updating, so files that already match are not rewritten. A missing file does
    // not pass even when the text is empty.
    if (exists && expected == actual)
        return;

    if (updating()) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The old file is replaced at commit(), so a failed write leaves it as it was.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(actual.toUtf8()) < 0 || !out.commit()) {
            ADD_FAILURE() << "could not write the reference file " << path.toStdString() << ": "
                          << out.errorString().toStdString();
            return;
        }
        std::printf("[ REFERENCE] %s %s\n", exists ? "rewrote" : "created", qPrintable(path));
        std::fflush(stdout);
        return;
    }
    if (!exists) {
        ADD_FAILURE() << "no reference file " << path.toStdString()
                      << "\nRun with KORVEN_UPDATE_REFERENCES=1 to create it from this output.";
        return;
    }
    // Does not end the test, so later comparisons in it still run.
    ADD_FAILURE() << "the output differs from " << path.toStdString()
                  << " (- expected, + actual; line numbers in the file or the output):\n"
                  << ReferenceDiff::unified(expected, actual).toStdString()
                  << "After a deliberate change, KORVEN_UPDATE_REFERENCES=1 rewrites the file.";
}

// The two layout checks run whatever the comparison gave, also while references are being
// rewritten, so updating a file cannot hide a badly placed text.
void expectMatchesReference(const PageModel &pages, const QString &name)
{
    expectMatchesReference(pages.dump(), name);
    const QStringList altinda = cizgiyeDegenMetinler(pages);
    EXPECT_TRUE(altinda.isEmpty()) << name.toStdString() << ":\n" << altinda.join(u'\n').toStdString();
    const QStringList kayan = tabandanKayanMetinler(pages);
    EXPECT_TRUE(kayan.isEmpty()) << name.toStdString() << ":\n" << kayan.join(u'\n').toStdString();
}
