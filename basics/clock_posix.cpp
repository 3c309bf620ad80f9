#include "basics/clock.h"

#include <cerrno>
#include <chrono>
#include <ctime>

namespace {

class system_clock_t final : public wall_clock_t {
  public:
    std::int64_t now() override { return now_ms() / 1000; }
    std::int64_t now_ms() override {
        const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count();
    }
    std::int64_t tick_ms() override {
        timespec tick{};
#ifdef CLOCK_BOOTTIME
        // Unlike the monotonic clock it goes on counting while suspended.
        ::clock_gettime(CLOCK_BOOTTIME, &tick);
#else
        ::clock_gettime(CLOCK_MONOTONIC, &tick);
#endif
        return static_cast<std::int64_t>(tick.tv_sec) * 1000 + tick.tv_nsec / 1000000;
    }
    // The monotonic clock stands still while the system is suspended.
    std::int64_t awake_ms() override {
        timespec tick{};
        ::clock_gettime(CLOCK_MONOTONIC, &tick);
        return static_cast<std::int64_t>(tick.tv_sec) * 1000 + tick.tv_nsec / 1000000;
    }
    void wait_ms(std::uint32_t ms) override {
        timespec pause{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        // A signal cuts the sleep short; what is left of it is slept again.
        while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
        }
    }
};

} // namespace

wall_clock_t& platform_clock() {
    static system_clock_t clock;
    return clock;
}
