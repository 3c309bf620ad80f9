// What the tray base hands to the shell: record sizes, flags, ids and texts.
#include "probe_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Cycles through a to z from the start, so a shorter text is a prefix of a longer one:
// long_text(127) is exactly what remains of long_text(200) after a cut to 127 characters. Its last
// letter is 'w', as 126 % 26 is 22.
const std::string long_text(size_t length) {
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    return text;
}

// Beyond the window and the size, the request carries nothing but the version: no flag marks
// another field as valid, and the tip stays empty. uVersion shares its storage with uTimeout, so a
// record can hold only one of the two.
void expect_version_request(const shell_record& record, HWND window) {
    EXPECT_EQ(record.command, static_cast<DWORD>(NIM_SETVERSION));
    EXPECT_EQ(record.data.cbSize, 504u);
    EXPECT_EQ(record.data.hWnd, window);
    EXPECT_EQ(record.data.uFlags, 0u);
    EXPECT_EQ(record.data.uVersion, 3u);
    EXPECT_EQ(record.data.uID, 0u);
    EXPECT_EQ(record.data.szTip[0], '\0');
}

// Everything after the version-2 layout stays zero: the shell is never
// handed more than 504 bytes.
void expect_tail_zero(const shell_record& record) {
    // Read as raw bytes because the fields past the limit differ in type. The ASSERT leaves this
    // helper at the first non-zero byte, but the calling test goes on.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record.data);
    for (size_t i = 504; i < sizeof(NOTIFYICONDATAA); ++i) {
        ASSERT_EQ(bytes[i], 0) << "byte " << i;
    }
}

// Shell_NotifyIcon, NIM_SETVERSION: called each time the icon is added
// (NIM_ADD), not needed with NIM_MODIFY.
TEST(TrayRecords, AddingTheIconSendsTheIconThenTheVersionRequest) {
    // System icons are shared: loading one again gives the same handle. The handles can therefore
    // be compared with those in the records and need no DestroyIcon.
    HICON own_icon = ::LoadIconA(nullptr, IDI_WARNING);
    HICON default_icon = ::LoadIconA(nullptr, IDI_APPLICATION);
    struct Case {
        const char* what;
        HICON given;
        HICON shown;
    };
    for (const Case& c :
         {Case{"own icon", own_icon, own_icon}, Case{"no icon", nullptr, default_icon}}) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, which empties the records of the case before. It has to outlive
        // DoModal, since the delete is sent while the window is being destroyed.
        recorded_shell shell;
        HWND window = nullptr;
        // The body runs inside OnInitDialog, the first moment the window exists. The handle is
        // copied out because the dialog has no window left once DoModal returns, when the records
        // are compared.
        probe_dialog dialog([&](probe_dialog& d) {
            window = d.m_hWnd;
            d.add_tray_icon("Clockmonger", c.given);
            d.EndDialog(IDOK);
        });
        dialog.DoModal();
        auto& records = recorded_shell::records();
        // Add and version request, then the delete on WM_DESTROY: the version
        // holds for the icon's life.
        ASSERT_EQ(records.size(), 3u);
        // The second record, since the shell can set a version only for an icon it already has.
        expect_version_request(records[1], window);
        const shell_record& add = records[0];
        EXPECT_EQ(add.command, static_cast<DWORD>(NIM_ADD));
        EXPECT_EQ(add.data.cbSize, 504u);
        EXPECT_EQ(add.data.hWnd, window);
        EXPECT_EQ(add.data.uID, 0u);
        // NIF_MESSAGE, NIF_ICON, NIF_TIP and NIF_SHOWTIP: 0x01 + 0x02 + 0x04 + 0x80. The last
        // keeps the standard tip showing under newer shell versions.
        EXPECT_EQ(add.data.uFlags, 0x87u);
        EXPECT_EQ(add.data.uCallbackMessage, 31416u);
        EXPECT_EQ(add.data.hIcon, c.shown);
        EXPECT_STREQ(add.data.szTip, "Clockmonger");
        EXPECT_EQ(add.data.szInfo[0], '\0');
        expect_tail_zero(add);

        const shell_record& remove = records[2];
        EXPECT_EQ(remove.command, static_cast<DWORD>(NIM_DELETE));
        EXPECT_EQ(remove.data.cbSize, 504u);
        EXPECT_EQ(remove.data.hWnd, window);
        EXPECT_EQ(remove.data.uID, 0u);
        // The flags of the add less NIF_ICON (0x87 - 0x02), matching the null icon below. The
        // shell finds the icon to delete by window and id.
        EXPECT_EQ(remove.data.uFlags, 0x85u);
        EXPECT_EQ(remove.data.hIcon, nullptr);
        EXPECT_STREQ(remove.data.szTip, "");
        EXPECT_EQ(remove.data.uCallbackMessage, 31416u);
    }
}

