#include "timers/tray_tip.h"

#include "basics/utf8.h"
#include "identity/identity.h"
#include "timers/stopwatch_text.h"
#include "timers/time_left.h"
#include "timers/timer_table.h"

#include <cstdint>

bool any_timer_counting(const TimerTable& table) {
    for (const auto& [id, entry] : table.entries) {
        if (entry.running && !entry.paused) {
            return true;
        }
    }
    return false;
}

const TimerEntry* timer_due_next(const TimerTable& table) {
    const TimerEntry* next = nullptr;
    std::int64_t next_left = 0;
    for (const auto& [id, entry] : table.entries) {
        if (!entry.running) {
            continue;
        }
        const std::int64_t left = entry.time_left();
        // A counting timer goes before any paused one. Ties go to the older
        // timer, so the tip does not flicker between two.
        const bool first_counting = next != nullptr && next->paused && !entry.paused;
        const bool same_kind = next != nullptr && next->paused == entry.paused;
        if (next == nullptr || first_counting || (same_kind && left < next_left)) {
            next = &entry;
            next_left = left;
        }
    }
    return next;
}

std::string tray_tip_text(const TimerTable& table,
                          const std::optional<stopwatch_state>& stopwatch) {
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
        const std::size_t more = running - 1;
        others = '\n';
        others += std::to_string(more);
        others += more == 1 ? " more timer running" : " more timers running";
    }
    const std::string left = (next->paused ? ": paused, " : ": ") + time_left_text(next_left);
    const std::size_t fixed =
        AppName.size() + 1 + left.size() + others.size() + stopwatch_line.size();
    const std::size_t room = longest_tray_tip > fixed ? longest_tray_tip - fixed : 0;
    const std::string name = cut_with_ellipsis(next->name, room);
    const std::string tip = AppName + "\n" + name + left + others + stopwatch_line;
    // Only a name that leaves no room at all gets here.
    return std::string(cut_at_character(tip, longest_tray_tip));
}
