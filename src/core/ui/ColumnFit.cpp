#include "core/ui/ColumnFit.h"

#include "core/RunPacing.h"
#include "core/ui/ColumnFitDetail.h"
#include "core/ui/ColumnRoom.h"
#include "core/ui/SpreadGrid.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace ColumnFit {

using detail::cellMargin;
using detail::kRowPad;
using detail::wrappedHeight;

namespace {

// The caption of a column in one header row when it stands over that column alone.
QString ownCaption(const SpreadModel &m, int headerRow, int col)
{
    for (const SpreadModel::Span &s : m.HeaderSpans()) {
        if (s.row == headerRow && s.col <= col && col < s.col + s.colCount && s.colCount > 1)
            return {};
    }
    QString c = m.GetHeaderText(headerRow, col);
    c.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return c;
}

int widestCaptionLine(const SpreadGrid *grid, int col)
{
    const SpreadModel &m = *grid->sheet();
    int widest = 0;
    if (!m.ColHeadersShow()) // a grid whose captions stand in its first rows (the answer key)
        return 0;
    for (int hr = 1; hr <= m.ColHeaderRows(); ++hr) {
        for (const QString &line : ownCaption(m, hr, col).split(u'\n'))
            widest = std::max(widest, line.trimmed().isEmpty() ? 0 : captionWidth(grid, line.trimmed()));
    }
    return widest;
}

// The width a caption needs when each of its lines may take two header lines: the header breaks a
// caption at word boundaries (wrapCaption) before it cuts it.
int twoLineWidth(const SpreadGrid *grid, const QString &caption)
{
    const QHeaderView *h = grid->horizontalHeader();
    const int widest = ColumnFit::twoLineWidth(h->fontMetrics(), caption);
    return widest > 0 ? widest + captionWidth(grid, QString()) : 0;
}

// The width a caption that stands over several columns needs before the columns under it widen.
int widestSpanLine(const SpreadGrid *grid, const SpreadModel::Span &s)
{
    QString c = grid->sheet()->GetHeaderText(s.row, s.col);
    c.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return twoLineWidth(grid, c);
}

// The pixels the columns under a caption give it, and the last of them that shows (0 when none).
std::pair<int, int> spanRoom(const SpreadGrid *grid, const SpreadModel::Span &s)
{
    int room = 0, last = 0;
    for (int c = s.col; c < s.col + s.colCount && c <= grid->sheet()->MaxCols(); ++c) {
        if (grid->sheet()->GetColHidden(c))
            continue;
        room += grid->columnWidth(c - 1);
        last = c;
    }
    return {room, last};
}

// A cell that says there is nothing: empty, or the dash of a subject the exam lacks.
bool isNoData(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t == u"–" || t == u"-";
}

QString cellText(const QModelIndex &index)
{
    return index.data(Qt::DisplayRole).toString();
}

// The pixels a cell's text takes in the cell's own font (a subject's name in its face, a caption
// row in bold).
int textWidth(const SpreadGrid *grid, const QModelIndex &index, const QString &text)
{
    const QVariant font = index.data(Qt::FontRole);
    return (font.isValid() ? QFontMetrics(font.value<QFont>()) : grid->fontMetrics()).horizontalAdvance(text);
}

// Room a drop-down cell's arrow takes from its text: the grid draws it at the cell's right.
int arrowWidth(const SpreadGrid *grid, const QModelIndex &index)
{
    if (index.data(SpreadModel::CellTypeRole).toInt() != int(SpreadModel::CellType::Combo)
        || !(index.flags() & Qt::ItemIsEditable))
        return 0;
    return SpreadGrid::comboArrowRect(QRect(0, 0, 1, grid->rowHeight(index.row()))).width();
}

// Every grid's columns are as wide as their widest texts: a column too narrow for the longest line
// of its caption, or for its widest cell, is widened to it. The cells are measured when their rows
// come or change (each distinct text once per column), so a grid filled row by row costs a
// measure per new text, not a walk over every row before it. A hidden column shows no text: its
// cells are measured when it is shown (a list's working columns, its ids, never are). The
// columns a Filler shares out and those that wrap are left to them.
class Fitter : public QObject
{
public:
    // The column gave its room to columns with data: its caption is shortened on purpose.
    bool gaveRoom(int col) const { return m_gave.contains(col); }

