#pragma once

// A one-line label whose text never widens its window: a text longer than the label's width
// is shown cut with "…" and whole as the tooltip. text() gives the whole text.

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
