/*
 * Adds up the counts until the running end reaches the place: with counts 5, 0, 3, place 6 gives
 * index 2.
 */
#include "core/AltDersAraligi.h"

#include <algorithm>

namespace AltDersAraligi {

int Bul(const QList<int> &soruSayilari, int yer)
{
    if (yer < 1)
        return -1;
    int son = 0;
    for (qsizetype i = 0; i < soruSayilari.size(); ++i) {
        son += std::max(0, soruSayilari.at(i));
        if (yer <= son && soruSayilari.at(i) > 0)
            return int(i);
    }
    return -1;
}

} // namespace AltDersAraligi