    explicit Fitter(SpreadGrid *grid)
        : QObject(grid)
        , m_grid(grid)
    {
        // Connected after the grid's own handlers, which lay the columns out at their set widths.
        SpreadModel *m = grid->sheet();
        connect(m, &SpreadModel::LayoutSettingsChanged, this, &Fitter::fit);
        connect(m, &QAbstractItemModel::modelReset, this, &Fitter::measureAll);
        connect(m, &QAbstractItemModel::columnsInserted, this, &Fitter::measureAll);
        connect(m, &QAbstractItemModel::rowsRemoved, this, &Fitter::measureAll);
        connect(m, &QAbstractItemModel::headerDataChanged, this, &Fitter::fit);
        // A sort moves rows and changes no text: what was written before it is measured where it
        // stood, and the rows' new places are not measured again (a whole school's list sorted
        // after every exam ticked).
        connect(m, &SpreadModel::RowsAboutToBeSorted, this, [this](int row1, int) {
            settle();
            if (m_heldFrom > 0) // rows written while held may move anywhere in the block
                m_heldFrom = std::min(m_heldFrom, row1);
            m_sorting = true;
        });
        connect(m, &SpreadModel::RowsSorted, this, [this] { m_sorting = false; });
        connect(m, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { later(first + 1, last + 1, 1, INT_MAX); });
        connect(m, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &tl, const QModelIndex &br) {
                    later(tl.row() + 1, br.row() + 1, tl.column() + 1, br.column() + 1);
                });
        // A walk or a fill (a held grid) writes row by row: its rows are measured once when it
        // ends, within its run, not at a later turn where no reader is answered.
        connect(grid, &SpreadGrid::ActiveCellReleased, this, [this] {
            if (m_heldFrom > 0)
                measure(std::exchange(m_heldFrom, 0), INT_MAX, 1, INT_MAX);
            settle();
            measureShown();
        });
        // The widths were taken in the grid's font; the room its viewport has is shared anew.
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
        measureAll();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_grid.data()
            && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
            measureAll();
        else if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            makeRoom();
        return QObject::eventFilter(watched, event);
    }

    void fit()
    {
        if (m_fitting || !m_grid)
            return;
        m_fitting = true;
        m_wrapped.clear();
        measureShown();
        SpreadModel &m = *m_grid->sheet();
        for (int c = 1; c <= m.MaxCols(); ++c) {
            if (!m.GetColHidden(c))
                widen(c, widestCaptionLine(m_grid, c));
        }
        // A caption over several columns (a subject over its D/Y/N, over its average and rank):
        // the columns under it share what it lacks in proportion to their widths, so a narrow
        // column (a rank) does not take it all.
        for (const SpreadModel::Span &s : m.ColHeadersShow() ? m.HeaderSpans() : QList<SpreadModel::Span>()) {
            if (s.colCount < 2)
                continue;
            const auto [room, last] = spanRoom(m_grid, s);
            const int lacks = widestSpanLine(m_grid, s) - room;
            if (last == 0 || lacks <= 0)
                continue;
            int given = 0;
            for (int c = s.col; c <= last; ++c) {
                if (m.GetColHidden(c))
                    continue;
                const int width = m_grid->columnWidth(c - 1);
                const int share = c == last || room <= 0 ? lacks - given : int(qint64(lacks) * width / room);
                given += share;
                widen(c, width + share);
            }
        }
        for (int c = 1; c <= m.MaxCols(); ++c)
            widenView(c);
        m_fitting = false;
        makeRoom();
    }

