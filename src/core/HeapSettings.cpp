#include "core/HeapSettings.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace HeapSettings {

void apply()
{
#if defined(__GLIBC__)
    // Blocks under 32 MB come from the heap, and up to 64 MB freed at its top stays there.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}

} // namespace HeapSettings
