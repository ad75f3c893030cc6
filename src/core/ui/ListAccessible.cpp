#include "core/ui/ListAccessible.h"

#include "core/ui/AccessibleActions.h"
#include "core/ui/AccessibleItems.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPointer>

#include <algorithm>

namespace {

// The combo box whose drop-down list `view` is: the list sits in the popup frame the box owns
// (and in the box itself while the frame is being made).
QComboBox *comboOf(const QListView *view)
{
    QObject *p = view ? view->parent() : nullptr;
    if (p && p->inherits("QComboBoxPrivateContainer"))
        p = p->parent();
    return qobject_cast<QComboBox *>(p);
}

QModelIndex rowIndex(const QListView *view, int row)
{
    const QAbstractItemModel *m = view->model();
    return m ? m->index(row, view->modelColumn(), view->rootIndex()) : QModelIndex();
}

// The box takes the item as a choice with the mouse gives it: its list closes, the item becomes
// current and the box reports it chosen, also when it was current already. The press is the
// box's, on an item its list shows.
bool choose(QListView *view, const QPersistentModelIndex &index)
{
    QComboBox *box = comboOf(view);
    if (!box)
        return false;
    const auto chosen = [b = QPointer<QComboBox>(box), v = QPointer<QListView>(view), index] {
        if (!b || !v || b->view() != v)
            return;
        const int row = index.row();
        b->hidePopup();
        if (row != b->currentIndex())
            b->setCurrentIndex(row);
        else if (QLineEdit *e = b->lineEdit())
            e->setText(b->itemText(row));
        emit b->activated(row);
        emit b->textActivated(b->itemText(row));
    };
    return AccessibleActions::pressItem(box, view, index, chosen);
}

// An item shows a box to tick when it can be ticked and has a tick state (a list widget's items
// can all be ticked, and show a box once given a state).
bool tickable(const QModelIndex &index)
{
    return (index.flags() & Qt::ItemIsUserCheckable) && index.data(Qt::CheckStateRole).isValid();
}

// Ticks or unticks the item as Space does on it: the next state (of three for an item that has
// a middle one), told to the model.
void tick(QListView *view, const QPersistentModelIndex &index)
{
    AccessibleActions::pressItem(view, view, index, [v = QPointer<QListView>(view), index] {
        if (!v || !tickable(index))
            return;
        const Qt::ItemFlags f = index.flags();
        const auto state = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
        const Qt::CheckState next = (f & Qt::ItemIsUserTristate) ? Qt::CheckState((state + 1) % 3)
                                    : state == Qt::Checked       ? Qt::Unchecked
                                                                 : Qt::Checked;
        v->model()->setData(index, next, Qt::CheckStateRole);
    });
}

// The view lets a row be selected (or unselected).
bool selectable(const QListView *view, bool select)
{
    return view->selectionModel() && (!select || view->selectionMode() != QAbstractItemView::NoSelection);
}

// Selects or unselects the row, as Qt's reading of a list does; a press like any other (false when
// it is refused now).
bool selectItemRow(QListView *view, const QPersistentModelIndex &index, bool select)
{
    if (!selectable(view, select))
        return false;
    return AccessibleActions::pressItem(view, view, index, [v = QPointer<QListView>(view), index, select] {
        if (!v || !selectable(v, select))
            return;
        QItemSelectionModel *s = v->selectionModel();
        if (!select) {
            s->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
            return;
        }
        if (v->selectionMode() == QAbstractItemView::SingleSelection)
            v->clearSelection();
        s->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    });
}

class ListItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ListItemAccessible(QListView *view, const QModelIndex &index)
        : m_view(view)
        , m_index(index)
    {}

