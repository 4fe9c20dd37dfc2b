#include "platform/desktop/FreedMemory.h"

#include <malloc.h>

namespace desktop {

void KeepFreedMemory() {
    // Up to this much free memory at the top of the heap stays with the program.
    constexpr int kKept = 256 * 1024 * 1024;
    // Blocks up to this size come from the heap, reused, rather than mapped
    // afresh each time (the largest the allocator would come to by itself).
    constexpr int kMapped = 32 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKept);
    mallopt(M_MMAP_THRESHOLD, kMapped);
}

}  // namespace desktop
