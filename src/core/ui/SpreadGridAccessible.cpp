#include "core/ui/SpreadGridAccessible.h"

#include "core/ui/AccessibleActions.h"
#include "core/ui/SpreadGrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QPersistentModelIndex>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

// A column's name for a screen reader: in each header row from the top, the caption shown over
// it (a caption joined over several columns or rows counts for every one it covers) and the
// column's own caption under such a join, which is never drawn. So "Puan" and "Sıra" under one
// score's name both read with that name.
QString columnName(const SpreadModel *m, int section)
{
    const int col = section + 1;
    if (col < 1 || col > m->MaxCols())
        return m->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    QStringList parts;
    const auto add = [&parts](QString t) {
        t.replace(u'\n', u' ');
        t.replace(u'\r', u' ');
        t = t.simplified();
        if (!t.isEmpty() && (parts.isEmpty() || parts.last() != t))
            parts << t;
    };
    for (int hr = 1; hr <= m->ColHeaderRows(); ++hr) {
        for (const SpreadModel::Span &sp : m->HeaderSpans()) {
            const bool covers =
                hr >= sp.row && hr < sp.row + sp.rowCount && col >= sp.col && col < sp.col + sp.colCount;
            if (covers && (sp.row != hr || sp.col != col)) {
                add(m->GetHeaderText(sp.row, sp.col));
                break;
            }
        }
        add(m->GetHeaderText(hr, col));
    }
    // A tick column often stands under an empty caption (the tick-all pictures sit there); an
    // empty list's column is known by the kind it gives its rows.
    const SpreadModel::CellType tur = m->MaxRows() > 0 ? m->GetCellType(1, col) : m->GetColumnCellType(col);
    if (parts.isEmpty() && tur == SpreadModel::CellType::Check)
        return QStringLiteral("Seç");
    return parts.join(u' ');
}

