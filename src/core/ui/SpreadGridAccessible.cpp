#include "core/ui/SpreadGridAccessible.h"

#include "core/ui/SpreadGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>

#include <utility>

namespace {

// One cell of the grid, a column or row header, or the corner button: no QObject of its own.
class SpreadCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    enum class Kind { Cell, ColumnHeader, RowHeader, Corner };

    SpreadCellAccessible(SpreadGrid *grid, Kind kind, int row, int column)
        : m_grid(grid)
        , m_kind(kind)
        , m_index(kind == Kind::Cell ? QPersistentModelIndex(grid->sheet()->index(row, column))
                                     : QPersistentModelIndex())
        , m_section(kind == Kind::ColumnHeader ? column : row)
    {}

    bool isValid() const override
    {
        if (!m_grid)
            return false;
        switch (m_kind) {
        case Kind::Cell: return m_index.isValid();
        case Kind::ColumnHeader: return m_section >= 0 && m_section < m_grid->sheet()->columnCount();
        case Kind::RowHeader: return m_section >= 0 && m_section < m_grid->sheet()->rowCount();
        case Kind::Corner: return true;
        }
        return false;
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        switch (m_kind) {
        case Kind::Cell: {
            if (m_grid->sheet()->GetCellType(m_index.row() + 1, m_index.column() + 1)
                == SpreadModel::CellType::Check)
                return m_index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStringLiteral("1")
                                                                               : QStringLiteral("0");
            return m_index.data(Qt::DisplayRole).toString();
        }
        case Kind::ColumnHeader:
            return m_grid->sheet()->headerData(m_section, Qt::Horizontal, Qt::DisplayRole).toString();
        case Kind::RowHeader:
            return m_grid->sheet()->headerData(m_section, Qt::Vertical, Qt::DisplayRole).toString();
        case Kind::Corner: return {};
        }
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        switch (m_kind) {
        case Kind::Cell: {
            const QRect r = m_grid->visualRect(m_index);
            return QRect(m_grid->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        case Kind::ColumnHeader: {
            QHeaderView *h = m_grid->horizontalHeader();
            return QRect(h->mapToGlobal(QPoint(h->sectionViewportPosition(m_section), 0)),
                         QSize(h->sectionSize(m_section), h->height()));
        }
        case Kind::RowHeader: {
            QHeaderView *h = m_grid->verticalHeader();
            return QRect(h->mapToGlobal(QPoint(0, h->sectionViewportPosition(m_section))),
                         QSize(h->width(), h->sectionSize(m_section)));
        }
        case Kind::Corner:
            return QRect(m_grid->mapToGlobal(QPoint(0, 0)),
                         QSize(m_grid->verticalHeader()->width(), m_grid->horizontalHeader()->height()));
        }
        return {};
    }

    QAccessible::Role role() const override
    {
        switch (m_kind) {
        case Kind::Cell: return QAccessible::Cell;
        case Kind::ColumnHeader: return QAccessible::ColumnHeader;
        case Kind::RowHeader: return QAccessible::RowHeader;
        case Kind::Corner: return QAccessible::Pane;
        }
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        if (m_kind != Kind::Cell)
            return s;
        const QRect visible = m_grid->viewport()->rect();
        if (m_grid->isColumnHidden(m_index.column()) || m_grid->isRowHidden(m_index.row())
            || !visible.intersects(m_grid->visualRect(m_index)))
            s.invisible = true;
        const Qt::ItemFlags f = m_index.flags();
        s.selectable = (f & Qt::ItemIsSelectable) != 0;
        s.selected = isSelected();
        s.focusable = true;
        s.focused = m_grid->hasFocus() && m_index == m_grid->currentIndex();
        s.editable = (f & Qt::ItemIsEditable) != 0;
        if (f & Qt::ItemIsUserCheckable) {
            s.checkable = true;
            s.checked = m_index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface && m_kind == Kind::Cell)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        return isValid() && m_grid->selectionModel() && m_grid->selectionModel()->isSelected(m_index);
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        return cellsOf(isValid() ? m_index.column() + 1 : -1);
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        if (!isValid())
            return {};
        auto *table = dynamic_cast<SpreadGridAccessible *>(parent());
        return table ? cellsOf(table->logicalIndex(m_index.row(), -1)) : QList<QAccessibleInterface *>{};
    }
    int columnIndex() const override { return m_index.column(); }
    int rowIndex() const override { return m_index.row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    Kind kind() const { return m_kind; }
    int row() const
    {
        return m_kind == Kind::Cell ? m_index.row() : (m_kind == Kind::RowHeader ? m_section : -1);
    }
    int column() const
    {
        return m_kind == Kind::Cell ? m_index.column() : (m_kind == Kind::ColumnHeader ? m_section : -1);
    }

private:
    QList<QAccessibleInterface *> cellsOf(int logical) const
    {
        if (!isValid() || logical < 0)
            return {};
        QAccessibleInterface *p = parent();
        QAccessibleInterface *c = p ? p->child(logical) : nullptr;
        return c ? QList<QAccessibleInterface *>{c} : QList<QAccessibleInterface *>{};
    }

    QPointer<SpreadGrid> m_grid;
    Kind m_kind;
    QPersistentModelIndex m_index;
    int m_section;
};

QAccessibleInterface *spreadGridFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("SpreadGrid"))
        if (auto *grid = qobject_cast<SpreadGrid *>(object))
            return new SpreadGridAccessible(grid);
    return nullptr;
}

} // namespace

