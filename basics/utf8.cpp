#include "basics/utf8.h"

namespace {

bool is_continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence at the start of the bytes, or 0
// when they start with none. The ranges of the second byte are those of the
// table in RFC 3629 section 4, which leaves out overlong forms, surrogates
// and code points above U+10FFFF.
std::size_t sequence_length(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (bytes.size() < length) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(bytes[1]);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!is_continuation(static_cast<unsigned char>(bytes[i]))) {
            return 0;
        }
    }
    return length;
}

} // namespace

bool is_utf8(std::string_view bytes) {
    while (!bytes.empty()) {
        // ASCII, most of any settings file, is passed over without the rules
        // of longer sequences: a file of thousands of timers is read at start.
        std::size_t ascii = 0;
        while (ascii < bytes.size() && static_cast<unsigned char>(bytes[ascii]) < 0x80) {
            ++ascii;
        }
        bytes.remove_prefix(ascii);
        if (bytes.empty()) {
            break;
        }
        const std::size_t length = sequence_length(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

std::string_view cut_at_character(std::string_view text, std::size_t most_bytes) {
    if (text.size() <= most_bytes) {
        return text;
    }
    // Back from the cut to the start of the sequence it falls into, if it
    // falls into one that is whole; a longest sequence has three bytes after
    // its lead.
    std::size_t cut = most_bytes;
    for (std::size_t back = 1; back <= 3 && back <= cut; ++back) {
        const std::size_t start = cut - back;
        const auto byte = static_cast<unsigned char>(text[start]);
        if (is_continuation(byte)) {
            continue;
        }
        const std::size_t length = sequence_length(text.substr(start));
        if (length > back) {
            cut = start;
        }
        break;
    }
    return text.substr(0, cut);
}

std::string cut_with_ellipsis(std::string_view text, std::size_t most_bytes) {
    if (text.size() <= most_bytes) {
        return std::string(text);
    }
    constexpr std::string_view ellipsis = "...";
    const std::size_t room = most_bytes > ellipsis.size() ? most_bytes - ellipsis.size() : 0;
    std::string cut(cut_at_character(text, room));
    cut += ellipsis;
    return cut;
}

void append_utf8(std::string& text, char32_t code_point) {
    const auto byte = [&text](char32_t value) { text.push_back(static_cast<char>(value)); };
    if (code_point < 0x80) {
        byte(code_point);
    } else if (code_point < 0x800) {
        byte(0xC0 | (code_point >> 6));
        byte(0x80 | (code_point & 0x3F));
    } else if (code_point < 0x10000) {
        byte(0xE0 | (code_point >> 12));
        byte(0x80 | ((code_point >> 6) & 0x3F));
        byte(0x80 | (code_point & 0x3F));
    } else {
        byte(0xF0 | (code_point >> 18));
        byte(0x80 | ((code_point >> 12) & 0x3F));
        byte(0x80 | ((code_point >> 6) & 0x3F));
        byte(0x80 | (code_point & 0x3F));
    }
}
