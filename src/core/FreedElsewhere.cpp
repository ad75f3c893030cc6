#include "core/FreedElsewhere.h"

namespace FreedElsewhere {

std::atomic<int> &pending()
{
    static std::atomic<int> n{0};
    return n;
}

void waitForAll()
{
    std::atomic<int> &count = pending();
    for (int n = count.load(); n != 0; n = count.load())
        count.wait(n);
}

} // namespace FreedElsewhere
