// The time left drawn as the tray icon, in-process: the icon's own pixels
// read back, against a drawing made by hand, in the taskbar's colours.
#include "app/text_icon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// "25" at 16 pixels: each font pixel a block of 2 x 2, the text centred.
const std::vector<std::string> twenty_five_at_16 = {
    "................", "................", "................", ".######..######.",
    ".######..######.", ".....##..##.....", ".....##..##.....", ".######..######.",
    ".######..######.", ".##..........##.", ".##..........##.", ".######..######.",
    ".######..######.", "................", "................", "................",
};

// The icon's colour image as 32-bit pixels, top row first.
std::vector<std::uint32_t> icon_pixels(HICON icon, int size) {
    // GetIconInfo hands out copies of the icon's two bitmaps that belong to the caller, so both
    // are deleted below whether or not the pixels could be read. A failure gives an empty vector,
    // as does a short read.
    ICONINFO parts{};
    if (!::GetIconInfo(icon, &parts)) {
        return {};
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    // A negative height asks for the top row first. With a positive one the rows would come bottom
    // up and the digits would stand on their heads in the comparison.
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size));
    HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, parts.hbmColor, 0, static_cast<UINT>(size), pixels.data(),
                                 &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(parts.hbmColor);
    ::DeleteObject(parts.hbmMask);
    return rows == size ? pixels : std::vector<std::uint32_t>{};
}

// The picture as '#' for opaque pixels of the text colour, '.' for clear
// ones and '?' for anything else.
std::vector<std::string> picture(const std::vector<std::uint32_t>& pixels, int size,
                                 std::uint32_t ink) {
    std::vector<std::string> rows;
    for (int y = 0; y < size; ++y) {
        std::string row;
        for (int x = 0; x < size; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * size + x)];
            // The top byte is the alpha. Only an exact match counts as ink, so a half-blended edge
            // pixel such as 0xFF808080 becomes '?' and fails the comparison with the hand-made
            // drawing.
            row += pixel == ink ? '#' : (pixel >> 24) == 0 ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Turns each pixel into a block of 2 x 2: "#." becomes "##.." and is added twice, so 16 rows of 16
// become 32 rows of 32.
std::vector<std::string> doubled(const std::vector<std::string>& rows) {
    std::vector<std::string> result;
    for (const std::string& row : rows) {
        std::string wide;
        for (const char pixel : row) {
            wide += std::string(2, pixel);
        }
        result.push_back(wide);
        result.push_back(wide);
    }
    return result;
}

// Pixels read back are 0xAARRGGBB, so both inks carry a full alpha of 0xFF. A COLORREF has red in
// its lowest byte instead and cannot be compared with them directly.
constexpr std::uint32_t white = 0xFFFFFFFFu;
constexpr std::uint32_t black = 0xFF000000u;

// The default colours have to mean white text and no plate, since the picture is matched against
// white with clear pixels around it. The 32 pixel icon must be the same drawing doubled, not a
// finer one.
TEST(TextIcon, TheDigitsAreDrawnAtSixteenAndThirtyTwoPixels) {
    const text_icon_colours_t on_dark{};
    for (const int size : {16, 32}) {
        SCOPED_TRACE(size);
        HICON twenty_five = draw_text_icon("25", size, on_dark);
        HICON twenty_four = draw_text_icon("24", size, on_dark);
        ASSERT_NE(twenty_five, nullptr);
        ASSERT_NE(twenty_four, nullptr);
        const std::vector<std::uint32_t> five = icon_pixels(twenty_five, size);
        const std::vector<std::uint32_t> four = icon_pixels(twenty_four, size);
        ASSERT_FALSE(five.empty());
        // The two icons differ in their last digit alone, so this fails if that digit is cut off
        // or drawn too coarsely to tell.
        EXPECT_NE(five, four) << "25 and 24 minutes left look the same";
        const std::vector<std::string> expected =
            size == 16 ? twenty_five_at_16 : doubled(twenty_five_at_16);
        EXPECT_EQ(picture(five, size, white), expected);
        destroy_text_icon(twenty_five);
        destroy_text_icon(twenty_four);
    }
}

TEST(TextIcon, BlackOnALightTaskbarAndAPlateInHighContrast) {
    HICON light = draw_text_icon("25", 16, {RGB(0, 0, 0), false, RGB(0, 0, 0)});
    EXPECT_EQ(picture(icon_pixels(light, 16), 16, black), twenty_five_at_16);
    destroy_text_icon(light);

    // High contrast: the system's text colour on its window colour, every
    // pixel opaque, whatever the taskbar behind.
    const COLORREF yellow = RGB(255, 255, 0);
    // The second member asks for a plate in the third member's colour; in the light case above it
    // is false and the background stays clear.
    HICON plated = draw_text_icon("25", 16, {yellow, true, RGB(0, 0, 128)});
    const std::vector<std::uint32_t> pixels = icon_pixels(plated, 16);
    // Stops here when the icon could not be read, because the loop below would otherwise pass
    // without comparing a pixel.
    ASSERT_EQ(pixels.size(), 256u);
    for (std::size_t at = 0; at < pixels.size(); ++at) {
        // The index is split into row and column: 49 is row 3, column 1, which is '#', so yellow
        // is expected there as 0xFFFFFF00.
        const bool lit = twenty_five_at_16[at / 16][at % 16] == '#';
        EXPECT_EQ(pixels[at], lit ? 0xFFFFFF00u : 0xFF000080u) << at;
    }
    destroy_text_icon(plated);
}

// SystemUsesLightTheme under the user's Personalize key picks the colour.
TEST(TextIcon, TheTaskbarsThemeComesFromTheRegistry) {
    const char* key = "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    HKEY personalize = nullptr;
    ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                &personalize, nullptr),
              ERROR_SUCCESS);
    // Takes the value as a DWORD parameter because the registry call needs the address of four
    // bytes to copy.
    const auto set_light = [&](DWORD light) {
        ::RegSetValueExA(personalize, "SystemUsesLightTheme", 0, REG_DWORD,
                         reinterpret_cast<const BYTE*>(&light), sizeof light);
    };
    // Each change is followed by a fresh call of taskbar_text_colours, so an answer remembered
    // from an earlier call would fail here.
    set_light(1);
    EXPECT_EQ(taskbar_text_colours().text, RGB(0, 0, 0));
    set_light(0);
    EXPECT_EQ(taskbar_text_colours().text, RGB(255, 255, 255));
    ::RegDeleteValueA(personalize, "SystemUsesLightTheme");
    EXPECT_EQ(taskbar_text_colours().text, RGB(255, 255, 255)) << "no value: a dark taskbar";
    EXPECT_FALSE(taskbar_text_colours().plate);
    ::RegCloseKey(personalize);
}

TEST(TextIcon, TheTraySizeIsTheSmallIconSize) {
    EXPECT_EQ(tray_icon_size(), ::GetSystemMetrics(SM_CXSMICON)) << "one display, one DPI";
}

} // namespace
