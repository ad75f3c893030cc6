#include "core/ui/SpreadGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

// The cell editor a grid has open: its text, its selection, and the keys it passes on.

void SpreadGrid::setOpenEditor(QWidget *editor, int row, int col)
{
    m_editor = editor;
    m_editorIndex = m_model->index(row - 1, col - 1);
    m_editorStartText = m_model->GetValue(row, col);
}

void SpreadGrid::editCommitted(int row, int col, const QString &before)
{
    // A handler may have written the cell while the user typed in it (a completed name); the
    // user's edit still changed the cell, even though the commit itself found nothing new.
    const QString after = m_model->GetValue(row, col);
    const bool changedByEdit =
        after == before && after != m_editorStartText && row == editorRow() && col == editorCol();
    m_editorStartText = after;
    if (changedByEdit)
        onUserChanged(row, col);
}

bool SpreadGrid::IsEditing(int row, int col) const
{
    // A closed editor is hidden at once and deleted later.
    return m_editor && !m_editor->isHidden() && row >= 1 && row == editorRow() && col == editorCol()
           && state() == QAbstractItemView::EditingState;
}

QString SpreadGrid::GetText(int row, int col) const
{
    if (IsEditing(row, col)) {
        if (auto *combo = qobject_cast<QComboBox *>(m_editor.data()))
            return combo->currentText();
        if (auto *line = qobject_cast<QLineEdit *>(m_editor.data()))
            return line->text();
    }
    return m_model->GetText(row, col);
}

QLineEdit *SpreadGrid::openLineEditor() const
{
    if (!IsEditing(editorRow(), editorCol()))
        return nullptr;
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data()))
        return combo->lineEdit();
    return qobject_cast<QLineEdit *>(m_editor.data());
}

int SpreadGrid::SelStart() const
{
    const QLineEdit *line = openLineEditor();
    if (!line)
        return 0;
    return line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
}

int SpreadGrid::SelLength() const
{
    const QLineEdit *line = openLineEditor();
    return line ? int(line->selectedText().size()) : 0;
}

void SpreadGrid::SetSelStart(int start)
{
    if (QLineEdit *line = openLineEditor())
        line->setCursorPosition(std::clamp(start, 0, int(line->text().size())));
}

void SpreadGrid::SetSelLength(int length)
{
    QLineEdit *line = openLineEditor();
    if (!line)
        return;
    const int start = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
    line->setSelection(start, std::clamp(length, 0, int(line->text().size()) - start));
}

void SpreadGrid::pushIntoEditor(int firstRow, int firstCol, int lastRow, int lastCol)
{
    if (!IsEditing(editorRow(), editorCol()) || editorRow() < firstRow || editorRow() > lastRow
        || editorCol() < firstCol || editorCol() > lastCol)
        return;
    // A code write to the cell being edited replaces what the editor shows; the editor stays
    // open with the caret at the end, and the user's own commit lands here unchanged.
    const QString text = m_editorIndex.data(Qt::EditRole).toString();
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data())) {
        if (combo->currentText() == text)
            return;
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto *line = qobject_cast<QLineEdit *>(m_editor.data())) {
        if (line->text() != text)
            line->setText(text);
    }
}

void SpreadGrid::onUserChanged(int row, int col)
{
    emit Change(row, col);
    if (m_model->GetCellType(row, col) == CellType::Check)
        emit ButtonClicked(row, col, m_model->IsChecked(row, col) ? 1 : 0);
}

bool SpreadGrid::filterKey(QObject *target, QKeyEvent *event)
{
    if (m_resending)
        return false;
    bool handled = false;
    emit KeyDown(event->key(), event->modifiers(), &handled);
    if (handled)
        return true;
    const QString text = event->text();
    if (text.size() != 1 || !text.front().isPrint())
        return false;
    int code = text.front().unicode();
    const int typed = code;
    emit KeyPress(&code);
    if (code == 0)
        return true;
    if (code == typed)
        return false;
    // Replaced character: deliver the new one in place of the typed one.
    QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(QChar(code)));
    m_resending = true;
    QCoreApplication::sendEvent(target, &replaced);
    m_resending = false;
    return true;
}

