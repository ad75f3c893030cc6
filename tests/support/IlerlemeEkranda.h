#pragma once

// Whether a run's progress window is on the screen now: asked where a step shows a box, to see
// that the box comes within the run, after its progress.

#include "core/ui/frmIslem.h"

#include <QApplication>
#include <QWidget>

inline bool ilerlemeEkranda()
{
    const QList<QWidget *> pencereler = QApplication::topLevelWidgets();
    for (QWidget *w : pencereler)
        if (qobject_cast<frmIslem *>(w) && w->isVisible())
            return true;
    return false;
}
