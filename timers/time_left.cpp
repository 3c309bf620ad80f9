/*
 * Turns a signed count of seconds left into a duration, a phrase or a clock face, with a count
 * below zero shown as nothing left.
 */
#include "timers/time_left.h"

#include "timers/duration.h"

#include <algorithm>
#include <limits>
#include <string>

std::uint32_t time_left_seconds(std::int64_t left) {
    constexpr auto longest = static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max());
    // Clamped while still 64 bits wide: cast directly, -5 would become 4294967291.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(left, 0, longest));
}

std::string time_left_text(std::int64_t left) {
    const std::uint32_t seconds = time_left_seconds(left);
    return seconds == 0 ? "due now" : format_duration(seconds) + " left";
}

std::string clock_face_text(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    // Written by hand: the C library's formatting would bring its whole
    // printf engine into the program.
    const auto two_digits = [](std::int64_t value) {
        // Holds for 0 to 99 only; the callers pass remainders of 60.
        return std::string{static_cast<char>('0' + value / 10),
                           static_cast<char>('0' + value % 10)};
    };
    const std::int64_t hours = seconds / 3600;
    // 3725 seconds is 62 whole minutes, 2 past the hour, so the face reads "1:02:05".
    const std::int64_t minutes = seconds / 60 % 60;
    const std::string rest = two_digits(seconds % 60);
    if (hours > 0) {
        return std::to_string(hours) + ":" + two_digits(minutes) + ":" + rest;
    }
    return std::to_string(minutes) + ":" + rest;
}
