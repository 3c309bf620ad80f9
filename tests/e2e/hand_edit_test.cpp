// Hand edits of Clockmonger.ini take effect in the running program without
// "Reload config".
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using e2e::no_update_check;
using e2e::running_app;
using e2e::stored_timer;

// What the user waits after saving in the editor: the program's quiet time
// after the last change, and some to spare for a slow machine.
constexpr DWORD a_moment_ms = 2000;

TEST(HandEdits, ATimerAddedByHandCanBeStartedFromTheMenuAMomentLater) {
    running_app run(no_update_check);
    ASSERT_TRUE(run.reach_tray());
    write_file(run.dir.file("Clockmonger.ini"),
               no_update_check + stored_timer(1, "Tea", "2s", "Tea"));
    ASSERT_TRUE(run.wait_until_idle_timer_known("Tea"));
    EXPECT_TRUE(run.app->running());

    ASSERT_TRUE(run.toggle_timer_item(0)) << "the menu has no timer to choose";
    HWND box = run.wait_for_box("Clockmonger - Tea");
    ASSERT_NE(box, nullptr) << "the timer added by hand did not run";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    ASSERT_TRUE(run.quit());
    // Taken in, so the exit save keeps it.
    EXPECT_EQ(run.stored_settings()["TimerName1"], "Tea");
}

TEST(HandEdits, AnEditorThatWritesACopyAndRenamesItOverIsFollowedToo) {
    running_app run(no_update_check + stored_timer(1, "Tea", "9m", "Tea"));
    ASSERT_TRUE(run.reach_tray());
    // The copy goes beside the file first, then takes its place.
    write_file(run.dir.file("Clockmonger.ini.tmp"),
               no_update_check + stored_timer(1, "Egg", "2s", "Egg"));
    ASSERT_TRUE(::MoveFileExA(run.dir.file("Clockmonger.ini.tmp").c_str(),
                              run.dir.file("Clockmonger.ini").c_str(), MOVEFILE_REPLACE_EXISTING));
    ASSERT_TRUE(run.wait_until_idle_timer_known("Egg"));
    EXPECT_TRUE(run.app->running());

    // The first item is the edited timer now, not the 9-minute one.
    ASSERT_TRUE(run.toggle_timer_item(0));
    HWND box = run.wait_for_box("Clockmonger - Egg");
    ASSERT_NE(box, nullptr) << "the renamed-over file was not taken in";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    ASSERT_TRUE(run.quit());
}

TEST(HandEdits, AnEditSavedWhileTheMenuIsOpenWaitsUntilItHasClosed) {
    running_app run(no_update_check + stored_timer(1, "Tea", "2s", "Tea"));
    ASSERT_TRUE(run.reach_tray());
    e2e::post_tray_click(run.main, WM_RBUTTONDOWN);
    ASSERT_TRUE(e2e::wait_until([&] { return run.menu_open(); }));
    write_file(run.dir.file("Clockmonger.ini"),
               no_update_check + stored_timer(1, "Egg", "2s", "Egg"));
    EXPECT_TRUE(e2e::stays_true([&] { return run.menu_open(); }, a_moment_ms));

    // The open menu still lists Tea under its id: choosing it starts Tea.
    // Had the table been rebuilt under the menu, the id would be gone and
    // the choice would do nothing.
    e2e::send_keys({VK_UP, VK_UP, VK_UP, VK_UP, VK_RIGHT, VK_RETURN});
    ASSERT_TRUE(e2e::wait_until([&] { return !run.menu_open(); }));
    HWND box = run.wait_for_box("Clockmonger - Tea");
    ASSERT_NE(box, nullptr) << "the timer chosen in the open menu did not run";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    ASSERT_TRUE(run.quit());
    // Taken in once the menu had closed.
    EXPECT_EQ(run.stored_settings()["TimerName1"], "Egg");
}

} // namespace
