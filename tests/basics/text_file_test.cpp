#include "basics/text_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextFile, Utf8IsReadAsItIsAndTheMarkIsTakenOff) {
    const std::string tea = "name=Tee \xE2\x98\x95 f\xC3\xBCr Zo\xC3\xAB\r\n";
    const file_text_t plain = text_of_file(tea);
    EXPECT_EQ(plain.text, tea);
    EXPECT_FALSE(plain.byte_order_mark);
    EXPECT_FALSE(plain.from_legacy_code_page);
    EXPECT_EQ(file_bytes_of(plain.text, plain.byte_order_mark), tea);

    const file_text_t marked = text_of_file("\xEF\xBB\xBF" + tea);
    EXPECT_EQ(marked.text, tea);
    EXPECT_TRUE(marked.byte_order_mark);
    EXPECT_FALSE(marked.from_legacy_code_page);
    EXPECT_EQ(file_bytes_of(marked.text, marked.byte_order_mark), "\xEF\xBB\xBF" + tea);

    // A mark says UTF-8, whatever follows it.
    EXPECT_EQ(text_of_file("\xEF\xBB\xBF"
                           "Caf\xE9")
                  .text,
              "Caf\xE9");
    EXPECT_FALSE(text_of_file("").byte_order_mark);
}

// Natively the legacy code page is Windows-1252: every byte is a character,
// the five it leaves unassigned included.
TEST(TextFile, ALegacyFileIsReadInItsCodePageWithEveryCharacterKept) {
    if (!program_works_in_utf8()) {
        GTEST_SKIP() << "the program works in the system's code page here";
    }
    const file_text_t cafe = text_of_file("name=Caf\xE9 \x80 \xC5\xC4\xD6\r\n");
    EXPECT_TRUE(cafe.from_legacy_code_page);
    EXPECT_FALSE(cafe.byte_order_mark);
    EXPECT_EQ(cafe.text, "name=Caf\xC3\xA9 \xE2\x82\xAC \xC3\x85\xC3\x84\xC3\x96\r\n");
}

TEST(TextFile, Windows1252ReadsAsItsCharacters) {
    if (!program_works_in_utf8()) {
        GTEST_SKIP() << "the system's own code page is read by the system";
    }
    std::string all;
    for (int b = 0x80; b < 0x100; ++b) {
        all.push_back(static_cast<char>(b));
    }
    const std::string text = utf8_from_legacy_code_page(all);
    // Spot checks across the table: € ‚ ƒ, the unassigned 0x81 and 0x9D,
    // Ÿ, no-break space, é and ÿ.
    EXPECT_EQ(text.substr(0, 8), "\xE2\x82\xAC\xC2\x81\xE2\x80\x9A");
    EXPECT_NE(text.find("\xC2\x9D\xC5\xBE\xC5\xB8\xC2\xA0"), std::string::npos); // 9D 9E 9F A0
    EXPECT_NE(text.find("\xC3\xA9"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\xC3\xBF");
    EXPECT_EQ(utf8_from_legacy_code_page("plain ASCII"), "plain ASCII");
}

} // namespace
