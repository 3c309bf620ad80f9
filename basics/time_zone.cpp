#include "basics/time_zone.h"

namespace {

time_zone_t* active_zone = nullptr;

} // namespace

time_zone_t& time_zone() {
    return active_zone != nullptr ? *active_zone : platform_time_zone();
}

void set_time_zone(time_zone_t* replacement) {
    active_zone = replacement;
}
