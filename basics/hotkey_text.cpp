/*
 * Turns text such as "Ctrl+Shift+F5" into modifier bits and one Windows virtual-key code.
 * read_hotkey cuts the text at each plus sign, trims and lower-cases the part, and tries it as a
 * modifier, then as a key; a part that is neither ends the reading without a result. Order does
 * not matter: "a+ctrl" reads like "ctrl+a".
 */
#include "basics/hotkey_text.h"

#include "basics/text.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::uint32_t first_function_key = 0x70;
constexpr std::uint32_t first_numpad_key = 0x60;

// Names are in lower case because read_hotkey lowers each part before the lookup.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 17> named_keys = {{
    {"space", 0x20},
    {"enter", 0x0D},
    {"tab", 0x09},
    {"esc", 0x1B},
    {"backspace", 0x08},
    {"insert", 0x2D},
    {"delete", 0x2E},
    {"home", 0x24},
    {"end", 0x23},
    {"pageup", 0x21},
    {"pagedown", 0x22},
    {"left", 0x25},
    {"up", 0x26},
    {"right", 0x27},
    {"down", 0x28},
    {"pause", 0x13},
    {"escape", 0x1B},
}};

std::optional<std::uint32_t> modifier_of(const std::string& part) {
    if (part == "ctrl" || part == "control") {
        return hotkey_control;
    }
    if (part == "alt") {
        return hotkey_alt;
    }
    if (part == "shift") {
        return hotkey_shift;
    }
    if (part == "win") {
        return hotkey_win;
    }
    return std::nullopt;
}

// The number after a prefix ("f12" -> 12), one or two digits, no leading
// zero.
std::optional<std::uint32_t> numbered(const std::string& part, std::string_view prefix) {
    if (part.compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    const auto number =
        decimal_number(std::string_view(part).substr(prefix.size()), 99, leading_zeros::refused);
    if (!number) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*number);
}

struct key_of_part {
    std::uint32_t code;
    bool function_key;
};

std::optional<key_of_part> key_of(const std::string& part) {
    if (part.size() == 1) {
        const char c = part[0];
        if (c >= 'a' && c <= 'z') {
            // A letter's virtual-key code is its upper-case character: "a" gives 0x41.
            return key_of_part{static_cast<std::uint32_t>(c - 'a' + 'A'), false};
        }
        if (c >= '0' && c <= '9') {
            return key_of_part{static_cast<std::uint32_t>(c), false};
        }
        return std::nullopt;
    }
    // A lone "f" was already taken as the letter; "f0" and "f25" fall through and match nothing.
    // "f5" gives 0x70 + 5 - 1 = 0x74.
    if (const auto f = numbered(part, "f"); f && *f >= 1 && *f <= 24) {
        return key_of_part{first_function_key + *f - 1, true};
    }
    if (part.size() == 7 && part.compare(0, 6, "numpad") == 0 && part[6] >= '0' && part[6] <= '9') {
        return key_of_part{first_numpad_key + static_cast<std::uint32_t>(part[6] - '0'), false};
    }
    for (const auto& [name, code] : named_keys) {
        if (part == name) {
            return key_of_part{code, false};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<hotkey_t> read_hotkey(const std::string& text) {
    hotkey_t hotkey;
    std::optional<key_of_part> key;
    std::size_t start = 0;
    for (;;) {
        const std::size_t plus = text.find('+', start);
        const std::string part =
            to_lower(trim(text.substr(start, plus == std::string::npos ? plus : plus - start)));
        if (const auto modifier = modifier_of(part)) {
            // A modifier given twice is refused, also under its other name, as in
            // "ctrl+control+a".
            if ((hotkey.modifiers & *modifier) != 0) {
                return std::nullopt;
            }
            hotkey.modifiers |= *modifier;
        } else if (const auto found = key_of(part); found && !key) {
            key = found;
        } else {
            // Reached by an unknown name, a second key, or an empty part, as in "ctrl++a" or empty
            // text.
            return std::nullopt;
        }
        if (plus == std::string::npos) {
            break;
        }
        start = plus + 1;
    }
    if (!key) {
        return std::nullopt;
    }
    // Shift is left out, since Shift with a letter is ordinary typing: "shift+a" is refused, while
    // "ctrl+a", "shift+f5" and a bare "f5" pass.
    const std::uint32_t holding = hotkey_control | hotkey_alt | hotkey_win;
    if (!key->function_key && (hotkey.modifiers & holding) == 0) {
        return std::nullopt;
    }
    hotkey.key = key->code;
    return hotkey;
}

bool hotkey_kept_by_windows(const hotkey_t& hotkey) {
    // F1 is 0x70, so F12 is 0x7B. Modifiers are not looked at, so "ctrl+f12" counts as well.
    constexpr std::uint32_t f12 = first_function_key + 11;
    return hotkey.key == f12;
}
