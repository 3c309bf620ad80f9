// Where a window the user placed goes back to: its top left corner kept as
// the text "<x>,<y>" in screen pixels, and a box moved onto a work area so
// none of it lies off the screen after the monitors changed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct place_point {
    int x = 0;
    int y = 0;

    bool operator==(const place_point&) const = default;
};

// A rectangle in screen pixels, right and bottom outside it.
struct place_box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const place_box&) const = default;
};

// The farthest a kept coordinate may lie from the origin: monitors far from
// it exist, a file edited by hand to a huge number does not move a window
// into an overflow.
constexpr int farthest_kept_coordinate = 1'000'000;

// "<x>,<y>" for a corner.
std::string window_place_text(place_point corner);

// The corner a kept text names: two decimal integers, each with an optional
// minus sign, joined by a comma, blanks allowed around each; nothing for any
// other text or a coordinate beyond farthest_kept_coordinate.
std::optional<place_point> read_window_place(std::string_view text);

// The box moved, its size kept, so that it lies inside the area; one larger
// than the area keeps its top left corner at the area's.
place_box moved_inside(place_box box, place_box area);
