#pragma once

// The plain YGS report card: the four main subjects with counts, key and marked answers and the
// six YGS scores with ranks, no topic table. The result-documents window's option puts one card
// on every page or lets the cards follow one another, two to a page.

#include "cards/KarneRaporu.h"

class arSinavKarneDuz : public KarneRaporu
{
public:
    explicit arSinavKarneDuz(const SonucBelgesiKaynak &kaynak);

    static Karne::KarneTuru karneTuru();
};
