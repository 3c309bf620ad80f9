// The program's command line, with the real program: a later start hands its
// command to the copy running in its folder and ends with the command's exit
// code; a first start runs its own command once it is up.
#include "harness.h"
#include "running_app.h"

#include "app/resource.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using e2e::no_update_check;
using e2e::running_app;
using e2e::stored_timer;

// What a file holds, or nothing when there is none.
std::optional<std::string> file_bytes(const std::string& file) {
    // A missing file thus differs from an empty one, and two missing files compare equal, so a
    // before and after check also holds when the file is absent both times.
    if (!std::filesystem::exists(file)) {
        return std::nullopt;
    }
    return read_file(file);
}

// The steps build on each other: Tea must be running before commands are refused, paused before it
// is resumed, and still there for the final stop.
TEST(CommandLine, ALaterStartHandsItsCommandToTheRunningCopyAndEndsWithItsExitCode) {
    running_app run(no_update_check + stored_timer(1, "Tea", "9m", "Tea is ready"));
    ASSERT_TRUE(run.reach_tray());
    // The timer is stored as Tea, so this also checks that names match whatever their case. The
    // exit code alone does not prove the record is written, hence the wait on the file below.
    EXPECT_EQ(run.later_start("/start tea"), 0u);
    const std::string ini = run.dir.file("Clockmonger.ini");
    const std::string running = run.dir.file("Clockmonger.running");
    ASSERT_TRUE(e2e::wait_until([&] {
        const auto state = file_bytes(running);
        return state && state->find("name=Tea") != std::string::npos;
    })) << "the stored timer did not start";

    // Taken only once Tea is recorded; an earlier look could miss that write, and the first
    // refused command would then seem to have changed the file.
    const std::optional<std::string> ini_before = file_bytes(ini);
    const std::optional<std::string> running_before = file_bytes(running);
    // A zero time, an unknown timer, an unknown switch and a stop without a name. Both files can
    // stay equal byte for byte while Tea counts down, because the record holds the second it is
    // due.
    for (const char* refused : {"0s", "/start NoSuch", "/bogus x", "/stop", "/pause NoSuch"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(run.later_start(refused), 2u);
        EXPECT_EQ(file_bytes(ini), ini_before);
        EXPECT_EQ(file_bytes(running), running_before);
    }
    EXPECT_EQ(run.main_dialog(), run.main) << "the running copy went on";

    // A paused timer's record keeps its time left; a counting one has none.
    const auto recorded_paused = [&] {
        // The leading newline ties the match to the start of a line. "\npaused=" is 8 characters,
        // so at + 8 is the value's first one, and the size check covers a file that ends right
        // after the equals sign. A missing file counts as not paused.
        const auto state = file_bytes(running);
        const std::size_t at = state ? state->find("\npaused=") : std::string::npos;
        return at != std::string::npos && at + 8 < state->size() && (*state)[at + 8] >= '0' &&
               (*state)[at + 8] <= '9';
    };
    EXPECT_EQ(run.later_start("/pause Tea"), 0u);
    EXPECT_TRUE(e2e::wait_until(recorded_paused)) << "the timer was not paused";
    EXPECT_EQ(run.later_start("/resume tea"), 0u);
    EXPECT_TRUE(e2e::wait_until([&] { return !recorded_paused(); })) << "it was not resumed";

    // Without a switch, a time and a text start a new timer that shows the text when it fires.
    EXPECT_EQ(run.later_start("3s Tea time"), 0u);
    HWND box = run.wait_for_box_with_text("Tea time");
    ASSERT_NE(box, nullptr) << "the new timer did not fire";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));

    EXPECT_EQ(run.later_start("/STOP Tea"), 0u);
    EXPECT_TRUE(e2e::wait_until([&] {
        const auto state = file_bytes(running);
        // This search would also match a longer name that begins with Tea, so the three-second
        // timer has to be over first.
        return state && state->find("name=Tea") == std::string::npos;
    })) << "the stored timer did not stop";
    EXPECT_EQ(file_bytes(ini), ini_before);
    ASSERT_TRUE(run.quit());
}

// The due second a record in the running timers' file holds, or 0.
std::int64_t recorded_due(const std::optional<std::string>& state) {
    // Reads the first record only. "\ndue=" is 5 characters, and stoll stops at the line's end, so
    // "\ndue=1000\n" gives 1000.
    const std::size_t at = state ? state->find("\ndue=") : std::string::npos;
    return at == std::string::npos ? 0 : std::stoll(state->substr(at + 5));
}

