#include "basics/clock.h"

#include <ctime>

namespace {
clock_source_t active_source = nullptr;
}

std::int64_t current_time() {
    if (active_source != nullptr) {
        return active_source();
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

void set_clock_source(clock_source_t source) { active_source = source; }
