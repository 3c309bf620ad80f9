// The "Timers" window and its "Timer" dialog in-process: the real windows
// from the program's resources over a real settings file in a temporary
// folder, driven through their buttons from a thread timer while their modal
// loops run. The file is read back with the system's profile functions.
#include "app/resource.h"
#include "app/timer_dialog.h"
#include "app/timers_window.h"
#include "app/tray_menu.h"
#include "basics/wide_text_win32.h"
#include "settings/app_settings.h"
#include "tests/app/text_fit.h"
#include "tests/support/app_settings_reset.h"
#include "tests/support/loop_steps_win32.h"
#include "tests/support/temp_dir.h"
#include "tests/timers/timer_fakes.h"
#include "timers/timer_reload.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

// As a click does: the command arrives once the step has returned, so a
// dialog it opens runs its own loop, not the step's.
void click(HWND window, int control_id) {
    ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(control_id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(window, control_id)));
}

// Reads at most 511 characters. The buffer starts zeroed, so an empty control gives an empty
// string.
std::string text_of(HWND window, int control_id) {
    char text[512] = {};
    ::GetDlgItemTextA(window, control_id, text, sizeof text);
    return text;
}

// The mask names the two state bits to change and state gives their new values. The message is
// sent, not posted, so the row is selected before a click posted after it is handled. Rows count
// from 0 but the file's keys from 1: row 2 is TimerName3.
void select_row(HWND window, int row) {
    HWND list = ::GetDlgItem(window, IDC_TIMER_LIST);
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(&state));
}

// The list as shown: one line per row, its cells joined by " | ".
std::vector<std::string> list_rows(HWND window) {
    HWND list = ::GetDlgItem(window, IDC_TIMER_LIST);
    HWND header = reinterpret_cast<HWND>(::SendMessageA(list, LVM_GETHEADER, 0, 0));
    // The count comes from the list's header, so a row has a cell for every column, empty ones
    // included, and a column added to the window shows up in the expected rows.
    const int columns = static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
    const int count = static_cast<int>(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    std::vector<std::string> rows;
    for (int row = 0; row < count; ++row) {
        std::string line;
        for (int column = 0; column < columns; ++column) {
            // Read as UTF-16, so a cell shows every character whatever this
            // program's code page.
            wchar_t text[256] = {};
            LVITEMW cell{};
            cell.iSubItem = column;
            cell.pszText = text;
            cell.cchTextMax = 256;
            ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&cell));
            // The first cell gets no separator, and an empty cell still gets one: "Tea", "5 mins"
            // and an empty cell read "Tea | 5 mins | ".
            line += (column == 0 ? "" : " | ") + code_page_from_wide(CP_UTF8, text);
        }
        rows.push_back(line);
    }
    return rows;
}

std::vector<std::string> column_titles(HWND window) {
    HWND list = ::GetDlgItem(window, IDC_TIMER_LIST);
    std::vector<std::string> titles;
    // The loop has no end of its own: it asks for columns from 0 up until the list view refuses an
    // index, and returns the titles found so far.
    for (int column = 0;; ++column) {
        char text[64] = {};
        LVCOLUMNA info{};
        info.mask = LVCF_TEXT;
        info.pszText = text;
        info.cchTextMax = sizeof text;
        if (!::SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(column),
                            reinterpret_cast<LPARAM>(&info))) {
            return titles;
        }
        titles.emplace_back(text);
    }
}

bool enabled(HWND window, int control_id) {
    return ::IsWindowEnabled(::GetDlgItem(window, control_id)) != FALSE;
}

// What a test types into the dialog's four text fields; type_into writes them in one go.
struct typed_t {
    std::string time, name, message, program;
};

// Sets all four fields, the empty ones too, so that nothing typed for an earlier case stays behind
// when a test uses one dialog for several.
void type_into(HWND dialog, const typed_t& t) {
    ::SetDlgItemTextA(dialog, IDC_TIME, t.time.c_str());
    ::SetDlgItemTextA(dialog, IDC_NAME, t.name.c_str());
    ::SetDlgItemTextA(dialog, IDC_MESSAGE, t.message.c_str());
    ::SetDlgItemTextA(dialog, IDC_PROGRAM, t.program.c_str());
}

// The leading ".\" matters: the profile functions look for a bare file name in the Windows folder.
// With it the name is taken from the current directory, which SetUp points at the temporary
// folder.
const char* const ini = ".\\Clockmonger.ini";

// "Eggs ✓ 🍳": shown in the list whole, the last a character beyond the BMP.
const std::string eggs_message = "Eggs \xE2\x9C\x93 \xF0\x9F\x8D\xB3";

std::string profile_value(const std::string& key) {
    char value[512] = {};
    ::GetPrivateProfileStringA("Settings", key.c_str(), "<none>", value, sizeof value, ini);
    return value;
}

// TimerName1.. as the system's profile functions read them.
std::vector<std::string> stored_names() {
    std::vector<std::string> names;
    // Numbers run from 1 and the first absent one ends the list. A gap left by a delete would
    // therefore cut the result short: with names 1 and 3 alone, just the first would be returned.
    for (int n = 1;; ++n) {
        const std::string name = profile_value("TimerName" + std::to_string(n));
        if (name == "<none>") {
            return names;
        }
        names.push_back(name);
    }
}

