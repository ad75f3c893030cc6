#include "core/ui/WindowPlacement.h"

#include "core/RunPacing.h"
#include "core/ui/FrameTitle.h"
#include "core/ui/OptionText.h"
#include "core/ui/SpreadGrid.h"

#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

constexpr char kPlaceOnShow[] = "korvenPlaceOnShow";
constexpr char kWatched[] = "korvenPlacementWatched";
constexpr char kFill[] = "korvenFillsAvailableArea";
constexpr char kFilled[] = "korvenFilledAtSize"; // the client size a filling window was given
constexpr char kGrowPending[] = "korvenGrowForGridsPending";
constexpr char kWholeAsked[] = "korvenWholeAsked";   // a grid's whole size and the room it was given
constexpr char kOwnLimits[] = "korvenOwnLimits";     // a box's least and largest size, as its window set them
constexpr char kScrolls[] = "korvenScrollsContents"; // the window's contents stand in a scroll area

constexpr char kFrame[] = "korvenPlacedWithFrame"; // the frame the window was last fitted with

QWidget *ownerOf(const QWidget *window)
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

FrameLookup &frameLookup()
{
    static FrameLookup lookup;
    return lookup;
}

// The last frame the window system was seen to put around a window: the frame a window it has
// not framed yet will have when no owner of it shows one.
QMargins &lastFrame()
{
    static QMargins frame;
    return frame;
}

// The window system's frame around the window as it stands: nothing before it framed the window.
QMargins shownFrame(const QWidget *window)
{
    if (frameLookup())
        return frameLookup()(window);
    if (!window->testAttribute(Qt::WA_WState_Created))
        return {};
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {qMax(0, inner.left() - outer.left()), qMax(0, inner.top() - outer.top()),
            qMax(0, outer.right() - inner.right()), qMax(0, outer.bottom() - inner.bottom())};
}

// A window the window system frames: a main window or a dialog, not a popup, a tooltip, a splash
// or a window that asked for no frame.
bool framed(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    return window->isWindow() && (type == Qt::Window || type == Qt::Dialog)
           && !window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// QWidget::move places the corner of a window's frame, but that of its client area while the
// window is shown and not yet framed (Qt does not know its frame yet): the window system keeps the
// client area where it is asked to and frames it around.
bool movesByClientArea(const QWidget *window)
{
    return window->testAttribute(Qt::WA_WState_Created) && window->frameGeometry() == window->geometry();
}

// The window's rectangle on the screen with its frame.
QRect outerOf(const QWidget *window)
{
    const QMargins frame = windowFrame(window);
    QPoint corner = window->pos();
    if (movesByClientArea(window))
        corner -= QPoint(frame.left(), frame.top());
    return {corner, window->size().grownBy(frame)};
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
    const QRect outer = outerOf(window);
    if (area.isEmpty() || area.contains(outer))
        return;

    const QRect moved = inside(outer, area);
    if (moved.topLeft() != outer.topLeft())
        moveFrameTo(window, moved.topLeft());
}

// The least size a window can be given: a window of a fixed size may be fixed at any size its
// layout holds, so one made larger than a small screen comes inside it.
QSize leastOf(QWidget *window)
{
    if (window->minimumSize() == window->maximumSize() && window->layout())
        return window->layout()->totalMinimumSize();
    return window->minimumSize();
}

// The room the window has on its screen: the available area less the window's frame, noted as the
// frame the window is fitted with.
QSize roomOf(QWidget *window, const QRect &area)
{
    const QMargins frame = windowFrame(window);
    window->setProperty(kFrame, QVariant::fromValue(frame));
    return area.size().shrunkBy(frame);
}

// The window system framed the window otherwise than its room was measured with (shown before a
// window of its owners was framed, or framed anew).
bool frameChanged(const QWidget *window)
{
    return window->property(kFrame).value<QMargins>() != windowFrame(window);
}

// A filling window framed otherwise than it was sized with takes the available area less the
// frame it has, unless the user has resized it since.
bool fitFrame(QWidget *window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty() || window->property(kFilled).toSize() != window->size())
        return false;
    const QSize fitted = roomOf(window, area).boundedTo(window->maximumSize()).expandedTo(leastOf(window));
    if (fitted == window->size())
        return false;
    window->setProperty(kFilled, fitted);
    window->resize(fitted);
    return true;
}

