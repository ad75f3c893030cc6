#include "core/ui/RunGate.h"

#include "core/RunPacing.h"
#include "core/ui/TiklananEtiket.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>
#include <QTabBar>
#include <QWidget>

#include <utility>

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

// What a person presses, picks from or types into: while a run refuses it, it is drawn as a disabled
// one is. What only shows (a grid filling as rows arrive, a text) keeps its look.
bool drawnRefused(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QTabBar *>(w) || qobject_cast<const QMenuBar *>(w)
           || qobject_cast<const TiklananEtiket *>(w);
}

// The refused controls drawn so during the run going on: drawn again once it has ended.
QList<QPointer<QWidget>> &drawnGrey()
{
    static QList<QPointer<QWidget>> l;
    return l;
}
bool g_runDrawn = false;
// The control being drawn as refused now.
QWidget *g_drawing = nullptr;

class Filter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!RunPacing::insideRunTurn())
            return false;
        if (!g_runDrawn)
            runStarts();
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint)
            return watched->isWidgetType() && drawRefused(static_cast<QWidget *>(watched), event);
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

private:
    // A run's first turn: the controls on the screen are drawn again, refused now. Once the run
    // has ended, those drawn refused are drawn again as they are.
    void runStarts()
    {
        g_runDrawn = true;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            const QList<QWidget *> children = top->findChildren<QWidget *>();
            for (QWidget *w : children)
                if (drawnRefused(w) && w->isVisible() && w->isEnabled() && RunGate::refuses(w))
                    w->update();
        }
        RunPacing::outsideRun(this, [] {
            g_runDrawn = false;
            const QList<QPointer<QWidget>> drawn = std::exchange(drawnGrey(), {});
            for (const QPointer<QWidget> &w : drawn)
                if (w)
                    w->update();
        });
    }

    // Draws a refused control as a disabled one, its own state untouched: only the drawing reads
    // it disabled, and no one else looks while it draws.
    static bool drawRefused(QWidget *w, QEvent *event)
    {
        if (w == g_drawing || !w->isEnabled() || !drawnRefused(w) || !RunGate::refuses(w))
            return false;
        QWidget *const outer = std::exchange(g_drawing, w);
        w->setAttribute(Qt::WA_Disabled, true);
        QCoreApplication::sendEvent(w, event);
        w->setAttribute(Qt::WA_Disabled, false);
        g_drawing = outer;
        if (!drawnGrey().contains(w))
            drawnGrey().append(w);
        return true;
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
