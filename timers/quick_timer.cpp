#include "timers/quick_timer.h"

#include "basics/clock.h"
#include "basics/desktop.h"
#include "basics/win_constants.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/duration.h"
#include "timers/recent_times.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"
#include "timers/typed_time.h"

#include <optional>

namespace {

constexpr unsigned question_box_type =
    MB_YESNO | MB_ICONINFORMATION | MB_SYSTEMMODAL | MB_SETFOREGROUND | MB_TOPMOST;
constexpr unsigned hint_box_type =
    MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL | MB_SETFOREGROUND | MB_TOPMOST;
const char* const duration_hint = "Type how long, for example 4m30s, 90s or 1h30m";

// A clock time is stored under TimerAt with an empty TimerTime: stored as a
// duration it would count the same span again at every start.
void store_timer(const quick_timer_values& values, const typed_time_t& typed) {
    const std::size_t index = app_settings.timer_names.size();
    app_settings.timer_names.push_back(values.name);
    app_settings.timer_times.push_back(typed.stored_text);
    app_settings.timer_msgs.push_back(values.message);
    app_settings.timer_programs.push_back(values.program);
    if (!typed.clock.empty()) {
        app_settings.timer_clocks[index] = typed.clock;
    }
    save_timers();
}

// The clock time's next showing after now; nothing for a duration, or when
// the local time cannot be worked out.
std::optional<std::int64_t> due_of(const typed_time_t& typed) {
    if (typed.clock.empty()) {
        return std::nullopt;
    }
    return next_clock_time(typed.clock, current_time());
}

} // namespace

std::uint64_t run_quick_timer_flow(quick_timer_dialog_t& dialog) {
    quick_timer_values values;
    values.message = "Your quickie just fired. Do something!";
    values.name = "Quickie";
    values.recent_times = app_settings.recent_times;

    std::uint32_t duration = 0;
    typed_time_t typed;
    for (;;) {
        if (dialog.run(values) != IDOK) {
            return 0;
        }
        typed = read_typed_time(values.time_text);
        const std::optional<std::int64_t> due = due_of(typed);
        duration = due ? static_cast<std::uint32_t>(*due - current_time()) : typed.seconds;
        if (duration == 0) {
            // Nothing to count: say how a duration is written and let the
            // user correct what was typed.
            desktop().message_box(duration_hint, AppName, hint_box_type);
            continue;
        }
        const std::string question =
            due ? "Set a timer for " + typed.clock + " (in " + format_duration(duration) + ")?"
                : "Set a timer to " + format_duration(duration) + "?";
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
    // After that read, or it would drop the text again; a saved timer's save
    // writes it at once, anyone else's the next save.
    remember_recent_time(app_settings.recent_times, values.time_text);
    TimerEntry entry(values.name, duration, values.message, values.program, !values.save_timer,
                     false, 0);
    timer_start_t how;
    if (!typed.clock.empty()) {
        // The next showing from now, not from when the question was asked:
        // the box may have stayed open past it. The timer runs to its very
        // second.
        entry.clock_text = typed.clock;
        if (const std::optional<std::int64_t> due = due_of(typed)) {
            how.recorded_due = *due;
            entry.duration = static_cast<std::uint32_t>(*due - current_time());
        }
    }
    if (values.save_timer) {
        // As the lists will hold it: the user's own notation stays unless it
        // has a decimal point, and the entry is that stored timer.
        entry.time_text = typed.stored_text;
        how.before_telling = [values, typed] { store_timer(values, typed); };
    }
    const std::uint64_t id = timers.add(entry);
    start_timer(id, how);
    return id;
}
