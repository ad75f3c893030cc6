#include "core/Rotate.h"

#include "core/Format.h"

#include <QFont>
#include <QPainter>

void Rotate::setPointSize(float size)
{
    m_height = CInt(size);
}

void Rotate::dispText(QPainter *painter, const QString &text, float x, float y) const
{
    if (!painter)
        return;
    const QFont previous = painter->font();
    QFont font(m_faceName.isEmpty() ? previous.family() : m_faceName);
    font.setPixelSize(std::max(1, m_height));
    font.setWeight(QFont::Weight(m_weight));
    painter->save();
    painter->setFont(font);
    painter->translate(CInt(x), CInt(y));
    // Escapement turns counter-clockwise; the painter turns clockwise.
    painter->rotate(-m_escapement / 10.0);
    // The text's top-left corner stands at the point, as with a device context's default alignment.
    painter->drawText(QPointF(0, painter->fontMetrics().ascent()), text);
    painter->restore();
    painter->setFont(previous);
}
