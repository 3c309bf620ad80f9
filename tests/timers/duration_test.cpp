/*
 * Pins down the text form of durations in both directions, first by fixed tables and then by round
 * trips. format_duration splits seconds into days, hours, minutes and seconds, and parse_duration
 * must turn that text back into the same 32-bit number. The parser is far looser than the
 * formatter, so its table also fixes what stray characters, missing units and overflow give. The
 * round trips share expect_round_trip, over unit and bit edges, random values and a dense low
 * range.
 */
#include "timers/duration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

struct rendering_case {
    std::uint32_t seconds;
    const char* text;
};

// Units before the first nonzero one are left out, and so is everything after the remainder
// reaches zero. A zero in between is shown, in the singular: 3601 gives "1 hour, 0 min, 1 sec",
// while 3660 stops at the minute.
TEST(FormatDuration, RendersTheDocumentedTable) {
    const rendering_case cases[] = {
        {0, ""},
        {1, "1 sec"},
        {2, "2 secs"},
        {60, "1 min"},
        {61, "1 min, 1 sec"},
        {120, "2 mins"},
        {270, "4 mins, 30 secs"},
        {3599, "59 mins, 59 secs"},
        {3600, "1 hour"},
        {3601, "1 hour, 0 min, 1 sec"},
        {3660, "1 hour, 1 min"},
        {7200, "2 hours"},
        {86400, "1 day"},
        {86401, "1 day, 0 hour, 0 min, 1 sec"},
        {86460, "1 day, 0 hour, 1 min"},
        {90000, "1 day, 1 hour"},
        {93784, "1 day, 2 hours, 3 mins, 4 secs"},
        {172800, "2 days"},
        {2147483, "24 days, 20 hours, 31 mins, 23 secs"},
        {4294967295u, "49710 days, 6 hours, 28 mins, 15 secs"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_duration(c.seconds), c.text) << c.seconds;
    }
}

// The calls must run from the largest unit down, since each takes its share out of remaining and
// started decides whether a zero or a comma appears.
TEST(FormatUnit, SharesTheRemainderAndTheStartedFlagAcrossCalls) {
    std::uint32_t remaining = 3601;
    bool started = false;
    EXPECT_EQ(format_unit(remaining, "day", 86400, started), "");
    EXPECT_FALSE(started);
    EXPECT_EQ(remaining, 3601u);
    EXPECT_EQ(format_unit(remaining, "hour", 3600, started), "1 hour");
    EXPECT_TRUE(started);
    EXPECT_EQ(remaining, 1u);
    // One second is left and the hour was shown, so the empty minute is written as well.
    EXPECT_EQ(format_unit(remaining, "min", 60, started), ", 0 min");
    EXPECT_EQ(format_unit(remaining, "sec", 1, started), ", 1 sec");
    EXPECT_EQ(remaining, 0u);
    // Nothing left: later units stay out even though one was shown.
    EXPECT_EQ(format_unit(remaining, "sec", 1, started), "");
}

struct parsing_case {
    std::string text;
    std::uint32_t seconds;
};

// Characters that are neither digits nor unit letters are skipped, so "1.5m" reads as 15 minutes,
// 900 seconds. A number without a unit counts as seconds, and a unit without a number adds
// nothing, as the second m of "5mm". Sums wrap at 2^32: "4294967296" gives 0.
TEST(ParseDuration, ReadsTheDocumentedTable) {
    const parsing_case cases[] = {
        {"4m30s", 270},
        {"4M30S", 270},
        {"90", 90},
        {"1h30", 3630},
        {"1d2h3m4s", 93784},
        {"1D2H3M4S", 93784},
        {"", 0},
        {"abc", 0},
        {"1 h 30 m", 5400},
        {"1.5m", 900},
        {"1:30", 130},
        {"1h-30m", 5400},
        {"5mm", 300},
        {"10s5", 15},
        {"2 hours", 7200},
        {"99999999999", 1215752191u},
        {"4294967296", 0},
        {"4294967295", 4294967295u},
        {"49710d6h28m15s", 4294967295u},
        {"49711d", 49711u * 86400u},
        {"4 mins, 30 secs", 270},
        {"1 day, 0 hour, 0 min, 1 sec", 86401},
        {"s", 0},
        {"0h0m0s", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_duration(c.text), c.seconds) << '"' << c.text << '"';
    }
}

