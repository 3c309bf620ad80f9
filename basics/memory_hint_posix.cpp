#include "basics/memory_hint.h"

#include <sys/mman.h>

#include <cstdint>

void hint_large_fill(void* start, std::size_t size) {
#ifdef MADV_HUGEPAGE
    // Filling tens of MB page by page costs one fault per 4 KiB; huge pages
    // cut that by a factor of 512. madvise wants page-aligned bounds, so
    // only the whole pages inside the buffer are named. Systems without
    // transparent huge pages have no such advice to give.
    constexpr std::uintptr_t page = 4096;
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + page - 1) & ~(page - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(start) + size) & ~(page - 1);
    if (last > first) {
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
#else
    (void)start;
    (void)size;
#endif
}
