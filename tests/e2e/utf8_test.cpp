// Every character kept, with the real program: names and messages typed on
// the keyboard in its dialogs (New timer and the Timers window's Timer
// dialog), names given on its command line and read from an older file in
// the system's code page, and a folder named outside that code page.
#include "harness.h"
#include "running_app.h"

#include "app/resource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using e2e::no_update_check;
using e2e::running_app;

// "Tee ☕ für Zoë 日本", as the older files and the command line give it.
const std::wstring tea_wide = L"Tee \u2615 f\u00FCr Zo\u00EB \u65E5\u672C";
const std::string tea_utf8 = "Tee \xE2\x98\x95 f\xC3\xBCr Zo\xC3\xAB \xE6\x97\xA5\xE6\x9C\xAC";

// Typed: "Kaffee ☕ für Zoë 日本 🍵", the last a character beyond the BMP that
// the keyboard sends as a surrogate pair, and "Fertig ✓, ça y est".
const std::wstring coffee_wide = L"Kaffee \u2615 f\u00FCr Zo\u00EB \u65E5\u672C \U0001F375";
const std::string coffee_utf8 = "Kaffee \xE2\x98\x95 f\xC3\xBCr Zo\xC3\xAB "
                                "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x8D\xB5";
const std::wstring done_wide = L"Fertig \u2713, \u00E7a y est";
const std::string done_utf8 = "Fertig \xE2\x9C\x93, \xC3\xA7"
                              "a y est";

// A shown box of the program's whose caption, read as UTF-16, is this one.
HWND wait_for_caption(const running_app& run, const std::wstring& caption) {
    HWND found = nullptr;
    e2e::wait_until([&] {
        for (HWND window : run.app->windows("#32770", nullptr, true)) {
            if (e2e::window_text_wide(window) == caption) {
                found = window;
                return true;
            }
        }
        return false;
    });
    return found;
}

DWORD run_to_end(const std::string& folder, const std::string& arguments) {
    e2e::program later(e2e::clockmonger_exe(), folder, arguments);
    if (!later.started() || !later.wait_for_exit()) {
        return STILL_ACTIVE;
    }
    return later.exit_code();
}

