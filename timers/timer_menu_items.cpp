#include "timers/timer_menu_items.h"

#include "timers/duration.h"
#include "timers/typed_time.h"

#include <cstdint>
#include <limits>

namespace {

// An expiry that is due but not yet delivered would render as a huge
// unsigned duration; it shows as nothing left instead.
std::string time_left_text(std::int64_t left) {
    if (left <= 0) {
        return {};
    }
    constexpr auto longest = static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max());
    return format_duration(static_cast<std::uint32_t>(left < longest ? left : longest));
}

} // namespace

std::vector<timer_menu_item> timer_menu_items(const TimerTable& table) {
    std::vector<timer_menu_item> items;
    items.reserve(table.entries.size());
    for (const auto& [id, entry] : table.entries) {
        // A clock-time timer counts a different span at each start: its time
        // is what it is known by.
        std::string text = entry.name + " (" +
                           (is_clock_time(entry.clock_text) ? "at " + entry.clock_text
                                                            : format_duration(entry.duration)) +
                           ")";
        if (entry.running) {
            text += entry.paused ? "\t[paused, " : "\t[";
            text += time_left_text(entry.time_left()) + "]";
        }
        items.push_back({id, std::move(text), entry.running});
    }
    return items;
}

std::vector<pause_menu_item> pause_menu_items(const TimerTable& table) {
    std::vector<pause_menu_item> items;
    for (const auto& [id, entry] : table.entries) {
        if (items.size() == pause_command_count) {
            break;
        }
        if (!entry.running) {
            continue;
        }
        const std::uint64_t command_id = first_pause_command_id + items.size();
        items.push_back(
            {command_id, id, !entry.paused, (entry.paused ? "Resume " : "Pause ") + entry.name});
    }
    return items;
}
