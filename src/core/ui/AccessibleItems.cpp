/*
 * Qt's accessibility registry holds the item objects, while the hash here keeps only their ids. A
 * request first makes sure the right model is followed, then looks the number up, and makes and
 * registers an object only when none is found. A pointer handed out is dead after the next drop.
 */
#include "core/ui/AccessibleItems.h"

#include <QAbstractItemModel>
#include <QObject>

#include <utility>

AccessibleItems::AccessibleItems() = default;

AccessibleItems::~AccessibleItems()
{
    drop();
}

QAccessibleInterface *AccessibleItems::item(const QAbstractItemModel *model, int number,
                                            const std::function<QAccessibleInterface *()> &make)
{
    watch(model);
    // An id Qt no longer knows gives null; the item is then made anew and replaces that entry.
    if (auto it = m_items.constFind(number); it != m_items.cend())
        if (QAccessibleInterface *iface = QAccessible::accessibleInterface(*it))
            return iface;
    QAccessibleInterface *made = make();
    m_items.insert(number, QAccessible::registerAccessibleInterface(made));
    return made;
}

int AccessibleItems::numberOf(const QAccessibleInterface *item) const
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        if (QAccessible::accessibleInterface(it.value()) == item)
            return it.key();
    return -1;
}

void AccessibleItems::watch(const QAbstractItemModel *model)
{
    if (model == m_model && m_watch)
        return;
    drop();
    // Replacing the old watcher destroys it, which cuts its connections to the former model.
    m_watch = std::make_unique<QObject>();
    m_model = model;
    if (!model)
        return;
    const auto dropAll = [this] { drop(); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, m_watch.get(), dropAll);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, m_watch.get(), dropAll);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, m_watch.get(), dropAll);
    QObject::connect(model, &QAbstractItemModel::columnsInserted, m_watch.get(), dropAll);
    QObject::connect(model, &QAbstractItemModel::columnsRemoved, m_watch.get(), dropAll);
    QObject::connect(model, &QAbstractItemModel::modelReset, m_watch.get(), dropAll);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, m_watch.get(), dropAll);
}

void AccessibleItems::drop()
{
    // The hash is emptied before the first delete, so it never lists an object already deleted.
    const QHash<int, QAccessible::Id> items = std::exchange(m_items, {});
    for (const QAccessible::Id id : items)
        QAccessible::deleteAccessibleInterface(id);
}
