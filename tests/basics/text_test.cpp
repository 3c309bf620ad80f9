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

} // namespace
