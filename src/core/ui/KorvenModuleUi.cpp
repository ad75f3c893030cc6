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
    form->move(alan.x() + (alan.width() - boyut.width()) / 2,
               alan.y() + (alan.height() - boyut.height()) / 2);
}

void AcikZemin(QWidget *form)
{
    form->setStyleSheet(QStringLiteral("#") + form->objectName()
                        + QStringLiteral(" { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                         "stop:0 #eaf2fc, stop:1 #c9daee); }"));
}

} // namespace KorvenModule
