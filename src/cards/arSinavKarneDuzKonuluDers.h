#pragma once

// The per-subject YGS report card with topic table, on plain paper: the ten-column card with the
// student's topic table under it (topic code and name, questions, right, wrong, net and net
// percentage in three sub-blocks). One card per page. The coloured card prints the same figures.

#include "cards/KarneRaporu.h"

class arSinavKarneDuzKonuluDers : public KarneRaporu
{
public:
    explicit arSinavKarneDuzKonuluDers(const SonucBelgesiKaynak &kaynak);

    static Karne::KarneTuru karneTuru();
};
