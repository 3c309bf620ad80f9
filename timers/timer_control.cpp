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
#include "timers/power_requests.h"
#include "timers/running_timers_changed.h"
#include "timers/snooze_time.h"
#include "timers/stored_timer.h"
#include "timers/time_left.h"
#include "timers/timer_chain.h"
#include "timers/timer_platform.h"
#include "timers/timer_table.h"
#include "timers/timer_warning.h"
#include "timers/typed_time.h"

#include <algorithm>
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

// What is left of a counting timer's run, in milliseconds: a countdown's by
// the tick count, which neither setting the clock nor a change of time zone
// moves and which goes on through sleep; a clock time's by the wall clock.
std::int64_t left_ms(const TimerEntry& entry) {
    if (entry.due_tick_ms) {
        return *entry.due_tick_ms - current_tick_ms();
    }
    return entry.due_ms() - current_time_ms();
}

// A countdown from now to the wall-clock moment due_ms: it lasts the real
// time between the two.
void count_down_to(TimerEntry& entry, std::int64_t due_ms) {
    entry.set_due_ms(due_ms);
    entry.due_tick_ms = current_tick_ms() + (due_ms - current_time_ms());
    entry.due_local.reset();
}

// A run to the moment the local clock shows the reading of due; a zone that
// cannot place it leaves a countdown to it.
void run_to_clock(TimerEntry& entry, std::int64_t due) {
    entry.set_due_at(due);
    entry.due_tick_ms.reset();
    entry.due_local = local_reading(due);
    if (!entry.due_local) {
        count_down_to(entry, due * 1000);
    }
}

void arm_for_ms(std::uint64_t id, std::int64_t left_ms) {
    const std::int64_t longest_ms = std::int64_t{longest_arming_seconds} * 1000;
    const auto piece = static_cast<std::uint32_t>(std::clamp<std::int64_t>(left_ms, 0, longest_ms));
    timer_platform().arm(id, piece);
}

std::uint32_t warning_of(const TimerEntry& entry) {
    return warning_seconds(entry.own_warning, app_settings.warn_before);
}

// The warning's own platform timer, armed for its moment. One whose moment
// is gone stays as it was: its delivery finds it missed.
void arm_warning(std::uint64_t id, const TimerEntry& entry) {
    if (const auto in = warning_in_ms(left_ms(entry), warning_of(entry))) {
        arm_for_ms(warning_platform_id(id), *in);
    }
}

// Only a timer that warns has a warning's platform timer to kill.
void kill_warning(std::uint64_t id, const TimerEntry& entry) {
    if (warning_of(entry) != 0) {
        timer_platform().kill(warning_platform_id(id));
    }
}

// A warning's platform timer elapsed: the balloon, unless the timer stopped,
// paused or fell due meanwhile, or the moment passed while the program or
// the computer was away.
void on_warning_due(std::uint64_t id) {
    timer_platform().kill(warning_platform_id(id));
    if (!timers.contains(id)) {
        return;
    }
    const TimerEntry& entry = timers.get(id);
    if (!entry.running || entry.paused) {
        return;
    }
    const std::uint32_t warning = warning_of(entry);
    const std::int64_t left = left_ms(entry);
    switch (warning_delivery(left, warning)) {
    case warning_delivery_t::early:
        arm_warning(id, entry);
        break;
    case warning_delivery_t::show:
        desktop().show_notice(warning_text(entry.name, left, warning));
        break;
    case warning_delivery_t::missed:
        break;
    }
}

std::string local_clock_text(std::int64_t seconds) {
    local_time_t local;
    if (!time_zone().local_time(seconds, local)) {
        return "?";
    }
    // Two digits each, by hand: the C library's formatting would bring its
    // whole printf engine into the program for this one line.
    const auto two_digits = [](int value) {
        value %= 100;
        return std::string{static_cast<char>('0' + value / 10),
                           static_cast<char>('0' + value % 10)};
    };
    return two_digits(local.hour) + ":" + two_digits(local.minute);
}

