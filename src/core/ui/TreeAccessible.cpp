/*
 * Gives a screen reader its own view of a tree, in which items can be opened, closed and pressed.
 * The factory wraps a view in TreeViewAccessible, which walks the shown rows, turns a child number
 * into a row and column and makes a TreeItemAccessible for it; numara() goes the other way, from
 * index to number. Items hold guarded references to view and model, so one that outlives its row
 * reports itself invalid.
 */
#include "core/ui/TreeAccessible.h"

#include "core/ui/AccessibleActions.h"
#include "core/ui/AccessibleItems.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

// An item of the tree (or, with an invalid index, the column header `column`).
class TreeItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // Whether this is a header is fixed here, so an item whose row is later removed turns invalid
    // instead of passing for a column header.
    TreeItemAccessible(QTreeView *view, const QModelIndex &index, int column)
        : m_view(view)
        , m_index(index)
        , m_column(column)
        , m_header(!index.isValid())
    {}

    bool isValid() const override
    {
        if (!m_view || !m_view->model())
            return false;
        return m_header ? m_column < m_view->model()->columnCount() : m_index.isValid();
    }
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

    QAccessible::Role role() const override
    {
        return m_header ? QAccessible::ColumnHeader : QAccessible::TreeItem;
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return {};
        if (m_header)
            return m_view->model()->headerData(m_column, Qt::Horizontal, Qt::DisplayRole).toString();
        const QVariant okunan = m_index.data(Qt::AccessibleTextRole);
        return okunan.isValid() ? okunan.toString() : m_index.data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        if (m_header) {
            const QHeaderView *h = m_view->header();
            if (h->isHidden())
                return {};
            return QRect(h->viewport()->mapToGlobal(QPoint(h->sectionViewportPosition(m_column), 0)),
                         QSize(h->sectionSize(m_column), h->height()));
        }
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
        if (m_header) {
            s.invisible = m_view->header()->isHidden();
            return s;
        }
        const QModelIndex i = m_index;
        // An item scrolled out of the viewport, or under a closed parent, counts as invisible
        // though it is still valid.
        if (!m_view->isVisible() || !m_view->viewport()->rect().intersects(m_view->visualRect(i)))
            s.invisible = true;
        const Qt::ItemFlags f = i.flags();
        s.disabled = !(f & Qt::ItemIsEnabled);
        s.selectable = (f & Qt::ItemIsSelectable) != 0;
        s.selected = m_view->selectionModel() && m_view->selectionModel()->isSelected(i);
        s.focusable = true;
        s.focused = m_view->hasFocus() && m_view->currentIndex() == i;
        if (grup()) {
            s.expandable = true;
            s.expanded = m_view->isExpanded(i);
            s.collapsed = !s.expanded;
        }
        return AccessibleActions::readState(m_view, s);
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters: the action interface is the second base, at another address than the
        // first, and the caller gets a bare void pointer.
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    // A group opens and closes; any other item is pressed.
    QStringList actionNames() const override
    {
        if (!isValid() || m_header || !AccessibleActions::itemTakesPress(m_view, m_view, m_index))
            return {};
        return {grup() ? toggleAction() : pressAction()};
    }
    void doAction(const QString &action) override
    {
        // actionNames() gives at most one name, so a toggle reaches only a group and a press only
        // an item without children.
        if (!actionNames().contains(action))
            return;
        // The closures hold these copies and not this item: opening or closing a group drops the
        // item objects, and the view or row may be gone when they run.
        QPointer<QTreeView> view = m_view.data();
        const QPersistentModelIndex index = m_index;
        if (action == toggleAction()) {
            AccessibleActions::pressItem(view, view, index, [view, index] {
                if (view)
                    view->setExpanded(index, !view->isExpanded(index));
            });
            return;
        }
        AccessibleActions::pressItem(view, view, index, [view, index] {
            if (!view)
                return;
            // Enter acts on the view's current item, so the pressed one has to become current
            // before the key is sent.
            view->setCurrentIndex(index);
            QKeyEvent basildi(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &basildi);
            // What the key press sets off may destroy the view, hence the second test before the
            // release.
            if (view) {
                QKeyEvent birakildi(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(view, &birakildi);
            }
        });
    }
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction())
            return {QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)};
        return {};
    }

private:
    // Needs a live view and model: call it only after isValid().
    bool grup() const { return !m_header && m_view->model()->hasChildren(m_index); }

    QPointer<QTreeView> m_view;
    QPersistentModelIndex m_index;
    int m_column;
    bool m_header;
};

