// The warning a running timer gives before it runs out: a balloon such as
// "Tea: 1 min left". A stored timer's own TimerWarn sets how long before;
// without one, WarnBefore in [Settings] does, for quick timers too. The
// warning counts on a platform timer of its own, so it comes on time without
// the program waking for anything else; this is the rule for its moment and
// how its platform timer is told from the timer's own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The seconds a warning's text gives: a duration read whole as the command
// line reads one ("1m", "90", "1.5 mins"). A clock time, a text not read
// whole, or one of no time gives 0: no warning.
std::uint32_t read_warning_text(const std::string& text);

// The warning of a timer: its own (0 for none) when it has one, else what
// WarnBefore's text gives (none when absent).
std::uint32_t warning_seconds(const std::optional<std::uint32_t>& own,
                              const std::optional<std::string>& warn_before);

// How long from now a counting timer with left_ms left warns: the moment
// warn_seconds before its end. Nothing when it warns not at all: no warning,
// or no more time left than the warning (a timer shorter than its warning,
// one resumed or brought back after that moment passed).
std::optional<std::int64_t> warning_in_ms(std::int64_t left_ms, std::uint32_t warn_seconds);

enum class warning_delivery_t {
    // Delivered with more than the warning left (a piece of a long wait):
    // arm again for warning_in_ms.
    early,
    show,
    // Its moment passed while the program or the computer was away, or the
    // timer is due already: not shown late.
    missed,
};

// What a warning delivered with left_ms left does. A delivery a hair early
// or a little late shows; one well past its moment is missed.
warning_delivery_t warning_delivery(std::int64_t left_ms, std::uint32_t warn_seconds);

// How late a warning may come and still show.
constexpr std::int64_t warning_grace_ms = 5000;

// "Tea: 1 min left", with the time left in whole seconds rounded up, and
// never more than the warning.
std::string warning_text(const std::string& name, std::int64_t left_ms, std::uint32_t warn_seconds);

// A timer's warning has the platform timer id of the timer's own with this
// bit set: table ids stay far below it, and so do the menu's commands.
constexpr std::uint64_t warning_id_bit = std::uint64_t{1} << 62;

constexpr std::uint64_t warning_platform_id(std::uint64_t timer_id) {
    return timer_id | warning_id_bit;
}
constexpr bool is_warning_platform_id(std::uint64_t platform_id) {
    return (platform_id & warning_id_bit) != 0;
}
constexpr std::uint64_t timer_of_warning(std::uint64_t platform_id) {
    return platform_id & ~warning_id_bit;
}
