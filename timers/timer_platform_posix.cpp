#include "timers/timer_platform.h"

namespace {

// The native build runs the timer logic in tests only, which install their
// own platform; there is no message loop here to deliver an expiry.
class posix_timer_platform_t final : public timer_platform_t {
  public:
    void arm(std::uint64_t, std::uint32_t) override {}
    void kill(std::uint64_t) override {}
};

} // namespace

timer_platform_t& system_timer_platform() {
    static posix_timer_platform_t platform;
    return platform;
}
