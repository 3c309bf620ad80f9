#include "timers/exit_save.h"

#include "basics/desktop.h"
#include "basics/utf8.h"
#include "basics/win_constants.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/timer_reload.h"

#include <cstddef>
#include <map>
#include <tuple>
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

using stored_timer_t = std::tuple<std::string, std::string, std::string, std::string>;

std::vector<stored_timer_t> stored_timers(const AppSettings& settings) {
    std::vector<stored_timer_t> all;
    for (std::size_t i = 0; i < settings.timer_names.size(); ++i) {
        const auto element = [i](const std::vector<std::string>& list) {
            return i < list.size() ? list[i] : std::string();
        };
        all.emplace_back(settings.timer_names[i], element(settings.timer_times),
                         element(settings.timer_msgs), element(settings.timer_programs));
    }
    return all;
}

std::string shown_name(const std::string& name) {
    if (name.empty()) {
        return "(no name)";
    }
    if (name.size() <= longest_name_shown) {
        return name;
    }
    return std::string(cut_at_character(name, longest_name_shown - 3)) + "...";
}

// Saves, reading the file's changes in first as every save does. True when
// the program may end without losing anything: saved, or holding nothing
// the file did not already hold (such as a file whose folder was renamed
// under the running program, with no timer added since).
bool saved_or_nothing_to_lose() {
    reload_timers_if_changed();
    return app_settings.save() || !app_settings.has_unsaved_changes();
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
    std::map<stored_timer_t, std::size_t> in_file;
    for (const stored_timer_t& timer : stored_timers(on_disk)) {
        ++in_file[timer];
    }
    std::vector<std::string> names;
    for (const stored_timer_t& timer : stored_timers(app_settings)) {
        const auto found = in_file.find(timer);
        if (found != in_file.end() && found->second > 0) {
            --found->second;
        } else {
            names.push_back(std::get<0>(timer));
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