// One cell of the grid, a column or row header, or the corner button: no QObject of its own, and
// only its place, so that making and dropping many of them costs the model nothing. A tick cell's
// "Toggle" ticks and unticks it as Space and a click on its box do; a button cell's "Press"
// presses it as a click or Space does.
class SpreadCellAccessible : public QAccessibleInterface,
                             public QAccessibleTableCellInterface,
                             public QAccessibleActionInterface
{
public:
    enum class Kind { Cell, ColumnHeader, RowHeader, Corner };

    SpreadCellAccessible(SpreadGrid *grid, Kind kind, int row, int column)
        : m_grid(grid)
        , m_kind(kind)
        , m_row(row)
        , m_column(column)
    {}

    bool isValid() const override
    {
        if (!m_grid)
            return false;
        const SpreadModel *m = m_grid->sheet();
        const bool rowOk = m_row < m->rowCount();
        const bool columnOk = m_column < m->columnCount();
        switch (m_kind) {
        case Kind::Cell: return rowOk && columnOk;
        case Kind::ColumnHeader: return columnOk;
        case Kind::RowHeader: return rowOk;
        case Kind::Corner: return true;
        }
        return false;
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_grid ? QAccessible::queryAccessibleInterface(m_grid.data()) : nullptr;
    }
    // A cell being edited holds its editor (a drop-down cell's box, whose list is read under it).
    QAccessibleInterface *child(int index) const override
    {
        QWidget *editor = index == 0 ? openEditor() : nullptr;
        return editor ? QAccessible::queryAccessibleInterface(editor) : nullptr;
    }
    int childCount() const override { return openEditor() ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        QWidget *editor = openEditor();
        return editor && child && child->object() == editor ? 0 : -1;
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        const SpreadModel *m = m_grid->sheet();
        switch (m_kind) {
        case Kind::Cell: return m->data(m->index(m_row, m_column), Qt::DisplayRole).toString();
        case Kind::ColumnHeader: return columnName(m, m_column);
        case Kind::RowHeader: return m->headerData(m_row, Qt::Vertical, Qt::DisplayRole).toString();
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
            const QRect r = m_grid->visualRect(modelIndex());
            return QRect(m_grid->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        case Kind::ColumnHeader: {
            QHeaderView *h = m_grid->horizontalHeader();
            return QRect(h->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(m_column), 0)),
                         QSize(h->sectionSize(m_column), h->height()));
        }
        case Kind::RowHeader: {
            QHeaderView *h = m_grid->verticalHeader();
            return QRect(h->viewport()->mapToGlobal(QPoint(0, h->sectionViewportPosition(m_row))),
                         QSize(h->width(), h->sectionSize(m_row)));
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
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (m_kind != Kind::Cell)
            return s;
        const QModelIndex index = modelIndex();
        if (m_grid->isColumnHidden(m_column) || m_grid->isRowHidden(m_row)
            || !m_grid->viewport()->rect().intersects(m_grid->visualRect(index)))
            s.invisible = true;
        const Qt::ItemFlags f = index.flags();
        s.selectable = (f & Qt::ItemIsSelectable) != 0;
        s.selected = isSelected();
        s.focusable = true;
        s.focused = m_grid->hasFocus() && index == m_grid->currentIndex();
        s.editable = (f & Qt::ItemIsEditable) != 0;
        if (f & Qt::ItemIsUserCheckable) {
            s.checkable = true;
            s.checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        }
        if (droppable(m_grid, index)) {
            s.expandable = true;
            const auto *box = qobject_cast<const QComboBox *>(openEditor());
            s.expanded = box && box->view() && box->view()->isVisible();
        }
        return AccessibleActions::readState(m_grid, s);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface && m_kind == Kind::Cell)
            return static_cast<QAccessibleTableCellInterface *>(this);
        if (t == QAccessible::ActionInterface && m_kind == Kind::Cell)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override
    {
        if (!isValid() || m_kind != Kind::Cell
            || !AccessibleActions::itemTakesPress(m_grid, m_grid, modelIndex()))
            return {};
        if (tickable(modelIndex()))
            return {toggleAction()};
        if (pressable(m_grid, m_row, m_column))
            return {pressAction()};
        if (droppable(m_grid, modelIndex()))
            return {showMenuAction(), pressAction()};
        return {};
    }
    void doAction(const QString &action) override
    {
        if (!isValid() || m_kind != Kind::Cell)
            return;
        // Refused on a cell of a hidden row or column, which no mouse reaches (pressItem).
        const QPersistentModelIndex cell = modelIndex();
        // A drop-down cell's list opens as from a click on its arrow; its items are then read
        // and chosen under the cell's editor.
        if ((action == showMenuAction() || action == pressAction()) && droppable(m_grid, cell)) {
            AccessibleActions::pressItem(m_grid, m_grid, cell, [g = m_grid, cell] {
                if (g && droppable(g, cell))
                    g->OpenComboList(cell.row() + 1, cell.column() + 1);
            });
            return;
        }
        if (action == pressAction() && pressable(m_grid, m_row, m_column)) {
            // As the grid's delegate presses it: the window hears ButtonClicked(row, col, 0).
            AccessibleActions::pressItem(m_grid, m_grid, cell, [g = m_grid, cell] {
                if (g && pressable(g, cell.row(), cell.column()))
                    g->emitButtonClicked(cell.row() + 1, cell.column() + 1, 0);
            });
            return;
        }
        if (action != toggleAction() || !tickable(modelIndex()))
            return;
        // The model is told as the grid's delegate tells it, so the grid reports the change
        // (Change, ButtonClicked) as for the user's own tick.
        AccessibleActions::pressItem(m_grid, m_grid, cell, [g = m_grid, cell] {
            if (!g || !tickable(cell))
                return;
            const bool ticked = cell.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            g->sheet()->setData(cell, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        });
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == toggleAction() || action == pressAction())
            return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
        return {};
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override
    {
        return isValid() && m_grid->selectionModel() && m_grid->selectionModel()->isSelected(modelIndex());
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return headerCell(-1, m_column); }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return headerCell(m_row, -1); }
    int columnIndex() const override
    {
        const auto *t = isValid() ? dynamic_cast<const SpreadGridAccessible *>(parent()) : nullptr;
        return t ? t->shownColumn(m_column) : -1;
    }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

    Kind kind() const { return m_kind; }
    int row() const { return m_row; }
    int column() const { return m_column; }
    const SpreadGrid *grid() const { return m_grid.data(); }

private:
    QModelIndex modelIndex() const { return m_grid->sheet()->index(m_row, m_column); }
    // A button cell that is not locked (a locked one does nothing for a click either).
    static bool pressable(const SpreadGrid *g, int row, int column)
    {
        const SpreadModel *m = g->sheet();
        return row >= 0 && column >= 0 && row < m->rowCount() && column < m->columnCount()
               && m->GetCellType(row + 1, column + 1) == SpreadModel::CellType::Button
               && !m->GetLock(row + 1, column + 1);
    }
    static bool tickable(const QModelIndex &index)
    {
        return index.isValid() && (index.flags() & Qt::ItemIsUserCheckable);
    }
    // A combo cell whose list the user may drop and pick from.
    static bool droppable(const SpreadGrid *g, const QModelIndex &index)
    {
        return index.isValid() && (index.flags() & Qt::ItemIsEditable)
               && g->editTriggers() != QAbstractItemView::NoEditTriggers
               && g->sheet()->GetCellType(index.row() + 1, index.column() + 1)
                      == SpreadModel::CellType::Combo;
    }
    // The editor open on this cell, if any.
    QWidget *openEditor() const
    {
        return isValid() && m_kind == Kind::Cell && m_grid->openEditorIndex() == modelIndex()
                   ? m_grid->openEditor()
                   : nullptr;
    }

    // The header cell of the table (a child like any other, so the table keeps and drops it).
    QList<QAccessibleInterface *> headerCell(int row, int column) const
    {
        if (!isValid())
            return {};
        auto *t = dynamic_cast<SpreadGridAccessible *>(parent());
        const int index = t ? t->logicalIndex(row, column) : -1;
        QAccessibleInterface *h = index >= 0 ? t->child(index) : nullptr;
        return h ? QList<QAccessibleInterface *>{h} : QList<QAccessibleInterface *>{};
    }

    QPointer<SpreadGrid> m_grid;
    Kind m_kind;
    int m_row;    // -1 for a column header and the corner
    int m_column; // model column; -1 for a row header and the corner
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
    , m_watch(std::make_unique<QObject>())
{
    grid->readerAttached();
    // A change of texts leaves every cell where it was; anything else renumbers them.
    const SpreadModel *m = grid->sheet();
    const QObject *w = m_watch.get();
    const auto drop = [this] { dropCells(); };
    const auto renumber = [this] {
        refreshColumns();
        dropCells();
    };
    QObject::connect(m, &QAbstractItemModel::rowsInserted, w, drop);
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, w, drop);
    QObject::connect(m, &QAbstractItemModel::rowsMoved, w, drop);
    QObject::connect(m, &QAbstractItemModel::columnsInserted, w, renumber);
    QObject::connect(m, &QAbstractItemModel::columnsRemoved, w, renumber);
    QObject::connect(m, &QAbstractItemModel::columnsMoved, w, renumber);
    QObject::connect(m, &QAbstractItemModel::modelReset, w, renumber);
    QObject::connect(m, &QAbstractItemModel::layoutChanged, w, renumber);
    // Hiding or showing a column renumbers the cells; widths, colours and the like do not.
    QObject::connect(m, &SpreadModel::LayoutSettingsChanged, w, [this] {
        if (refreshColumns())
            dropCells();
    });
    refreshColumns();
}

bool SpreadGridAccessible::refreshColumns()
{
    const SpreadModel *m = grid()->sheet();
    QList<int> shown;
    QList<int> place(m->columnCount(), -1);
    for (int c = 0; c < m->columnCount(); ++c) {
        if (!m->GetColHidden(c + 1)) {
            place[c] = int(shown.size());
            shown.append(c);
        }
    }
    if (shown == m_shown && place.size() == m_place.size())
        return false;
    m_shown = std::move(shown);
    m_place = std::move(place);
    return true;
}

int SpreadGridAccessible::shownColumn(int modelColumn) const
{
    return modelColumn >= 0 && modelColumn < m_place.size() ? m_place.at(modelColumn) : -1;
}

int SpreadGridAccessible::modelColumn(int shownColumn) const
{
    return shownColumn >= 0 && shownColumn < m_shown.size() ? m_shown.at(shownColumn) : -1;
}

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

QAccessibleInterface *SpreadGridAccessible::cellOfEditor(const QWidget *editor)
{
    // A cell's editor sits on the grid's viewport.
    const QWidget *viewport = editor ? editor->parentWidget() : nullptr;
    auto *grid = qobject_cast<SpreadGrid *>(viewport ? viewport->parentWidget() : nullptr);
    if (!grid || grid->viewport() != viewport || grid->openEditor() != editor)
        return nullptr;
    auto *table = dynamic_cast<SpreadGridAccessible *>(QAccessible::queryAccessibleInterface(grid));
    const QModelIndex cell = grid->openEditorIndex();
    const int child = table ? table->logicalIndex(cell.row(), cell.column()) : -1;
    return child >= 0 ? table->child(child) : nullptr;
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

QAccessible::State SpreadGridAccessible::state() const
{
    return AccessibleActions::readState(grid(), QAccessibleWidget::state());
}

QStringList SpreadGridAccessible::actionNames() const
{
    return AccessibleActions::readActions(grid(), QAccessibleWidget::actionNames());
}

QAccessible::Role SpreadGridAccessible::role() const
{
    return QAccessible::Table;
}

int SpreadGridAccessible::logicalIndex(int row, int column) const
{
    // As Qt numbers the children of a table view: one leading row of column headers and one
    // leading column of row headers; the columns counted are the shown ones.
    const int shown = column < 0 ? -1 : shownColumn(column);
    if ((column >= 0 && shown < 0) || !exposed())
        return -1;
    return (row + 1) * (columnCount() + 1) + shown + 1;
}

bool SpreadGridAccessible::exposed() const
{
    // Hidden by the window's own hand: the window itself may be hidden or not shown yet.
    for (const QWidget *w = grid(); w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden())
            return false;
    return true;
}

int SpreadGridAccessible::childCount() const
{
    return exposed() ? (rowCount() + 1) * (columnCount() + 1) : 0;
}

QAccessibleInterface *SpreadGridAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto it = m_cells.constFind(index); it != m_cells.constEnd()) {
        if (QAccessibleInterface *iface = QAccessible::accessibleInterface(*it))
            return iface;
        m_cells.erase(it);
    }
    const int columns = columnCount() + 1;
    const int row = index / columns - 1, column = modelColumn(index % columns - 1);
    using Kind = SpreadCellAccessible::Kind;
    const bool headerColumn = index % columns == 0;
    const Kind kind = row < 0 ? (headerColumn ? Kind::Corner : Kind::ColumnHeader)
                              : (headerColumn ? Kind::RowHeader : Kind::Cell);
    auto *iface = new SpreadCellAccessible(grid(), kind, row, column);
    m_cells.insert(index, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

int SpreadGridAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    // Only the cell objects made here have no QObject and this table as their parent.
    if (!child || child->object() || child->parent() != this)
        return -1;
    const auto *cell = static_cast<const SpreadCellAccessible *>(child);
    if (!cell->isValid())
        return -1;
    return logicalIndex(cell->row(), cell->column());
}

QAccessibleInterface *SpreadGridAccessible::childAt(int x, int y) const
{
    SpreadGrid *g = grid();
    const QModelIndex index = g->indexAt(g->viewport()->mapFromGlobal(QPoint(x, y)));
    const int i = index.isValid() ? logicalIndex(index.row(), index.column()) : -1;
    return i >= 0 ? child(i) : nullptr;
}

QAccessibleInterface *SpreadGridAccessible::focusChild() const
{
    const QModelIndex index = grid()->currentIndex();
    const int i = index.isValid() ? logicalIndex(index.row(), index.column()) : -1;
    return i >= 0 ? child(i) : nullptr;
}

void SpreadGridAccessible::dropCells()
{
    const QHash<int, QAccessible::Id> cells = std::exchange(m_cells, {});
    for (const QAccessible::Id id : cells)
        QAccessible::deleteAccessibleInterface(id);
}

void SpreadGridAccessible::modelChange(QAccessibleTableModelChangeEvent *)
{
    // The model's own signals drop the cells (see the constructor).
}

QAccessibleInterface *SpreadGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    return child(logicalIndex(row, modelColumn(column)));
}

