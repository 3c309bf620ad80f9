#include "timers/time_left.h"

#include "timers/duration.h"

#include <algorithm>
#include <limits>

std::uint32_t time_left_seconds(std::int64_t left) {
    constexpr auto longest = static_cast<std::int64_t>(std::numeric_limits<std::uint32_t>::max());
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(left, 0, longest));
}

std::string time_left_text(std::int64_t left) {
    const std::uint32_t seconds = time_left_seconds(left);
    return seconds == 0 ? "due now" : format_duration(seconds) + " left";
}
