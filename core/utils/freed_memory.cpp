#include "core/utils/freed_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zendor {

void returnFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void holdLittleFreedMemory()
{
#if defined(__GLIBC__)
    // Each thread's own heap keeps its own free pages; the threads here seldom allocate at once.
    mallopt(M_ARENA_MAX, 1);
    // A fixed threshold: glibc raises it each time a large block is freed, after which blocks of
    // up to 32 MiB come from the heap and leave holes in it that stay resident.
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

} // namespace zendor
