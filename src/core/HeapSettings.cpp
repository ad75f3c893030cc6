#include "core/HeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <utility>

namespace HeapSettings {

namespace {

std::function<void()> &observer()
{
    static std::function<void()> o;
    return o;
}

} // namespace

void apply()
{
#if defined(__GLIBC__)
    // Blocks under 32 MB come from the heap, and up to 64 MB freed at its top stays there.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

void giveBack()
{
#if defined(__GLIBC__)
    // Also the whole free pages inside the heap, not only its top.
    malloc_trim(0);
#endif
    if (observer())
        observer()();
}

void setGiveBackObserver(std::function<void()> o)
{
    observer() = std::move(o);
}

} // namespace HeapSettings
