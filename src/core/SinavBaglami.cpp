/*
 * Hands out one shared QObject and emits its signal on request.
 */
#include "core/SinavBaglami.h"

SinavBaglami &SinavBaglami::instance()
{
    static SinavBaglami baglam;
    return baglam;
}

void SinavBaglami::bildir()
{
    emit degisti();
}
