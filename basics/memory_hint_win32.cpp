#include "basics/memory_hint.h"

// Windows gives large pages only to accounts holding the lock-pages
// privilege, and only at allocation time, so there is nothing to hint here.
void hint_large_fill(void*, std::size_t) {}