// Gives each test three timers that differ in what they use: Tea is a plain duration, Eggs goes
// off at a time of day and repeats, Bread has a sound and starts Tea for two rounds. The tests
// queue answers to the program's questions in screen.answers and find the questions asked in
// screen.boxes.
class TimersWindow : public timer_fakes::timer_test {
  protected:
    // The order matters: the current directory must be the temporary folder, and the settings
    // reset, before reload_timers runs, or the timers could come from some other file or from what
    // an earlier test left.
    void SetUp() override {
        timer_test::SetUp();
        ::GetCurrentDirectoryA(MAX_PATH, previous_dir);
        ::SetCurrentDirectoryA(dir.path().string().c_str());
        reset_app_settings();
        write_file(dir.path() / "Clockmonger.ini",
                   "[Settings]\r\nTimerName1=Tea\r\nTimerName2=Eggs\r\nTimerName3=Bread\r\n"
                   "TimerTime1=4m30s\r\nTimerTime2=\r\nTimerTime3=45m\r\n"
                   "TimerMsg1=Tea is ready\r\nTimerMsg2=" +
                       eggs_message +
                       "\r\nTimerMsg3=Bread is done\r\n"
                       "TimerProgram1=\r\nTimerProgram2=\r\nTimerProgram3=\r\n"
                       "TimerAt2=14:30\r\nTimerRepeat2=yes\r\nTimerSound3=C:\\bell.wav\r\n"
                       "TimerThen3=Tea\r\nTimerRounds3=2\r\n");
        reload_timers();
    }
    // The directory is left first, since Windows does not remove a folder that is a process's
    // current directory and dir is destroyed after this method. The settings are reset again so
    // that the next test does not inherit them.
    void TearDown() override {
        ::SetCurrentDirectoryA(previous_dir);
        reset_app_settings();
        timer_test::TearDown();
    }

    // The Timers popup of the tray menu as it would be shown now.
    static std::vector<std::string> menu_timers() {
        // Builds a menu of its own on each call, so a change made in the window must already have
        // reached the timers to be seen here.
        HMENU loaded = build_tray_menu(timers);
        HMENU main_popup = ::GetSubMenu(loaded, 0);
        // The one item of the main popup that opens a submenu.
        HMENU popup = nullptr;
        for (int i = 0; popup == nullptr && i < ::GetMenuItemCount(main_popup); ++i) {
            popup = ::GetSubMenu(main_popup, i);
        }
        // The texts are copied out before DestroyMenu, which takes the submenus down with the
        // menu. If no submenu was found, GetMenuItemCount gives -1 for the null handle and the
        // result is empty.
        std::vector<std::string> texts;
        for (int i = 0; i < ::GetMenuItemCount(popup); ++i) {
            char text[256] = {};
            ::GetMenuStringA(popup, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
            const std::string item = text;
            // Keeps just the name in front of " (", so the tests need not know what the menu adds
            // in brackets. A text without it is kept whole, because substr accepts npos, and a
            // separator gives an empty string.
            texts.push_back(item.substr(0, item.find(" (")));
        }
        ::DestroyMenu(loaded);
        return texts;
    }

    // Where the process stood before the test, for TearDown to go back to.
    char previous_dir[MAX_PATH] = {};
    temp_dir_t dir;
};

// One step looks at the window in four states of the selection, without clicking between them. The
// buttons are read straight after each change, so the window must update them while it handles the
// list's notification, not later.
TEST_F(TimersWindow, ListsTheFileTimersInOrderAndOnlyButtonsThatCanActAreEnabled) {
    std::vector<std::string> titles, rows;
    struct buttons_t {
        bool edit, remove, up, down, start;
        // Compares member by member, which lets EXPECT_EQ below check all four states at once.
        bool operator==(const buttons_t&) const = default;
    };
    std::vector<buttons_t> states;
    const auto note_buttons = [&states](HWND w) {
        states.push_back({enabled(w, IDC_EDIT), enabled(w, IDC_DELETE), enabled(w, IDC_MOVE_UP),
                          enabled(w, IDC_MOVE_DOWN), enabled(w, IDC_START)});
    };
    loop_steps_t drive({{"Timers", [&](HWND w) {
                             titles = column_titles(w);
                             rows = list_rows(w);
                             note_buttons(w);
                             // Row 0 is already selected when the window opens, so the first note
                             // needs no select_row; this goes on to the middle row and then to the
                             // last.
                             select_row(w, 1);
                             note_buttons(w);
                             select_row(w, 2);
                             note_buttons(w);
                             // A state of 0 under the mask LVIS_SELECTED clears the selection, and
                             // the row index -1 applies it to every row, whichever one was
                             // selected.
                             LVITEMA none{};
                             none.stateMask = LVIS_SELECTED;
                             ::SendMessageA(::GetDlgItem(w, IDC_TIMER_LIST), LVM_SETITEMSTATE,
                                            static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(&none));
                             note_buttons(w);
                             click(w, IDCANCEL);
                         }}});
    run_timers_window();
    EXPECT_EQ(titles, (std::vector<std::string>{"Name", "Duration", "Message", "Program", "Repeats",
                                                "Then", "Sound"}));
    // The Then cell of Bread ends in a multiplication sign and its rounds. The literal is split
    // before the 2 because a hex escape takes every hex digit after it: in one piece, \x97 and 2
    // would be read as one number.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "Tea | 4 mins, 30 secs | Tea is ready |  |  |  | ",
                        "Eggs | at 14:30 | " + eggs_message + " |  | yes |  | ",
                        "Bread | 45 mins | Bread is done |  |  | Tea \xC3\x97"
                        "2 | C:\\bell.wav",
                    }));
    EXPECT_EQ(states, (std::vector<buttons_t>{
                          {true, true, false, true, true},     // the first, selected on opening
                          {true, true, true, true, true},      // the middle one
                          {true, true, true, false, true},     // the last
                          {false, false, false, false, false}, // none
                      }));
    // Once the modal loop has ended, the window must no longer be on record as open.
    EXPECT_EQ(open_timers_window(), nullptr);
}