// How long the computer has slept since it started.
std::int64_t slept_ms() {
    return current_tick_ms() - current_awake_ms();
}

// Neither paused nor counting: what a start or a stop sets up afresh.
void clear_pause(TimerEntry& entry) {
    entry.paused = false;
    entry.paused_left_ms = 0;
    entry.resumed_due_ms = 0;
    entry.due_tick_ms.reset();
    entry.due_local.reset();
    entry.slept_ms_at_start = slept_ms();
}

// The chain a start runs in: the one it carries on, else for a fresh start
// of a stored timer whose Then names a stored timer a new run at it, else
// none (a snooze, a timer brought back outside a chain).
void start_chain_run(TimerEntry& entry, const timer_start_t& how) {
    entry.chain.clear();
    entry.chain_counts.clear();
    if (how.chain != nullptr) {
        entry.chain = how.chain->start;
        entry.chain_counts = how.chain->counts;
        return;
    }
    if (how.recorded_due || how.due_at_ms || entry.temporary) {
        return;
    }
    if (const auto index = stored_index_of(app_settings, entry)) {
        if (starts_chain(app_settings, *index)) {
            entry.chain = app_settings.timer_names[*index];
        }
    }
}

// An expiry over a second late, with a sleep since the run began: it fell
// due while the computer slept. The platform may deliver it before the
// program hears of the wake.
bool late_after_sleep(const TimerEntry& entry, std::int64_t left) {
    return left <= -1000 && slept_ms() > entry.slept_ms_at_start;
}

// Where a counting timer stands on the wall clock now: a countdown's due
// moment moves with the clock, so the tip, the menu and the record show what
// is really left; a clock time runs to its reading on the clock as it is now
// set, in the zone as it is now.
void place_on_clock(TimerEntry& entry) {
    if (entry.due_tick_ms) {
        entry.set_due_ms(current_time_ms() + (*entry.due_tick_ms - current_tick_ms()));
        return;
    }
    if (!entry.due_local || local_reading(entry.due_at()) == entry.due_local) {
        return;
    }
    // The first showing: one the change put behind the clock is due at once.
    if (const auto moment =
            moment_showing(*entry.due_local, std::numeric_limits<std::int64_t>::min())) {
        entry.set_due_at(*moment);
    }
}

// Each counting timer placed on the clock and armed for what is left; those
// whose time came meanwhile fire as soon as the message loop runs. Marks
// them as due while the computer slept when asked.
void place_counting_timers(bool after_sleep) {
    timers.for_each([after_sleep](std::uint64_t id, TimerEntry& entry) {
        if (!entry.running || entry.paused) {
            return;
        }
        place_on_clock(entry);
        if (after_sleep && left_ms(entry) <= 0) {
            entry.due_while_asleep = true;
        }
        arm_timer(id);
    });
    running_timers_changed();
}

// The entry of stored timer i a chain hands over to: an idle one, or the
// one that runs out now (ran_out) when the chain loops back to it. 0 when
// the table has none, the stored timer running on its own already.
std::uint64_t entry_of_stored(std::size_t i, std::uint64_t ran_out) {
    const stored_timer_key key = stored_timer_at(app_settings, i);
    for (const auto& [id, entry] : timers.entries) {
        if (!entry.temporary && (!entry.running || id == ran_out) &&
            stored_timer_of(entry) == key) {
            return id;
        }
    }
    return 0;
}

