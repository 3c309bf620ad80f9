// When a timer started now falls due. Every start that is not handed a due
// time (the menu, New timer, the command line, a repeating timer going
// again) and every flow that names the due time before the start (New
// timer's question, the command line's check) works it out here, so they
// agree to the second.
#pragma once

#include <cstdint>
#include <string>

struct fresh_due_t {
    // Seconds since 1970.
    std::int64_t at = 0;
    // Set by the wall clock (the next showing of a clock time), so the timer
    // is armed to that very second; false for a duration, which counts whole
    // seconds from its start.
    bool by_clock = false;
};

// For a timer with the clock time clock_text (empty for none) and the given
// duration, started at now (seconds since 1970): the next showing of the
// clock time (next_clock_time in typed_time.h), or now + duration for a
// timer without one and for a clock time the local clock cannot place. A
// clock time with days (weekdays.h) runs to its next showing on one of them.
fresh_due_t fresh_due_time(const std::string& clock_text, std::uint32_t duration, std::int64_t now,
                           std::uint8_t days = 0);
