#pragma once

// Whether a progress window (frmIslem) has been drawn on the screen since this began: a window
// shown and given no turn of the event loop stands on the screen undrawn, its title unread.

#include "core/ui/frmIslem.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

class BoyananIlerleme : public QObject
{
public:
    BoyananIlerleme() { qApp->installEventFilter(this); }
    ~BoyananIlerleme() override { qApp->removeEventFilter(this); }
    BoyananIlerleme(const BoyananIlerleme &) = delete;
    BoyananIlerleme &operator=(const BoyananIlerleme &) = delete;

    // A progress window, or a control of one, was painted.
    bool boyandi() const { return m_boyandi; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType()
            && qobject_cast<frmIslem *>(static_cast<QWidget *>(o)->window()))
            m_boyandi = true;
        return false;
    }

private:
    bool m_boyandi = false;
};
