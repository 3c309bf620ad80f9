#include "basics/clock.h"

#include <windows.h>

namespace {

// FILETIME counts 100 ns steps from 1601; the Unix epoch is this many
// milliseconds later.
constexpr std::int64_t epoch_offset_ms = 11644473600000;

// The precise system time: the plain one only moves with the scheduler's
// tick, up to 16 ms behind, which would show in a timer meant to fire on
// its due millisecond.
class system_clock_t final : public wall_clock_t {
  public:
    std::int64_t now() override { return now_ms() / 1000; }
    std::int64_t now_ms() override {
        FILETIME stamp;
        ::GetSystemTimePreciseAsFileTime(&stamp);
        const auto ticks = static_cast<std::int64_t>(
            (static_cast<std::uint64_t>(stamp.dwHighDateTime) << 32) | stamp.dwLowDateTime);
        return ticks / 10000 - epoch_offset_ms;
    }
    void wait_ms(std::uint32_t ms) override { ::Sleep(ms); }
    // The tick count goes on through sleep and hibernation, unlike the
    // unbiased interrupt time, and setting the clock never moves it.
    std::int64_t tick_ms() override { return static_cast<std::int64_t>(::GetTickCount64()); }
    // The unbiased interrupt time leaves out sleep and hibernation.
    std::int64_t awake_ms() override {
        ULONGLONG hundreds_of_ns = 0;
        ::QueryUnbiasedInterruptTime(&hundreds_of_ns);
        return static_cast<std::int64_t>(hundreds_of_ns / 10000);
    }
};

} // namespace

wall_clock_t& platform_clock() {
    static system_clock_t clock;
    return clock;
}
