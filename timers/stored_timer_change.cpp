/*
 * Runs a change to the stored timers as one transaction: read in the file's edits, copy the lists
 * if a failed save must undo the change, apply it, save, and rebuild the table on success. A
 * change that gives anything but done ends the run before the save. The save that tells the user
 * of a failure can also be called alone.
 */
#include "timers/stored_timer_change.h"

#include "basics/desktop.h"
#include "basics/win_constants.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/timer_reload.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using option_map = std::map<std::size_t, std::string>;

// Everything a change touches, so a failed save can put it back.
struct timer_lists {
    std::vector<std::string> names, times, msgs, programs;
    std::vector<option_map> options;

    static timer_lists of(AppSettings& s) {
        timer_lists lists{s.timer_names, s.timer_times, s.timer_msgs, s.timer_programs, {}};
        // Copied in the order timer_options() gives the maps; put_back pairs copy and map by
        // position, so both need the same order.
        for (const option_map* kept : s.timer_options()) {
            lists.options.push_back(*kept);
        }
        return lists;
    }
    void put_back(AppSettings& s) const {
        s.timer_names = names;
        s.timer_times = times;
        s.timer_msgs = msgs;
        s.timer_programs = programs;
        const std::vector<option_map*> maps = s.timer_options();
        for (std::size_t i = 0; i < maps.size(); ++i) {
            *maps[i] = options[i];
        }
    }
};

} // namespace

stored_edit_result change_stored_timers(const stored_timers_change& change) {
    reload_timers_if_changed();
    // Only a change that puts the lists back needs them as they were: with
    // thousands of stored timers the copy is not free.
    std::optional<timer_lists> before;
    if (change.if_unsaved == unsaved_change::put_back) {
        // Taken after the reload, so that putting back returns to the lists with the file's edits
        // in them, not to older ones.
        before = timer_lists::of(app_settings);
    }
    if (change.apply) {
        const stored_edit_result applied = change.apply();
        if (applied != stored_edit_result::done) {
            // Nothing is put back here, so a change that gives another result must have left the
            // lists alone.
            return applied;
        }
    }
    app_settings.fit_timer_lists();
    const bool saved =
        change.if_unsaved == unsaved_change::kept_untold ? app_settings.save() : save_timers();
    if (!saved) {
        // Empty for the two kept modes: the lists then keep the change, yet the caller still gets
        // save_failed.
        if (before) {
            before->put_back(app_settings);
        }
        return stored_edit_result::save_failed;
    }
    if (change.rebuild_table) {
        reload_timers();
    }
    return stored_edit_result::done;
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