    // Where the grid's columns are wider than its viewport, columns give up room before a text is
    // cut: first those of blanks (every cell empty, "–" or one letter or figure: a subject the
    // exam lacks, a blank code's "0"), then the rest, each down to its widest cell and its
    // caption wrapped onto two lines; only then, and only where that spares the grid its scroll
    // bar, do the columns with no data at all (empty or "–") give up their captions' room too,
    // down to their cells (the caption then ends in "…" and shows whole as its tip). What still does not fit
    // scrolls: a caption cut would win no room for any text. They widen again as the room comes back. The
    // grid still asks for them whole (SpreadGrid::SetColNeed), so its window grows for them where it can.
    void makeRoom()
    {
        if (!m_grid || m_making)
            return;
        const QScopedValueRollback<bool> making(m_making, true);
        const SpreadModel &m = *m_grid->sheet();
        const bool shown = m_grid->isVisible();
        const double average = m_grid->fontMetrics().averageCharWidth();
        const int least = captionWidth(m_grid, QStringLiteral("…"));
        int total = 0;
        int trimmable = 0; // what the names can give beyond their share (Named)
        struct Giver
        {
            int col, own, width, wrapped, floor;
            bool data;  // a text other than "–": its caption is never cut to give room
            bool words; // a text longer than a letter or figure: it gives room after the rest
        };
        std::vector<Giver> givers;
        for (int c = 1; c <= m.MaxCols(); ++c) {
            if (m.GetColHidden(c))
                continue;
            const int now = m_grid->columnWidth(c - 1);
            const auto gave = m_gave.constFind(c);
            // A column laid out anew since it gave room has its own width again.
            const int own = gave != m_gave.cend() && gave->second == now ? gave->first : now;
            // A column another rule gives the rest to (a list's names) counts what its texts need,
            // not the room it was given beside the rest: names cut for want of room make the
            // other columns give way as much as a column of their own would. Its white and, where
            // it holds no data, all but its caption's room go first; the room its long text takes
            // beyond its share goes after the other columns' captions took two lines.
            if (m_given.contains(c) && !m_grid->GetColWrap(c)) {
                const ColumnRoom::Named n = named(c);
                total += n.blank;
                trimmable += beforeOthers(c) ? n.blank - n.trimmed : 0;
            } else if (m_given.contains(c)) {
                total += std::max(m_widest.value(c), int(m.GetColWidth(c) * average + 8));
            } else {
                total += own;
            }
            if (m_given.contains(c) || m_grid->GetColWrap(c))
                continue;
            const int floor = std::max(m_widest.value(c), least);
            givers.push_back({c, own, own, floor, floor, m_hasData.contains(c), m_hasWords.contains(c)});
        }
        // A grid with no data at all scrolls as it is: its captions are all it shows.
        int lacks = shown && !m_hasData.isEmpty() ? total - m_grid->viewport()->width() : 0;
        if (lacks > 0) {
            // A caption's wrapped width is measured once until the captions or the font change.
            for (Giver &g : givers) {
                auto it = m_wrapped.constFind(g.col);
                if (it == m_wrapped.cend())
                    it = m_wrapped.insert(g.col, wrappedCaptionWidth(m_grid, g.col));
                g.wrapped = std::max({g.floor, *it, m_captionWrapped.value(g.col)});
            }
            keepAcross(givers);
        }
        const auto giveDown = [&lacks](Giver &g, int to) {
            if (lacks > 0 && g.width > to) {
                const int given = std::min(lacks, g.width - to);
                g.width -= given;
                lacks -= given;
            }
        };
        for (const bool words : {false, true}) {
            for (Giver &g : givers) {
                if (g.words == words)
                    giveDown(g, g.wrapped);
            }
        }
        int cuttable = 0;
        for (const Giver &g : givers)
            cuttable += g.data ? 0 : std::max(0, g.width - g.floor);
        lacks -= trimmable; // the names give it before a caption is cut
        if (lacks > 0 && lacks <= cuttable) {
            for (Giver &g : givers) {
                if (!g.data)
                    giveDown(g, g.floor);
            }
        }
        QHash<int, std::pair<int, int>> gave;
        for (const Giver &g : givers) {
            if (g.width != g.own) {
                gave.insert(g.col, {g.own, g.width});
                m_grid->SetColNeed(g.col, g.own);
            }
            if (m_grid->columnWidth(g.col - 1) != g.width)
                m_grid->setColumnWidth(g.col - 1, g.width);
        }
        for (auto it = m_gave.cbegin(); it != m_gave.cend(); ++it) {
            if (!gave.contains(it.key()))
                m_grid->ClearColNeed(it.key());
        }
        m_gave = gave;
    }

    // Columns whose width another rule gives (ColumnFit::fillRest): measured here like every
    // other, widened by that rule, which is told when what they need changed.
    QSet<int> m_given;
    QList<std::function<void()>> m_givenChanged;

    // What the widest text of a column needs: its cells, its captions in the grid's first rows on
    // one line, its share of a text over several columns.
    int widest(int col)
    {
        settle();
        return need(col);
    }

    // The grid's first rows that hold its captions (a grid that shows no header).
    void setCaptionRows(int rows)
    {
        m_captionRows = rows;
        measureAll();
    }

    // Whether a shown column not given its width by another rule stands after the column: only
    // for such a column does a long name give up room (names that stand last scroll whole).
    bool beforeOthers(int col) const
    {
        const SpreadModel &m = *m_grid->sheet();
        for (int c = m.MaxCols(); c > col; --c) {
            if (!m.GetColHidden(c) && !m_given.contains(c))
                return true;
        }
        return false;
    }

    // How a column another rule gives its width (a list's names) gives way where the room is short.
    ColumnRoom::Named named(int col)
    {
        settle();
        const SpreadModel &m = *m_grid->sheet();
        const int own = int(m.GetColWidth(col) * m_grid->fontMetrics().averageCharWidth() + 8);
        auto it = m_wrapped.constFind(col);
        if (it == m_wrapped.cend())
            it = m_wrapped.insert(col, wrappedCaptionWidth(m_grid, col));
        return ColumnRoom::named(
            own, std::max(need(col), widestCaptionLine(m_grid, col)),
            std::max({*it, m_captionWrapped.value(col), captionWidth(m_grid, QStringLiteral("…"))}), m_margin,
            m_hasData.contains(col));
    }

