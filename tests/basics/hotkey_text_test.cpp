/*
 * Checks how read_hotkey turns text such as "Ctrl+Alt+T" into modifier bits and a key code, with
 * nullopt for text that makes no usable hotkey. Whether Windows keeps a combination for itself is
 * asked separately, by passing the hotkey already read to hotkey_kept_by_windows.
 */
#include "basics/hotkey_text.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(HotkeyText, ReadsTheCombinationsUsersWrite) {
    const struct {
        const char* text;
        std::uint32_t modifiers;
        // Windows virtual-key codes: a letter or digit is its ASCII capital, function keys count
        // up from 0x70 (F9 is 0x70 + 8 = 0x78) and the number pad from 0x60.
        std::uint32_t key;
    } cases[] = {
        {"Ctrl+Alt+T", hotkey_control | hotkey_alt, 'T'},
        {"ctrl + alt + t", hotkey_control | hotkey_alt, 'T'},
        {" T+CONTROL ", hotkey_control, 'T'},
        {"Win+Shift+N", hotkey_win | hotkey_shift, 'N'},
        {"Alt+5", hotkey_alt, '5'},
        {"F9", 0, 0x78},
        {"Shift+F1", hotkey_shift, 0x70},
        {"Ctrl+F24", hotkey_control, 0x87},
        {"Ctrl+Alt+Space", hotkey_control | hotkey_alt, 0x20},
        {"Ctrl+PageDown", hotkey_control, 0x22},
        {"Win+NumPad7", hotkey_win, 0x67},
        {"Ctrl+Esc", hotkey_control, 0x1B},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto hotkey = read_hotkey(c.text);
        ASSERT_TRUE(hotkey.has_value());
        EXPECT_EQ(*hotkey, (hotkey_t{c.modifiers, c.key}));
    }
}

// A key that cannot be registered, or that would take ordinary typing from
// every other program, is no hotkey.
TEST(HotkeyText, RefusesWhatCannotServeAsAHotkey) {
    // Shift alone does not make a letter a hotkey, though F9 above needs no modifier. F0 and F25
    // lie just outside F1 to F24, and F01 fails on its leading zero.
    for (const char* text : {"", " ", "T", "Shift+T", "Ctrl+Alt", "Ctrl+", "+T", "Ctrl+Ctrl+T",
                             "Ctrl+T+U", "Ctrl+F0", "Ctrl+F25", "Ctrl+F01", "Ctrl+Tee",
                             "Ctrl+Alt+Ä", "Ctrl+NumPad10", "Ctrl-Alt-T", "Hyper+T"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(read_hotkey(text), std::nullopt);
    }
}

} // namespace

// RegisterHotKey (Win32 documentation, Remarks): F12 is reserved for the
// debugger at all times and should not be registered, with any modifiers.
TEST(HotkeyText, OnlyF12IsKeptByWindowsWhateverItsModifiers) {
    const struct {
        const char* text;
        bool kept;
    } cases[] = {
        {"F12", true},  {"Ctrl+F12", true}, {"Win+Shift+F12", true}, {"Ctrl+Alt+Shift+F12", true},
        {"F11", false}, {"F13", false},     {"Ctrl+Alt+T", false},   {"Win+F2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto hotkey = read_hotkey(c.text);
        ASSERT_TRUE(hotkey.has_value()) << "F12 is read as a key; it is refused for its reason";
        EXPECT_EQ(hotkey_kept_by_windows(*hotkey), c.kept);
    }
}
