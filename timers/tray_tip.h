// The tray icon's tip: "Clockmonger" while no timer runs; while timers run,
// also the one due next with its time left and how many others run, such as
//   Clockmonger
//   Tea: 3 mins, 12 secs left
//   2 more timers running
// A paused timer is never due next while another counts; when all that run
// are paused, one of them shows as "Tea: paused, 3 mins, 12 secs left". A
// step of a chain names the step that follows it: "Work: 12 mins left, then
// Break". While the stopwatch runs, a last line gives its time counted,
// such as "Stopwatch: 12 mins, 34 secs".
#pragma once

#include "timers/stopwatch.h"

#include <cstddef>
#include <optional>
#include <string>

class TimerTable;
struct TimerEntry;

// The shell's tip field holds 128 bytes with its terminating zero.
constexpr std::size_t longest_tray_tip = 127;

// Never longer than longest_tray_tip: a long name is cut between two of its
// characters, with "...", so the time left and the stopwatch always show.
std::string tray_tip_text(const TimerTable& table,
                          const std::optional<stopwatch_state>& stopwatch = std::nullopt);

// The order of being due, which the tip and the countdown window share: a
// counting timer before any paused one, then the one with less time left.
// Of two alike, neither is sooner (whoever lists them keeps the older
// first, so nothing flickers between the two).
bool due_sooner(const TimerEntry& a, const TimerEntry& b);

// The running timer the tip shows: the counting one due soonest (the older
// one of two due together), or when all that run are paused, the one of
// them with the least time left. Null while none runs.
const TimerEntry* timer_due_next(const TimerTable& table);

// Whether any entry runs and is not paused: only then does the tip change
// by itself.
bool any_timer_counting(const TimerTable& table);
