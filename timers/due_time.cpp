/*
 * A clock time that can be placed wins; otherwise the duration, widened to 64 bits before adding,
 * counts from now.
 */
#include "timers/due_time.h"

#include "timers/typed_time.h"

#include <optional>

fresh_due_t fresh_due_time(const std::string& clock_text, std::uint32_t duration, std::int64_t now,
                           std::uint8_t days) {
    if (!clock_text.empty()) {
        if (const std::optional<std::int64_t> next = next_clock_time(clock_text, now, days)) {
            return {*next, true};
        }
    }
    return {now + static_cast<std::int64_t>(duration), false};
}
