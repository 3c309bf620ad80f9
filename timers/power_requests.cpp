#include "timers/power_requests.h"

#include "basics/clock.h"
#include "basics/desktop.h"
#include "basics/power.h"
#include "basics/text.h"
#include "settings/app_settings.h"
#include "timers/running_timers_changed.h"
#include "timers/timer_table.h"

#include <optional>
#include <set>

namespace {

// A resume's message comes moments after the waking timer resumed the
// computer; a waking timer due within this much after it is what woke it.
constexpr std::int64_t woken_for_within_ms = 60'000;

struct power_state_t {
    bool listening = false;
    // What was last asked for; execution_continuous alone is asking nothing,
    // as before any call.
    std::uint32_t execution_state = execution_continuous;
    std::optional<std::int64_t> wake_armed_ms;
    bool told_cannot_wake = false;
    // Waking timers whose box is open.
    std::set<std::uint64_t> boxes_open;
    // The waking timers an unattended wake was for, until their boxes are
    // dismissed.
    std::set<std::uint64_t> woken_for;
};

power_state_t state;

bool counts(const TimerEntry& entry) {
    return entry.running && !entry.paused;
}

bool keeps_awake(const TimerEntry& entry) {
    return entry.keep_awake ||
           (app_settings.keep_awake && is_yes_1_or_true(*app_settings.keep_awake));
}

void ask_execution_state(std::uint32_t flags) {
    if (flags != state.execution_state) {
        state.execution_state = flags;
        power().set_execution_state(flags);
    }
}

void arm_waking_timer(const std::optional<std::int64_t>& due_ms, const std::string& name) {
    if (due_ms == state.wake_armed_ms) {
        return;
    }
    state.wake_armed_ms = due_ms;
    if (!due_ms) {
        power().cancel_wake_timer();
        return;
    }
    if (power().arm_wake_timer(*due_ms) == wake_timer_result::cannot_wake &&
        !state.told_cannot_wake) {
        state.told_cannot_wake = true;
        desktop().show_notice(cannot_wake_notice(name));
    }
}

void bring_power_in_step() {
    bool keep_awake = false;
    std::optional<std::int64_t> earliest_wake;
    std::string earliest_name;
    for (const auto& [id, entry] : timers.entries) {
        if (!counts(entry)) {
            continue;
        }
        keep_awake = keep_awake || keeps_awake(entry);
        if (entry.wake && (!earliest_wake || entry.due_ms() < *earliest_wake)) {
            earliest_wake = entry.due_ms();
            earliest_name = entry.name;
        }
    }
    // A hold for a timer that left the table, or that counts no more with
    // no box open (stopped before it rang), is over.
    std::erase_if(state.woken_for, [](std::uint64_t id) {
        return state.boxes_open.count(id) == 0 && (!timers.contains(id) || !counts(timers.get(id)));
    });
    std::uint32_t flags = execution_continuous;
    if (keep_awake) {
        flags |= execution_system_required;
    }
    if (!state.woken_for.empty()) {
        flags |= execution_system_required | execution_display_required;
    }
    ask_execution_state(flags);
    arm_waking_timer(earliest_wake, earliest_name);
}

} // namespace

void start_power_requests() {
    if (!state.listening) {
        state.listening = true;
        add_running_timers_listener(&bring_power_in_step);
    }
    bring_power_in_step();
}

void stop_power_requests() {
    remove_running_timers_listener(&bring_power_in_step);
    ask_execution_state(execution_continuous);
    if (state.wake_armed_ms) {
        power().cancel_wake_timer();
    }
    state = power_state_t{};
}

void power_after_resume() {
    if (!state.listening || !power().resumed_unattended()) {
        return;
    }
    const std::int64_t now_ms = current_time_ms();
    for (const auto& [id, entry] : timers.entries) {
        const bool due_now = counts(entry) && entry.due_ms() <= now_ms + woken_for_within_ms;
        if (entry.wake && (due_now || state.boxes_open.count(id) != 0)) {
            state.woken_for.insert(id);
        }
    }
    bring_power_in_step();
}

void expiry_box_opening(std::uint64_t id) {
    if (timers.contains(id) && timers.get(id).wake) {
        state.boxes_open.insert(id);
    }
}

void expiry_box_dismissed(std::uint64_t id) {
    state.boxes_open.erase(id);
    if (state.woken_for.erase(id) != 0 && state.listening) {
        bring_power_in_step();
    }
}

std::string cannot_wake_notice(const std::string& name) {
    return "This computer cannot wake up for a timer; " + name + " rings only while it is awake.";
}
