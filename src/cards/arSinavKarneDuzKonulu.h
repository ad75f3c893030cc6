#pragma once

// The YGS report card with topic table: the four main subjects with counts, key and marked
// answers, the six YGS scores with ranks and the topic table in three sub-blocks. One card per
// page.

#include "cards/KarneRaporu.h"

class arSinavKarneDuzKonulu : public KarneRaporu
{
public:
    explicit arSinavKarneDuzKonulu(const SonucBelgesiKaynak &kaynak);

    static Karne::KarneTuru karneTuru();
};
