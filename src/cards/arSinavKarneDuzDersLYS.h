#pragma once

// The plain LYS report card by subject: fourteen columns (lesson 14 as its four sub-subjects,
// each with its slice of lesson 14's key), key and marked answers, and the twelve LYS scores
// with ranks. The result-documents window's page option decides the page breaks.

#include "cards/KarneRaporu.h"

class arSinavKarneDuzDersLYS : public KarneRaporu
{
public:
    explicit arSinavKarneDuzDersLYS(const SonucBelgesiKaynak &kaynak);
};
