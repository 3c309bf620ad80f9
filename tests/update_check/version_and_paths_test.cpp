/*
 * Checks the two ways a version number is read from text, and the path helpers that complete a
 * temp directory and quote a parameter. The longer tests run a table of inputs and expected
 * results, with the input in the failure message to tell the cases apart.
 */
#include "update/update_check_paths.h"
#include "update/version_number.h"

#include <gtest/gtest.h>

#include <string>

TEST(VersionNumber, RunsTheDigitsOfAVersionTextTogether) {
    const struct {
        const char* text;
        // The overflowing case expects the value modulo 2^32: 99999999999999999999 leaves
        // 1661992959, which still fits a signed 32-bit number.
        std::int32_t number;
    } cases[] = {
        {"v1.15", 115},
        {"v2.0", 20},
        {"v1.16", 116},
        {"release", 0},
        {"", 0},
        {"10", 10},
        {"a1b2c3", 123},
        // Far more digits than fit: wraps, never traps.
        {"99999999999999999999", static_cast<std::int32_t>(1661992959u)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(version_number(c.text), c.number) << c.text;
    }
}

TEST(VersionNumber, VersionFileIsReadLikeAFormattedExtraction) {
    // Unlike version_number, this reading stops at the first character that is not part of the
    // number, so "v116" gives 0 and "116abc" gives 116. A value outside the 32-bit range gives 0
    // instead of wrapping.
    const struct {
        const char* body;
        std::int32_t number;
    } cases[] = {
        {"116", 116},
        {" 116 released", 116},
        {"\n\t116\r\n", 116},
        {"115", 115},
        {"-3", -3},
        {"+117", 117},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"v116", 0},
        {"116abc", 116},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leading_version_number(c.body), c.number) << '"' << c.body << '"';
    }
}

TEST(UpdatePaths, TempDirectoryGetsOneTrailingSeparatorAndTooLongCountsAsEmpty) {
    // The two lengths sit on either side of the limit: one below the buffer size is accepted, the
    // buffer size itself gives an empty directory.
    const std::string longest(update_path_buffer_size - 1, 'x');
    const std::string too_long(update_path_buffer_size, 'x');
    const struct {
        const char* value;
        std::string directory;
    } cases[] = {
        {"D:\\Temp", "D:\\Temp\\"},
        {"D:\\Temp\\", "D:\\Temp\\"},
        {"C:\\My Temp", "C:\\My Temp\\"},
        {"", ""},
        {nullptr, ""},
        {longest.c_str(), longest + "\\"},
        {too_long.c_str(), ""},
    };
    for (const auto& c : cases) {
        // The null case needs its own text, as a null pointer must not be streamed as a string.
        EXPECT_EQ(temp_directory_from(c.value, '\\'), c.directory)
            << (c.value ? c.value : "(unset)");
    }
    EXPECT_EQ(temp_directory_from("/tmp", '/'), "/tmp/");
    EXPECT_EQ(temp_directory_from("/tmp/", '/'), "/tmp/");
}

TEST(UpdatePaths, ParameterIsQuotedOnlyWhenItHasABlank) {
    EXPECT_EQ(quote_if_blank("D:\\My Tools\\Clockmonger.exe"), "\"D:\\My Tools\\Clockmonger.exe\"");
    EXPECT_EQ(quote_if_blank("D:\\Tools\\Clockmonger.exe"), "D:\\Tools\\Clockmonger.exe");
    EXPECT_EQ(quote_if_blank(""), "");
}
