/*
 * Climbs parent by parent, raising each; stops before the window itself, and null does nothing.
 */
#include "core/ui/OkumaSirasi.h"

#include <QWidget>

namespace OkumaSirasi {

void sonaAl(QWidget *w)
{
    for (QWidget *p = w; p && !p->isWindow(); p = p->parentWidget())
        p->raise();
}

void sonaAl(std::initializer_list<QWidget *> izgaralar)
{
    for (QWidget *w : izgaralar)
        sonaAl(w);
}

} // namespace OkumaSirasi
