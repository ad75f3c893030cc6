/*
 * A label that emits its signal on the press of any mouse button, not the release.
 */
#include "core/ui/TiklananEtiket.h"

#include <QMouseEvent>

TiklananEtiket::TiklananEtiket(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TiklananEtiket::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit tiklandi();
}
