/*
 * Translates a stored timer between two shapes: index i across the parallel lists and option maps
 * of the settings, and an entry of the timer table. A key of five texts, compared exactly, leads
 * from an entry back to its index. Idle entries are built in two steps, first from the key, then
 * with the options. The settings are only read here.
 */
#include "timers/stored_timer.h"

#include "basics/text.h"
#include "settings/app_settings.h"
#include "timers/duration.h"
#include "timers/timer_table.h"
#include "timers/timer_warning.h"
#include "timers/typed_time.h"
#include "timers/weekdays.h"

#include <utility>
#include <vector>

namespace {

// Hands out a reference, so the empty text for an index past the end has to be static; a local one
// would be gone on return.
const std::string& element(const std::vector<std::string>& list, std::size_t i) {
    static const std::string none;
    return i < list.size() ? list[i] : none;
}

// In place: with thousands of stored timers, each recording of the running
// ones walks the lists.
bool is_at(const AppSettings& settings, std::size_t i, const stored_timer_key& key) {
    // Has to compare the same five texts that stored_timer_at gathers, or an entry would no longer
    // find its own index.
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
    return stored_index_of(settings, entry).has_value();
}

std::optional<std::size_t> stored_index_of(const AppSettings& settings, const TimerEntry& entry) {
    // Built once for the whole walk; is_at then compares it with the lists without building a key
    // for each index.
    const stored_timer_key key = stored_timer_of(entry);
    for (std::size_t i = 0; i < settings.timer_names.size(); ++i) {
        if (is_at(settings, i, key)) {
            return i;
        }
    }
    return std::nullopt;
}

TimerEntry idle_stored_entry(stored_timer_key key) {
    TimerEntry entry(std::move(key.name), parse_duration(key.time_text), std::move(key.message),
                     std::move(key.program), false, false, 0);
    // Moved only now, as parse_duration needed the text above. The entry keeps it beside the
    // seconds because stored_timer_of builds the key from the text.
    entry.time_text = std::move(key.time_text);
    entry.clock_text = std::move(key.clock);
    return entry;
}

std::string known_by_text(const std::string& clock_text, std::uint8_t days,
                          std::uint32_t duration) {
    return is_clock_time(clock_text) ? clock_time_text(clock_text, days)
                                     : format_duration(duration);
}

stored_timer_options stored_timer_options_at(const AppSettings& settings, std::size_t i) {
    // Tested for empty below, so that a timer without a warning gets nothing rather than 0
    // seconds. The result is filled by position: its order must follow the fields of
    // stored_timer_options, where swapped flags would still compile.
    const std::string& warning = timer_option(settings.timer_warns, i);
    // The program writes "yes" for the two flags.
    return {is_yes_1_or_true(timer_option(settings.timer_repeats, i)),
            timer_option(settings.timer_sounds, i),
            is_yes_1_or_true(timer_option(settings.timer_sound_loops, i)),
            is_yes_1_or_true(timer_option(settings.timer_wakes, i)),
            is_yes_1_or_true(timer_option(settings.timer_keep_awakes, i)),
            read_weekdays(timer_option(settings.timer_days, i)),
            warning.empty() ? std::nullopt : std::optional(read_warning_text(warning))};
}

void give_options(TimerEntry& entry, stored_timer_options options) {
    // Each of these fields is overwritten, so an option left at its default clears what the entry
    // had. None of them belongs to the key, so the entry still matches its stored timer.
    entry.repeat = options.repeat;
    entry.sound = std::move(options.sound);
    entry.sound_loop = options.sound_loop;
    entry.wake = options.wake;
    entry.keep_awake = options.keep_awake;
    entry.days = options.days;
    entry.own_warning = options.warning;
}

TimerEntry idle_stored_entry_at(const AppSettings& settings, std::size_t i) {
    TimerEntry entry = idle_stored_entry(stored_timer_at(settings, i));
    give_options(entry, stored_timer_options_at(settings, i));
    return entry;
}
