#include "core/ui/AccessibleActions.h"

#include "core/RunPacing.h"

#include "core/Shell.h"

#include "core/ui/ComboAccessible.h"
#include "core/ui/EditAccessible.h"
#include "core/ui/ListAccessible.h"
#include "core/ui/RunGate.h"
#include "core/ui/TiklananEtiket.h"
#include "core/ui/TreeAccessible.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHash>
#include <QKeySequence>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QAction>
#include <QPersistentModelIndex>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>
#include <QWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// A caption as it is read: a shortcut's '&' dropped, "&&" read as one '&'.
QString okunanMetin(const QString &metin)
{
    QString sonuc;
    sonuc.reserve(metin.size());
    for (qsizetype i = 0; i < metin.size(); ++i) {
        if (metin.at(i) != u'&')
            sonuc += metin.at(i);
        else if (i + 1 < metin.size() && metin.at(i + 1) == u'&')
            sonuc += metin.at(++i);
    }
    return sonuc;
}

// A button, check box or option box as Qt reads it (name, role, state, actions), with its
// actions carried out through AccessibleActions::press.
class ButtonAccessible : public QAccessibleWidget
{
public:
    explicit ButtonAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {}

    QAbstractButton *button() const { return static_cast<QAbstractButton *>(object()); }

    QAccessible::Role role() const override
    {
        if (auto *tb = qobject_cast<QToolButton *>(button()); tb && tb->menu())
            return tb->popupMode() == QToolButton::MenuButtonPopup ? QAccessible::ButtonDropDown
                                                                   : QAccessible::ButtonMenu;
        if (auto *pb = qobject_cast<QPushButton *>(button()); pb && pb->menu())
            return QAccessible::ButtonMenu;
        if (qobject_cast<QRadioButton *>(button()))
            return QAccessible::RadioButton;
        if (qobject_cast<QCheckBox *>(button()))
            return QAccessible::CheckBox;
        if (button()->isCheckable() && !qobject_cast<QToolButton *>(button()))
            return button()->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s;
        switch (t) {
        case QAccessible::Name:
            s = button()->accessibleName();
            if (s.isEmpty())
                s = okunanMetin(button()->text());
            break;
        case QAccessible::Accelerator:
            if (auto *pb = qobject_cast<QPushButton *>(button()); pb && pb->isDefault())
                s = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            if (s.isEmpty())
                s = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
            break;
        default: break;
        }
        return s.isEmpty() ? QAccessibleWidget::text(t) : s;
    }

    QAccessible::State state() const override
    {
        QAbstractButton *b = button();
        QAccessible::State s = AccessibleActions::readState(b, QAccessibleWidget::state());
        s.checkable = b->isCheckable();
        s.checked = b->isChecked();
        if (auto *cb = qobject_cast<QCheckBox *>(b); cb && cb->checkState() == Qt::PartiallyChecked)
            s.checkStateMixed = true;
        s.pressed = b->isDown();
        if (auto *pb = qobject_cast<QPushButton *>(b)) {
            s.defaultButton = pb->isDefault();
            s.hasPopup = pb->menu() != nullptr;
        }
        if (auto *tb = qobject_cast<QToolButton *>(b); tb && tb->menu())
            s.hasPopup = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (AccessibleActions::takesPress(button())) {
            switch (role()) {
            case QAccessible::ButtonMenu: names << showMenuAction(); break;
            case QAccessible::ButtonDropDown: names << pressAction() << showMenuAction(); break;
            default: names << (button()->isCheckable() ? toggleAction() : pressAction()); break;
            }
        }
        names << QAccessibleWidget::actionNames();
        return AccessibleActions::readActions(button(), names);
    }

    void doAction(const QString &action) override
    {
        QAbstractButton *b = button();
        if (!AccessibleActions::takesPress(b))
            return;
        if (action == showMenuAction()) {
            AccessibleActions::press(b, [b] {
                if (auto *tb = qobject_cast<QToolButton *>(b))
                    tb->showMenu();
                else if (auto *pb = qobject_cast<QPushButton *>(b))
                    pb->showMenu();
            });
        } else if (action == pressAction() || action == toggleAction()) {
            AccessibleActions::press(b, [b] {
                auto *pb = qobject_cast<QPushButton *>(b);
                if (pb && pb->menu())
                    pb->showMenu();
                else
                    b->click();
            });
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction() || action == toggleAction()) {
            const QKeySequence k = button()->shortcut();
            if (!k.isEmpty())
                return {k.toString(QKeySequence::NativeText)};
        }
        return {};
    }
};

