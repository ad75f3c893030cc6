// A grid's sort: stable, by up to five keys, in pieces merged pass by pass, so that a screen
// reader's calls are served and, as a run's counted step, its bar moves through it.

#include "core/SpreadModel.h"

#include "core/Format.h"
#include "core/RunPacing.h"
#include "core/RunProgress.h"
#include "core/SpreadRows.h"
#include "core/TurkishSortKey.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

using namespace SpreadRows;

namespace {

// The rows a sort first orders in one piece (std::stable_sort) before merging the pieces pass by
// pass: a piece is a moment's work, so the bar moves and a screen reader's calls are served
// between pieces and within every merge.
constexpr int kSortPiece = 256;

int mergePasses(int rows)
{
    int passes = 0;
    for (qint64 width = kSortPiece; width < rows; width *= 2)
        ++passes;
    return passes;
}

} // namespace

int SpreadModel::SortItems(int rows)
{
    // Every row's keys read, the pieces ordered, every merge pass, the rows put in their order.
    return rows < 2 ? 0 : rows * (3 + mergePasses(rows));
}

void SpreadModel::Sort(int row1, int row2, const QList<SortKey> &keys)
{
    // A whole school's keys take a good part of a second to read and order: where that is part of
    // a wait, a screen reader's calls are served every chunk of the work (RunPacing::RunCalls); the
    // rows stand untouched meanwhile.
    sortRows(row1, row2, keys, [](int) {
        RunPacing::RunCalls::atItem();
        return true;
    });
}

bool SpreadModel::Sort(int row1, int row2, const QList<SortKey> &keys, RunProgress &progress, int from)
{
    return sortRows(row1, row2, keys, [&progress, from](int done) {
        progress.setDone(from + done);
        return !progress.stopRequested();
    });
}

