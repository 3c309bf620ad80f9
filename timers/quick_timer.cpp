#include "timers/quick_timer.h"

#include "basics/desktop.h"
#include "basics/win_constants.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/duration.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"

namespace {

constexpr unsigned question_box_type =
    MB_YESNO | MB_ICONINFORMATION | MB_SYSTEMMODAL | MB_SETFOREGROUND | MB_TOPMOST;
constexpr unsigned hint_box_type =
    MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL | MB_SETFOREGROUND | MB_TOPMOST;
const char* const duration_hint = "Type how long, for example 4m30s, 90s or 1h30m";

void store_timer(const quick_timer_values& values) {
    app_settings.timer_names.push_back(values.name);
    app_settings.timer_times.push_back(values.time_text);
    app_settings.timer_msgs.push_back(values.message);
    app_settings.timer_programs.push_back(values.program);
    save_timers();
}

} // namespace

std::uint64_t run_quick_timer_flow(quick_timer_dialog_t& dialog) {
    quick_timer_values values;
    values.message = "Your quickie just fired. Do something!";
    values.name = "Quickie";

    std::uint32_t duration = 0;
    for (;;) {
        if (dialog.run(values) != IDOK) {
            return 0;
        }
        duration = parse_duration(values.time_text);
        if (duration == 0) {
            // Nothing to count: say how a duration is written and let the
            // user correct what was typed.
            desktop().message_box(duration_hint, AppName, hint_box_type);
            continue;
        }
        const std::string question = "Set a timer to " + format_duration(duration) + "?";
        // No reopens the dialog with the values just typed.
        if (desktop().message_box(question, AppName, question_box_type) == IDYES) {
            break;
        }
    }

    // What the user changed in the file meanwhile is read in before the new
    // timer is added, or the save would write back the old contents.
    if (values.save_timer) {
        reload_timers_if_changed();
    }
    TimerEntry entry(values.name, duration, values.message, values.program, !values.save_timer,
                     false, 0);
    timer_start_t how;
    if (values.save_timer) {
        // As typed, as the lists will hold it: the user's own notation stays,
        // and the entry is that stored timer.
        entry.time_text = values.time_text;
        how.before_telling = [values] { store_timer(values); };
    }
    const std::uint64_t id = timers.add(entry);
    start_timer(id, how);
    return id;
}
