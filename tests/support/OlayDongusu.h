#pragma once

// Five turns of a real event loop, each left by a zero timer: what a window puts off to a later turn
// (its layout, its grids' columns, its placement) has happened when it returns, with no time waited.

#include <QEventLoop>
#include <QTimer>

inline void olayDongusu()
{
    for (int i = 0; i < 5; ++i) {
        QEventLoop dongu;
        QTimer::singleShot(0, &dongu, &QEventLoop::quit);
        dongu.exec();
    }
}
