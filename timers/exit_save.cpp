#include "timers/exit_save.h"

#include "basics/desktop.h"
#include "basics/utf8.h"
#include "basics/win_constants.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/stored_timer.h"
#include "timers/stored_timer_change.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr unsigned exit_box_type = MB_RETRYCANCEL | MB_ICONWARNING | MB_TOPMOST | MB_SETFOREGROUND;
// A box has room for a line of names, not for a list of thousands.
constexpr std::size_t most_names_shown = 5;
constexpr std::size_t longest_name_shown = 40;

// Set once the user's Exit has saved (or found nothing to lose), so the end
// that follows does not read and write the file a second time.
bool exit_settled = false;
// A second Exit chosen while the first one's box is open is left to that box.
bool asking = false;

std::vector<stored_timer_key> stored_timers(const AppSettings& settings) {
    std::vector<stored_timer_key> all;
    all.reserve(settings.timer_names.size());
    for (std::size_t i = 0; i < settings.timer_names.size(); ++i) {
        all.push_back(stored_timer_at(settings, i));
    }
    return all;
}

std::string shown_name(const std::string& name) {
    if (name.empty()) {
        return "(no name)";
    }
    return cut_with_ellipsis(name, longest_name_shown);
}

// Saves, reading the file's changes in first as every save does. True when
// the program may end without losing anything: saved, or holding nothing
// the file did not already hold (such as a file whose folder was renamed
// under the running program, with no timer added since).
bool saved_or_nothing_to_lose() {
    stored_timers_change save_held;
    save_held.if_unsaved = unsaved_change::kept_untold;
    // The program ends, or the user is asked about the failed save: the
    // table needs no rebuild either way.
    save_held.rebuild_table = false;
    return change_stored_timers(save_held) == stored_edit_result::done ||
           !app_settings.has_unsaved_changes();
}

std::string exit_box_text() {
    const std::string lost = timers_not_in_file();
    const std::string what =
        lost.empty()
            ? "your latest changes to its settings would be lost."
            : "these timers would be lost, because the file does not hold them: " + lost + ".";
    return AppName + " cannot save your timers to\n" + app_settings.failed_save_path() + "\n\nIf " +
           AppName + " ends now, " + what +
           "\n\nMake sure the file is not read-only and that its folder is still there, can be "
           "written to and has free space.\n\nRetry: save again and end.\nCancel: keep " +
           AppName + " running with all its timers; the next save or Exit tries again.";
}

} // namespace

std::string timers_not_in_file() {
    AppSettings on_disk;
    on_disk.ini_path = app_settings.ini_path;
    on_disk.load();
    std::map<stored_timer_key, std::size_t> in_file;
    for (const stored_timer_key& timer : stored_timers(on_disk)) {
        ++in_file[timer];
    }
    std::vector<std::string> names;
    for (const stored_timer_key& timer : stored_timers(app_settings)) {
        const auto found = in_file.find(timer);
        if (found != in_file.end() && found->second > 0) {
            --found->second;
        } else {
            names.push_back(timer.name);
        }
    }
    std::string text;
    const std::size_t shown = names.size() > most_names_shown ? most_names_shown - 1 : names.size();
    for (std::size_t i = 0; i < shown; ++i) {
        if (i > 0) {
            text += i + 1 == names.size() ? " and " : ", ";
        }
        text += shown_name(names[i]);
    }
    if (shown < names.size()) {
        text += " and " + std::to_string(names.size() - shown) + " more";
    }
    return text;
}

bool save_for_exit() {
    if (asking) {
        return false;
    }
    asking = true;
    bool may_end = saved_or_nothing_to_lose();
    while (!may_end && desktop().message_box(exit_box_text(), AppName, exit_box_type) == IDRETRY) {
        may_end = saved_or_nothing_to_lose();
    }
    asking = false;
    exit_settled = may_end;
    return may_end;
}

void save_at_end() {
    if (std::exchange(exit_settled, false) && !app_settings.has_unsaved_changes()) {
        return;
    }
    if (saved_or_nothing_to_lose()) {
        return;
    }
    // If even the copy cannot be written there is nothing more to try: with
    // nobody to ask, the end goes on.
    app_settings.write_unsaved_copy();
}
