#include "timers/quick_timer.h"

#include "basics/clock.h"
#include "basics/desktop.h"
#include "basics/win_constants.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/due_time.h"
#include "timers/duration.h"
#include "timers/recent_times.h"
#include "timers/stored_timer_change.h"
#include "timers/stored_timer_edits.h"
#include "timers/timer_control.h"
#include "timers/timer_table.h"
#include "timers/typed_time.h"

#include <string>

namespace {

constexpr unsigned question_box_type =
    MB_YESNO | MB_ICONINFORMATION | MB_SYSTEMMODAL | MB_SETFOREGROUND | MB_TOPMOST;
constexpr unsigned hint_box_type =
    MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL | MB_SETFOREGROUND | MB_TOPMOST;
const char* const duration_hint = "Type how long, for example 4m30s, 90s or 1h30m";

} // namespace

std::uint64_t run_quick_timer_flow(quick_timer_dialog_t& dialog) {
    quick_timer_values values;
    values.message = quick_timer_message;
    values.name = quick_timer_name;
    values.recent_times = app_settings.recent_times;

    std::uint32_t duration = 0;
    typed_time_t typed;
    for (;;) {
        if (dialog.run(values) != IDOK) {
            return 0;
        }
        typed = read_typed_time(values.time_text);
        const std::int64_t now = current_time();
        const fresh_due_t due = fresh_due_time(typed.clock, typed.seconds, now);
        duration = static_cast<std::uint32_t>(due.at - now);
        if (duration == 0) {
            // Nothing to count: say how a duration is written and let the
            // user correct what was typed.
            desktop().message_box(duration_hint, AppName, hint_box_type);
            continue;
        }
        const std::string question =
            due.by_clock
                ? "Set a timer for " + typed.clock + " (in " + format_duration(duration) + ")?"
                : "Set a timer to " + format_duration(duration) + "?";
        // No reopens the dialog with the values just typed.
        if (desktop().message_box(question, AppName, question_box_type) == IDYES) {
            break;
        }
    }

    TimerEntry entry(values.name, duration, values.message, values.program, !values.save_timer,
                     false, 0);
    // A clock time: the start runs to its next showing from now, not from
    // when the question was asked, since the box may have stayed open past
    // it.
    entry.clock_text = typed.clock;
    if (!values.save_timer) {
        // Kept for the next save of the settings; nothing is written now.
        remember_recent_time(app_settings.recent_times, values.time_text);
        const std::uint64_t id = timers.add(entry);
        start_timer(id);
        return id;
    }

    // As the lists will hold it: the user's own notation stays unless it has
    // a decimal point, and the entry is that stored timer. It goes into the
    // table and starts once the file's changes are read in, and is armed
    // before the save, so a save that fails and tells the user in a box
    // delays nothing; the notice comes once the file holds it.
    entry.time_text = typed.stored_text;
    std::uint64_t id = 0;
    std::string notice;
    stored_timers_change store;
    store.apply = [&] {
        // After the file's changes are read in, or that read would drop it
        // again; the save below writes it.
        remember_recent_time(app_settings.recent_times, values.time_text);
        // A clock time is stored under TimerAt with an empty TimerTime: stored
        // as a duration it would count the same span again at every start.
        stored_timer_row timer;
        timer.key = {values.name, typed.stored_text, values.message, values.program, typed.clock};
        append_stored_timer(app_settings, timer);
        id = timers.add(entry);
        timer_start_t how;
        how.show_notice = false;
        start_timer(id, how);
        notice = start_notice_text(timers.get(id));
        return stored_edit_result::done;
    };
    // A failed save keeps the timer for the next save; the table already
    // holds it as the stored timer.
    store.if_unsaved = unsaved_change::kept;
    store.rebuild_table = false;
    change_stored_timers(store);
    desktop().show_notice(notice);
    return id;
}
