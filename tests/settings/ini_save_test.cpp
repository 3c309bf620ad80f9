// A save as one replacement of the whole file, what a load and a save read
// and write, and how the settings tell an outside change from their own.
// Runs natively and under Wine (the system's profile functions).
#include "basics/text.h"
#include "settings/cfg_base.h"
#include "settings/ini_text.h"
#include "settings/profile.h"

#include "failing_save_step.h"
#include "ini_lines.h"
#include "tests/support/held_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>
#include <utility>

namespace {

struct sample_settings_t : cfg_base_t {
    explicit sample_settings_t(std::string path) : cfg_base_t(std::move(path)) {
        add_bool("Flag", flag, true);
        add_list("TimerName", names, {});
        add_list("TimerTime", times, {});
    }
    bool flag = false;
    std::vector<std::string> names;
    std::vector<std::string> times;
};

// The lines with blanks around them and around '=' trimmed, blank lines
// dropped, every line ended by LF.
std::string layout_free(const std::string& text) {
    const auto trimmed = [](std::string_view part) {
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) {
            part.remove_prefix(1);
        }
        while (!part.empty() &&
               (part.back() == ' ' || part.back() == '\t' || part.back() == '\r')) {
            part.remove_suffix(1);
        }
        return std::string(part);
    };
    std::string result;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        end = end == std::string::npos ? text.size() : end;
        std::string line = trimmed(std::string_view(text).substr(begin, end - begin));
        const size_t equals = line.find('=');
        if (equals != std::string::npos && line.front() != ';') {
            line = trimmed(std::string_view(line).substr(0, equals)) + "=" +
                   trimmed(std::string_view(line).substr(equals + 1));
        }
        if (!line.empty()) {
            result += line + "\n";
        }
        begin = end + 1;
    }
    return result;
}

class IniSave : public ::testing::Test {
  protected:
    temp_dir_t dir;
    std::string ini = dir.file("sample.ini");

    // Every entry of the folder but the file itself: a save leaves no copy.
    std::vector<std::string> strays() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            if (entry.path().filename() != "sample.ini") {
                found.push_back(entry.path().filename().string());
            }
        }
        return found;
    }
};

TEST_F(IniSave, ChangedOnDiskTellsOutsideChangesFromOwnWrites) {
    sample_settings_t settings(ini);
    EXPECT_TRUE(settings.changed_on_disk()) << "never read";
    settings.load();
    EXPECT_FALSE(settings.changed_on_disk()) << "a missing file, still missing";

    settings.names = {"Tea"};
    ASSERT_TRUE(settings.save());
    EXPECT_FALSE(settings.changed_on_disk()) << "its own write";

    const std::string saved = read_file(ini);
    write_file(ini, saved + "TimerName2=Eggs\r\n");
    EXPECT_TRUE(settings.changed_on_disk()) << "a hand edit";
    settings.load();
    EXPECT_FALSE(settings.changed_on_disk());

    // The same bytes written again are no change; one byte less is.
    write_file(ini, read_file(ini));
    EXPECT_FALSE(settings.changed_on_disk());
    const std::string text = read_file(ini);
    write_file(ini, text.substr(0, text.size() - 1));
    EXPECT_TRUE(settings.changed_on_disk());
    settings.load();
    std::filesystem::remove(ini);
    EXPECT_TRUE(settings.changed_on_disk()) << "deleted";
}

TEST_F(IniSave, ASaveWritesOnlyTheKeysWhoseValueChanged) {
    // A hand-kept file: its comments, quotation marks, blanks and line ends
    // survive a save that changes nothing, and one that changes one key.
    const std::string hand_kept = "; my timers\n"
                                  "[Settings]\n"
                                  "Flag = true\n"
                                  "MainWindowWidth=500\n"
                                  "\n"
                                  "mainwindowheight = '300'\n"
                                  "TimerName1 = \"Tea\"\n"
                                  "timername2=Eggs\n"
                                  "TimerTime1=3m\n"
                                  "TimerTime2=6m\n";
    write_file(ini, hand_kept);
    sample_settings_t settings(ini);
    settings.load();
    EXPECT_EQ(settings.names, (std::vector<std::string>{"Tea", "Eggs"}));
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(read_file(ini), hand_kept);

    // The system's profile functions (Wine's) put a file they change into
    // their own layout: blanks around '=' and blank lines go. The keys, their
    // order and their values, quotation marks included, stay.
    settings.times[1] = "7m";
    ASSERT_TRUE(settings.save());
    std::string expected = hand_kept;
    expected.replace(expected.find("TimerTime2=6m"), 13, "TimerTime2=7m");
    EXPECT_EQ(layout_free(read_file(ini)), layout_free(expected));
    EXPECT_TRUE(strays().empty());
}

