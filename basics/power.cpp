/*
 * Looks up the choice at every call; a replacement is borrowed, never deleted.
 */
#include "basics/power.h"

namespace {

power_t* active_power = nullptr;

} // namespace

power_t& power() {
    return active_power != nullptr ? *active_power : platform_power();
}

void set_power(power_t* replacement) {
    active_power = replacement;
}