void SpreadGrid::keyPressEvent(QKeyEvent *event)
{
    if (filterKey(this, event))
        return;
    // F4 and Alt+Down drop a combo cell's list, as they do a combo box's.
    const QModelIndex current = currentIndex();
    if (current.isValid()
        && (event->key() == Qt::Key_F4
            || (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier))
        && OpenComboList(current.row() + 1, current.column() + 1))
        return;
    QTableView::keyPressEvent(event);
}

QRect SpreadGrid::comboArrowRect(const QRect &cell)
{
    const int side = std::min(cell.height(), 16);
    return QRect(cell.right() - side + 1, cell.top(), side, cell.height());
}

bool SpreadGrid::OpenComboList(int row, int col)
{
    const QModelIndex index = m_model->index(row - 1, col - 1);
    if (!index.isValid() || m_model->GetCellType(row, col) != CellType::Combo
        || !(index.flags() & Qt::ItemIsEditable) || editTriggers() == QAbstractItemView::NoEditTriggers
        || isRowHidden(index.row()) || isColumnHidden(index.column()))
        return false;
    if (currentIndex() != index)
        setCurrentIndex(index);
    // A window that keeps the active cell (LeaveCell) has not let it move here.
    if (currentIndex() != index || m_model->ActiveRow() != row || m_model->ActiveCol() != col)
        return false;
    if (!IsEditing(row, col))
        edit(index);
    auto *combo = qobject_cast<QComboBox *>(openEditor());
    if (!combo || !IsEditing(row, col))
        return false;
    if (!combo->view()->isVisible())
        combo->showPopup();
    return true;
}

void SpreadGrid::mousePressEvent(QMouseEvent *event)
{
    // A click on a combo cell's arrow drops its list: the press and the release on the same
    // arrow, the cell made active by the press.
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    m_arrowPressed = event->button() == Qt::LeftButton && index.isValid()
                             && m_model->GetCellType(index.row() + 1, index.column() + 1) == CellType::Combo
                             && comboArrowRect(visualRect(index)).contains(at)
                         ? QPersistentModelIndex(index)
                         : QPersistentModelIndex();
    QTableView::mousePressEvent(event);
}

void SpreadGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const QPersistentModelIndex pressed = std::exchange(m_arrowPressed, {});
    const QPoint at = event->position().toPoint();
    const bool onArrow = pressed.isValid() && event->button() == Qt::LeftButton && indexAt(at) == pressed
                         && comboArrowRect(visualRect(pressed)).contains(at);
    QTableView::mouseReleaseEvent(event);
    if (onArrow && pressed.isValid())
        OpenComboList(pressed.row() + 1, pressed.column() + 1);
}

void SpreadGrid::keyReleaseEvent(QKeyEvent *event)
{
    // A release that an open editor ignored comes on to the grid; KeyUp was raised for it.
    if (event != m_reportedRelease || event->timestamp() != m_reportedReleaseTime)
        emit KeyUp(event->key(), event->modifiers());
    m_reportedRelease = nullptr;
    QTableView::keyReleaseEvent(event);
}

void SpreadGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    emit GotFocus();
}

bool SpreadGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != this && watched != viewport()) {
        if (event->type() == QEvent::KeyPress && filterKey(watched, static_cast<QKeyEvent *>(event)))
            return true;
        if (event->type() == QEvent::KeyRelease) {
            auto *ke = static_cast<QKeyEvent *>(event);
            m_reportedRelease = ke;
            m_reportedReleaseTime = ke->timestamp();
            emit KeyUp(ke->key(), ke->modifiers());
        }
    }
    return QTableView::eventFilter(watched, event);
}