// The name and message typed in New timer are saved as their UTF-8 bytes,
// its box shows both whole, and the command line finds it by the name.
TEST(EveryCharacter, TypedInNewTimerANameAndMessageAreSavedShownAndFoundWhole) {
    running_app run(no_update_check);
    ASSERT_TRUE(run.reach_tray());
    e2e::post_tray_click(run.main, WM_LBUTTONDOWN);
    HWND dialog = run.wait_for_box("New timer");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(e2e::type_into(e2e::dialog_item(dialog, IDC_TIME), L"2s"));
    ASSERT_TRUE(e2e::type_into(e2e::dialog_item(dialog, IDC_NAME), coffee_wide));
    ASSERT_TRUE(e2e::type_into(e2e::dialog_item(dialog, IDC_MESSAGE), done_wide));
    ::SendMessageA(e2e::dialog_item(dialog, IDC_SAVE), BM_SETCHECK, BST_CHECKED, 0);
    ASSERT_TRUE(e2e::dismiss(dialog, IDOK));
    HWND question = run.wait_for_box_with_text("Set a timer to 2 secs?");
    ASSERT_NE(question, nullptr);
    ASSERT_TRUE(e2e::dismiss(question, IDYES));

    const std::wstring caption = L"Clockmonger - " + coffee_wide;
    HWND box = wait_for_caption(run, caption);
    ASSERT_NE(box, nullptr) << "no box captioned with the whole name";
    EXPECT_EQ(e2e::box_message_wide(box), done_wide);
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    const std::string ini = read_file(run.dir.file("Clockmonger.ini"));
    EXPECT_NE(ini.find("TimerName1=" + coffee_utf8 + "\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("TimerMsg1=" + done_utf8 + "\r\n"), std::string::npos) << ini;

    EXPECT_EQ(run_to_end(run.dir.path().string(), "/start \"" + coffee_utf8 + "\""), 0u);
    box = wait_for_caption(run, caption);
    ASSERT_NE(box, nullptr) << "the command line did not start it";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    ASSERT_TRUE(run.quit());
}

// The name and message typed in the Timers window's Timer dialog are saved
// as their UTF-8 bytes, and the timer started from the window shows both
// whole in its box.
TEST(EveryCharacter, TypedInTheTimerDialogANameAndMessageAreSavedAndShownWhole) {
    running_app run(no_update_check);
    ASSERT_TRUE(run.reach_tray());
    HWND window = run.open_timers_window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(run.add_timer_in_window(window, "2s", coffee_wide, done_wide));
    const auto stored = [&run] { return read_file(run.dir.file("Clockmonger.ini")); };
    ASSERT_TRUE(e2e::wait_until([&] { return stored().find("TimerName1=") != std::string::npos; }));
    const std::string ini = stored();
    EXPECT_NE(ini.find("TimerName1=" + coffee_utf8 + "\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("TimerMsg1=" + done_utf8 + "\r\n"), std::string::npos) << ini;

    // The new timer is the selected one.
    e2e::press_button(window, IDC_START);
    HWND box = wait_for_caption(run, L"Clockmonger - " + coffee_wide);
    ASSERT_NE(box, nullptr) << "no box captioned with the whole name";
    EXPECT_EQ(e2e::box_message_wide(box), done_wide);
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    ASSERT_TRUE(e2e::dismiss(window, IDCANCEL));
    ASSERT_TRUE(run.quit());
}

// A file an earlier version wrote on a Western system, in Windows-1252.
TEST(EveryCharacter, AnOlderWindows1252FileShowsItsNamesAndIsSavedAsUtf8) {
    if (::GetACP() != 1252) {
        GTEST_SKIP() << "the system's code page is not Windows-1252";
    }
    running_app run(no_update_check + e2e::stored_timer(1, "Caf\xE9", "2s", "Kaffee fertig"));
    ASSERT_TRUE(run.reach_tray());
    EXPECT_EQ(run_to_end(run.dir.path().string(), "/start Caf\xC3\xA9"), 0u);
    HWND box = wait_for_caption(run, L"Clockmonger - Caf\u00E9");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    ASSERT_TRUE(run.quit());
    const std::string ini = read_file(run.dir.file("Clockmonger.ini"));
    EXPECT_EQ(ini, no_update_check + e2e::stored_timer(1, "Caf\xC3\xA9", "2s", "Kaffee fertig") +
                       ini.substr(ini.find("TimerProgram1=\r\n") + 16));
    EXPECT_EQ(ini.find("Caf\xE9"), std::string::npos);
}

// Folders named outside the system's code page: each runs its own copy,
// which saves its timers and brings its running ones back.
TEST(EveryCharacter, FoldersNamedOutsideTheCodePageEachRunTheirOwnCopy) {
    temp_dir_t top;
    const std::filesystem::path cup = top.path() / std::filesystem::path(L"Zeit \u2615");
    const std::filesystem::path snowman = top.path() / std::filesystem::path(L"Zeit \u2603");
    for (const auto& folder : {cup, snowman}) {
        std::filesystem::create_directories(folder);
        write_file(folder / "Clockmonger.ini",
                   no_update_check + e2e::stored_timer(1, tea_utf8, "9m", "Tee ist fertig"));
    }
    const std::string cup_folder = e2e::utf8_from_wide(cup.wstring());
    const std::string snowman_folder = e2e::utf8_from_wide(snowman.wstring());

    e2e::program first(e2e::clockmonger_exe(), cup_folder);
    e2e::program second(e2e::clockmonger_exe(), snowman_folder);
    ASSERT_TRUE(e2e::wait_until([&] {
        return first.find_window(e2e::main_window_class) != nullptr &&
               second.find_window(e2e::main_window_class) != nullptr;
    })) << "the copies did not both run";
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(second.running());

    EXPECT_EQ(run_to_end(cup_folder, "/start \"" + tea_utf8 + "\""), 0u);
    ASSERT_TRUE(e2e::wait_until([&] {
        return read_file(cup / "Clockmonger.running").find("name=" + tea_utf8) != std::string::npos;
    }));
    ASSERT_TRUE(first.post_quit());
    ASSERT_TRUE(first.wait_for_exit());
    EXPECT_NE(read_file(cup / "Clockmonger.ini").find("TimerName1=" + tea_utf8), std::string::npos);

    e2e::program again(e2e::clockmonger_exe(), cup_folder);
    ASSERT_TRUE(e2e::wait_until([&] { return again.find_window(e2e::main_window_class); }));
    // Brought back running: a stop finds it.
    EXPECT_EQ(run_to_end(cup_folder, "/stop \"" + tea_utf8 + "\""), 0u);
    ASSERT_TRUE(again.post_quit());
    ASSERT_TRUE(second.post_quit());
    EXPECT_TRUE(again.wait_for_exit());
    EXPECT_TRUE(second.wait_for_exit());
}

} // namespace
