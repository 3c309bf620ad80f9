// The program's end when its settings cannot be saved: menu Exit asks Retry
// or Cancel instead of losing timers, an end from outside (the installer,
// Windows shutting down) shows nothing and leaves Clockmonger.ini.unsaved,
// and a program with nothing to save ends without a word.
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace {

using e2e::no_update_check;
using e2e::running_app;
using e2e::stored_timer;

const std::string tea = stored_timer(1, "Tea", "3m", "Tea is ready");

std::map<std::string, std::string> settings_in(const std::string& file) {
    return e2e::ini_settings(read_file(file));
}

// A shown box of the program's whose text holds these words.
HWND box_saying(const running_app& run, const std::string& words) {
    for (HWND box : run.app->windows("#32770", "Clockmonger", true)) {
        for (const std::string& text : e2e::static_texts(box)) {
            if (text.find(words) != std::string::npos) {
                return box;
            }
        }
    }
    return nullptr;
}

std::string text_of_box(HWND box) {
    std::string all;
    for (const std::string& text : e2e::static_texts(box)) {
        all += text;
    }
    return all;
}

::testing::AssertionResult choose_exit(running_app& run) {
    // Up from no selection reaches the last item, Exit.
    return run.use_menu({VK_UP, VK_RETURN});
}

// Saves a 9-minute timer from "New timer" into a file that cannot be
// written, and dismisses the box that tells so.
::testing::AssertionResult save_quick_timer_in_vain(running_app& run, const std::string& name) {
    if (auto saved = run.save_quick_timer(name); !saved) {
        return saved;
    }
    HWND told = nullptr;
    if (!e2e::wait_until(
            [&] { return (told = box_saying(run, "could not be saved")) != nullptr; })) {
        return ::testing::AssertionFailure() << "the failed save was not told";
    }
    return e2e::dismiss(told, IDOK);
}

// A read-only Clockmonger.ini holding Tea, and Pasta saved to it in vain.
class ReadOnlyFile : public ::testing::Test {
  protected:
    void SetUp() override {
        before = read_file(ini);
        ASSERT_TRUE(::SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_READONLY));
        ASSERT_TRUE(run.reach_tray());
        ASSERT_TRUE(save_quick_timer_in_vain(run, "Pasta"));
    }
    void TearDown() override { ::SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL); }

    // Waits for the end, failing if the program shows anything meanwhile.
    ::testing::AssertionResult ends_without_a_box() {
        bool shown = false;
        const bool ended = e2e::wait_until([&] {
            shown = shown || run.app->has_visible_window();
            return !run.app->running();
        });
        if (shown) {
            return ::testing::AssertionFailure() << "a window showed at the end";
        }
        if (!ended) {
            return ::testing::AssertionFailure() << "the program did not end";
        }
        return ::testing::AssertionSuccess();
    }

    running_app run{no_update_check + tea};
    const std::string ini = run.dir.file("Clockmonger.ini");
    const std::string unsaved = run.dir.file("Clockmonger.ini.unsaved");
    std::string before;
};

TEST_F(ReadOnlyFile, ExitOffersRetryAndCancelAndCancelKeepsTheProgramAndItsTimers) {
    ASSERT_TRUE(choose_exit(run));
    HWND box = nullptr;
    ASSERT_TRUE(e2e::wait_until([&] { return (box = box_saying(run, "cannot save")) != nullptr; }))
        << "no box at Exit";
    const std::string text = text_of_box(box);
    EXPECT_NE(text.find(ini), std::string::npos) << text;
    EXPECT_NE(text.find("would be lost, because the file does not hold them: Pasta."),
              std::string::npos)
        << text;
    EXPECT_NE(e2e::dialog_item(box, IDRETRY), nullptr) << "no Retry button";
    EXPECT_NE(e2e::dialog_item(box, IDCANCEL), nullptr) << "no Cancel button";
    ASSERT_TRUE(e2e::dismiss(box, IDCANCEL));

    EXPECT_TRUE(e2e::stays_true([&] { return run.app->running(); }, 1500))
        << "Cancel ended the program";
    EXPECT_TRUE(run.icon_shown());
    EXPECT_EQ(read_file(ini), before);
    // Pasta still counts down: the program records it among the running timers.
    EXPECT_NE(read_file(run.dir.file("Clockmonger.running")).find("name=Pasta"), std::string::npos);

    // Put right, the next Exit saves and ends without asking.
    ASSERT_TRUE(::SetFileAttributesA(ini.c_str(), FILE_ATTRIBUTE_NORMAL));
    ASSERT_TRUE(choose_exit(run));
    ASSERT_TRUE(ends_without_a_box());
    EXPECT_EQ(run.app->exit_code(), 0u);
    auto keys = settings_in(ini);
    EXPECT_EQ(keys["TimerName1"], "Tea");
    EXPECT_EQ(keys["TimerName2"], "Pasta");
    EXPECT_EQ(keys["TimerTime2"], "9m");
    EXPECT_FALSE(std::filesystem::exists(unsaved));
}

