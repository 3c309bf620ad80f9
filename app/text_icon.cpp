/*
 * Draws short text into a new icon and tallies the GDI objects made and freed.
 * taskbar_text_colours takes the colours from the system's contrast and theme settings, and
 * tray_icon_size takes the size from the taskbar's DPI. Given such values, draw_text_icon turns a
 * pixel mask into a colour bitmap and a monochrome mask and joins them into an icon. The tally is
 * shared by the drawing and freeing code, so an icon must go back through destroy_text_icon for
 * the two counts to meet.
 */
#include "app/text_icon.h"

#include "app/window_dpi.h"
#include "basics/pixel_font.h"
#include "basics/system_library_win32.h"

#include <cstddef>
#include <vector>

namespace {

gdi_tally_t tally;

template <typename Handle> Handle made(Handle handle) {
    if (handle != nullptr) {
        ++tally.made;
    }
    return handle;
}

// Counts only a deletion that succeeded, so a failed one leaves made and freed unequal.
void free_object(HGDIOBJ object) {
    if (object != nullptr && ::DeleteObject(object)) {
        ++tally.freed;
    }
}

bool high_contrast_on() {
    HIGHCONTRASTA contrast{};
    contrast.cbSize = sizeof contrast;
    return ::SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

bool light_taskbar() {
    DWORD light = 0;
    DWORD size = sizeof light;
    return ::RegGetValueA(HKEY_CURRENT_USER,
                          "Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                          "SystemUsesLightTheme", RRF_RT_REG_DWORD, nullptr, &light,
                          &size) == ERROR_SUCCESS &&
           light != 0;
}

// A pixel of a 32-bit DIB: blue in the low byte, alpha in the high one.
std::uint32_t opaque_pixel(COLORREF colour) {
    // COLORREF keeps red in the low byte, so red and blue change places: RGB(255, 0, 0) is
    // 0x000000FF there and 0xFFFF0000 here.
    return 0xFF000000u | static_cast<std::uint32_t>(GetRValue(colour)) << 16 |
           static_cast<std::uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
}

} // namespace

text_icon_colours_t taskbar_text_colours() {
    // High contrast is asked first, as it overrules the theme's light or dark setting.
    if (high_contrast_on()) {
        return {::GetSysColor(COLOR_WINDOWTEXT), true, ::GetSysColor(COLOR_WINDOW)};
    }
    if (light_taskbar()) {
        return {RGB(0, 0, 0), false, RGB(0, 0, 0)};
    }
    return {RGB(255, 255, 255), false, RGB(0, 0, 0)};
}

int tray_icon_size() {
    // Found at run time: systems before Windows 10 lack them, and have one
    // DPI for everything.
    using metrics_for_dpi_t = int(WINAPI*)(int, UINT);
    using dpi_for_system_t = UINT(WINAPI*)();
    const auto metrics_for_dpi =
        system_function_as<metrics_for_dpi_t>("user32.dll", "GetSystemMetricsForDpi");
    const auto dpi_for_system =
        system_function_as<dpi_for_system_t>("user32.dll", "GetDpiForSystem");
    UINT dpi = window_dpi(::FindWindowA("Shell_TrayWnd", nullptr));
    if (dpi == 0 && dpi_for_system != nullptr) {
        dpi = dpi_for_system();
    }
    // Without the per-DPI function or a DPI, the plain metric below is used.
    if (metrics_for_dpi != nullptr && dpi != 0) {
        const int size = metrics_for_dpi(SM_CXSMICON, dpi);
        if (size > 0) {
            return size;
        }
    }
    return ::GetSystemMetrics(SM_CXSMICON);
}

HICON draw_text_icon(std::string_view text, int size, const text_icon_colours_t& colours) {
    if (size <= 0) {
        return nullptr;
    }
    const std::vector<std::uint8_t> lit = pixel_text_mask(text, size);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size; // top row first, as the mask
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP colour = made(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (colour == nullptr || bits == nullptr) {
        free_object(colour);
        return nullptr;
    }
    // The monochrome mask: a set bit lets the taskbar show through. Rows
    // of a device-dependent bitmap end on a 16-bit boundary.
    const std::size_t stride = static_cast<std::size_t>((size + 15) / 16 * 2);
    // Zero bits are opaque, so a plate needs no further work. At 20 pixels a row takes (20 + 15) /
    // 16 * 2 = 4 bytes and the mask 80.
    std::vector<std::uint8_t> see_through(stride * static_cast<std::size_t>(size), 0);

    auto* pixels = static_cast<std::uint32_t*>(bits);
    const std::uint32_t ink = opaque_pixel(colours.text);
    // Without a plate the background pixel is 0, alpha included, which is fully transparent.
    const std::uint32_t plate = colours.plate ? opaque_pixel(colours.plate_colour) : 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Rows of a 32-bit DIB need no padding, so one index serves both the text mask and the
            // bitmap.
            const auto at = static_cast<std::size_t>(y * size + x);
            pixels[at] = lit[at] != 0 ? ink : plate;
            if (lit[at] == 0 && !colours.plate) {
                // The leftmost pixel is the highest bit: x = 10 falls in byte 1 as 0x80 >> 2 =
                // 0x20.
                see_through[static_cast<std::size_t>(y) * stride +
                            static_cast<std::size_t>(x / 8)] |=
                    static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
    }
    HBITMAP mask = made(::CreateBitmap(size, size, 1, 1, see_through.data()));

    ICONINFO parts{};
    parts.fIcon = TRUE;
    parts.hbmMask = mask;
    parts.hbmColor = colour;
    // The icon keeps copies of both bitmaps.
    HICON icon = mask != nullptr ? made(::CreateIconIndirect(&parts)) : nullptr;
    // Both bitmaps are freed whether or not the icon was made; a null mask is passed over.
    free_object(mask);
    free_object(colour);
    return icon;
}

void destroy_text_icon(HICON icon) {
    if (icon != nullptr && ::DestroyIcon(icon)) {
        ++tally.freed;
    }
}

gdi_tally_t text_icon_gdi_tally() {
    return tally;
}
