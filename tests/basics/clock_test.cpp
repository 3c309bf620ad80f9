/*
 * Checks that current_time and current_time_ms read the clock given to set_wall_clock, and the
 * system clock again after nullptr. The setting outlives the call and points at a local of the
 * test, so both tests set nullptr before that local is gone.
 */
#include "basics/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

class fixed_clock_t final : public wall_clock_t {
  public:
    std::int64_t now() override { return 1234; }
};

TEST(Clock, FollowsTheClockATestSetsAndFallsBackToTheSystemClock) {
    fixed_clock_t fixed;
    set_wall_clock(&fixed);
    EXPECT_EQ(current_time(), 1234);
    set_wall_clock(nullptr);
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    const auto now = current_time();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
}

TEST(Clock, ReadsMillisecondsThatAgreeWithTheSeconds) {
    fixed_clock_t fixed;
    set_wall_clock(&fixed);
    EXPECT_EQ(current_time_ms(), 1234000) << "a clock of whole seconds: the start of its second";
    set_wall_clock(nullptr);
    // The seconds are the milliseconds cut down, so the two never name
    // different seconds.
    for (int i = 0; i < 1000; ++i) {
        // With the seconds read between two millisecond readings, a second that turns over in
        // mid-round still satisfies both bounds.
        const std::int64_t ms = current_time_ms();
        const std::int64_t s = current_time();
        const std::int64_t ms_after = current_time_ms();
        ASSERT_LE(ms / 1000, s);
        ASSERT_LE(s, ms_after / 1000);
    }
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_GE(current_time_ms() / 1000, before);
}

} // namespace
