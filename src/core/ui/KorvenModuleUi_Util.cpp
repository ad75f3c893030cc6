/*
 * Turns Enter and arrow keys into a queued Tab press for whichever widget has the focus, and
 * filters number keys without keeping state.
 */
#include "core/ui/KorvenModuleUi.h"

#include "core/ui/FileDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace KorvenModule {

namespace {
void sendTab(bool backwards)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        return;
    // The event must be on the heap, since the queue takes ownership and deletes it after
    // delivery.
    QCoreApplication::postEvent(target,
                                new QKeyEvent(QEvent::KeyPress, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                                              backwards ? Qt::ShiftModifier : Qt::NoModifier));
}

bool isEnter(int key)
{
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

int SayiTusu(int keyAscii)
{
    // '7' comes back as 55; '-' (45) gives 0, so a sign is refused too.
    if ((keyAscii >= '0' && keyAscii <= '9') || keyAscii == ',' || keyAscii == '.' || keyAscii == 8)
        return keyAscii;
    return 0;
}

void EnterOkTab(int key)
{
    if (isEnter(key) || key == Qt::Key_Down)
        sendTab(false);
    else if (key == Qt::Key_Up)
        sendTab(true);
}

void EnterTab(int key)
{
    if (isEnter(key))
        sendTab(false);
}

QString KlasorSec(QWidget *owner, const QString &title)
{
    return INFRA::KlasorSec(owner, title);
}

} // namespace KorvenModule
