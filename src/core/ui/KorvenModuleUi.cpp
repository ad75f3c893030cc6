#include "core/ui/KorvenModuleUi.h"

#include "core/ui/WindowPlacement.h"

#include <QWidget>

namespace KorvenModule {

void FormuOrtala(QWidget *form)
{
    // A window being shown is placed now; one still being built when it is shown.
    if (form && form->isVisible())
        placeOnScreen(form);
    else
        placeOnShow(form);
}

void AcikZemin(QWidget *form)
{
    form->setStyleSheet(QStringLiteral("#") + form->objectName()
                        + QStringLiteral(" { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                         "stop:0 #eaf2fc, stop:1 #c9daee); }"));
}

} // namespace KorvenModule
