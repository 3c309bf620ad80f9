// Pausing from the tray menu and repeating timers, with the real program: a
// paused timer keeps what it had left through its due time, a kill and a
// restart, and fires once resumed and that has run; a repeating timer fires
// again while its first box is still open.
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using e2e::no_update_check;
using e2e::running_app;

const char* const tea_box = "Clockmonger - Tea";

// Up from no selection: Exit, Stopwatch, New timer, Timers; Right opens the submenu on
// its first item, and Up from there wraps round to its last, the pause or
// resume item of the one timer running.
::testing::AssertionResult pause_or_resume_only_timer(running_app& run) {
    return run.use_menu({VK_UP, VK_UP, VK_UP, VK_UP, VK_RIGHT, VK_UP, VK_RETURN});
}

// The value of the paused key of the one timer in the running timers' file,
// as written; empty when it is not there.
std::string paused_value(const running_app& run) {
    const std::string text = read_file(run.dir.file("Clockmonger.running"));
    const std::size_t at = text.find("\npaused=");
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t from = at + 8;
    return text.substr(from, text.find('\n', from) - from);
}

TEST(PauseAndRepeat, APausedTimerOutlivesItsDueTimeAKillAndARestartAndFiresAfterResume) {
    running_app run(no_update_check + e2e::stored_timer(1, "Tea", "10s", "Tea is ready"));
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(run.toggle_timer_item(0));
    ASSERT_TRUE(pause_or_resume_only_timer(run));
    std::string kept;
    ASSERT_TRUE(e2e::wait_until([&] { return !(kept = paused_value(run)).empty(); }))
        << read_file(run.dir.file("Clockmonger.running"));
    const std::int64_t kept_ms = std::stoll(kept);
    EXPECT_GT(kept_ms, 0);
    EXPECT_LE(kept_ms, 10000);

    // Longer than its whole duration: paused, it never fires.
    EXPECT_TRUE(e2e::stays_true([&] { return run.visible_box(tea_box) == nullptr; }, 10500));
    ASSERT_TRUE(run.restart());
    EXPECT_TRUE(e2e::stays_true([&] { return run.visible_box(tea_box) == nullptr; }, 2000));
    EXPECT_EQ(paused_value(run), kept) << "brought back with what it kept";
    ASSERT_TRUE(run.quit());
    ASSERT_TRUE(run.restart());
    EXPECT_TRUE(e2e::stays_true([&] { return run.visible_box(tea_box) == nullptr; }, 1000));
    EXPECT_EQ(paused_value(run), kept);

    ASSERT_TRUE(pause_or_resume_only_timer(run));
    // Counting again, with nothing paused the file takes its first form.
    ASSERT_TRUE(e2e::wait_until([&] {
        const std::string text = read_file(run.dir.file("Clockmonger.running"));
        return text.starts_with("Clockmonger running timers 1\n") &&
               text.find("name=Tea\n") != std::string::npos;
    })) << read_file(run.dir.file("Clockmonger.running"));
    HWND box = run.wait_for_box(tea_box);
    ASSERT_NE(box, nullptr) << "the resumed timer did not fire";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    EXPECT_EQ(read_file(run.dir.file("Clockmonger.running")),
              "Clockmonger running timers 1\n[end]\n");
    ASSERT_TRUE(run.quit());
}

TEST(PauseAndRepeat, ARepeatingTimerFiresAgainWhileItsFirstBoxIsOpenUntilStopped) {
    running_app run(no_update_check + e2e::stored_timer(1, "Tea", "3s", "Tea is ready") +
                    "TimerRepeat1=yes\r\n");
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(run.toggle_timer_item(0));
    ASSERT_TRUE(e2e::wait_until(
        [&] { return run.app->windows("#32770", tea_box, true).size() >= 2; }, 30000))
        << "no second box";
    EXPECT_NE(read_file(run.dir.file("Clockmonger.running")).find("name=Tea\n"), std::string::npos)
        << "still running between its firings";

    // A stop from the menu ends the repeats.
    ASSERT_TRUE(run.toggle_timer_item(0));
    ASSERT_TRUE(e2e::wait_until([&] {
        return read_file(run.dir.file("Clockmonger.running")) ==
               "Clockmonger running timers 1\n[end]\n";
    }));
    const std::size_t boxes = run.app->windows("#32770", tea_box, true).size();
    EXPECT_TRUE(e2e::stays_true(
        [&] { return run.app->windows("#32770", tea_box, true).size() == boxes; }, 4000));
    // The end closes the boxes still open.
    ASSERT_TRUE(run.quit());
}

} // namespace
