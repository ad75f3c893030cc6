#include "core/FreedElsewhere.h"

#include "core/HeapSettings.h"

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

void giveBack()
{
    std::atomic<int> &count = pending();
    ++count;
    OwnThread::detached([&count] {
        HeapSettings::giveBack();
        detail::done(count);
    });
}

void detail::done(std::atomic<int> &count)
{
    if (--count == 0)
        count.notify_all();
}

} // namespace FreedElsewhere
