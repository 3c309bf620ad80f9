// How long the Snooze button of a timer's box puts the timer off: the
// optional SnoozeTime of the settings, duration text like a stored timer's
// TimerTime ("10m", "90s").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What Snooze gives when the setting says nothing usable.
inline constexpr std::uint32_t default_snooze_seconds = 5 * 60;

// The setting's seconds by the duration rules. Absent, empty, a text those
// rules read as no time, and a clock time ("14:30", which those rules would
// read as 1430 seconds and Snooze cannot mean) give the default.
std::uint32_t snooze_seconds(const std::optional<std::string>& setting);
