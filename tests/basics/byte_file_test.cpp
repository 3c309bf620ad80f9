// Whole files through the C library, and what a path names, on real files.
#include "basics/byte_file.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes, reads, measures and removes real files in a temporary folder, and checks that contents
// survive unchanged and that failures show in the return value. Each test has its own folder, so
// neither depends on the other.
TEST(ByteFile, WritesAndReadsEveryByteBack) {
    temp_dir_t dir;
    const std::string file = dir.file("bytes.bin");
    std::string bytes(200'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // 7 and 256 share no factor, so each run of 256 bytes holds every value once, including
        // zero and the line ends that a text-mode file would alter.
        bytes[i] = static_cast<char>(i * 7 % 256);
    }
    ASSERT_TRUE(write_byte_file(file, bytes));
    std::string back = "left over";
    ASSERT_TRUE(read_byte_file(file, back));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(byte_file_size(file), static_cast<long long>(bytes.size()));

    // Rewriting truncates: no tail of the longer file stays behind.
    ASSERT_TRUE(write_byte_file(file, "short"));
    ASSERT_TRUE(read_byte_file(file, back));
    EXPECT_EQ(back, "short");
}

TEST(ByteFile, TellsWhatAPathNamesAndFailsCleanly) {
    temp_dir_t dir;
    const std::string file = dir.file("a.txt");
    write_file(file, "x");
    const std::string missing = dir.file("none.txt");
    // The parent folder is never created, so writing here has to fail.
    const std::string in_missing_folder = dir.file("none") + "/a.txt";

    EXPECT_EQ(kind_of_path(file), path_kind::file);
    EXPECT_EQ(kind_of_path(dir.path().string()), path_kind::folder);
    EXPECT_EQ(kind_of_path(missing), path_kind::missing);
    EXPECT_EQ(kind_of_path(in_missing_folder), path_kind::missing);

    // Starts filled to show that a failed read empties the caller's string.
    std::string text = "kept?";
    EXPECT_FALSE(read_byte_file(missing, text));
    EXPECT_EQ(text, "");
    EXPECT_EQ(byte_file_size(missing), -1);
    EXPECT_EQ(byte_file_size(dir.path().string()), -1) << "a folder has no byte length";
    EXPECT_FALSE(write_byte_file(in_missing_folder, "x"));
    EXPECT_FALSE(remove_byte_file(missing));
    EXPECT_TRUE(remove_byte_file(file));
    EXPECT_EQ(kind_of_path(file), path_kind::missing);
}

} // namespace
