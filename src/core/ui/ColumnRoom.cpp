/*
 * Integer arithmetic on widths, with no state kept between calls. named turns a column's
 * measurements into four widths, none larger than the one before, and giveWay takes the columns
 * down through them stage by stage while room is lacking. shares stands apart and splits an amount
 * by weights.
 */
#include "core/ui/ColumnRoom.h"

#include <algorithm>

namespace ColumnRoom {

QList<int> shares(int amount, const QList<int> &weights)
{
    qint64 total = 0;
    for (int w : weights)
        total += w;
    QList<int> out;
    int given = 0;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        // The last share is whatever remains, so the sum is exactly amount: 10 over weights 1, 1,
        // 1 gives 3, 3, 4.
        const int share = i == weights.size() - 1 || total <= 0 ? amount - given
                                                                : int(qint64(amount) * weights.at(i) / total);
        given += share;
        out.append(share);
    }
    return out;
}

Named named(int own, int texts, int caption, int margin, bool data)
{
    const int full = std::max(own, texts);
    caption = std::min(full, caption);
    const int need = std::max(texts, caption);
    if (!data)
        return {full, need, caption, caption};
    // The margin is kept whole and only the text halved: own 100, need 300, margin 10 give 300 -
    // 145 = 155.
    const int share = std::max(own, need - (need - margin) / 2);
    return {full, need, need, std::max(caption, std::min(need, share))};
}

QList<int> giveWay(const QList<Named> &named, const QList<bool> &passed, const QList<bool> &keep, int room)
{
    QList<int> widths;
    // Starting at minus the room, the sum of the widths leaves the shortfall; zero or less means
    // they fit.
    int lacks = -room;
    for (qsizetype i = 0; i < named.size(); ++i) {
        widths.append(passed.at(i) ? 0 : named.at(i).full);
        lacks += widths.last();
    }
    const auto giveDown = [&](int Named::*to) {
        for (qsizetype i = 0; i < named.size() && lacks > 0; ++i) {
            const int given = passed.at(i) ? 0 : std::clamp(widths[i] - named.at(i).*to, 0, lacks);
            widths[i] -= given;
            lacks -= given;
        }
    };
    giveDown(&Named::need);
    giveDown(&Named::blank);
    // A column that gives no text's room stands at its floor already.
    QList<int> floors;
    int trimmable = 0;
    for (qsizetype i = 0; i < named.size(); ++i) {
        floors.append(passed.at(i) || keep.at(i) ? widths.at(i)
                                                 : std::min(widths.at(i), named.at(i).trimmed));
        trimmable += widths.at(i) - floors.last();
    }
    // Trimming that cannot win the whole shortfall is not begun; this also leaves the loop below a
    // column above its floor, so count is not zero there.
    if (lacks <= 0 || trimmable < lacks)
        return widths;
    // The widest come down to the next widest together, until the room is won.
    while (lacks > 0) {
        int widest = 0, next = 0, count = 0;
        for (qsizetype i = 0; i < named.size(); ++i) {
            if (widths.at(i) <= floors.at(i))
                continue;
            if (widths.at(i) > widest) {
                next = std::max(next, widest);
                widest = widths.at(i);
                count = 1;
            } else if (widths.at(i) == widest) {
                ++count;
            } else {
                next = std::max(next, widths.at(i));
            }
        }
        // Rounded up, but no further than the next widest: 100, 80, 50 lacking 50, with low
        // floors, become 80, 80, 50, then 65, 65, 50.
        const int step = std::max(1, std::min((lacks + count - 1) / count, widest - next));
        for (qsizetype i = 0; i < named.size() && lacks > 0; ++i) {
            if (widths.at(i) != widest || widths.at(i) <= floors.at(i))
                continue;
            const int given = std::min({step, widths.at(i) - floors.at(i), lacks});
            widths[i] -= given;
            lacks -= given;
        }
    }
    return widths;
}

} // namespace ColumnRoom
