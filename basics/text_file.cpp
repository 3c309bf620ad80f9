/*
 * Turns a file's bytes into UTF-8 text and notes in flags how they were encoded, then builds bytes
 * for writing back. Byte order marks are tried first, then UTF-8 validity, and the legacy code
 * page is the last resort. Writing produces UTF-8 even for text that came from UTF-16.
 */
#include "basics/text_file.h"

#include "basics/utf8.h"

#include <utility>

file_text_t text_of_file(std::string bytes) {
    file_text_t file;
    if (bytes.starts_with(utf8_byte_order_mark)) {
        file.byte_order_mark = true;
        file.text = bytes.substr(utf8_byte_order_mark.size());
        return file;
    }
    const bool little_endian = bytes.starts_with("\xFF\xFE");
    // Must precede the UTF-8 check: FF and FE never occur in valid UTF-8, so such a file would
    // otherwise be read as legacy text.
    if (program_works_in_utf8() && (little_endian || bytes.starts_with("\xFE\xFF"))) {
        file.from_utf16 = true;
        file.byte_order_mark = true;
        file.text = utf8_from_utf16(std::string_view(bytes).substr(2), little_endian);
        return file;
    }
    if (program_works_in_utf8() && !is_utf8(bytes)) {
        file.from_legacy_code_page = true;
        file.text = utf8_from_legacy_code_page(bytes);
        return file;
    }
    file.text = std::move(bytes);
    return file;
}

std::string utf8_from_utf16(std::string_view bytes, bool little_endian) {
    constexpr char32_t replacement = 0xFFFD;
    const auto unit_at = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return static_cast<char32_t>(little_endian ? first | second << 8 : first << 8 | second);
    };
    const auto is_high = [](char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; };
    const auto is_low = [](char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    std::string text;
    // Three bytes is the most one unit needs; a surrogate pair takes four for its two units.
    text.reserve(bytes.size() / 2 * 3);
    std::size_t at = 0;
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t unit = unit_at(at);
        if (is_high(unit) && at + 3 < bytes.size() && is_low(unit_at(at + 2))) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            append_utf8(text, 0x10000 + ((unit - 0xD800) << 10) + (unit_at(at + 2) - 0xDC00));
            at += 2;
        } else {
            append_utf8(text, is_high(unit) || is_low(unit) ? replacement : unit);
        }
    }
    // An odd byte at the end is half a unit and becomes one replacement character.
    if (at < bytes.size()) {
        append_utf8(text, replacement);
    }
    return text;
}

std::string file_bytes_of(std::string_view text, bool byte_order_mark) {
    std::string bytes;
    bytes.reserve(text.size() + utf8_byte_order_mark.size());
    if (byte_order_mark) {
        bytes = utf8_byte_order_mark;
    }
    bytes += text;
    return bytes;
}
