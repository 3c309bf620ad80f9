// The tray menu in-process: the real popup menu built from the resource for a
// given timer table, read back item by item, and what each command does.
#include "app/resource.h"
#include "app/tray_menu.h"
#include "basics/wide_text_win32.h"
#include "identity/identity.h"
#include "tests/support/app_settings_reset.h"
#include "tests/support/temp_dir.h"
#include "tests/timers/timer_fakes.h"
#include "timers/stopwatch.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using timer_fakes::now;

// Builds the tray popup from a timer table, flattens it into rows and compares them whole, then
// runs command ids and checks what they did to timers, armed timeouts, notices, launches and
// messages. The table, the clock and the recorders come from the timer_test base and timer_fakes,
// and the fixture adds the loaded menu. A test sets up timers and clock first, calls build, and
// only then reads the submenu or sends a pause id, because both depend on the menu built last.
struct menu_row {
    std::string text; // empty for a separator
    UINT id;          // 0 for a separator or a submenu
    bool separator;
    bool checked;
    bool has_submenu;

    // Memberwise equality lets a whole menu be checked with one vector comparison, so order, ids
    // and check marks all count.
    bool operator==(const menu_row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison prints readable rows
// instead of raw bytes. Flags appear only when set.
void PrintTo(const menu_row& row, std::ostream* out) {
    *out << "{\"" << row.text << "\", " << row.id << (row.separator ? ", separator" : "")
         << (row.checked ? ", checked" : "") << (row.has_submenu ? ", submenu" : "") << "}";
}

menu_row item(const std::string& text, UINT id, bool checked = false) {
    return {text, id, false, checked, false};
}
const menu_row separator{"", 0, true, false, false};
menu_row submenu(const std::string& text) {
    return {text, 0, false, false, true};
}

// Reads a menu back as the user would see it; GetMenuStringW and
// GetMenuState are the readers a shown menu would be asked through, the
// texts as UTF-16, whatever this program's code page.
std::vector<menu_row> read_menu(HMENU menu) {
    std::vector<menu_row> rows;
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        const auto at = static_cast<UINT>(position);
        MENUITEMINFOA info{};
        // The size has to be filled in before the call, or GetMenuItemInfoA rejects the structure.
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        ::GetMenuItemInfoA(menu, at, TRUE, &info);
        // Room for 255 characters and the terminator; a longer item text would come back cut.
        wchar_t text[256] = {};
        ::GetMenuStringW(menu, at, text, 256, MF_BYPOSITION);
        // For a submenu the high byte of this value holds its item count, so the check mark has to
        // be masked out rather than compared.
        const UINT state = ::GetMenuState(menu, at, MF_BYPOSITION);
        menu_row row{code_page_from_wide(CP_UTF8, text), 0, (info.fType & MFT_SEPARATOR) != 0,
                     (state & MF_CHECKED) != 0, info.hSubMenu != nullptr};
        // Separators and submenus keep id 0, as the separator and submenu helpers expect, whatever
        // id the resource gave them.
        if (!row.separator && !row.has_submenu) {
            row.id = info.wID;
        }
        rows.push_back(row);
    }
    return rows;
}

// Owns at most one loaded menu at a time. A test that builds twice destroys the first menu itself,
// since build simply overwrites the handle.
class TrayMenu : public timer_fakes::timer_test {
  protected:
    void TearDown() override {
        // Tests that only run commands never build, so the handle may still be null. Destroying
        // the top menu takes its submenus along.
        if (loaded != nullptr) {
            ::DestroyMenu(loaded);
        }
        timer_test::TearDown();
    }
    // Returns the first popup inside the loaded menu. That handle belongs to the loaded menu and
    // must not be destroyed separately.
    HMENU build() {
        loaded = build_tray_menu(timers);
        return ::GetSubMenu(loaded, 0);
    }
    // The one submenu of the main popup, wherever the items around it put it.
    HMENU timers_popup() {
        // Walks the loaded menu, so build has to come first. GetSubMenu gives null for a plain
        // item, which is how the loop skips those.
        HMENU main_popup = ::GetSubMenu(loaded, 0);
        for (int position = 0; position < ::GetMenuItemCount(main_popup); ++position) {
            if (HMENU popup = ::GetSubMenu(main_popup, position)) {
                return popup;
            }
        }
        return nullptr;
    }
    // Returns the id the table assigned, which is also the command id of the timer's menu item.
    // The start time is on the same clock as now, in seconds.
    std::uint64_t add(const std::string& name, std::uint32_t duration, bool temporary, bool running,
                      std::int64_t started_at) {
        return timers.add(TimerEntry(name, duration, "msg", "", temporary, running, started_at));
    }
    HMENU loaded = nullptr;
};

TEST_F(TrayMenu, FixedItemsInOrderWithTheTitleAndATimersSubmenu) {
    HMENU main_popup = build();
    ASSERT_NE(main_popup, nullptr);
    const std::vector<menu_row> expected = {
        item(AppTitle, ID_HOMEPAGE),
        separator,
        item("Check for updates", ID_CHECK_FOR_UPDATES),
        item("Start with Windows", ID_START_WITH_WINDOWS),
        separator,
        item("Edit Clockmonger.ini", ID_EDIT_INI),
        item("Reload config", ID_RELOAD_CONFIG),
        item("Manage timers...", ID_MANAGE_TIMERS),
        item("Countdown window", ID_COUNTDOWN_WINDOW),
        separator,
        submenu("Timers"),
        item("New timer", ID_NEW_TIMER),
        item("Stopwatch", ID_STOPWATCH),
        separator,
        item("Exit", ID_EXIT),
    };
    EXPECT_EQ(read_menu(main_popup), expected);
    // With no timers the submenu is there and empty.
    ASSERT_NE(timers_popup(), nullptr);
    EXPECT_EQ(::GetMenuItemCount(timers_popup()), 0);
    // The placeholder command is gone; only the submenu stands in its place.
    EXPECT_EQ(::GetMenuState(main_popup, ID_TIMERS, MF_BYCOMMAND), static_cast<UINT>(-1));
}

TEST_F(TrayMenu, OneItemPerTimerWithDurationTimeLeftAndCheckMark) {
    const std::int64_t start = now;
    // With 48 seconds gone, Tea has 240 - 48 = 192 left, or 3 mins, 12 secs; Quickie has 60 - 48 =
    // 12; Egg has exactly 0; and Late would be at -18.
    now = start + 48;
    // Two timers may share name and duration; the id alone tells their items apart.
    const std::uint64_t tea_idle = add("Tea", 240, false, false, 0);
    const std::uint64_t tea_running = add("Tea", 240, false, true, start);
    const std::uint64_t zero = add("Zero", 0, false, false, 0);
    const std::uint64_t due_now = add("Egg", 48, false, true, start);
    const std::uint64_t overdue = add("Late", 30, false, true, start);
    // 3661 is 3600 + 60 + 1, so the duration text needs all three units, each in the singular.
    const std::uint64_t fish = add("Fish & Chips", 3661, false, false, 0);
    // "Kaffee ☕ 🍵", the last a character beyond the BMP.
    const std::string coffee = "Kaffee \xE2\x98\x95 \xF0\x9F\x8D\xB5";
    const std::uint64_t coffee_idle = add(coffee, 90, false, false, 0);
    // Temporary and no longer running, so building the menu drops it; its id is not kept because
    // no row may show it.
    add("Finished quickie", 60, true, false, start);
    const std::uint64_t running_quickie = add("Quickie", 60, true, true, start);
    build();
    // Pause ids count from 60000 over the running timers only, not over table positions: Egg is
    // the fourth entry but the second running one, hence 60001.
    const std::vector<menu_row> expected = {
        item("Tea (4 mins)", static_cast<UINT>(tea_idle)),
        item("Tea (4 mins)\t[3 mins, 12 secs]", static_cast<UINT>(tea_running), true),
        item("Zero ()", static_cast<UINT>(zero)),
        item("Egg (48 secs)\t[]", static_cast<UINT>(due_now), true),
        // Its expiry is due but not delivered yet: nothing left, not a huge
        // number.
        item("Late (30 secs)\t[]", static_cast<UINT>(overdue), true),
        // Passed unchanged: the platform takes the ampersand as a mnemonic.
        item("Fish & Chips (1 hour, 1 min, 1 sec)", static_cast<UINT>(fish)),
        item(coffee + " (1 min, 30 secs)", static_cast<UINT>(coffee_idle)),
        item("Quickie (1 min)\t[12 secs]", static_cast<UINT>(running_quickie), true),
        // The running ones again, in the same order, to pause.
        separator,
        item("Pause Tea", 60000),
        item("Pause Egg", 60001),
        item("Pause Late", 60002),
        item("Pause Quickie", 60003),
    };
    EXPECT_EQ(read_menu(timers_popup()), expected);
    // The finished temporary timer left the table, not only the menu.
    EXPECT_EQ(timers.entries.size(), 8u);
    EXPECT_GE(tea_idle, TimerTable::first_id);
}

TEST_F(TrayMenu, EachBuildShowsTheTableAtThatMoment) {
    const std::uint64_t tea = add("Tea", 240, false, true, now);
    // 240 - 40 leaves 200 seconds, shown as 3 mins, 20 secs.
    now += 40;
    build();
    EXPECT_EQ(read_menu(timers_popup()),
              (std::vector<menu_row>{
                  item("Tea (4 mins)\t[3 mins, 20 secs]", static_cast<UINT>(tea), true), separator,
                  item("Pause Tea", 60000)}));
    ::DestroyMenu(loaded);
    // Once nothing runs, the check mark, the time left, the separator and the pause item must all
    // be gone from the next build.
    timers.get(tea).running = false;
    build();
    EXPECT_EQ(read_menu(timers_popup()),
              std::vector<menu_row>{item("Tea (4 mins)", static_cast<UINT>(tea))});
}

TEST_F(TrayMenu, CommandsOpenTheHomePageAndTheIniFileAndDoNothingElse) {
    struct Case {
        UINT_PTR command;
        std::string file;
        const char* parameters;
        const char* directory;
        int show;
    };
    const Case cases[] = {
        {ID_HOMEPAGE, "", "", nullptr, SW_SHOWNORMAL},
        {ID_EDIT_INI, "./Clockmonger.ini", nullptr, "", SW_SHOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Cleared for each case so that index 0 is the launch of this command.
        screen.launches.clear();
        run_tray_command(c.command);
        ASSERT_EQ(screen.launches.size(), 1u);
        const timer_fakes::launch_t& launch = screen.launches[0];
        if (c.command == ID_HOMEPAGE) {
            EXPECT_TRUE(launch.file.starts_with("http://"));
            EXPECT_TRUE(launch.file.ends_with("/win_programs.php#Clockmonger")) << launch.file;
        } else {
            EXPECT_EQ(launch.file, c.file);
        }
        // Null and empty are different things to the shell.
        const auto expected = [](const char* text) {
            return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
        };
        EXPECT_EQ(launch.parameters, expected(c.parameters));
        EXPECT_EQ(launch.directory, expected(c.directory));
        EXPECT_EQ(launch.show, c.show);
    }
    EXPECT_TRUE(screen.boxes.empty());
    // The events are not cleared in the loop, so this is one for each of the two commands and
    // nothing besides.
    EXPECT_EQ(timer_fakes::events.size(), 2u);
}

TEST_F(TrayMenu, ADismissedMenuOrAnUnknownCommandDoesNothing) {
    const std::uint64_t tea = add("Tea", 240, false, false, 0);
    // 0 is what a popup menu returns when it is dismissed without a choice; tea + 1 is an id just
    // past the only timer in the table.
    for (UINT_PTR command :
         {UINT_PTR{0}, UINT_PTR{ID_TIMERS}, UINT_PTR{99999}, static_cast<UINT_PTR>(tea + 1)}) {
        SCOPED_TRACE(command);
        run_tray_command(command);
    }
    EXPECT_TRUE(timer_fakes::events.empty());
    EXPECT_FALSE(timers.get(tea).running);
    MSG quit;
    EXPECT_FALSE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(TrayMenu, ATimerItemStartsAndStopsItsTimer) {
    const std::uint64_t tea = add("Tea", 240, false, false, 0);
    run_tray_command(static_cast<UINT_PTR>(tea));
    EXPECT_TRUE(timers.get(tea).running);
    // Armed in milliseconds: 240 seconds times 1000.
    EXPECT_EQ(platform.armed.at(tea), 240000u);
    run_tray_command(static_cast<UINT_PTR>(tea));
    EXPECT_FALSE(timers.get(tea).running);
    EXPECT_EQ(platform.armed.count(tea), 0u);
    EXPECT_EQ(screen.notices,
              (std::vector<std::string>{"Timer started: Tea, 4 mins", "Timer stopped: Tea"}));
}

TEST_F(TrayMenu, TheStopwatchItemStartsItTellsItsTimeWhileItRunsAndStopsIt) {
    // The item of a main popup, found by its command.
    const auto stopwatch_item = [this]() {
        // The rows are copies of the menu's texts, so one can still be returned after the menu is
        // destroyed. Exchanging the handle for null keeps TearDown from destroying it a second
        // time.
        for (const menu_row& row : read_menu(build())) {
            if (row.id == ID_STOPWATCH) {
                ::DestroyMenu(std::exchange(loaded, nullptr));
                return row.text;
            }
        }
        return std::string("(none)");
    };
    EXPECT_EQ(stopwatch_item(), "Stopwatch");
    run_tray_command(ID_STOPWATCH);
    ASSERT_TRUE(stopwatch_running());
    // 754 seconds are 12 * 60 + 34.
    now += 754;
    EXPECT_EQ(stopwatch_item(), "Stop stopwatch (12:34)");
    // Moves the clock to 3723 seconds after the start, 3600 + 2 * 60 + 3; the 754 already added
    // are taken off again.
    now += 3723 - 754;
    EXPECT_EQ(stopwatch_item(), "Stop stopwatch (1:02:03)");
    pause_stopwatch();
    EXPECT_EQ(stopwatch_item(), "Stop stopwatch (1:02:03)") << "paused, it still runs";
    resume_stopwatch();
    run_tray_command(ID_STOPWATCH);
    EXPECT_FALSE(stopwatch_running());
    // The whole list is compared, so starting, pausing and resuming must have left no notice of
    // their own.
    EXPECT_EQ(screen.notices, (std::vector<std::string>{"Stopwatch: 1 hour, 2 mins, 3 secs"}));
    EXPECT_EQ(stopwatch_item(), "Stopwatch");
    EXPECT_TRUE(platform.armed.empty()) << "it never fires";
}

TEST_F(TrayMenu, ThePauseItemsPauseAndResumeTheTimerTheyName) {
    const std::uint64_t egg = add("Egg", 3600, false, true, now);
    const std::uint64_t tea = add("Tea", 240, false, true, now);
    now += 48;
    build();
    // Egg was added first and takes 60000, so Tea, the second running timer, gets 60001.
    const auto pause_tea = item("Pause Tea", 60001);
    ASSERT_EQ(read_menu(timers_popup()).back(), pause_tea);

    run_tray_command(pause_tea.id);
    EXPECT_TRUE(timers.get(tea).paused);
    EXPECT_FALSE(timers.get(egg).paused);
    EXPECT_EQ(platform.armed.count(tea), 0u);
    EXPECT_EQ(screen.notices.back(), "Timer paused: Tea, 3 mins, 12 secs left");

    // Paused, it stays checked with what it kept, however long it waits.
    now += 600;
    ::DestroyMenu(loaded);
    // 648 seconds after the start Egg has 3600 - 648 = 2952 left, or 49 mins, 12 secs, while Tea
    // still has the 192 it was paused with. A paused timer keeps its place in the pause list, so
    // 60001 now resumes Tea.
    build();
    EXPECT_EQ(read_menu(timers_popup()),
              (std::vector<menu_row>{
                  item("Egg (1 hour)\t[49 mins, 12 secs]", static_cast<UINT>(egg), true),
                  item("Tea (4 mins)\t[paused, 3 mins, 12 secs]", static_cast<UINT>(tea), true),
                  separator,
                  item("Pause Egg", 60000),
                  item("Resume Tea", 60001),
              }));

    run_tray_command(60001);
    EXPECT_FALSE(timers.get(tea).paused);
    // Resuming arms only the 192 seconds that were left, not the full 240.
    EXPECT_EQ(platform.armed.at(tea), 192000u);
    EXPECT_EQ(screen.notices.back(), "Timer resumed: Tea, 3 mins, 12 secs left");
}

TEST_F(TrayMenu, APauseItemStillReachesItsTimerAfterTheTableChangedUnderTheOpenMenu) {
    const std::uint64_t tea = add("Tea", 240, false, true, now);
    const std::uint64_t egg = add("Egg", 360, false, true, now);
    build();
    // While the menu is open Tea fires and another timer starts: the ids of
    // the items are those of the menu the user sees.
    timers.get(tea).running = false;
    // Counted afresh, the running timers would now be Egg and Late, and 60001 would hit Late. It
    // has to reach Egg, which held that place when the menu was built.
    const std::uint64_t late = add("Late", 60, false, true, now);
    run_tray_command(60001);
    EXPECT_TRUE(timers.get(egg).paused);
    EXPECT_FALSE(timers.get(late).paused);
    run_tray_command(60000);
    EXPECT_FALSE(timers.get(tea).running) << "the timer it named is no longer running";
    EXPECT_FALSE(timers.get(tea).paused);
    EXPECT_FALSE(timers.get(late).paused);
}

TEST_F(TrayMenu, ExitPostsTheQuitMessage) {
    // Exit saves before it ends: into a folder of the test's own.
    const temp_dir_t dir;
    // The working directory belongs to the whole process, so it is put back afterwards; Windows
    // also refuses to delete a folder that is some process's current directory.
    char previous_dir[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, previous_dir);
    ::SetCurrentDirectoryA(dir.path().string().c_str());
    run_tray_command(ID_EXIT);
    ::SetCurrentDirectoryA(previous_dir);
    MSG quit{};
    // PM_REMOVE takes the quit message off this thread's queue, where it would otherwise be left
    // for a later test that expects none.
    ASSERT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
    EXPECT_TRUE(timer_fakes::events.empty());
    // Looked up through the folder's own path, because the working directory has already been
    // restored.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Clockmonger.ini"));
}

TEST_F(TrayMenu, ReloadConfigRebuildsFromTheFileAndKeepsRunningTimers) {
    const temp_dir_t dir;
    char previous_dir[MAX_PATH] = {};
    ::GetCurrentDirectoryA(MAX_PATH, previous_dir);
    ::SetCurrentDirectoryA(dir.path().string().c_str());
    ::WritePrivateProfileStringA("Settings", "TimerName1", "Egg", ".\\Clockmonger.ini");
    ::WritePrivateProfileStringA("Settings", "TimerTime1", "6m", ".\\Clockmonger.ini");

    // Running and absent from the file, so the reload must keep it; the idle one below is absent
    // too and must go.
    const std::uint64_t running = add("Tea", 240, false, true, now);
    const std::uint64_t idle = add("Old", 60, false, false, 0);
    run_tray_command(ID_RELOAD_CONFIG);

    ::SetCurrentDirectoryA(previous_dir);

    EXPECT_FALSE(timers.contains(idle));
    ASSERT_TRUE(timers.contains(running));
    EXPECT_TRUE(timers.get(running).running);
    // It was added as a permanent timer; surviving the reload makes it temporary, so it will leave
    // the table once it has finished.
    EXPECT_TRUE(timers.get(running).temporary);
    // A kept timer must go on undisturbed, neither disarmed nor armed again.
    for (const std::string& event : timer_fakes::events) {
        EXPECT_FALSE(event.starts_with("kill") || event.starts_with("arm")) << event;
    }
    ASSERT_EQ(timers.entries.size(), 2u);
    // The timer read from the file is the newest entry and so comes last, after the kept Tea. Its
    // "6m" is 360 seconds.
    const TimerEntry& egg = timers.entries.rbegin()->second;
    EXPECT_EQ(egg.name, "Egg");
    EXPECT_EQ(egg.duration, 360u);
    EXPECT_FALSE(egg.running);
    reset_app_settings();
}

} // namespace
