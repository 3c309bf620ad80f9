#include "timers/timer_control.h"

#include "basics/clock.h"
#include "basics/desktop.h"
#include "basics/time_zone.h"
#include "basics/win_constants.h"
#include "identity/identity.h"
#include "settings/app_settings.h"
#include "timers/due_time.h"
#include "timers/duration.h"
#include "timers/expiry_boxes.h"
#include "timers/running_timers_changed.h"
#include "timers/snooze_time.h"
#include "timers/time_left.h"
#include "timers/timer_platform.h"
#include "timers/timer_table.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

namespace {

// The whole text names one file, blanks included, unless the user quoted it
// already.
std::string quoted_program(const std::string& program) {
    if (program.front() == '"') {
        return program;
    }
    return "\"" + program + "\"";
}

std::int64_t due_ms(const TimerEntry& entry) {
    if (entry.resumed_due_ms != 0) {
        return entry.resumed_due_ms;
    }
    return (entry.started_at + static_cast<std::int64_t>(entry.duration)) * 1000;
}

void arm_for_ms(std::uint64_t id, std::int64_t left_ms) {
    const std::int64_t longest_ms = std::int64_t{longest_arming_seconds} * 1000;
    const auto piece = static_cast<std::uint32_t>(std::clamp<std::int64_t>(left_ms, 0, longest_ms));
    timer_platform().arm(id, piece);
}

std::string local_clock_text(std::int64_t seconds) {
    local_time_t local;
    char clock[8] = "?";
    if (time_zone().local_time(seconds, local)) {
        std::snprintf(clock, sizeof clock, "%02d:%02d", local.hour % 100, local.minute % 100);
    }
    return clock;
}

// Counting as any timer does: not paused, due on the whole second
// started_at + duration.
void clear_pause(TimerEntry& entry) {
    entry.paused = false;
    entry.paused_left_ms = 0;
    entry.resumed_due_ms = 0;
}

// Snooze and Restart from the box of the timer fired, id as it ran out. The
// entry may have left the table while the box was open (a temporary one at
// the menu's next opening, any idle one at a reload) or been started again:
// the timer as it ran out then comes back as a temporary entry of its own.
void answer_expiry(std::uint64_t id, const TimerEntry& fired, std::uint32_t snooze_for,
                   expiry_answer_t answer) {
    if (answer == expiry_answer_t::ok) {
        return;
    }
    if (!timers.contains(id) || timers.get(id).running) {
        TimerEntry again = fired;
        again.temporary = true;
        id = timers.add(again);
    }
    timer_start_t how;
    if (answer == expiry_answer_t::snooze) {
        how.due_at_ms = current_time_ms() + std::int64_t{snooze_for} * 1000;
        how.snoozed = true;
        // The button said what it does; a notice would only repeat it.
        how.show_notice = false;
    }
    start_timer(id, how);
}

} // namespace

std::string start_notice_text(const TimerEntry& entry) {
    return "Timer started: " + entry.name + ", " + format_duration(entry.duration);
}

std::string stop_notice_text(const TimerEntry& entry) {
    return "Timer stopped: " + entry.name;
}

std::string pause_notice_text(const TimerEntry& entry) {
    return "Timer paused: " + entry.name + ", " + time_left_text(entry.time_left());
}

std::string resume_notice_text(const TimerEntry& entry) {
    return "Timer resumed: " + entry.name + ", " + time_left_text(entry.time_left());
}

void arm_timer(std::uint64_t id) {
    const std::int64_t left = std::max<std::int64_t>(timers.get(id).time_left(), 0);
    const auto piece =
        static_cast<std::uint32_t>(std::min<std::int64_t>(left, longest_arming_seconds));
    timer_platform().arm(id, piece * 1000u);
}

std::string expiry_message(const TimerEntry& entry) {
    if (!entry.due_while_away) {
        return entry.message;
    }
    const std::int64_t due = entry.started_at + static_cast<std::int64_t>(entry.duration);
    return entry.message + " (due at " + local_clock_text(due) + " while " + AppName +
           " was not running)";
}

void on_timer_expired(std::uint64_t id) {
    timer_platform().kill(id);
    if (!timers.contains(id)) {
        return;
    }
    TimerEntry& entry = timers.get(id);
    if (!entry.running || entry.paused) {
        // A tick the platform queued before the timer was stopped or paused:
        // the user asked for no box and no program now.
        return;
    }
    // Decided to the millisecond: a timer armed to its due millisecond that
    // the platform delivers a hair early is not due yet, and one delivered
    // on time is due even while the second has only just turned.
    const std::int64_t left_ms = due_ms(entry) - current_time_ms();
    if (left_ms > 0) {
        // A piece of a long timer, or the wall clock says it is not due yet.
        // Under a second left is the hair: a whole second more would make it
        // that late.
        if (left_ms < 1000) {
            arm_for_ms(id, left_ms);
        } else {
            arm_timer(id);
        }
        return;
    }
    entry.running = false;
    clear_pause(entry);
    const bool snoozed = std::exchange(entry.snoozed, false);
    // Launching and the box run message loops in which other expiries and
    // the tray menu may change the table, so nothing below touches it.
    const std::string program = snoozed ? std::string() : entry.program;
    const std::string name = entry.name;
    const std::string message = expiry_message(entry);
    const std::string sound = entry.sound;
    const bool sound_loops = entry.sound_loop;
    // A repeating timer counts again from now, before anything runs a loop,
    // so its next firing is never late by the time a box stays open. One of
    // 0 seconds would fire without end.
    expiry_offer_t offer;
    if (entry.repeat && entry.duration > 0) {
        timer_start_t again;
        again.show_notice = false;
        start_timer(id, again);
    } else {
        offer.snooze_seconds = snooze_seconds(app_settings.snooze_time);
        offer.answered = [id, fired = entry, seconds = offer.snooze_seconds](
                             expiry_answer_t answer) { answer_expiry(id, fired, seconds, answer); };
        running_timers_changed();
    }

    if (!program.empty()) {
        desktop().shell_execute(quoted_program(program), nullptr, nullptr, SW_SHOWNORMAL);
    }
    // A sound that cannot play leaves the box's own sound, and is never
    // waited for.
    expiry_sound_t played = expiry_sound_t::none;
    if (!sound.empty() && desktop().play_sound(sound, sound_loops)) {
        played = sound_loops ? expiry_sound_t::looping : expiry_sound_t::once;
    }
    tell_expiry(name, message, played, std::move(offer));
}