TEST(ParseDuration, BytesAboveAsciiNeverCountAsDigitsOrUnits) {
    // 0xC4 and 0xD6 lower to 0xE4 and 0xF6; neither they nor any other high
    // byte may act as a digit, a unit letter or a separator between digits.
    std::string all_high;
    // The counter is an int because a signed char could not reach 128.
    for (int b = 128; b < 256; ++b) {
        all_high.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(parse_duration(all_high), 0u);
    // The digits on both sides join to 12, giving 720 seconds.
    EXPECT_EQ(parse_duration("1" + all_high + "2m"), 12u * 60u);
    EXPECT_EQ(parse_duration("3\xC4\xE4\xD6\xF6\xC5m"), 180u);
    EXPECT_EQ(parse_duration("\xB9\xB2\xB3"), 0u); // superscript digits
}

// The one unit table both directions read: d, h, m and s in either case,
// nothing for any other byte.
TEST(DurationUnits, EachLetterInEitherCaseGivesItsSecondsAndNothingElseDoes) {
    const struct {
        char letter;
        std::uint32_t seconds;
    } cases[] = {{'d', 86400}, {'D', 86400}, {'h', 3600}, {'H', 3600},
                 {'m', 60},    {'M', 60},    {'s', 1},    {'S', 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(duration_unit_seconds(c.letter), c.seconds) << c.letter;
    }
    int units = 0;
    for (int b = 0; b < 256; ++b) {
        // Counting over all 256 bytes proves that no letter beyond the eight listed above has a
        // value.
        units += duration_unit_seconds(static_cast<char>(b)) != 0 ? 1 : 0;
    }
    EXPECT_EQ(units, 8);
}

TEST(ParseDuration, LeavesTheCallersTextAlone) {
    const std::string text = "4M30S";
    // The capitals matter: lowering the text in place would show here.
    parse_duration(text);
    EXPECT_EQ(text, "4M30S");
}

void expect_round_trip(std::uint32_t seconds) {
    const std::string text = format_duration(seconds);
    EXPECT_EQ(parse_duration(text), seconds) << '"' << text << '"';
}

TEST(DurationRoundTrip, EveryEdgeOfEveryUnitParsesBackToItsNumber) {
    constexpr std::uint32_t max = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> edges = {0, 1, max, max - 1, 2147483, 2147484, 4294967, 4294968};
    for (const std::uint32_t unit : {1u, 60u, 3600u, 86400u}) {
        for (std::uint32_t k = 1; k <= 3; ++k) {
            edges.push_back(unit * k);
        }
        // The largest multiple of the unit that fits in 32 bits, for days 49710 * 86400 =
        // 4294944000.
        edges.push_back(max / unit * unit);
    }
    for (std::uint32_t bit = 0; bit < 32; ++bit) {
        edges.push_back(1u << bit);
        edges.push_back((1u << bit) - 1u);
    }
    for (const std::uint32_t edge : edges) {
        // Unsigned addition wraps, so adding max subtracts one; edge 0 then tests max, and edge
        // max plus 1 tests 0.
        for (const std::uint32_t delta : {0u, 1u, max}) { // edge, edge + 1, edge - 1
            expect_round_trip(edge + delta);
        }
    }
}

TEST(DurationRoundTrip, AWideSpreadOfValuesParsesBack) {
    // A fresh seed each run spreads the coverage over runs; a failure prints
    // the value.
    std::random_device seed;
    std::mt19937 random(seed());
    // Without arguments the range is 0 to the type's maximum, so large day counts dominate; the
    // loop below covers the small values.
    std::uniform_int_distribution<std::uint32_t> any;
    for (int i = 0; i < 200000; ++i) {
        expect_round_trip(any(random));
    }
    // Small values hit every mix of present and absent units.
    for (std::uint32_t s = 0; s < 200000; ++s) {
        expect_round_trip(s);
    }
}

} // namespace
