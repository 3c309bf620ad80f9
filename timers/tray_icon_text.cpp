/*
 * Turns the timer that timer_due_next picks into an icon face: tray_icon_face settles the cases of
 * no timer and a paused one first, and only a counting timer's seconds go on to
 * time_left_icon_text.
 */
#include "timers/tray_icon_text.h"

#include "timers/timer_table.h"
#include "timers/tray_tip.h"

namespace {

constexpr std::int64_t minute = 60;
constexpr std::int64_t hour = 60 * minute;
constexpr std::int64_t day = 24 * hour;
// Two digits and a letter are all a 16-pixel icon holds.
constexpr std::int64_t most_shown = 99;

std::int64_t rounded_up(std::int64_t seconds, std::int64_t unit) {
    return (seconds + unit - 1) / unit;
}

} // namespace

std::string time_left_icon_text(std::int64_t seconds_left) {
    if (seconds_left <= 0) {
        return "0";
    }
    if (seconds_left < minute) {
        return std::to_string(seconds_left);
    }
    // Compares the seconds before rounding, so the number stays within 99: 5940 gives "99", while
    // 5941 goes on to hours and gives "2h".
    if (seconds_left <= most_shown * minute) {
        return std::to_string(rounded_up(seconds_left, minute));
    }
    if (seconds_left <= most_shown * hour) {
        return std::to_string(rounded_up(seconds_left, hour)) + "h";
    }
    const std::int64_t days = rounded_up(seconds_left, day);
    return std::to_string(days < most_shown ? days : most_shown) + "d";
}

tray_icon_face_t tray_icon_face(const TimerTable& table) {
    const TimerEntry* next = timer_due_next(table);
    if (next == nullptr) {
        return {};
    }
    // Counting timers sort before paused ones, so a paused one here means that none is counting.
    if (next->paused) {
        return {tray_icon_face_t::kind_t::paused, {}};
    }
    return {tray_icon_face_t::kind_t::time_left, time_left_icon_text(next->time_left())};
}
