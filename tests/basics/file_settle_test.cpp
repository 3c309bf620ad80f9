#include "basics/file_settle.h"

#include "basics/file_stamp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using verdict = file_settle_t::verdict_t;

file_stamp_t stamp(std::uint64_t size, std::uint64_t time) {
    return file_stamp_t{true, size, time};
}

const file_stamp_t read_at_start = stamp(100, 1);
const file_stamp_t edited = stamp(120, 2);
const file_stamp_t edited_again = stamp(130, 3);
const file_stamp_t missing{};

// One notification, then the quiet time passes with the file as `at_quiet`.
struct settle_case {
    const char* what;
    file_stamp_t at_notification;
    file_stamp_t at_quiet;
    bool busy;
    verdict expected;
};

TEST(FileSettle, DecidesOnceTheQuietTimeHasPassed) {
    const settle_case cases[] = {
        {"a hand edit that has settled", edited, edited, false, verdict::read},
        {"another file of the folder changed", read_at_start, read_at_start, false, verdict::keep},
        {"written again during the quiet time", edited, edited_again, false, verdict::wait},
        {"settled while a menu is open", edited, edited, true, verdict::wait},
        {"gone and still gone", missing, missing, false, verdict::keep},
        {"gone during the quiet time", edited, missing, false, verdict::wait},
    };
    for (const settle_case& c : cases) {
        SCOPED_TRACE(c.what);
        file_settle_t settle;
        settle.set_known(read_at_start);
        settle.notified(c.at_notification);
        EXPECT_EQ(settle.quiet_passed(c.at_quiet, c.busy), c.expected);
    }
}

TEST(FileSettle, AVersionIsReadOnceAndTheProgramsOwnWritesNever) {
    file_settle_t settle;
    settle.set_known(read_at_start);

    // Still being written: wait until it stays as it is.
    settle.notified(edited);
    EXPECT_EQ(settle.quiet_passed(edited_again, false), verdict::wait);
    EXPECT_EQ(settle.quiet_passed(edited_again, false), verdict::read);
    EXPECT_EQ(settle.known(), edited_again);
    // A further notification with nothing new (a neighbour file) reads
    // nothing again.
    settle.notified(edited_again);
    EXPECT_EQ(settle.quiet_passed(edited_again, false), verdict::keep);

    // The program saves: it tells the stamp after its write.
    const file_stamp_t saved = stamp(140, 4);
    settle.set_known(saved);
    settle.notified(saved);
    EXPECT_EQ(settle.quiet_passed(saved, false), verdict::keep);

    // Replaced by an editor: gone for a moment, then back with new content.
    settle.notified(missing);
    EXPECT_EQ(settle.quiet_passed(missing, false), verdict::keep);
    const file_stamp_t replaced = stamp(90, 5);
    settle.notified(replaced);
    EXPECT_EQ(settle.quiet_passed(replaced, false), verdict::read);
}

class FileStamp : public testing::Test {
  protected:
    void SetUp() override {
        std::random_device seed;
        folder = std::filesystem::temp_directory_path() /
                 ("clockmonger-stamp-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(folder);
        file = (folder / "Clockmonger.ini").string();
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void write(const std::string& bytes) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::filesystem::path folder;
    std::string file;
};

TEST_F(FileStamp, TellsEveryWriteApartEvenWithinOneSecondAndTheSameSize) {
    EXPECT_FALSE(file_stamp(file).exists);
    write("[Settings]\r\nTimerName1=Tea\r\n");
    const file_stamp_t first = file_stamp(file);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 28u);
    EXPECT_EQ(file_stamp(file), first);

    // Same size, at once: only the write time tells them apart. Wait for the
    // file system's clock to move on rather than assume its resolution.
    file_stamp_t second = first;
    for (int tries = 0; tries < 1000 && second == first; ++tries) {
        write("[Settings]\r\nTimerName1=Egg\r\n");
        second = file_stamp(file);
    }
    EXPECT_NE(second, first);
    EXPECT_EQ(second.size, first.size);

    // A folder is not the file.
    EXPECT_FALSE(file_stamp(folder.string()).exists);
}

} // namespace
