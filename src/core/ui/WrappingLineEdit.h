#pragma once

// A text box for one line of text that may be long (an outcome is a sentence or two): the text
// wraps at word boundaries onto as many lines as it needs, so the whole of it reads while it is
// typed or changed, up to a few lines, after which the box scrolls. It keeps a line edit's ways:
// Enter does not break the line but is reported as returnPressed (the dialog's save), a line
// break pasted in becomes a blank, and the text stops at maxLength() when one is set.

#include <QPlainTextEdit>

class WrappingLineEdit : public QPlainTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WrappingLineEdit)

public:
    explicit WrappingLineEdit(const QString &text = {}, QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString &text);

    // 0: no limit.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);

    // The lines the text takes at the box's width (at least one).
    int lineCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void returnPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int heightForLines(int lines) const;
    void cutToMaxLength(int position, int added);

    int m_maxLength = 0;
    int m_lines = 1;
    int m_changePosition = 0;
    int m_changeAdded = 0;
};
