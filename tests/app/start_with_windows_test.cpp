// "Start with Windows" in-process: the real sign-in shortcut in the user's
// Startup folder, written and read through the shell's link object, and the
// tray menu's check mark following it.
#include "app/resource.h"
#include "app/start_with_windows.h"
#include "app/tray_menu.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_dir.h"
#include "timers/timer_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StartWithWindows : public testing::Test {
  protected:
    void SetUp() override {
        ::GetCurrentDirectoryW(MAX_PATH, previous_dir);
        ::SetCurrentDirectoryW(dir.path().wstring().c_str());
        path = startup_shortcut_path();
        ASSERT_FALSE(path.empty());
        ::DeleteFileW(path.c_str());
    }
    void TearDown() override {
        ::DeleteFileW(path.c_str());
        ::SetCurrentDirectoryW(previous_dir);
    }
    bool shortcut_exists() const {
        return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    // The check mark of the menu item, as the menu is built.
    bool checked() {
        HMENU loaded = build_tray_menu(timers);
        const UINT state =
            ::GetMenuState(::GetSubMenu(loaded, 0), ID_START_WITH_WINDOWS, MF_BYCOMMAND);
        ::DestroyMenu(loaded);
        return state != static_cast<UINT>(-1) && (state & MF_CHECKED) != 0;
    }
    std::wstring exe() const {
        wchar_t name[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, name, MAX_PATH);
        return name;
    }

    temp_dir_t dir;
    wchar_t previous_dir[MAX_PATH] = {};
    std::wstring path;
    scripted_desktop_t desktop;
};

TEST_F(StartWithWindows, OnWritesAShortcutToThisExeInThisFolderAndOffRemovesIt) {
    EXPECT_EQ(path.substr(path.size() - 16), L"\\Clockmonger.lnk");
    EXPECT_FALSE(checked());

    run_tray_command(ID_START_WITH_WINDOWS);
    ASSERT_TRUE(shortcut_exists());
    const std::optional<shortcut_t> written = read_shortcut(path);
    ASSERT_TRUE(written);
    EXPECT_TRUE(same_start(*written, {exe(), dir.path().wstring()}));
    EXPECT_TRUE(checked());
    EXPECT_TRUE(desktop.boxes.empty()) << "nothing to ask";

    // Started from another folder, the same exe is another copy.
    temp_dir_t elsewhere;
    ::SetCurrentDirectoryW(elsewhere.path().wstring().c_str());
    EXPECT_FALSE(checked());
    ::SetCurrentDirectoryW(dir.path().wstring().c_str());

    run_tray_command(ID_START_WITH_WINDOWS);
    EXPECT_FALSE(shortcut_exists());
    EXPECT_FALSE(checked());
    EXPECT_TRUE(desktop.notices.empty());
}

TEST_F(StartWithWindows, AnotherCopysShortcutIsReplacedOnlyWhenTheUserSaysYes) {
    const shortcut_t other{L"C:\\Tools\\Clockmonger\\Clockmonger.exe", L"C:\\Tools\\Clockmonger"};
    ASSERT_TRUE(write_shortcut(path, other));
    EXPECT_FALSE(checked());

    desktop.answers = {IDNO};
    run_tray_command(ID_START_WITH_WINDOWS);
    ASSERT_EQ(desktop.boxes.size(), 1u);
    EXPECT_EQ(desktop.boxes[0].text, "Clockmonger already starts at sign-in from "
                                     "C:\\Tools\\Clockmonger. Start this copy instead?");
    EXPECT_EQ(desktop.boxes[0].caption, "Clockmonger");
    EXPECT_EQ(desktop.boxes[0].type & MB_TYPEMASK, static_cast<unsigned>(MB_YESNO));
    std::optional<shortcut_t> kept = read_shortcut(path);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(same_start(*kept, other)) << "No keeps the other copy's";

    desktop.answers = {IDYES};
    run_tray_command(ID_START_WITH_WINDOWS);
    EXPECT_EQ(desktop.boxes.size(), 2u);
    EXPECT_TRUE(checked());
    kept = read_shortcut(path);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(same_start(*kept, this_copy()));
}

TEST_F(StartWithWindows, PathsCompareAsTheFileSystemDoes) {
    const std::wstring folder = dir.path().wstring();
    const shortcut_t ours{exe(), folder};
    std::wstring shouted = folder;
    for (wchar_t& c : shouted) {
        c = static_cast<wchar_t>(::towupper(c));
    }
    EXPECT_TRUE(same_start(ours, {exe(), shouted + L"\\"}));
    EXPECT_TRUE(same_start(ours, {exe(), folder + L"\\.\\"}));
    EXPECT_FALSE(same_start(ours, {exe(), folder + L"\\sub"}));
    EXPECT_FALSE(same_start(ours, {folder + L"\\Clockmonger.exe", folder}));
    EXPECT_FALSE(read_shortcut(folder + L"\\missing.lnk"));
}

} // namespace
