#include "settings/app_settings.h"
#include "timers/duration.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"

#include <cstddef>

void reload_timers() {
    app_settings.load();

    // Running timers keep counting as temporary entries; their idle twins
    // come back from the lists below.
    timers.for_each([](std::uint64_t id, TimerEntry& entry) {
        if (entry.running) {
            entry.temporary = true;
        } else {
            timers.remove(id);
        }
    });

    // load() fits the other lists to the names; the bounds checks keep a
    // settings object that was changed since from reading past a list.
    const auto element = [](const std::vector<std::string>& list, std::size_t i) {
        return i < list.size() ? list[i] : std::string();
    };
    for (std::size_t i = 0; i < app_settings.timer_names.size(); ++i) {
        timers.add(TimerEntry(app_settings.timer_names[i],
                              parse_duration(element(app_settings.timer_times, i)),
                              element(app_settings.timer_msgs, i),
                              element(app_settings.timer_programs, i), false, false, 0));
    }
}
