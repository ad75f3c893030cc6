/*
 * Paints the text of a label and of a closed drop-down list on one line, cut at the right to the
 * width at hand. The stored text stays whole; the cut is worked out anew at each paint. The
 * tooltip is set again after a new text or choice and after a resize, for the label also after a
 * change of font or style.
 */
#include "core/ui/ElidingLabel.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

ElidingLabel::ElidingLabel(QWidget *parent)
    : QLabel(parent)
{
    // Ignored keeps the layout from going by the width hint, so a long text cannot push the window
    // wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setWordWrap(false);
}

void ElidingLabel::setText(const QString &text)
{
    QLabel::setText(text);
    updateToolTip();
}

QSize ElidingLabel::minimumSizeHint() const
{
    const QSize hint = QLabel::minimumSizeHint();
    const QMargins m = contentsMargins();
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) + m.left() + m.right() + 2 * margin(),
            hint.height()};
}

QSize ElidingLabel::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    return {minimumSizeHint().width(), hint.height()};
}

bool ElidingLabel::isElided() const
{
    // Measures against the width paintEvent() cuts to: with contents 100 wide and a margin of 2, a
    // text of 96 fits and one of 97 counts as cut.
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

void ElidingLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shown, foregroundRole());
}

void ElidingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    updateToolTip();
}

void ElidingLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateToolTip();
}

void ElidingLabel::updateToolTip()
{
    setToolTip(isElided() ? text() : QString());
}

ElidingComboBox::ElidingComboBox(QWidget *parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, &ElidingComboBox::updateToolTip);
}

QRect ElidingComboBox::textArea() const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
}

QString ElidingComboBox::shownText() const
{
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, textArea().width());
}

void ElidingComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    // The label control draws opt.currentText, so the cut text has to be in place before the
    // second draw call.
    opt.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void ElidingComboBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    updateToolTip();
}

void ElidingComboBox::updateToolTip()
{
    // A text that fits comes back from elidedText() unchanged, so equality means nothing was cut.
    setToolTip(shownText() == currentText() ? QString() : currentText());
}
