#pragma once

// The item readings a view's reading hands out to a screen reader (the tree's and the lists'):
// made on first ask, kept by their child number, and dropped together whenever the model's rows
// or columns change, for the numbers then name other items. One set per view reading.

#include <QAccessible>
#include <QHash>

#include <functional>
#include <memory>

class QAbstractItemModel;
class QObject;

class AccessibleItems
{
public:
    AccessibleItems();
    ~AccessibleItems();
    AccessibleItems(const AccessibleItems &) = delete;
    AccessibleItems &operator=(const AccessibleItems &) = delete;

    // The item numbered `number` of the view showing `model`, made by `make` when there is none.
    QAccessibleInterface *item(const QAbstractItemModel *model, int number,
                               const std::function<QAccessibleInterface *()> &make);
    // The child number of an item handed out, or -1.
    int numberOf(const QAccessibleInterface *item) const;
    // Follows `model` (dropping the items of another one): any change of its rows or columns
    // drops them.
    void watch(const QAbstractItemModel *model);
    // Drops every item (also for a change the model does not tell, such as a row opened).
    void drop();

private:
    QHash<int, QAccessible::Id> m_items; // child number -> item object
    const QAbstractItemModel *m_model = nullptr;
    std::unique_ptr<QObject> m_watch; // holds the connections to the model
};
