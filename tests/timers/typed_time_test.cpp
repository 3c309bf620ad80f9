/*
 * Checks how typed text becomes either a clock time or a duration, and when a clock time next
 * comes round. Most cases sit in tables that a loop walks, each row with the text and the values
 * expected of it. The first tests need no time zone, as they look at the text alone. The last ones
 * work in a fake zone with fixed moments, so that the machine's own zone and date play no part.
 * Its two clock changes in 2026 are checked by a test of their own, because the daylight saving
 * rows are built on them.
 */
#include "timers/typed_time.h"

#include "tests/support/fake_time_zone.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using fake_zone::moment;

// A row is either a clock time, with seconds 0 and no stored_text, or a duration, with clock
// empty. The empty text leaves all three blank.
struct typed_case {
    std::string text;
    std::uint32_t seconds;
    // "at 9:30" becomes "09:30" because the "at" is dropped: a bare "9:30" would be read by the
    // duration rules as 930 seconds.
    std::string clock;
    // Decimals are rewritten in whole units because the duration rules pass over the dot. They
    // take "1.5" as 15, so "1.5h" kept as typed would later be 15 hours instead of 1h30m.
    std::string stored_text;
};

TEST(TypedTimeTest, ReadsClockTimesDecimalsAndKeepsTheDurationRulesForTheRest) {
    // Fractions round to the nearest second, halves up: 2.5s gives 3, 0.4s gives 0, and 0.5 day
    // 1.5 secs is 43201.5, so 43202. Text that only looks like a clock time runs its digits
    // together: "13:00pm" is 1300 minutes, 78000 seconds, and "2:3pm" is 23 minutes, 1380 seconds.
    const typed_case cases[] = {
        // Clock times keep what was typed, less "at" and the blanks around.
        {"14:30", 0, "14:30", ""},
        {"14:30:15", 0, "14:30:15", ""},
        {"00:00", 0, "00:00", ""},
        {"23:59:59", 0, "23:59:59", ""},
        {"2:30pm", 0, "2:30pm", ""},
        {"2:30 PM", 0, "2:30 PM", ""},
        {"2pm", 0, "2pm", ""},
        {"2 PM", 0, "2 PM", ""},
        {"12am", 0, "12am", ""},
        {"11:59:30 Pm", 0, "11:59:30 Pm", ""},
        {"  at 2:30 PM  ", 0, "2:30 PM", ""},
        {"AT  14:30", 0, "14:30", ""},
        {"at14:30", 0, "14:30", ""},
        // After "at" a one-digit hour can only be the clock's.
        {"at 9:30", 0, "09:30", ""},
        {"at 9:30:05", 0, "09:30:05", ""},
        // Decimals mean what they say, stored as the duration rules read them.
        {"1.5h", 5400, "", "1h30m"},
        {"1.5H", 5400, "", "1h30m"},
        {"2.5m", 150, "", "2m30s"},
        {"0.5d", 43200, "", "12h"},
        {"1.5h 30m", 7200, "", "2h"},
        {" 1d 0.25h ", 87300, "", "1d15m"},
        {"1.25m", 75, "", "1m15s"},
        {"2.5s", 3, "", "3s"},
        {"0.4s", 0, "", "0s"},
        {"0.0166667m", 1, "", "1s"},
        // A unit word reads as its letter, after blanks too.
        {"1.5 hours", 5400, "", "1h30m"},
        {"1.5 h", 5400, "", "1h30m"},
        {"1.5hrs", 5400, "", "1h30m"},
        {"2.5 Minutes", 150, "", "2m30s"},
        {"0.5 day 1.5 secs", 43202, "", "12h2s"},
        {"1.5 hours 30 min", 7200, "", "2h"},
        // No unit word: the duration rules, as ever.
        {"1.5 hoursx", 54000, "", "1.5 hoursx"},
        {"1.5ms", 900, "", "1.5ms"},
        // Everything else is read as stored timers have always been read.
        {"4m30s", 270, "", "4m30s"},
        {"90", 90, "", "90"},
        {"1:30", 130, "", "1:30"},
        {"9:30", 930, "", "9:30"},
        {"5mm", 300, "", "5mm"},
        {"25:00", 2500, "", "25:00"},
        {"14:60", 1460, "", "14:60"},
        {"13:00pm", 78000, "", "13:00pm"},
        {"0pm", 0, "", "0pm"},
        {"2:3pm", 1380, "", "2:3pm"},
        {"1.5", 15, "", "1.5"},
        {"1.h", 3600, "", "1.h"},
        {"1.5x", 15, "", "1.5x"},
        {"at", 0, "", "at"},
        {"", 0, "", ""},
    };
    for (const typed_case& c : cases) {
        SCOPED_TRACE("typed: \"" + c.text + "\"");
        const typed_time_t typed = read_typed_time(c.text);
        EXPECT_EQ(typed.seconds, c.seconds);
        EXPECT_EQ(typed.clock, c.clock);
        EXPECT_EQ(typed.stored_text, c.stored_text);
    }
}

