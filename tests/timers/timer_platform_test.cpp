// The platform seam's own behaviour: nullptr gives the platform's own back,
// and a platform's expiry reaches whoever the program wired to hear it.
#include "timers/timer_platform.h"

#include "timer_fakes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint64_t> heard;

TEST(TimerPlatformSeam, NullptrRestoresThePlatformsOwnAfterAReplacement) {
    EXPECT_EQ(&timer_platform(), &system_timer_platform());
    timer_fakes::fake_platform_t replacement;
    set_timer_platform(&replacement);
    EXPECT_EQ(&timer_platform(), &replacement);
    set_timer_platform(nullptr);
    EXPECT_EQ(&timer_platform(), &system_timer_platform());
}

TEST(TimerPlatformSeam, AnExpiryReachesTheWiredHandlerAndNobodyOnceUnwired) {
    heard.clear();
    report_timer_expiry(100000);
    set_timer_expiry_handler([](std::uint64_t id) { heard.push_back(id); });
    report_timer_expiry(100001);
    set_timer_expiry_handler(nullptr);
    report_timer_expiry(100002);
    EXPECT_EQ(heard, std::vector<std::uint64_t>{100001});
}

} // namespace