// A click is posted, so its effect is seen only by the step after it. That is why each step first
// notes the menu or label the previous click led to and then clicks for the next. The steps have
// to stay in this order: the row numbers below depend on every move before them.
TEST_F(TimersWindow, AddEditMoveStartAndDeleteThroughTheButtonsChangeTheFileAndTheMenu) {
    std::vector<std::vector<std::string>> menus;
    std::string start_label;
    // The answer for the one question the test expects, the delete near the end.
    screen.answers = {IDYES};
    loop_steps_t drive({
        {"Timers", [](HWND w) { click(w, IDC_ADD); }},
        {"Timer",
         [](HWND d) {
             // The empty program is allowed: this OK has to go through, or the next step, which
             // waits for "Timers", would find no fourth timer.
             type_into(d, {"9m", "Pasta", "Drain it", ""});
             ::CheckDlgButton(d, IDC_REPEAT, BST_CHECKED);
             click(d, IDOK);
         }},
        {"Timers",
         [&](HWND w) {
             menus.push_back(menu_timers());
             // The new timer is selected: up it goes, twice.
             click(w, IDC_MOVE_UP);
         }},
        {"Timers", [](HWND w) { click(w, IDC_MOVE_UP); }},
        {"Timers",
         [&](HWND w) {
             menus.push_back(menu_timers());
             // Row 0 is Tea throughout, as Pasta stops at row 1 after its two moves.
             select_row(w, 0);
             click(w, IDC_EDIT);
         }},
        {"Timer",
         [](HWND d) {
             ::SetDlgItemTextA(d, IDC_MESSAGE, "Tea now");
             ::SetDlgItemTextA(d, IDC_TIME, "5m");
             click(d, IDOK);
         }},
        {"Timers",
         [](HWND w) {
             // With the order Tea, Pasta, Eggs, Bread, row 3 is Bread, so Bread is the timer
             // started.
             select_row(w, 3);
             click(w, IDC_START);
         }},
        {"Timers",
         [&](HWND w) {
             // Read in the step after the start. Bread is still selected, so the move up below is
             // Bread's as well and needs no new selection.
             start_label = text_of(w, IDC_START);
             click(w, IDC_MOVE_UP);
         }},
        {"Timers",
         [&](HWND w) {
             menus.push_back(menu_timers());
             // The order is now Tea, Pasta, Bread, Eggs: row 1 is Pasta.
             select_row(w, 1);
             click(w, IDC_DELETE);
         }},
        {"Timers",
         [&](HWND w) {
             menus.push_back(menu_timers());
             click(w, IDCANCEL);
         }},
    });
    run_timers_window();

    using names = std::vector<std::string>;
    // Four steps note the menu; with fewer, the indexes below would run past the end.
    ASSERT_EQ(menus.size(), 4u);
    EXPECT_EQ(menus[0], (names{"Tea", "Eggs", "Bread", "Pasta"}));
    EXPECT_EQ(menus[1], (names{"Tea", "Pasta", "Eggs", "Bread"}));
    // Bread was started before it moved up: the menu follows the file all
    // the same.
    EXPECT_EQ(menus[2], (names{"Tea", "Pasta", "Bread", "Eggs", "", "Pause Bread"}));
    // Pasta is gone but Bread keeps running: the empty text is the separator before the entries
    // for running timers.
    EXPECT_EQ(menus[3], (names{"Tea", "Bread", "Eggs", "", "Pause Bread"}));
    EXPECT_EQ(start_label, "&Stop");

    EXPECT_EQ(stored_names(), (names{"Tea", "Bread", "Eggs"}));
    EXPECT_EQ(profile_value("TimerMsg1"), "Tea now");
    EXPECT_EQ(profile_value("TimerTime1"), "5m");
    // The settings must travel with their timer when it is renumbered. Bread went from 3 to 2 and
    // took its sound along; Eggs went from 2 to 3 with its time of day and its repeat.
    EXPECT_EQ(profile_value("TimerSound2"), "C:\\bell.wav");
    EXPECT_EQ(profile_value("TimerAt3"), "14:30");
    EXPECT_EQ(profile_value("TimerRepeat3"), "yes");
    // Number 2 is Bread's now, and the repeat that Eggs had under that number must not be left to
    // it. Number 4, used while Pasta existed, must be gone too.
    EXPECT_EQ(profile_value("TimerRepeat2"), "<none>");
    EXPECT_EQ(profile_value("TimerName4"), "<none>");
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Delete the timer Pasta?");
    EXPECT_EQ(screen.boxes[0].type & MB_YESNO, static_cast<unsigned>(MB_YESNO));
    bool bread_runs = false;
    // Found by name, since the key a timer has in entries is not known to the test. The start must
    // have survived both the move and the delete of another timer.
    for (const auto& [id, entry] : timers.entries) {
        bread_runs = bread_runs || (entry.name == "Bread" && entry.running);
    }
    EXPECT_TRUE(bread_runs);
}

