/*
 * Answers for the local clock through one shared pointer: while it is null the platform's zone,
 * built on first use, stands in.
 */
#include "basics/time_zone.h"

namespace {

// Not owned: a zone set here must outlive its use.
time_zone_t* active_zone = nullptr;

class system_time_zone_t final : public time_zone_t {
  public:
    bool local_time(std::int64_t seconds, local_time_t& local) override {
        std::tm parts{};
        if (!system_local_parts(static_cast<std::time_t>(seconds), parts)) {
            return false;
        }
        // std::tm counts years from 1900 and months from 0: 126 and 0 become 2026 and 1.
        local = {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                 parts.tm_hour,        parts.tm_min,     parts.tm_sec};
        return true;
    }
};

} // namespace

time_zone_t& time_zone() {
    return active_zone != nullptr ? *active_zone : platform_time_zone();
}

time_zone_t& platform_time_zone() {
    static system_time_zone_t zone;
    return zone;
}

void set_time_zone(time_zone_t* replacement) {
    active_zone = replacement;
}
