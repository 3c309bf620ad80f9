/*
 * Turns the optional setting into seconds, falling back to the default so that the result is never
 * 0.
 */
#include "timers/snooze_time.h"

#include "timers/duration.h"
#include "timers/typed_time.h"

std::uint32_t snooze_seconds(const std::optional<std::string>& setting) {
    if (!setting || !read_typed_time(*setting).clock.empty()) {
        return default_snooze_seconds;
    }
    const std::uint32_t seconds = parse_duration(*setting);
    return seconds == 0 ? default_snooze_seconds : seconds;
}
