#pragma once

namespace zendor {

// Gives the pages of memory the allocator holds free back to the system. glibc keeps what a
// closed page freed (a large review's questions, tens of MB) in its heap, where it still counts
// as the process's own; elsewhere this does nothing.
void returnFreedMemory();

} // namespace zendor
