/*
 * Checks how settings members travel to and from the [Settings] section of an INI file.
 * sample_settings_t binds a flag and a list to key names, and the fixture gives a test its own
 * folder and a path in it. Load tests put exact bytes on disk, construct, change members and then
 * load, in that order, because construction sets the members to their defaults. Save tests go the
 * other way and compare the whole file byte for byte. List elements sit under numbered keys
 * counting from 1, so the first missing number ends a list in both directions.
 */
#include "settings/cfg_base.h"

#include "ini_lines.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace {

// A settings type with one setting of each kind, as a derived type would
// register them.
struct sample_settings_t : cfg_base_t {
    explicit sample_settings_t(std::string path) : cfg_base_t(std::move(path)) {
        // flag is already false when this body runs, so finding it true after construction proves
        // that registering applied the default.
        add_bool("Flag", flag, true);
        add_list("TimerName", names, {"default"});
    }
    bool flag = false;
    std::vector<std::string> names;
};

class CfgBase : public ::testing::Test {
  protected:
    temp_dir_t dir;
    // Members are initialised in declaration order, so dir must stay above ini, whose initialiser
    // calls it.
    std::string ini = dir.file("sample.ini");
};

TEST_F(CfgBase, ConstructionRegistersDefaultsAndTouchesNoFile) {
    const sample_settings_t settings(ini);
    EXPECT_TRUE(settings.flag);
    EXPECT_EQ(settings.names, std::vector<std::string>{"default"});
    EXPECT_EQ(settings.main_window_width, 500);
    EXPECT_EQ(settings.main_window_height, 300);
    EXPECT_EQ(settings.ini_path, ini);
    EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(CfgBase, RegisteringANameAgainReplacesTheMember) {
    sample_settings_t settings(ini);
    bool other = true;
    // Registering sets other to false, so it can be true at the end only if load wrote the file's
    // value to it.
    settings.add_bool("Flag", other, false);
    write_file(ini, crlf_lines({"[Settings]", "Flag=true"}));
    settings.load();
    EXPECT_TRUE(other);
    EXPECT_EQ(settings.bool_settings.size(), 1u);
}

struct list_load_case {
    const char* what;
    std::optional<std::string> file;
    std::vector<std::string> expected;
};

// Elements are read from index 1 until a key has no value, and what follows is ignored: with 1, 2
// and 4 present the list is {a, b} and d is never reached. An empty value still counts as an
// element, while a key without '=' or one holding the sentinel text ends the list.
TEST_F(CfgBase, LoadReadsAListUpToTheFirstMissingIndex) {
    const std::string long_text(600, 'x');
    const list_load_case cases[] = {
        {"no file", std::nullopt, {"kept"}},
        // The file says the list has no elements; only a missing file says
        // nothing.
        {"first key missing", crlf_lines({"[Settings]", "TimerName2=b", "TimerName3=c"}), {}},
        {"no Settings section", crlf_lines({"[Other]", "TimerName1=x"}), {}},
        {"a key without '=' is missing", crlf_lines({"[Settings]", "TimerName1"}), {}},
        {"the first of two entries counts",
         crlf_lines({"[Settings]", "TimerName1=a", "timername1=b", "TimerName2=\"q\""}),
         {"a", "q"}},
        {"gap at three",
         crlf_lines({"[Settings]", "TimerName1=a", "TimerName2=b", "TimerName4=d"}),
         {"a", "b"}},
        {"empty value is an element",
         crlf_lines({"[Settings]", "TimerName1=a", "TimerName2=", "TimerName3=c"}),
         {"a", "", "c"}},
        {"sentinel value ends the list",
         crlf_lines({"[Settings]", "TimerName1=a", "TimerName2=cfg_base_t_DUMMY", "TimerName3=c"}),
         {"a"}},
        {"names match without case",
         crlf_lines({"[settings]", "timername1=a", "TIMERNAME2=b"}),
         {"a", "b"}},
        {"only the Settings section counts",
         crlf_lines({"[Other]", "TimerName1=x", "TimerName2=y", "[Settings]", "TimerName1=a"}),
         {"a"}},
        {"a value over 511 bytes is read whole",
         crlf_lines({"[Settings]", "TimerName1=" + long_text, "TimerName2=short"}),
         {long_text, "short"}},
    };
    for (const list_load_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(ini);
        if (c.file) {
            write_file(ini, *c.file);
        }
        sample_settings_t settings(ini);
        // This differs from the registered {"default"}, so a list left alone can be told from one
        // reset to its default.
        settings.names = {"kept"};
        settings.load();
        EXPECT_EQ(settings.names, c.expected);
        EXPECT_EQ(std::filesystem::exists(ini), c.file.has_value()) << "load never writes";
    }
}

// After blanks and quotation marks are stripped, "1" and "true" in any letter case mean true.
// Other text that is present means false, the empty value and "2" included. An absent key leaves
// the member as it was.
TEST_F(CfgBase, LoadReadsBoolTextsByTheBoolRule) {
    struct bool_case {
        std::optional<std::string> line; // nothing: no Flag key at all
        // Where the key is present this is the opposite of expected, so the result cannot be a
        // value that load left untouched.
        bool current;
        bool expected;
    };
    const bool_case cases[] = {
        {"Flag=1", false, true},        {"Flag=  TRUE  ", false, true},
        {"Flag=\tTrue\t", false, true}, {"Flag=\"true\"", false, true},
        {"Flag=yes", true, false},      {"Flag=0", true, false},
        {"Flag=false", true, false},    {"Flag=", true, false},
        {"Flag=2", true, false},        {std::nullopt, true, true},
        {std::nullopt, false, false},
    };
    for (const bool_case& c : cases) {
        SCOPED_TRACE(c.line.value_or("<absent>"));
        write_file(ini, crlf_lines({"[Settings]", c.line.value_or("Other=1")}));
        sample_settings_t settings(ini);
        settings.flag = c.current;
        settings.load();
        EXPECT_EQ(settings.flag, c.expected);
    }
}

TEST_F(CfgBase, LoadReadsIntsAndKeepsAbsentOnes) {
    write_file(ini, crlf_lines({"[Settings]", "MainWindowWidth=-12"}));
    sample_settings_t settings(ini);
    // Neither the default 300 nor a value in the file, so 77 afterwards shows that an absent key
    // keeps the current value and does not bring back the default.
    settings.main_window_height = 77;
    settings.load();
    EXPECT_EQ(settings.main_window_width, -12);
    EXPECT_EQ(settings.main_window_height, 77);
}

struct save_case {
    const char* what;
    std::string before;
    std::vector<std::string> names;
    std::string after;
};

// Stale keys are deleted from the index after the last element up to the first missing one. Saving
// {a} over keys 1, 2, 4 and 5 removes 2, finds no 3 and stops, so 4 and 5 stay in the file, where
// load does not reach them either.
TEST_F(CfgBase, SaveWritesEveryKeyAndDeletesStaleListKeysUpToTheFirstGap) {
    // New keys are appended in this order, with list keys after them. Keys already in the section
    // are edited where they stand, so the order holds only for the missing ones.
    const std::string head =
        crlf_lines({"Flag=true", "MainWindowHeight=300", "MainWindowWidth=500"});
    const save_case cases[] = {
        {"from scratch",
         "",
         {"a", "b"},
         "[Settings]\r\n" + head + crlf_lines({"TimerName1=a", "TimerName2=b"})},
        {"stale keys deleted",
         "[Settings]\r\n" + head +
             crlf_lines(
                 {"TimerName1=1", "TimerName2=2", "TimerName3=3", "TimerName4=4", "TimerName5=5"}),
         {"a", "b", "c"},
         "[Settings]\r\n" + head + crlf_lines({"TimerName1=a", "TimerName2=b", "TimerName3=c"})},
        {"deletion stops at a gap",
         "[Settings]\r\n" + head +
             crlf_lines({"TimerName1=1", "TimerName2=2", "TimerName4=4", "TimerName5=5"}),
         {"a"},
         "[Settings]\r\n" + head + crlf_lines({"TimerName1=a", "TimerName4=4", "TimerName5=5"})},
        {"empty list",
         "[Settings]\r\n" + head + crlf_lines({"TimerName1=1", "TimerName2=2", "TimerName4=4"}),
         {},
         "[Settings]\r\n" + head + crlf_lines({"TimerName4=4"})},
        {"keys keep their places, new ones go to the end of the section",
         crlf_lines({"[Settings]", "TimerName1=old", "Unknown=kept", "MainWindowWidth=1", "[Next]",
                     "TimerName2=elsewhere"}),
         {"a", "b"},
         crlf_lines({"[Settings]", "TimerName1=a", "Unknown=kept", "MainWindowWidth=500",
                     "Flag=true", "MainWindowHeight=300", "TimerName2=b", "[Next]",
                     "TimerName2=elsewhere"})},
        {"another section first",
         crlf_lines({"[Next]", "x=y"}),
         {"a"},
         crlf_lines({"[Next]", "x=y", "[Settings]"}) + head + crlf_lines({"TimerName1=a"})},
    };
    for (const save_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(ini);
        // An empty text stands for no file at all, not for a file of zero length.
        if (!c.before.empty()) {
            write_file(ini, c.before);
        }
        sample_settings_t settings(ini);
        settings.names = c.names;
        // Nothing was loaded before this, so lines such as Unknown=kept survive only because save
        // works from what is on disk.
        settings.save();
        EXPECT_EQ(read_file(ini), c.after);
    }
}

TEST_F(CfgBase, AnEmptyListSavedAndLoadedAgainStaysEmpty) {
    sample_settings_t settings(ini);
    settings.names = {"a", "b"};
    settings.save();
    settings.names.clear();
    // This removes TimerName1 and TimerName2 but leaves the file in place. The load below then
    // finds a file without a first key and empties the list; with no file it would keep the text
    // set in memory.
    settings.save();
    settings.names = {"not in the file"};
    settings.load();
    EXPECT_TRUE(settings.names.empty());
}

TEST_F(CfgBase, LongValuesSurviveSaveAndLoadWhole) {
    for (const size_t length : {510u, 511u, 512u, 600u, 1023u, 5000u, 20000u}) {
        SCOPED_TRACE(length);
        std::filesystem::remove(ini);
        std::string text;
        for (size_t i = 0; i < length; ++i) {
            // The letters cycle with the position, so a piece lost or repeated inside a long value
            // shows up as a difference, which a run of one letter would hide.
            text.push_back(static_cast<char>('a' + i % 26));
        }
        sample_settings_t writer(ini);
        // The second element shows that reading goes on correctly after the long line.
        writer.names = {text, "after"};
        writer.save();
        sample_settings_t reader(ini);
        reader.load();
        ASSERT_EQ(reader.names.size(), 2u);
        EXPECT_EQ(reader.names[0].size(), length);
        EXPECT_TRUE(reader.names == writer.names);
        EXPECT_TRUE(read_string("Settings", "TimerName1", "", ini) == text);
    }
}

TEST_F(CfgBase, PrimitivesOnOneKey) {
    write_file(ini, crlf_lines({"[Settings]", "Empty=", "Text=  padded  "}));
    EXPECT_EQ(read_string("Settings", "Missing", "fallback", ini), "fallback");
    // A key with an empty value is present, so the fallback is not used; the bool read below
    // likewise gives false and not its fallback true.
    EXPECT_EQ(read_string("Settings", "Empty", "fallback", ini), "");
    EXPECT_EQ(read_string("Settings", "Text", "", ini), "padded");
    EXPECT_EQ(read_int("Settings", "Missing", -7, ini), -7);
    EXPECT_FALSE(read_bool("Settings", "Empty", true, ini));
    EXPECT_TRUE(read_bool("Settings", "Missing", true, ini));

    const sample_settings_t settings(ini);
    EXPECT_TRUE(settings.key_exists("Settings", "Empty"));
    EXPECT_TRUE(settings.key_exists("settings", "text"));
    EXPECT_FALSE(settings.key_exists("Settings", "Missing"));
    EXPECT_FALSE(settings.key_exists("Other", "Text"));

    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the lowest value
    // cannot be spelled as a negated literal.
    write_int("Settings", "Number", -2147483647 - 1, ini);
    EXPECT_EQ(read_int("Settings", "Number", 0, ini), -2147483647 - 1);
    write_bool("Settings", "Empty", false, ini);
    delete_key("Settings", "Text", ini);
    // Empty was changed in its place and Number was appended after Text, whose line then went.
    EXPECT_EQ(read_file(ini), crlf_lines({"[Settings]", "Empty=false", "Number=-2147483648"}));
}

} // namespace
