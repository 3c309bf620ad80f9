/*
 * Checks is_utf8, cut_at_character, cut_with_ellipsis and append_utf8 against tables of inputs and
 * expected results. Each test loops over a table of its own, and the tests share no state. Limits
 * count bytes, not characters, so the expected values turn on where a multi-byte sequence starts
 * and ends.
 */
#include "basics/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// RFC 3629 section 4: the well-formed sequences, and what falls outside them.
TEST(Utf8, TellsWellFormedBytesFromTheRest) {
    // Valid and invalid rows meet at the limits, so a bound that is off by one shows: F4 8F BF BF
    // is the highest sequence accepted, and F4 90 80 80 is the first one past it.
    const struct {
        const char* what;
        // A std::string made from a plain literal ends at the first NUL, so the NUL row gives its
        // length, 3, to keep the bytes after "a".
        std::string bytes;
        bool valid;
    } cases[] = {
        {"empty", "", true},
        {"ASCII", "4m30s Tea", true},
        {"two bytes", "Zo\xC3\xAB", true},
        {"three bytes", "\xE2\x98\x95", true},
        {"four bytes", "\xF0\x9F\x8D\xB5", true},
        {"mixed", "Tee \xE2\x98\x95 f\xC3\xBCr Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC", true},
        {"Å Ä Ö", "\xC3\x85\xC3\x84\xC3\x96", true},
        {"highest", "\xF4\x8F\xBF\xBF", true},
        {"last before surrogates", "\xED\x9F\xBF", true},
        {"first after surrogates", "\xEE\x80\x80", true},
        {"NUL", std::string("a\0b", 3), true},
        {"Å Ä Ö as legacy bytes", "\xC5\xC4\xD6", false},
        {"Windows-1252 Café", "Caf\xE9", false},
        {"lone continuation", "\x80", false},
        {"overlong slash, two bytes", "\xC0\xAF", false},
        {"overlong two-byte lead C1", "\xC1\xBF", false},
        {"overlong, three bytes", "\xE0\x80\xAF", false},
        {"overlong, four bytes", "\xF0\x80\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"lead F5", "\xF5\x80\x80\x80", false},
        {"byte FF", "\xFF", false},
        {"cut after the lead", "\xE2", false},
        {"cut inside", "\xE2\x98", false},
        {"cut four-byte", "\xF0\x9F\x8D", false},
        {"cut, then ASCII", "\xE2\x98x", false},
        {"extra continuation", "\xC3\xAB\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(is_utf8(c.bytes), c.valid);
    }
}

// A cut falls before a character that does not fit whole, never inside it.
TEST(Utf8, CutsAtACharacterBoundary) {
    const std::string tea = "Tee \xE2\x98\x95!"; // "Tee ☕!": ☕ at 4 to 6
    const struct {
        std::string text;
        std::size_t most;
        std::string kept;
    } cases[] = {
        {tea, 100, tea},
        {tea, tea.size(), tea},
        {tea, 7, "Tee \xE2\x98\x95"},
        {tea, 6, "Tee "},
        {tea, 5, "Tee "},
        {tea, 4, "Tee "},
        {tea, 3, "Tee"},
        {tea, 0, ""},
        {"\xC3\xAB\xC3\xAB", 3, "\xC3\xAB"},
        {"\xF0\x9F\x8D\xB5\xF0\x9F\x8D\xB5", 7, "\xF0\x9F\x8D\xB5"},
        {"\xF0\x9F\x8D\xB5", 3, ""},
        {"\xF0\x9F\x8D\xB5", 1, ""},
        // Bytes that are not UTF-8 are characters of their own.
        {"Caf\xE9s", 4, "Caf\xE9"},
        {"ab\x80\x80\x80\x80", 4, "ab\x80\x80"},
        {"a\xE2\x98"
         "bc",
         3, "a\xE2\x98"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " at " + std::to_string(c.most));
        // With two ë of two bytes each, a limit of 3 falls inside the second, so 2 bytes stay.
        // When even the first character does not fit, the result is empty.
        EXPECT_EQ(cut_at_character(c.text, c.most), c.kept);
    }
}

// The three dots count towards the limit: at 7, four bytes are left for text, giving "Tee ...".
// With 9 bytes at a limit of 8, five are left, which ends inside the cup, so the text falls back
// to 4 and the result is only 7 long. Below 3 the whole mark is still expected.
TEST(Utf8, MarksACutTextWithAnEllipsisWithinTheLimit) {
    const std::string tea = "Tee \xE2\x98\x95!"; // "Tee ☕!": ☕ at 4 to 6, 8 bytes
    const struct {
        std::string text;
        std::size_t most;
        std::string shown;
    } cases[] = {
        {tea, tea.size(), tea},
        {tea, 100, tea},
        {tea, 7, "Tee ..."},
        {tea, 6, "Tee..."},
        // A cut inside the cup leaves all of it out.
        {tea + "!", 8, "Tee ..."},
        {tea + "!", 9, tea + "!"},
        {"", 0, ""},
        // No room for more than the mark itself.
        {tea, 3, "..."},
        {tea, 1, "..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " at " + std::to_string(c.most));
        EXPECT_EQ(cut_with_ellipsis(c.text, c.most), c.shown);
    }
}

// The rows include the last code point of the two-, three- and four-byte lengths: 0x7FF, 0xFFFF
// and 0x10FFFF. For 0x20AC the bits split into 0010, 000010 and 101100, which gives E2 82 AC.
TEST(Utf8, AppendsTheBytesOfACodePoint) {
    const struct {
        char32_t code_point;
        std::string bytes;
    } cases[] = {
        {U'A', "A"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x1F375, "\xF0\x9F\x8D\xB5"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& c : cases) {
        // Starting from "x" shows that the bytes are added after existing text instead of
        // replacing it.
        std::string text = "x";
        append_utf8(text, c.code_point);
        EXPECT_EQ(text, "x" + c.bytes);
        EXPECT_TRUE(is_utf8(text));
    }
}

} // namespace
