#pragma once

// The LYS card printed on the pre-printed form: the eleven LYS subjects with counts, averages,
// key and marked answers, the eleven LYS scores (DIL-3 has no box) with ranks and earlier
// scores, and up to 153 topics. One card per page.

#include "cards/KarneMatbuRaporu.h"

class arSinavKarneMatbuKonuluLYS : public KarneMatbuRaporu
{
public:
    explicit arSinavKarneMatbuKonuluLYS(const SonucBelgesiKaynak &kaynak);
};
