// The stopwatch: one per program, counting up from 0:00 by the wall clock
// until stopped. It never fires and never shows in the tray icon's number;
// the tray menu, the tip and the countdown window show it. Each change is
// told through running_timers_changed.h, so the recorder keeps it across a
// restart as it keeps running timers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The most laps kept: an older one goes when one more is taken.
constexpr std::size_t most_stopwatch_laps = 99;

struct stopwatch_state {
    // The wall-clock moment in milliseconds since 1970 it counts from while
    // it runs: the time shown is now less this. Moved on by each pause.
    std::int64_t started_ms = 0;
    // While paused, the time it had counted when paused.
    std::optional<std::int64_t> paused_elapsed_ms;
    // The time counted at each lap, newest first.
    std::vector<std::int64_t> laps_ms;

    bool operator==(const stopwatch_state&) const = default;
};

// Whether the stopwatch runs (paused or not).
bool stopwatch_running();
// Its state while it runs; nothing while it does not.
const std::optional<stopwatch_state>& current_stopwatch();
// The time it has counted by now, in milliseconds; 0 while it does not run.
std::int64_t stopwatch_elapsed_ms();
// The time a stopwatch in this state has counted by now, in milliseconds.
std::int64_t stopwatch_elapsed_ms(const stopwatch_state& state);
// Whether it runs and is not paused: only then does what shows it change by
// itself.
bool stopwatch_counting();

// Starts it from 0:00; one already running starts over.
void start_stopwatch();
// Brings back a recorded stopwatch (at start), without telling anyone.
void restore_stopwatch(const stopwatch_state& state);
// Stops it and gives the time it had counted, told in a balloon
// ("Stopwatch: 12 mins, 34 secs"); nothing when it did not run. Every way
// of stopping it comes here.
std::optional<std::int64_t> stop_stopwatch();
void pause_stopwatch();
void resume_stopwatch();
// Takes a lap at the time counted by now; a paused stopwatch laps too.
void lap_stopwatch();