TEST(TypedTimeTest, AWholeTimeIsAClockTimeOrNothingButWhatTheRulesRead) {
    // The limit is the largest 32-bit count, 4294967295 seconds, which is 49710d 6h 28m 15s; one
    // second more is refused, however it is written. A decimal needs its unit, so "1.5" and "1.5h
    // 30" fail, and after "at" only a clock time will do, so "at 5m" fails.
    const struct {
        const char* text;
        bool whole;
    } cases[] = {
        {"90", true},
        {"4m30s", true},
        {"4M30S", true},
        {"5 minutes", true},
        {"1h 30m", true},
        {"1 hr, 30 mins", true},
        {"2 days 3 hours 4 seconds", true},
        {"1:30", true},
        {"1.5 hours", true},
        {"1.5h", true},
        {"14:30", true},
        {"at 14:30", true},
        {"at 9:30", true},
        {"2:30 PM", true},
        {"4294967295s", true},
        {"49710d 6h 28m 15s", true},
        {"-1s", false},
        {"1e9h", false},
        {"at 99:99", false},
        {"at 5m", false},
        {"99999999999999999999s", false},
        {"4294967296", false},
        {"49710d 6h 28m 16s", false},
        {"1.5h 30", false},
        {"1.5", false},
        {"1.h", false},
        {".5h", false},
        {"5 mints", false},
        {"5 m\xc3\xadn", false},
        {"Tea", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_whole_typed_time(c.text), c.whole) << "\"" << c.text << "\"";
    }
}

TEST(TypedTimeTest, ADecimalTooLongForADurationFallsBackToTheDurationRules) {
    // Far above the 4294967295 seconds a duration can hold, so it is not rewritten in whole units:
    // the text is stored as typed.
    const typed_time_t typed = read_typed_time("99999999999.5s");
    EXPECT_EQ(typed.stored_text, "99999999999.5s");
    EXPECT_TRUE(typed.clock.empty());
}

struct next_case {
    const char* what;
    std::string clock;
    std::int64_t now;
    // Empty when the text is no clock time, as with "25:00" or a duration.
    std::optional<std::int64_t> next;
};

