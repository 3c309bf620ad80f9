// What the countdown window shows: one row per running timer, the one due
// next first (in the order of due_sooner, tray_tip.h), with its name, its
// time left as a clock face ("1:02:03", or "4:05" under an hour) and how
// much of its time has gone; then the stopwatch, counting up, with its
// newest laps under it. A paused row says so and does not count.
#pragma once

#include "timers/stopwatch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TimerTable;
struct TimerEntry;

// The rows the window has room for, the stopwatch's included; the timers
// beyond them are counted in the note.
constexpr std::size_t most_countdown_rows = 8;
// The stopwatch's laps listed under it, newest first.
constexpr std::size_t most_laps_shown = 5;
// The progress of a row that has none (the stopwatch's).
constexpr int no_progress = -1;

struct countdown_row {
    enum class kind_t { timer, stopwatch };
    kind_t kind = kind_t::timer;
    // The timer the row shows; 0 for the stopwatch.
    std::uint64_t timer_id = 0;
    std::string name;
    // "4:05", or "4:05 paused": the time first, so a narrow window cuts
    // the word, not the time.
    std::string time;
    bool paused = false;
    // Of the timer's time, the part gone, in thousandths; no_progress for
    // the stopwatch.
    int progress_permille = no_progress;
    // The stopwatch's newest laps, newest first, a line each: "Lap 3  1:05".
    std::string laps;
    std::size_t lap_lines = 0;

    bool operator==(const countdown_row&) const = default;
};

struct countdown_view {
    std::vector<countdown_row> rows;
    // "No timer is running" with no rows, "2 more timers running" when some
    // did not fit, else empty.
    std::string note;

    bool operator==(const countdown_view&) const = default;
};

// What a running timer's bar counts against, in milliseconds: its duration,
// or, once time added left it more than that, the time it then had left.
// Kept by the window between drawings for the rows it shows, so a bar given
// more time goes back and counts on from there.
struct progress_whole {
    std::uint64_t timer_id = 0;
    std::int64_t whole_ms = 0;

    bool operator==(const progress_whole&) const = default;
};
using progress_wholes = std::array<progress_whole, most_countdown_rows>;

// The part of a running timer's time that has gone, in thousandths (0 to
// 1000), of whole_ms (0 when not known yet), which grows to what the timer
// has left when that is more.
int time_gone_permille(const TimerEntry& entry, std::int64_t& whole_ms);

// The rows for the running timers of the table and the stopwatch, with the
// time it has counted; wholes keeps only the rows' timers'.
countdown_view countdown_view_of(const TimerTable& table,
                                 const std::optional<stopwatch_state>& stopwatch,
                                 std::int64_t stopwatch_elapsed_ms, progress_wholes& wholes);

// Whether anything the window shows counts by itself: a timer that is not
// paused, or the stopwatch running unpaused. Only then is it drawn each
// second.
bool countdown_counting(const TimerTable& table, const std::optional<stopwatch_state>& stopwatch);