    // The cells written since the last turn of the event loop are measured now.
    void settle()
    {
        if (!m_pending)
            return;
        const QRect r = *std::exchange(m_pending, std::nullopt);
        measure(r.top(), r.bottom(), r.left(), r.right());
    }

private:
    // Rows first..last in columns firstCol..lastCol are measured at the next whole turn of the
    // event loop, together with every other cell written until then: a window that fills a list
    // cell by cell has it measured once, not once per cell, and a run that fills it has it
    // measured at its whole turns, never inside a call served between them (RunPacing).
    void later(int first, int last, int firstCol, int lastCol)
    {
        if (!m_grid || last < first || m_sorting)
            return;
        const QRect cells(QPoint(firstCol, first),
                          QPoint(std::min(lastCol, m_grid->sheet()->MaxCols()), last));
        const bool posted = m_pending.has_value();
        m_pending = posted ? m_pending->united(cells) : cells;
        if (!posted)
            RunPacing::atWholeTurn(this, [this] { settle(); });
    }

    void measureAll()
    {
        if (!m_grid)
            return;
        m_pending.reset(); // every row is measured now
        m_unmeasured.clear();
        m_widest.clear();
        m_captionWidest.clear();
        m_captionWrapped.clear();
        m_acrossNeed.clear();
        m_acrossShare.clear();
        m_hasData.clear();
        m_hasWords.clear();
        m_widestPlain.clear();
        m_known.clear();
        m_letters.clear();
        m_plain.reset();
        m_margin = cellMargin(m_grid);
        m_arrow = SpreadGrid::comboArrowRect(QRect(0, 0, 1, m_grid->verticalHeader()->defaultSectionSize()))
                      .width();
        m_ascii = filled();
        measure(1, m_grid->sheet()->MaxRows(), 1, INT_MAX);
        fit();
        givenChanged(); // a text that went may have been the widest
    }

    // Measures the cells of rows first..last in columns firstCol..lastCol; widens the columns
    // that hold a wider text than before.
    void measure(int first, int last, int firstCol, int lastCol)
    {
        if (!m_grid || last < first)
            return;
        if (m_grid->ActiveCellHeld()) {
            m_heldFrom = m_heldFrom > 0 ? std::min(m_heldFrom, std::max(first, 1)) : std::max(first, 1);
            return;
        }
        const SpreadModel &m = *m_grid->sheet();
        if (firstCol == lastCol && m_grid->GetColWrap(firstCol))
            return;                        // a cell of a column that wraps
        QSet<std::pair<int, int>> spanned; // cells whose text lies over several columns
        QSet<std::pair<int, int>> tall;    // cells over several rows: their text takes two lines
        for (const SpreadModel::Span &s : m.CellSpans()) {
            if (s.colCount > 1)
                spanned.insert({s.row, s.col});
            if (s.rowCount > 1)
                tall.insert({s.row, s.col});
        }
        bool across = false;
        // By column, read once for every row: whether its cells are passed over (a hidden column's
        // wait until it is shown, a wrapping column's are ColumnFit::wrap's), whether it holds data,
        // and its widest text in the grid's font so far (-1: none yet).
        const size_t cols = size_t(m.MaxCols()) + 1;
        std::vector<char> passed(cols, 0), data(cols, 0), words(cols, 0);
        std::vector<double> widestPlain(cols, -1);
        for (int c = 1; c < int(cols); ++c) {
            if (c >= firstCol && c <= lastCol && m.GetColHidden(c)) {
                passed[size_t(c)] = 1;
                m_unmeasured.insert(c);
            }
            if (m_grid->GetColWrap(c))
                passed[size_t(c)] = 1;
            data[size_t(c)] = m_hasData.contains(c) ? 1 : 0;
            words[size_t(c)] = m_hasWords.contains(c) ? 1 : 0;
            widestPlain[size_t(c)] = m_widestPlain.value(c, -1);
        }
        QSet<int> wider;
        if (!m_plain)
            m_plain.emplace(m_grid->font());
        const QFontMetricsF &plain = *m_plain;
        const int margin = m_margin;
        const int arrow = m_arrow;
        int row = 0;
        m.ForShownTexts(first, last, firstCol, lastCol, [&](const SpreadModel::ShownText &t) {
            // A whole school's list is measured inside the run that fills it: a screen reader's
            // calls are served between its rows.
            if (t.row != row) {
                row = t.row;
                RunPacing::RunCalls::atItem();
            }
            const size_t col = size_t(t.col);
            if (col >= cols || passed[col])
                return;
            const bool caption = t.row <= m_captionRows;
            if (!caption && !data[col] && !isNoData(t.text)) {
                data[col] = 1;
                m_hasData.insert(t.col);
            }
            if (!caption && !words[col] && t.text.size() > 1 && t.text.trimmed().size() > 1) {
                words[col] = 1;
                m_hasWords.insert(t.col);
            }
            // A text in the grid's font whose letters side by side are no wider than the widest
            // such text of the column laid out so far cannot widen it (pairs of letters only ever
            // come closer): most texts of a long list are never laid out. Both widths are exact,
            // so a text as wide as the widest is passed over too.
            const bool plainText = t.family.isEmpty() && !t.bold;
            const double arrowWidth = t.comboArrow ? arrow : 0;
            const bool over = !spanned.isEmpty() && spanned.contains({t.row, t.col});
            if (plainText && !caption && !over && widestPlain[col] >= 0
                && lettersWidth(t.text) + arrowWidth <= widestPlain[col])
                return;
            QHash<QString, double> &known = m_known[t.col];
            auto it = known.constFind(t.text);
            if (it == known.cend()) {
                if (plainText) {
                    it = known.insert(t.text, plain.horizontalAdvance(t.text));
                } else {
                    it = known.insert(t.text, QFontMetricsF(cellFont(t)).horizontalAdvance(t.text));
                }
            }
            const int textNeed = int(std::ceil(*it - 1e-6)) + margin + int(arrowWidth);
            if (over) {
                // The columns under it share what it needs (acrossShares).
                m_acrossNeed.insert({t.row, t.col}, textNeed);
                across = true;
                return;
            }
            if (caption) {
                // A caption makes its column as wide as it on one line; over several rows it takes
                // two lines before its column gives up more room.
                if (textNeed > m_captionWidest.value(t.col)) {
                    m_captionWidest.insert(t.col, textNeed);
                    wider.insert(t.col);
                }
                const int wrapped = tall.contains({t.row, t.col})
                                        ? ColumnFit::twoLineWidth(QFontMetrics(cellFont(t)), t.text) + margin
                                              + int(arrowWidth)
                                        : textNeed;
                if (wrapped > m_captionWrapped.value(t.col))
                    m_captionWrapped.insert(t.col, wrapped);
                return;
            }
            if (plainText && *it + arrowWidth > widestPlain[col]) {
                widestPlain[col] = *it + arrowWidth;
                m_widestPlain.insert(t.col, widestPlain[col]);
            }
            const int need = int(std::ceil(*it - 1e-6)) + margin + int(arrowWidth);
            if (need > m_widest.value(t.col)) {
                m_widest.insert(t.col, need);
                wider.insert(t.col);
            }
        });
        if (across || !wider.isEmpty())
            acrossShares(wider);
        if (std::any_of(wider.cbegin(), wider.cend(), [this](int c) { return m_given.contains(c); }))
            givenChanged();
        if (m_fitting)
            return;
        const QScopedValueRollback<bool> fitting(m_fitting, true);
        for (int c : std::as_const(wider))
            widenView(c);
        makeRoom();
    }

