#pragma once

// The coloured per-subject YGS report card: ten subject columns (Türkçe and the sub-subjects of
// Temel Matematik, Sosyal Bilgiler and Fen Bilimleri, each with its slice of the parent's key),
// the six YGS scores with ranks and the topic table labelled with the topics' codes; every cell
// has the background colour of its row. One card per page.

#include "cards/KarneRaporu.h"

#include <QColor>

class arSinavKarneDuzKonuluDersRenkli : public KarneRaporu
{
public:
    explicit arSinavKarneDuzKonuluDersRenkli(const SonucBelgesiKaynak &kaynak);

    static Karne::KarneTuru karneTuru();

    static inline const QColor acikMavi{160, 228, 248};
    static inline const QColor pembe{255, 192, 192};
    static inline const QColor acikYesil{192, 255, 192};
    static inline const QColor lavanta{192, 192, 255};
    static inline const QColor acikSari{255, 255, 192};
};
