/*
 * Runs test steps and delayed calls from thread timers, so they also happen inside a modal loop
 * the tested code turns. A timer callback receives only the timer's id, so two maps lead from the
 * id to the loop_steps_t or the function. Neither map has a lock: everything here must stay on the
 * thread that set the timers, which also has to dispatch messages for anything to run.
 */
#include "tests/support/loop_steps_win32.h"

#include <map>
#include <utility>

namespace {

std::map<UINT_PTR, loop_steps_t*>& running_steps() {
    static std::map<UINT_PTR, loop_steps_t*> by_timer;
    return by_timer;
}

std::map<UINT_PTR, std::function<void()>>& later_calls() {
    static std::map<UINT_PTR, std::function<void()>> by_timer;
    return by_timer;
}

// The timer goes first, so a call that turns a loop of its own is not
// called again from it.
void CALLBACK run_later_call(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    auto found = later_calls().find(id);
    if (found == later_calls().end()) {
        return;
    }
    auto fn = std::move(found->second);
    // Erased before the call, because fn may use run_later() and be given the same timer id;
    // erasing afterwards would drop the new call.
    later_calls().erase(found);
    fn();
}

} // namespace

loop_step_t::loop_step_t(std::string caption, std::function<void(HWND)> then)
    : window([caption = std::move(caption)] { return thread_window_titled(caption); }),
      act(std::move(then)) {}

loop_step_t::loop_step_t(std::function<HWND()> find, std::function<void(HWND)> then)
    : window(std::move(find)), act(std::move(then)) {}

HWND thread_window_titled(const std::string& caption) {
    struct search_t {
        const std::string* caption;
        HWND found;
    } search{&caption, nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<search_t*>(data);
            // Holds 63 characters and the ending zero, so a longer caption never matches.
            char title[64] = {};
            ::GetWindowTextA(window, title, sizeof title);
            if (*s->caption == title && ::IsWindowVisible(window) && ::IsWindowEnabled(window)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

loop_steps_t::loop_steps_t(std::deque<loop_step_t> steps) : steps_(std::move(steps)) {
    timer_ = ::SetTimer(nullptr, 0, 20, &loop_steps_t::tick);
    running_steps()[timer_] = this;
}

loop_steps_t::~loop_steps_t() {
    ::KillTimer(nullptr, timer_);
    running_steps().erase(timer_);
}

void CALLBACK loop_steps_t::tick(HWND, UINT, UINT_PTR id, DWORD) {
    auto found = running_steps().find(id);
    if (found != running_steps().end()) {
        found->second->take_next_step();
    }
}

void loop_steps_t::take_next_step() {
    // A step that turns a loop of its own gets ticks in here while it still runs.
    if (busy_ || steps_.empty()) {
        return;
    }
    HWND window = steps_.front().window();
    if (window == nullptr) {
        return;
    }
    busy_ = true;
    const loop_step_t step = std::move(steps_.front());
    // Removed before it runs, so done() is already true while the last step is running.
    steps_.pop_front();
    step.act(window);
    busy_ = false;
}

void run_later(UINT delay_ms, std::function<void()> fn) {
    const UINT_PTR id = ::SetTimer(nullptr, 0, delay_ms, &run_later_call);
    later_calls()[id] = std::move(fn);
}
