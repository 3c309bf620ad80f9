/*
 * Checks the set of weekdays an alarm rings on, held as one bit a day: reading it from text,
 * writing it back in short form, and asking whether a day belongs to it. The empty set and the
 * full set both mean every day, which is why text that cannot be read still gives an alarm that
 * rings. The set is then handed to next_clock_time in a fake zone, over a weekend on which the
 * clock changes.
 */
#include "timers/weekdays.h"

#include "tests/support/fake_time_zone.h"
#include "timers/typed_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Bit n stands for day n as weekday_of_local counts them, from Monday 0 to Sunday 6; all seven
// together make 127.
constexpr std::uint8_t mon = 1, tue = 2, wed = 4, thu = 8, fri = 16, sat = 32, sun = 64;

// One unreadable word empties the whole set: "Mon, Funday" gives 0, not Monday. Empty places
// between commas do no harm. A range may run past Sunday, so "Fri-Mon" is 16 + 32 + 64 + 1 = 113.
TEST(WeekdaysTest, ReadsDayNamesListsAndRangesAndPassesOverTheRest) {
    const struct {
        const char* text;
        std::uint8_t days;
    } cases[] = {
        {"Mon", mon},
        {"tue", tue},
        {"WED", wed},
        {"Thu", thu},
        {"fri", fri},
        {"Sat", sat},
        {"sun", sun},
        {"Mon-Fri", mon | tue | wed | thu | fri},
        {"mon - fri", mon | tue | wed | thu | fri},
        {"Sat, Sun", sat | sun},
        {"mon wed fri", mon | wed | fri},
        {"Mon,Wed,,Fri ", mon | wed | fri},
        {"Fri-Mon", fri | sat | sun | mon},
        {"Sun-Sun", sun},
        {"Mon-Sun", every_day},
        {"Tue-Mon", every_day},
        {"Mon-Wed, Sat", mon | tue | wed | sat},
        // Every day, as without the key.
        {"", 0},
        {" , ", 0},
        {"Monday", 0},
        {"Mo", 0},
        {"Mon-", 0},
        {"-Fri", 0},
        {"Mon, Funday", 0},
        {"Mon/Tue", 0},
        {"weekdays", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_weekdays(c.text), c.days);
    }
}

// Only three or more days in a row become a range; two are listed, as in "Sat, Sun". A run may
// pass Sunday and is written from its own first day, hence "Sun, Mon".
TEST(WeekdaysTest, TheShortFormWritesRunsAsRangesAndTheRestOneByOne) {
    const struct {
        std::uint8_t days;
        const char* text;
    } cases[] = {
        {mon | tue | wed | thu | fri, "Mon-Fri"},
        {sat | sun, "Sat, Sun"},
        {mon | wed | fri, "Mon, Wed, Fri"},
        {fri | sat | sun | mon, "Fri-Mon"},
        {sun | mon, "Sun, Mon"},
        {mon | tue | wed | sat, "Mon-Wed, Sat"},
        {tue, "Tue"},
        {mon | tue | wed | thu | fri | sat, "Mon-Sat"},
        {every_day, ""},
        {0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(weekdays_text(c.days), c.text);
        // What it writes reads back the same.
        if (c.days != 0 && c.days != every_day) {
            // The two sets left out are both written as "", which reads as 0, so every_day would
            // not come back as itself.
            EXPECT_EQ(read_weekdays(weekdays_text(c.days)), c.days);
        }
    }
}

TEST(WeekdaysTest, NoDaysAndAllDaysRingEveryDay) {
    for (int day = 0; day < 7; ++day) {
        EXPECT_TRUE(rings_on(0, day));
        EXPECT_TRUE(rings_on(every_day, day));
        EXPECT_EQ(rings_on(sat | sun, day), day >= 5);
    }
}

TEST(WeekdaysTest, TheNextShowingOnTheChosenDaysHoldsAcrossTheSpringChange) {
    using fake_zone::moment;
    fake_zone::fake_time_zone_t zone;
    // The clock jumps from 02:00 to 03:00 on Sunday 29 March 2026.
    const std::int64_t friday_evening = moment(2026, 3, 27, 19, 0, 0, 1);
    // The row for Friday 07:00, asked on Friday at 19:00, needs the search to reach the same
    // weekday a full seven days on.
    const struct {
        const char* what;
        const char* clock;
        const char* days;
        std::int64_t now;
        std::optional<std::int64_t> next;
    } cases[] = {
        {"weekdays from Friday evening: Monday, in summer time", "07:00", "Mon-Fri", friday_evening,
         moment(2026, 3, 30, 7, 0, 0, 2)},
        {"the weekend: Saturday, still winter", "07:00", "Sat, Sun", friday_evening,
         moment(2026, 3, 28, 7, 0, 0, 1)},
        {"Sunday alone: the day of the jump", "07:00", "Sun", friday_evening,
         moment(2026, 3, 29, 7, 0, 0, 2)},
        {"the skipped hour on the chosen day", "02:30", "Sun", friday_evening,
         moment(2026, 3, 29, 3, 30, 0, 2)},
        {"today's time passed: a week on", "07:00", "Fri", friday_evening,
         moment(2026, 4, 3, 7, 0, 0, 2)},
        {"today, later", "21:00", "Fri", friday_evening, moment(2026, 3, 27, 21, 0, 0, 1)},
        {"over the weekend", "07:00", "Fri-Mon", friday_evening, moment(2026, 3, 28, 7, 0, 0, 1)},
        {"no day named: every day", "07:00", "nonsense", friday_evening,
         moment(2026, 3, 28, 7, 0, 0, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(next_clock_time(c.clock, c.now, read_weekdays(c.days)), c.next);
    }
}

TEST(WeekdaysTest, TheWeekdayOfALocalReadingStartsOnMonday) {
    // 1 January 1970 was a Thursday; 19 January 2026 a Monday.
    EXPECT_EQ(weekday_of_local(0), 3);
    EXPECT_EQ(weekday_of_local(fake_zone::moment(2026, 1, 19, 23, 59, 59, 0)), 0);
    // One second before 1970 belongs to the day before, so the division into days must round down,
    // not towards zero.
    EXPECT_EQ(weekday_of_local(-1), 2) << "the Wednesday before";
}

} // namespace
