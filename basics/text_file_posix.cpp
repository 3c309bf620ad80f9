#include "basics/text_file.h"

#include "basics/utf8.h"

namespace {

// Windows-1252 at 0x80 to 0x9F; the five bytes it leaves unassigned stand
// for the control characters of their value, as Windows reads them. From
// 0xA0 up its characters are those of the byte's value.
constexpr char32_t windows_1252_high_controls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

bool program_works_in_utf8() {
    return true;
}

// A system here has no ANSI code page of its own; files from an earlier
// version are read as a Western Windows system wrote them.
std::string utf8_from_legacy_code_page(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xA0) {
            append_utf8(text, windows_1252_high_controls[byte - 0x80]);
        } else {
            append_utf8(text, byte);
        }
    }
    return text;
}
