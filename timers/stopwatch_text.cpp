#include "timers/stopwatch_text.h"

#include "timers/duration.h"
#include "timers/time_left.h"

#include <cstdio>

namespace {

// Whole seconds counted; a negative time (never given) counts as none.
std::int64_t whole_seconds(std::int64_t elapsed_ms) {
    return elapsed_ms > 0 ? elapsed_ms / 1000 : 0;
}

} // namespace

std::string stopwatch_clock_text(std::int64_t elapsed_ms) {
    const std::int64_t seconds = whole_seconds(elapsed_ms);
    const long long hours = seconds / 3600;
    const int minutes = static_cast<int>(seconds / 60 % 60);
    const int secs = static_cast<int>(seconds % 60);
    char text[32];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld:%02d:%02d", hours, minutes, secs);
    } else {
        std::snprintf(text, sizeof text, "%d:%02d", minutes, secs);
    }
    return text;
}

std::string stopwatch_menu_text(std::optional<std::int64_t> elapsed_ms) {
    if (!elapsed_ms) {
        return "Stopwatch";
    }
    return "Stop stopwatch (" + stopwatch_clock_text(*elapsed_ms) + ")";
}

std::string stopwatch_time_text(std::int64_t elapsed_ms, bool paused) {
    const std::uint32_t seconds = time_left_seconds(whole_seconds(elapsed_ms));
    std::string text = paused ? "Stopwatch: paused, " : "Stopwatch: ";
    text += seconds == 0 ? "0 secs" : format_duration(seconds);
    return text;
}