TEST_F(TimersWindow, TheTimerDialogsDayWakeAndKeepAwakeBoxesAreWrittenForThatTimerAlone) {
    // Starts as false so that the test fails if the dialog's step never runs; the step sets it to
    // true and lets any unticked day clear it.
    bool all_days_ticked_for_a_new_timer = false;
    std::vector<bool> days_shown_on_edit;
    loop_steps_t drive({
        {"Timers", [](HWND w) { click(w, IDC_ADD); }},
        {"Timer",
         [&](HWND d) {
             all_days_ticked_for_a_new_timer = true;
             // The seven boxes are reached as IDC_DAY_MONDAY + 0 to + 6, so their ids must be
             // consecutive and in the order of the week. Unticking + 5 and + 6 leaves Monday to
             // Friday.
             for (int day = 0; day < 7; ++day) {
                 all_days_ticked_for_a_new_timer =
                     all_days_ticked_for_a_new_timer &&
                     ::IsDlgButtonChecked(d, IDC_DAY_MONDAY + day) == BST_CHECKED;
             }
             type_into(d, {"07:00", "Alarm", "Get up", ""});
             ::CheckDlgButton(d, IDC_DAY_MONDAY + 5, BST_UNCHECKED);
             ::CheckDlgButton(d, IDC_DAY_MONDAY + 6, BST_UNCHECKED);
             ::CheckDlgButton(d, IDC_WAKE, BST_CHECKED);
             ::CheckDlgButton(d, IDC_KEEP_AWAKE, BST_CHECKED);
             click(d, IDOK);
         }},
        {"Timers",
         [](HWND w) {
             // The new timer comes after the three from the file, so it is row 3 in the list and
             // number 4 in the file.
             select_row(w, 3);
             click(w, IDC_EDIT);
         }},
        {"Timer",
         [&](HWND d) {
             // Opening the saved timer again checks the way back: "Mon-Fri" in the file must
             // become five ticked boxes and two clear ones. The dialog is then cancelled, so the
             // file checked below is the one the first OK wrote.
             for (int day = 0; day < 7; ++day) {
                 days_shown_on_edit.push_back(::IsDlgButtonChecked(d, IDC_DAY_MONDAY + day) ==
                                              BST_CHECKED);
             }
             click(d, IDCANCEL);
         }},
        {"Timers", [](HWND w) { click(w, IDCANCEL); }},
    });
    run_timers_window();
    EXPECT_TRUE(all_days_ticked_for_a_new_timer);
    EXPECT_EQ(profile_value("TimerAt4"), "07:00");
    EXPECT_EQ(profile_value("TimerDays4"), "Mon-Fri");
    EXPECT_EQ(profile_value("TimerWake4"), "yes");
    EXPECT_EQ(profile_value("TimerKeepAwake4"), "yes");
    // Each key stands for a way the new settings could land in the wrong place: in a neighbour's
    // number, or in KeepAwake, which has no number at all.
    for (const char* key : {"TimerDays2", "TimerWake1", "TimerKeepAwake3", "KeepAwake"}) {
        EXPECT_EQ(profile_value(key), "<none>") << key;
    }
    EXPECT_EQ(days_shown_on_edit, (std::vector<bool>{true, true, true, true, true, false, false}));
    // Called after the window has closed. No timer runs, so there is no separator or Pause entry
    // and the count is that of the timers.
    EXPECT_EQ(menu_timers().size(), 4u);
}

// The question must still be asked, as the count of boxes shows; it is the answer that keeps Eggs
// in the list.
TEST_F(TimersWindow, NoToTheQuestionDeletesNothing) {
    screen.answers = {IDNO};
    loop_steps_t drive({{"Timers",
                         [](HWND w) {
                             select_row(w, 1);
                             click(w, IDC_DELETE);
                         }},
                        {"Timers", [](HWND w) { click(w, IDCANCEL); }}});
    run_timers_window();
    EXPECT_EQ(stored_names(), (std::vector<std::string>{"Tea", "Eggs", "Bread"}));
    EXPECT_EQ(screen.boxes.size(), 1u);
}

TEST_F(TimersWindow, OkRefusesWhatCannotWorkSayingWhyBesideTheFieldAndWritesNothing) {
    // The whole file is compared afterwards, so even a rewrite that kept the timers but changed
    // their layout would be noticed.
    const std::string before = read_file(dir.path() / "Clockmonger.ini");
    // Holds the input, the field that must get the focus and the control beside it that must give
    // the reason. Each case has a single bad field, so it is clear which check refused it.
    struct refusal_t {
        typed_t typed;
        int field, reason;
    };
    const refusal_t cases[] = {
        {{"0", "Pasta", "", ""}, IDC_TIME, IDC_TIME_REASON},
        {{"soon", "Pasta", "", ""}, IDC_TIME, IDC_TIME_REASON},
        {{"9m", "", "", ""}, IDC_NAME, IDC_NAME_REASON},
        {{"9m", "Pasta", "", "C:\\no\\such\\program.exe"}, IDC_PROGRAM, IDC_PROGRAM_REASON},
    };
    struct seen_t {
        bool still_open;
        bool focus_on_field;
        std::string reason;
    };
    std::vector<seen_t> seen;
    // All cases go through one dialog: one step opens it, each case adds two, and two more close
    // both windows, 11 steps for the four cases.
    std::deque<loop_step_t> script = {{"Timers", [](HWND w) { click(w, IDC_ADD); }}};
    for (const refusal_t& c : cases) {
        // Typing and looking are separate steps, because the posted OK is handled after the first
        // has returned. The case is copied into the step, which runs long after this loop has
        // ended.
        script.push_back({"Timer", [c](HWND d) {
                              type_into(d, c.typed);
                              click(d, IDOK);
                          }});
        script.push_back({"Timer", [c, &seen](HWND d) {
                              // If a case were accepted, the dialog would close and this step
                              // would not find the state it notes here.
                              seen.push_back({::IsWindowVisible(d) != FALSE,
                                              ::GetFocus() == ::GetDlgItem(d, c.field),
                                              text_of(d, c.reason)});
                          }});
    }
    script.push_back({"Timer", [](HWND d) { click(d, IDCANCEL); }});
    script.push_back({"Timers", [](HWND w) { click(w, IDCANCEL); }});
    loop_steps_t drive(std::move(script));
    run_timers_window();

    // Asserted before the loop uses one index for both seen and cases.
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].typed.time + " / " + cases[i].typed.name + " / " +
                     cases[i].typed.program);
        EXPECT_TRUE(seen[i].still_open);
        EXPECT_TRUE(seen[i].focus_on_field);
        EXPECT_FALSE(seen[i].reason.empty());
    }
    EXPECT_EQ(read_file(dir.path() / "Clockmonger.ini"), before);
    // The reason belongs beside the field, so no message box may have been shown.
    EXPECT_TRUE(screen.boxes.empty());
}

