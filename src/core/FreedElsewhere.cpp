/*
 * Runs work on detached threads and counts it in one shared atomic, so waitForAll can sleep until
 * none is left.
 */
#include "core/FreedElsewhere.h"

#include "core/HeapSettings.h"

namespace FreedElsewhere {

std::atomic<int> &pending()
{
    static std::atomic<int> n{0};
    return n;
}

void done(std::function<void()> work)
{
    std::atomic<int> &count = pending();
    // Counted before the thread starts; counted inside it, waitForAll could miss it.
    ++count;
    OwnThread::detached([work = std::move(work), &count] {
        work();
        if (--count == 0)
            count.notify_all();
    });
}

void waitForAll()
{
    std::atomic<int> &count = pending();
    for (int n = count.load(); n != 0; n = count.load())
        count.wait(n);
}

void giveBack()
{
    done([] { HeapSettings::giveBack(); });
}

} // namespace FreedElsewhere
