#include "timers/duration.h"

#include "basics/text.h"

#include <array>

namespace {

struct unit_t {
    char letter;
    std::uint32_t seconds;
    const char* word;
};

constexpr std::array<unit_t, 4> units{{
    {'d', 86400, "day"},
    {'h', 3600, "hour"},
    {'m', 60, "min"},
    {'s', 1, "sec"},
}};

} // namespace

std::uint32_t parse_duration(const std::string& text) {
    std::uint32_t total = 0;
    std::uint32_t pending = 0;
    for (const char c : to_lower(text)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= '0' && byte <= '9') {
            pending = pending * 10u + static_cast<std::uint32_t>(byte - '0');
            continue;
        }
        for (const unit_t& unit : units) {
            if (byte == static_cast<unsigned char>(unit.letter)) {
                total += pending * unit.seconds;
                pending = 0;
                break;
            }
        }
    }
    return total + pending;
}

std::string format_unit(std::uint32_t& remaining, const std::string& unit_word,
                        std::uint32_t unit_seconds, bool& started) {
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
    remaining %= unit_seconds;
    return piece;
}

std::string format_duration(std::uint32_t seconds) {
    std::uint32_t remaining = seconds;
    bool started = false;
    std::string text;
    for (const unit_t& unit : units) {
        text += format_unit(remaining, unit.word, unit.seconds, started);
    }
    return text;
}