// A command of a menu bar or menu as Qt reads it, its press carried out through
// AccessibleActions::press on the menu that holds it.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuItemAccessible(QWidget *owner, QAction *action)
        : m_action(action)
        , m_owner(owner)
    {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    bool isValid() const override { return m_action && m_owner; }
    QObject *object() const override { return m_action; }
    QWindow *window() const override { return m_owner ? m_owner->window()->windowHandle() : nullptr; }

    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_owner); }
    int childCount() const override { return m_action->menu() ? 1 : 0; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 && m_action->menu() ? QAccessible::queryAccessibleInterface(m_action->menu())
                                              : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *c) const override
    {
        return c && m_action->menu() && c->object() == m_action->menu() ? 0 : -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        QAccessibleInterface *c = child(0);
        return c && c->rect().contains(x, y) ? c : nullptr;
    }

    QRect rect() const override
    {
        if (auto *bar = qobject_cast<QMenuBar *>(m_owner.data()))
            return bar->actionGeometry(m_action).translated(bar->mapToGlobal(QPoint(0, 0)));
        if (auto *menu = qobject_cast<QMenu *>(m_owner.data()))
            return menu->actionGeometry(m_action).translated(menu->mapToGlobal(QPoint(0, 0)));
        return {};
    }
    QAccessible::Role role() const override
    {
        return m_action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: return okunanMetin(m_action->text());
        case QAccessible::Accelerator:
            return m_action->shortcut().isEmpty()
                       ? QKeySequence::mnemonic(m_action->text()).toString(QKeySequence::NativeText)
                       : m_action->shortcut().toString(QKeySequence::NativeText);
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (m_owner && (!m_owner->testAttribute(Qt::WA_WState_Visible) || !m_action->isVisible()))
            s.invisible = true;
        if (auto *menu = qobject_cast<QMenu *>(m_owner.data()); menu && menu->activeAction() == m_action)
            s.focused = true;
        if (auto *bar = qobject_cast<QMenuBar *>(m_owner.data()); bar && bar->activeAction() == m_action)
            s.focused = true;
        s.disabled = m_action->isSeparator() || !m_action->isEnabled();
        s.checkable = m_action->isCheckable();
        s.checked = m_action->isChecked();
        s.hasPopup = m_action->menu() != nullptr;
        return AccessibleActions::readState(m_owner, s);
    }

    QStringList actionNames() const override
    {
        if (!m_action || m_action->isSeparator() || !m_action->isEnabled()
            || !AccessibleActions::takesPress(m_owner))
            return {};
        return {m_action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString &action) override
    {
        if (!isValid() || !m_action->isEnabled())
            return;
        QPointer<QAction> a = m_action.data();
        if (action == pressAction()) {
            AccessibleActions::press(m_owner, [a] {
                if (a && a->isEnabled())
                    a->trigger();
            });
        } else if (action == showMenuAction()) {
            QPointer<QWidget> owner = m_owner.data();
            AccessibleActions::press(m_owner, [a, owner] {
                if (!a || !owner)
                    return;
                if (a->menu() && a->menu()->isVisible())
                    a->menu()->hide();
                else if (auto *bar = qobject_cast<QMenuBar *>(owner.data()))
                    bar->setActiveAction(a);
                else if (auto *menu = qobject_cast<QMenu *>(owner.data()))
                    menu->setActiveAction(a);
            });
        }
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QAction> m_action;
    QPointer<QWidget> m_owner;
};

// A plain widget, read as a window while it is one (the progress window, the windows of the
// definitions): Qt reads every plain widget as a bare pane, and a reader then neither announces
// the window nor finds it among the program's windows.
class PlainWidgetAccessible : public QAccessibleWidget
{
public:
    explicit PlainWidgetAccessible(QWidget *w)
        : QAccessibleWidget(w)
    {}

    QAccessible::Role role() const override
    {
        if (!widget()->isWindow())
            return QAccessibleWidget::role();
        // A window given an owner stands over it, as a dialog does.
        return widget()->parentWidget() ? QAccessible::Dialog : QAccessible::Window;
    }
};

// A frame is read by its own caption. Qt names a control inside a titled frame by that frame's
// caption, a frame inside another one too: the frames of a window's option groups would all be
// heard under the caption of the frame around them. A frame without a caption of its own only
// lays controls out and has no name.
class FrameAccessible : public QAccessibleWidget
{
public:
    explicit FrameAccessible(QGroupBox *g)
        : QAccessibleWidget(g, QAccessible::Grouping)
    {}

    QString text(QAccessible::Text t) const override
    {
        const auto *g = static_cast<const QGroupBox *>(widget());
        switch (t) {
        case QAccessible::Name:
            return g->accessibleName().isEmpty() ? okunanMetin(g->title()).trimmed() : g->accessibleName();
        case QAccessible::Description:
            return g->accessibleDescription().isEmpty() ? g->toolTip() : g->accessibleDescription();
        default: return QAccessibleWidget::text(t);
        }
    }
};

// A label that acts when clicked: read as the label it is, with a press that acts as the click.
class TiklananEtiketAccessible : public QAccessibleWidget
{
public:
    explicit TiklananEtiketAccessible(TiklananEtiket *etiket)
        : QAccessibleWidget(etiket, QAccessible::StaticText)
    {}

    TiklananEtiket *etiket() const { return static_cast<TiklananEtiket *>(object()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && etiket()->accessibleName().isEmpty())
            return okunanMetin(etiket()->text());
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        return AccessibleActions::readState(etiket(), QAccessibleWidget::state());
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (AccessibleActions::takesPress(etiket()))
            names << pressAction();
        return AccessibleActions::readActions(etiket(), names << QAccessibleWidget::actionNames());
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        TiklananEtiket *e = etiket();
        AccessibleActions::press(e, [e] { emit e->tiklandi(); });
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

QAccessibleInterface *readingFactory(const QString &className, QObject *object)
{
    if (auto *e = qobject_cast<TiklananEtiket *>(object))
        return new TiklananEtiketAccessible(e);
    // Every kind of button, the program's own ones too: the first class name asked is the most
    // derived one.
    if (auto *b = qobject_cast<QAbstractButton *>(object))
        return new ButtonAccessible(b);
    // A command is read where it is held: the menu bar or menu that lists it.
    if (auto *a = qobject_cast<QAction *>(object)) {
        for (QObject *o : a->associatedObjects()) {
            auto *w = qobject_cast<QWidget *>(o);
            if ((qobject_cast<QMenu *>(w) || qobject_cast<QMenuBar *>(w)) && w->actions().contains(a))
                return new MenuItemAccessible(w, a);
        }
    }
    // A frame that cannot be ticked (Qt's own reading keeps the tick of one that can).
    if (auto *g = qobject_cast<QGroupBox *>(object); g && !g->isCheckable())
        return new FrameAccessible(g);
    // Only a widget of no other kind Qt reads (its own class names come first).
    if (className == QLatin1String("QWidget") && object->isWidgetType())
        return new PlainWidgetAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

// `ic` is `dis` or a window `dis` owns (its popups, the boxes it opens), as the window system
// reads it: a window without a parent widget that is given to `dis` as its transient (a progress
// window over a modal preview) is `dis`'s too, and the mouse reaches it under `dis`'s modality.
bool sahibi(const QWidget *dis, const QWidget *ic)
{
    for (const QWidget *w = ic; w; w = w->parentWidget())
        if (w == dis)
            return true;
    const QWindow *disPencere = dis ? dis->window()->windowHandle() : nullptr;
    const QWindow *icPencere = ic ? ic->window()->windowHandle() : nullptr;
    return disPencere && icPencere && disPencere->isAncestorOf(icPencere, QWindow::IncludeTransients);
}

} // namespace

namespace AccessibleActions {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(readingFactory);
        return true;
    }();
    Q_UNUSED(installed);
    ComboAccessible::install();
    EditAccessible::install();
    ListAccessible::install();
    TreeAccessible::install();
}

bool blockedByDialog(const QWidget *w)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!w || !modal)
        return false;
    const QWidget *pencere = w->window();
    if (sahibi(modal, pencere))
        return false;
    if (modal->windowModality() == Qt::WindowModal) {
        // Only the windows the dialog stands over.
        const QWidget *sahip = modal->parentWidget();
        return sahip && sahibi(pencere, sahip);
    }
    return true;
}

