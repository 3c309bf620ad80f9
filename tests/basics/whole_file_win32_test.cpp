// What Windows adds to replacing a whole file: files another program holds
// open, and process ids that are given out again. On real files, with real
// processes.
#include "basics/whole_file.h"

#include "tests/support/poll_until.h"
#include "tests/support/temp_dir.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds time_limit{10};
constexpr std::chrono::milliseconds pause{5};

std::uint64_t ticks_of(const FILETIME& time) {
    return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// When the file system says the file was made.
std::uint64_t made_at(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA file{};
    ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &file);
    return ticks_of(file.ftCreationTime);
}

std::uint64_t system_time_now() {
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return ticks_of(now);
}

// A process of the system's command interpreter, started suspended (so it
// runs until ended) or run to its end.
class child_process_t {
  public:
    explicit child_process_t(bool suspended) {
        char command[] = "cmd.exe /c exit";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        started_ = ::CreateProcessA(nullptr, command, nullptr, nullptr, FALSE,
                                    suspended ? CREATE_SUSPENDED : 0, nullptr, nullptr, &startup,
                                    &info_) != FALSE;
        if (started_ && !suspended) {
            ::WaitForSingleObject(info_.hProcess, 10000);
        }
    }
    ~child_process_t() {
        if (started_) {
            ::TerminateProcess(info_.hProcess, 0);
            ::CloseHandle(info_.hThread);
            ::CloseHandle(info_.hProcess);
        }
    }
    child_process_t(const child_process_t&) = delete;
    child_process_t& operator=(const child_process_t&) = delete;

    bool started() const { return started_; }
    std::string id() const { return std::to_string(info_.dwProcessId); }
    // When the system says it started.
    std::uint64_t started_at() const {
        FILETIME started{}, ended{}, kernel{}, user{};
        ::GetProcessTimes(info_.hProcess, &started, &ended, &kernel, &user);
        return ticks_of(started);
    }

  private:
    PROCESS_INFORMATION info_{};
    bool started_ = false;
};

// A file held open as another program would hold it, with the given
// sharing.
HANDLE hold(const std::string& path, DWORD sharing) {
    return ::CreateFileA(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A program that keeps the file to itself makes the copy step fail after
// the copy's name is claimed: the claim is not left behind as an empty file.
TEST(WholeFileWin32, ACopyRefusedByAnExclusiveHolderLeavesNothing) {
    temp_dir_t dir;
    const std::string file = dir.file("state.txt");
    write_file(file, "old");
    const HANDLE holder = hold(file, 0);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    {
        whole_file_replacement_t replacement(file);
        EXPECT_FALSE(replacement.prepare(whole_file_replacement_t::start::from_file));
    }
    ::CloseHandle(holder);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"state.txt"});
    EXPECT_EQ(read_file(file), "old");
}

// The copy of a process that has ended goes. So does one named for a
// running process that started after the copy was made, since that process
// got the id of an ended one; the copy it makes itself stays.
TEST(WholeFileWin32, CopiesOfEndedMakersGoEvenWhenTheirIdIsInUseAgain) {
    temp_dir_t dir;
    const std::string file = dir.file("state.txt");
    write_file(file, "old");

    const child_process_t ended(false);
    ASSERT_TRUE(ended.started());
    write_file(dir.path() / ("state.txt.~" + ended.id() + "-1.tmp"), "killed");

    // Made before the process that now carries the id started, and given
    // that id's name once the process has it (a rename keeps when a file
    // was made).
    write_file(dir.file("made earlier"), "killed long ago");
    // The clocks tick coarsely: the process must start on a later tick than
    // the file was made on, and the live copy be made no earlier than that.
    const std::uint64_t made_earlier = made_at(dir.file("made earlier"));
    ASSERT_TRUE(poll_until([&] { return system_time_now() > made_earlier; }, time_limit, pause));
    const child_process_t reused(true);
    ASSERT_TRUE(reused.started());
    fs::rename(dir.file("made earlier"), dir.path() / ("state.txt.~" + reused.id() + "-1.tmp"));
    // Files made meanwhile elsewhere tell when the file system's clock has
    // reached the start; new names each time, as a name made again soon
    // after its removal may keep the old file's time.
    const temp_dir_t clock_probes;
    int probe = 0;
    ASSERT_TRUE(poll_until(
        [&] {
            const fs::path made_now = clock_probes.path() / std::to_string(++probe);
            write_file(made_now, "");
            return made_at(made_now) >= reused.started_at();
        },
        time_limit, pause));
    const std::string live_copy = "state.txt.~" + reused.id() + "-2.tmp";
    write_file(dir.path() / live_copy, "being written");

    ASSERT_TRUE(replace_whole_file(file, "new"));
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"state.txt", live_copy}));
    EXPECT_EQ(read_file(file), "new");
}

// A copy whose maker has ended but which another program still holds open
// cannot be deleted: the replacement goes ahead, and a later one removes the
// copy once it is let go.
TEST(WholeFileWin32, ACopyHeldOpenByAnotherProgramWaitsForALaterReplacement) {
    temp_dir_t dir;
    const std::string file = dir.file("state.txt");
    write_file(file, "old");
    const std::string copy = "state.txt.~2000000000-1.tmp";
    write_file(dir.path() / copy, "killed");
    const HANDLE holder = hold(dir.file(copy), FILE_SHARE_READ);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(replace_whole_file(file, "new"));
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"state.txt", copy}));
    ::CloseHandle(holder);
    EXPECT_TRUE(replace_whole_file(file, "newer"));
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"state.txt"});
    EXPECT_EQ(read_file(file), "newer");
}

} // namespace
