#pragma once

// The YGS card printed on the pre-printed form: the four main subjects (Türkçe, Temel
// Matematik, Sosyal Bilgiler, Fen Bilimleri) with counts, averages, key and marked answers, the
// six YGS scores with ranks and earlier scores, and up to 180 topics. One card per page.

#include "cards/KarneMatbuRaporu.h"

class arSinavKarneMatbuKonulu : public KarneMatbuRaporu
{
public:
    explicit arSinavKarneMatbuKonulu(const SonucBelgesiKaynak &kaynak);
};
