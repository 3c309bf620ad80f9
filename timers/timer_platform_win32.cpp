#include "timers/timer_platform_win32.h"

#include "timers/timer_control.h"
#include "timers/timer_platform.h"

namespace {

class win32_timer_platform_t final : public timer_platform_t {
  public:
    void arm(std::uint64_t id, std::uint32_t elapse_ms) override {
        SetTimer(window, static_cast<UINT_PTR>(id), elapse_ms, on_timer_expired);
    }
    void kill(std::uint64_t id) override { KillTimer(window, static_cast<UINT_PTR>(id)); }

    HWND window = nullptr;
};

win32_timer_platform_t win32_platform;

} // namespace

void install_win32_timer_platform(HWND window) {
    win32_platform.window = window;
    set_timer_platform(&win32_platform);
}

void CALLBACK on_timer_expired(HWND, UINT, UINT_PTR id, DWORD) {
    on_timer_expired(static_cast<std::uint64_t>(id));
}
