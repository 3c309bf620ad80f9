/*
 * Builds the rows of the countdown view from the running timers, soonest due first, with the
 * stopwatch last. The caller keeps the progress wholes and passes them in again on each call, so a
 * timer's progress is measured against the longest time seen for it while it stays among the rows.
 */
#include "timers/countdown_rows.h"

#include "basics/clock.h"
#include "timers/time_left.h"
#include "timers/timer_table.h"
#include "timers/tray_tip.h"

#include <algorithm>
#include <cstddef>

namespace {

std::string timer_time_text(const TimerEntry& entry) {
    const std::string face = clock_face_text(time_left_seconds(entry.time_left()));
    return entry.paused ? face + " paused" : face;
}

countdown_row stopwatch_row(const stopwatch_state& stopwatch, std::int64_t elapsed_ms) {
    countdown_row row;
    row.kind = countdown_row::kind_t::stopwatch;
    row.name = "Stopwatch";
    row.paused = stopwatch.paused_elapsed_ms.has_value();
    const std::string face = clock_face_text(elapsed_ms / 1000);
    row.time = row.paused ? face + " paused" : face;
    const std::size_t shown = std::min(stopwatch.laps_ms.size(), most_laps_shown);
    for (std::size_t i = 0; i < shown; ++i) {
        // Numbered from the oldest kept, so the newest has the highest.
        const std::size_t number = stopwatch.laps_ms.size() - i;
        row.laps += (i == 0 ? "Lap " : "\nLap ") + std::to_string(number) + "  " +
                    clock_face_text(stopwatch.laps_ms[i] / 1000);
    }
    row.lap_lines = shown;
    return row;
}

} // namespace

int time_gone_permille(const TimerEntry& entry, std::int64_t& whole_ms) {
    // An overdue timer counts as having 0 left, which keeps the result from passing 1000.
    const std::int64_t left_ms = std::max<std::int64_t>(
        0, entry.paused ? entry.paused_left_ms : entry.due_ms() - current_time_ms());
    // The whole never shrinks, so added time is taken in. A 60-second timer seen with 90 seconds
    // left has a whole of 90000; at 45000 left the result is 500.
    whole_ms = std::max({whole_ms, std::int64_t{entry.duration} * 1000, left_ms});
    // With no duration and nothing left the timer counts as complete, and the division by zero is
    // avoided.
    if (whole_ms <= 0) {
        return 1000;
    }
    return static_cast<int>((whole_ms - left_ms) * 1000 / whole_ms);
}

countdown_view countdown_view_of(const TimerTable& table,
                                 const std::optional<stopwatch_state>& stopwatch,
                                 std::int64_t stopwatch_elapsed_ms, progress_wholes& wholes) {
    std::vector<std::pair<std::uint64_t, const TimerEntry*>> running;
    for (const auto& [id, entry] : table.entries) {
        if (!entry.running) {
            continue;
        }
        // Put in its place among those before it; the table goes by id, so
        // of two due together the older stays first, as in the tip.
        std::size_t at = running.size();
        while (at > 0 && due_sooner(entry, *running[at - 1].second)) {
            --at;
        }
        // Points into the table, so the entries must stay in place until the rows are built.
        running.insert(running.begin() + static_cast<std::ptrdiff_t>(at), {id, &entry});
    }

    countdown_view view;
    // The stopwatch's row is set aside first, so timers cannot crowd it out.
    const std::size_t room = most_countdown_rows - (stopwatch ? 1 : 0);
    const std::size_t shown = std::min(running.size(), room);
    // Copied before clearing and matched by id, because a timer may have moved to another row. A
    // timer without a row loses its stored whole.
    const progress_wholes kept = wholes;
    wholes = {};
    for (std::size_t i = 0; i < shown; ++i) {
        const TimerEntry& entry = *running[i].second;
        progress_whole& whole = wholes[i];
        whole.timer_id = running[i].first;
        for (const progress_whole& known : kept) {
            if (known.timer_id == whole.timer_id) {
                whole.whole_ms = known.whole_ms;
            }
        }
        countdown_row row;
        row.timer_id = running[i].first;
        row.name = entry.name;
        row.time = timer_time_text(entry);
        row.paused = entry.paused;
        row.progress_permille = time_gone_permille(entry, whole.whole_ms);
        view.rows.push_back(std::move(row));
    }
    if (stopwatch) {
        view.rows.push_back(stopwatch_row(*stopwatch, stopwatch_elapsed_ms));
    }
    if (view.rows.empty()) {
        view.note = "No timer is running";
    } else if (running.size() > shown) {
        // Counts timers only: 7 running with 5 shown gives "2 more timers running".
        const std::size_t more = running.size() - shown;
        view.note =
            std::to_string(more) + (more == 1 ? " more timer running" : " more timers running");
    }
    return view;
}

bool countdown_counting(const TimerTable& table, const std::optional<stopwatch_state>& stopwatch) {
    // A missing or paused stopwatch does not count.
    return any_timer_counting(table) || (stopwatch && !stopwatch->paused_elapsed_ms);
}
