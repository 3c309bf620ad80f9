// The tray icon's tip: "Clockmonger" while no timer runs; while timers run,
// also the one due next with its time left and how many others run, such as
//   Clockmonger
//   Tea: 3 mins, 12 secs left
//   2 more timers running
// A paused timer is never due next while another counts; when all that run
// are paused, one of them shows as "Tea: paused, 3 mins, 12 secs left". A
// step of a chain names the step that follows it: "Work: 12 mins left, then
// Break".
#pragma once

#include <cstddef>
#include <string>

class TimerTable;
struct TimerEntry;

// The shell's tip field holds 128 bytes with its terminating zero.
constexpr std::size_t longest_tray_tip = 127;

// Never longer than longest_tray_tip: a long name is cut between two of its
// characters, with "...", so the time left always shows.
std::string tray_tip_text(const TimerTable& table);

// The running timer the tip shows: the counting one due soonest (the older
// one of two due together), or when all that run are paused, the one of
// them with the least time left. Null while none runs.
const TimerEntry* timer_due_next(const TimerTable& table);

// Whether any entry runs and is not paused: only then does the tip change
// by itself.
bool any_timer_counting(const TimerTable& table);
