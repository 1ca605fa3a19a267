#pragma once

namespace zendor {

// Gives the pages of memory the allocator holds free back to the system. glibc keeps what a
// closed page freed (a large review's questions, tens of MB) in its heap, where it still counts
// as the process's own; elsewhere this does nothing.
void returnFreedMemory();

// Sets the allocator up, before the first large block, to hold little freed memory: on glibc
// every large block a mapping of its own that goes back to the system when freed, while each
// thread keeps a heap of its own, so the window never waits on a worker's allocations;
// elsewhere this does nothing.
void holdLittleFreedMemory();

} // namespace zendor
