#include "platform/desktop/FreedMemory.h"

#include <malloc.h>

namespace desktop {

// The process's one place for the C library's memory settings: the program's
// start calls it (and the benchmarks' start, to measure under the same), and
// no library sets them for the whole process behind its back.
void KeepFreedMemory() {
    // Up to this much free memory at the top of the heap stays with the program.
    constexpr int kKept = 256 * 1024 * 1024;
    // Blocks up to this size come from the heap, reused, rather than mapped
    // afresh each time (the largest the allocator would come to by itself):
    // record sets of thousands of rows take their texts and SQLite's sorting
    // room in such blocks, and mapping every page of them in again, one fault
    // at a time, took a third of the time of opening a large tree again.
    constexpr int kMapped = 32 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, kKept);
    mallopt(M_MMAP_THRESHOLD, kMapped);
}

}  // namespace desktop