int SpreadGridAccessible::columnCount() const
{
    return exposed() ? int(m_shown.size()) : 0;
}

int SpreadGridAccessible::rowCount() const
{
    return exposed() ? grid()->sheet()->rowCount() : 0;
}

QString SpreadGridAccessible::columnDescription(int column) const
{
    return columnName(grid()->sheet(), modelColumn(column));
}

QString SpreadGridAccessible::rowDescription(int row) const
{
    return grid()->sheet()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
}

int SpreadGridAccessible::selectedCellCount() const
{
    if (!grid()->selectionModel())
        return 0;
    const QModelIndexList selected = grid()->selectionModel()->selectedIndexes();
    return int(std::count_if(selected.cbegin(), selected.cend(),
                             [this](const QModelIndex &i) { return shownColumn(i.column()) >= 0; }));
}

QList<QAccessibleInterface *> SpreadGridAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    if (!grid()->selectionModel())
        return cells;
    const QModelIndexList selected = grid()->selectionModel()->selectedIndexes();
    for (const QModelIndex &i : selected) {
        if (const int index = logicalIndex(i.row(), i.column()); index >= 0)
            cells.append(child(index));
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
    // A grid that selects rows holds no selected column, though its one row, selected, covers
    // every column.
    if (grid()->selectionBehavior() == QAbstractItemView::SelectRows)
        return l;
    if (QItemSelectionModel *s = grid()->selectionModel())
        for (const QModelIndex &i : s->selectedColumns())
            if (shownColumn(i.column()) >= 0)
                l.append(shownColumn(i.column()));
    return l;
}

