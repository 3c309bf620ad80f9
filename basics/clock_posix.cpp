#include "basics/clock.h"

#include <chrono>

namespace {

class system_clock_t final : public wall_clock_t {
  public:
    std::int64_t now() override { return now_ms() / 1000; }
    std::int64_t now_ms() override {
        const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
    }
};

} // namespace

wall_clock_t& platform_clock() {
    static system_clock_t clock;
    return clock;
}
