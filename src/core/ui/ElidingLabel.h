#pragma once

// A one-line label whose text never widens its window: a text longer than the label's width
// is shown cut with "…" and whole as the tooltip. text() gives the whole text.

#include <QComboBox>
#include <QLabel>

class ElidingLabel : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ElidingLabel)

public:
    explicit ElidingLabel(QWidget *parent = nullptr);

    // Hides QLabel::setText so the tooltip follows the text.
    void setText(const QString &text);

    // Wide enough for a few characters; the text does not count.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // Whether the text is shown cut at the current width.
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateToolTip();
};

// A drop-down list whose chosen text never gets cut mid-word: a text longer than the box is shown
// cut with "…" and whole as the tooltip. The open list shows every item whole.
class ElidingComboBox : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ElidingComboBox)

public:
    explicit ElidingComboBox(QWidget *parent = nullptr);

    // The chosen text as the closed box shows it at its current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect textArea() const;
    void updateToolTip();
};
