/*
 * Holds the one stopwatch as an optional state, empty while none runs, and works out the time
 * counted on demand from a wall-clock start, so nothing ticks here. Starting, pausing, resuming,
 * lapping and stopping change that state first and call the listeners after, so these find the new
 * state. A call that does not fit the state, such as pausing twice, returns without telling
 * anyone.
 */
#include "timers/stopwatch.h"

#include "basics/clock.h"
#include "basics/desktop.h"
#include "timers/running_timers_changed.h"
#include "timers/stopwatch_text.h"

namespace {

std::optional<stopwatch_state> the_stopwatch;

std::int64_t elapsed_of(const stopwatch_state& state) {
    if (state.paused_elapsed_ms) {
        return *state.paused_elapsed_ms;
    }
    // A clock set back before the start shows 0:00, not a negative time.
    const std::int64_t elapsed = current_time_ms() - state.started_ms;
    return elapsed < 0 ? 0 : elapsed;
}

} // namespace

bool stopwatch_running() {
    return the_stopwatch.has_value();
}

const std::optional<stopwatch_state>& current_stopwatch() {
    return the_stopwatch;
}

std::int64_t stopwatch_elapsed_ms() {
    return the_stopwatch ? elapsed_of(*the_stopwatch) : 0;
}

std::int64_t stopwatch_elapsed_ms(const stopwatch_state& state) {
    return elapsed_of(state);
}

bool stopwatch_counting() {
    return the_stopwatch && !the_stopwatch->paused_elapsed_ms;
}

void start_stopwatch() {
    the_stopwatch = stopwatch_state{current_time_ms(), std::nullopt, {}};
    running_timers_changed();
}

void restore_stopwatch(const stopwatch_state& state) {
    the_stopwatch = state;
}

std::optional<std::int64_t> stop_stopwatch() {
    if (!the_stopwatch) {
        return std::nullopt;
    }
    // Read before the reset, which destroys the state it is worked out from.
    const std::int64_t elapsed = elapsed_of(*the_stopwatch);
    the_stopwatch.reset();
    running_timers_changed();
    desktop().show_notice(stopwatch_time_text(elapsed));
    return elapsed;
}

void pause_stopwatch() {
    if (!the_stopwatch || the_stopwatch->paused_elapsed_ms) {
        return;
    }
    the_stopwatch->paused_elapsed_ms = elapsed_of(*the_stopwatch);
    running_timers_changed();
}

void resume_stopwatch() {
    if (!the_stopwatch || !the_stopwatch->paused_elapsed_ms) {
        return;
    }
    // Moves the start so that now less the start is again the time counted: paused at 5000 ms and
    // resumed at clock 90000, it counts on from 85000.
    the_stopwatch->started_ms = current_time_ms() - *the_stopwatch->paused_elapsed_ms;
    the_stopwatch->paused_elapsed_ms.reset();
    running_timers_changed();
}

void lap_stopwatch() {
    if (!the_stopwatch) {
        return;
    }
    auto& laps = the_stopwatch->laps_ms;
    laps.insert(laps.begin(), elapsed_of(*the_stopwatch));
    // New laps go in at the front, so cutting the end drops the oldest: the 100th lap pushes out
    // the first.
    if (laps.size() > most_stopwatch_laps) {
        laps.resize(most_stopwatch_laps);
    }
    running_timers_changed();
}
