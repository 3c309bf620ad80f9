// The warning before a timer runs out, with the real program: its balloon
// comes that long before the timer's box, from a platform timer of its own.
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

TEST(Warning, ABalloonComesThatLongBeforeTheTimersBox) {
    // Brought back from the last run, so no start balloon comes first: the
    // only balloon is the warning's, 8 seconds before the end.
    const std::int64_t due = static_cast<std::int64_t>(std::time(nullptr)) + 18;
    temp_dir_t dir;
    write_file(dir.file("Clockmonger.ini"),
               e2e::no_update_check +
                   "TimerName1=Tea\r\nTimerTime1=20s\r\nTimerMsg1=Tea is ready\r\n"
                   "TimerProgram1=\r\nTimerWarn1=8s\r\n");
    write_file(dir.file("Clockmonger.running"),
               "Clockmonger running timers 1\n"
               "[timer]\nname=Tea\ntime=20s\nmessage=Tea is ready\n"
               "program=\nstored=yes\ndue=" +
                   std::to_string(due) + "\n[end]\n");
    e2e::program app(e2e::clockmonger_exe(), dir.path().string());
    ASSERT_TRUE(app.started());

    const auto box_shown = [&] {
        return app.wait_for_window("#32770", "Clockmonger - Tea", true, 0) != nullptr;
    };
    ASSERT_TRUE(e2e::wait_until(e2e::balloon_shown, 25000)) << "no warning";
    EXPECT_FALSE(box_shown()) << "the warning came with the box, not before it";
    EXPECT_LE(static_cast<std::int64_t>(std::time(nullptr)), due - 3) << "the warning came late";

    HWND box = app.wait_for_window("#32770", "Clockmonger - Tea", true);
    ASSERT_NE(box, nullptr) << "the timer did not fire after its warning";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    app.post_quit();
    ASSERT_TRUE(app.wait_for_exit());
}

} // namespace
