#include "timers/typed_time.h"

#include "timers/duration.h"

// A first form: durations only.
typed_time_t read_typed_time(const std::string& text) {
    typed_time_t typed;
    typed.seconds = parse_duration(text);
    typed.stored_text = text;
    return typed;
}

std::optional<std::int64_t> next_clock_time(const std::string& clock, std::int64_t now) {
    (void)clock;
    (void)now;
    return std::nullopt;
}
