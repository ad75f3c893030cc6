#include "core/ui/Forms.h"

#include "core/ui/WindowPlacement.h"

#include <QHash>

namespace Forms {

namespace {

QHash<QString, Factory> &factories()
{
    static QHash<QString, Factory> f;
    return f;
}

QHash<QString, QPointer<QWidget>> &openWindows()
{
    static QHash<QString, QPointer<QWidget>> w;
    return w;
}

} // namespace

void add(const QString &name, Factory factory)
{
    factories().insert(name, std::move(factory));
}

bool isRegistered(const QString &name)
{
    return factories().contains(name);
}

QWidget *find(const QString &name)
{
    const QPointer<QWidget> w = openWindows().value(name);
    return w.isNull() ? nullptr : w.data();
}

QWidget *create(const QString &name, QWidget *owner)
{
    const auto it = factories().constFind(name);
    if (it == factories().constEnd())
        return nullptr;
    QWidget *w = (*it)(owner);
    if (w && !w->isWindow())
        w->setWindowFlag(Qt::Window, true);
    return w;
}

QWidget *show(const QString &name, QWidget *owner)
{
    if (QWidget *open = find(name)) {
        // Already open: bring it forward as it is, without loading it again.
        if (open->isMinimized())
            open->showNormal();
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    QWidget *w = create(name, owner);
    if (!w)
        return nullptr;
    // A closed window is gone; the next opening loads it afresh.
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    openWindows().insert(name, w);
    placeOnScreen(w);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

bool closeOpenWindows()
{
    bool allClosed = true;
    const auto names = openWindows().keys();
    for (const QString &name : names) {
        const QPointer<QWidget> w = openWindows().value(name);
        if (w.isNull()) {
            openWindows().remove(name);
            continue;
        }
        if (!w->close() || w->isVisible()) {
            allClosed = false;
            continue;
        }
        openWindows().remove(name);
        // Gone now rather than at the next turn of the event loop: the databases it held are
        // closed before the caller goes on.
        delete w.data();
    }
    return allClosed;
}

void closeAll()
{
    const auto windows = openWindows().values();
    openWindows().clear();
    for (const QPointer<QWidget> &w : windows) {
        if (!w.isNull()) {
            w->close();
            delete w.data();
        }
    }
}

void clearRegistrations()
{
    factories().clear();
}

} // namespace Forms