// The delete is tied to the window's end and not to an earlier add. The shell answers FALSE here,
// as for an icon it does not know, and the dialog must still end with its own result.
TEST(TrayRecords, DestroyingAWindowThatNeverHadAnIconStillAsksToRemoveIt) {
    recorded_shell shell(FALSE);
    probe_dialog dialog([](probe_dialog& d) { d.EndDialog(IDOK); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    auto& records = recorded_shell::records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].command, static_cast<DWORD>(NIM_DELETE));
}

// The fields hold 128, 256 and 64 characters with the closing NUL, so 127, 255 and 63 remain for
// tip, text and title. The cases lie on both sides of each limit. The percent signs would come out
// changed if a text were used as a format string, and the bytes above 0x7f would if it were
// converted between code pages.
TEST(TrayRecords, TextsAreCopiedByteForByteAndCutToTheirFields) {
    struct Case {
        std::string tip, text, title;
        std::string shown_tip, shown_text, shown_title;
    };
    const Case cases[] = {
        {"Clockmonger", "Timer started: Tea, 4 mins", "Clockmonger v1.15", "Clockmonger",
         "Timer started: Tea, 4 mins", "Clockmonger v1.15"},
        {long_text(200), long_text(300), long_text(100), long_text(127), long_text(255),
         long_text(63)},
        {long_text(127), long_text(255), long_text(63), long_text(127), long_text(255),
         long_text(63)},
        {long_text(128), long_text(256), long_text(64), long_text(127), long_text(255),
         long_text(63)},
        {"%s%d", "100% %s %d %n", "%x", "%s%d", "100% %s %d %n", "%x"},
        {"", "", "", "", "", ""},
        {"caf\xe9", "\xe4\xf6\xfc", "\xff", "caf\xe9", "\xe4\xf6\xfc", "\xff"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip.substr(0, 20));
        // Answers 1, the one value show_balloon reports as success.
        recorded_shell shell(1);
        HWND window = nullptr;
        bool shown = false;
        probe_dialog dialog([&](probe_dialog& d) {
            window = d.m_hWnd;
            d.add_tray_icon(c.tip, nullptr);
            shown = d.show_balloon(c.tip, c.text, c.title, 5000);
            d.EndDialog(IDOK);
        });
        dialog.DoModal();
        EXPECT_TRUE(shown);
        // Expected order: add, version request, balloon, delete. The balloon is therefore record
        // 2.
        auto& records = recorded_shell::records();
        // The balloon comes from the icon as added, with no version request
        // of its own.
        ASSERT_EQ(records.size(), 4u);
        EXPECT_EQ(std::string(records[0].data.szTip), c.shown_tip);
        const shell_record& balloon = records[2];
        EXPECT_EQ(balloon.command, static_cast<DWORD>(NIM_MODIFY));
        EXPECT_EQ(balloon.data.cbSize, 504u);
        EXPECT_EQ(balloon.data.hWnd, window);
        EXPECT_EQ(balloon.data.uID, 0u);
        // The 0x85 of a record without an icon, plus NIF_INFO (0x10) for the balloon fields.
        EXPECT_EQ(balloon.data.uFlags, 0x95u);
        EXPECT_EQ(balloon.data.hIcon, nullptr);
        EXPECT_EQ(balloon.data.uCallbackMessage, 31416u);
        EXPECT_EQ(balloon.data.uTimeout, 5000u);
        EXPECT_EQ(balloon.data.dwInfoFlags, static_cast<DWORD>(NIIF_INFO));
        EXPECT_EQ(std::string(balloon.data.szTip), c.shown_tip);
        EXPECT_EQ(std::string(balloon.data.szInfo), c.shown_text);
        EXPECT_EQ(std::string(balloon.data.szInfoTitle), c.shown_title);
        expect_tail_zero(balloon);
    }
}