namespace {

// The controls a window brings forward on a press, with the way it does so.
QHash<const QWidget *, std::function<void()>> &oneGetirilenler()
{
    static QHash<const QWidget *, std::function<void()>> h;
    return h;
}

// Shown in its window: neither hidden itself nor on a page or in a frame the window hides (unless
// the window brings that one forward, with `getirilebilir`). A menu or a list that pops up is a
// window of its own, and its commands count as shown.
bool gosterilir(const QWidget *w, bool getirilebilir = false)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden() && !(getirilebilir && oneGetirilenler().contains(w)))
            return false;
    return true;
}

// A window that was shown and has been closed (or is being closed: a preview giving its pages
// back) takes no press; one never shown yet is a window being built. A menu or a list that pops
// up keeps its commands while it is down.
bool kapatildi(const QWidget *w)
{
    const QWidget *pencere = w->window();
    return pencere->isHidden() && pencere->testAttribute(Qt::WA_WState_ExplicitShowHide)
           && pencere->windowType() != Qt::Popup;
}

// The mouse reaches the control: it is enabled, shown in its open window and not under a waiting
// dialog; no run works that the press would land inside (RunGate); and no wait for the desktop's
// opener is going on, in which the user's input is not read either.
bool erisilir(const QWidget *w, bool getirilebilir = false)
{
    return w && w->isEnabled() && gosterilir(w, getirilebilir) && !kapatildi(w) && !blockedByDialog(w)
           && !RunGate::refuses(w) && !Shell::openerWaiting();
}

