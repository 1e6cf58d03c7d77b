#include "canal/allocateur.hpp"

#include <malloc.h>

namespace velmor {

void reglerAllocateur() {
    // The database's workers build query results on their own threads: with
    // an arena per thread, each would keep its own freed pages all day.
    mallopt(M_ARENA_MAX, 2);
    // Blocks up to 32 MiB come from the heap, and up to 128 MiB of free heap
    // stay mapped.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

}  // namespace velmor
