#include "basics/text.h"

#include <gtest/gtest.h>

namespace {

// Texts are UTF-8: ASCII capitals and Å Ä Ö are lowered, and no byte of any
// other character changes on its own (the lead byte of "Ą" is the
// Windows-1252 "Ä", 0xC4, and must stay).
TEST(ToLower, LowersAsciiAndTheThreeNordicCapitalsInUtf8) {
    const struct {
        const char* text;
        const char* lowered;
    } cases[] = {
        {"4M30S Tea", "4m30s tea"},
        {"\xC3\x85\xC3\x84\xC3\x96", "\xC3\xA5\xC3\xA4\xC3\xB6"}, // ÅÄÖ
        {"\xC3\xA5\xC3\xA4\xC3\xB6", "\xC3\xA5\xC3\xA4\xC3\xB6"}, // åäö stay
        {"M\xC3\x96TE \xC3\x85RHUS", "m\xC3\xB6te \xC3\xA5rhus"},
        {"\xC4\x84 \xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xC4\x84 \xC5\x81\xC3\xB3"
         "d\xC5\xBA"},                                                      // Ą Łódź
        {"\xC3\x89\xC3\x9C", "\xC3\x89\xC3\x9C"},                           // É Ü: not folded
        {"\xE2\x98\x95 TEA \xE6\x97\xA5", "\xE2\x98\x95 tea \xE6\x97\xA5"}, // ☕ 日
        {"\xF0\x9F\x8D\xB5X", "\xF0\x9F\x8D\xB5x"},                         // 🍵
        {"\xC5\xC4\xD6", "\xC5\xC4\xD6"},                                   // legacy bytes stay
        {"\xC3"
         "A",
         "\xC3"
         "a"}, // a lead byte alone
        {"A\xC3", "a\xC3"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(to_lower(c.text), c.lowered);
    }
}

// Every byte value outside a sequence for Å Ä Ö: only A-Z change.
TEST(ToLower, LeavesEveryOtherByteAlone) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const std::string lowered = to_lower(all);
    ASSERT_EQ(lowered.size(), all.size());
    for (int b = 0; b < 256; ++b) {
        const bool ascii_capital = b >= 'A' && b <= 'Z';
        const int expected = ascii_capital ? b + 0x20 : b;
        EXPECT_EQ(static_cast<unsigned char>(lowered[static_cast<size_t>(b)]), expected)
            << "byte " << b;
    }
}

TEST(Trim, StripsOnlySpaceTabLineFeedAndCarriageReturn) {
    EXPECT_EQ(trim(" \t\r\n x y \n\r\t "), "x y");
    EXPECT_EQ(trim("\v x \f"), "\v x \f");
    EXPECT_EQ(trim("\xA0x\xA0"), "\xA0x\xA0");
    EXPECT_EQ(trim(" \t "), "");
    EXPECT_EQ(trim_left("  x  "), "x  ");
    EXPECT_EQ(trim_right("  x  "), "  x");
}

// Each trimming helper strips its own set of bytes and nothing else; inside
// the text everything stays.
TEST(Trim, BlanksAndWhiteSpaceStripTheirOwnSets) {
    const struct {
        const char* text;
        const char* blanks;      // trim_blanks
        const char* white_space; // trim_white_space
    } cases[] = {
        {" \t x \t y \t ", "x \t y", "x \t y"},        // inside stays
        {"\r\n x \r\n", "\r\n x \r\n", "x"},           // line ends
        {"\v\f x \f\v", "\v\f x \f\v", "x"},           // vertical tab, form feed
        {"\xA0 x \xA0", "\xA0 x \xA0", "\xA0 x \xA0"}, // no-break space is no blank
        {" \t\r\n\v\f ", "\r\n\v\f", ""},              // nothing left
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(trim_blanks(c.text), c.blanks);
        EXPECT_EQ(trim_white_space(c.text), c.white_space);
    }
}

TEST(Text, HexDigitValueReadsEitherCaseAndRefusesTheRest) {
    const struct {
        char c;
        int value;
    } cases[] = {{'0', 0},  {'9', 9},   {'a', 10},    {'f', 15},   {'A', 10}, {'F', 15},
                 {'g', -1}, {'G', -1},  {'/', -1},    {':', -1},   {'@', -1}, {'`', -1},
                 {' ', -1}, {'\0', -1}, {'\xC1', -1}, {'\xE1', -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.c));
        EXPECT_EQ(hex_digit_value(c.c), c.value);
    }
}

// The published FNV-1a 64-bit test vectors; the settings' change marks and
// the instance names depend on these exact values.
TEST(Text, Fnv1a64MatchesThePublishedVectors) {
    EXPECT_EQ(fnv1a_64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(fnv1a_64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(fnv1a_64("foobar"), 0x85944171f73967e8ull);
    EXPECT_EQ(fnv1a_64(std::string_view("\0", 1)), 0xaf63bd4c8601b7dfull);
}

} // namespace
