/*
 * Writes a corner as text, reads it back and shifts a box onto an area. Both halves of a text go
 * through one parser, and either one failing gives no corner.
 */
#include "basics/window_place.h"

#include "basics/text.h"

#include <cstdint>

#include <algorithm>

namespace {

std::optional<int> read_coordinate(std::string_view text) {
    text = trim_blanks(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    // The limit is on the magnitude, before the sign returns, so neither the cast nor the negation
    // can overflow.
    const std::optional<std::uint64_t> value =
        decimal_number(text, farthest_kept_coordinate, leading_zeros::allowed);
    if (!value) {
        return std::nullopt;
    }
    const int magnitude = static_cast<int>(*value);
    return negative ? -magnitude : magnitude;
}

// The start of a span of this length moved so that it lies between low and
// high; a span longer than that starts at low.
int moved_between(int start, int length, int low, int high) {
    // The outer max lets low win. In 0 to 1920, start 1900 with length 300 gives 1620; with length
    // 2000 the min gives -80 and the max 0.
    return std::max(low, std::min(start, high - length));
}

} // namespace

std::string window_place_text(place_point corner) {
    return std::to_string(corner.x) + "," + std::to_string(corner.y);
}

std::optional<place_point> read_window_place(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<int> x = read_coordinate(text.substr(0, comma));
    const std::optional<int> y = read_coordinate(text.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return place_point{*x, *y};
}

place_box moved_inside(place_box box, place_box area) {
    const int left = moved_between(box.left, box.width(), area.left, area.right);
    const int top = moved_between(box.top, box.height(), area.top, area.bottom);
    return {left, top, left + box.width(), top + box.height()};
}