// The answer 2 is the telling case: it is non-zero, so a plain truth test would count it as
// success, but the result must be false.
TEST(TrayRecords, BalloonResultIsTrueOnlyWhenTheShellAnswersOne) {
    for (BOOL answer : {1, 0, 2}) {
        SCOPED_TRACE(answer);
        recorded_shell shell(answer);
        // Starts as the opposite of the expected result, so the check fails if the body never runs
        // or the call's result is lost.
        bool shown = !(answer == 1);
        probe_dialog dialog([&](probe_dialog& d) {
            shown = d.show_balloon("tip", "text", "title", 5000);
            d.EndDialog(IDOK);
        });
        dialog.DoModal();
        EXPECT_EQ(shown, answer == 1);
    }
}

// No recorded_shell is set up here, so the refusal is not a canned answer. Starting shown at true
// means only the call itself can clear it.
TEST(TrayRecords, TheShellRefusesABalloonWhileThereIsNoIcon) {
    bool shown = true;
    probe_dialog dialog([&](probe_dialog& d) {
        shown = d.show_balloon("Clockmonger", "text", "title", 5000);
        d.EndDialog(IDOK);
    });
    dialog.DoModal();
    EXPECT_FALSE(shown);
}

TEST(TrayRecords, TheIconIsAddedAgainWhenTheShellRestarts) {
    recorded_shell shell;
    // Registering the same name gives the same message number throughout the session, so this is
    // the number the shell broadcasts when its taskbar is created.
    const UINT taskbar_created = ::RegisterWindowMessageA("TaskbarCreated");
    size_t before_add = 0;
    size_t after_restart = 0;
    HICON icon = ::LoadIconA(nullptr, IDI_WARNING);
    probe_dialog dialog([&](probe_dialog& d) {
        // A restart before there is an icon must send nothing; before_add holds the count at that
        // point.
        d.SendMessage(taskbar_created);
        before_add = recorded_shell::records().size();
        d.add_tray_icon("Clockmonger", icon);
        d.SendMessage(taskbar_created);
        after_restart = recorded_shell::records().size();
        d.EndDialog(IDOK);
    });
    dialog.DoModal();
    auto& records = recorded_shell::records();
    EXPECT_EQ(before_add, 0u);
    // Two records for the first add and two for the restart. Counted inside the body, so the
    // delete at the window's end is not among them.
    ASSERT_EQ(after_restart, 4u);
    EXPECT_EQ(records[2].command, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(records[3].command, static_cast<DWORD>(NIM_SETVERSION));
    // Compares the whole structure, padding included: the icon comes back with the same handle,
    // tip, flags and callback message.
    EXPECT_EQ(std::memcmp(&records[0].data, &records[2].data, sizeof(NOTIFYICONDATAA)), 0);
}

TEST(TrayRecords, ANewTipIsSentOnlyWhenItChangesAndSurvivesAShellRestart) {
    recorded_shell shell;
    const UINT taskbar_created = ::RegisterWindowMessageA("TaskbarCreated");
    HICON icon = ::LoadIconA(nullptr, IDI_WARNING);
    size_t after_same_tip = 0;
    probe_dialog dialog([&](probe_dialog& d) {
        // Without an icon there is nothing to modify, so this sends no record, and the tip given
        // to add_tray_icon takes its place.
        d.set_tray_tip("Before the icon");
        d.add_tray_icon("Clockmonger", icon);
        d.set_tray_tip("Clockmonger");
        after_same_tip = recorded_shell::records().size();
        d.set_tray_tip("Clockmonger\nTea: 4 mins left");
        d.SendMessage(taskbar_created);
        d.EndDialog(IDOK);
    });
    dialog.DoModal();
    auto& records = recorded_shell::records();
    EXPECT_EQ(after_same_tip, 2u) << "nothing before the icon, nothing for the same tip";
    // Each add is followed by its version request, a change goes alone; the
    // window's end removes the icon last.
    ASSERT_EQ(records.size(), 6u);
    // Order of the six records: add, version, modify for the new tip, add and version after the
    // restart, delete.
    EXPECT_EQ(records[2].command, static_cast<DWORD>(NIM_MODIFY));
    EXPECT_STREQ(records[2].data.szTip, "Clockmonger\nTea: 4 mins left");
    // A modify leaves the icon alone.
    EXPECT_EQ(records[2].data.uFlags & NIF_ICON, 0u);
    EXPECT_EQ(records[3].command, static_cast<DWORD>(NIM_ADD));
    // The restart uses the latest tip, not the one the icon was first added with.
    EXPECT_STREQ(records[3].data.szTip, "Clockmonger\nTea: 4 mins left");
    EXPECT_EQ(records[3].data.hIcon, icon);
    EXPECT_EQ(records[4].command, static_cast<DWORD>(NIM_SETVERSION));
}

} // namespace
