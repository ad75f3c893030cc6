#pragma once

// The plain LYS report card by test: eleven subjects under the five tests with their counts
// (open-ended answers shown as "plain+open-ended"), key and marked answers, and the twelve LYS
// scores with ranks. The result-documents window's page option decides the page breaks.

#include "cards/KarneLYS.h"
#include "cards/KarneRaporu.h"

class arSinavKarneDuzLYS : public KarneRaporu
{
public:
    explicit arSinavKarneDuzLYS(const SonucBelgesiKaynak &kaynak);

protected:
    void kartiTamamla(int ogrenciId, Karne::AlanMetinleri &alanlar) override;

private:
    Karne::AcikUcluBirlestirme m_acikUclu;
};