// The names "Then start:" offers in its drop-down.
std::vector<std::string> combo_lines(HWND dialog, int control_id) {
    HWND combo = ::GetDlgItem(dialog, control_id);
    std::vector<std::string> lines;
    // The count is CB_ERR, which is -1, when the control does not answer; the loop then does not
    // run and the result is empty.
    const auto count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char line[256] = {};
        ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
        lines.emplace_back(line);
    }
    return lines;
}

TEST_F(TimersWindow, TheChainAndWarningFieldsAreWrittenForThatTimerAloneAndShownAgain) {
    std::vector<std::string> offered, rows;
    std::string then_shown, rounds_shown, warn_shown;
    loop_steps_t drive({
        {"Timers", [](HWND w) { click(w, IDC_ADD); }},
        {"Timer",
         [&](HWND d) {
             // Noted before anything is typed. The list offers the three timers of the file and
             // not the new one, which has no name yet.
             offered = combo_lines(d, IDC_THEN);
             type_into(d, {"9m", "Pasta", "Drain it", ""});
             // A name in another case picks the timer, as /start does.
             ::SetDlgItemTextA(d, IDC_THEN, "tea, Bread");
             ::SetDlgItemTextA(d, IDC_ROUNDS, "3");
             ::SetDlgItemTextA(d, IDC_WARN, "1m");
             click(d, IDOK);
         }},
        {"Timers",
         [&](HWND w) {
             // The list is read in the step after OK, so it shows what the window makes of the
             // saved timer without being opened again.
             rows = list_rows(w);
             select_row(w, 3);
             click(w, IDC_EDIT);
         }},
        {"Timer",
         [&](HWND d) {
             // The three fields are read back from a second opening of the dialog, which shows
             // that what was written can also be loaded.
             then_shown = text_of(d, IDC_THEN);
             rounds_shown = text_of(d, IDC_ROUNDS);
             warn_shown = text_of(d, IDC_WARN);
             click(d, IDCANCEL);
         }},
        {"Timers", [](HWND w) { click(w, IDCANCEL); }},
    });
    run_timers_window();
    EXPECT_EQ(offered, (std::vector<std::string>{"Tea", "Eggs", "Bread"}));
    // Kept as typed: the lower case "tea" matches the timer Tea but is not rewritten to its
    // spelling.
    EXPECT_EQ(profile_value("TimerThen4"), "tea, Bread");
    EXPECT_EQ(profile_value("TimerRounds4"), "3");
    EXPECT_EQ(profile_value("TimerWarn4"), "1m");
    // TimerThen3 and TimerRounds3 are left out because Bread has them from SetUp; that TimerThen3
    // is unchanged is checked below. The warning has no column in the list, so the file and the
    // dialog are the places to see it.
    for (const char* key : {"TimerThen1", "TimerThen2", "TimerRounds1", "TimerRounds2",
                            "TimerWarn1", "TimerWarn2", "TimerWarn3"}) {
        EXPECT_EQ(profile_value(key), "<none>") << key;
    }
    EXPECT_EQ(profile_value("TimerThen3"), "Tea");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3], "Pasta | 9 mins | Drain it |  |  | tea, Bread \xC3\x97"
                       "3 | ");
    EXPECT_EQ(then_shown, "tea, Bread");
    EXPECT_EQ(rounds_shown, "3");
    EXPECT_EQ(warn_shown, "1m");
}

TEST_F(TimersWindow, OkRefusesAThenRoundsOrWarningThatCannotWorkSayingWhy) {
    const std::string before = read_file(dir.path() / "Clockmonger.ini");
    // The reasons are compared word for word here. The first names the one entry that is unknown,
    // Brake, and not Tea before it. The rounds are tried just outside both ends, 0 and 1000, and
    // the second of these without a Then, so the range holds even when nothing is chained.
    const struct {
        std::string then, rounds, warn;
        bool repeat;
        int field, reason_id;
        std::string reason;
    } cases[] = {
        {"Tea, Brake", "", "", false, IDC_THEN, IDC_THEN_REASON, "No timer is named Brake."},
        {"Tea", "", "", true, IDC_THEN, IDC_THEN_REASON, "A repeating timer cannot start another."},
        {"Tea", "0", "", false, IDC_ROUNDS, IDC_ROUNDS_REASON,
         "Type a whole number from 1 to 999."},
        {"", "1000", "", false, IDC_ROUNDS, IDC_ROUNDS_REASON,
         "Type a whole number from 1 to 999."},
        {"", "", "soon", false, IDC_WARN, IDC_WARN_REASON, "Type a duration such as 1m or 30s."},
    };
    struct seen_t {
        bool focus_on_field;
        std::string reason;
    };
    std::vector<seen_t> seen;
    std::deque<loop_step_t> script = {{"Timers", [](HWND w) { click(w, IDC_ADD); }}};
    for (const auto& c : cases) {
        // The case is captured by reference, which is sound because cases is a local of the test
        // and outlives the modal loop that runs the steps.
        script.push_back({"Timer", [&c](HWND d) {
                              // Gives a valid time and name, so that the refusal can come only
                              // from the fields set below. The repeat box is set both ways: the
                              // tick of the second case would otherwise stay on for the third,
                              // which names a Then as well.
                              type_into(d, {"9m", "Pasta", "", ""});
                              ::SetDlgItemTextA(d, IDC_THEN, c.then.c_str());
                              ::SetDlgItemTextA(d, IDC_ROUNDS, c.rounds.c_str());
                              ::SetDlgItemTextA(d, IDC_WARN, c.warn.c_str());
                              ::CheckDlgButton(d, IDC_REPEAT,
                                               c.repeat ? BST_CHECKED : BST_UNCHECKED);
                              click(d, IDOK);
                          }});
        script.push_back({"Timer", [&c, &seen](HWND d) {
                              HWND field = ::GetDlgItem(d, c.field);
                              // A combo box's focus is in its edit part.
                              const HWND focus = ::GetFocus();
                              // Accepts the field itself or a child of it, so one check serves the
                              // plain edit fields and the combo box.
                              seen.push_back({focus == field || ::IsChild(field, focus) != FALSE,
                                              text_of(d, c.reason_id)});
                          }});
    }
    script.push_back({"Timer", [](HWND d) { click(d, IDCANCEL); }});
    script.push_back({"Timers", [](HWND w) { click(w, IDCANCEL); }});
    loop_steps_t drive(std::move(script));
    run_timers_window();

    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].reason);
        EXPECT_TRUE(seen[i].focus_on_field);
        EXPECT_EQ(seen[i].reason, cases[i].reason);
    }
    EXPECT_EQ(read_file(dir.path() / "Clockmonger.ini"), before);
}

