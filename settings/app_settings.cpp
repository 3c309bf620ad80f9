/*
 * Ties the application's settings to their INI keys and tracks whether they differ from what the
 * file last held. The constructor registers each member with cfg_base_t, which then does the
 * reading and writing; load and save add the fitting of the timer lists and a fresh fingerprint.
 * has_unsaved_changes compares that stored fingerprint with a new one, and write_unsaved_copy puts
 * the text aside when a save is impossible.
 */
#include "settings/app_settings.h"

#include "basics/file_stamp.h"
#include "basics/text.h"
#include "basics/whole_file.h"

#include <optional>
#include <string_view>

AppSettings app_settings;

namespace {

const std::string recent_times_key = "RecentTime";

} // namespace

AppSettings::AppSettings() : cfg_base_t("./Clockmonger.ini") {
    add_bool("CheckForUpdatesAtStartup", check_for_updates_at_startup, true);
    add_list("TimerName", timer_names, {});
    add_list("TimerTime", timer_times, {});
    add_list("TimerMsg", timer_msgs, {});
    add_list("TimerProgram", timer_programs, {});
    add_sparse_list("TimerAt", timer_clocks);
    add_sparse_list("TimerRepeat", timer_repeats);
    add_sparse_list("TimerSound", timer_sounds);
    add_sparse_list("TimerSoundLoop", timer_sound_loops);
    add_sparse_list("TimerWake", timer_wakes);
    add_sparse_list("TimerKeepAwake", timer_keep_awakes);
    add_sparse_list("TimerDays", timer_days);
    add_sparse_list("TimerThen", timer_thens);
    add_sparse_list("TimerRounds", timer_rounds);
    add_sparse_list("TimerWarn", timer_warns);
    add_optional("NewTimerHotkey", new_timer_hotkey);
    add_optional("SnoozeTime", snooze_time);
    add_list(recent_times_key, recent_times, {});
    add_optional("IconShowsTimeLeft", icon_shows_time_left);
    add_optional("KeepAwake", keep_awake);
    add_optional("WarnBefore", warn_before);
    add_optional("CountdownWindow", countdown_window);
    add_optional("CountdownWindowPos", countdown_window_pos);
    // Has to come last: the fingerprint walks the tables filled above, so an earlier one would
    // make untouched defaults look like changes.
    synced = fingerprint();
}

bool AppSettings::load() {
    cfg_base_t::load();
    // Comes before the fingerprint, so padding does not count as an unsaved change: three names
    // and two times give a third, empty time.
    fit_timer_lists();
    // A file moved away or deleted under the running program leaves the
    // settings as they were, timers not yet saved included; taking them as
    // read would let an exit drop those silently.
    if (file_stamp(ini_path).exists) {
        synced = fingerprint();
    }
    return true;
}

// Only the two off words turn it off, whatever their case. Any other text, an empty one included,
// leaves it on.
bool AppSettings::icon_shows_time_left_on() const {
    if (!icon_shows_time_left) {
        return true;
    }
    const std::string text = to_lower(trim(*icon_shows_time_left));
    return text != "false" && text != "0";
}

bool AppSettings::save() {
    if (!cfg_base_t::save()) {
        return false;
    }
    // Reached only after a successful write, so changes that failed to reach the file still count
    // as unsaved.
    synced = fingerprint();
    return true;
}

void AppSettings::fit_timer_lists() {
    const size_t count = timer_names.size();
    timer_times.resize(count);
    timer_msgs.resize(count);
    timer_programs.resize(count);
    for (auto* options : timer_options()) {
        // Indexes start at 0, so with three timers the keys 0 to 2 stay and everything from 3 on
        // goes.
        options->erase(options->lower_bound(count), options->end());
    }
}

// The pointers lead into this object and are valid only while it lives. An option map left out
// here would miss the trimming in fit_timer_lists.
std::vector<std::map<std::size_t, std::string>*> AppSettings::timer_options() {
    return {&timer_clocks,      &timer_repeats, &timer_sounds, &timer_sound_loops, &timer_wakes,
            &timer_keep_awakes, &timer_days,    &timer_thens,  &timer_rounds,      &timer_warns};
}

// Returns a reference, so the empty text is static to outlive the call. A found text is valid only
// until its entry is erased.
const std::string& timer_option(const std::map<std::size_t, std::string>& options, std::size_t i) {
    static const std::string none;
    const auto found = options.find(i);
    return found == options.end() ? none : found->second;
}

bool AppSettings::has_unsaved_changes() const {
    return fingerprint() != synced;
}

std::uint64_t AppSettings::fingerprint() const {
    // Each text's own fingerprint and length folded in order, so no two
    // different settings are likely to meet; no copy of thousands of timers
    // is made for it.
    std::uint64_t all = fnv1a_64({});
    const auto add = [&all](std::string_view text) {
        constexpr std::uint64_t prime = 0x100000001b3u;
        all = (all ^ fnv1a_64(text)) * prime;
        all = (all ^ text.size()) * prime;
    };
    for (const auto& [name, member] : bool_settings) {
        add(name);
        add(*member ? "1" : "0");
    }
    for (const auto& [name, member] : int_settings) {
        add(name);
        add(std::to_string(*member));
    }
    for (const auto& [name, member] : list_settings) {
        if (name == recent_times_key) {
            continue;
        }
        add(name);
        // The count goes in before the elements, so an element cannot pass for the start of the
        // next setting.
        add(std::to_string(member->size()));
        for (const std::string& element : *member) {
            add(element);
        }
    }
    for (const auto& [name, member] : sparse_list_settings) {
        add(name);
        add(std::to_string(member->size()));
        for (const auto& [index, element] : *member) {
            // The index counts as well: the same text moved from one timer to another is a change.
            add(std::to_string(index));
            add(element);
        }
    }
    for (const auto& [name, member] : optional_settings) {
        add(name);
        // Absent and empty both add an empty text below; this flag keeps them apart.
        add(member->has_value() ? "1" : "0");
        add(member->value_or(""));
    }
    return all;
}

std::string AppSettings::unsaved_copy_path() const {
    return ini_path + ".unsaved";
}

// Leaves the stored fingerprint alone, so the settings still count as unsaved after the copy is
// made.
bool AppSettings::write_unsaved_copy() const {
    return replace_whole_file(unsaved_copy_path(), text_as_saved());
}
