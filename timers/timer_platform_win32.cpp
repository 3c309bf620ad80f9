#include "timers/timer_platform_win32.h"

#include "timers/timer_platform.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

HWND timer_window = nullptr;
// The works waiting for the expiries already due, in the order asked for.
std::vector<void (*)()> works_after_expiries;

void CALLBACK on_platform_timer(HWND, UINT, UINT_PTR id, DWORD) {
    report_timer_expiry(static_cast<std::uint64_t>(id));
}

void run_works_after_expiries() {
    // A work may ask again; that is a new request for a later turn.
    const std::vector<void (*)()> works = std::move(works_after_expiries);
    works_after_expiries.clear();
    for (void (*work)() : works) {
        work();
    }
}

void CALLBACK on_due_expiries_delivered(HWND window, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(window, id);
    run_works_after_expiries();
}

class win32_timer_platform_t final : public timer_platform_t {
  public:
    void arm(std::uint64_t id, std::uint32_t elapse_ms) override {
        if (timer_window != nullptr) {
            ::SetTimer(timer_window, static_cast<UINT_PTR>(id), elapse_ms, &on_platform_timer);
        }
    }
    void kill(std::uint64_t id) override {
        if (timer_window != nullptr) {
            ::KillTimer(timer_window, static_cast<UINT_PTR>(id));
        }
    }
    // A timer message comes only once the queue holds nothing else, and a
    // timer set now elapses after those that already have, so its turn comes
    // after the expiries waiting for theirs. A posted message would come
    // before them. Set once for all the works that wait.
    void after_due_expiries(void (*work)()) override {
        if (std::find(works_after_expiries.begin(), works_after_expiries.end(), work) !=
            works_after_expiries.end()) {
            return;
        }
        works_after_expiries.push_back(work);
        if (works_after_expiries.size() > 1) {
            return;
        }
        // Without a window or a timer no loop would ever run the work.
        if (timer_window == nullptr ||
            ::SetTimer(timer_window, after_due_expiries_timer_id, USER_TIMER_MINIMUM,
                       &on_due_expiries_delivered) == 0) {
            run_works_after_expiries();
        }
    }
};

} // namespace

timer_platform_t& system_timer_platform() {
    static win32_timer_platform_t platform;
    return platform;
}

void set_timer_window(HWND window) {
    if (window != timer_window && !works_after_expiries.empty()) {
        // Their timer goes with the window it was set on.
        if (timer_window != nullptr) {
            ::KillTimer(timer_window, after_due_expiries_timer_id);
        }
        timer_window = window;
        run_works_after_expiries();
        return;
    }
    timer_window = window;
}
