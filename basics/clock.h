// The wall clock, in whole seconds since 1970 as the standard time function
// gives it. Everything that stamps or compares times reads current_time(), so
// tests can set the time instead of sleeping.
#pragma once

#include <cstdint>

class wall_clock_t {
  public:
    virtual ~wall_clock_t() = default;
    virtual std::int64_t now() = 0;
};

// The clock in use: the platform's unless a test has set another.
wall_clock_t& wall_clock();

// The platform's own clock (the standard time function).
wall_clock_t& platform_clock();

// Sets the clock in use; nullptr restores the platform's.
void set_wall_clock(wall_clock_t* replacement);

// wall_clock().now().
std::int64_t current_time();
