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
    // Each thread keeps its own heap: one heap for all made the window wait on every worker's
    // allocations (a large answer's parse held frames for tens of ms). What the threads' heaps hold
    // freed goes back when a page goes (returnFreedMemory).
    // A fixed threshold: glibc raises it each time a large block is freed, after which blocks of
    // up to 32 MiB come from the heap and leave holes in it that stay resident.
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

} // namespace zendor
