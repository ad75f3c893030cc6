#pragma once

// The per-subject YGS report card on plain paper: ten subject columns (Türkçe and the
// sub-subjects of Temel Matematik, Sosyal Bilgiler and Fen Bilimleri, each with its slice of the
// parent's key), the key and marked answers of every column and the six YGS scores with ranks.
// The cards follow one another without a forced page break; a card is never split.

#include "cards/KarneRaporu.h"

class arSinavKarneDuzDers : public KarneRaporu
{
public:
    explicit arSinavKarneDuzDers(const SonucBelgesiKaynak &kaynak);

    static Karne::KarneTuru karneTuru();
};
