#include "core/ui/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

constexpr char kPlaceOnShow[] = "korvenPlaceOnShow";
constexpr char kWatched[] = "korvenPlacementWatched";
constexpr char kFill[] = "korvenFillsAvailableArea";
constexpr char kFilled[] = "korvenFilledAtSize"; // the client size a filling window was given

QWidget *ownerOf(QWidget *window)
{
    return window->parentWidget() ? window->parentWidget()->window() : nullptr;
}

QRect availableArea(QWidget *window)
{
    QWidget *owner = ownerOf(window);
    QScreen *screen = owner && owner->isVisible() ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The window frame around the client area (nothing before the window system has framed it).
QMargins frameOf(const QWidget *window)
{
    if (!window->testAttribute(Qt::WA_WState_Created))
        return {};
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {qMax(0, inner.left() - outer.left()), qMax(0, inner.top() - outer.top()),
            qMax(0, outer.right() - inner.right()), qMax(0, outer.bottom() - inner.bottom())};
}

// `outer` moved the least so that it lies inside `area` (its top-left corner inside when it
// is larger).
QRect inside(QRect outer, const QRect &area)
{
    outer.moveLeft(qMax(area.left(), qMin(outer.left(), area.right() + 1 - outer.width())));
    outer.moveTop(qMax(area.top(), qMin(outer.top(), area.bottom() + 1 - outer.height())));
    return outer;
}

void keepOnScreen(QWidget *window)
{
    const QRect area = availableArea(window);
    const QRect outer = window->frameGeometry();
    if (area.isEmpty() || area.contains(outer))
        return;

    const QRect moved = inside(outer, area);
    if (moved.topLeft() != outer.topLeft())
        window->move(moved.topLeft());
}

// A filling window sized before the window system framed it: once the frame is known it is taken
// off the window's size, unless the user has resized the window since.
bool fitFrame(QWidget *window)
{
    const QRect area = availableArea(window);
    const QRect outer = window->frameGeometry();
    if (area.isEmpty() || window->property(kFilled).toSize() != window->size()
        || (outer.width() <= area.width() && outer.height() <= area.height()))
        return false;
    const QSize fitted = area.size().shrunkBy(frameOf(window)).expandedTo(window->minimumSize());
    if (fitted == window->size())
        return false;
    window->setProperty(kFilled, fitted);
    window->resize(fitted);
    return true;
}

// Places windows marked for placement when they are shown and keeps placed windows on the
// screen when they grow.
class Placer : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (!window || !window->isWindow())
            return false;
        if (event->type() == QEvent::Show && window->property(kPlaceOnShow).toBool()) {
            window->setProperty(kPlaceOnShow, false);
            placeOnScreen(window);
        } else if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && window->isVisible()
                   && window->property(kFill).toBool() && fitFrame(window)) {
            // its resize comes back here to keep it on the screen
        } else if (event->type() == QEvent::Resize && window->isVisible()) {
            keepOnScreen(window);
        }
        return false;
    }
};

Placer *placer()
{
    static QPointer<Placer> p;
    if (!p)
        p = new Placer(QCoreApplication::instance());
    return p;
}

// Installs the placer once per window (a filter installed again from within its own call would
// change the list being walked).
void watch(QWidget *window)
{
    if (window->property(kWatched).toBool())
        return;
    window->setProperty(kWatched, true);
    window->installEventFilter(placer());
}

} // namespace

void placeOnScreen(QWidget *window)
{
    if (!window || !window->isWindow())
        return;
    watch(window);
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;

    window->ensurePolished();
    if (window->layout())
        window->layout()->activate();
    QSize size = window->size();
    if (!window->testAttribute(Qt::WA_Resized) && window->sizeHint().isValid())
        size = window->sizeHint().expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
    const QMargins frame = frameOf(window);
    if (window->property(kFill).toBool())
        size = area.size().shrunkBy(frame).boundedTo(window->maximumSize());
    size = size.boundedTo(area.size().shrunkBy(frame)).expandedTo(window->minimumSize());
    if (window->property(kFill).toBool())
        window->setProperty(kFilled, size);
    if (size != window->size() || !window->testAttribute(Qt::WA_Resized))
        window->resize(size);

    QWidget *owner = ownerOf(window);
    QRect outer(QPoint(0, 0), size.grownBy(frame));
    outer.moveCenter(owner && owner->isVisible() ? owner->frameGeometry().center() : area.center());
    window->move(inside(outer, area).topLeft());
}

void placeOnShow(QWidget *window)
{
    if (!window)
        return;
    window->setProperty(kPlaceOnShow, true);
    watch(window);
}

void fillAvailableArea(QWidget *window)
{
    if (!window)
        return;
    window->setProperty(kFill, true);
    watch(window);
}
