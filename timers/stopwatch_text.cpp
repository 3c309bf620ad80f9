/*
 * Builds the stopwatch's texts from milliseconds, which are cut to whole seconds before any
 * wording, so 1999 ms counts as 1 second.
 */
#include "timers/stopwatch_text.h"

#include "timers/duration.h"
#include "timers/time_left.h"

namespace {

// Whole seconds counted; a negative time (never given) counts as none.
std::int64_t whole_seconds(std::int64_t elapsed_ms) {
    return elapsed_ms > 0 ? elapsed_ms / 1000 : 0;
}

} // namespace

std::string stopwatch_menu_text(std::optional<std::int64_t> elapsed_ms) {
    if (!elapsed_ms) {
        return "Stopwatch";
    }
    return "Stop stopwatch (" + clock_face_text(whole_seconds(*elapsed_ms)) + ")";
}

std::string stopwatch_time_text(std::int64_t elapsed_ms, bool paused) {
    const std::uint32_t seconds = time_left_seconds(whole_seconds(elapsed_ms));
    std::string text = paused ? "Stopwatch: paused, " : "Stopwatch: ";
    // Zero gets its own words here instead of going to format_duration: 999 ms gives "Stopwatch: 0
    // secs".
    text += seconds == 0 ? "0 secs" : format_duration(seconds);
    return text;
}