// A step of a chain ran out. Unless the chain ends with it, the next step
// starts at once, counting from now even when this one fell due while the
// program was not running, and the user is told in a notice, with this
// step's program and sound but no box. False, and nothing done, when the
// chain ends here.
bool hand_over(std::uint64_t id) {
    TimerEntry& entry = timers.get(id);
    const auto index = stored_index_of(app_settings, entry);
    if (!index) {
        return false;
    }
    chain_counts_t counts = entry.chain_counts;
    count_run_out(counts, app_settings.timer_names[*index]);
    const auto next = step_after(app_settings, *index, counts);
    const std::uint64_t next_id = next ? entry_of_stored(*next, id) : 0;
    if (next_id == 0) {
        return false;
    }
    // Told before the next step starts: it may be this very entry again.
    const std::string told = hand_over_text(entry, timers.get(next_id));
    const std::string program = entry.snoozed ? std::string() : entry.program;
    const std::string sound = entry.sound;
    const chain_place_t place{std::exchange(entry.chain, {}), std::move(counts)};
    timer_start_t step;
    step.show_notice = false;
    step.chain = &place;
    entry.chain_counts.clear();
    entry.running = false;
    entry.snoozed = false;
    clear_pause(entry);
    start_timer(next_id, step);

    if (!program.empty()) {
        desktop().shell_execute(quoted_program(program), nullptr, nullptr, SW_SHOWNORMAL);
    }
    // No box ends a looping sound here, so it plays once.
    if (sound.empty() || !desktop().play_sound(sound, false)) {
        desktop().play_information_sound();
    }
    desktop().show_notice(told);
    return true;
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
    // The last timer of a chain: the chain starts again where it began.
    if (answer == expiry_answer_t::restart && !fired.chain.empty()) {
        const auto first = stored_timer_named(app_settings, fired.chain);
        if (const std::uint64_t first_id = first ? entry_of_stored(*first, 0) : 0) {
            start_timer(first_id);
            return;
        }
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
    const TimerEntry& entry = timers.get(id);
    arm_for_ms(id, left_ms(entry));
    arm_warning(id, entry);
}

std::string hand_over_text(const TimerEntry& ran_out, const TimerEntry& next) {
    return expiry_message(ran_out) + "\nNext: " + next.name + ", " +
           known_by_text(next.clock_text, next.days, next.duration);
}

std::string expiry_message(const TimerEntry& entry) {
    if (entry.due_while_away) {
        return entry.message + " (due at " + local_clock_text(entry.due_at()) + " while " +
               AppName + " was not running)";
    }
    if (entry.due_while_asleep) {
        return entry.message + " (due at " + local_clock_text(entry.due_at()) +
               " while the computer was asleep)";
    }
    return entry.message;
}

void on_timer_expired(std::uint64_t id) {
    if (is_warning_platform_id(id)) {
        on_warning_due(timer_of_warning(id));
        return;
    }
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
    const std::int64_t left = left_ms(entry);
    if (left > 0) {
        // A piece of a long timer, or a clock time whose clock was set back.
        arm_for_ms(id, left);
        return;
    }
    if (late_after_sleep(entry, left)) {
        entry.due_while_asleep = true;
    }
    kill_warning(id, entry);
    if (!entry.chain.empty() && hand_over(id)) {
        return;
    }
    entry.running = false;
    clear_pause(entry);
    expiry_box_opening(id);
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
    // 0 seconds would fire without end. In a chain, the Then decides what
    // follows, and this is the chain's end.
    expiry_offer_t offer;
    if (entry.repeat && entry.duration > 0 && entry.chain.empty()) {
        timer_start_t again;
        again.show_notice = false;
        start_timer(id, again);
    } else {
        offer.snooze_seconds = snooze_seconds(app_settings.snooze_time);
        offer.answered = [id, fired = entry, seconds = offer.snooze_seconds](
                             expiry_answer_t answer) { answer_expiry(id, fired, seconds, answer); };
        entry.chain.clear();
        entry.chain_counts.clear();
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
    expiry_box_dismissed(id);
}

void start_timer(std::uint64_t id, const timer_start_t& how) {
    TimerEntry& entry = timers.get(id);
    entry.running = true;
    clear_pause(entry);
    entry.snoozed = how.snoozed;
    entry.due_while_asleep = false;
    start_chain_run(entry, how);
    const std::int64_t now = current_time();
    if (how.due_at_ms) {
        // To its millisecond, as a resumed timer runs: the menu and the
        // record of running timers show the whole second it fires in.
        count_down_to(entry, *how.due_at_ms);
        entry.due_while_away = false;
    } else if (how.recorded_due) {
        // Those already due get an elapse of 0 and fire as soon as the
        // message loop runs, told as the expiry boxes allow; the others fire
        // on their recorded due second, not somewhere within the next. A
        // clock time runs to its reading on the clock again; anything else
        // counts down what is left of its time.
        if (!entry.clock_text.empty() && !how.snoozed) {
            run_to_clock(entry, *how.recorded_due);
        } else {
            count_down_to(entry, *how.recorded_due * 1000);
        }
        entry.due_while_away = !how.paused_left_ms && *how.recorded_due < now;
    } else {
        const fresh_due_t due =
            how.fresh_due ? fresh_due_t{*how.fresh_due, true}
                          : fresh_due_time(entry.clock_text, entry.duration, now, entry.days);
        entry.started_at = now;
        entry.due_while_away = false;
        if (due.by_clock) {
            // A clock time counts to the next showing, to its very second;
            // duration is what this start counts.
            entry.duration = static_cast<std::uint32_t>(std::clamp<std::int64_t>(
                due.at - now, 0, std::numeric_limits<std::uint32_t>::max()));
            run_to_clock(entry, due.at);
        } else {
            // The whole duration from this very moment, which the whole
            // second of started_at leaves out.
            entry.due_tick_ms = current_tick_ms() + std::int64_t{entry.duration} * 1000;
        }
    }
    if (how.paused_left_ms) {
        entry.paused = true;
        entry.paused_left_ms = *how.paused_left_ms;
        entry.due_tick_ms.reset();
        entry.due_local.reset();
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
    entry.chain.clear();
    entry.chain_counts.clear();
    const std::string notice = stop_notice_text(entry);
    timer_platform().kill(id);
    kill_warning(id, entry);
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
    const std::int64_t left = left_ms(entry);
    if (left <= 0) {
        // Its time has come: the box it owes the user is not put off.
        on_timer_expired(id);
        return false;
    }
    timer_platform().kill(id);
    kill_warning(id, entry);
    entry.paused = true;
    entry.paused_left_ms = left;
    entry.resumed_due_ms = 0;
    entry.due_tick_ms.reset();
    entry.due_local.reset();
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
    const std::int64_t left = entry.paused_left_ms;
    clear_pause(entry);
    // The whole due second is the one it fires in, so the record of running
    // timers and the time left the menu shows agree with the firing.
    count_down_to(entry, current_time_ms() + left);
    arm_timer(id);
    running_timers_changed();
    desktop().show_notice(notice);
    return true;
}

bool add_time_to_timer(std::uint64_t id, std::int64_t seconds) {
    if (!timers.contains(id) || !timers.get(id).running) {
        return false;
    }
    TimerEntry& entry = timers.get(id);
    // More time, never less, and never more than a duration holds: a huge
    // count would overflow the milliseconds.
    const std::int64_t added_ms =
        std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::uint32_t>::max()) * 1000;
    if (entry.paused) {
        entry.paused_left_ms += added_ms;
    } else {
        const std::int64_t left = left_ms(entry);
        // A run that counts afresh from now: a sleep before this moment, or
        // a return after its due time passed, is no longer what its box
        // should tell.
        entry.slept_ms_at_start = slept_ms();
        entry.due_while_asleep = false;
        entry.due_while_away = false;
        count_down_to(entry, current_time_ms() + left + added_ms);
        // Re-armed for the new end, its warning for the new moment before it.
        arm_timer(id);
    }
    running_timers_changed();
    return true;
}

void on_system_resumed() {
    place_counting_timers(true);
    power_after_resume();
}

void on_clock_changed() {
    place_counting_timers(false);
}
