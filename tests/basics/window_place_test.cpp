// The kept place of a window: its text read back robustly, and the box
// moved onto a work area when the monitor it was on is gone.
#include "basics/window_place.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(WindowPlace, ReadsWhatItWritesNegativesIncluded) {
    for (const place_point corner :
         {place_point{0, 0}, place_point{1700, 40}, place_point{-1920, -300}, place_point{-1, 5}}) {
        EXPECT_EQ(read_window_place(window_place_text(corner)), corner);
    }
    EXPECT_EQ(window_place_text({-1920, 40}), "-1920,40");
    EXPECT_EQ(read_window_place(" 12 , -7 "), (place_point{12, -7}));
    EXPECT_EQ(read_window_place("1000000,-1000000"), (place_point{1000000, -1000000}));
}

TEST(WindowPlace, AnythingElseIsNoPlace) {
    for (const char* text :
         {"", ",", "12", "12,", ",12", "x,y", "1,2,3", "--1,2", "-,2", "1.5,2", "+1,2", "1 2,3",
          "1000001,0", "0,-1000001", "99999999999999999999,1"}) {
        EXPECT_EQ(read_window_place(text), std::nullopt) << text;
    }
}

TEST(WindowPlace, MovedInsideTheWorkAreaWithItsSizeKept) {
    const place_box work{0, 0, 1920, 1040};
    const struct {
        place_box box, expected;
    } cases[] = {
        // Inside already: where it was.
        {{100, 100, 400, 250}, {100, 100, 400, 250}},
        // Past the right and bottom edges (a monitor gone to the right).
        {{2500, 900, 2800, 1050}, {1620, 890, 1920, 1040}},
        // Left of and above the area.
        {{-600, -80, -300, 70}, {0, 0, 300, 150}},
        // Larger than the area: its corner at the area's.
        {{-50, 30, 2050, 1200}, {0, 0, 2100, 1170}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(moved_inside(c.box, work), c.expected);
    }
    // An area that does not start at the origin: a second monitor left of
    // the first, its taskbar at the top.
    EXPECT_EQ(moved_inside({-100, 0, 200, 150}, {-1280, 40, 0, 1024}),
              (place_box{-300, 40, 0, 190}));
}

} // namespace