// A window of a fixed size (no resizing) keeps a fixed size when it grows.
void resizeWindow(QWidget *window, const QSize &size)
{
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(size);
    else
        window->resize(size);
}

// The window's grids shown whole.
QList<SpreadGrid *> wholeGrids(QWidget *window)
{
    QList<SpreadGrid *> grids;
    const auto all = window->findChildren<SpreadGrid *>();
    for (SpreadGrid *grid : all) {
        if (grid->ShownWhole() && grid->window() == window)
            grids.append(grid);
    }
    return grids;
}

// The layout and those within it measure their contents again (a layout keeps what it measured
// until it is laid out; one inside another is not told when the outer one is invalidated).
void invalidateAll(QLayout *layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        if (QLayout *inner = layout->itemAt(i)->layout())
            invalidateAll(inner);
    }
    layout->invalidate();
}

// The scroll area a window's contents move into when they need more room than its screen has:
// it asks for what they take (QScrollArea bounds that to a few dozen lines), so the window still
// opens as large as its screen allows and scrolls only what is left over.
class ContentsArea : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        return widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) + QSize(frame, frame);
    }
};

// The items of `from` (a box or grid layout) moved into a layout of the same kind on `to`, with
// their places, stretch and alignment; false for a layout of another kind.
bool moveItems(QLayout *from, QWidget *to)
{
    const auto take = [](QLayoutItem *item, const auto &add) {
        if (QWidget *w = item->widget()) {
            add(w, nullptr, nullptr);
            delete item;
        } else if (QLayout *inner = item->layout()) {
            inner->setParent(nullptr);
            add(nullptr, inner, nullptr);
        } else {
            add(nullptr, nullptr, item);
        }
    };
    if (auto *box = qobject_cast<QBoxLayout *>(from)) {
        auto *into = new QBoxLayout(box->direction(), to);
        into->setSpacing(box->spacing());
        into->setContentsMargins(box->contentsMargins());
        while (box->count() > 0) {
            const int stretch = box->stretch(0);
            QLayoutItem *item = box->takeAt(0);
            const Qt::Alignment align = item->alignment();
            take(item, [&](QWidget *w, QLayout *l, QLayoutItem *other) {
                if (w)
                    into->addWidget(w, stretch, align);
                else if (l)
                    into->addLayout(l, stretch);
                else
                    into->addItem(other);
                into->setStretch(into->count() - 1, stretch);
            });
        }
        return true;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(from)) {
        auto *into = new QGridLayout(to);
        into->setHorizontalSpacing(grid->horizontalSpacing());
        into->setVerticalSpacing(grid->verticalSpacing());
        into->setContentsMargins(grid->contentsMargins());
        for (int r = 0; r < grid->rowCount(); ++r)
            into->setRowStretch(r, grid->rowStretch(r));
        for (int c = 0; c < grid->columnCount(); ++c)
            into->setColumnStretch(c, grid->columnStretch(c));
        while (grid->count() > 0) {
            int row = 0, col = 0, rows = 1, cols = 1;
            grid->getItemPosition(0, &row, &col, &rows, &cols);
            QLayoutItem *item = grid->takeAt(0);
            const Qt::Alignment align = item->alignment();
            take(item, [&](QWidget *w, QLayout *l, QLayoutItem *other) {
                if (w)
                    into->addWidget(w, row, col, rows, cols, align);
                else if (l)
                    into->addLayout(l, row, col, rows, cols, align);
                else
                    into->addItem(other, row, col, rows, cols, align);
            });
        }
        return true;
    }
    return false;
}

