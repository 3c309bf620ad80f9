// The wall clock, in whole seconds since 1970 as the standard time function
// gives it. Everything that stamps or compares times reads it here, so tests
// can set the time instead of sleeping.
#pragma once

#include <cstdint>

using clock_source_t = std::int64_t (*)();

std::int64_t current_time();

// Replaces the clock; nullptr restores the system clock.
void set_clock_source(clock_source_t source);
