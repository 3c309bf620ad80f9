/*
 * Holds two replaceable pointers, the platform and the expiry handler; while the first is null the
 * system's platform serves, and while the second is null expiries are dropped.
 */
#include "timers/timer_platform.h"

namespace {

timer_platform_t* replacement_platform = nullptr;
timer_expiry_handler_t expiry_handler = nullptr;

} // namespace

timer_platform_t& timer_platform() {
    return replacement_platform != nullptr ? *replacement_platform : system_timer_platform();
}

void set_timer_platform(timer_platform_t* replacement) {
    replacement_platform = replacement;
}

void set_timer_expiry_handler(timer_expiry_handler_t handler) {
    expiry_handler = handler;
}

void report_timer_expiry(std::uint64_t id) {
    if (expiry_handler != nullptr) {
        expiry_handler(id);
    }
}