// Bread names Tea in its Then, which makes the first row the one to rename and then delete. No row
// is selected by hand: the window opens on row 0, and the renamed timer must still be selected
// when Delete is clicked.
TEST_F(TimersWindow, ARenameReachesTheThensThatNameItAndADeleteTakesItOut) {
    screen.answers = {IDYES};
    std::string then_after_rename;
    loop_steps_t drive({
        {"Timers", [](HWND w) { click(w, IDC_EDIT); }},
        {"Timer",
         [](HWND d) {
             ::SetDlgItemTextA(d, IDC_NAME, "Green tea");
             click(d, IDOK);
         }},
        {"Timers",
         [&then_after_rename](HWND w) {
             // Between the two changes, from the file the rename saved.
             then_after_rename = profile_value("TimerThen3");
             click(w, IDC_DELETE);
         }},
        {"Timers", [](HWND w) { click(w, IDCANCEL); }},
    });
    run_timers_window();
    EXPECT_EQ(then_after_rename, "Green tea");
    ASSERT_EQ(screen.boxes.size(), 1u);
    // The question warns that another timer refers to this one, and uses the new name. Compare the
    // plain question for Pasta, which no timer starts.
    EXPECT_EQ(screen.boxes[0].text, "Delete the timer Green tea? Bread starts it next.");
    EXPECT_EQ(stored_names(), (std::vector<std::string>{"Eggs", "Bread"}));
    // Bread is number 2 once the first timer is gone. Its Then held just the deleted timer, so the
    // key itself must go, and the old number 3 must not keep one either.
    EXPECT_EQ(profile_value("TimerThen2"), "<none>");
    EXPECT_EQ(profile_value("TimerThen3"), "<none>");
    // The rounds are Bread's own, kept.
    EXPECT_EQ(profile_value("TimerRounds2"), "2");
}

TEST_F(TimersWindow, ASecondOpeningBringsTheOpenWindowForward) {
    int windows_seen = 0;
    loop_steps_t drive({{"Timers", [&](HWND w) {
                             // The nested call has to return at once with the first window still
                             // the open one. Had it started a loop for a second window,
                             // open_timers_window would give another pointer or the title would be
                             // counted twice.
                             CTimersDlg* first = open_timers_window();
                             run_timers_window();
                             EXPECT_EQ(open_timers_window(), first);
                             ::EnumThreadWindows(
                                 ::GetCurrentThreadId(),
                                 [](HWND window, LPARAM data) -> BOOL {
                                     // Counts by title among this thread's top-level windows. The
                                     // lambda captures nothing, as a callback for Windows must, so
                                     // the counter comes in through the LPARAM.
                                     char title[64] = {};
                                     ::GetWindowTextA(window, title, sizeof title);
                                     *reinterpret_cast<int*>(data) +=
                                         std::string(title) == "Timers" ? 1 : 0;
                                     // TRUE carries the enumeration on; stopping at the first
                                     // match would hide a second window.
                                     return TRUE;
                                 },
                                 reinterpret_cast<LPARAM>(&windows_seen));
                             click(w, IDCANCEL);
                         }}});
    run_timers_window();
    EXPECT_EQ(windows_seen, 1);
}

// The keys are posted so that they pass through the modal loop, where a dialog turns Enter and
// Escape into commands; a sent message would go past it. The key-up has bits 30 and 31 set, as
// Windows does for a key that was down and is let go.
void press_key(HWND window, WORD key) {
    ::PostMessageA(window, WM_KEYDOWN, key, 1);
    ::PostMessageA(window, WM_KEYUP, key, 0xC0000001);
}

TEST_F(TimersWindow, TheDeleteKeyDeletesEnterEditsAndEscapeCloses) {
    screen.answers = {IDYES};
    bool dialog_shows_bread = false;
    loop_steps_t drive({
        {"Timers",
         [](HWND w) {
             // Row 1 is Eggs here. After the delete the same row is Bread, which is how the next
             // step's Enter comes to open Bread.
             select_row(w, 1);
             press_key(::GetDlgItem(w, IDC_TIMER_LIST), VK_DELETE);
         }},
        {"Timers",
         [](HWND w) {
             select_row(w, 1);
             press_key(::GetDlgItem(w, IDC_TIMER_LIST), VK_RETURN);
         }},
        {"Timer",
         [&](HWND d) {
             // Checked from the Name field of the open dialog. Escape then closes this dialog
             // alone; the last step sends another to close the window beneath.
             dialog_shows_bread = text_of(d, IDC_NAME) == "Bread";
             press_key(::GetDlgItem(d, IDC_NAME), VK_ESCAPE);
         }},
        {"Timers", [](HWND w) { press_key(::GetDlgItem(w, IDC_TIMER_LIST), VK_ESCAPE); }},
    });
    run_timers_window();
    EXPECT_EQ(stored_names(), (std::vector<std::string>{"Tea", "Bread"}));
    EXPECT_EQ(screen.boxes.size(), 1u);
    EXPECT_TRUE(dialog_shows_bread) << "Enter edits the selected timer, Bread after the delete";
    EXPECT_EQ(open_timers_window(), nullptr);
}

