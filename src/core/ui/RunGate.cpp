#include "core/ui/RunGate.h"

#include "core/RunPacing.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

namespace {

constexpr char kStop[] = "korvenRunStop";

QHash<const QWidget *, std::function<bool()>> &closeStoppers()
{
    static QHash<const QWidget *, std::function<bool()>> h;
    return h;
}

// The user's own doings: what a run's turn refuses. Repaints, timers, queued calls (a screen
// reader's among them), focus and window activation are not.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: return true;
    default: return false;
    }
}

// The control a shortcut would press: an action's controls, a shortcut's widget.
bool shortcutRefused(QObject *receiver)
{
    if (auto *w = qobject_cast<QWidget *>(receiver))
        return RunGate::refuses(w);
    if (auto *a = qobject_cast<QAction *>(receiver)) {
        for (QObject *o : a->associatedObjects())
            if (auto *w = qobject_cast<QWidget *>(o); w && !RunGate::refuses(w))
                return false;
        return true;
    }
    if (auto *s = qobject_cast<QShortcut *>(receiver))
        return RunGate::refuses(qobject_cast<QWidget *>(s->parent()));
    return RunGate::refuses(QApplication::focusWidget());
}

// A close of `window` asked now stops its run (`closeStops`).
bool closeStopsNow(const QWidget *window)
{
    const auto stopper = closeStoppers().constFind(window);
    return stopper != closeStoppers().constEnd() && (*stopper)();
}

// Esc, the close box's key, on a window whose close stops its run.
bool closesToStop(const QWidget *w, const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && closeStopsNow(w->window());
}

class Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!RunPacing::insideRunTurn())
            return false;
        const QEvent::Type type = event->type();
        if (type == QEvent::Show) {
            // The program's own show(), not the window system's word that a window shown before
            // is on the screen again.
            if (!event->spontaneous() && watched->isWidgetType()
                && static_cast<QWidget *>(watched)->isWindow())
                RunPacing::shownInTurn(watched);
            return false;
        }
        if (type == QEvent::Close) {
            // The window system's close box, not the program's own close.
            if (!event->spontaneous() || !watched->isWidgetType())
                return false;
            auto *w = static_cast<QWidget *>(watched);
            if (closeStopsNow(w) || !RunGate::refuses(w))
                return false;
            event->ignore();
            return true;
        }
        if (type == QEvent::Shortcut)
            return shortcutRefused(watched);
        if (!isInput(type) || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && closesToStop(w, event))
            return false;
        return RunGate::refuses(w);
    }
};

} // namespace

namespace RunGate {

void install()
{
    static QPointer<Filter> filter;
    if (filter || !qApp)
        return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
}

bool refuses(const QWidget *w)
{
    if (!RunPacing::insideRunTurn())
        return false;
    if (!w)
        return true;
    const QWidget *window = w->window();
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        if (p->property(kStop).toBool())
            return false;
        if (p == window)
            break;
    }
    return !RunPacing::ownedByTurn(window);
}

void markStop(QWidget *w)
{
    if (w)
        w->setProperty(kStop, true);
}

void closeStops(QWidget *window, std::function<bool()> running)
{
    if (!window)
        return;
    if (!closeStoppers().contains(window))
        QObject::connect(window, &QObject::destroyed, [window] { closeStoppers().remove(window); });
    closeStoppers().insert(window, std::move(running));
}

} // namespace RunGate
