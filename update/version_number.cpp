#include "update/version_number.h"

#include <cstdint>

std::int32_t version_number(const std::string& text) {
    // Unsigned arithmetic, so an absurdly long run of digits wraps instead of
    // overflowing a signed number.
    std::uint32_t number = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            number = number * 10u + static_cast<std::uint32_t>(c - '0');
        }
    }
    return static_cast<std::int32_t>(number);
}

std::int32_t leading_version_number(const std::string& text) {
    // As a formatted read of an int would take it: white space skipped, an
    // optional sign, then decimal digits up to the first other byte; no
    // digits, or a value out of range, gives 0.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::int64_t limit = negative ? std::int64_t{INT32_MAX} + 1 : INT32_MAX;
    std::int64_t number = 0;
    bool any_digit = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        any_digit = true;
        number = number * 10 + (text[i] - '0');
        if (number > limit) {
            return 0;
        }
    }
    if (!any_digit) {
        return 0;
    }
    return static_cast<std::int32_t>(negative ? -number : number);
}
