/*
 * Gives screen readers their reading of line edits, plain and rich text boxes, spin boxes and tab
 * bars. install() registers editFactory with Qt, which builds the matching interface when an
 * object is first queried. The interfaces read the live widget at each query; edits of its
 * content, spin steps and tab choices go to AccessibleActions::change as closures, while caret and
 * selection moves act on the widget at once. A spin box lends out the text interfaces of its inner
 * line edit, and a tab bar creates and owns an interface for each tab it is asked for.
 */
#include "core/ui/EditAccessible.h"

#include "core/ui/AccessibleActions.h"
#include "core/ui/SpreadGridAccessible.h"

#include <QAbstractSpinBox>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QValidator>

#include <algorithm>

namespace {

// ---- Line edits ---------------------------------------------------------------------------

class LineEditAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit *e)
        : QAccessibleWidget(e, QAccessible::EditableText)
    {}

    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    // A grid's cell editor is read under the cell it edits.
    QAccessibleInterface *parent() const override
    {
        if (QAccessibleInterface *cell = SpreadGridAccessible::cellOfEditor(edit()))
            return cell;
        return QAccessibleWidget::parent();
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The result travels as void *, so it must be cast to the exact base first: with several
        // bases each one lies at its own address inside the object, and a plain `this` would point
        // at the wrong one.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        // An empty value falls through to the base class. For the description, the placeholder is
        // used only when the base class has nothing to give.
        QString s = t == QAccessible::Value ? shown() : QString();
        if (s.isEmpty())
            s = QAccessibleWidget::text(t);
        if (s.isEmpty() && t == QAccessible::Description)
            s = edit()->placeholderText();
        return s;
    }
    // A value set by the reader is text typed over the whole box: refused where the keys are, and
    // where the box's validator would not let the text stand.
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // validate() may rewrite its argument, so it gets a copy. Only Invalid is refused: with an
        // integer validator of 10 to 99, "abc" is turned away, while "5" is Intermediate, as it is
        // on the way to "50", and goes through.
        if (const QValidator *v = edit()->validator()) {
            QString s = text;
            int pos = 0;
            if (v->validate(s, pos) == QValidator::Invalid)
                return;
        }
        AccessibleActions::change(edit(), [e = QPointer<QLineEdit>(edit()), text] { e->setText(text); });
    }

    // A reader's focus on a box of a window behind brings that window forward first, as a click
    // in the box would: the box then takes the focus as its window's own (the main window's group
    // headers show their group on it), not only as the focus the window will give when next used.
    void doAction(const QString &action) override
    {
        if (action != setFocusAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // setFocus() works whatever the focus policy says, so a box that is meant never to take
        // the focus has to be ruled out here.
        if (!AccessibleActions::takesPress(edit()) || edit()->focusPolicy() == Qt::NoFocus)
            return;
        if (!edit()->isActiveWindow())
            edit()->activateWindow();
        // With this reason the box does not select its whole text, as it does when the focus
        // arrives by Tab.
        edit()->setFocus(Qt::OtherFocusReason);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = edit()->isReadOnly();
        // Each mode other than Normal counts as a password, NoEcho included; shown() draws the
        // same line when it hides the characters.
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        // Called last, so that readState receives the flags set above along with those of the base
        // class.
        return AccessibleActions::readState(edit(), s);
    }
    QStringList actionNames() const override
    {
        return AccessibleActions::readActions(edit(), QAccessibleWidget::actionNames());
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has one selection at most, so index 0 is the only one that can exist; for
        // other indexes, or with nothing selected, both offsets stay 0.
        if (selectionIndex == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = *startOffset + edit()->selectionLength();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    // With room for one selection, adding one replaces the one that is there.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            edit()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // Readers give an end offset and QLineEdit wants a length: 2 to 5 becomes start 2, length
        // 3. An end before the start gives a negative length, which selects backwards.
        if (selectionIndex == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        // Taken from shown(), so a reader asking for a range of a password gets asterisks and not
        // the characters.
        return shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // Measured on the displayed text, since the widths of a password's mask differ from those
        // of the characters behind it.
        const QString s = edit()->displayText();
        if (offset < 0 || offset >= s.size())
            return {};
        const QFontMetrics fm(edit()->font());
        // The caret stands before the character it is at; a character is as wide as the font
        // draws it.
        const QRect caret = edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Works from the caret's place, which already includes margins and scrolling. With
        // characters 8 pixels wide, the caret at position 5 and x 43, the character at offset 2
        // starts at 43 + 16 - 40 = 19.
        const int x = caret.center().x() + fm.horizontalAdvance(s.left(offset))
                      - fm.horizontalAdvance(s.left(edit()->cursorPosition()));
        const QRect r(x, caret.top(), fm.horizontalAdvance(s.at(offset)), caret.height());
        // The caret rectangle is in the box's coordinates, while accessibility works in screen
        // coordinates.
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The reverse conversion: the screen point is brought into the box before the nearest
        // caret position is looked up.
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    // The box scrolls to keep its caret in view, so moving the caret to the end of the range is
    // what scrolls; the user's caret moves with it.
    void scrollToSubstring(int, int endIndex) override { edit()->setCursorPosition(endIndex); }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        // No formatting is reported: the attribute string is empty, and so is the range, which
        // starts and ends at the offset asked for.
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        AccessibleActions::change(edit(), [e = QPointer<QLineEdit>(edit()), startOffset, endOffset] {
            e->setSelection(startOffset, endOffset - startOffset);
            e->del();
        });
    }
    void insertText(int offset, const QString &text) override
    {
        AccessibleActions::change(edit(), [e = QPointer<QLineEdit>(edit()), offset, text] {
            // Moving the caret also drops a selection. Without that, insert() would replace the
            // selected text instead of adding to it.
            e->setCursorPosition(offset);
            e->insert(text);
        });
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        AccessibleActions::change(edit(), [e = QPointer<QLineEdit>(edit()), startOffset, endOffset, text] {
            // insert() puts the new text in place of the selection, so selecting the range first
            // makes the replacement a single call; it also applies the box's validator and length
            // limit.
            e->setSelection(startOffset, endOffset - startOffset);
            e->insert(text);
        });
    }

private:
    // The text as the box shows it: a password's characters hidden.
    QString shown() const
    {
        switch (edit()->echoMode()) {
        case QLineEdit::Normal: return edit()->text();
        case QLineEdit::NoEcho: return {};
        // One asterisk for each character, so offsets into the masked text match those of the real
        // text. This covers the modes that hide the text fully or only after editing.
        default: return QString(edit()->text().size(), u'*');
        }
    }
};

// ---- Text boxes (plain and rich) ------------------------------------------------------------

// A plain or a rich text box's document and caret (the two share no base that has them).
QTextDocument *documentOf(const QWidget *w)
{
    // Whatever is not a QPlainTextEdit is taken for a QTextEdit without a check, here and in the
    // helpers below; editFactory lets only these two kinds reach TextBoxAccessible.
    if (const auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->document();
    return static_cast<const QTextEdit *>(w)->document();
}

QTextCursor cursorOf(const QWidget *w)
{
    if (const auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return e->textCursor();
    return static_cast<const QTextEdit *>(w)->textCursor();
}

// textCursor() returns a copy, so a changed cursor has no effect on the box until it is set back
// through here.
void setCursorOf(QWidget *w, const QTextCursor &c)
{
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        e->setTextCursor(c);
    else
        static_cast<QTextEdit *>(w)->setTextCursor(c);
}

int clampTo(const QWidget *w, int offset)
{
    // characterCount() includes the closing paragraph mark, so the last valid position is one
    // less: "abc" counts 4 and allows 0 to 3, and an offset of 10 becomes 3. An empty document
    // still counts 1, which leaves 0 as its one position. QTextCursor ignores a position outside
    // the document, so an unclamped offset would leave the cursor where it was.
    return std::clamp(offset, 0, documentOf(w)->characterCount() - 1);
}

class TextBoxAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit TextBoxAccessible(QWidget *w)
        : QAccessibleWidget(w, QAccessible::EditableText)
    {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        QString s = t == QAccessible::Value ? document()->toPlainText() : QString();
        // An empty document falls back to what the base class says.
        return s.isEmpty() ? QAccessibleWidget::text(t) : s;
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        AccessibleActions::change(widget(), [w = QPointer<QWidget>(widget()), text] {
            // The widget is cast again inside the closure; if it is gone the pointer is null, both
            // casts fail and nothing is done.
            if (auto *p = qobject_cast<QPlainTextEdit *>(w.data()))
                p->setPlainText(text);
            else if (auto *r = qobject_cast<QTextEdit *>(w.data()))
                r->setPlainText(text);
        });
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = readOnly();
        s.multiLine = true;
        s.selectableText = true;
        return AccessibleActions::readState(widget(), s);
    }
    QStringList actionNames() const override
    {
        return AccessibleActions::readActions(widget(), QAccessibleWidget::actionNames());
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        const QTextCursor c = cursor();
        *startOffset = *endOffset = 0;
        // Start and end come in document order, whichever way the user dragged the selection.
        if (selectionIndex == 0 && c.hasSelection()) {
            *startOffset = c.selectionStart();
            *endOffset = c.selectionEnd();
        }
    }
    int selectionCount() const override { return cursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor c = cursor();
        c.clearSelection();
        setCursor(c);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor c = cursor();
        // The first call moves anchor and caret together, and the second moves the caret alone.
        // For 2 to 5 the anchor stays at 2 and the caret ends at 5.
        c.setPosition(clamp(startOffset));
        c.setPosition(clamp(endOffset), QTextCursor::KeepAnchor);
        setCursor(c);
    }
    int cursorPosition() const override { return cursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor c = cursor();
        c.setPosition(clamp(position));
        setCursor(c);
    }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        // A cursor of its own on the document, so reading a range does not disturb the user's
        // caret or selection.
        QTextCursor c(document());
        c.setPosition(clamp(startOffset));
        c.setPosition(clamp(endOffset), QTextCursor::KeepAnchor);
        QString s = c.selectedText();
        // selectedText() marks line ends with Unicode separators instead of '\n'. Each is swapped
        // for a single character, so the length and the offsets stay the same.
        s.replace(QChar::ParagraphSeparator, u'\n');
        s.replace(QChar::LineSeparator, u'\n');
        return s;
    }
    // Without the closing paragraph mark, which is not text the user typed: an empty box has 0
    // characters.
    int characterCount() const override { return document()->characterCount() - 1; }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        QTextCursor c(document());
        c.setPosition(offset);
        // The caret rectangle at the offset gives the left edge, top and height of the character;
        // only its width has to be measured.
        const QRect caret = cursorRect(c);
        const QFontMetrics fm(widget()->font());
        const QChar ch = document()->characterAt(offset);
        const QRect r(caret.left(), caret.top(), fm.horizontalAdvance(ch), caret.height());
        // cursorRect() is relative to the viewport and not to the outer widget with its frame, so
        // the mapping has to start from the viewport.
        return QRect(viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint p = viewport()->mapFromGlobal(point);
        if (auto *e = qobject_cast<QPlainTextEdit *>(widget()))
            return e->cursorForPosition(p).position();
        return static_cast<QTextEdit *>(widget())->cursorForPosition(p).position();
    }
    void scrollToSubstring(int, int endIndex) override
    {
        // The caret is moved first because ensureCursorVisible() scrolls to wherever the caret
        // stands.
        setCursorPosition(endIndex);
        if (auto *e = qobject_cast<QPlainTextEdit *>(widget()))
            e->ensureCursorVisible();
        else
            static_cast<QTextEdit *>(widget())->ensureCursorVisible();
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    // Insertion is a replacement of an empty range and deletion a replacement by empty text, so
    // clamping and caret handling live in replaceText alone.
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        AccessibleActions::change(widget(), [w = QPointer<QWidget>(widget()), startOffset, endOffset, text] {
            QTextCursor c(documentOf(w));
            // Clamped inside the closure, against the document as it is when the change is made.
            // Replacing 1 to 3 of "abcdef" with "X" gives "aXdef".
            c.setPosition(clampTo(w, startOffset));
            c.setPosition(clampTo(w, endOffset), QTextCursor::KeepAnchor);
            c.insertText(text);
            // Puts the box's caret behind the new text, as typing would: at 2 in that example.
            setCursorOf(w, c);
        });
    }

private:
    QTextDocument *document() const { return documentOf(widget()); }
    QTextCursor cursor() const { return cursorOf(widget()); }
    void setCursor(const QTextCursor &c) const { setCursorOf(widget(), c); }
    QRect cursorRect(const QTextCursor &c) const
    {
        if (auto *e = qobject_cast<QPlainTextEdit *>(widget()))
            return e->cursorRect(c);
        return static_cast<QTextEdit *>(widget())->cursorRect(c);
    }
    QWidget *viewport() const { return static_cast<QAbstractScrollArea *>(widget())->viewport(); }
    bool readOnly() const
    {
        if (auto *e = qobject_cast<QPlainTextEdit *>(widget()))
            return e->isReadOnly();
        return static_cast<QTextEdit *>(widget())->isReadOnly();
    }
    int clamp(int offset) const { return clampTo(widget(), offset); }
};

// ---- Spin boxes ---------------------------------------------------------------------------

class SpinBoxAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SpinBoxAccessible(QAbstractSpinBox *b)
        : QAccessibleWidget(b, QAccessible::SpinBox)
    {}

    QAbstractSpinBox *box() const { return static_cast<QAbstractSpinBox *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // Only the integer and the decimal box have a number to offer. Another kind of spin box
        // falls through to the base class instead of handing out an interface whose values are all
        // empty.
        if (t == QAccessible::ValueInterface && (intBox() || doubleBox()))
            return static_cast<QAccessibleValueInterface *>(this);
        // The text is the box's line edit's, read and changed through its reading.
        if (t == QAccessible::TextInterface || t == QAccessible::EditableTextInterface) {
            QAccessibleInterface *e = lineEditReading();
            // The pointer belongs to the line edit's interface, so offsets, selection and edits
            // reach that widget directly. Without a line edit the box has no text interface.
            return e ? e->interface_cast(t) : nullptr;
        }
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = box()->isReadOnly();
        return AccessibleActions::readState(box(), s);
    }

    // A step up or down as the arrow keys make it, offered only while the box takes it.
    QStringList actionNames() const override
    {
        QStringList names;
        // The step actions stand before those of the base class, and the whole list then goes
        // through readActions.
        if (AccessibleActions::takesChange(box()))
            names << increaseAction() << decreaseAction();
        return AccessibleActions::readActions(box(), names << QAccessibleWidget::actionNames());
    }
    void doAction(const QString &action) override
    {
        if (action == increaseAction() || action == decreaseAction()) {
            const int step = action == increaseAction() ? 1 : -1;
            // stepBy() counts steps, not units: with a single step of 5, a value of 10 becomes 15
            // or 5.
            AccessibleActions::change(box(),
                                      [b = QPointer<QAbstractSpinBox>(box()), step] { b->stepBy(step); });
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    // QAccessibleValueInterface
    QVariant currentValue() const override
    {
        // The two box types share no base with a value(), so the getters try one and then the
        // other; neither matching gives an invalid QVariant.
        if (const QSpinBox *b = intBox())
            return b->value();
        if (const QDoubleSpinBox *b = doubleBox())
            return b->value();
        return {};
    }
    void setCurrentValue(const QVariant &value) override
    {
        AccessibleActions::change(box(), [b = QPointer<QAbstractSpinBox>(box()), value] {
            // setValue() keeps the number within the box's range: 150 in a box of 0 to 100 becomes
            // 100.
            if (auto *i = qobject_cast<QSpinBox *>(b.data()))
                i->setValue(value.toInt());
            else if (auto *d = qobject_cast<QDoubleSpinBox *>(b.data()))
                d->setValue(value.toDouble());
        });
    }
    QVariant maximumValue() const override
    {
        if (const QSpinBox *b = intBox())
            return b->maximum();
        if (const QDoubleSpinBox *b = doubleBox())
            return b->maximum();
        return {};
    }
    QVariant minimumValue() const override
    {
        if (const QSpinBox *b = intBox())
            return b->minimum();
        if (const QDoubleSpinBox *b = doubleBox())
            return b->minimum();
        return {};
    }
    QVariant minimumStepSize() const override
    {
        if (const QSpinBox *b = intBox())
            return b->singleStep();
        if (const QDoubleSpinBox *b = doubleBox())
            return b->singleStep();
        return {};
    }

private:
    QSpinBox *intBox() const { return qobject_cast<QSpinBox *>(box()); }
    QDoubleSpinBox *doubleBox() const { return qobject_cast<QDoubleSpinBox *>(box()); }
    QAccessibleInterface *lineEditReading() const
    {
        // QAbstractSpinBox keeps lineEdit() protected, so the editor is found as a direct child.
        // The search stops at that level so that a line edit deeper down is not mistaken for it.
        const auto *e = box()->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        return e ? QAccessible::queryAccessibleInterface(const_cast<QLineEdit *>(e)) : nullptr;
    }
};

// ---- Tab bars -----------------------------------------------------------------------------

// A tab of a bar, by its place (as Qt reads it: the reading of a place reads whatever tab stands
// there now, and is invalid once the bar has fewer tabs).
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    // Made only by TabBarAccessible::child, which has already checked that the index is at least 0
    // and below the tab count; later checks therefore look only at the upper bound.
    TabAccessible(QTabBar *bar, int index)
        : m_bar(bar)
        , m_index(index)
    {}

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    // The bar may be destroyed or lose tabs while a reader still holds this interface, so the
    // other methods test this before they touch the bar.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    // A tab is no QObject. That is why Qt cannot find or remove this interface by object and
    // TabBarAccessible has to register and delete it.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_bar ? QAccessible::queryAccessibleInterface(m_bar.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            QString s = m_bar->tabText(m_index);
            // Drops the shortcut mark, so "&File" is read as "File".
            s.remove(u'&');
            return s;
        }
        case QAccessible::Description: return m_bar->tabToolTip(m_index);
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_bar->tabRect(m_index);
        // tabRect() is relative to the bar; the corner is mapped to the screen and the size kept.
        return QRect(m_bar->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = m_bar->currentIndex() == m_index;
        // The keyboard focus belongs to the bar as a whole, so the current tab stands in for it;
        // TabBarAccessible::focusChild names the same tab.
        s.focused = s.selected && m_bar->hasFocus();
        // A tab is out of use if either the bar or the tab itself is disabled; visibility below
        // follows the same pattern.
        s.disabled = !m_bar->isEnabled() || !m_bar->isTabEnabled(m_index);
        s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        return AccessibleActions::readState(m_bar, s);
    }

    // The press of a tab chooses it, as a click does; offered only while the bar takes it.
    QStringList actionNames() const override
    {
        if (!taken(m_bar, m_index))
            return {};
        return {pressAction()};
    }
    void doAction(const QString &action) override
    {
        if (action != pressAction())
            return;
        if (!taken(m_bar, m_index))
            return;
        AccessibleActions::change(m_bar, [b = m_bar, i = m_index] {
            // Asked again inside the closure, because the index is only a place: if tabs were
            // removed, disabled or hidden since the first check, nothing is chosen.
            if (taken(b, i))
                b->setCurrentIndex(i);
        });
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    static bool taken(const QTabBar *bar, int index)
    {
        // The order matters: the null test guards the calls after it, and the count test comes
        // before the questions about a single tab.
        return bar && index < bar->count() && bar->isTabEnabled(index) && bar->isTabVisible(index)
               && AccessibleActions::takesChange(bar);
    }

    // Becomes null when the bar is destroyed, which is what isValid() relies on.
    QPointer<QTabBar> m_bar;
    int m_index;
};

class TabBarAccessible : public QAccessibleWidget
{
public:
    explicit TabBarAccessible(QTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    {}
    ~TabBarAccessible() override
    {
        // Qt clears an interface from its cache when the object behind it dies, but tabs have no
        // object, so the ones registered in child() are deleted here.
        for (const QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    QTabBar *bar() const { return static_cast<QTabBar *>(widget()); }

    QAccessible::State state() const override
    {
        return AccessibleActions::readState(bar(), QAccessibleWidget::state());
    }
    QStringList actionNames() const override
    {
        return AccessibleActions::readActions(bar(), QAccessibleWidget::actionNames());
    }

    // The tabs, then the bar's scroll buttons.
    int childCount() const override { return bar()->count() + int(buttons().size()); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0)
            return nullptr;
        // With 3 tabs and 2 buttons, indexes 0 to 2 are tabs and index 4 is the second button, 4 -
        // 3 = 1. An index past the last button gives null.
        if (index < bar()->count()) {
            // A missing entry gives id 0, which is not a valid id, so the tab is then created.
            // Reusing the registered interface keeps a tab's identity the same between calls.
            if (const QAccessible::Id id = m_tabs.value(index))
                return QAccessible::accessibleInterface(id);
            auto *tab = new TabAccessible(bar(), index);
            // Registering gives the tab its id and hands the interface to Qt's cache; the id is
            // kept for later calls and for the destructor.
            m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
            return tab;
        }
        const QList<QToolButton *> b = buttons();
        const int i = index - bar()->count();
        return i < b.size() ? QAccessible::queryAccessibleInterface(b.at(i)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *c) const override
    {
        if (!c)
            return -1;
        // Tabs are matched by interface, as they have no object to compare. An entry whose place
        // lies beyond the present tab count is known but no longer a child, so it gives -1.
        for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == c)
                return it.key() < bar()->count() ? it.key() : -1;
        // For something that is not a tool button the cast gives null, which is not in the list,
        // so the result is -1. Otherwise the tab count is added, the reverse of the subtraction in
        // child().
        const int i = int(buttons().indexOf(qobject_cast<QToolButton *>(c->object())));
        return i < 0 ? -1 : bar()->count() + i;
    }
    QAccessibleInterface *focusChild() const override
    {
        // The current index is -1 in a bar without tabs, which then has no focused child.
        return bar()->hasFocus() && bar()->currentIndex() >= 0 ? child(bar()->currentIndex()) : nullptr;
    }

private:
    QList<QToolButton *> buttons() const
    {
        // Direct children only, so a tool button placed inside another widget on the bar is not
        // counted. Hidden buttons are found too, so numbering does not depend on whether they
        // show.
        return bar()->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly);
    }

    // Place to interface id, filled as tabs are asked for. Entries stay when tabs are removed and
    // serve again if the place is refilled; mutable because child() is const.
    mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface *editFactory(const QString &className, QObject *object)
{
    // Qt calls the factory with the object's class name and then with those of its bases, so
    // subclasses arrive here under a base's name. The cast confirms the type before an interface
    // is built.
    if (className == QLatin1String("QLineEdit"))
        if (auto *e = qobject_cast<QLineEdit *>(object))
            return new LineEditAccessible(e);
    if (className == QLatin1String("QPlainTextEdit") || className == QLatin1String("QTextEdit"))
        if (qobject_cast<QPlainTextEdit *>(object) || qobject_cast<QTextEdit *>(object))
            return new TextBoxAccessible(static_cast<QWidget *>(object));
    // The abstract name catches other spin boxes, such as date and time edits, which get text and
    // steps but no number.
    if (className == QLatin1String("QSpinBox") || className == QLatin1String("QDoubleSpinBox")
        || className == QLatin1String("QAbstractSpinBox"))
        if (auto *b = qobject_cast<QAbstractSpinBox *>(object))
            return new SpinBoxAccessible(b);
    if (className == QLatin1String("QTabBar"))
        if (auto *b = qobject_cast<QTabBar *>(object))
            return new TabBarAccessible(b);
    return nullptr;
}

} // namespace

namespace EditAccessible {

void install()
{
    // The initialiser of a static local runs on the first call only, so the factory is registered
    // once however often install() is called.
    static const bool installed = [] {
        QAccessible::installFactory(editFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace EditAccessible
