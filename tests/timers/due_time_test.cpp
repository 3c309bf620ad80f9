/*
 * Checks which moment fresh_due_time gives a timer that starts now. A clock text that can be
 * placed wins over the duration and sets by_clock; an empty, invalid or unplaceable one falls back
 * to start plus duration. The zone object in each test comes first because the clock time is read
 * through the installed time zone.
 */
#include "timers/due_time.h"

#include "basics/time_zone.h"
#include "tests/support/fake_time_zone.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using fake_zone::moment;

// A system that cannot say what its clock shows.
class no_local_time_t final : public time_zone_t {
  public:
    // The object installs itself for its own lifetime, so a test just declares it before asking
    // for a due time.
    no_local_time_t() { set_time_zone(this); }
    ~no_local_time_t() override { set_time_zone(nullptr); }
    // A copy's destructor would also reset the zone, leaving the first object uninstalled while
    // still in use.
    no_local_time_t(const no_local_time_t&) = delete;
    no_local_time_t& operator=(const no_local_time_t&) = delete;

    bool local_time(std::int64_t, local_time_t&) override { return false; }
};

TEST(DueTimeTest, AFreshStartRunsToTheClockTimesNextShowingElseItsDuration) {
    fake_zone::fake_time_zone_t zone;
    const std::int64_t morning = moment(2026, 1, 15, 10, 0, 0, 1);
    const struct {
        const char* what;
        std::string clock;
        std::uint32_t duration;
        std::int64_t at;
        bool by_clock;
    } cases[] = {
        {"a duration", "", 270, morning + 270, false},
        {"a duration of nothing", "", 0, morning, false},
        {"a clock time later today", "14:30", 0, moment(2026, 1, 15, 14, 30, 0, 1), true},
        {"a clock time passed today", "09:00", 0, moment(2026, 1, 16, 9, 0, 0, 1), true},
        // What an earlier start counted to it is no part of the next one.
        {"a clock time with the span its last start counted", "14:30", 86400,
         moment(2026, 1, 15, 14, 30, 0, 1), true},
        {"a TimerAt that is no clock time counts its duration", "25:00", 90, morning + 90, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fresh_due_t due = fresh_due_time(c.clock, c.duration, morning);
        EXPECT_EQ(due.at, c.at);
        EXPECT_EQ(due.by_clock, c.by_clock);
    }
}

TEST(DueTimeTest, AClockTimeTheLocalClockCannotPlaceCountsItsDuration) {
    no_local_time_t zone;
    // The text is a valid clock time, so the failing local_time alone forces the fallback: 1000 +
    // 60 = 1060.
    const fresh_due_t due = fresh_due_time("14:30", 60, 1000);
    EXPECT_EQ(due.at, 1060);
    EXPECT_FALSE(due.by_clock);
}

} // namespace
