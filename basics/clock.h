// The wall clock, in seconds and milliseconds since 1970 (UTC). Everything
// that stamps or compares times reads current_time() or current_time_ms(), so
// tests can set the time instead of sleeping.
#pragma once

#include <cstdint>

class wall_clock_t {
  public:
    virtual ~wall_clock_t() = default;
    virtual std::int64_t now() = 0;
    // A clock that only knows whole seconds reads the start of the second;
    // the platform's gives real milliseconds, and its now() is this reading
    // cut to whole seconds, so the two never disagree about which second it
    // is.
    virtual std::int64_t now_ms() { return now() * 1000; }
    // Lets this much time pass. The platform's clock sleeps; a clock a test
    // set stands still unless the test moves it, so by default this returns
    // at once and tests of code that waits never sleep.
    virtual void wait_ms(std::uint32_t) {}
    // A count of milliseconds that only ever moves on with real time, sleep
    // and hibernation included, whatever the clock on the wall is set to: a
    // countdown measures itself against it. The platform's counts from its
    // start; a clock a test set follows its own wall clock unless the test
    // moves the two apart.
    virtual std::int64_t tick_ms() { return now_ms(); }
    // Like the tick count, but standing still while the computer sleeps:
    // the two drift apart by the time it slept.
    virtual std::int64_t awake_ms() { return tick_ms(); }
};

// The clock in use: the platform's unless a test has set another.
wall_clock_t& wall_clock();

// The platform's own clock (clock_win32.cpp or clock_posix.cpp).
wall_clock_t& platform_clock();

// Sets the clock in use; nullptr restores the platform's.
void set_wall_clock(wall_clock_t* replacement);

// wall_clock().now().
std::int64_t current_time();

// wall_clock().now_ms().
std::int64_t current_time_ms();

// wall_clock().tick_ms().
std::int64_t current_tick_ms();

// wall_clock().awake_ms().
std::int64_t current_awake_ms();

// wall_clock().wait_ms(ms): a short pause before trying something again.
// It holds the calling thread, so only for a moment.
void wait_ms(std::uint32_t ms);
