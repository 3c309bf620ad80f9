// A key combination as a user writes it in a settings file ("Ctrl+Alt+T"),
// read into the modifier flags and virtual-key code RegisterHotKey takes.
// Portable so the rules can be checked natively; the numbers are Windows'.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct hotkey_t {
    // MOD_ALT 1, MOD_CONTROL 2, MOD_SHIFT 4, MOD_WIN 8.
    std::uint32_t modifiers = 0;
    // The virtual-key code: 'A' to 'Z', '0' to '9', VK_F1 (0x70) on, ...
    std::uint32_t key = 0;

    bool operator==(const hotkey_t&) const = default;
};

inline constexpr std::uint32_t hotkey_alt = 0x1;
inline constexpr std::uint32_t hotkey_control = 0x2;
inline constexpr std::uint32_t hotkey_shift = 0x4;
inline constexpr std::uint32_t hotkey_win = 0x8;

// Modifiers Ctrl (or Control), Alt, Shift and Win, each at most once, and one
// key: a letter, a digit, F1 to F24, NumPad0 to NumPad9, or Space, Enter,
// Tab, Esc, Backspace, Insert, Delete, Home, End, PageUp, PageDown, Left,
// Up, Right, Down, Pause; joined by "+", in any case, blanks allowed around
// each part. A key other than F1 to F24 needs Ctrl, Alt or Win with it, or
// it would be taken from everything the user types. Nothing for any other
// text.
std::optional<hotkey_t> read_hotkey(const std::string& text);

// Whether Windows keeps the key for itself whatever the modifiers, so that
// no program should register it: F12, which belongs to the debugger at all
// times.
bool hotkey_kept_by_windows(const hotkey_t& hotkey);
