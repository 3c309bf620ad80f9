// A pixel font for a few characters on a tiny square: the digits, "h", "d"
// and "|" (half of a pause mark), each 3 pixels wide (the bar 2) and 5 high,
// one blank column between two. A text is drawn as large as the square
// holds with a blank border, each font pixel a block of whole screen pixels
// so every edge stays sharp at 16 pixels and above.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// The square of size x size pixels, row by row from the top, 1 where the text
// covers a pixel and 0 elsewhere; the text is centred. Characters the font
// lacks are left out; a text too wide for the square loses its edges.
std::vector<std::uint8_t> pixel_text_mask(std::string_view text, int size);
