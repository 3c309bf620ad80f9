#include "basics/clock.h"

#include <ctime>

namespace {

class system_clock_t final : public wall_clock_t {
  public:
    std::int64_t now() override { return static_cast<std::int64_t>(std::time(nullptr)); }
};

wall_clock_t* active_clock = nullptr;

} // namespace

wall_clock_t& platform_clock() {
    static system_clock_t clock;
    return clock;
}

wall_clock_t& wall_clock() {
    return active_clock != nullptr ? *active_clock : platform_clock();
}

void set_wall_clock(wall_clock_t* replacement) {
    active_clock = replacement;
}

std::int64_t current_time() {
    return wall_clock().now();
}
