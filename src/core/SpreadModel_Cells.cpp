// How a grid keeps its cells: data rows hold a code per cell and, by column, what few cells
// have beyond a one-character text; formats are shared by every cell that has them.

#include "core/SpreadModel.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace {

// Codes of a data cell that are no character of its text (surrogates never stand alone).
constexpr quint8 kNullText = 0xFD;  // never set or cleared
constexpr quint8 kEmptyText = 0xFE; // set to ""
constexpr quint8 kLongText = 0xFF;  // the text lies in the row's list of texts

quint8 codeOf(const QString &text)
{
    if (text.isNull())
        return kNullText;
    if (text.isEmpty())
        return kEmptyText;
    if (text.size() == 1 && text.at(0).unicode() < kNullText)
        return quint8(text.at(0).unicode());
    return kLongText;
}

// The text of a one-character code; each is made once and shared by every cell that shows it.
QString charText(quint8 code)
{
    static const std::array<QString, kNullText> shared = [] {
        std::array<QString, kNullText> a;
        for (char16_t c = 0; c < a.size(); ++c)
            a[c] = QString(QChar(c));
        return a;
    }();
    return shared[code];
}

// Per-column values of a row, sorted by column.
template <class T> const T *findAt(const QList<std::pair<int, T>> &list, int col)
{
    const auto it = std::lower_bound(list.cbegin(), list.cend(), col,
                                     [](const std::pair<int, T> &e, int c) { return e.first < c; });
    return it != list.cend() && it->first == col ? &it->second : nullptr;
}

template <class T> void putAt(QList<std::pair<int, T>> &list, int col, const T &value)
{
    const auto it = std::lower_bound(list.cbegin(), list.cend(), col,
                                     [](const std::pair<int, T> &e, int c) { return e.first < c; });
    const qsizetype i = it - list.cbegin();
    if (it != list.cend() && it->first == col) {
        list[i].second = value;
        return;
    }
    if (list.isEmpty())
        list.reserve(8); // a row that has one such value mostly has a few
    list.insert(i, {col, value});
}

template <class T> void removeAt(QList<std::pair<int, T>> &list, int col)
{
    const auto it = std::lower_bound(list.cbegin(), list.cend(), col,
                                     [](const std::pair<int, T> &e, int c) { return e.first < c; });
    if (it != list.cend() && it->first == col)
        list.remove(it - list.cbegin());
}

// Drops the entries of the columns beyond cols.
template <class T> void dropAfter(QList<std::pair<int, T>> &list, int cols)
{
    list.removeIf([cols](const std::pair<int, T> &e) { return e.first > cols; });
}

} // namespace

SpreadModel::RowData SpreadModel::emptyRow(int cols)
{
    RowData r;
    r.codes.resize(cols + 1, kNullText);
    return r;
}

void SpreadModel::resizeRow(RowData &r, int cols)
{
    const bool shrinks = cols + 1 < r.codes.size();
    r.codes.resize(cols + 1, kNullText);
    if (shrinks) {
        dropAfter(r.texts, cols);
        dropAfter(r.tags, cols);
        dropAfter(r.formats, cols);
    }
}

void SpreadModel::clearCell(RowData &r, int col)
{
    if (r.codes.at(col) != kNullText)
        setTextAt(r, col, QString());
    if (!r.tags.isEmpty())
        removeAt(r.tags, col);
}

std::optional<SpreadModel::Cell> SpreadModel::cell(int row, int col) const
{
    if (!IsValidCell(row, col))
        return std::nullopt;
    if (row == 0)
        return m_header[0][col];
    if (row < 0)
        return m_header[row - SpreadHeader][col];
    const RowData &r = m_rows[row - 1];
    const quint32 *f = ownFormat(r, col);
    return loadCell(r, col, f ? *f : m_colData[col].format);
}

SpreadModel::Cell *SpreadModel::headerCell(int row, int col)
{
    if (row > 0 || !IsValidCell(row, col))
        return nullptr;
    return row == 0 ? &m_header[0][col] : &m_header[row - SpreadHeader][col];
}

const quint32 *SpreadModel::ownFormat(const RowData &r, int col)
{
    return r.formats.isEmpty() ? nullptr : findAt(r.formats, col);
}

const SpreadModel::Format &SpreadModel::formatAt(const RowData &r, int col) const
{
    const quint32 *f = ownFormat(r, col);
    return m_formats[f ? *f : m_colData[col].format];
}

namespace {

// A number cell's shown text from its stored one, which is already rounded to the cell's decimals
// ("12.5" with two decimals shows "12.50"), without formatting it anew; a text of another form
// goes through the formatting.
QString shownNumber(const QString &stored, int decimals, const std::function<QString()> &format)
{
    if (stored.contains(u'e') || stored.contains(u'E') || stored.startsWith(u"-0"))
        return format();
    const qsizetype point = stored.indexOf(u'.');
    const qsizetype fraction = point < 0 ? 0 : stored.size() - point - 1;
    if (fraction > decimals)
        return format();
    if (decimals == 0)
        return stored;
    return (point < 0 ? stored + u'.' : stored) + QString(decimals - fraction, u'0');
}

} // namespace

