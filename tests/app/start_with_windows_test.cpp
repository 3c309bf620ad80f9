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
#include <vector>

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
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, startup_approval_key, startup_approval_value);
        ::SetCurrentDirectoryW(previous_dir);
    }
    // The shell's record of the user's start-up switch for the shortcut, as
    // Task Manager or Settings leave it.
    static void plant_approval(const std::vector<BYTE>& data, DWORD type = REG_BINARY) {
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, startup_approval_key, startup_approval_value,
                                    type, data.data(), static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
    }
    static bool approval_planted() {
        return ::RegGetValueW(HKEY_CURRENT_USER, startup_approval_key, startup_approval_value,
                              RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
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

// The switch the user turned off in Task Manager or Settings keeps the
// shortcut and marks it in the registry: the lowest bit of the first byte set
// (03 and 07 off, 02 and 06 on, the dating bytes after the first four).
TEST_F(StartWithWindows, TheShellsTurningOffUnticksTheItemAndTickingTakesItBack) {
    ASSERT_TRUE(write_shortcut(path, this_copy()));
    const std::vector<BYTE> dated = {0x17, 0x79, 0xBD, 0x01, 0x17, 0xD9, 0xD1, 0x01};
    const struct {
        const char* what;
        std::vector<BYTE> first_four;
        bool turned_off;
    } cases[] = {
        {"02 on", {0x02, 0, 0, 0}, false},
        {"06 on", {0x06, 0, 0, 0}, false},
        {"03 off", {0x03, 0, 0, 0}, true},
        {"07 off", {0x07, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> value = c.first_four;
        value.insert(value.end(), dated.begin(), dated.end());
        plant_approval(value);
        EXPECT_EQ(startup_turned_off(), c.turned_off);
        EXPECT_EQ(checked(), !c.turned_off);
    }

    // Turned off, ticking the item turns it on again and keeps this copy's
    // shortcut; no question, nothing to tell.
    plant_approval({0x03, 0, 0, 0, 0x17, 0x79, 0xBD, 0x01, 0x17, 0xD9, 0xD1, 0x01});
    run_tray_command(ID_START_WITH_WINDOWS);
    EXPECT_FALSE(approval_planted());
    EXPECT_TRUE(checked());
    const std::optional<shortcut_t> kept = read_shortcut(path);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(same_start(*kept, this_copy()));
    EXPECT_TRUE(desktop.boxes.empty());
    EXPECT_TRUE(desktop.notices.empty());

    // Unticked once more it goes, as ever.
    run_tray_command(ID_START_WITH_WINDOWS);
    EXPECT_FALSE(shortcut_exists());
    EXPECT_FALSE(checked());
}

// Writing a shortcut after the shell's switch was turned off for an earlier
// one turns the switch on again; a value of another form is no turning off.
TEST_F(StartWithWindows, ANewShortcutIsNotLeftTurnedOffByAnOldMark) {
    plant_approval({0x03, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(checked()) << "no shortcut";
    run_tray_command(ID_START_WITH_WINDOWS);
    EXPECT_TRUE(shortcut_exists());
    EXPECT_FALSE(approval_planted());
    EXPECT_TRUE(checked());

    for (const auto& [data, type] : {std::pair{std::vector<BYTE>{}, DWORD{REG_BINARY}},
                                     std::pair{std::vector<BYTE>{3, 0, 0, 0}, DWORD{REG_DWORD}}}) {
        plant_approval(data, type);
        EXPECT_FALSE(startup_turned_off());
        EXPECT_TRUE(checked());
    }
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
