// What the user types for "how long" in New timer, on the command line and
// in the Timer dialog: a duration as stored timers take it (4m30s, 90), a
// duration with a decimal point (1.5h, 2.5m, 0.5d), or a clock time (14:30,
// 14:30:15, 2:30pm, 2:30 PM, each optionally after "at"), which means the
// next time the local clock shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct typed_time_t {
    // A duration: its seconds (0 when the text gives none). A clock time:
    // 0, see clock.
    std::uint32_t seconds = 0;
    // For a clock time, the text the settings store under TimerAt and the
    // question names ("14:30"); empty for a duration.
    std::string clock;
    // For a duration, the text the settings store under TimerTime: what was
    // typed, unless the stored timers' rules would read it otherwise (a
    // decimal point), then a form they read the same ("1h30m").
    std::string stored_text;
};

typed_time_t read_typed_time(const std::string& text);

// Seconds since 1970 of the next moment after now (seconds since 1970) at
// which the local clock shows the clock time clock (as typed_time_t holds
// it); nothing for a text that is no clock time.
std::optional<std::int64_t> next_clock_time(const std::string& clock, std::int64_t now);
