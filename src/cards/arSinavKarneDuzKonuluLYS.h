#pragma once

// The LYS report card by test with a topic table: the eleven-subject card above, the student's
// topics below in three blocks (the first 165 shown topics; a blank subject's topics hidden).
// One card per page.

#include "cards/KarneRaporu.h"

class arSinavKarneDuzKonuluLYS : public KarneRaporu
{
public:
    explicit arSinavKarneDuzKonuluLYS(const SonucBelgesiKaynak &kaynak);
};
