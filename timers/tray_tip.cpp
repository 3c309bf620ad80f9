/*
 * Builds the tray tip from the timer table and picks the timer it names. timer_due_next goes
 * through the running entries with due_sooner, and tray_tip_text then puts together the texts
 * around that timer's name first, so that the name gets the bytes they leave. Nothing is kept
 * between calls: the entries and app_settings are read afresh.
 */
#include "timers/tray_tip.h"

#include "basics/utf8.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/stopwatch_text.h"
#include "timers/time_left.h"
#include "timers/timer_chain.h"
#include "timers/timer_table.h"

#include <cstdint>

namespace {

// The step that follows leaves the name of the one that runs room too.
constexpr std::size_t longest_following_name = 32;

// ", then Break" for a step of a chain that hands over as it runs out.
std::string following_step(const TimerEntry& entry) {
    const auto following = step_after_running(app_settings, entry);
    if (!following) {
        return {};
    }
    return ", then " +
           cut_with_ellipsis(app_settings.timer_names[*following], longest_following_name);
}

} // namespace

bool any_timer_counting(const TimerTable& table) {
    for (const auto& [id, entry] : table.entries) {
        if (entry.running && !entry.paused) {
            return true;
        }
    }
    return false;
}

bool due_sooner(const TimerEntry& a, const TimerEntry& b) {
    // Being paused outweighs the time left: a counting timer with 600 seconds to go is sooner than
    // a paused one with 5.
    if (a.paused != b.paused) {
        return !a.paused;
    }
    return a.time_left() < b.time_left();
}

const TimerEntry* timer_due_next(const TimerTable& table) {
    const TimerEntry* next = nullptr;
    for (const auto& [id, entry] : table.entries) {
        // In id order, so of two due together the older stays.
        if (entry.running && (next == nullptr || due_sooner(entry, *next))) {
            next = &entry;
        }
    }
    return next;
}

std::string tray_tip_text(const TimerTable& table,
                          const std::optional<stopwatch_state>& stopwatch) {
    // Brings its own line break, so it can end either text returned below and adds nothing without
    // a stopwatch.
    const std::string stopwatch_line =
        stopwatch ? "\n" + stopwatch_time_text(stopwatch_elapsed_ms(*stopwatch),
                                               stopwatch->paused_elapsed_ms.has_value())
                  : std::string();
    const TimerEntry* next = timer_due_next(table);
    if (next == nullptr) {
        return AppName + stopwatch_line;
    }
    std::size_t running = 0;
    for (const auto& [id, entry] : table.entries) {
        running += entry.running ? 1 : 0;
    }
    const std::int64_t next_left = next->time_left();

    std::string others;
    if (running > 1) {
        // A timer was found above, so running is at least 1 here; paused timers are counted in it
        // too.
        const std::size_t more = running - 1;
        others = '\n';
        others += std::to_string(more);
        others += more == 1 ? " more timer running" : " more timers running";
    }
    const std::string left =
        (next->paused ? ": paused, " : ": ") + time_left_text(next_left) + following_step(*next);
    // The 1 is the line break after AppName; others and stopwatch_line already hold theirs.
    const std::size_t fixed =
        AppName.size() + 1 + left.size() + others.size() + stopwatch_line.size();
    // Sizes are unsigned, so a bare subtraction would wrap to a huge room once fixed passed 127.
    // With fixed at 60, the name gets 67 bytes.
    const std::size_t room = longest_tray_tip > fixed ? longest_tray_tip - fixed : 0;
    const std::string name = cut_with_ellipsis(next->name, room);
    const std::string tip = AppName + "\n" + name + left + others + stopwatch_line;
    // Only a name that leaves no room at all gets here.
    return std::string(cut_at_character(tip, longest_tray_tip));
}