void SpreadModel::ForShownTexts(int first, int last, int firstCol, int lastCol,
                                const std::function<void(const ShownText &)> &fn) const
{
    const auto shown = [&](int row, int col, const QString &text, const Format &f) {
        const QString s = f.password ? QString(text.size(), u'*')
                          : f.type == CellType::Number
                              ? shownNumber(text, f.decimals, [&] { return displayText(f, text); })
                              : text;
        fn({row, col, s, f.font, f.bold, f.type == CellType::Combo && !f.locked && !m_gridLock});
    };
    for (int row = std::max(first, 1); row <= std::min(last, MaxRows()); ++row) {
        const RowData &r = m_rows[row - 1];
        // The texts longer than a letter lie in the row's list.
        for (const auto &[col, text] : r.texts) {
            if (col < firstCol || col > lastCol)
                continue;
            const Format &f = formatAt(r, col);
            if (f.type != CellType::Check)
                shown(row, col, text, f);
        }
        // A one-letter text shows wider only as a number with decimals or a password's stars.
        for (int col = std::max(firstCol, 1); col <= std::min<qsizetype>(lastCol, r.codes.size() - 1);
             ++col) {
            const quint8 code = r.codes.at(col);
            if (code == kNullText || code == kEmptyText || code == kLongText)
                continue;
            const Format &f = formatAt(r, col);
            if (f.type == CellType::Number || (f.password && f.type != CellType::Check))
                shown(row, col, charText(code), f);
        }
    }
}

QString SpreadModel::textAt(const RowData &r, int col)
{
    const quint8 code = r.codes.at(col);
    switch (code) {
    case kNullText: return {};
    case kEmptyText: return QStringLiteral("");
    case kLongText: return *findAt(r.texts, col);
    default: return charText(code);
    }
}

void SpreadModel::setTextAt(RowData &r, int col, const QString &text)
{
    const quint8 code = codeOf(text);
    const quint8 old = r.codes.at(col);
    if (code == kLongText)
        putAt(r.texts, col, text);
    else if (old == kLongText)
        removeAt(r.texts, col);
    if (code != old)
        r.codes[col] = code;
}

SpreadModel::Cell SpreadModel::loadCell(const RowData &r, int col, quint32 format) const
{
    Cell c;
    static_cast<Format &>(c) = m_formats[format];
    c.text = textAt(r, col);
    if (const QString *tag = r.tags.isEmpty() ? nullptr : findAt(r.tags, col))
        c.tag = *tag;
    return c;
}

void SpreadModel::storeCell(RowData &r, int col, const Cell &c, quint32 loadedFormat)
{
    const quint8 code = codeOf(c.text);
    if (code != r.codes.at(col) || (code == kLongText && *findAt(r.texts, col) != c.text))
        setTextAt(r, col, c.text);
    if (!c.tag.isNull())
        putAt(r.tags, col, c.tag);
    else if (!r.tags.isEmpty())
        removeAt(r.tags, col);
    const Format &f = c;
    const quint32 format = f == m_formats[loadedFormat] ? loadedFormat : intern(f);
    if (format != m_colData[col].format)
        putAt(r.formats, col, format);
    else if (!r.formats.isEmpty())
        removeAt(r.formats, col);
}

size_t SpreadModel::formatHash(const Format &f)
{
    return qHashMulti(0, int(f.type), f.locked, f.bold, f.upperCase, f.multiLine, f.password, f.comboEditable,
                      int(f.hAlign), int(f.vAlign), f.maxLength, f.decimals, f.minimum, f.maximum,
                      f.back.rgba(), f.fore.rgba(), f.font, f.items.size());
}

quint32 SpreadModel::intern(const Format &f)
{
    const size_t h = formatHash(f);
    for (auto it = m_formatIx.constFind(h); it != m_formatIx.cend() && it.key() == h; ++it) {
        if (m_formats[*it] == f)
            return *it;
    }
    const auto i = quint32(m_formats.size());
    m_formats.append(f);
    m_formatIx.insert(h, i);
    return i;
}

std::optional<QStringList> SpreadModel::DistinctTexts(int col, const std::function<bool(int)> &told) const
{
    QStringList shown;
    if (col < 0 || col > m_cols)
        return shown;
    // A cell's text and format index decide what it shows: each pair is formatted once.
    QHash<std::pair<QString, quint32>, bool> seenCells;
    QSet<QString> seenTexts;
    const int n = MaxRows();
    for (int row = 1; row <= n; ++row) {
        const RowData &r = m_rows[row - 1];
        const quint32 *own = ownFormat(r, col);
        const quint32 format = own ? *own : m_colData[col].format;
        auto cellKey = std::pair(textAt(r, col), format);
        if (!seenCells.contains(cellKey)) {
            QString t = displayText(m_formats[format], cellKey.first);
            seenCells.insert(std::move(cellKey), true);
            if (!seenTexts.contains(t)) {
                seenTexts.insert(t);
                shown.append(std::move(t));
            }
        }
        if (told && (row & 255) == 0 && !told(row))
            return std::nullopt;
    }
    return shown;
}
