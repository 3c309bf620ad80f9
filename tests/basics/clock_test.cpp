#include "basics/clock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(Clock, FollowsTheSourceATestSetsAndFallsBackToTheSystemClock) {
    set_clock_source([]() -> std::int64_t { return 1234; });
    EXPECT_EQ(current_time(), 1234);
    set_clock_source(nullptr);
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    const auto now = current_time();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 5);
}

} // namespace
