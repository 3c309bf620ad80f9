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

} // namespace
