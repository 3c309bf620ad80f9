#include "update/version_number.h"

#include <sstream>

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
    std::istringstream in(text);
    std::int32_t number = 0;
    if (!(in >> number)) {
        // An out-of-range value leaves the stream's clamped result behind.
        return 0;
    }
    return number;
}
