/*
 * Reads typed text into seconds and writes seconds as words, both driven by duration_units, whose
 * largest-first order the writing depends on.
 */
#include "timers/duration.h"

#include "basics/text.h"

std::uint32_t duration_unit_seconds(char letter) {
    const char lower =
        letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    for (const duration_unit_t& unit : duration_units) {
        if (unit.letter == lower) {
            return unit.seconds;
        }
    }
    return 0;
}

std::uint32_t parse_duration(const std::string& text) {
    std::uint32_t total = 0;
    std::uint32_t pending = 0;
    // A skipped byte leaves pending alone, so "1 2m" reads as 12 minutes.
    for (const char c : to_lower(text)) {
        if (is_decimal_digit(c)) {
            pending = pending * 10u + static_cast<std::uint32_t>(c - '0');
        } else if (const std::uint32_t unit_seconds = duration_unit_seconds(c)) {
            // For 4m30s, m adds 4 * 60 and clears pending, then s adds 30, giving 270.
            total += pending * unit_seconds;
            pending = 0;
        }
    }
    return total + pending;
}

std::string format_unit(std::uint32_t& remaining, const std::string& unit_word,
                        std::uint32_t unit_seconds, bool& started) {
    // After the first shown unit, zero counts print while seconds remain: 3601 shows "0 min", but
    // 3600 stops at "1 hour".
    const bool rendered = (started && remaining != 0) || remaining >= unit_seconds;
    if (!rendered) {
        return {};
    }
    std::string piece = started ? ", " : "";
    started = true;
    const std::uint32_t count = remaining / unit_seconds;
    piece += std::to_string(count);
    piece += ' ';
    piece += unit_word;
    if (count >= 2) {
        piece += 's';
    }
    // The next, smaller unit's call starts from this remainder.
    remaining %= unit_seconds;
    return piece;
}

std::string format_duration(std::uint32_t seconds) {
    std::uint32_t remaining = seconds;
    bool started = false;
    std::string text;
    for (const duration_unit_t& unit : duration_units) {
        text += format_unit(remaining, unit.word, unit.seconds, started);
    }
    return text;
}