TEST_F(TimersWindow, ResizingGivesTheListTheRoomAndTheButtonsKeepToTheEdge) {
    RECT list_before{}, list_after{}, add_before{}, add_after{}, close_before{}, close_after{};
    // Gives screen coordinates, so two readings can be compared only while the window's top left
    // corner stays where it was.
    const auto place = [](HWND w, int id) {
        RECT r{};
        ::GetWindowRect(::GetDlgItem(w, id), &r);
        return r;
    };
    loop_steps_t drive(
        {{"Timers", [&](HWND w) {
              list_before = place(w, IDC_TIMER_LIST);
              add_before = place(w, IDC_ADD);
              close_before = place(w, IDCANCEL);
              // The window grows by 120 and 80 pixels and is then put back at its old corner, so
              // that any difference in the rectangles comes from the layout alone.
              RECT frame{};
              ::GetWindowRect(w, &frame);
              ::SetWindowPos(w, nullptr, 0, 0, frame.right - frame.left + 120,
                             frame.bottom - frame.top + 80, SWP_NOMOVE | SWP_NOZORDER);
              ::SetWindowPos(w, nullptr, frame.left, frame.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
              list_after = place(w, IDC_TIMER_LIST);
              add_after = place(w, IDC_ADD);
              close_after = place(w, IDCANCEL);
              click(w, IDCANCEL);
          }}});
    run_timers_window();
    // The list takes up all of the growth in both directions. Add follows the right edge and keeps
    // its height on the screen, while Close follows both the right and the bottom edge.
    EXPECT_EQ(list_after.right - list_after.left, list_before.right - list_before.left + 120);
    EXPECT_EQ(list_after.bottom - list_after.top, list_before.bottom - list_before.top + 80);
    EXPECT_EQ(add_after.left, add_before.left + 120);
    EXPECT_EQ(add_after.top, add_before.top);
    EXPECT_EQ(close_after.left, close_before.left + 120);
    EXPECT_EQ(close_after.top, close_before.top + 80);
}

// WM_DPICHANGED (Win32 documentation): the window takes the suggested rectangle
// and lays out at the new scale. At twice the DPI, every margin a control
// keeps to the window's edges is twice as wide, and each button twice the
// size: not the old scale's pixels moved by what the window grew.
TEST_F(TimersWindow, AChangeOfScaleLaysTheControlsOutAtTheNewScale) {
    // The flags name the edges a control keeps its distance to. Add and Start are tied to the top
    // and right, Close to the bottom and right; their other margins follow from the window's size
    // and are not checked.
    struct kept_t {
        int id;
        bool left, top, right, bottom;
    };
    const kept_t controls[] = {
        {IDC_TIMER_LIST, true, true, true, true},
        {IDC_ADD, false, true, true, false},
        {IDC_START, false, true, true, false},
        {IDCANCEL, false, false, true, true},
    };
    // Each control's margins to the client area's edges, and its size.
    const auto measure = [&](HWND w) {
        RECT client{};
        ::GetClientRect(w, &client);
        // Six numbers for each control, in the order of controls: the left, top, right and bottom
        // margins at 0 to 3, then width at 4 and height at 5. The checks below rely on these
        // positions.
        std::vector<std::array<int, 6>> found;
        for (const kept_t& c : controls) {
            RECT r{};
            ::GetWindowRect(::GetDlgItem(w, c.id), &r);
            ::MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
            found.push_back({r.left, r.top, client.right - r.right, client.bottom - r.bottom,
                             r.right - r.left, r.bottom - r.top});
        }
        return found;
    };
    std::vector<std::array<int, 6>> before, after;
    int dpi_before = 0;
    loop_steps_t drive({{"Timers", [&](HWND w) {
                             before = measure(w);
                             dpi_before = static_cast<int>(::GetDpiForWindow(w));
                             RECT frame{};
                             ::GetWindowRect(w, &frame);
                             // Keeps the corner and doubles the size: a frame from 100 to 500 gets
                             // a right edge of 500 + 400 = 900.
                             RECT suggested = {frame.left, frame.top,
                                               frame.right + (frame.right - frame.left),
                                               frame.bottom + (frame.bottom - frame.top)};
                             // The message carries the new DPI for both axes, in the low and the
                             // high word. It is sent, so the layout is finished when measure runs
                             // again.
                             const int doubled = 2 * dpi_before;
                             ::SendMessageA(w, WM_DPICHANGED, MAKEWPARAM(doubled, doubled),
                                            reinterpret_cast<LPARAM>(&suggested));
                             after = measure(w);
                             click(w, IDCANCEL);
                         }}});
    run_timers_window();
    // A value of 0 would mean that the step never ran or that the DPI could not be read.
    ASSERT_GT(dpi_before, 0);
    ASSERT_EQ(after.size(), std::size(controls));
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        const kept_t& c = controls[i];
        SCOPED_TRACE(c.id);
        const bool kept[] = {c.left, c.top, c.right, c.bottom};
        for (std::size_t edge = 0; edge < 4; ++edge) {
            if (kept[edge]) {
                EXPECT_EQ(after[i][edge], 2 * before[i][edge]) << "margin " << edge;
            }
        }
        // The list is left out because its size is what remains between its four margins. The
        // whole frame was doubled, not the client area, so the list need not be exactly twice as
        // large.
        if (c.id != IDC_TIMER_LIST) {
            EXPECT_EQ(after[i][4], 2 * before[i][4]) << "width";
            EXPECT_EQ(after[i][5], 2 * before[i][5]) << "height";
        }
    }
}

