// A hint to the memory manager about a large buffer that is about to be
// filled from front to back. Only a hint: builds without such a facility
// ignore it, and the buffer behaves the same either way.
#pragma once

#include <cstddef>

void hint_large_fill(void* start, std::size_t size);