TEST(CommandLine, AddGivesARunningTimerMoreTimeAndTheRecordKeepsIt) {
    running_app run(no_update_check + stored_timer(1, "Tea", "9m", "Tea is ready"));
    ASSERT_TRUE(run.reach_tray());
    const std::string running = run.dir.file("Clockmonger.running");
    EXPECT_EQ(run.later_start("/add Tea 5m"), 2u) << "not running";
    EXPECT_EQ(run.later_start("/start Tea"), 0u);
    ASSERT_TRUE(e2e::wait_until([&] { return recorded_due(file_bytes(running)) != 0; }))
        << "the stored timer did not start";
    const std::int64_t due = recorded_due(file_bytes(running));

    EXPECT_EQ(run.later_start("/add Tea 5m"), 0u);
    // The due second moves by exactly the added time, however long the commands took: 1000 becomes
    // 1300 for 5m.
    EXPECT_TRUE(e2e::wait_until([&] { return recorded_due(file_bytes(running)) == due + 300; }))
        << "the recorded due time did not move by 300 s: " << file_bytes(running).value_or("");
    for (const char* refused : {"/add NoSuch 5m", "/add Tea 5x", "/add Tea"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(run.later_start(refused), 2u);
    }
    EXPECT_EQ(recorded_due(file_bytes(running)), due + 300) << "a refused /add changes nothing";
    ASSERT_TRUE(run.quit());
}

TEST(CommandLine, WithNoCopyRunningTheStartBecomesTheCopyAndRunsItsCommand) {
    running_app run(no_update_check, e2e::clockmonger_exe(), "3s Tea time");
    ASSERT_TRUE(run.reach_tray());
    HWND box = run.wait_for_box_with_text("Tea time");
    ASSERT_NE(box, nullptr) << "the timer of the command line did not fire";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    EXPECT_TRUE(run.app->running()) << "the program stays, as any first start";
    ASSERT_TRUE(run.quit());
}

// The local clock two minutes from now, as New timer takes it.
std::string clock_in_two_minutes() {
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    FILETIME flat{};
    ::SystemTimeToFileTime(&local, &flat);
    ULARGE_INTEGER ticks{};
    ticks.LowPart = flat.dwLowDateTime;
    ticks.HighPart = flat.dwHighDateTime;
    // A FILETIME counts steps of 100 ns, so two minutes are 1,200,000,000 of them. Adding to the
    // joined 64 bits carries into the high half, and converting back rolls over midnight: 23:59
    // becomes 00:01.
    ticks.QuadPart += 120ULL * 10000000ULL;
    flat.dwLowDateTime = ticks.LowPart;
    flat.dwHighDateTime = ticks.HighPart;
    ::FileTimeToSystemTime(&flat, &local);
    char text[8];
    // The seconds are dropped, so the time lies one to two minutes ahead: at 10:00:40 it is 10:02,
    // 80 seconds away.
    std::snprintf(text, sizeof text, "%02u:%02u", static_cast<unsigned>(local.wHour),
                  static_cast<unsigned>(local.wMinute));
    return text;
}

TEST(CommandLine, NewTimerAsksAboutAClockTimeByItsTime) {
    running_app run(no_update_check);
    ASSERT_TRUE(run.reach_tray());
    e2e::post_tray_click(run.main, WM_LBUTTONDOWN);
    HWND dialog = run.wait_for_box("New timer");
    ASSERT_NE(dialog, nullptr);
    // Worked out only once the dialog is open, so waiting for it does not use up the two minutes.
    const std::string clock = clock_in_two_minutes();
    ASSERT_TRUE(
        e2e::type_into(e2e::dialog_item(dialog, IDC_TIME), e2e::wide_from_utf8("at " + clock)));
    ASSERT_TRUE(e2e::dismiss(dialog, IDOK));

    const std::string asked = "Set a timer for " + clock + " (in ";
    HWND question = nullptr;
    std::string text;
    ASSERT_TRUE(e2e::wait_until([&] {
        for (HWND window : run.app->windows("#32770", "Clockmonger", true)) {
            for (const std::string& shown : e2e::static_texts(window)) {
                // rfind from position 0 accepts only a text that begins with the question, clock
                // time included.
                if (shown.rfind(asked, 0) == 0) {
                    question = window;
                    text = shown;
                    return true;
                }
            }
        }
        return false;
    })) << "no question about "
        << clock;
    // A minute and some seconds, or two minutes if the minute just turned.
    EXPECT_TRUE(text.find("(in 1 min") != std::string::npos ||
                text.find("(in 2 mins)") != std::string::npos)
        << text;
    ASSERT_TRUE(e2e::dismiss(question, IDYES));
    ASSERT_TRUE(run.quit());
}

} // namespace
