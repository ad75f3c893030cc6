#include "core/ui/Forms.h"

#include "core/DbFailure.h"
#include "core/RunPacing.h"
#include "core/ui/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QTimer>

namespace Forms {

namespace {

// A window of the register is deleted when it closes. While a dialog or message box it opened
// waits for the user, the code that opened it still runs inside the window (a screen reader can
// still press the window's exit): the window does not close then, and the waiting box comes
// forward. A dialog's own end (accept, reject) closes it all the same; it is then deleted only
// once that code is done, never from under it.
class KapanisBekcisi : public QObject
{
public:
    explicit KapanisBekcisi(QWidget *pencere)
        : QObject(pencere)
        , m_pencere(pencere)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_pencere
            || (event->type() != QEvent::Close && event->type() != QEvent::DeferredDelete))
            return false;
        QWidget *bekleyen = kendiBekleyeni();
        if (!bekleyen)
            return false;
        if (event->type() == QEvent::Close) {
            event->ignore();
            bekleyen->raise();
            bekleyen->activateWindow();
            return true;
        }
        // Deleted later, when the window is still closed then.
        QTimer::singleShot(100, m_pencere, [p = m_pencere] {
            if (!p->isVisible())
                p->deleteLater();
        });
        return true;
    }

private:
    // The dialog or box of this window that waits for the user, if any.
    QWidget *kendiBekleyeni() const
    {
        QWidget *bekleyen = QApplication::activeModalWidget();
        if (!bekleyen || bekleyen == m_pencere)
            return nullptr;
        for (QWidget *w = bekleyen->parentWidget(); w; w = w->parentWidget()) {
            if (w == m_pencere)
                return bekleyen;
        }
        return nullptr;
    }

    QWidget *m_pencere;
};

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
    // A window whose opening named a failure of a database it reads (busy, damaged, not to be
    // opened) could not read what it shows: its box said so, and it does not stay open with
    // empty lists as if the exam held nothing.
    const quint64 adlandirilan = DbFailure::namedCount();
    QWidget *w = create(name, owner);
    if (!w)
        return nullptr;
    if (DbFailure::namedCount() != adlandirilan) {
        delete w;
        return nullptr;
    }
    // A closed window is gone; the next opening loads it afresh.
    w->setAttribute(Qt::WA_DeleteOnClose, true);
    w->installEventFilter(new KapanisBekcisi(w));
    openWindows().insert(name, w);
    placeOnScreen(w);
    w->show();
    if (DbFailure::namedCount() != adlandirilan) {
        w->close();
        return nullptr;
    }
    w->raise();
    w->activateWindow();
    return w;
}

void loadWhenShown(QWidget *window, std::function<void()> load)
{
    QTimer::singleShot(0, window, [window, load = std::move(load)] {
        RunPacing::outsideRun(window, [window, load] {
            const quint64 adlandirilan = DbFailure::namedCount();
            load();
            if (DbFailure::namedCount() != adlandirilan)
                window->close();
        });
    });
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