TEST_F(ReadOnlyFile, AQuitFromOutsideShowsNothingAndLeavesTheUnsavedCopy) {
    ASSERT_TRUE(run.app->post_quit());
    ASSERT_TRUE(ends_without_a_box());
    EXPECT_EQ(read_file(ini), before);
    EXPECT_TRUE(::GetFileAttributesA(ini.c_str()) & FILE_ATTRIBUTE_READONLY);
    auto keys = settings_in(unsaved);
    EXPECT_EQ(keys["CheckForUpdatesAtStartup"], "false");
    EXPECT_EQ(keys["TimerName1"], "Tea");
    EXPECT_EQ(keys["TimerMsg1"], "Tea is ready");
    EXPECT_EQ(keys["TimerName2"], "Pasta");
    EXPECT_EQ(keys["TimerTime2"], "9m");
}

TEST_F(ReadOnlyFile, TheSessionEndingShowsNothingAndLeavesTheUnsavedCopy) {
    EXPECT_NE(::SendMessageA(run.main, WM_QUERYENDSESSION, 0, 0), 0) << "the end was held up";
    ::SendMessageA(run.main, WM_ENDSESSION, TRUE, 0);
    EXPECT_FALSE(run.app->has_visible_window());
    EXPECT_EQ(read_file(ini), before);
    EXPECT_EQ(settings_in(unsaved)["TimerName2"], "Pasta");
    // Windows would stop it now; here it is ended from outside.
    ASSERT_TRUE(run.app->post_quit());
    ASSERT_TRUE(ends_without_a_box());
}

// Windows refuses to rename a folder a program works in; a file manager on
// the Linux side under Wine does not ask. The rename is made there, through
// Wine's own way to a Unix path and to a Unix program.
std::string unix_path_of(const std::filesystem::path& path) {
    using to_unix_t = char*(CDECL*)(const wchar_t*);
    const auto to_unix = reinterpret_cast<to_unix_t>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (to_unix == nullptr) {
        return {};
    }
    char* unix_path = to_unix(path.wstring().c_str());
    if (unix_path == nullptr) {
        return {};
    }
    std::string text = unix_path;
    ::HeapFree(::GetProcessHeap(), 0, unix_path);
    return text;
}

::testing::AssertionResult rename_from_linux(const std::filesystem::path& from,
                                             const std::filesystem::path& to) {
    const std::string unix_from = unix_path_of(from);
    const std::string unix_to_folder = unix_path_of(to.parent_path());
    if (unix_from.empty() || unix_to_folder.empty()) {
        return ::testing::AssertionFailure() << "no Unix paths: not under Wine";
    }
    std::string command = "start.exe /wait /unix /bin/mv \"" + unix_from + "\" \"" +
                          unix_to_folder + "/" + to.filename().string() + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                          nullptr, nullptr, &startup, &started)) {
        return ::testing::AssertionFailure() << "could not run " << command;
    }
    ::WaitForSingleObject(started.hProcess, e2e::default_timeout_ms);
    ::CloseHandle(started.hThread);
    ::CloseHandle(started.hProcess);
    if (!e2e::wait_until([&] { return std::filesystem::exists(to); })) {
        return ::testing::AssertionFailure() << command << " did not rename the folder";
    }
    return ::testing::AssertionSuccess();
}

TEST(ExitSave, AfterTheFolderIsRenamedWithNothingChangedExitShowsNoBox) {
    running_app run(no_update_check + tea);
    ASSERT_TRUE(run.reach_tray());
    const std::filesystem::path folder = run.dir.path();
    std::filesystem::path moved = folder;
    moved += " moved";
    const std::string before = read_file(run.dir.file("Clockmonger.ini"));
    ASSERT_TRUE(rename_from_linux(folder, moved));

    ASSERT_TRUE(choose_exit(run));
    bool shown = false;
    EXPECT_TRUE(e2e::wait_until([&] {
        shown = shown || run.app->has_visible_window();
        return !run.app->running();
    })) << "the program did not end";
    EXPECT_FALSE(shown) << "a box at Exit";
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the old folder was made again";
    EXPECT_EQ(read_file(moved / "Clockmonger.ini"), before);
    // Ended, and the folder back, so the test's folder is removed as usual.
    run.app.reset();
    std::error_code ignored;
    std::filesystem::rename(moved, folder, ignored);
}

} // namespace
