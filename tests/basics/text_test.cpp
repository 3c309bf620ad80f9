#include "basics/text.h"

#include <gtest/gtest.h>

namespace {

TEST(ToLower, LowersAsciiAndTheThreeNordicCapitals) {
    EXPECT_EQ(to_lower("4M30S Tea"), "4m30s tea");
    EXPECT_EQ(to_lower("\xC5\xC4\xD6"), "\xE5\xE4\xF6");
}

TEST(ToLower, LeavesEveryOtherByteAlone) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const std::string lowered = to_lower(all);
    ASSERT_EQ(lowered.size(), all.size());
    for (int b = 0; b < 256; ++b) {
        const bool ascii_capital = b >= 'A' && b <= 'Z';
        const bool nordic_capital = b == 0xC5 || b == 0xC4 || b == 0xD6;
        const int expected = ascii_capital || nordic_capital ? b + 0x20 : b;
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
