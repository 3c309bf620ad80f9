/*
 * Passes each time query and wait to the clock in use, which is looked up anew on every call, so a
 * replacement takes effect at once.
 */
#include "basics/clock.h"

namespace {

wall_clock_t* active_clock = nullptr;

} // namespace

wall_clock_t& wall_clock() {
    return active_clock != nullptr ? *active_clock : platform_clock();
}

// The pointer is kept, not owned: the replacement has to live until another clock or nullptr is
// set.
void set_wall_clock(wall_clock_t* replacement) {
    active_clock = replacement;
}

std::int64_t current_time() {
    return wall_clock().now();
}

std::int64_t current_time_ms() {
    return wall_clock().now_ms();
}

std::int64_t current_tick_ms() {
    return wall_clock().tick_ms();
}

std::int64_t current_awake_ms() {
    return wall_clock().awake_ms();
}

void wait_ms(std::uint32_t ms) {
    wall_clock().wait_ms(ms);
}
