#include "core/ui/KorvenModuleUi.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace KorvenModule {

void FormuOrtala(QWidget *form)
{
    if (!form)
        return;
    const QScreen *ekran = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!ekran)
        return;
    const QRect alan = ekran->availableGeometry();
    const QSize boyut = form->frameGeometry().size();
    form->move(alan.x() + (alan.width() - boyut.width()) / 2, alan.y() + (alan.height() - boyut.height()) / 2);
}

} // namespace KorvenModule
