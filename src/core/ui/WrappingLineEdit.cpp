#include "core/ui/WrappingLineEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Beyond this many lines the box scrolls rather than push the dialog's buttons off the screen.
constexpr int kEnCokSatir = 6;

QString tekSatir(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar c :
         {QChar(u'\r'), QChar(u'\n'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        text.replace(c, u' ');
    return text;
}

} // namespace

WrappingLineEdit::WrappingLineEdit(const QString &text, QWidget *parent)
    : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A change is cut to the length once the document has finished it.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        m_changePosition = position;
        m_changeAdded = added;
    });
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        const int added = std::exchange(m_changeAdded, 0);
        cutToMaxLength(m_changePosition, added);
    });
    // The box's height follows the lines its text takes.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
        const int lines = lineCount();
        if (lines != m_lines) {
            m_lines = lines;
            updateGeometry();
        }
    });
    setText(text);
}

void WrappingLineEdit::setText(const QString &text)
{
    setPlainText(tekSatir(text));
    moveCursor(QTextCursor::End);
}

void WrappingLineEdit::setMaxLength(int length)
{
    m_maxLength = std::max(0, length);
    if (m_maxLength > 0 && toPlainText().size() > m_maxLength)
        setText(toPlainText().left(m_maxLength));
}

void WrappingLineEdit::cutToMaxLength(int position, int added)
{
    const int excess = m_maxLength > 0 ? int(toPlainText().size()) - m_maxLength : 0;
    if (excess <= 0 || added <= 0)
        return;
    // What was just typed or pasted is cut, not what stood there before.
    QTextCursor c(document());
    c.setPosition(position + added - std::min(excess, added));
    c.setPosition(position + added, QTextCursor::KeepAnchor);
    c.removeSelectedText();
}

int WrappingLineEdit::lineCount() const
{
    int lines = 0;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        lines += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
    return std::max(1, lines);
}

int WrappingLineEdit::heightForLines(int lines) const
{
    // A line as tall as the box lays its lines out.
    const QTextBlock first = document()->begin();
    const QTextLayout *layout = first.layout();
    const double line =
        layout && layout->lineCount() > 0 ? layout->lineAt(0).height() : fontMetrics().height();
    const QMargins m = contentsMargins();
    // The box scrolls once its lines and margins fill the viewport but for a pixel.
    return int(std::ceil(lines * line + 2 * document()->documentMargin())) + 1 + m.top() + m.bottom();
}

QSize WrappingLineEdit::sizeHint() const
{
    return {QPlainTextEdit::sizeHint().width(), heightForLines(std::clamp(m_lines, 1, kEnCokSatir))};
}

QSize WrappingLineEdit::minimumSizeHint() const
{
    return {QPlainTextEdit::minimumSizeHint().width(), heightForLines(1)};
}

void WrappingLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit returnPressed();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void WrappingLineEdit::insertFromMimeData(const QMimeData *source)
{
    if (source && source->hasText())
        insertPlainText(tekSatir(source->text()));
}

void WrappingLineEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const int lines = lineCount();
    if (lines != m_lines) {
        m_lines = lines;
        updateGeometry();
    }
}
