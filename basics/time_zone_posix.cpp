#include "basics/time_zone.h"

#include <ctime>

namespace {

class system_time_zone_t final : public time_zone_t {
  public:
    bool local_time(std::int64_t seconds, local_time_t& local) override {
        const auto when = static_cast<std::time_t>(seconds);
        std::tm parts{};
        // The reentrant form: nothing shared that another caller overwrites.
        if (::localtime_r(&when, &parts) == nullptr) {
            return false;
        }
        local = {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                 parts.tm_hour,        parts.tm_min,     parts.tm_sec};
        return true;
    }
};

} // namespace

time_zone_t& platform_time_zone() {
    static system_time_zone_t zone;
    return zone;
}
