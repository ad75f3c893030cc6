#pragma once

// The LYS report card by subject with a topic table: the fourteen-column card above, the
// student's topics below in three blocks levelled with the first (the blocks sized on every
// shown topic, the first 156 printed; a blank subject's topics hidden). One card per page.

#include "cards/KarneRaporu.h"

class arSinavKarneDuzKonuluDersLYS : public KarneRaporu
{
public:
    explicit arSinavKarneDuzKonuluDersLYS(const SonucBelgesiKaynak &kaynak);
};
