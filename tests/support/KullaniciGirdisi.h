#pragma once

// What a user does to a window, as the window system and a screen reader hand it to the program:
// a reader's press through the control's accessible action, the window's close box.

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QSpontaneKeyEvent>
#include <QWindow>
#include <QWidget>

#include <gtest/gtest.h>

// A screen reader's press: the control's press action, as the reader's bus asks it.
inline void okuyucuBasar(QWidget *w)
{
    QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(ai->actionInterface(), nullptr);
    ai->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// The close box of `pencere`, as the window system sends it.
inline void kapatmaKutusu(QWidget *pencere)
{
    QCloseEvent e;
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(pencere->windowHandle(), &e);
}