SpreadGridAccessible::SpreadGridAccessible(SpreadGrid *grid)
    : QAccessibleWidget(grid, QAccessible::Table)
{}

SpreadGridAccessible::~SpreadGridAccessible()
{
    dropCells();
}

void SpreadGridAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(spreadGridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

SpreadGrid *SpreadGridAccessible::grid() const
{
    return static_cast<SpreadGrid *>(widget());
}

void *SpreadGridAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::Role SpreadGridAccessible::role() const
{
    return QAccessible::Table;
}

int SpreadGridAccessible::logicalIndex(int row, int column) const
{
    // As Qt numbers the children of a table view: one leading row of column headers and one
    // leading column of row headers.
    return (row + 1) * (columnCount() + 1) + column + 1;
}

int SpreadGridAccessible::childCount() const
{
    return (rowCount() + 1) * (columnCount() + 1);
}

QAccessibleInterface *SpreadGridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto it = m_cells.constFind(index); it != m_cells.constEnd()) {
        if (QAccessibleInterface *iface = QAccessible::accessibleInterface(*it))
            return iface;
        m_cells.erase(it);
        m_order.removeOne(index);
    }
    const int columns = columnCount() + 1;
    const int row = index / columns - 1, column = index % columns - 1;
    using Kind = SpreadCellAccessible::Kind;
    const Kind kind = row < 0 ? (column < 0 ? Kind::Corner : Kind::ColumnHeader)
                              : (column < 0 ? Kind::RowHeader : Kind::Cell);
    auto *iface = new SpreadCellAccessible(grid(), kind, row, column);
    m_cells.insert(index, QAccessible::registerAccessibleInterface(iface));
    m_order.append(index);
    if (m_cells.size() > kCellObjects)
        trimLater();
    return iface;
}

int SpreadGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Only the cell objects made here have no QObject and this table as their parent.
    if (!child || child->object() || child->parent() != this)
        return -1;
    const auto *cell = static_cast<const SpreadCellAccessible *>(child);
    switch (cell->kind()) {
    case SpreadCellAccessible::Kind::Corner: return 0;
    case SpreadCellAccessible::Kind::ColumnHeader: return cell->column() + 1;
    case SpreadCellAccessible::Kind::RowHeader: return logicalIndex(cell->row(), -1);
    case SpreadCellAccessible::Kind::Cell: return logicalIndex(cell->row(), cell->column());
    }
    return -1;
}

