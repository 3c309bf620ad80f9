/*
 * Measures each control's text in the dialog's font at five scalings and compares it with the room
 * the control would have there. control_texts takes the widths from the live dialog in dialog
 * units, so they no longer depend on its present scale. expect_texts_fit then needs no window: it
 * turns those units back into pixels with the base unit of each scaled font.
 */
#include "text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The horizontal dialog base unit of a font: the average width of the
// letters, as the system works it out for a dialog.
int base_unit_x(HDC dc) {
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52,
                            &extent);
    // Adding 1 before halving rounds the average over 52 letters to the nearest pixel: a width of
    // 338 gives 13, then 7.
    return (extent.cx / 26 + 1) / 2;
}

std::string without_ampersand(std::string text) {
    std::erase(text, '&');
    return text;
}

} // namespace

std::vector<control_text_t> control_texts(HWND dialog, LOGFONTA& font) {
    ::GetObjectA(reinterpret_cast<HFONT>(::SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font,
                 &font);
    RECT four_units = {0, 0, 4, 8};
    ::MapDialogRect(dialog, &four_units);
    std::vector<control_text_t> found;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char class_name[32] = {};
        ::GetClassNameA(child, class_name, sizeof class_name);
        char text[128] = {};
        ::GetWindowTextA(child, text, sizeof text);
        if (text[0] == '\0') {
            continue;
        }
        RECT client{};
        ::GetClientRect(child, &client);
        // Adding half the divisor rounds to the nearest unit: 100 pixels, with four units at 7,
        // give (400 + 3) / 7 = 57.
        const int width = (client.right * 4 + four_units.right / 2) / four_units.right;
        const LONG style = ::GetWindowLongA(child, GWL_STYLE) & 0xF;
        int beside = 0;
        if (_stricmp(class_name, "Button") == 0) {
            beside = style == BS_AUTOCHECKBOX ? 12 : 6;
        }
        found.push_back({class_name, text, width, beside});
    }
    return found;
}

void expect_texts_fit(const LOGFONTA& font, const std::vector<control_text_t>& controls) {
    HDC dc = ::CreateCompatibleDC(nullptr);
    for (const int percent : {100, 125, 150, 175, 200}) {
        LOGFONTA scaled = font;
        scaled.lfHeight = ::MulDiv(font.lfHeight, percent, 100);
        HFONT handle = ::CreateFontIndirectA(&scaled);
        HGDIOBJ previous = ::SelectObject(dc, handle);
        const int base_x = base_unit_x(dc);
        for (const control_text_t& c : controls) {
            SCOPED_TRACE(std::to_string(percent) + "%: " + c.text);
            const std::string shown = without_ampersand(c.text);
            SIZE extent{};
            ::GetTextExtentPoint32A(dc, shown.c_str(), static_cast<int>(shown.size()), &extent);
            // A check box 60 units wide, 12 of them beside the text, at a base unit of 7 pixels
            // leaves 48 * 7 / 4 = 84 pixels.
            EXPECT_LE(extent.cx, ::MulDiv(c.width_units - c.beside_text, base_x, 4));
        }
        ::SelectObject(dc, previous);
        ::DeleteObject(handle);
    }
    ::DeleteDC(dc);
}
