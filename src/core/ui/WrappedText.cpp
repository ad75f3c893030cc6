/*
 * Settles the wrapped lines before the widget handles the event, and replaces its painting only
 * while there are several.
 */
#include "core/ui/WrappedText.h"

#include <QEvent>

WrappedText::WrappedText(QWidget *widget)
    : QObject(widget)
{
    widget->installEventFilter(this);
}

bool WrappedText::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutRequest:
    case QEvent::Polish: settle(); break;
    case QEvent::Paint:
        if (text() != m_text)
            settle();
        if (wrapped()) {
            paint();
            // Stops the widget's own paint handler, which would draw over these lines.
            return true;
        }
        break;
    default: break;
    }
    return false;
}
