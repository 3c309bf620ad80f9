// The pixel font's texts on the square of a tray icon: drawn as the hand
// drawings below, centred, inside the border at every size the tray uses.
#include "basics/pixel_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The mask as rows of '#' and '.', for readable failures.
std::vector<std::string> picture(const std::vector<std::uint8_t>& mask, int size) {
    // The mask is row by row from the top, so pixel (x, y) is at y * size + x; a nonzero byte is
    // lit.
    std::vector<std::string> rows;
    for (int y = 0; y < size; ++y) {
        std::string row;
        for (int x = 0; x < size; ++x) {
            row += mask[static_cast<std::size_t>(y * size + x)] != 0 ? '#' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(PixelFont, DrawsTwoDigitsInBlocksOfTwoAtSixteenPixels) {
    // Two digits of 3 by 5 cells with one empty column between them are 7 cells wide. In blocks of
    // two that is 14 by 10 pixels, leaving 1 pixel at either side and 3 above and below.
    const std::vector<std::string> twenty_five = {
        "................", "................", "................", ".######..######.",
        ".######..######.", ".....##..##.....", ".....##..##.....", ".######..######.",
        ".######..######.", ".##..........##.", ".##..........##.", ".######..######.",
        ".######..######.", "................", "................", "................",
    };
    EXPECT_EQ(picture(pixel_text_mask("25", 16), 16), twenty_five);
}

TEST(PixelFont, DrawsThreeCharactersTwiceAsTallAsWide) {
    // Three characters need 3 + 1 + 3 + 1 + 3 = 11 columns, and doubled they would be 22, too wide
    // for 16. So only the height is doubled; the 5 columns left over split into 2 on the left and
    // 3 on the right.
    const std::vector<std::string> ninety_nine_days = {
        "................", "................", "................", "..###.###...#...",
        "..###.###...#...", "..#.#.#.#...#...", "..#.#.#.#...#...", "..###.###.###...",
        "..###.###.###...", "....#...#.#.#...", "....#...#.#.#...", "..###.###.###...",
        "..###.###.###...", "................", "................", "................",
    };
    EXPECT_EQ(picture(pixel_text_mask("99d", 16), 16), ninety_nine_days);
}

TEST(PixelFont, EveryTextFitsInsideTheBorderAtEveryTraySize) {
    for (const int size : {16, 20, 24, 32, 40, 48}) {
        // The border grows in whole pixels: 1 at sizes 16 to 24, 2 at 32 and 40, 3 at 48.
        const int border = size / 16;
        for (const std::string text : {"0", "1", "59", "99", "2h", "99h", "5d", "99d", "||"}) {
            const std::vector<std::uint8_t> mask = pixel_text_mask(text, size);
            ASSERT_EQ(mask.size(), static_cast<std::size_t>(size * size));
            int lit = 0;
            // The bounds start inside out, so the first lit pixel sets all four.
            int left = size, right = -1, top = size, bottom = -1;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    if (mask[static_cast<std::size_t>(y * size + x)] != 0) {
                        ++lit;
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            ASSERT_GT(lit, 0) << text << " at " << size;
            EXPECT_GE(left, border) << text << " at " << size;
            EXPECT_GE(top, border) << text << " at " << size;
            EXPECT_LT(right, size - border) << text << " at " << size;
            EXPECT_LT(bottom, size - border) << text << " at " << size;
            // Centred to the pixel.
            EXPECT_LE(std::abs(left - (size - 1 - right)), 1) << text << " at " << size;
            // A difference of one is allowed because an odd remainder cannot be halved: "99d" at
            // 16 leaves 2 columns on one side and 3 on the other.
            EXPECT_LE(std::abs(top - (size - 1 - bottom)), 1) << text << " at " << size;
        }
    }
}

TEST(PixelFont, TwiceTheSizeIsTheSamePictureInBlocksOfTwo) {
    const std::vector<std::uint8_t> small = pixel_text_mask("24", 16);
    const std::vector<std::uint8_t> large = pixel_text_mask("24", 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // Halving both coordinates finds the small pixel a block came from: large (5, 3) at
            // index 101 must equal small (2, 1) at index 18.
            ASSERT_EQ(large[static_cast<std::size_t>(y * 32 + x)],
                      small[static_cast<std::size_t>((y / 2) * 16 + x / 2)])
                << x << "," << y;
        }
    }
}

TEST(PixelFont, LeavesOutWhatItCannotDraw) {
    // A character without a drawing takes up no room, not even a gap, so the digits around it
    // close up.
    EXPECT_EQ(pixel_text_mask("2x5", 16), pixel_text_mask("25", 16));
    // Empty text still gives a full mask of 16 * 16 unlit pixels; only a size of 0 gives an empty
    // one.
    EXPECT_EQ(pixel_text_mask("", 16), std::vector<std::uint8_t>(256));
    EXPECT_TRUE(pixel_text_mask("25", 0).empty());
    // Wider than the square: no pixel falls outside it.
    EXPECT_EQ(pixel_text_mask("99999999", 16).size(), 256u);
}

} // namespace