    // The columns shown since their cells were written are measured now, each over all its rows.
    void measureShown()
    {
        if (m_unmeasured.isEmpty() || !m_grid || m_grid->ActiveCellHeld())
            return;
        const SpreadModel &m = *m_grid->sheet();
        for (const int c : QSet<int>(m_unmeasured)) {
            if (m.GetColHidden(c))
                continue;
            m_unmeasured.remove(c);
            measure(1, m.MaxRows(), c, c);
        }
    }

    // The columns another rule gives their width take it anew from what their texts need.
    void givenChanged()
    {
        for (const std::function<void()> &f : std::as_const(m_givenChanged))
            f();
    }

    // The width of a text's letters each on its own (each letter's exact advance kept): at least
    // the width of the text laid out, which is as wide where no two letters kern.
    double lettersWidth(const QString &text)
    {
        double width = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u < m_ascii.size()) { // digits, points and Latin letters: a look into an array
                if (m_ascii[u] < 0)
                    m_ascii[u] = m_plain->horizontalAdvance(c);
                width += m_ascii[u];
                continue;
            }
            auto it = m_letters.constFind(u);
            if (it == m_letters.cend())
                it = m_letters.insert(u, m_plain->horizontalAdvance(c));
            width += *it;
        }
        return width;
    }

    // The view's column as wide as its widest cell (the set width stays the grid's: a column
    // laid out anew at it is widened again).
    void widenView(int col)
    {
        const SpreadModel &m = *m_grid->sheet();
        if (col > m.MaxCols() || m.GetColHidden(col) || m_given.contains(col) || m_grid->GetColWrap(col))
            return;
        const int texts = need(col);
        if (texts > m_grid->columnWidth(col - 1))
            m_grid->setColumnWidth(col - 1, texts);
    }

    QFont cellFont(const SpreadModel::ShownText &t) const
    {
        QFont font = m_grid->font();
        if (!t.family.isEmpty())
            font.setFamily(t.family);
        font.setBold(t.bold);
        return font;
    }

    // What a column's texts need on one line: its cells, its captions in the grid's first rows,
    // its share of a text over several columns.
    int need(int col) const
    {
        return std::max({m_widest.value(col), m_captionWidest.value(col), m_acrossShare.value(col)});
    }

    // The shown columns under a text over several columns (a booklet's chooser over its order and
    // answer columns), each with what it needs of its own.
    QList<std::pair<int, int>> acrossColumns(const SpreadModel::Span &s) const
    {
        const SpreadModel &m = *m_grid->sheet();
        QList<std::pair<int, int>> cols;
        for (int c = s.col; c < s.col + s.colCount && c <= m.MaxCols(); ++c) {
            if (!m.GetColHidden(c))
                cols.append({c, std::max(m_widest.value(c), m_captionWidest.value(c))});
        }
        return cols;
    }

    // The columns under a text over several columns share what it needs beyond their own, in
    // proportion to what each needs, so a narrow column does not take it all; the columns whose
    // share changed are added to `changed`.
    void acrossShares(QSet<int> &changed)
    {
        QHash<int, int> shares;
        for (const SpreadModel::Span &s : m_grid->sheet()->CellSpans()) {
            const int text = s.colCount > 1 ? m_acrossNeed.value({s.row, s.col}) : 0;
            const QList<std::pair<int, int>> cols =
                text > 0 ? acrossColumns(s) : QList<std::pair<int, int>>();
            int own = 0;
            QList<int> weights;
            for (const auto &[c, w] : cols) {
                own += w;
                weights.append(w);
            }
            if (cols.isEmpty() || own >= text)
                continue;
            const QList<int> more = ColumnRoom::shares(text - own, weights);
            for (qsizetype i = 0; i < cols.size(); ++i)
                shares.insert(cols.at(i).first,
                              std::max(shares.value(cols.at(i).first), weights.at(i) + more.at(i)));
        }
        for (const int c : shares.keys() + m_acrossShare.keys()) {
            if (shares.value(c) != m_acrossShare.value(c))
                changed.insert(c);
        }
        m_acrossShare = shares;
    }

    // Where columns give up room, those under a text over several columns keep together what it
    // needs: their floors, and their captions' room, grow alike in proportion to themselves.
    template <typename Giver> void keepAcross(std::vector<Giver> &givers) const
    {
        for (const SpreadModel::Span &s : m_grid->sheet()->CellSpans()) {
            const int text = s.colCount > 1 ? m_acrossNeed.value({s.row, s.col}) : 0;
            if (text <= 0)
                continue;
            std::vector<Giver *> under;
            int fixed = 0; // columns under it that give no room here
            for (const auto &[c, w] : acrossColumns(s)) {
                auto g =
                    std::find_if(givers.begin(), givers.end(), [c](const Giver &x) { return x.col == c; });
                if (g == givers.end())
                    fixed += m_grid->columnWidth(c - 1);
                else
                    under.push_back(&*g);
            }
            // Their captions' room first, in proportion to itself; then their floors, each
            // toward its caption's room, so none is kept wider than its caption for the others.
            const auto grow = [&](int Giver::*part, auto weight) {
                int sum = fixed;
                QList<int> weights;
                for (const Giver *g : under) {
                    sum += g->*part;
                    weights.append(weight(*g));
                }
                if (sum >= text || under.empty())
                    return;
                const QList<int> more = ColumnRoom::shares(text - sum, weights);
                for (size_t i = 0; i < under.size(); ++i)
                    under[i]->*part += more.at(qsizetype(i));
            };
            grow(&Giver::wrapped, [](const Giver &g) { return g.wrapped; });
            grow(&Giver::floor, [](const Giver &g) { return g.wrapped - g.floor; });
        }
    }

    // The width is kept in the grid's character units, as the window's own widths are, so every
    // later layout keeps it.
    void widen(int col, int need)
    {
        if (need <= m_grid->columnWidth(col - 1))
            return;
        // The grid lays a column out as chars × average + 8 pixels.
        const double average = std::max(1, m_grid->fontMetrics().averageCharWidth());
        m_grid->sheet()->SetColWidth(col, std::ceil((need - 8) / average * 4) / 4);
    }

    QPointer<SpreadGrid> m_grid;
    bool m_fitting = false;
    bool m_making = false;
    // Between a sort's two notices: the cells told changed have only moved.
    bool m_sorting = false;
    QSet<int> m_hasData;                          // the columns with a text other than "–"
    QSet<int> m_hasWords;                         // the columns with a text longer than a letter or figure
    QHash<int, std::pair<int, int>> m_gave;       // per column that gave room: its own width, its width now
    QHash<int, int> m_wrapped;                    // per column: its caption's width wrapped onto two lines
    std::optional<QRect> m_pending;               // cells written and not yet measured (column x, row y)
    int m_heldFrom = 0;                           // the first row written while the grid was held
    QSet<int> m_unmeasured;                       // hidden columns with cells not measured yet
    QHash<int, int> m_widest;                     // per column: its widest cell's need
    int m_captionRows = 0;                        // the first rows that hold the captions
    QHash<int, int> m_captionWidest;              // per column: its captions' need in those rows
    QHash<int, int> m_captionWrapped;             // the same, a caption over several rows on two lines
    QHash<std::pair<int, int>, int> m_acrossNeed; // per cell over several columns: its text's need
    QHash<int, int> m_acrossShare;                // per column under one: its share of that need
    QHash<int, double> m_widestPlain;             // per column: its widest text in the grid's font
    QHash<int, QHash<QString, double>> m_known;   // per column: a text's width laid out
    QHash<char16_t, double> m_letters;            // a letter's advance in the grid's font
    std::optional<QFontMetricsF> m_plain;         // the grid's font, its cells' margin and a drop-down's
    int m_margin = 0;                             // arrow, taken again when the font changes
    int m_arrow = 0;
    std::array<double, 128> m_ascii = filled(); // the same of the ASCII letters (-1: not yet known)

    static std::array<double, 128> filled()
    {
        std::array<double, 128> a{};
        a.fill(-1);
        return a;
    }
};

