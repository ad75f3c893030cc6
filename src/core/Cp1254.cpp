/*
 * Converts between Windows-1254 bytes and UTF-16 through one forward mapping, toUnicode, from
 * which the reverse table is built, so the two directions cannot disagree. The line functions work
 * on raw bytes and use decode and encode for the content of each line.
 */
#include "core/Cp1254.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>

namespace {

// 0x80..0x9F of Windows-1254; the bytes the code page leaves undefined map to the same C1
// control character, as Windows does.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x008E, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

char16_t toUnicode(unsigned char b)
{
    if (b < 0x80)
        return b;
    if (b < 0xA0)
        return kHigh[b - 0x80];
    // From 0xA0 up the code page equals Latin-1 except for these six Turkish letters.
    switch (b) {
    case 0xD0: return 0x011E; // Ğ
    case 0xDD: return 0x0130; // İ
    case 0xDE: return 0x015E; // Ş
    case 0xF0: return 0x011F; // ğ
    case 0xFD: return 0x0131; // ı
    case 0xFE: return 0x015F; // ş
    default: return b;
    }
}

const QHash<char16_t, char> &reverseTable()
{
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        // Starts at 0x80 because encode passes ASCII through itself. The 128 bytes map to distinct
        // characters, so no entry overwrites another.
        for (int b = 0x80; b < 0x100; ++b)
            t.insert(toUnicode(static_cast<unsigned char>(b)), char(b));
        return t;
    }();
    return table;
}

} // namespace

namespace Cp1254 {

QString decode(QByteArrayView bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        d[i] = QChar(toUnicode(static_cast<unsigned char>(bytes[i])));
    return out;
}

QByteArray encode(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    const auto &rev = reverseTable();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80)
            out[i] = char(c);
        else
            out[i] = rev.value(c, '?');
    }
    return out;
}

bool readLines(const QString &path, QStringList &lines)
{
    lines.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray all = f.readAll();
    qsizetype start = 0;
    const qsizetype n = all.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = all[i];
        if (c == '\r' || c == '\n') {
            lines << decode(QByteArrayView(all).sliced(start, i - start));
            // Skips the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == '\r' && i + 1 < n && all[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    // Keeps a last line that has no line end; a file ending in one gains no extra empty line, and
    // an empty file gives no lines.
    if (start < n)
        lines << decode(QByteArrayView(all).sliced(start));
    return true;
}

bool writeLines(const QString &path, const QStringList &lines)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), which also
    // fails if an earlier write failed, so the single check at the end covers the loop.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : lines) {
        f.write(encode(line));
        f.write("\r\n", 2);
    }
    return f.commit();
}

} // namespace Cp1254
