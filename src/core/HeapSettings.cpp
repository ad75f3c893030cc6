#include "core/HeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <QtGlobal>

#include <mutex>

#include <utility>

namespace HeapSettings {

namespace {

// Freed memory the heap keeps for reuse. Giving back less is not worth it: a run of small files
// (a card for each student's e-mail) would fault the same pages in again for every file.
constexpr size_t kKeptFree = 64 * 1024 * 1024;

struct Observer
{
    std::mutex lock; // a hand-back may come from a thread of its own (FreedElsewhere::giveBack)
    std::function<void()> observer;
};

Observer &observer()
{
    // Never destroyed: a hand-back on a thread of its own may still tell it as the program ends.
    static Observer *o = new Observer;
    return *o;
}

void tellObserver()
{
    Observer &o = observer();
    const std::lock_guard<std::mutex> held(o.lock);
    if (o.observer)
        o.observer();
}

} // namespace

void apply()
{
#if defined(__GLIBC__)
    // Blocks under 32 MB come from the heap, and up to 64 MB freed at its top stays there.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, int(kKeptFree));
#endif
}

void giveBack()
{
#if defined(__GLIBC__)
    // The free pages inside the heap too, not only at its top.
    if (mallinfo2().fordblks > kKeptFree)
        malloc_trim(0);
#endif
    tellObserver();
}

void settle()
{
#if defined(__GLIBC__)
    // Setting an option gathers the main heap's small freed blocks first (the library must, before
    // an option changes how they are kept); the option is set to what it already is.
    mallopt(M_TRIM_THRESHOLD, int(kKeptFree));
#endif
}

GradualGiveBack::GradualGiveBack(int partsPerHandBack)
    : m_partsPerHandBack(qMax(1, partsPerHandBack))
{}

void GradualGiveBack::partFreed()
{
    if (++m_parts % m_partsPerHandBack != 0)
        return;
#if defined(__GLIBC__)
    // No look at how much is free first: the look walks the whole heap, which takes as long.
    malloc_trim(0);
#endif
    tellObserver();
}

void setGiveBackObserver(std::function<void()> o)
{
    Observer &held = observer();
    const std::lock_guard<std::mutex> lock(held.lock);
    held.observer = std::move(o);
}

} // namespace HeapSettings
