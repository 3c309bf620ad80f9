// The settings file's encodings: UTF-8 with or without a byte-order mark,
// and a file in the legacy code page (Windows-1252 natively and on a
// Western system), read with every character kept and saved as UTF-8 whole.
#include "settings/cfg_base.h"

#include "basics/text_file.h"
#include "ini_lines.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct named_settings_t : cfg_base_t {
    explicit named_settings_t(std::string path) : cfg_base_t(std::move(path)) {
        add_list("TimerName", names, {});
    }
    std::vector<std::string> names;
};

class FileEncoding : public ::testing::Test {
  protected:
    temp_dir_t dir;
    std::string ini = dir.file("Clockmonger.ini");
};

const std::string tea = "Tee \xE2\x98\x95 f\xC3\xBCr Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC";

// The bytes an editor saves the UTF-8 text as when asked for "Unicode":
// UTF-16, little-endian, after its mark. Every character here is in the
// Basic Multilingual Plane.
std::string utf16_file_of(const std::string& utf8) {
    std::string utf16 = "\xFF\xFE";
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        char32_t unit = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        for (std::size_t i = 1; i < length; ++i) {
            unit = unit << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3F);
        }
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
        at += length;
    }
    return utf16;
}

TEST_F(FileEncoding, Utf8IsReadAndWrittenAsItsBytes) {
    write_file(ini, crlf_lines({"[Settings]", "TimerName1=" + tea}));
    named_settings_t settings(ini);
    settings.load();
    ASSERT_EQ(settings.names, std::vector<std::string>{tea});
    settings.names.push_back("\xC5\x81\xC3\xB3"
                             "d\xC5\xBA");
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(read_file(ini), crlf_lines({"[Settings]", "TimerName1=" + tea, "MainWindowHeight=300",
                                          "MainWindowWidth=500",
                                          "TimerName2=\xC5\x81\xC3\xB3"
                                          "d\xC5\xBA"}));
}

// The mark is no part of the first line: the section right after it is
// read, and the file keeps its mark when saved.
TEST_F(FileEncoding, AByteOrderMarkIsReadPastAndKept) {
    write_file(ini, "\xEF\xBB\xBF" + crlf_lines({"[Settings]", "TimerName1=" + tea,
                                                 "MainWindowHeight=300", "MainWindowWidth=500"}));
    named_settings_t settings(ini);
    settings.load();
    ASSERT_EQ(settings.names, std::vector<std::string>{tea});

    settings.names.push_back("Tea");
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(read_file(ini),
              "\xEF\xBB\xBF" +
                  crlf_lines({"[Settings]", "TimerName1=" + tea, "MainWindowHeight=300",
                              "MainWindowWidth=500", "TimerName2=Tea"}));
    settings.load();
    EXPECT_EQ(settings.names, (std::vector<std::string>{tea, "Tea"}));
}

// An earlier version's file, written in Windows-1252: read with every
// character, and saved as UTF-8 line by line, comments and unknown keys
// included, even by a save that changes no value.
TEST_F(FileEncoding, ALegacyFileIsReadInItsCodePageAndSavedAsUtf8Whole) {
    if (!program_works_in_utf8()) {
        GTEST_SKIP() << "the program works in the system's code page here";
    }
    if (utf8_from_legacy_code_page("\xE9") != "\xC3\xA9") {
        GTEST_SKIP() << "the system's legacy code page is not Windows-1252";
    }
    const std::string legacy = crlf_lines({"; K\xE4"
                                           "ffchen \x80 5",
                                           "[Settings]", "TimerName1=Caf\xE9", "Farbe=Gr\xFCn",
                                           "MainWindowHeight=300", "MainWindowWidth=500"});
    const std::string utf8 =
        crlf_lines({"; K\xC3\xA4"
                    "ffchen \xE2\x82\xAC 5",
                    "[Settings]", "TimerName1=Caf\xC3\xA9", "Farbe=Gr\xC3\xBCn",
                    "MainWindowHeight=300", "MainWindowWidth=500"});
    write_file(ini, legacy);
    named_settings_t settings(ini);
    settings.load();
    ASSERT_EQ(settings.names, std::vector<std::string>{"Caf\xC3\xA9"});
    // Loading writes nothing.
    EXPECT_EQ(read_file(ini), legacy);

    ASSERT_TRUE(settings.save());
    EXPECT_EQ(read_file(ini), utf8);

    // Now UTF-8, the file is edited as any other.
    settings.names.push_back(tea);
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(read_file(ini), utf8 + "TimerName2=" + tea + "\r\n");
}