// Gives chosen columns the room the others leave in the grid's viewport: each first what its
// widest text needs (its own width at least), shared in proportion to what each lacks where the
// room is short; what is left over goes to the last of them. A cell's width is measured when its
// row comes or changes (a text once per column), so a grid filled row by row stays quick.
class Filler : public QObject
{
public:
    Filler(SpreadGrid *grid, Fitter *fitter, QList<int> cols)
        : QObject(grid)
        , m_grid(grid)
        , m_fitter(fitter)
        , m_cols(std::move(cols))
    {
        for (int c : std::as_const(m_cols))
            fitter->m_given.insert(c);
        fitter->m_givenChanged.append([filler = QPointer<Filler>(this)] {
            if (filler)
                filler->fill();
        });
        SpreadModel *m = grid->sheet();
        connect(m, &SpreadModel::LayoutSettingsChanged, this, &Filler::fill);
        grid->viewport()->installEventFilter(this);
        grid->installEventFilter(this);
        // Another column laid out anew (its caption fitted, the grid's font settled when it is
        // shown) changes the room left.
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int) {
            if (!m_filling && !m_cols.contains(section + 1))
                fill();
        });
        fill();
    }

    void fill()
    {
        if (!m_grid || !m_fitter)
            return;
        const SpreadModel &m = *m_grid->sheet();
        QList<int> cols;
        for (int c : std::as_const(m_cols)) {
            if (c <= m.MaxCols() && !m.GetColHidden(c))
                cols.append(c);
        }
        if (cols.isEmpty())
            return;
        int others = 0;
        for (int c = 1; c <= m.MaxCols(); ++c) {
            if (!cols.contains(c) && !m.GetColHidden(c))
                others += m_grid->columnWidth(c - 1);
        }
        // The grid lays a column out as chars × average + 8 pixels.
        const double average = m_grid->fontMetrics().averageCharWidth();
        QList<int> own, lack;
        QList<bool> wraps;
        QList<ColumnRoom::Named> named;
        int ownSum = 0, lackSum = 0, wrapLack = 0;
        for (int c : std::as_const(cols)) {
            own.append(int(m.GetColWidth(c) * average + 8));
            // What its texts need: its widest cell and its caption's longest line.
            const int need = std::max(m_fitter->widest(c), widestCaptionLine(m_grid, c));
            lack.append(std::max(0, need - own.last()));
            wraps.append(m_grid->GetColWrap(c));
            named.append(wraps.last() ? ColumnRoom::Named{} : m_fitter->named(c));
            ownSum += own.last();
            lackSum += lack.last();
            wrapLack += wraps.last() ? lack.last() : 0;
        }
        const int spare = m_grid->viewport()->width() - others - ownSum;
        // Where the room is short (the window has none left), the columns that do not wrap give
        // way as `Fitter::named` says; a long text only for columns after it, and only as far as
        // that spares the grid its scroll bar: names that stand last, or that still do not fit,
        // keep what they need and the grid scrolls to them (a name cut to the grid's edge would win
        // no room the scroll bar does not reach). The columns that wrap share what is left, their
        // texts taking more lines.
        QList<int> shortWidths;
        QList<bool> keep; // the columns that give no room beyond their white and blanks
        int wrapOwn = 0;
        for (int i = 0; i < cols.size(); ++i) {
            wrapOwn += wraps[i] ? own[i] : 0;
            keep.append(wraps[i] || !m_fitter->beforeOthers(cols[i]));
        }
        if (spare < lackSum)
            shortWidths =
                ColumnRoom::giveWay(named, wraps, keep, m_grid->viewport()->width() - others - wrapOwn);
        int nonWrap = 0;
        for (int i = 0; i < shortWidths.size(); ++i)
            nonWrap += wraps[i] ? 0 : shortWidths[i];
        const int shared = std::max(0, m_grid->viewport()->width() - others - wrapOwn - nonWrap);
        const int lastWrap = int(wraps.lastIndexOf(true));
        const QScopedValueRollback<bool> filling(m_filling, true);
        int given = 0;
        for (int i = 0; i < cols.size(); ++i) {
            int width = own[i];
            if (spare >= lackSum)
                width += lack[i] + (i == cols.size() - 1 ? spare - lackSum : 0);
            else if (!wraps[i])
                width = shortWidths[i];
            else if (wrapLack > 0) // shared by what each lacks, the last taking the rounding
                width += i == lastWrap ? shared - given : int(qint64(shared) * lack[i] / wrapLack);
            if (wraps[i])
                given += width - own[i];
            // The grid asks room for the column's widest text, not for what it took beside it.
            m_grid->SetColNeed(cols[i], own[i] + lack[i]);
            if (width != m_grid->columnWidth(cols[i] - 1))
                m_grid->setColumnWidth(cols[i] - 1, width);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange: fill(); break;
        default: break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<SpreadGrid> m_grid;
    QPointer<Fitter> m_fitter; // measures the chosen columns' texts as it does every column's
    QList<int> m_cols;
    bool m_filling = false;
};

Fitter *findFitter(const SpreadGrid *grid)
{
    for (QObject *o : grid->children()) {
        if (auto *f = dynamic_cast<Fitter *>(o))
            return f;
    }
    return nullptr;
}

Fitter *fitterOf(SpreadGrid *grid)
{
    Fitter *f = findFitter(grid);
    return f ? f : new Fitter(grid);
}

// The grid's columns with every cell written so far measured (they are measured a turn of the
// event loop later).
void settled(const SpreadGrid *grid)
{
    if (Fitter *f = findFitter(grid))
        f->settle();
}

} // namespace

