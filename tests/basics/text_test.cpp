#include "basics/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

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

// The settings file's bool rule takes "1" and "true" only; the options the
// program writes as "yes" take that word too. Both trim as trim does.
TEST(YesOrNo, TheBoolRuleAndTheYesOptionsDifferOnlyOnYes) {
    const struct {
        const char* text;
        bool one_or_true;     // is_1_or_true
        bool yes_one_or_true; // is_yes_1_or_true
    } cases[] = {
        {"1", true, true},
        {"true", true, true},
        {"TRUE", true, true},
        {" \t True \r\n", true, true},
        {"yes", false, true},
        {"YES", false, true},
        {"\tYes\n", false, true},
        {"0", false, false},
        {"false", false, false},
        {"no", false, false},
        {"", false, false},
        {" ", false, false},
        {"2", false, false},
        {"01", false, false},
        {"y", false, false},
        {"yes!", false, false},
        {"t rue", false, false},
        {"\vtrue", false, false}, // a vertical tab is no blank trim strips
        {"\xA0yes", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(is_1_or_true(c.text), c.one_or_true);
        EXPECT_EQ(is_yes_1_or_true(c.text), c.yes_one_or_true);
    }
}

TEST(Text, BlanksAndDecimalDigitsAreExactlyTheirBytes) {
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        EXPECT_EQ(is_blank(c), b == ' ' || b == '\t') << "byte " << b;
        EXPECT_EQ(is_decimal_digit(c), b >= '0' && b <= '9') << "byte " << b;
    }
}

TEST(DecimalNumber, ReadsDigitsOnlyUpToTheLargest) {
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    const struct {
        const char* text;
        std::uint64_t largest;
        std::optional<std::uint64_t> allowed; // leading_zeros::allowed
        std::optional<std::uint64_t> refused; // leading_zeros::refused
    } cases[] = {
        {"0", 10, 0, std::nullopt},
        {"7", 10, 7, 7},
        {"10", 10, 10, 10},
        {"11", 10, std::nullopt, std::nullopt},
        {"007", 10, 7, std::nullopt},
        {"0000000000000000000000000000042", 42, 42, std::nullopt},
        {"65535", 65535, 65535, 65535},
        {"65536", 65535, std::nullopt, std::nullopt},
        {"0", 0, 0, std::nullopt},
        {"1", 0, std::nullopt, std::nullopt},
        {"18446744073709551615", most, most, most},
        {"18446744073709551616", most, std::nullopt, std::nullopt},
        {"99999999999999999999999", most, std::nullopt, std::nullopt},
        {"9223372036854775807", 9223372036854775807u, 9223372036854775807u, 9223372036854775807u},
        {"9223372036854775808", 9223372036854775807u, std::nullopt, std::nullopt},
        {"", 10, std::nullopt, std::nullopt},
        {"+1", 10, std::nullopt, std::nullopt},
        {"-1", 10, std::nullopt, std::nullopt},
        {" 1", 10, std::nullopt, std::nullopt},
        {"1 ", 10, std::nullopt, std::nullopt},
        {"1.0", 10, std::nullopt, std::nullopt},
        {"0x1", 10, std::nullopt, std::nullopt},
        {"1a", 100, std::nullopt, std::nullopt},
        {"\xB9", 10, std::nullopt, std::nullopt}, // superscript one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + " up to " +
                     std::to_string(c.largest));
        EXPECT_EQ(decimal_number(c.text, c.largest, leading_zeros::allowed), c.allowed);
        EXPECT_EQ(decimal_number(c.text, c.largest, leading_zeros::refused), c.refused);
    }
    // A zero byte is one byte more, not the end of the text.
    EXPECT_EQ(decimal_number(std::string_view("12\0"
                                              "3",
                                              4),
                             10000, leading_zeros::allowed),
              std::nullopt);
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
