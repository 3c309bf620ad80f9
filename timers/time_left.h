// A running timer's time left as the user sees it: in the tray tip, the
// menu's timer items and the pause and resume notices.
#pragma once

#include <cstdint>
#include <string>

// Seconds left (TimerEntry::time_left) as a duration holds them: 0 when none
// are left, and at most the longest duration. A timer due but not yet
// delivered (its box may wait behind another one) is behind its time, and
// would otherwise render as a huge unsigned duration.
std::uint32_t time_left_seconds(std::int64_t left);

// "3 mins, 12 secs left", or "due now" when none are left.
std::string time_left_text(std::int64_t left);

// Seconds as a clock face, for the stopwatch and the countdown window:
// "1:02:03" from an hour on, "4:05" under one; nothing left (0 or less, a
// timer due but not yet told) shows "0:00".
std::string clock_face_text(std::int64_t seconds);