// A save of thousands of keys at once (the file deleted while the program
// ran, or a first save) keeps every value and what the file held besides.
TEST_F(IniSave, ASaveOfManyKeysKeepsEveryValueAndTheRestOfTheFile) {
    for (const int count : {3, 2000}) {
        SCOPED_TRACE(count);
        write_file(ini, "; kept\r\n[Other]\r\nx=1\r\n[Settings]\r\nTimerName1=old\r\n");
        sample_settings_t settings(ini);
        settings.load();
        for (int i = 0; i < count; ++i) {
            settings.names.push_back("timer " + std::to_string(i));
            settings.times.push_back(std::to_string(i) + "s");
        }
        ASSERT_TRUE(settings.save());
        EXPECT_FALSE(settings.changed_on_disk());
        sample_settings_t reread(ini);
        reread.load();
        EXPECT_EQ(reread.names, settings.names);
        EXPECT_EQ(reread.times, settings.times);
        const std::string text = read_file(ini);
        EXPECT_EQ(text.rfind("; kept\r\n[Other]\r\nx=1\r\n[Settings]\r\nTimerName1=old\r\n", 0),
                  0u);
        EXPECT_TRUE(strays().empty());
    }
}

TEST_F(IniSave, AFailingStepLeavesTheOldFileWholeAndNoCopyBehind) {
    const std::string before = crlf_lines({"[Settings]", "Flag=true", "TimerName1=Tea",
                                           "TimerName2=Eggs", "TimerTime1=3m", "TimerTime2=6m"});
    for (const file_step step : {file_step::read, file_step::copy, file_step::write,
                                 file_step::flush, file_step::replace}) {
        SCOPED_TRACE(static_cast<int>(step));
        write_file(ini, before);
        sample_settings_t settings(ini);
        settings.load();
        settings.names = {"Bread"};
        settings.times = {"40m"};
        {
            failing_save_step_t fault(step);
            EXPECT_FALSE(settings.save());
        }
        EXPECT_EQ(read_file(ini), before);
        EXPECT_TRUE(strays().empty());
        EXPECT_EQ(settings.failed_save_path(), std::filesystem::absolute(ini).string());
        EXPECT_EQ(settings.names, std::vector<std::string>{"Bread"}) << "kept in memory";
        EXPECT_FALSE(settings.changed_on_disk());

        // The next save tries again.
        ASSERT_TRUE(settings.save());
        EXPECT_TRUE(settings.failed_save_path().empty());
        EXPECT_EQ(read_file(ini),
                  crlf_lines({"[Settings]", "Flag=true", "TimerName1=Bread", "TimerTime1=40m",
                              "MainWindowHeight=300", "MainWindowWidth=500"}));
    }
}

// Another program reading the file as it is saved (Windows refuses to
// replace a file that is open) only delays the save; failing it would tell
// the user of a fault that is gone a moment later.
TEST_F(IniSave, AReaderHoldingTheFileForAMomentOnlyDelaysTheSave) {
    write_file(ini, crlf_lines({"[Settings]", "Flag=true", "TimerName1=Tea", "TimerTime1=3m"}));
    sample_settings_t settings(ini);
    settings.load();
    settings.names.push_back("Pasta");
    settings.times.push_back("9m");
    {
        held_file_t reader(ini, std::chrono::milliseconds(150));
        ASSERT_TRUE(reader.is_open());
        EXPECT_TRUE(settings.save());
    }
    EXPECT_TRUE(settings.failed_save_path().empty());
    EXPECT_FALSE(settings.changed_on_disk());
    sample_settings_t reread(ini);
    reread.load();
    EXPECT_EQ(reread.names, (std::vector<std::string>{"Tea", "Pasta"}));
    EXPECT_TRUE(strays().empty());
}