// Brings forward, outermost first, what hides `w` and its window brings forward.
void oneGetir(const QWidget *w)
{
    QList<const QWidget *> gizli;
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->isHidden())
            gizli.prepend(w);
    for (const QWidget *g : std::as_const(gizli)) {
        const auto show = oneGetirilenler().value(g);
        if (show)
            show();
    }
}

} // namespace

QAccessible::State readState(const QWidget *w, QAccessible::State state)
{
    if (RunGate::refuses(w))
        state.disabled = true;
    return state;
}

QStringList readActions(const QWidget *w, QStringList actions)
{
    if (RunGate::refuses(w))
        actions.clear();
    return actions;
}

bool takesPress(const QWidget *w)
{
    return erisilir(w, true);
}

void bringsForward(QWidget *w, std::function<void()> show)
{
    if (!oneGetirilenler().contains(w))
        QObject::connect(w, &QObject::destroyed, [w] { oneGetirilenler().remove(w); });
    oneGetirilenler().insert(w, std::move(show));
}

bool press(QWidget *w, std::function<void()> action)
{
    if (!takesPress(w))
        return false;
    // Queued on the control: gone with it, carried out by any turn of the event loop (a long
    // run's yield too).
    // A press may run SQL: served from inside a long run's statement, it waits for the run's next
    // whole turn.
    QMetaObject::invokeMethod(
        w,
        [p = QPointer<QWidget>(w), action = std::move(action)]() mutable {
            RunPacing::outsideStatement(p, [p, action = std::move(action)] {
                if (!takesPress(p))
                    return;
                oneGetir(p);
                if (erisilir(p))
                    action();
            });
        },
        Qt::QueuedConnection);
    return true;
}

bool itemReachable(const QAbstractItemView *view, const QModelIndex &index)
{
    if (!view || !index.isValid() || index.model() != view->model() || !(index.flags() & Qt::ItemIsEnabled))
        return false;
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return !table->isRowHidden(index.row()) && !table->isColumnHidden(index.column());
    if (const auto *tree = qobject_cast<const QTreeView *>(view)) {
        if (tree->isColumnHidden(index.column()))
            return false;
        for (QModelIndex i = index; i.isValid(); i = i.parent())
            if (tree->isRowHidden(i.row(), i.parent()))
                return false;
        return true;
    }
    if (const auto *list = qobject_cast<const QListView *>(view))
        return !list->isRowHidden(index.row());
    return true;
}

bool takesChange(const QWidget *w)
{
    if (!takesPress(w))
        return false;
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly();
    if (const auto *e = qobject_cast<const QAbstractSpinBox *>(w))
        return !e->isReadOnly();
    if (const auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return !e->isReadOnly();
    if (const auto *e = qobject_cast<const QTextEdit *>(w))
        return !e->isReadOnly();
    return true;
}

bool change(QWidget *w, std::function<void()> action)
{
    return takesChange(w) && press(w, [p = QPointer<QWidget>(w), action = std::move(action)] {
               if (takesChange(p))
                   action();
           });
}

bool itemTakesPress(const QWidget *w, const QAbstractItemView *view, const QModelIndex &index)
{
    return takesPress(w) && itemReachable(view, index);
}

bool pressItem(QWidget *w, const QAbstractItemView *view, const QPersistentModelIndex &index,
               std::function<void()> action)
{
    return itemReachable(view, index)
           && press(w, [v = QPointer<const QAbstractItemView>(view), index, action = std::move(action)] {
                  if (itemReachable(v, index))
                      action();
              });
}

} // namespace AccessibleActions
