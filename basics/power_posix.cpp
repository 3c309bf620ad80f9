#include "basics/power.h"

namespace {

// The native build runs the timer logic in tests only; there is no
// computer's sleep to hold off or wake from there.
class posix_power_t final : public power_t {
  public:
    void set_execution_state(std::uint32_t) override {}
    wake_timer_result arm_wake_timer(std::int64_t) override {
        return wake_timer_result::cannot_wake;
    }
    void cancel_wake_timer() override {}
    bool resumed_unattended() override { return false; }
};

} // namespace

power_t& platform_power() {
    static posix_power_t power;
    return power;
}
