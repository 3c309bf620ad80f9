// The "New timer" dialog in-process: the real dialog from the program's
// resources, driven from a thread timer while its modal loop runs, alone
// and inside the quick-timer flow.
#include "app/quick_timer_dialog.h"
#include "app/resource.h"
#include "tests/app/text_fit.h"
#include "tests/support/loop_steps_win32.h"
#include "tests/timers/timer_fakes.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Found by argument-dependent lookup, so it lives beside the type.
void PrintTo(const quick_timer_values& v, std::ostream* out) {
    *out << "{\"" << v.time_text << "\", \"" << v.message << "\", \"" << v.name << "\", \""
         << v.program << "\", " << v.save_timer << "}";
}

namespace {

// What the user does in each "New timer" dialog that opens, in turn.
std::deque<loop_step_t>
in_each_new_timer_dialog(std::initializer_list<std::function<void(HWND)>> acts) {
    // One step is made per act, in list order, so a test that opens the dialog twice passes two
    // acts.
    std::deque<loop_step_t> steps;
    for (const auto& act : acts) {
        steps.emplace_back("New timer", act);
    }
    return steps;
}

// Copies at most 511 characters and a null into the buffer. An empty control gives an empty
// string, since the buffer starts zeroed.
std::string text_of(HWND dialog, int control_id) {
    char text[512] = {};
    ::GetDlgItemTextA(dialog, control_id, text, sizeof text);
    return text;
}

using shown_values = quick_timer_values;

// Fills the struct in member order: time, message, name, program, then the check box as a bool.
// The combo box's list is not read, so recent_times gets no value here.
shown_values read_controls(HWND dialog) {
    return {text_of(dialog, IDC_TIME), text_of(dialog, IDC_MESSAGE), text_of(dialog, IDC_NAME),
            text_of(dialog, IDC_PROGRAM), ::IsDlgButtonChecked(dialog, IDC_SAVE) == BST_CHECKED};
}

// The reverse of read_controls. It sets the control texts and the check state directly, so no key
// or click messages are involved.
void type_into(HWND dialog, const shown_values& v) {
    ::SetDlgItemTextA(dialog, IDC_TIME, v.time_text.c_str());
    ::SetDlgItemTextA(dialog, IDC_MESSAGE, v.message.c_str());
    ::SetDlgItemTextA(dialog, IDC_NAME, v.name.c_str());
    ::SetDlgItemTextA(dialog, IDC_PROGRAM, v.program.c_str());
    ::CheckDlgButton(dialog, IDC_SAVE, v.save_timer ? BST_CHECKED : BST_UNCHECKED);
}

shown_values values_of(const CQuickieDlg& dialog) {
    return dialog.values;
}

// The two sets differ in all five fields, so a field that is not loaded or not written back shows
// up in the comparison.
const shown_values preset = {"4m30s", "Tea is ready", "Tea", "C:\\Tools\\alarm.exe", true};
const shown_values typed = {"10M", "Drain the pasta", "Pasta & sauce", "", false};

// The keys are posted, not sent, so that they pass through the modal loop, where the dialog's
// keyboard handling turns Enter into IDOK and Escape into IDCANCEL. The last argument holds a
// repeat count of 1; the release adds the two top bits, for "was down" and "going up".
void press_key(HWND dialog, WORD key) {
    ::PostMessageA(dialog, WM_KEYDOWN, key, 1);
    ::PostMessageA(dialog, WM_KEYUP, key, 0xC0000001);
}

// Each way of closing gets a new dialog that must first show preset and is then overwritten with
// typed. After IDOK the values must be typed; after IDCANCEL they must still be preset.
TEST(QuickieDlg, ShowsItsValuesAndOnlyOkWritesTheInputBack) {
    struct Case {
        const char* how;
        void (*end)(HWND);
        INT_PTR result;
    };
    // The endings are posted, so the step returns before the dialog acts on them. Enter goes to
    // the name field and not to the OK button, so it is the default button that has to answer.
    const Case cases[] = {
        {"OK button", [](HWND d) { ::PostMessageA(d, WM_COMMAND, IDOK, 0); }, IDOK},
        {"Enter", [](HWND d) { press_key(::GetDlgItem(d, IDC_NAME), VK_RETURN); }, IDOK},
        {"Cancel button", [](HWND d) { ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0); }, IDCANCEL},
        {"Escape", [](HWND d) { press_key(::GetDlgItem(d, IDC_TIME), VK_ESCAPE); }, IDCANCEL},
        {"close box", [](HWND d) { ::PostMessageA(d, WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CQuickieDlg dialog;
        dialog.values = preset;
        shown_values shown;
        // The step must be in place before DoModal, which does not return until the dialog has
        // closed.
        loop_steps_t drive(in_each_new_timer_dialog({[&](HWND d) {
            shown = read_controls(d);
            type_into(d, typed);
            c.end(d);
        }}));
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(shown, preset);
        EXPECT_EQ(values_of(dialog), c.result == IDOK ? typed : preset);
    }
}

TEST(QuickieDlg, TheDurationFieldOffersTheRecentTimesNewestFirstAndStartsWithItsText) {
    CQuickieDlg dialog;
    dialog.values.recent_times = {"10m", "1.5 hours", "at 14:30"};
    std::vector<std::string> offered;
    std::string field;
    DWORD selection = 0;
    loop_steps_t drive(in_each_new_timer_dialog({[&](HWND d) {
        HWND combo = ::GetDlgItem(d, IDC_TIME);
        const auto count = ::SendMessageA(combo, CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            // CB_GETLBTEXT takes no buffer size, so the buffer has to be larger than the longest
            // entry: here "1.5 hours", 9 characters and a null.
            char text[64] = {};
            ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                           reinterpret_cast<LPARAM>(text));
            offered.emplace_back(text);
        }
        field = text_of(d, IDC_TIME);
        // The result packs the start of the selection in the low word and its end in the high
        // word. With "4m" fully selected that is 0 and 2, or 0x00020000.
        selection = static_cast<DWORD>(::SendMessageA(combo, CB_GETEDITSEL, 0, 0));
        ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }}));
    // This text is none of the recent times, so the field can't show it by picking a list entry.
    dialog.values.time_text = "4m";
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(offered, (std::vector<std::string>{"10m", "1.5 hours", "at 14:30"}));
    EXPECT_EQ(field, "4m") << "the field shows what was typed, not the newest";
    EXPECT_EQ(LOWORD(selection), 0) << "all of it selected, so typing replaces it";
    EXPECT_EQ(HIWORD(selection), 2);
}

// One object goes through DoModal twice. OK in the first run stores preset in its values; the
// second run must show them again and, being cancelled, leave them as they are.
TEST(QuickieDlg, RunsAgainShowingWhatWasTypedBefore) {
    CQuickieDlg dialog;
    shown_values second_showing;
    loop_steps_t drive(in_each_new_timer_dialog({
        [](HWND d) {
            type_into(d, preset);
            ::PostMessageA(d, WM_COMMAND, IDOK, 0);
        },
        [&](HWND d) {
            second_showing = read_controls(d);
            ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        },
    }));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(second_showing, preset);
    EXPECT_EQ(values_of(dialog), preset);
}

TEST(QuickieDlg, EveryLabelHoldsItsTextFromOneToTwiceTheNormalSize) {
    std::vector<control_text_t> labels;
    LOGFONTA font{};
    CQuickieDlg dialog;
    loop_steps_t drive(in_each_new_timer_dialog({[&](HWND d) {
        for (const control_text_t& control : control_texts(d, font)) {
            // Window class names ignore case, so the comparison does too.
            if (_stricmp(control.class_name.c_str(), "Static") == 0) {
                labels.push_back(control);
            }
        }
        ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
    }}));
    dialog.DoModal();
    // Guards the fit check against passing on an empty list. A label added to the dialog has to be
    // counted here. The height check below does the same for a font that was never filled in.
    ASSERT_EQ(labels.size(), 4u);
    ASSERT_NE(font.lfHeight, 0);
    expect_texts_fit(font, labels);
}

class QuickTimerFlow : public timer_fakes::timer_test {};

// What the dialog shows at the start of a quick-timer run, before anything is typed.
const shown_values stock = {"", "Your quickie just fired. Do something!", "Quickie", "", false};

TEST_F(QuickTimerFlow, NoReopensTheDialogAsTypedAndYesStartsTheTimer) {
    // No answers the question after the first OK and brings the dialog back; Yes answers the one
    // after the second OK.
    screen.answers = {IDNO, IDYES};
    const shown_values pasta = {"4m30s", "Drain it", "Pasta", "", false};
    std::vector<shown_values> shown;
    loop_steps_t drive(in_each_new_timer_dialog({
        [&](HWND d) {
            shown.push_back(read_controls(d));
            type_into(d, pasta);
            ::PostMessageA(d, WM_COMMAND, IDOK, 0);
        },
        [&](HWND d) {
            // Nothing is typed this time, so the timer checked below can only get its values from
            // what the reopened dialog kept.
            shown.push_back(read_controls(d));
            ::PostMessageA(d, WM_COMMAND, IDOK, 0);
        },
    }));
    run_quick_timer();
    EXPECT_EQ(shown, (std::vector<shown_values>{stock, pasta}));
    ASSERT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes[1].text, "Set a timer to 4 mins, 30 secs?");
    ASSERT_EQ(timers.entries.size(), 1u);
    const auto& [id, entry] = *timers.entries.begin();
    EXPECT_EQ(entry.name, "Pasta");
    EXPECT_EQ(entry.message, "Drain it");
    // 4m30s is 4 * 60 + 30 = 270 seconds. The platform timer below is armed in milliseconds, 270 *
    // 1000, under the same id as the table entry.
    EXPECT_EQ(entry.duration, 270u);
    EXPECT_TRUE(entry.running);
    EXPECT_TRUE(entry.temporary);
    EXPECT_EQ(platform.armed.at(id), 270000u);
    EXPECT_EQ(screen.notices, std::vector<std::string>{"Timer started: Pasta, 4 mins, 30 secs"});
}

TEST_F(QuickTimerFlow, CancelMakesNothingAndEachRunStartsFromThePresets) {
    std::vector<shown_values> shown;
    loop_steps_t drive(in_each_new_timer_dialog({
        [&](HWND d) {
            shown.push_back(read_controls(d));
            // Typed and then cancelled, so none of this may appear when the second run opens its
            // dialog.
            type_into(d, typed);
            ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        },
        [&](HWND d) {
            shown.push_back(read_controls(d));
            ::PostMessageA(d, WM_COMMAND, IDCANCEL, 0);
        },
    }));
    run_quick_timer();
    run_quick_timer();
    EXPECT_EQ(shown, (std::vector<shown_values>{stock, stock}));
    EXPECT_TRUE(timers.entries.empty());
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_TRUE(screen.notices.empty());
}

} // namespace