TEST(TypedTimeTest, NextClockTimeIsTheNextShowingOfTheLocalClockAcrossDaylightSaving) {
    // Has to be in place before next_clock_time is called, as the expected moments hold in this
    // zone only.
    fake_zone::fake_time_zone_t zone;
    // The last argument is the zone's hours ahead of UTC, 1 in winter and 2 in summer, so 10:00
    // here is 09:00 UTC.
    const std::int64_t winter_morning = moment(2026, 1, 15, 10, 0, 0, 1);
    // Both midnights come before that day's change and so still carry the old offset, 1 in spring
    // and 2 in autumn.
    const std::int64_t spring_midnight = moment(2026, 3, 29, 0, 0, 0, 1);
    const std::int64_t autumn_midnight = moment(2026, 10, 25, 0, 0, 0, 2);
    // The result is strictly later than now, so a time shown this very second waits for its next
    // showing. A skipped 02:30 is taken at the winter offset: 01:30 UTC, which the clock shows as
    // 03:30. The repeated 02:30 comes at 00:30 UTC and again at 01:30 UTC, and asking at the first
    // gives the second.
    const next_case cases[] = {
        {"later today", "14:30", winter_morning, moment(2026, 1, 15, 14, 30, 0, 1)},
        {"passed today: tomorrow", "09:00", winter_morning, moment(2026, 1, 16, 9, 0, 0, 1)},
        {"exactly now: tomorrow", "10:00", winter_morning, moment(2026, 1, 16, 10, 0, 0, 1)},
        {"a second ahead", "10:00:01", winter_morning, winter_morning + 1},
        {"a second behind", "09:59:59", winter_morning, moment(2026, 1, 16, 9, 59, 59, 1)},
        {"12am is midnight", "12am", winter_morning, moment(2026, 1, 16, 0, 0, 0, 1)},
        {"12pm is noon", "12PM", winter_morning, moment(2026, 1, 15, 12, 0, 0, 1)},
        {"pm adds twelve hours", "2:30 pm", winter_morning, moment(2026, 1, 15, 14, 30, 0, 1)},
        {"am", "9am", winter_morning, moment(2026, 1, 16, 9, 0, 0, 1)},
        {"with at", "at 2pm", winter_morning, moment(2026, 1, 15, 14, 0, 0, 1)},
        {"summer time", "14:30", moment(2026, 7, 1, 14, 0, 0, 2), moment(2026, 7, 1, 14, 30, 0, 2)},
        {"over the year's end", "00:15", moment(2026, 12, 31, 23, 0, 0, 1),
         moment(2027, 1, 1, 0, 15, 0, 1)},
        // Spring: at 02:00 winter time the clock jumps to 03:00.
        {"before the jump", "01:30", spring_midnight, moment(2026, 3, 29, 1, 30, 0, 1)},
        {"the skipped hour", "02:30", spring_midnight, moment(2026, 3, 29, 3, 30, 0, 2)},
        {"the skipped hour's start", "02:00", spring_midnight, moment(2026, 3, 29, 3, 0, 0, 2)},
        {"the skipped hour, asked the evening before", "02:30", moment(2026, 3, 28, 23, 0, 0, 1),
         moment(2026, 3, 29, 3, 30, 0, 2)},
        {"after the jump", "03:30", spring_midnight, moment(2026, 3, 29, 3, 30, 0, 2)},
        {"tomorrow of the short day", "00:30", moment(2026, 3, 29, 1, 0, 0, 1),
         moment(2026, 3, 30, 0, 30, 0, 2)},
        // Autumn: at 03:00 summer time the clock goes back to 02:00.
        {"the repeated hour, first", "02:30", autumn_midnight, moment(2026, 10, 25, 2, 30, 0, 2)},
        {"the repeated hour at its first showing", "02:30", moment(2026, 10, 25, 2, 30, 0, 2),
         moment(2026, 10, 25, 2, 30, 0, 1)},
        {"the repeated hour between", "02:30", moment(2026, 10, 25, 2, 45, 0, 2),
         moment(2026, 10, 25, 2, 30, 0, 1)},
        {"the repeated hour, both past", "02:30", moment(2026, 10, 25, 2, 30, 0, 1),
         moment(2026, 10, 26, 2, 30, 0, 1)},
        {"after the change", "12:00", autumn_midnight, moment(2026, 10, 25, 12, 0, 0, 1)},
        {"no clock time", "25:00", winter_morning, std::nullopt},
        {"a duration", "4m30s", winter_morning, std::nullopt},
    };
    for (const next_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(next_clock_time(c.clock, c.now), c.next);
    }
}

TEST(TypedTimeTest, TheFakeZoneChangesWhereTheTestsSayItDoes) {
    // The cases above rely on these moments.
    EXPECT_EQ(fake_zone::change_in(2026, 3), moment(2026, 3, 29, 1, 0, 0, 0));
    // Both changes fall at 01:00 UTC: 02:00 at one hour ahead in spring, 03:00 at two hours ahead
    // in autumn.
    EXPECT_EQ(fake_zone::change_in(2026, 10), moment(2026, 10, 25, 1, 0, 0, 0));
}

} // namespace