// A file an editor saved as "Unicode" (UTF-16, little-endian, with its
// mark): read with every character, and saved as UTF-8 with the mark, every
// line of it, even by a save that changes no value.
TEST_F(FileEncoding, AUtf16FileIsReadAndSavedAsUtf8Whole) {
    if (!program_works_in_utf8()) {
        GTEST_SKIP() << "the program works in the system's code page here";
    }
    const std::string utf8 = crlf_lines({"; Zeitmesser", "[Settings]", "TimerName1=" + tea,
                                         "MainWindowHeight=300", "MainWindowWidth=500"});
    const std::string utf16 = utf16_file_of(utf8);
    write_file(ini, utf16);
    named_settings_t settings(ini);
    settings.load();
    ASSERT_EQ(settings.names, std::vector<std::string>{tea});
    EXPECT_EQ(read_file(ini), utf16) << "loading writes nothing";

    ASSERT_TRUE(settings.save());
    EXPECT_EQ(read_file(ini), "\xEF\xBB\xBF" + utf8);
    settings.load();
    EXPECT_EQ(settings.names, std::vector<std::string>{tea});
}

// A read of one key finds what the load finds, whatever the file's
// encoding: with a byte-order mark, the first line is the section's header
// and its first key is there, not absent.
TEST_F(FileEncoding, AReadOfOneKeyFindsWhatTheLoadFinds) {
    const std::string utf8 =
        crlf_lines({"[Settings]", "CheckForUpdatesAtStartup=false", "MainWindowWidth=640",
                    "TimerName1=" + tea, "TimerName2=cfg_base_t_DUMMY"});
    struct encoding_case {
        const char* what;
        std::string bytes;
        bool needs_utf8_program;
    };
    const encoding_case cases[] = {
        {"UTF-8", utf8, false},
        {"UTF-8 with its byte-order mark", "\xEF\xBB\xBF" + utf8, false},
        {"UTF-16 with its byte-order mark", utf16_file_of(utf8), true},
    };
    for (const encoding_case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needs_utf8_program && !program_works_in_utf8()) {
            continue;
        }
        write_file(ini, c.bytes);
        named_settings_t settings(ini);
        bool check_for_updates = true;
        settings.add_bool("CheckForUpdatesAtStartup", check_for_updates, true);
        settings.load();
        EXPECT_FALSE(check_for_updates);
        EXPECT_EQ(settings.main_window_width, 640);
        EXPECT_EQ(settings.names, std::vector<std::string>{tea});

        EXPECT_TRUE(settings.key_exists("Settings", "CheckForUpdatesAtStartup"));
        EXPECT_FALSE(read_bool("Settings", "CheckForUpdatesAtStartup", true, ini));
        EXPECT_EQ(read_string("Settings", "CheckForUpdatesAtStartup", "<absent>", ini), "false");
        EXPECT_EQ(read_int("Settings", "MainWindowWidth", 500, ini), 640);
        EXPECT_EQ(read_string("Settings", "TimerName1", "<absent>", ini), tea);
        EXPECT_FALSE(settings.key_exists("Settings", "TimerName2")) << "the absent marker";
        EXPECT_FALSE(settings.key_exists("Settings", "TimerName3"));
        EXPECT_EQ(read_file(ini), c.bytes) << "reading writes nothing";
    }
}

// A write of one key edits the section the reads find, right after the
// mark, and the file keeps its mark: a write that missed the section would
// add a second one, which no read looks at.
TEST_F(FileEncoding, AWriteOfOneKeyEditsTheSectionAfterTheMark) {
    const std::string mark = "\xEF\xBB\xBF";
    write_file(ini, mark + crlf_lines({"[Settings]", "MainWindowWidth=640", "TimerName1=Tea"}));
    write_int("Settings", "MainWindowWidth", 800, ini);
    write_string("Settings", "TimerName2", tea, ini);
    delete_key("Settings", "TimerName1", ini);
    EXPECT_EQ(read_file(ini),
              mark + crlf_lines({"[Settings]", "MainWindowWidth=800", "TimerName2=" + tea}));
    EXPECT_EQ(read_int("Settings", "MainWindowWidth", 0, ini), 800);
}

} // namespace
