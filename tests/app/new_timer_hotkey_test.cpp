// The New timer hotkey's refusals in-process, against the real
// RegisterHotKey: what the user is told, and that a refused key is not taken
// from anyone.
#include "app/new_timer_hotkey.h"
#include "settings/app_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class NewTimerHotkey : public testing::Test {
  protected:
    void SetUp() override {
        window = ::CreateWindowExA(0, "STATIC", "hotkey owner", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                   nullptr, nullptr, nullptr);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override {
        release_new_timer_hotkey(window);
        app_settings.new_timer_hotkey.reset();
        ::DestroyWindow(window);
    }
    std::string hold(const std::string& text) {
        app_settings.new_timer_hotkey = text;
        return hold_new_timer_hotkey(window);
    }
    HWND window = nullptr;
};

// RegisterHotKey (Win32 documentation, Remarks): F12 is reserved for the
// debugger at all times. Refused with that reason, and never registered:
// another holder still gets it.
TEST_F(NewTimerHotkey, F12IsRefusedWithItsReasonWithOrWithoutModifiers) {
    for (const char* text : {"F12", "Ctrl+Alt+F12"}) {
        SCOPED_TRACE(text);
        const std::string told = hold(text);
        EXPECT_EQ(told, "NewTimerHotkey=" + std::string(text) +
                            " cannot open New timer: Windows keeps F12 for debuggers, with or "
                            "without Ctrl, Alt, Shift or Win. Choose another key for "
                            "NewTimerHotkey in Clockmonger.ini.");
        EXPECT_EQ(hold(text), "") << "told once, not at every reload";
        release_new_timer_hotkey(window);
    }
    ASSERT_TRUE(::RegisterHotKey(window, 7, MOD_CONTROL | MOD_ALT, VK_F12))
        << "the refused key was taken after all";
    ::UnregisterHotKey(window, 7);
}

// A combination that cannot be had is told by whether the Win key is in it:
// the shell holds many of those itself.
TEST_F(NewTimerHotkey, AKeyThatCannotBeHadIsToldByWhoMayHoldIt) {
    const struct {
        const char* text;
        UINT modifiers;
        UINT key;
        const char* told;
    } cases[] = {
        {"Win+Shift+F9", MOD_WIN | MOD_SHIFT, VK_F9,
         "Win+Shift+F9 may be kept by Windows for itself, so it does not open New timer. "
         "Choose another key for NewTimerHotkey in Clockmonger.ini."},
        {"Ctrl+Alt+F9", MOD_CONTROL | MOD_ALT, VK_F9,
         "Ctrl+Alt+F9 is in use by another program, so it does not open New timer. Choose "
         "another key for NewTimerHotkey in Clockmonger.ini."},
    };
    HWND holder = ::CreateWindowExA(0, "STATIC", "holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    nullptr, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(::RegisterHotKey(holder, 3, c.modifiers, c.key));
        EXPECT_EQ(hold(c.text), c.told);
        ::UnregisterHotKey(holder, 3);
        release_new_timer_hotkey(window);
    }
    ::DestroyWindow(holder);
}

} // namespace
