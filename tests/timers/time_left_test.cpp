// The time left as the tray tip, the menu and the notices show it.
#include "timers/time_left.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int64_t longest = std::numeric_limits<std::uint32_t>::max();

// Behind its time (due, its box not yet shown) is nothing left, never a
// wrapped huge duration; more than a duration holds is the longest one.
TEST(TimeLeft, ClampsToWhatADurationHoldsAndSaysDueNowWhenNothingIsLeft) {
    const struct {
        std::int64_t left;
        std::uint32_t seconds;
        const char* text;
    } cases[] = {
        {192, 192, "3 mins, 12 secs left"},
        {1, 1, "1 sec left"},
        {3600, 3600, "1 hour left"},
        {0, 0, "due now"},
        {-1, 0, "due now"},
        {-86400, 0, "due now"},
        {std::numeric_limits<std::int64_t>::min(), 0, "due now"},
        {longest, 4294967295u, "49710 days, 6 hours, 28 mins, 15 secs left"},
        {longest + 1, 4294967295u, "49710 days, 6 hours, 28 mins, 15 secs left"},
        {std::numeric_limits<std::int64_t>::max(), 4294967295u,
         "49710 days, 6 hours, 28 mins, 15 secs left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        EXPECT_EQ(time_left_seconds(c.left), c.seconds);
        EXPECT_EQ(time_left_text(c.left), c.text);
    }
}

} // namespace