void fitTexts(SpreadGrid *grid)
{
    fitterOf(grid);
}

void readable(SpreadGrid *grid)
{
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    fitterOf(grid);
}

void fillRest(SpreadGrid *grid, int col)
{
    fillRest(grid, QList<int>{col});
}

void fillRest(SpreadGrid *grid, const QList<int> &cols)
{
    readable(grid);
    new Filler(grid, fitterOf(grid), cols);
}

void captionRows(SpreadGrid *grid, int rows)
{
    fitterOf(grid)->setCaptionRows(rows);
}

int wrappedCaptionWidth(const SpreadGrid *grid, int col)
{
    const SpreadModel &m = *grid->sheet();
    if (!m.ColHeadersShow())
        return 0;
    int widest = 0;
    for (int hr = 1; hr <= m.ColHeaderRows(); ++hr)
        widest = std::max(widest, twoLineWidth(grid, ownCaption(m, hr, col)));
    return widest;
}

QStringList cutCaptions(const SpreadGrid *grid)
{
    settled(grid);
    QStringList cut;
    const SpreadModel &m = *grid->sheet();
    for (int c = 1; c <= m.MaxCols(); ++c) {
        if (m.GetColHidden(c))
            continue;
        const Fitter *f = findFitter(grid);
        if (wrappedCaptionWidth(grid, c) > grid->columnWidth(c - 1) && !(f && f->gaveRoom(c)))
            cut.append(QString::number(c) + u": " + m.GetHeaderText(1, c));
    }
    for (const SpreadModel::Span &s : m.ColHeadersShow() ? m.HeaderSpans() : QList<SpreadModel::Span>()) {
        const auto [room, last] = spanRoom(grid, s);
        if (s.colCount > 1 && last > 0 && widestSpanLine(grid, s) > room)
            cut.append(QString::number(s.col) + u": " + m.GetHeaderText(s.row, s.col));
    }
    return cut;
}

bool cellFits(const SpreadGrid *grid, int row, int col)
{
    settled(grid);
    const QModelIndex i = grid->model()->index(row - 1, col - 1);
    const QString text = cellText(i);
    if (text.isEmpty())
        return true;
    if (grid->GetColWrap(col))
        return wrappedHeight(grid, col, text) + kRowPad <= grid->rowHeight(row - 1);
    return textWidth(grid, i, text) + arrowWidth(grid, i) <= grid->columnWidth(col - 1) - cellMargin(grid);
}

int cellLacks(const SpreadGrid *grid, int row, int col)
{
    if (cellFits(grid, row, col))
        return 0;
    const QModelIndex i = grid->model()->index(row - 1, col - 1);
    return std::max(1, textWidth(grid, i, cellText(i)) + arrowWidth(grid, i) + cellMargin(grid)
                           - grid->columnWidth(col - 1));
}

} // namespace ColumnFit
