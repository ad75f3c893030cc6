#include "core/LargeArray.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace LargeArray {

void *allocate(std::size_t bytes)
{
    if (bytes < kHugePage) {
        if (void *p = std::malloc(bytes == 0 ? 1 : bytes))
            return p;
        throw std::bad_alloc();
    }
    // Whole huge pages on a huge page's boundary, so the system can back all of it with them.
    const std::size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void *p = std::aligned_alloc(kHugePage, size);
    if (!p)
        throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    madvise(p, size, MADV_HUGEPAGE); // only advice: without huge pages the array works as before
#endif
    return p;
}

void deallocate(void *p) noexcept
{
    std::free(p);
}

} // namespace LargeArray