void start_timer(std::uint64_t id, const timer_start_t& how) {
    TimerEntry& entry = timers.get(id);
    entry.running = true;
    clear_pause(entry);
    entry.snoozed = how.snoozed;
    const std::int64_t now = current_time();
    // Armed to the due millisecond, not in whole seconds from now.
    bool to_the_second = true;
    if (how.due_at_ms) {
        // To its millisecond, as a resumed timer runs: the menu and the
        // record of running timers show the whole second it fires in.
        entry.started_at = *how.due_at_ms / 1000 - static_cast<std::int64_t>(entry.duration);
        entry.resumed_due_ms = *how.due_at_ms;
        entry.due_while_away = false;
    } else if (how.recorded_due) {
        entry.started_at = *how.recorded_due - static_cast<std::int64_t>(entry.duration);
        // Those already due get an elapse of 0 and fire as soon as the
        // message loop runs, told as the expiry boxes allow; the others fire
        // on their recorded due second, not somewhere within the next.
        entry.due_while_away = !how.paused_left_ms && *how.recorded_due < now;
    } else {
        const fresh_due_t due = how.fresh_due
                                    ? fresh_due_t{*how.fresh_due, true}
                                    : fresh_due_time(entry.clock_text, entry.duration, now);
        entry.started_at = now;
        entry.due_while_away = false;
        if (due.by_clock) {
            // A clock time counts to the next showing, to its very second;
            // duration is what this start counts.
            entry.duration = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
                due.at - now, 0, std::numeric_limits<std::uint32_t>::max()));
        }
        to_the_second = due.by_clock;
    }
    if (how.paused_left_ms) {
        entry.paused = true;
        entry.paused_left_ms = *how.paused_left_ms;
    } else if (to_the_second) {
        arm_for_ms(id, due_ms(entry) - current_time_ms());
    } else {
        arm_timer(id);
    }
    const std::string notice = start_notice_text(entry);
    running_timers_changed();
    if (how.show_notice) {
        desktop().show_notice(notice);
    }
}

void stop_timer(std::uint64_t id) {
    TimerEntry& entry = timers.get(id);
    entry.running = false;
    clear_pause(entry);
    entry.snoozed = false;
    const std::string notice = stop_notice_text(entry);
    timer_platform().kill(id);
    running_timers_changed();
    desktop().show_notice(notice);
}

void toggle_timer(std::uint64_t id) {
    if (!timers.contains(id)) {
        return;
    }
    if (timers.get(id).running) {
        stop_timer(id);
    } else {
        start_timer(id);
    }
}

bool pause_timer(std::uint64_t id) {
    if (!timers.contains(id) || !timers.get(id).running) {
        return false;
    }
    TimerEntry& entry = timers.get(id);
    if (entry.paused) {
        return true;
    }
    const std::int64_t left_ms = due_ms(entry) - current_time_ms();
    if (left_ms <= 0) {
        // Its time has come: the box it owes the user is not put off.
        on_timer_expired(id);
        return false;
    }
    timer_platform().kill(id);
    entry.paused = true;
    entry.paused_left_ms = left_ms;
    entry.resumed_due_ms = 0;
    const std::string notice = pause_notice_text(entry);
    running_timers_changed();
    desktop().show_notice(notice);
    return true;
}

bool resume_timer(std::uint64_t id) {
    if (!timers.contains(id) || !timers.get(id).running) {
        return false;
    }
    TimerEntry& entry = timers.get(id);
    if (!entry.paused) {
        return true;
    }
    const std::string notice = resume_notice_text(entry);
    const std::int64_t left_ms = entry.paused_left_ms;
    const std::int64_t due = current_time_ms() + left_ms;
    clear_pause(entry);
    // The whole due second is the one it fires in, so the record of running
    // timers and the time left the menu shows agree with the firing.
    entry.started_at = due / 1000 - static_cast<std::int64_t>(entry.duration);
    entry.resumed_due_ms = due;
    arm_for_ms(id, left_ms);
    running_timers_changed();
    desktop().show_notice(notice);
    return true;
}

void on_system_resumed() {
    timers.for_each([](std::uint64_t id, const TimerEntry& entry) {
        if (entry.running && !entry.paused) {
            arm_timer(id);
        }
    });
}
