// Small files read and replaced whole, on real files in a fresh folder.
#include "basics/whole_file.h"

#include "tests/support/held_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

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

} // namespace