QAccessibleInterface *SpreadGridAccessible::childAt(int x, int y) const
{
    SpreadGrid *g = grid();
    const QModelIndex index = g->indexAt(g->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? child(logicalIndex(index.row(), index.column())) : nullptr;
}

QAccessibleInterface *SpreadGridAccessible::focusChild() const
{
    const QModelIndex index = grid()->currentIndex();
    return index.isValid() ? child(logicalIndex(index.row(), index.column())) : nullptr;
}

void SpreadGridAccessible::trimLater() const
{
    // A request may hold several of the objects it asked for: the oldest go after it.
    if (m_trimPosted)
        return;
    m_trimPosted = true;
    QPointer<SpreadGrid> g = grid();
    QMetaObject::invokeMethod(
        g.data(),
        [g] {
            if (auto *self = dynamic_cast<SpreadGridAccessible *>(QAccessible::queryAccessibleInterface(g)))
                self->trim();
        },
        Qt::QueuedConnection);
}

void SpreadGridAccessible::trim() const
{
    m_trimPosted = false;
    while (m_cells.size() > kCellObjects && !m_order.isEmpty()) {
        const int oldest = m_order.takeFirst();
        if (const auto it = m_cells.constFind(oldest); it != m_cells.constEnd()) {
            const QAccessible::Id id = *it;
            m_cells.erase(it);
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

void SpreadGridAccessible::dropCells()
{
    const QHash<int, QAccessible::Id> cells = std::exchange(m_cells, {});
    m_order.clear();
    for (const QAccessible::Id id : cells)
        QAccessible::deleteAccessibleInterface(id);
}

void SpreadGridAccessible::modelChange(QAccessibleTableModelChangeEvent *event)
{
    // A change of texts leaves every cell where it was; anything else renumbers them.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        dropCells();
}

QAccessibleInterface *SpreadGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    return child(logicalIndex(row, column));
}

int SpreadGridAccessible::columnCount() const
{
    return grid()->sheet()->columnCount();
}

int SpreadGridAccessible::rowCount() const
{
    return grid()->sheet()->rowCount();
}

QString SpreadGridAccessible::columnDescription(int column) const
{
    return grid()->sheet()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString SpreadGridAccessible::rowDescription(int row) const
{
    return grid()->sheet()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
}

int SpreadGridAccessible::selectedCellCount() const
{
    return grid()->selectionModel() ? int(grid()->selectionModel()->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface *> SpreadGridAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    if (!grid()->selectionModel())
        return cells;
    const QModelIndexList selected = grid()->selectionModel()->selectedIndexes();
    for (const QModelIndex &i : selected) {
        cells.append(child(logicalIndex(i.row(), i.column())));
        if (cells.size() == kCellObjects)
            break;
    }
    return cells;
}

int SpreadGridAccessible::selectedColumnCount() const
{
    return int(selectedColumns().size());
}

int SpreadGridAccessible::selectedRowCount() const
{
    return int(selectedRows().size());
}

QList<int> SpreadGridAccessible::selectedColumns() const
{
    QList<int> l;
    if (QItemSelectionModel *s = grid()->selectionModel())
        for (const QModelIndex &i : s->selectedColumns())
            l.append(i.column());
    return l;
}

QList<int> SpreadGridAccessible::selectedRows() const
{
    QList<int> l;
    if (QItemSelectionModel *s = grid()->selectionModel())
        for (const QModelIndex &i : s->selectedRows())
            l.append(i.row());
    return l;
}

bool SpreadGridAccessible::isColumnSelected(int column) const
{
    return grid()->selectionModel() && grid()->selectionModel()->isColumnSelected(column, {});
}

bool SpreadGridAccessible::isRowSelected(int row) const
{
    return grid()->selectionModel() && grid()->selectionModel()->isRowSelected(row, {});
}

bool SpreadGridAccessible::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    grid()->selectRow(row);
    return true;
}

bool SpreadGridAccessible::selectColumn(int column)
{
    if (column < 0 || column >= columnCount())
        return false;
    grid()->selectColumn(column);
    return true;
}

bool SpreadGridAccessible::unselectRow(int row)
{
    QItemSelectionModel *s = grid()->selectionModel();
    if (!s || row < 0 || row >= rowCount())
        return false;
    s->select(grid()->sheet()->index(row, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

bool SpreadGridAccessible::unselectColumn(int column)
{
    QItemSelectionModel *s = grid()->selectionModel();
    if (!s || column < 0 || column >= columnCount())
        return false;
    s->select(grid()->sheet()->index(0, column),
              QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
    return true;
}
