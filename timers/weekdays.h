// The weekdays an alarm may ring on (TimerDays): English three-letter day
// names in any case, separated by commas or blanks, and ranges of them
// ("Mon-Fri", "Sat, Sun", "mon wed fri", "Fri-Mon" over the weekend). A set
// is a bit per day, bit 0 Monday to bit 6 Sunday; none set means every day,
// as a timer without the key has always rung.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::uint8_t every_day = 0x7f;

// The days the text names; 0 (every day) for an empty text and for one
// that does not read whole as day names and ranges, as an unreadable clock
// time is passed over rather than guessed at.
std::uint8_t read_weekdays(const std::string& text);

// Whether a timer with these days rings on the weekday (0 Monday to 6
// Sunday).
bool rings_on(std::uint8_t days, int weekday);

// The days in one short form, after the clock time in the menu and the
// Timers window: three days or more in a row as a range ("Mon-Fri",
// "Fri-Mon"), others one by one ("Sat, Sun", "Mon, Wed, Fri"), Monday's
// first. Empty for every day.
std::string weekdays_text(std::uint8_t days);

// A clock time as the menu and the Timers window show it: "at 07:00", with
// its days after it when it has some ("at 07:00 Mon-Fri").
std::string clock_time_text(const std::string& clock, std::uint8_t days);
