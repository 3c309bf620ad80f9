// Icons drawn at run time: a short text in the pixel font on a square the
// size of a tray icon, in colours that stand out on the taskbar.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string_view>

struct text_icon_colours_t {
    COLORREF text = RGB(255, 255, 255);
    // With a plate the whole square is filled with plate_colour, as high
    // contrast asks; without one the taskbar shows through around the text.
    bool plate = false;
    COLORREF plate_colour = RGB(0, 0, 0);
};

// The colours for the taskbar as the user set it up: its high-contrast
// colours when high contrast is on; otherwise black on a light taskbar and
// white on a dark one (the value SystemUsesLightTheme of the user's key
// Software\Microsoft\Windows\CurrentVersion\Themes\Personalize; a system
// without the value has a dark taskbar).
text_icon_colours_t taskbar_text_colours();

// The size of a small icon at the tray's DPI (the DPI of the taskbar's
// window, else the system's): 16 pixels at 100%, 20 at 125%, 32 at 200%.
int tray_icon_size();

// A new icon of size x size pixels showing text (pixel_font.h); null when
// the system gives no room for it. The caller frees it with
// destroy_text_icon.
HICON draw_text_icon(std::string_view text, int size, const text_icon_colours_t& colours);
void destroy_text_icon(HICON icon);

// The GDI and icon objects drawing has made and freed since the program
// started: equal whenever no drawn icon is held. The system's own count is
// not to be had everywhere (GetGuiResources answers 0 under Wine).
struct gdi_tally_t {
    std::uint64_t made = 0;
    std::uint64_t freed = 0;
};
gdi_tally_t text_icon_gdi_tally();
