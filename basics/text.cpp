/*
 * Trims, lowers and parses byte strings by fixed byte values, so no locale setting changes a
 * result. Trimming functions that return a view narrow the caller's own bytes, which must outlive
 * the result; those that return a string hand back a copy. The readers of true-or-false options
 * trim first and compare a lowered copy, and both number readers share one digit test. No state is
 * kept between calls.
 */
#include "basics/text.h"

#include <cstddef>
#include <utility>

namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view blanks_and_line_ends = " \t\n\r";

std::string_view strip_start(std::string_view text, std::string_view stripped) {
    // The empty test must come first: front() of an empty view is undefined, and a text of nothing
    // but stripped bytes ends up empty here.
    while (!text.empty() && stripped.find(text.front()) != std::string_view::npos) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view strip_end(std::string_view text, std::string_view stripped) {
    while (!text.empty() && stripped.find(text.back()) != std::string_view::npos) {
        text.remove_suffix(1);
    }
    return text;
}

std::string_view strip_both(std::string_view text, std::string_view stripped) {
    return strip_end(strip_start(text, stripped), stripped);
}

} // namespace

std::string to_lower(std::string text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 'A' && byte <= 'Z') {
            text[i] = static_cast<char>(byte - 'A' + 'a');
        } else if (byte == 0xC3 && i + 1 < text.size()) {
            // The second byte of Å, Ä and Ö is that of å, ä and ö less 0x20.
            // A lead byte without it is no character and changes nothing.
            const auto second = static_cast<unsigned char>(text[i + 1]);
            if (second == 0x85 || second == 0x84 || second == 0x96) {
                // C3 85 becomes C3 A5 (0x85 + 0x20); the extra step then passes over the byte just
                // written.
                text[i + 1] = static_cast<char>(second + 0x20);
                ++i;
            }
        }
    }
    return text;
}

bool is_blank(char c) {
    return blanks.find(c) != std::string_view::npos;
}

std::string_view trim_blanks(std::string_view text) {
    return strip_both(text, blanks);
}

std::string_view trim_white_space(std::string_view text) {
    // White space is the blank and the control characters from tab to
    // carriage return; tested directly, since every line of a settings file
    // is trimmed three times at each load.
    const auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && white(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && white(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string trim_left(std::string text) {
    return std::string(strip_start(text, blanks_and_line_ends));
}

std::string trim_right(std::string text) {
    return std::string(strip_end(text, blanks_and_line_ends));
}

std::string trim(std::string text) {
    return trim_right(trim_left(std::move(text)));
}

bool is_1_or_true(std::string_view text) {
    const std::string_view trimmed = strip_both(text, blanks_and_line_ends);
    return trimmed == "1" || to_lower(std::string(trimmed)) == "true";
}

bool is_yes_1_or_true(std::string_view text) {
    return is_1_or_true(text) ||
           to_lower(std::string(strip_both(text, blanks_and_line_ends))) == "yes";
}

bool is_decimal_digit(char c) {
    return c >= '0' && c <= '9';
}

int hex_digit_value(char c) {
    if (is_decimal_digit(c)) {
        return c - '0';
    }
    // Setting bit 0x20 turns 'F' (0x46) into 'f' (0x66), which yields 15, and leaves 'a' to 'f'
    // unchanged.
    const char lower = static_cast<char>(c | 0x20);
    if (lower >= 'a' && lower <= 'f') {
        return lower - 'a' + 10;
    }
    return -1;
}

std::optional<std::uint64_t> decimal_number(std::string_view text, std::uint64_t largest,
                                            leading_zeros zeros) {
    if (text.empty() || (zeros == leading_zeros::refused && text.front() == '0')) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    for (const char c : text) {
        if (!is_decimal_digit(c)) {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Asks before multiplying whether number * 10 + digit would pass largest. With largest
        // 255, "256" is refused at its last digit because 25 > (255 - 6) / 10 = 24, while "255"
        // gets through. digit > largest has to be tested first, or largest - digit would wrap
        // round.
        if (digit > largest || number > (largest - digit) / 10) {
            return std::nullopt;
        }
        number = number * 10 + digit;
    }
    return number;
}

std::uint64_t fnv1a_64(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Without the cast, a byte above 127 would be sign-extended into the upper bits where char
        // is signed. The product wraps modulo 2^64. instance_name spells out this value, so a
        // change here changes those names.
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}
