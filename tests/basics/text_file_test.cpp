#include "basics/text_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// What an editor saves as "Unicode": UTF-16 after its mark, either byte
// order, read as UTF-8 and written back as UTF-8 with the mark.
TEST(TextFile, Utf16WithItsMarkIsReadAsUtf8) {
    if (!program_works_in_utf8()) {
        GTEST_SKIP() << "the program works in the system's code page here";
    }
    // "T=Tee ☕ 😀" and its UTF-16 code units.
    const std::string utf8 = "T=Tee \xE2\x98\x95 \xF0\x9F\x98\x80\r\n";
    const std::vector<char16_t> units = {u'T',   u'=', u'T',   u'e',   u'e',  u' ',
                                         0x2615, u' ', 0xD83D, 0xDE00, u'\r', u'\n'};
    const auto utf16 = [&units](bool little_endian) {
        std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
        for (const char16_t unit : units) {
            const char low = static_cast<char>(unit & 0xFF);
            const char high = static_cast<char>(unit >> 8);
            bytes += little_endian ? std::string{low, high} : std::string{high, low};
        }
        return bytes;
    };
    for (const bool little_endian : {true, false}) {
        SCOPED_TRACE(little_endian ? "little-endian" : "big-endian");
        const file_text_t file = text_of_file(utf16(little_endian));
        EXPECT_EQ(file.text, utf8);
        EXPECT_TRUE(file.from_utf16);
        EXPECT_TRUE(file.byte_order_mark);
        EXPECT_TRUE(file.rewritten_whole());
        EXPECT_EQ(file_bytes_of(file.text, file.byte_order_mark), "\xEF\xBB\xBF" + utf8);
    }

    const struct {
        const char* what;
        std::string bytes; // little-endian, after the mark
        std::string text;
    } damaged[] = {
        {"a high surrogate without its low one", std::string("\x3D\xD8\x41\x00", 4),
         "\xEF\xBF\xBD"
         "A"},
        {"a low surrogate alone", std::string("\x00\xDE\x41\x00", 4),
         "\xEF\xBF\xBD"
         "A"},
        {"a high surrogate last", std::string("\x41\x00\x3D\xD8", 4), "A\xEF\xBF\xBD"},
        {"an odd last byte", std::string("\x41\x00\x42", 3), "A\xEF\xBF\xBD"},
        {"nothing after the mark", "", ""},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8_from_utf16(c.bytes, true), c.text);
    }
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
