#include "core/ui/SpreadGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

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
    QTableView::keyPressEvent(event);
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
