// What the user keeps in Clockmonger.ini survives the running program: hand
// edits are not written over by a save, timers deleted by hand stay deleted,
// and a file that cannot be written is told about instead of losing a timer
// silently.
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using e2e::no_update_check;
using e2e::running_app;

// Gives the four lines of one numbered timer, with an empty program. They carry no section header,
// so they belong after text that has opened [Settings], as no_update_check does. For example,
// number 2 with the name Eggs begins with TimerName2=Eggs.
std::string stored_timer(int number, const std::string& name, const std::string& time,
                         const std::string& message) {
    const std::string n = std::to_string(number);
    return "TimerName" + n + "=" + name + "\r\nTimerTime" + n + "=" + time + "\r\nTimerMsg" + n +
           "=" + message + "\r\nTimerProgram" + n + "=\r\n";
}

::testing::AssertionResult reload_config(running_app& run) {
    // Nothing is selected when the menu opens, so the first Up lands on the last item and the
    // seventh on the seventh from the bottom. An item added or removed below the reload entry
    // changes the count.
    return run.use_menu({VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN});
}

const std::string tea = stored_timer(1, "Tea", "3m", "Tea is ready");
// Built from tea, so it has to stay below it: these constants are initialised in the order they
// are written.
const std::string tea_and_eggs = tea + stored_timer(2, "Eggs", "6m", "Eggs are done");

TEST(SettingsSafety, AHandEditFollowedByExitIsStillInTheFile) {
    running_app run(no_update_check + tea);
    // The edit has to wait for the tray; written earlier, it could simply be what the program
    // reads at start.
    ASSERT_TRUE(run.reach_tray());
    // Edited without "Reload config": a changed message and a new timer.
    write_file(run.dir.file("Clockmonger.ini"), no_update_check +
                                                    stored_timer(1, "Tea", "3m", "Tea, edited") +
                                                    stored_timer(2, "Eggs", "6m", "Eggs are done"));
    ASSERT_TRUE(run.quit());
    auto keys = run.stored_settings();
    EXPECT_EQ(keys["TimerMsg1"], "Tea, edited");
    EXPECT_EQ(keys["TimerName2"], "Eggs");
    EXPECT_EQ(keys["TimerTime2"], "6m");
}

TEST(SettingsSafety, AHandEditFollowedByASavedQuickTimerLeavesBothInTheFile) {
    running_app run(no_update_check + tea);
    ASSERT_TRUE(run.reach_tray());
    write_file(run.dir.file("Clockmonger.ini"), no_update_check + tea_and_eggs);
    ASSERT_TRUE(run.save_quick_timer("Pasta"));
    // Pasta is third only if the save took in the hand edit, with Tea as 1 and Eggs as 2. Added to
    // the list as it was at start, it would be number 2. Polled, since the boxes can be gone
    // before the file is written.
    ASSERT_TRUE(e2e::wait_until([&] { return run.stored_settings()["TimerName3"] == "Pasta"; }))
        << read_file(run.dir.file("Clockmonger.ini"));
    EXPECT_EQ(run.stored_settings()["TimerName2"], "Eggs");
    ASSERT_TRUE(run.quit());
    // Read again because the program also writes the file when it ends.
    auto keys = run.stored_settings();
    EXPECT_EQ(keys["TimerName1"], "Tea");
    EXPECT_EQ(keys["TimerName2"], "Eggs");
    EXPECT_EQ(keys["TimerName3"], "Pasta");
    EXPECT_EQ(keys["TimerTime3"], "9m");
}

TEST(SettingsSafety, TimersDeletedByHandAndReloadedStayDeletedAfterExit) {
    running_app run(no_update_check + tea_and_eggs);
    ASSERT_TRUE(run.reach_tray());
    write_file(run.dir.file("Clockmonger.ini"), no_update_check);
    ASSERT_TRUE(reload_config(run));
    ASSERT_TRUE(run.quit());
    // With position 0, rfind can match only at the start of the key, so TimerName1 fails the test
    // while a key that merely contains the word does not.
    for (const auto& [key, value] : run.stored_settings()) {
        EXPECT_EQ(key.rfind("Timer", 0), std::string::npos) << key << "=" << value;
    }
    // Guards the loop above, which would also pass on an empty file.
    EXPECT_EQ(run.stored_settings()["CheckForUpdatesAtStartup"], "false");
}

TEST(SettingsSafety, AReadOnlyFileIsToldAboutAndLosesNothing) {
    running_app run(no_update_check + tea_and_eggs);
    const std::string ini = run.dir.file("Clockmonger.ini");
    const std::string before = read_file(run.dir.file("Clockmonger.ini"));
    ASSERT_TRUE(::SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(run.reach_tray());
    ASSERT_TRUE(run.save_quick_timer("Pasta"));

    // The title alone is not enough, as the question about a quick timer is also titled
    // "Clockmonger"; the text tells them apart. Gives nullptr while no box matches, so it can be
    // polled.
    const auto failure_box = [&]() -> HWND {
        for (HWND box : run.app->windows("#32770", "Clockmonger", true)) {
            for (const std::string& text : e2e::static_texts(box)) {
                if (text.find("could not be saved") != std::string::npos) {
                    return box;
                }
            }
        }
        return nullptr;
    };
    HWND box = nullptr;
    ASSERT_TRUE(e2e::wait_until([&] { return (box = failure_box()) != nullptr; }))
        << "no box about the file";
    bool names_file = false;
    for (const std::string& text : e2e::static_texts(box)) {
        names_file = names_file || text.find(ini) != std::string::npos;
    }
    EXPECT_TRUE(names_file) << "the box names " << ini;
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    EXPECT_EQ(read_file(run.dir.file("Clockmonger.ini")), before);

    // The exit save fails as well; ended from outside, the program asks
    // nobody and leaves what it could not save beside the file (see
    // exit_save_test.cpp). The file stays whole.
    run.app->post_quit();
    ASSERT_TRUE(run.app->wait_for_exit());
    EXPECT_NE(read_file(run.dir.file("Clockmonger.ini.unsaved")).find("TimerName3=Pasta"),
              std::string::npos);
    EXPECT_EQ(read_file(run.dir.file("Clockmonger.ini")), before);
    EXPECT_TRUE(::GetFileAttributesA(ini.c_str()) & FILE_ATTRIBUTE_READONLY) << "still read-only";
    ::SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL);
}

} // namespace