bool SpreadModel::sortRows(int row1, int row2, const QList<SortKey> &keys,
                           const std::function<bool(int)> &told)
{
    if (row1 < 1)
        row1 = 1;
    if (row2 < 1 || row2 > MaxRows())
        row2 = MaxRows();
    if (row1 >= row2)
        return true;
    struct Key
    {
        int col;
        bool descending;
        bool numeric;
        bool date;
    };
    QList<Key> used;
    for (const SortKey &k : keys) {
        if (used.size() == 5)
            break;
        if (k.col < 0 || k.col > m_cols)
            continue;
        const CellType type = formatAt(m_rows[row1 - 1], k.col).type;
        const bool date = k.as != SortAs::Text && type == CellType::Date;
        const bool numeric =
            date || k.as == SortAs::Number || (k.as == SortAs::Auto && type == CellType::Number);
        used.append(Key{k.col, k.order == SortOrder::Descending, numeric, date});
    }
    if (used.isEmpty())
        return true;

    const int n = row2 - row1 + 1;
    int done = 0;
    // Told every piece of rows; false once the run asked to stop, the rows still in their order.
    const auto step = [&](int items) {
        done += items;
        return told(done);
    };
    // Every row's keys are read once: a number (an empty or unreadable one sorts below every
    // number) or the weights of a text's letters (turkishSortKey), each distinct text once.
    const double none = -std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> numbers(size_t(used.size()));
    std::vector<std::vector<int>> textIds(size_t(used.size()));
    std::vector<std::u32string> textKeys;
    QHash<QString, int> textIndex;
    // Their room is taken at once but filled as the rows are read: a whole school's keys, laid
    // down whole before the first row, were megabytes the system handed over page by page before
    // the first piece was told.
    for (int k = 0; k < used.size(); ++k) {
        if (used[k].numeric)
            numbers[size_t(k)].reserve(size_t(n));
        else
            textIds[size_t(k)].reserve(size_t(n));
    }
    for (int i = 0; i < n; ++i) {
        const RowData &row = m_rows[row1 - 1 + i];
        for (int k = 0; k < used.size(); ++k) {
            const QString t = textAt(row, used[k].col);
            if (!used[k].numeric) {
                auto it = textIndex.constFind(t);
                if (it == textIndex.cend()) {
                    it = textIndex.insert(t, int(textKeys.size()));
                    textKeys.push_back(turkishSortKey(t));
                }
                textIds[size_t(k)].push_back(*it);
            } else if (used[k].date) {
                const QDate d = dateOf(t);
                numbers[size_t(k)].push_back(d.isValid() ? double(d.toJulianDay()) : none);
            } else {
                const std::optional<double> v = parseNumber(t);
                numbers[size_t(k)].push_back(v ? *v : (t.trimmed().isEmpty() ? none : Val(t)));
            }
        }
        if ((i + 1) % kSortPiece == 0 && !step(kSortPiece))
            return false;
    }
    textIndex.clear();
    if (!step(n % kSortPiece))
        return false;
    const auto before = [&](int a, int b) {
        for (int k = 0; k < used.size(); ++k) {
            int cmp;
            if (used[k].numeric) {
                const double x = numbers[size_t(k)][size_t(a)], y = numbers[size_t(k)][size_t(b)];
                cmp = x < y ? -1 : (x > y ? 1 : 0);
            } else {
                const int x = textIds[size_t(k)][size_t(a)], y = textIds[size_t(k)][size_t(b)];
                cmp = x == y ? 0 : textKeys[size_t(x)].compare(textKeys[size_t(y)]);
            }
            if (cmp != 0)
                return used[k].descending ? cmp > 0 : cmp < 0;
        }
        return false;
    };
    // A stable merge sort: pieces ordered whole, then merged pairwise, pass by pass, the left run
    // first among equals.
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    for (int lo = 0; lo < n; lo += kSortPiece) {
        const int hi = std::min(n, lo + kSortPiece);
        std::stable_sort(order.begin() + lo, order.begin() + hi, before);
        if (!step(hi - lo))
            return false;
    }
    std::vector<int> merged(static_cast<size_t>(n));
    for (qint64 width = kSortPiece; width < n; width *= 2) {
        int out = 0, sinceTold = 0;
        for (int lo = 0; lo < n; lo += int(2 * width)) {
            const int mid = int(std::min<qint64>(n, lo + width));
            const int hi = int(std::min<qint64>(n, lo + 2 * width));
            int a = lo, b = mid;
            while (a < mid || b < hi) {
                const bool right = a == mid || (b < hi && before(order[size_t(b)], order[size_t(a)]));
                merged[size_t(out++)] = right ? order[size_t(b++)] : order[size_t(a++)];
                if (++sinceTold == 4 * kSortPiece) {
                    if (!step(std::exchange(sinceTold, 0)))
                        return false;
                }
            }
        }
        order.swap(merged);
        if (!step(sinceTold))
            return false;
    }
    std::vector<std::u32string>().swap(textKeys);
    QList<RowData> sorted;
    sorted.reserve(n);
    if (n == MaxRows()) {
        // A whole grid's rows (a list sorted whole: a school's) are copied into their order, each
        // row's lists shared, so the grid stands whole while a screen reader's calls are served
        // between them. A school's copy takes a good part of a second: it is counted as the
        // merges are, and a stop there leaves the rows in their old order, the views told that
        // the sort is over. The old order goes to the freeing thread.
        emit RowsAboutToBeSorted(row1, row2);
        const auto durdu = [&] {
            releaseRows(std::move(sorted));
            emit RowsSorted(row1, row2);
            return false;
        };
        for (int i : order) {
            sorted.append(m_rows[i]);
            if ((sorted.size() & (4 * kSortPiece - 1)) == 0 && !step(4 * kSortPiece))
                return durdu();
        }
        if (!step(n % (4 * kSortPiece)))
            return durdu();
        m_rows.swap(sorted);
        releaseRows(std::move(sorted));
    } else {
        // A part's rows are moved with no call served: a reader's call would meet rows moved away.
        // Its items are told before the first row moves.
        if (!step(n))
            return false;
        emit RowsAboutToBeSorted(row1, row2);
        for (int i : order)
            sorted.append(std::move(m_rows[row1 - 1 + i]));
        for (int i = 0; i < n; ++i)
            m_rows[row1 - 1 + i] = std::move(sorted[i]);
    }
    changed(row1, 0, row2, m_cols);
    emit RowsSorted(row1, row2);
    emit LayoutSettingsChanged(); // hidden rows and heights moved with their rows
    return true;
}
