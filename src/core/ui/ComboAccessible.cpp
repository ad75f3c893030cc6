/*
 * Gives a screen reader its own reading of a combo box: install() registers comboFactory with Qt,
 * which calls it when an object's interface is first asked for. The interface keeps no copy of
 * name, value or state and goes back to the live box at each query. A press is handed to
 * AccessibleActions::press, and the popup's list and the line edit are offered as children through
 * Qt's own lookup.
 */
#include "core/ui/ComboAccessible.h"

#include "core/ui/AccessibleActions.h"
#include "core/ui/SpreadGridAccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// The name the box was given: its accessible name, else the text of the label whose buddy it is
// (without the shortcut's '&' and a closing ':').
QString givenName(const QComboBox *box)
{
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    // Only the box's siblings are searched, so a buddy label under another parent is not found.
    const QWidget *parent = box->parentWidget();
    if (!parent)
        return {};
    for (const QObject *o : parent->children()) {
        const auto *label = qobject_cast<const QLabel *>(o);
        if (label && label->buddy() == box) {
            QString t = label->text();
            // "&Type :" loses the '&', then the ':' and then the space before it, which leaves
            // "Type". A label holding nothing but ":" ends up empty, and the caller falls back to
            // the value.
            t.remove(QLatin1Char('&'));
            t = t.trimmed();
            while (t.endsWith(QLatin1Char(':')))
                t = t.chopped(1).trimmed();
            return t;
        }
    }
    return {};
}

class NamedComboAccessible : public QAccessibleWidget
{
public:
    explicit NamedComboAccessible(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {}

    QComboBox *box() const { return static_cast<QComboBox *>(object()); }

    // A grid's drop-down cell editor is read under the cell it edits.
    QAccessibleInterface *parent() const override
    {
        if (QAccessibleInterface *cell = SpreadGridAccessible::cellOfEditor(box()))
            return cell;
        return QAccessibleWidget::parent();
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name: {
            const QString name = givenName(box());
            return name.isEmpty() ? value() : name;
        }
        case QAccessible::Value: return value();
        default: return QAccessibleWidget::text(t);
        }
    }

    // Index 0 is the popup's list and index 1 the line edit; childCount, child and indexOfChild
    // must keep to the same numbering, or a reader walking the tree loses its place.
    int childCount() const override { return box()->isEditable() && box()->lineEdit() ? 2 : 1; }
    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        // The view sits inside the popup, so its visibility tells whether the popup is open.
        s.expanded = box()->view() && box()->view()->isVisible();
        s.editable = box()->isEditable();
        return AccessibleActions::readState(box(), s);
    }

    QStringList actionNames() const override
    {
        if (!AccessibleActions::takesPress(box()))
            return {};
        return {showMenuAction(), pressAction()};
    }
    QString localizedActionDescription(const QString &action) const override
    {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return {};
    }
    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        // As every press of a reader: not under a waiting dialog, and after the reader's call.
        QComboBox *b = box();
        // The popup's visibility is read inside the step, so the press toggles by what is on
        // screen when it runs.
        AccessibleActions::press(b, [b] {
            if (b->view()->isVisible())
                b->hidePopup();
            else
                b->showPopup();
        });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // An editable box is read by what is typed, which need not match an item of the list.
    QString value() const { return box()->isEditable() ? box()->lineEdit()->text() : box()->currentText(); }
};

QAccessibleInterface *comboFactory(const QString &className, QObject *object)
{
    // Qt asks with the object's own class name and then with those of its bases, so a subclass of
    // QComboBox arrives here too; null lets Qt look further.
    if (className != QLatin1String("QComboBox"))
        return nullptr;
    // Every combo box: its interface is made once, often before its label is set up, and the
    // name is looked up at each reading.
    auto *box = qobject_cast<QComboBox *>(object);
    return box ? new NamedComboAccessible(box) : nullptr;
}

} // namespace

namespace ComboAccessible {

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(comboFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ComboAccessible
