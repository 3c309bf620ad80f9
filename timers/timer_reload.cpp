#include "timers/timer_reload.h"

#include "settings/app_settings.h"
#include "timers/stored_timer.h"
#include "timers/timer_table.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

void reload_timers() {
    app_settings.load();

    // Running stored timers wait for their stored timer in the new lists;
    // idle entries all come back from the lists below.
    std::map<stored_timer_key, std::deque<std::uint64_t>> running;
    timers.for_each([&running](std::uint64_t id, TimerEntry& entry) {
        if (!entry.running) {
            timers.remove(id);
        } else if (!entry.temporary) {
            running[stored_timer_of(entry)].push_back(id);
        }
    });

    for (std::size_t i = 0; i < app_settings.timer_names.size(); ++i) {
        // Most loads have no running stored timer: a start never has one.
        const auto waiting =
            running.empty() ? running.end() : running.find(stored_timer_at(app_settings, i));
        if (waiting != running.end() && !waiting->second.empty()) {
            // Still in the file as it was: it keeps running as this entry,
            // with the options the file gives it now.
            give_options(timers.get(waiting->second.front()),
                         stored_timer_options_at(app_settings, i));
            waiting->second.pop_front();
            continue;
        }
        timers.add(idle_stored_entry_at(app_settings, i));
    }

    // Running timers whose stored timer has gone or changed count down as
    // temporary entries and leave the table once they stop.
    for (auto& [key, ids] : running) {
        for (const std::uint64_t id : ids) {
            timers.get(id).temporary = true;
        }
    }
}

bool reload_timers_if_changed() {
    if (!app_settings.changed_on_disk()) {
        return false;
    }
    reload_timers();
    return true;
}