// A grid that selects one cell at a time (or none) never holds a whole row: the row a reader
// selected there (its current cell moved to it) is read back as the row of its selected cell.
static bool tekHucreSecer(const SpreadGrid *g)
{
    const QAbstractItemView::SelectionMode kip = g->selectionMode();
    return g->selectionBehavior() == QAbstractItemView::SelectItems
           && (kip == QAbstractItemView::SingleSelection || kip == QAbstractItemView::NoSelection);
}

QList<int> SpreadGridAccessible::selectedRows() const
{
    QList<int> l;
    QItemSelectionModel *s = grid()->selectionModel();
    if (!s)
        return l;
    if (tekHucreSecer(grid())) {
        for (const QModelIndex &i : s->selectedIndexes())
            if (shownColumn(i.column()) >= 0 && !l.contains(i.row()))
                l.append(i.row());
        std::sort(l.begin(), l.end());
        return l;
    }
    for (const QModelIndex &i : s->selectedRows())
        l.append(i.row());
    return l;
}

bool SpreadGridAccessible::isColumnSelected(int column) const
{
    return grid()->selectionModel() && column >= 0 && column < columnCount()
           && grid()->selectionBehavior() != QAbstractItemView::SelectRows
           && grid()->selectionModel()->isColumnSelected(modelColumn(column), {});
}

