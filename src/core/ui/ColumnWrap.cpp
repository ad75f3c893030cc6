// The wrapping of a grid's columns (ColumnFit::wrap): each row as tall as its wrapped texts need.

#include "core/ui/ColumnFit.h"
#include "core/ui/ColumnFitDetail.h"
#include "core/ui/SpreadGrid.h"

#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>

#include <algorithm>

namespace ColumnFit {

namespace detail {

int cellMargin(const SpreadGrid *grid)
{
    return 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 2;
}

int wrappedHeight(const SpreadGrid *grid, int col, const QString &text)
{
    const int width = grid->columnWidth(col - 1) - cellMargin(grid);
    return grid->fontMetrics()
        .boundingRect(QRect(0, 0, std::max(width, 1), QWIDGETSIZE_MAX), Qt::TextWordWrap, text)
        .height();
}

} // namespace detail

namespace {

using detail::kRowPad;
using detail::wrappedHeight;

// Makes every row as tall as the wrapped texts of its wrapping columns need. A column's heights are
// kept per text (a result list repeats a few texts over thousands of rows) until its width
// changes.
class Wrapper : public QObject
{
public:
    explicit Wrapper(SpreadGrid *grid)
        : QObject(grid)
        , m_grid(grid)
    {
        // Connected after the grid's own handlers, which give every row the standard height.
        SpreadModel *m = grid->sheet();
        connect(m, &SpreadModel::LayoutSettingsChanged, this, &Wrapper::fitAll);
        connect(m, &QAbstractItemModel::modelReset, this, &Wrapper::fitAll);
        connect(m, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { fitRows(first + 1, last + 1); });
        connect(m, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex &tl, const QModelIndex &br) {
                    for (auto it = m_heights.cbegin(); it != m_heights.cend(); ++it) {
                        if (it.key() - 1 >= tl.column() && it.key() - 1 <= br.column()) {
                            fitRows(tl.row() + 1, br.row() + 1);
                            return;
                        }
                    }
                });
        connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int) {
            auto it = m_heights.find(section + 1);
            if (it == m_heights.end())
                return;
            it->clear();
            fitAll();
        });
    }

    void add(int col)
    {
        if (m_heights.contains(col))
            return;
        m_heights.insert(col, {});
        m_grid->SetColWrap(col, true);
        fitAll();
    }

    void fitAll()
    {
        if (!m_grid)
            return;
        // Without the header's updates each row's new height costs no walk over the rows before
        // it; the view is laid out once afterwards.
        QHeaderView *rows = m_grid->verticalHeader();
        const bool updates = rows->updatesEnabled();
        rows->setUpdatesEnabled(false);
        fitRows(1, m_grid->sheet()->MaxRows());
        rows->setUpdatesEnabled(updates);
        m_grid->viewport()->update();
    }

private:
    void fitRows(int first, int last)
    {
        if (!m_grid)
            return;
        const SpreadModel &m = *m_grid->sheet();
        const int standard = m_grid->verticalHeader()->defaultSectionSize();
        for (int r = std::max(first, 1); r <= std::min(last, m.MaxRows()); ++r) {
            if (m.GetRowHidden(r))
                continue;
            int need = standard;
            for (auto it = m_heights.begin(); it != m_heights.end(); ++it) {
                const int col = it.key();
                if (m.GetColHidden(col))
                    continue;
                const QString text = m.GetText(r, col);
                if (text.isEmpty())
                    continue;
                auto known = it->constFind(text);
                if (known == it->cend())
                    known = it->insert(text, wrappedHeight(m_grid, col, text) + kRowPad);
                need = std::max(need, *known);
            }
            if (m_grid->rowHeight(r - 1) != need)
                m_grid->setRowHeight(r - 1, need);
        }
    }

    QPointer<SpreadGrid> m_grid;
    QHash<int, QHash<QString, int>> m_heights; // per wrapping column: a text's row height
};

} // namespace

void wrap(SpreadGrid *grid, int col)
{
    Wrapper *w = nullptr;
    for (QObject *o : grid->children()) {
        if ((w = dynamic_cast<Wrapper *>(o)))
            break;
    }
    if (!w)
        w = new Wrapper(grid);
    w->add(col);
}

} // namespace ColumnFit
