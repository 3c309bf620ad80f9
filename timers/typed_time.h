// What the user types for "how long" in New timer, on the command line and
// in the Timer dialog: a duration as stored timers take it (4m30s, 90), a
// duration with a decimal point (1.5h, 2.5m, 0.5d, 1.5 hours), or a clock time (14:30,
// 14:30:15, 2:30pm, 2:30 PM, each optionally after "at"), which means the
// next time the local clock shows it.
//
// A 24-hour time has two digits for the hour (00 to 23) and for the minutes,
// and may have two for the seconds; a 12-hour one has an hour from 1 to 12,
// may have minutes and seconds, and ends in am or pm in any case, with or
// without a blank (12am is midnight, 12pm noon). "1:30", "9:30" or "25:00"
// are no clock times: the duration rules have always read them, and still
// do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct typed_time_t {
    // A duration: its seconds (0 when the text gives none). A clock time:
    // 0, see clock.
    std::uint32_t seconds = 0;
    // For a clock time, the text the settings store under TimerAt and the
    // question names: as typed without "at" and the blanks around it
    // ("14:30", "2:30 PM"); empty for a duration.
    std::string clock;
    // For a duration, the text the settings store under TimerTime: what was
    // typed, unless the stored timers' rules would read it otherwise (a
    // decimal point), then a form they read the same ("1h30m").
    std::string stored_text;
};

typed_time_t read_typed_time(const std::string& text);

// Whether the text is a time read whole: a clock time, or nothing but
// digits, blanks, commas and colons as the duration rules read them, unit
// letters and words in any case (s, sec, secs, second, seconds, m, min,
// mins, minute, minutes, h, hr, hrs, hour, hours, d, day, days), and
// decimal points in numbers directly before a unit, within the largest
// duration. The command line takes nothing else: "-1s", "1e9h" or
// "at 99:99" would otherwise start timers the user never meant.
bool is_whole_typed_time(const std::string& text);

// Whether read_typed_time takes the text for a clock time.
bool is_clock_time(const std::string& text);

// Seconds since 1970 of the next moment strictly after now (seconds since
// 1970) at which the local clock (time_zone()) shows the clock time clock (as
// typed_time_t holds it), today or tomorrow; nothing for a text that is no
// clock time. On the day the clock goes forward a time it skips means the
// moment as late after the jump as the time is after the hour skipped
// (02:30 becomes 03:30 when 02:00 jumps to 03:00); on the day it goes back a
// time shown twice means its first showing after now. With days (bit 0
// Monday to bit 6 Sunday, weekdays.h), the next showing on one of those
// days, up to a week ahead; none set means every day.
std::optional<std::int64_t> next_clock_time(const std::string& clock, std::int64_t now,
                                            std::uint8_t days = 0);

// What the local clock (time_zone()) shows at the moment, as seconds since
// 1970 as if the local clock were UTC; nothing when the zone cannot say.
std::optional<std::int64_t> local_reading(std::int64_t moment);

// The first moment after `after` at which the local clock shows the reading
// wanted_local (as local_reading gives it), by the rules of next_clock_time
// for a time skipped or shown twice; nothing when there is none.
std::optional<std::int64_t> moment_showing(std::int64_t wanted_local, std::int64_t after);

// The weekday of a local reading, 0 Monday to 6 Sunday.
int weekday_of_local(std::int64_t local);