bool SpreadGridAccessible::isRowSelected(int row) const
{
    QItemSelectionModel *s = grid()->selectionModel();
    if (!s || row < 0 || row >= rowCount())
        return false;
    if (tekHucreSecer(grid()))
        return s->rowIntersectsSelection(row, {}) && selectedRows().contains(row);
    return s->isRowSelected(row, {});
}

// A reader's selection of a row or column is a press like any other (AccessibleActions): after
// the reader's call, never under a waiting dialog or on a disabled grid; a row only while it is
// shown (the table's columns are the shown ones). True when it is taken, false when it is refused
// or would select nothing (a row of a grid that selects columns, a column of a grid that selects
// rows or single cells).
bool SpreadGridAccessible::selectRow(int row)
{
    return selectRowPress(row, true);
}

bool SpreadGridAccessible::selectColumn(int column)
{
    return selectColumnPress(column, true);
}

bool SpreadGridAccessible::unselectRow(int row)
{
    return selectRowPress(row, false);
}

bool SpreadGridAccessible::unselectColumn(int column)
{
    return selectColumnPress(column, false);
}

bool SpreadGridAccessible::selectRowPress(int row, bool select)
{
    SpreadGrid *g = grid();
    if (row < 0 || row >= rowCount() || columnCount() == 0 || (!select && !g->selectionModel()))
        return false;
    const QAbstractItemView::SelectionBehavior secim = g->selectionBehavior();
    if (secim == QAbstractItemView::SelectColumns)
        return false;
    // A grid that selects one cell at a time (or none) holds no selected row: the reader's row
    // selection moves its current cell to the row, as a click in that row's cell would, keeping
    // the column it stands in; the row reads back as selected through that cell.
    if (select && tekHucreSecer(g)) {
        const QModelIndex guncel = g->currentIndex();
        const int sutun =
            guncel.isValid() && shownColumn(guncel.column()) >= 0 ? guncel.column() : modelColumn(0);
        const QPersistentModelIndex hucre = g->sheet()->index(row, sutun);
        return AccessibleActions::pressItem(g, g, hucre, [g = QPointer<SpreadGrid>(g), hucre] {
            if (g)
                g->setCurrentIndex(hucre);
        });
    }
    const QPersistentModelIndex first = g->sheet()->index(row, modelColumn(0));
    return AccessibleActions::pressItem(g, g, first, [g = QPointer<SpreadGrid>(g), first, select] {
        if (!g)
            return;
        if (select)
            g->selectRow(first.row());
        else if (QItemSelectionModel *s = g->selectionModel())
            s->select(first, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    });
}

bool SpreadGridAccessible::selectColumnPress(int column, bool select)
{
    SpreadGrid *g = grid();
    if (column < 0 || column >= columnCount() || (!select && !g->selectionModel()))
        return false;
    // A grid that selects rows, or one cell at a time, selects no column: the selection would
    // select nothing, and is refused rather than answered as done.
    if (select && (g->selectionBehavior() == QAbstractItemView::SelectRows || tekHucreSecer(g)))
        return false;
    return AccessibleActions::press(g, [g = QPointer<SpreadGrid>(g), c = modelColumn(column), select] {
        if (!g || c >= g->sheet()->columnCount())
            return;
        if (select)
            g->selectColumn(c);
        else if (QItemSelectionModel *s = g->selectionModel())
            s->select(g->sheet()->index(0, c), QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
    });
}
