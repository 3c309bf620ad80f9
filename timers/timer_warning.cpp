/*
 * Works out from the milliseconds left when a warning should come and what to do with one that is
 * delivered. A warning of 0 seconds means none throughout.
 */
#include "timers/timer_warning.h"

#include "timers/duration.h"
#include "timers/typed_time.h"

#include <algorithm>

namespace {

// A delivery this much before its moment is the platform's jitter, not a
// piece of a wait.
constexpr std::int64_t early_jitter_ms = 1000;

} // namespace

std::uint32_t read_warning_text(const std::string& text) {
    if (!is_whole_typed_time(text) || is_clock_time(text)) {
        return 0;
    }
    return read_typed_time(text).seconds;
}

std::uint32_t warning_seconds(const std::optional<std::uint32_t>& own,
                              const std::optional<std::string>& warn_before) {
    // An own warning of 0 is returned as it is, so it silences the timer instead of falling back
    // to warn_before.
    if (own) {
        return *own;
    }
    return warn_before ? read_warning_text(*warn_before) : 0;
}

std::optional<std::int64_t> warning_in_ms(std::int64_t left_ms, std::uint32_t warn_seconds) {
    const std::int64_t warn_ms = std::int64_t{warn_seconds} * 1000;
    if (warn_seconds == 0 || left_ms <= warn_ms) {
        return std::nullopt;
    }
    return left_ms - warn_ms;
}

// A 60-second warning shows with 55000 to 61000 ms left, is early above that and missed below. For
// a warning of 5 seconds or less, the test for no time left is what ends the range.
warning_delivery_t warning_delivery(std::int64_t left_ms, std::uint32_t warn_seconds) {
    const std::int64_t warn_ms = std::int64_t{warn_seconds} * 1000;
    if (warn_seconds == 0 || left_ms <= 0 || left_ms < warn_ms - warning_grace_ms) {
        return warning_delivery_t::missed;
    }
    return left_ms > warn_ms + early_jitter_ms ? warning_delivery_t::early
                                               : warning_delivery_t::show;
}

std::string warning_text(const std::string& name, std::int64_t left_ms,
                         std::uint32_t warn_seconds) {
    const std::int64_t rounded_up = (std::max<std::int64_t>(left_ms, 1) + 999) / 1000;
    // Delivered with 60400 ms left, a 60-second warning rounds up to 61 and is capped to 60.
    const auto seconds =
        static_cast<std::uint32_t>(std::min<std::int64_t>(rounded_up, std::max(warn_seconds, 1u)));
    return name + ": " + format_duration(seconds) + " left";
}