TEST_F(IniSave, AReadOnlyFileStaysAsItIs) {
    const std::string before = crlf_lines({"[Settings]", "Flag=true", "MainWindowHeight=300",
                                           "MainWindowWidth=500", "TimerName1=Tea"});
    write_file(ini, before);
    namespace fs = std::filesystem;
    fs::permissions(ini, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    sample_settings_t settings(ini);
    settings.load();
    EXPECT_TRUE(settings.save()) << "nothing to change: nothing to refuse";
    settings.names.push_back("Eggs");
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(read_file(ini), before);
    EXPECT_TRUE(strays().empty());
    EXPECT_EQ(fs::status(ini).permissions() & fs::perms::owner_write, fs::perms::none);
    fs::permissions(ini, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(settings.save());
    EXPECT_NE(read_file(ini).find("TimerName2=Eggs"), std::string::npos);
}

// Passes every call on to the platform's profile and counts the reads.
struct counting_profile_t final : profile_t {
    counting_profile_t() { set_profile(this); }
    ~counting_profile_t() override { set_profile(nullptr); }
    file_read_t read_file(const std::string& path) override {
        ++reads;
        return platform_profile().read_file(path);
    }
    bool write_string(const char* section, const char* key, const char* value,
                      const char* path) override {
        return platform_profile().write_string(section, key, value, path);
    }
    int reads = 0;
};

TEST_F(IniSave, OneLoadReadsTheFileABoundedNumberOfTimesWhateverItHolds) {
    for (const int count : {0, 10, 1000}) {
        SCOPED_TRACE(count);
        std::string text = "[Settings]\r\nFlag=false\r\n";
        for (int i = 1; i <= count; ++i) {
            text += "TimerName" + std::to_string(i) + "=timer " + std::to_string(i) + "\r\n";
            text += "TimerTime" + std::to_string(i) + "=" + std::to_string(i) + "m\r\n";
        }
        write_file(ini, text);
        sample_settings_t settings(ini);
        counting_profile_t counter;
        settings.load();
        // The bytes, once: they tell later changes, and the values are read
        // from them.
        EXPECT_EQ(counter.reads, 1);
        ASSERT_EQ(settings.names.size(), static_cast<size_t>(count));
        if (count > 0) {
            EXPECT_EQ(settings.times.back(), std::to_string(count) + "m");
        }
        EXPECT_FALSE(settings.flag);
    }
}

// The one-pass edit agrees with editing one key after another.
TEST(IniText, WithValuesAtOnceIsWithValuesForEachChangeInTurn) {
    using ini_text::key_change;
    const struct {
        const char* what;
        std::string text;
        std::vector<key_change> changes;
    } cases[] = {
        {"no file", "", {{"a", "1"}, {"b", std::nullopt}, {"c", "3"}}},
        {"no section", "[Other]\r\nx=1", {{"a", "1"}, {"b", "2"}}},
        {"change, remove, add",
         "[S]\r\na=1\r\nb=2\r\nc=3\r\n[T]\r\na=9\r\n",
         {{"A", "one"}, {"c", std::nullopt}, {"d", "4"}, {"e", "5"}}},
        {"LF ends and no final line end", "[S]\na=1\nb=2", {{"b", "two"}, {"z", "26"}}},
        {"the last line removed", "[S]\r\na=1\r\nb=2\r\n", {{"b", std::nullopt}, {"c", "3"}}},
        {"first of two entries", "[S]\r\nk=1\r\nK=2\r\n", {{"k", "x"}}},
        {"removing what is not there", "[S]\r\na=1\r\n", {{"q", std::nullopt}}},
        {"a key without '='", "[S]\r\nbare\r\n", {{"bare", "now"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string one_by_one = c.text;
        for (const key_change& change : c.changes) {
            one_by_one = ini_text::with_values(one_by_one, "S", {change});
        }
        EXPECT_EQ(ini_text::with_values(c.text, "S", c.changes), one_by_one);
    }
}

// The one-pass read of a section finds each key as a read of that key on
// its own does (the system's, held to ours by the differential test).
TEST(IniText, SectionValuesAreWhatAReadOfEachKeyFinds) {
    const std::string text = "[S]\n"
                             "  Spaced  =  some value  \n"
                             "Quoted=\" inner \"\n"
                             "NoEquals\n"
                             "noequals=hidden\n"
                             "Empty=\n"
                             ";Commented=1\n"
                             "Dup=first\n"
                             "dup=second\n"
                             "Later=1\n"
                             "later\n"
                             "[Other]\n"
                             "Elsewhere=1\n"
                             "[s]\n"
                             "Second=in the second section of the name\n";
    const section_values_t values = ini_text::section_values(text, "s").value();
    const struct {
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"Spaced", "some value"},
        {"Quoted", " inner "},
        {"NoEquals", std::nullopt},
        {"Empty", ""},
        {";Commented", "1"},
        {"Dup", "first"},
        {"Later", "1"},
        {"Elsewhere", std::nullopt},
        {"Second", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::optional<std::string_view> found = values.find(to_lower(c.key));
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.value);
    }
    EXPECT_EQ(values.size(), 6u) << "one entry per name that has a value";
    EXPECT_FALSE(ini_text::section_values(text, "Missing").has_value());
}

// The index stays right past many growths, and a name's first value holds.
TEST(IniText, SectionValuesHoldThousandsOfKeys) {
    std::string text = "[S]\r\n";
    for (int i = 1; i <= 5000; ++i) {
        text += "Key" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
    }
    text += "KEY17=later\r\n";
    const section_values_t values = ini_text::section_values(text, "S").value();
    ASSERT_EQ(values.size(), 5000u);
    for (int i = 1; i <= 5000; ++i) {
        ASSERT_EQ(values.find("key" + std::to_string(i)), "value " + std::to_string(i));
    }
    EXPECT_FALSE(values.find("key5001").has_value());
    EXPECT_FALSE(values.find("Key1").has_value()) << "looked up by the lowered name";
    const section_values_t copy = values;
    EXPECT_EQ(copy.find("key4999"), "value 4999");
    std::size_t seen = 0;
    for (const auto& [name, value] : copy) {
        ++seen;
        ASSERT_EQ(name, "key" + std::to_string(seen));
    }
    EXPECT_EQ(seen, 5000u);
}

} // namespace