// Numbers the cells row by row, the header row first: (shown row + 1) * columns + column, with
// shown rows counted from 0. A number holds only until rows open, close, come or go.
class TreeViewAccessible : public QAccessibleWidget
{
public:
    explicit TreeViewAccessible(QTreeView *view)
        : QAccessibleWidget(view, QAccessible::Tree)
    {
        // An item opened or closed numbers the rows under it anew.
        const auto drop = [this] { m_items.drop(); };
        // This class is no QObject, so m_views stands in as the context: destroying it ends both
        // connections, and drop never runs on a dead object.
        QObject::connect(view, &QTreeView::expanded, m_views.get(), drop);
        QObject::connect(view, &QTreeView::collapsed, m_views.get(), drop);
        m_items.watch(view->model());
    }

    QTreeView *view() const { return static_cast<QTreeView *>(widget()); }

    QAccessible::State state() const override
    {
        return AccessibleActions::readState(view(), QAccessibleWidget::state());
    }
    QStringList actionNames() const override
    {
        return AccessibleActions::readActions(view(), QAccessibleWidget::actionNames());
    }

    int childCount() const override
    {
        const QAbstractItemModel *m = view()->model();
        return m ? int(rows().size() + 1) * m->columnCount() : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        const QAbstractItemModel *m = view()->model();
        // A model without columns has no children, so this test also keeps the divisions below
        // from dividing by zero.
        if (!m || index < 0 || index >= childCount())
            return nullptr;
        return m_items.item(m, index, [&]() -> QAccessibleInterface * {
            const int columns = m->columnCount();
            // With three columns, number 7 gives row 7 / 3 - 1 = 1 and column 7 % 3 = 1; numbers 0
            // to 2 give row -1, the header.
            const int row = index / columns - 1;
            const int column = index % columns;
            QModelIndex i;
            if (row >= 0) {
                const QModelIndex first = rows().at(row);
                i = first.siblingAtColumn(column);
            }
            // For the header row i is still invalid, which the constructor takes as a column
            // header.
            return new TreeItemAccessible(view(), i, column);
        });
    }
    int indexOfChild(const QAccessibleInterface *c) const override { return m_items.numberOf(c); }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const QPoint p = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex i = view()->indexAt(p);
        return i.isValid() ? child(numara(i)) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex i = view()->currentIndex();
        return view()->hasFocus() && i.isValid() ? child(numara(i)) : nullptr;
    }

private:
    // The shown rows in the order they are drawn: an open item's rows under it.
    QList<QModelIndex> rows() const
    {
        // Walked afresh at each call. A model must be there: childCount() and child() test for it,
        // and numara() is given valid indexes only.
        QList<QModelIndex> l;
        const QAbstractItemModel *m = view()->model();
        const std::function<void(const QModelIndex &)> ekle = [&](const QModelIndex &ust) {
            for (int r = 0; r < m->rowCount(ust); ++r) {
                if (view()->isRowHidden(r, ust))
                    continue;
                const QModelIndex i = m->index(r, 0, ust);
                l.append(i);
                // Depth first: A open over B and C, then D, gives A, B, C, D.
                if (view()->isExpanded(i))
                    ekle(i);
            }
        };
        ekle(view()->rootIndex());
        return l;
    }
    int numara(const QModelIndex &i) const
    {
        // rows() holds column 0 only, so the search uses that sibling. With three columns, shown
        // row 1 and column 2 give (1 + 1) * 3 + 2 = 8; an item not shown gives -1.
        const int row = int(rows().indexOf(i.siblingAtColumn(0)));
        return row < 0 ? -1 : (row + 1) * view()->model()->columnCount() + i.column();
    }

    mutable AccessibleItems m_items;
    // Declared after m_items, so it is destroyed first and the connections end while m_items still
    // exists.
    std::unique_ptr<QObject> m_views = std::make_unique<QObject>(); // holds the connections to the view
};

// Qt asks with the object's class name and then those of its base classes, so a class derived from
// QTreeView can arrive here too. Null leaves the object to other factories.
QAccessibleInterface *treeFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QTreeView"))
        if (auto *view = qobject_cast<QTreeView *>(object))
            return new TreeViewAccessible(view);
    return nullptr;
}

} // namespace

namespace TreeAccessible {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(treeFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace TreeAccessible
