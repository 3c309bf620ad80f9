// Duration text: what the user types (4m30s) and what the program shows
// (4 mins, 30 secs). Both directions are total: any text parses to some
// number and any number renders to some text. All arithmetic is unsigned
// 32-bit and wraps, so the durations settings files already hold keep
// their values.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The units of duration text, largest first: the letter that stands for one
// (lower case here, read in either case), its seconds, and the word
// format_duration shows.
struct duration_unit_t {
    char letter;
    std::uint32_t seconds;
    const char* word;
};
inline constexpr std::array<duration_unit_t, 4> duration_units{{
    {'d', 86400, "day"},
    {'h', 3600, "hour"},
    {'m', 60, "min"},
    {'s', 1, "sec"},
}};

// The seconds of the unit whose letter the byte is, in either case; 0 for
// any other byte.
std::uint32_t duration_unit_seconds(char letter);

// Seconds for a duration text. Digits build a number; d, h, m and s (either
// case) multiply it into the total; every other byte is skipped; digits after
// the last unit letter count as seconds.
std::uint32_t parse_duration(const std::string& text);

// The display text, such as "1 hour, 0 min, 1 sec"; 0 gives the empty text.
std::string format_duration(std::uint32_t seconds);

// One unit's piece of format_duration. The remaining seconds and the started
// flag are shared by the four calls of one rendering.
std::string format_unit(std::uint32_t& remaining, const std::string& unit_word,
                        std::uint32_t unit_seconds, bool& started);
