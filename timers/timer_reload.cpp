#include "timers/timer_reload.h"

#include "basics/desktop.h"
#include "basics/win_constants.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/duration.h"
#include "timers/timer_table.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using stored_text_t = std::tuple<std::string, std::string, std::string, std::string>;
using entry_key_t = std::tuple<std::string, std::uint32_t, std::string, std::string>;

// load() fits the other lists to the names; the bounds checks keep a settings
// object that was changed since from reading past a list.
std::string element(const std::vector<std::string>& list, std::size_t i) {
    return i < list.size() ? list[i] : std::string();
}

stored_text_t stored_text(std::size_t i) {
    return {element(app_settings.timer_names, i), element(app_settings.timer_times, i),
            element(app_settings.timer_msgs, i), element(app_settings.timer_programs, i)};
}

} // namespace

void reload_timers() {
    // The stored timers as they were before this load: a running timer can
    // only be matched to an entry whose texts have not changed.
    std::map<stored_text_t, std::size_t> before;
    for (std::size_t i = 0; i < app_settings.timer_names.size(); ++i) {
        ++before[stored_text(i)];
    }

    app_settings.load();

    // Running stored timers wait for their entry in the new lists; idle
    // entries all come back from the lists below.
    std::map<entry_key_t, std::deque<std::uint64_t>> running;
    timers.for_each([&running](std::uint64_t id, TimerEntry& entry) {
        if (!entry.running) {
            timers.remove(id);
        } else if (!entry.temporary) {
            running[{entry.name, entry.duration, entry.message, entry.program}].push_back(id);
        }
    });

    for (std::size_t i = 0; i < app_settings.timer_names.size(); ++i) {
        const stored_text_t text = stored_text(i);
        const auto& [name, time, message, program] = text;
        const std::uint32_t duration = parse_duration(time);
        const auto waiting = running.find({name, duration, message, program});
        const auto known = before.find(text);
        if (waiting != running.end() && !waiting->second.empty() && known != before.end() &&
            known->second > 0) {
            // Still in the file as it was: it keeps running as this entry.
            waiting->second.pop_front();
            --known->second;
            continue;
        }
        timers.add(TimerEntry(name, duration, message, program, false, false, 0));
    }

    // Running timers whose entry has gone or changed count down as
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

bool save_timers() {
    if (app_settings.save()) {
        return true;
    }
    const std::string text =
        "Your timers could not be saved to\n" + app_settings.failed_save_path() +
        "\n\nMake sure the file is not read-only and that its folder can be written to and "
        "has free space. " +
        AppName +
        " keeps your timers while it runs and saves them again at the next save (a saved "
        "timer or Exit).";
    desktop().message_box(text, AppName, MB_OK | MB_ICONWARNING | MB_TOPMOST | MB_SETFOREGROUND);
    return false;
}
