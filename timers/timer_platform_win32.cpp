#include "timers/timer_platform_win32.h"

#include "timers/timer_platform.h"

namespace {

HWND timer_window = nullptr;

void CALLBACK on_platform_timer(HWND, UINT, UINT_PTR id, DWORD) {
    report_timer_expiry(static_cast<std::uint64_t>(id));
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
};

} // namespace

timer_platform_t& system_timer_platform() {
    static win32_timer_platform_t platform;
    return platform;
}

void set_timer_window(HWND window) {
    timer_window = window;
}