    bool isValid() const override { return m_view && m_view->model() && m_index.isValid(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            const QVariant okunan = m_index.data(Qt::AccessibleTextRole);
            return okunan.isValid() ? okunan.toString() : m_index.data(Qt::DisplayRole).toString();
        }
        case QAccessible::Description: return m_index.data(Qt::AccessibleDescriptionRole).toString();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_view->visualRect(m_index);
        return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        // As Qt reads an item: shown when it lies within the view (also while a combo box's list
        // is closed).
        const QRect view(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
        if (!view.intersects(rect()))
            s.invisible = true;
        const Qt::ItemFlags f = m_index.flags();
        s.disabled = !(f & Qt::ItemIsEnabled);
        s.selectable = (f & Qt::ItemIsSelectable) != 0;
        s.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index);
        // A combo box's closed list holds no selection of its own: its chosen item is the box's.
        if (QComboBox *box = comboOf(m_view); box && !m_view->isVisible())
            s.selected = m_index.row() == box->currentIndex() && m_index.parent() == box->rootModelIndex();
        s.focusable = true;
        s.focused = m_view->currentIndex() == m_index;
        if (tickable(m_index)) {
            s.checkable = true;
            const int tik = m_index.data(Qt::CheckStateRole).toInt();
            s.checked = tik == Qt::Checked;
            s.checkStateMixed = tik == Qt::PartiallyChecked;
        }
        return AccessibleActions::readState(control(), s);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!isValid() || !AccessibleActions::itemTakesPress(control(), m_view, m_index))
            return {};
        if (comboOf(m_view))
            return {pressAction()};
        return {toggleAction()};
    }
    void doAction(const QString &action) override
    {
        if (!isValid())
            return;
        QListView *v = m_view.data();
        // A reader that knows Qt's list offers "Toggle" on a combo box's items too.
        if (comboOf(v)) {
            if (action == pressAction() || action == toggleAction())
                choose(v, m_index);
            return;
        }
        if (action != toggleAction())
            return;
        if (tickable(m_index)) {
            tick(v, m_index);
            return;
        }
        const bool secili = v->selectionModel() && v->selectionModel()->isSelected(m_index);
        selectItemRow(v, m_index, !secili);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // The control a press on the item is made on: a combo box's list's box, or the list.
    const QWidget *control() const
    {
        return comboOf(m_view) ? static_cast<const QWidget *>(comboOf(m_view)) : m_view.data();
    }

    QPointer<QListView> m_view;
    QPersistentModelIndex m_index;
};

class ListViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ListViewAccessible(QListView *view)
        : QAccessibleWidget(view, QAccessible::List)
    {
        m_items.watch(view->model());
    }

    QListView *view() const { return static_cast<QListView *>(widget()); }

    QAccessible::State state() const override
    {
        return AccessibleActions::readState(view(), QAccessibleWidget::state());
    }
    QStringList actionNames() const override
    {
        return AccessibleActions::readActions(view(), QAccessibleWidget::actionNames());
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // A combo box's list is read under the box, not under the popup frame that holds it.
    QAccessibleInterface *parent() const override
    {
        if (QComboBox *box = comboOf(view()))
            return QAccessible::queryAccessibleInterface(box);
        return QAccessibleWidget::parent();
    }

    int childCount() const override { return rowCount(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= rowCount())
            return nullptr;
        return m_items.item(view()->model(), index,
                            [&] { return new ListItemAccessible(view(), rowIndex(view(), index)); });
    }
    int indexOfChild(const QAccessibleInterface *c) const override { return m_items.numberOf(c); }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QModelIndex i = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return i.isValid() ? child(i.row()) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex i = view()->currentIndex();
        return view()->hasFocus() && i.isValid() ? child(i.row()) : nullptr;
    }

    // QAccessibleTableInterface: one column, a row an item.
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        return column == 0 ? child(row) : nullptr;
    }
    int selectedCellCount() const override { return selectedRowCount(); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const int row : selectedRows())
            if (QAccessibleInterface *c = child(row))
                cells.append(c);
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return view()->model() ? 1 : 0; }
    int rowCount() const override
    {
        const QAbstractItemModel *m = view()->model();
        return m ? m->rowCount(view()->rootIndex()) : 0;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        QList<int> rows;
        if (const QItemSelectionModel *s = view()->selectionModel())
            for (const QModelIndex &i : s->selectedIndexes())
                if (i.parent() == view()->rootIndex() && i.column() == view()->modelColumn())
                    rows.append(i.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override
    {
        const QItemSelectionModel *s = view()->selectionModel();
        return s && s->isSelected(rowIndex(view(), row));
    }
    // Selecting a row of a combo box's list chooses its item. Either is a press, carried out
    // after the reader's call; true when it is taken.
    bool selectRow(int row) override
    {
        const QModelIndex i = rowIndex(view(), row);
        if (comboOf(view()))
            return choose(view(), i);
        return selectItemRow(view(), i, true);
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int row) override
    {
        if (comboOf(view()))
            return false;
        return selectItemRow(view(), rowIndex(view(), row), false);
    }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override
    {
        // The model's own signals drop the items (AccessibleItems).
    }

private:
    mutable AccessibleItems m_items;
};

QAccessibleInterface *listFactory(const QString &, QObject *object)
{
    // Every list view, the combo boxes' own and the program's lists (the first class name asked
    // is the most derived one, so this reading comes before Qt's).
    if (auto *view = qobject_cast<QListView *>(object))
        return new ListViewAccessible(view);
    return nullptr;
}

} // namespace

namespace ListAccessible {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(listFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ListAccessible
