// The running timers' file held by another program while the real program
// starts (a virus scanner, a backup tool): the timers it holds are neither
// emptied nor written over in that run, and the next start brings them back.
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

using e2e::no_update_check;
using e2e::running_app;

TEST(RunningTimers, AFileHeldByAnotherProgramAtStartIsNeitherEmptiedNorOverwritten) {
    running_app run(no_update_check + e2e::stored_timer(1, "Tea", "4m30s", "Tea is ready") +
                    e2e::stored_timer(2, "Egg", "6m", "Egg is boiled"));
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(run.quit());

    const std::string path = run.dir.file("Clockmonger.running");
    const std::int64_t due = static_cast<std::int64_t>(std::time(nullptr)) + 3600;
    const std::string held = "Clockmonger running timers 1\n"
                             "[timer]\nname=Tea\ntime=4m30s\nmessage=Tea is ready\n"
                             "program=\nstored=yes\ndue=" +
                             std::to_string(due) + "\n[end]\n";
    write_file(path, held);
    // Held as a scanner may hold it: no one else may read it meanwhile.
    HANDLE holder = ::CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const ::testing::AssertionResult started = run.restart();
    ::CloseHandle(holder);
    ASSERT_TRUE(started);

    // Egg, the second timer of the Timers submenu, starts: a change to the
    // running timers, which must not be written over the held ones.
    ASSERT_TRUE(run.toggle_timer_item(1));
    EXPECT_TRUE(e2e::stays_true([&] { return read_file(path) == held; }, 2000));
    ASSERT_TRUE(run.quit());
    EXPECT_EQ(read_file(path), held);

    // Read again at the next start: Tea comes back, still due when it was.
    ASSERT_TRUE(run.restart());
    EXPECT_TRUE(e2e::stays_true([&] { return read_file(path) == held; }, 1000));
    ASSERT_TRUE(run.toggle_timer_item(1));
    ASSERT_TRUE(
        e2e::wait_until([&] { return read_file(path).find("name=Egg\n") != std::string::npos; }));
    EXPECT_NE(read_file(path).find("name=Tea\n"), std::string::npos);
    EXPECT_NE(read_file(path).find("due=" + std::to_string(due) + "\n"), std::string::npos);
    ASSERT_TRUE(run.quit());
}

} // namespace