TEST_F(TimersWindow, EveryTextFitsItsControlFromOneToTwiceTheNormalSize) {
    LOGFONTA window_font{}, dialog_font{};
    std::vector<control_text_t> window_texts, dialog_texts;
    loop_steps_t drive({
        {"Timers",
         [&](HWND w) {
             window_texts = control_texts(w, window_font);
             // The label Start takes while its timer runs.
             for (const control_text_t& t : control_texts(w, window_font)) {
                 // Goes through a second reading of the controls, as adding to window_texts while
                 // looping over it would invalidate the loop's iterators. Stop gets the width of
                 // Start because it is the same button.
                 if (t.text == "&Start") {
                     window_texts.push_back({t.class_name, "&Stop", t.width_units, t.beside_text});
                 }
             }
             click(w, IDC_ADD);
         }},
        {"Timer",
         [&](HWND d) {
             // Empty fields make OK refuse and show a reason. They also keep the edit boxes out of
             // the count below, since control_texts skips a control without text.
             type_into(d, {"", "", "", ""});
             click(d, IDOK);
         }},
        {"Timer",
         [&](HWND d) {
             // The longest reasons of the fields OK has not refused yet.
             ::SetDlgItemTextA(d, IDC_THEN_REASON, "A repeating timer cannot start another.");
             ::SetDlgItemTextA(d, IDC_ROUNDS_REASON, "Type a whole number from 1 to 999.");
             ::SetDlgItemTextA(d, IDC_WARN_REASON, "Type a duration such as 1m or 30s.");
             dialog_texts = control_texts(d, dialog_font);
             click(d, IDCANCEL);
         }},
        {"Timers", [](HWND w) { click(w, IDCANCEL); }},
    });
    run_timers_window();
    // The list's label, seven buttons and Stop.
    ASSERT_EQ(window_texts.size(), 9u);
    // Twelve labels, four reasons, three buttons, four check boxes, the
    // seven days', OK and Cancel.
    ASSERT_EQ(dialog_texts.size(), 32u);
    // A height of 0 would stay 0 at every percentage, and the scaled fonts would all be the same
    // one.
    ASSERT_NE(window_font.lfHeight, 0);
    expect_texts_fit(window_font, window_texts);
    expect_texts_fit(dialog_font, dialog_texts);
}

// The letter after '&' in a control's text, lowered; 0 when it has none.
char access_key(HWND control) {
    char text[128] = {};
    ::GetWindowTextA(control, text, sizeof text);
    // Takes the first '&': "&Stop" gives 's'. Lowering the letter makes "&Stop" and "&start" count
    // as the same key, as they are for the user. A '&' at the very end marks nothing and gives 0.
    const char* at = std::strchr(text, '&');
    return at == nullptr || at[1] == '\0' ? '\0' : static_cast<char>(std::tolower(at[1]));
}

// Each control Tab reaches, with the key that reaches it: a button's own, or
// for a box or the list the key of the label just before it. A control
// without one, or a key two controls share, is told.
std::vector<std::string> access_key_faults(HWND dialog) {
    std::vector<std::string> faults;
    std::string keys_seen;
    // Holds the key of the latest label until a control uses it. The children are walked in their
    // window order, which is also the order Tab follows.
    char label_key = '\0';
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        char class_name[32] = {};
        ::GetClassNameA(child, class_name, sizeof class_name);
        // A label without a key overwrites the one before it with 0, so a box can take its key
        // only from the label directly ahead of it.
        if (_stricmp(class_name, "Static") == 0) {
            label_key = access_key(child);
            continue;
        }
        // A control Tab passes over needs no key, and does not use up the label's.
        if ((::GetWindowLongA(child, GWL_STYLE) & WS_TABSTOP) == 0) {
            continue;
        }
        // For a label "&Name" followed by an edit box the key is 'n'. It is cleared afterwards, so
        // a second box behind the same label is reported as having none.
        const char key = _stricmp(class_name, "Button") == 0 ? access_key(child) : label_key;
        label_key = '\0';
        const std::string name =
            std::string(class_name) + " " + std::to_string(::GetDlgCtrlID(child));
        if (key == '\0') {
            faults.push_back(name + " has no access key");
        } else if (keys_seen.find(key) != std::string::npos) {
            faults.push_back(name + " shares the key " + std::string(1, key));
        } else {
            // Only a key that is new is added, so the first control to use it is not reported but
            // each later one is.
            keys_seen += key;
        }
    }
    return faults;
}

TEST_F(TimersWindow, EveryControlTabReachesHasAnAccessKeyOfItsOwn) {
    // An empty list means no faults, so both start with an entry: a step that never ran leaves it
    // there and the test fails.
    std::vector<std::string> window_faults = {"not looked at"};
    std::vector<std::string> dialog_faults = {"not looked at"};
    loop_steps_t drive({
        {"Timers",
         [&](HWND w) {
             window_faults = access_key_faults(w);
             click(w, IDC_ADD);
         }},
        {"Timer",
         [&](HWND d) {
             dialog_faults = access_key_faults(d);
             click(d, IDCANCEL);
         }},
        {"Timers", [](HWND w) { click(w, IDCANCEL); }},
    });
    run_timers_window();
    EXPECT_EQ(window_faults, std::vector<std::string>{});
    EXPECT_EQ(dialog_faults, std::vector<std::string>{});
}

} // namespace
