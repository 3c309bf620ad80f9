#include "timers/timer_platform.h"

namespace {

// Before the main window exists there is nothing to arm timers on.
class inert_platform_t final : public timer_platform_t {
  public:
    void arm(std::uint64_t, std::uint32_t) override {}
    void kill(std::uint64_t) override {}
};

inert_platform_t inert_platform;
timer_platform_t* active_platform = &inert_platform;

} // namespace

timer_platform_t& timer_platform() {
    return *active_platform;
}

void set_timer_platform(timer_platform_t* replacement) {
    active_platform = replacement != nullptr ? replacement : &inert_platform;
}
