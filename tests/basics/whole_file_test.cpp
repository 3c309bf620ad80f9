// Small files read and replaced whole, on real files in a fresh folder.
#include "basics/whole_file.h"

#include "tests/support/failing_file_ops.h"
#include "tests/support/held_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// No process runs under this id on either system: Linux gives out ids up to
// 2^22, Windows far fewer than this.
constexpr const char* ended_maker = "2000000000";

TEST(WholeFile, ReplacesWholeAndLeavesNoTemporaryFileBehind) {
    temp_dir_t dir;
    const std::string file = dir.file("state.txt");
    write_file(file, "old contents that are longer than the new ones\n");
    const std::string bytes("new\r\nwith a NUL \0 inside", 24);
    ASSERT_TRUE(replace_whole_file(file, bytes));
    EXPECT_EQ(read_file(file), bytes);
    ASSERT_TRUE(replace_whole_file(file, ""));
    EXPECT_EQ(read_file(file), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Windows refuses to rename over a file that is open; a reader's short hold
// must not make the replacement fail.
TEST(WholeFile, AReaderHoldingTheFileForAMomentOnlyDelaysTheReplacement) {
    temp_dir_t dir;
    const std::string file = dir.file("state.txt");
    write_file(file, "old");
    {
        held_file_t reader(file, std::chrono::milliseconds(150));
        ASSERT_TRUE(reader.is_open());
        EXPECT_TRUE(replace_whole_file(file, "new"));
    }
    EXPECT_EQ(read_file(file), "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(WholeFile, AFolderThatIsNotThereFailsAndCreatesNothing) {
    temp_dir_t dir;
    EXPECT_FALSE(replace_whole_file(dir.file("gone") + "/state.txt", "x"));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(WholeFile, ReadsWhatIsThereAndRefusesTooMuch) {
    temp_dir_t dir;
    std::string text = "left over";
    EXPECT_EQ(read_whole_file(dir.file("none"), 100, text), whole_file_read::missing);
    EXPECT_EQ(text, "");

    write_file(dir.file("small"), "0123456789");
    EXPECT_EQ(read_whole_file(dir.file("small"), 10, text), whole_file_read::read);
    EXPECT_EQ(text, "0123456789");
    EXPECT_EQ(read_whole_file(dir.file("small"), 9, text), whole_file_read::too_large);
    EXPECT_EQ(text, "");
}

// Each step that fails leaves the old file as it was and no copy, whatever
// the step left on disk before it failed.
TEST(WholeFile, AFailingStepLeavesTheOldFileAndNoCopy) {
    temp_dir_t dir;
    const std::string file = dir.file("state.txt");
    for (const file_step step :
         {file_step::copy, file_step::write, file_step::flush, file_step::replace}) {
        SCOPED_TRACE(static_cast<int>(step));
        write_file(file, "old");
        {
            failing_file_ops_t failing(step);
            EXPECT_FALSE(replace_whole_file(file, "new"));
        }
        EXPECT_EQ(read_file(file), "old");
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"state.txt"});
    }
    failing_file_ops_t failing(file_step::read);
    std::string text = "left over";
    EXPECT_EQ(read_whole_file(file, 100, text), whole_file_read::unreadable);
    EXPECT_EQ(text, "");
}

// A copy of a folder fails after the copy's name is claimed: the claim goes
// too, instead of staying as an empty file.
TEST(WholeFile, ACopyThatFailsPartwayLeavesNothing) {
    temp_dir_t dir;
    fs::create_directory(dir.path() / "state.txt");
    whole_file_replacement_t replacement(dir.file("state.txt"));
    EXPECT_FALSE(replacement.prepare(whole_file_replacement_t::start::from_file));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"state.txt"});
}

// The copy is edited by someone else between prepare and commit, as the
// system's profile functions edit the settings' copy.
TEST(WholeFile, ACopyPreparedFromTheFileAndEditedElsewhereIsCommitted) {
    temp_dir_t dir;
    const std::string file = dir.file("state.txt");
    write_file(file, "first line\n");
    {
        whole_file_replacement_t replacement(file);
        ASSERT_TRUE(replacement.prepare(whole_file_replacement_t::start::from_file));
        EXPECT_EQ(read_file(replacement.copy()), "first line\n");
        write_file(replacement.copy(), read_file(replacement.copy()) + "second line\n");
        EXPECT_EQ(read_file(file), "first line\n") << "the file waits for the commit";
        ASSERT_TRUE(replacement.commit());
    }
    EXPECT_EQ(read_file(file), "first line\nsecond line\n");
    {
        whole_file_replacement_t dropped(file);
        ASSERT_TRUE(dropped.prepare(whole_file_replacement_t::start::from_file));
    }
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"state.txt"})
        << "an uncommitted copy goes with its replacement";
}

TEST(WholeFile, AReadOnlyFileIsRefusedAndLeftAsItIs) {
    temp_dir_t dir;
    const std::string file = dir.file("state.txt");
    write_file(file, "old");
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(replace_whole_file(file, "new"));
    EXPECT_EQ(read_file(file), "old");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"state.txt"});
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(replace_whole_file(file, "new"));
    EXPECT_EQ(read_file(file), "new");
}

// A replacement removes the copies killed replacements of the same file left
// (their maker no longer runs), and nothing else: not another file's, not a
// live writer's, not a name that only looks like a copy.
TEST(WholeFile, AReplacementRemovesOnlyTheCopiesKilledReplacementsOfTheFileLeft) {
    temp_dir_t dir;
    const std::string own = std::to_string(current_process_id());
    const std::string ended = ended_maker;
    const struct {
        std::string name;
        bool stays;
    } entries[] = {
        {"state.txt.~" + ended + "-1.tmp", false},    {"state.txt.~" + ended + "-77.tmp", false},
        {"state.txt.~" + own + "-999999.tmp", true},  {"other.txt.~" + ended + "-1.tmp", true},
        {"state.txt.~" + ended + "-1.tmp.bak", true}, {"state.txt.~" + ended + ".tmp", true},
        {"state.txt.~x" + ended + "-1.tmp", true},    {"state.txt." + ended + "-1.tmp", true},
        {"state.txt.~99999999999-1.tmp", true},       {"state.txt.~", true},
    };
    std::vector<std::string> expected{"state.txt"};
    for (const auto& entry : entries) {
        write_file(dir.path() / entry.name, "left over");
        if (entry.stays) {
            expected.push_back(entry.name);
        }
    }
    std::sort(expected.begin(), expected.end());
    ASSERT_TRUE(replace_whole_file(dir.file("state.txt"), "new"));
    EXPECT_EQ(names_in(dir.path()), expected);
    EXPECT_EQ(read_file(dir.file("state.txt")), "new");
}

TEST(WholeFile, AFileReachedThroughALinkIsReplacedWhereItLives) {
    temp_dir_t dir;
    fs::create_directory(dir.path() / "real");
    const fs::path real = dir.path() / "real" / "state.txt";
    write_file(real, "old");
    const fs::path link = dir.path() / "state.txt";
    std::error_code error;
    fs::create_symlink(real, link, error);
    if (error) {
        GTEST_SKIP() << "no links here: " << error.message();
    }
    ASSERT_TRUE(replace_whole_file(link.string(), "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_file(real), "new");
    EXPECT_EQ(names_in(dir.path() / "real"), std::vector<std::string>{"state.txt"});
}

} // namespace