// What a window holds beside its grids needs more room than its screen has (four frames side by
// side on a 1024 px screen): its contents move into a scroll area, so the window comes inside the
// screen and what does not fit is behind a scroll bar. Once per window; its controls keep their
// names, order and owner window.
bool scrollContents(QWidget *window, const QSize &room)
{
    QLayout *layout = window->layout();
    if (!layout || window->property(kScrolls).toBool())
        return false;
    const QSize least = layout->totalMinimumSize();
    if (least.width() <= room.width() && least.height() <= room.height())
        return false;
    auto *inner = new QWidget;
    if (!moveItems(layout, inner)) {
        delete inner;
        return false;
    }
    window->setProperty(kScrolls, true);
    auto *area = new ContentsArea(window);
    area->setObjectName(QStringLiteral("korvenContents"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(inner);
    layout->setContentsMargins(0, 0, 0, 0);
    if (auto *grid = qobject_cast<QGridLayout *>(layout))
        grid->addWidget(area, 0, 0);
    else
        layout->addWidget(area);
    area->show();
    invalidateAll(layout);
    layout->activate();
    return true;
}

// The grid and the boxes that hold it ask again for what they hold. A box given a fixed or
// largest size (a frame of a class list made narrow) grows to what its contents now take at
// least, so the grid is never squeezed below the room it asks for.
void askAgain(SpreadGrid *grid, QWidget *window)
{
    for (QWidget *w = grid; w && w != window; w = w->parentWidget()) {
        w->updateGeometry();
        if (w == grid || !w->layout())
            continue;
        invalidateAll(w->layout());
        const QSize least = w->layout()->totalMinimumSize();
        if (!w->property(kOwnLimits).isValid()) {
            if (w->maximumWidth() >= least.width() && w->maximumHeight() >= least.height())
                continue;
            w->setProperty(kOwnLimits, QVariantList{w->minimumSize(), w->maximumSize()});
        }
        // Against the box's own limits, so it narrows again when its grid gives up room.
        const QVariantList own = w->property(kOwnLimits).toList();
        const QSize ownMin = own.at(0).toSize(), ownMax = own.at(1).toSize();
        const QSize most = ownMax.expandedTo(least);
        w->setMaximumSize(most);
        w->setMinimumSize(ownMin.width() == ownMax.width() ? most.width() : ownMin.width(),
                          ownMin.height() == ownMax.height() ? most.height() : ownMin.height());
    }
}

// The room a grid asks for in the parts it shows whole, never more than `room`: a list of
// thousands asks for the screen, not for the half a million pixels its rows take (more than a
// layout holds: its window would grow off the screen).
QSize wholeOf(const SpreadGrid *grid, const QSize &room)
{
    return grid->sizeHint().boundedTo(room);
}

// The layouts from `layout` down to the one that holds `widget` as its own item, outermost first.
bool pathTo(QLayout *layout, const QWidget *widget, QList<QLayout *> &path)
{
    path.append(layout);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (item->widget() == widget)
            return true;
        if (item->layout() && pathTo(item->layout(), widget, path))
            return true;
    }
    path.removeLast();
    return false;
}

// The width a panel's contents use: all it is given when it holds a box that grows with its room
// (a field, a drop-down list, a tree), else what they ask for (a grid its columns, a button its
// caption); past that the panel stands white.
int widthUsed(const QWidget *panel)
{
    const auto grows = [panel](const QWidget *w) {
        for (const QWidget *p = w->parentWidget(); p && p != panel; p = p->parentWidget()) {
            if (qobject_cast<const SpreadGrid *>(p))
                return false; // a grid's own header or editor
        }
        return w->isVisibleTo(panel) && (w->sizePolicy().horizontalPolicy() & QSizePolicy::GrowFlag);
    };
    const auto boxes = panel->findChildren<QWidget *>();
    for (const QWidget *w : boxes) {
        const bool box =
            qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
            || qobject_cast<const QAbstractSpinBox *>(w)
            || (qobject_cast<const QAbstractScrollArea *>(w) && !qobject_cast<const SpreadGrid *>(w));
        if (box && grows(w))
            return std::numeric_limits<int>::max();
    }
    return std::max(panel->minimumSizeHint().width(), panel->sizeHint().width());
}

// The width the grid's least width makes stand empty across a panel stacked over or under it: a
// column of boxes is as wide as its widest, so a list asking for more than the filter above it
// uses leaves that filter white beside its contents. Measured in the nearest column where the
// grid stands with a panel (a frame holding controls); 0 where a panel there uses the width.
// Only across: a list taller than the options beside it shows its rows where they are read.
int emptyAcross(const SpreadGrid *grid, const QWidget *window)
{
    for (const QWidget *w = grid; w && w != window; w = w->parentWidget()) {
        QWidget *parent = w->parentWidget();
        QList<QLayout *> path;
        if (!parent || !parent->layout() || !pathTo(parent->layout(), w, path))
            continue;
        for (qsizetype i = path.size() - 1; i >= 0; --i) {
            const auto *box = qobject_cast<const QBoxLayout *>(path.at(i));
            if (!box
                || (box->direction() != QBoxLayout::TopToBottom
                    && box->direction() != QBoxLayout::BottomToTop))
                continue;
            int own = 0;
            int panels = -1;
            for (int j = 0; j < box->count(); ++j) {
                QLayoutItem *item = box->itemAt(j);
                const bool holds =
                    item->widget() == w || (i + 1 < path.size() && item->layout() == path.at(i + 1));
                if (holds)
                    own = item->minimumSize().width();
                else if (item->widget() && item->widget()->layout() && !item->isEmpty())
                    panels = std::max({panels, item->minimumSize().width(), widthUsed(item->widget())});
            }
            if (panels >= 0)
                return std::max(0, own - panels);
        }
    }
    return 0;
}

// The least size of the window whose grids shown whole each take, in the parts they show whole,
// the room those parts ask for (their size hint): every layout between gives a grid at least that,
// however it shares the rest. Where that least size is larger than `room` the grids give up what
// it lacks, down to their own least sizes, so the window still fits on the screen and a grid
// scrolls only then. A grid that scrolls one way is given the room of that way's scroll bar
// across the other, here, once: given when the bar shows, the room would hide the bar again and
// the window would be laid out for ever. An invalid size for a window without such grids.
QSize leastForGrids(QWidget *window, const QSize &room)
{
    const QList<SpreadGrid *> grids = wholeGrids(window);
    if (grids.isEmpty() || !window->layout())
        return {};
    // Asked again for the same room, the grids keep the least sizes they were given: a least size
    // set anew makes the grid that large at once until its box lays it out again, which would
    // ask once more. A list of thousands that grows by a row lays nothing out again.
    bool same = true;
    for (SpreadGrid *grid : grids) {
        const QVariant asked = QVariantList{wholeOf(grid, room), room};
        same = same && grid->property(kWholeAsked) == asked;
        grid->setProperty(kWholeAsked, asked);
    }
    // Unless the window's other contents changed (a label shown, a page turned) so that it no
    // longer fits with the room the grids were left: they give up again for what it holds now.
    if (same) {
        invalidateAll(window->layout());
        const QSize least = window->layout()->totalMinimumSize();
        if (least.width() <= room.width() && least.height() <= room.height())
            return least;
    }
    for (SpreadGrid *grid : grids) {
        const QSize whole = wholeOf(grid, room);
        if (grid->ShownWhole() & Qt::Horizontal)
            grid->setMinimumWidth(whole.width());
        if (grid->ShownWhole() & Qt::Vertical)
            grid->setMinimumHeight(whole.height());
        askAgain(grid, window);
    }
    // A grid without rows (results not yet listed) gives up first: a list beside it keeps its
    // room. Then, across, the room a grid's width leaves empty in a panel over or under it; down,
    // the tallest lists level with the next (a list of thousands of results scrolls before a class
    // list of a dozen rows does). Then the grid that asks for the most. What a grid gives up there
    // is measured on the window (a grid on a page not shown, or beside a taller one, may give up
    // without the window gaining).
    const auto givesUp = [&](Qt::Orientation part, int (QSize::*extent)() const) {
        const auto surplus = [part](SpreadGrid *g) {
            if (!(g->ShownWhole() & part))
                return 0;
            return part == Qt::Horizontal ? g->minimumWidth() - g->minimumSizeHint().width()
                                          : g->minimumHeight() - g->minimumSizeHint().height();
        };
        const auto empty = [](const SpreadGrid *g) { return g->verticalHeader()->length() == 0; };
        QList<SpreadGrid *> order = grids;
        std::stable_sort(order.begin(), order.end(), [&](SpreadGrid *a, SpreadGrid *b) {
            if (empty(a) != empty(b))
                return empty(a);
            return surplus(a) > surplus(b);
        });
        const auto lacking = [&] {
            invalidateAll(window->layout());
            return (window->layout()->totalMinimumSize().*extent)() - (room.*extent)();
        };
        const auto least = [part](const SpreadGrid *g) {
            return part == Qt::Horizontal ? g->minimumWidth() : g->minimumHeight();
        };
        const auto setLeast = [&](SpreadGrid *g, int extent) {
            if (part == Qt::Horizontal)
                g->setMinimumWidth(extent);
            else
                g->setMinimumHeight(extent);
            askAgain(g, window);
        };
        // What the window still lacks, measured again after each grid gives up room.
        int lacks = lacking();
        const auto give = [&](SpreadGrid *g, int by) {
            const int was = lacks;
            setLeast(g, least(g) - by);
            lacks = lacking();
            return was - lacks;
        };
        enum class Pass { Empty, White, All };
        const auto giveUp = [&](Pass pass) {
            for (SpreadGrid *grid : std::as_const(order)) {
                if (lacks <= 0)
                    return;
                if (pass == Pass::Empty && !empty(grid))
                    continue;
                int given = qMin(lacks, qMax(0, surplus(grid)));
                // The grids without rows gave all they had in the pass before.
                if (given > 0 && pass == Pass::White)
                    given = qMin(given, emptyAcross(grid, window));
                if (given > 0)
                    give(grid, given);
            }
        };
        // Lists that have rows and must all give up height give it up level: the tallest comes
        // down to the next one's height, then the two together, and so on, so a list of a school's
        // students under a filter of forty classes keeps as many rows as the filter instead of
        // two. A grid whose height the window does not gain by (beside a taller one, on a page
        // not shown) keeps it.
        const auto level = [&] {
            QList<SpreadGrid *> gainless;
            for (int round = 0; round < 4 * int(grids.size()) + 8 && lacks > 0; ++round) {
                QList<SpreadGrid *> able;
                for (SpreadGrid *g : grids) {
                    if (!empty(g) && surplus(g) > 0 && !gainless.contains(g))
                        able.append(g);
                }
                if (able.isEmpty())
                    return;
                int top = 0;
                for (const SpreadGrid *g : std::as_const(able))
                    top = std::max(top, least(g));
                QList<SpreadGrid *> tallest;
                int next = 0;
                int step = std::numeric_limits<int>::max();
                for (SpreadGrid *g : std::as_const(able)) {
                    if (least(g) == top) {
                        tallest.append(g);
                        step = std::min(step, surplus(g));
                    } else {
                        next = std::max(next, least(g));
                    }
                }
                step = std::min({step, top - next, (lacks + int(tallest.size()) - 1) / int(tallest.size())});
                for (SpreadGrid *g : std::as_const(tallest)) {
                    const int was = lacks;
                    if (give(g, step) <= 0) {
                        setLeast(g, least(g) + step);
                        lacks = was;
                        gainless.append(g);
                    }
                }
            }
        };
        giveUp(Pass::Empty);
        if (part == Qt::Horizontal)
            giveUp(Pass::White);
        else
            level();
        giveUp(Pass::All);
    };
    const auto fit = [&] {
        invalidateAll(window->layout());
        const QSize least = window->layout()->totalMinimumSize();
        if (least.width() > room.width())
            givesUp(Qt::Horizontal, &QSize::width);
        if (least.height() > room.height())
            givesUp(Qt::Vertical, &QSize::height);
    };
    fit();
    bool barsGiven = false;
    for (SpreadGrid *grid : grids) {
        const QSize full = grid->sizeHint();
        const bool whole = (grid->ShownWhole() & Qt::Horizontal) && (grid->ShownWhole() & Qt::Vertical);
        if (!whole)
            continue;
        if (grid->minimumHeight() < full.height()) {
            grid->setMinimumWidth(grid->minimumWidth() + grid->verticalScrollBar()->sizeHint().width());
        } else if (grid->minimumWidth() < full.width()) {
            grid->setMinimumHeight(grid->minimumHeight() + grid->horizontalScrollBar()->sizeHint().height());
        } else {
            continue;
        }
        askAgain(grid, window);
        barsGiven = true;
    }
    if (barsGiven)
        fit();
    // The window's least size follows at once: laid out with the whole grids first, it would
    // keep their size as its least.
    invalidateAll(window->layout());
    window->layout()->activate();
    return window->layout()->totalMinimumSize();
}

// A placed window shown makes room for its grids: it grows about its centre, kept on the
// screen; one larger than the room its frame leaves (framed otherwise than it was placed with)
// comes back inside, never below its least size.
void growForGrids(QWidget *window)
{
    const QRect area = availableArea(window);
    if (area.isEmpty())
        return;
    if (!window->isVisible() || !window->property(kWatched).toBool())
        return;
    const QSize room = roomOf(window, area);
    // Taken before the grids ask: a layout given larger least sizes makes its window that large
    // at once, at its top-left corner.
    const QSize size = window->size();
    const QPoint centre = outerOf(window).center();
    const QSize least = leastForGrids(window, room).expandedTo(QSize(0, 0));
    scrollContents(window, room);
    const QSize grown = size.expandedTo(least.boundedTo(room)).boundedTo(room).expandedTo(leastOf(window));
    if (grown == size && window->size() == size)
        return;
    // A filling window keeps the size placement gives it as its own: the user has not resized it.
    if (window->property(kFilled).toSize() == size)
        window->setProperty(kFilled, grown);
    resizeWindow(window, grown);
    QRect outer(QPoint(0, 0), grown.grownBy(windowFrame(window)));
    outer.moveCenter(centre);
    moveFrameTo(window, inside(outer, area).topLeft());
}

// Makes room for the window's grids at the next whole turn of the event loop (a grid filled cell
// by cell makes it once), and while a run fills them once the run has ended: the rows a run lays in
// between its turns do not lay the window out again at each.
void growForGridsLater(QWidget *window)
{
    if (!window || window->property(kGrowPending).toBool())
        return;
    window->setProperty(kGrowPending, true);
    RunPacing::atWholeTurn(window, [window] {
        RunPacing::outsideRun(window, [window] {
            window->setProperty(kGrowPending, false);
            growForGrids(window);
        });
    });
}

// Follows a grid shown whole: when its columns or rows change its window makes room for it once
// the change is done (a grid filled cell by cell, or row by row, grows it once per turn of the
// event loop, and not at all while what it asks for stays the same). A scroll bar coming or going
// asks for nothing: the room it takes was given with the rest (leastForGrids).
class WholeGrid : public QObject
{
public:
    explicit WholeGrid(SpreadGrid *grid)
        : QObject(grid)
        , m_grid(grid)
    {
        for (QHeaderView *h : {grid->horizontalHeader(), grid->verticalHeader()}) {
            connect(h, &QHeaderView::sectionResized, this, &WholeGrid::changed);
            connect(h, &QHeaderView::sectionCountChanged, this, &WholeGrid::changed);
            connect(h, &QHeaderView::geometriesChanged, this, &WholeGrid::changed);
        }
    }

private:
    void changed()
    {
        if (m_grid)
            growForGridsLater(m_grid->window());
    }

    QPointer<SpreadGrid> m_grid;
};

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
        if (event->type() == QEvent::Show) {
            if (window->property(kPlaceOnShow).toBool()) {
                window->setProperty(kPlaceOnShow, false);
                placeOnScreen(window);
            }
            // What its grids came to hold since it was placed.
            growForGridsLater(window);
        } else if ((event->type() == QEvent::Resize || event->type() == QEvent::Move)
                   && window->isVisible()) {
            // Framed now (the window system moves the window into its frame), and otherwise than
            // its room was measured with: fitted again to the room its frame leaves, once; a
            // filling window takes that room at once.
            if (frameChanged(window)) {
                if (window->property(kFill).toBool())
                    fitFrame(window);
                growForGridsLater(window);
            }
            if (event->type() == QEvent::Resize) {
                keepOnScreen(window);
                // Grown past its screen by what it came to hold (a page it returns to, a note
                // shown after a run): its grids give up room again, or its contents scroll.
                const QRect area = availableArea(window);
                const QSize outer = outerOf(window).size();
                if (!area.isEmpty() && (outer.width() > area.width() || outer.height() > area.height()))
                    growForGridsLater(window);
            }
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
    // An option's text and a frame's title wrap before their panel holds room a grid beside it
    // lacks.
    OptionText::wrapAll(window);
    FrameTitle::wrapAll(window);

    window->ensurePolished();
    if (window->layout())
        window->layout()->activate();
    QSize size = window->size();
    if (!window->testAttribute(Qt::WA_Resized) && window->sizeHint().isValid())
        size = window->sizeHint().expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
    // Its frame is left room for, also before the window system has framed it.
    const QSize room = roomOf(window, area);
    if (window->property(kFill).toBool())
        size = room.boundedTo(window->maximumSize());
    if (const QSize least = leastForGrids(window, room); least.isValid())
        size = size.expandedTo(least);
    if (scrollContents(window, room) && !window->testAttribute(Qt::WA_Resized))
        size = size.expandedTo(window->sizeHint());
    size = size.boundedTo(room).expandedTo(leastOf(window));
    if (window->property(kFill).toBool())
        window->setProperty(kFilled, size);
    if (size != window->size() || !window->testAttribute(Qt::WA_Resized))
        resizeWindow(window, size);

    QWidget *owner = ownerOf(window);
    QRect outer(QPoint(0, 0), size.grownBy(windowFrame(window)));
    outer.moveCenter(owner && owner->isVisible() ? outerOf(owner).center() : area.center());
    moveFrameTo(window, inside(outer, area).topLeft());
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

void showWhole(SpreadGrid *grid, Qt::Orientations parts)
{
    if (!grid)
        return;
    const bool followed = bool(grid->ShownWhole());
    grid->SetShownWhole(parts);
    if (!followed && parts)
        new WholeGrid(grid);
}

QMargins windowFrame(const QWidget *window)
{
    if (!window || !framed(window))
        return {};
    const QMargins own = shownFrame(window);
    if (!own.isNull()) {
        lastFrame() = own;
        return own;
    }
    for (const QWidget *owner = ownerOf(window); owner; owner = ownerOf(owner)) {
        const QMargins frame = owner->isVisible() && framed(owner) ? shownFrame(owner) : QMargins();
        if (!frame.isNull()) {
            lastFrame() = frame;
            return frame;
        }
    }
    return lastFrame();
}

void moveFrameTo(QWidget *window, const QPoint &corner)
{
    const QMargins frame = windowFrame(window);
    window->move(movesByClientArea(window) ? corner + QPoint(frame.left(), frame.top()) : corner);
}

FrameLookup setFrameLookup(FrameLookup lookup)
{
    FrameLookup before = std::exchange(frameLookup(), std::move(lookup));
    lastFrame() = {};
    return before;
}
