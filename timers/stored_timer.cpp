#include "timers/stored_timer.h"

#include "basics/text.h"
#include "settings/app_settings.h"
#include "timers/duration.h"
#include "timers/timer_table.h"

#include <vector>

namespace {

const std::string& element(const std::vector<std::string>& list, std::size_t i) {
    static const std::string none;
    return i < list.size() ? list[i] : none;
}

// In place: with thousands of stored timers, each recording of the running
// ones walks the lists.
bool is_at(const AppSettings& settings, std::size_t i, const stored_timer_key& key) {
    return element(settings.timer_names, i) == key.name &&
           element(settings.timer_times, i) == key.time_text &&
           element(settings.timer_msgs, i) == key.message &&
           element(settings.timer_programs, i) == key.program &&
           timer_option(settings.timer_clocks, i) == key.clock;
}

} // namespace

stored_timer_key stored_timer_at(const AppSettings& settings, std::size_t i) {
    return {element(settings.timer_names, i), element(settings.timer_times, i),
            element(settings.timer_msgs, i), element(settings.timer_programs, i),
            timer_option(settings.timer_clocks, i)};
}

stored_timer_key stored_timer_of(const TimerEntry& entry) {
    return {entry.name, entry.time_text, entry.message, entry.program, entry.clock_text};
}

bool lists_hold(const AppSettings& settings, const TimerEntry& entry) {
    const stored_timer_key key = stored_timer_of(entry);
    for (std::size_t i = 0; i < settings.timer_names.size(); ++i) {
        if (is_at(settings, i, key)) {
            return true;
        }
    }
    return false;
}

TimerEntry idle_stored_entry(const stored_timer_key& key) {
    TimerEntry entry(key.name, parse_duration(key.time_text), key.message, key.program, false,
                     false, 0);
    entry.time_text = key.time_text;
    entry.clock_text = key.clock;
    return entry;
}

TimerEntry idle_stored_entry_at(const AppSettings& settings, std::size_t i) {
    TimerEntry entry = idle_stored_entry(stored_timer_at(settings, i));
    entry.repeat = is_yes_1_or_true(timer_option(settings.timer_repeats, i));
    entry.sound = timer_option(settings.timer_sounds, i);
    entry.sound_loop = is_yes_1_or_true(timer_option(settings.timer_sound_loops, i));
    return entry;
}
