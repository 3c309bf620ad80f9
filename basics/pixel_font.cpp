#include "basics/pixel_font.h"

#include <algorithm>
#include <array>

namespace {

constexpr int glyph_height = 5;

struct glyph_t {
    char character;
    int width;
    // One row per entry, top first; bit (width - 1) is the leftmost column.
    std::array<std::uint8_t, glyph_height> rows;
};

// Shapes that stay apart at one pixel a stroke: 1 has a foot, 7 a straight
// stem, so neither reads as the other.
constexpr std::array<glyph_t, 13> glyphs = {{
    {'0', 3, {0b111, 0b101, 0b101, 0b101, 0b111}},
    {'1', 3, {0b010, 0b110, 0b010, 0b010, 0b111}},
    {'2', 3, {0b111, 0b001, 0b111, 0b100, 0b111}},
    {'3', 3, {0b111, 0b001, 0b111, 0b001, 0b111}},
    {'4', 3, {0b101, 0b101, 0b111, 0b001, 0b001}},
    {'5', 3, {0b111, 0b100, 0b111, 0b001, 0b111}},
    {'6', 3, {0b111, 0b100, 0b111, 0b101, 0b111}},
    {'7', 3, {0b111, 0b001, 0b001, 0b001, 0b001}},
    {'8', 3, {0b111, 0b101, 0b111, 0b101, 0b111}},
    {'9', 3, {0b111, 0b101, 0b111, 0b001, 0b111}},
    {'h', 3, {0b100, 0b100, 0b111, 0b101, 0b101}},
    {'d', 3, {0b001, 0b001, 0b111, 0b101, 0b111}},
    {'|', 2, {0b11, 0b11, 0b11, 0b11, 0b11}},
}};

const glyph_t* glyph_of(char character) {
    for (const glyph_t& glyph : glyphs) {
        if (glyph.character == character) {
            return &glyph;
        }
    }
    return nullptr;
}

} // namespace

std::vector<std::uint8_t> pixel_text_mask(std::string_view text, int size) {
    size = std::max(size, 0);
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    std::vector<const glyph_t*> shown;
    int width = 0;
    for (const char character : text) {
        if (const glyph_t* glyph = glyph_of(character)) {
            width += (shown.empty() ? 0 : 1) + glyph->width;
            shown.push_back(glyph);
        }
    }
    if (shown.empty() || size == 0) {
        return mask;
    }
    // A border of a sixteenth of the square keeps the text off the icons
    // beside it.
    const int room = size - 2 * std::max(1, size / 16);
    const int scale_x = std::max(1, room / width);
    // Taller than wide only up to twice, and only where the width leaves
    // single pixels (three characters at 16 pixels): tall thin strokes read
    // better than a text 5 pixels high.
    const int scale_y = std::max(1, std::min(room / glyph_height, std::max(scale_x, 2)));
    const int left = (size - width * scale_x) / 2;
    const int top = (size - glyph_height * scale_y) / 2;

    int column = 0;
    for (const glyph_t* glyph : shown) {
        for (int row = 0; row < glyph_height; ++row) {
            for (int bit = 0; bit < glyph->width; ++bit) {
                if ((glyph->rows[static_cast<std::size_t>(row)] >> (glyph->width - 1 - bit) & 1) ==
                    0) {
                    continue;
                }
                for (int dy = 0; dy < scale_y; ++dy) {
                    for (int dx = 0; dx < scale_x; ++dx) {
                        const int x = left + (column + bit) * scale_x + dx;
                        const int y = top + row * scale_y + dy;
                        if (x >= 0 && x < size && y >= 0 && y < size) {
                            mask[static_cast<std::size_t>(y * size + x)] = 1;
                        }
                    }
                }
            }
        }
        column += glyph->width + 1;
    }
    return mask;
}
