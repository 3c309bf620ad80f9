// The running program's requests to the computer's power, in-process with
// the real main dialog and its message loop; the power calls are watched
// through their seam. What Windows requires of them:
// - SetThreadExecutionState (winbase.h): ES_CONTINUOUS with ES_SYSTEM_REQUIRED
//   holds the system awake until a call with ES_CONTINUOUS alone clears it;
// - SetWaitableTimer (synchapi.h): a positive due time is absolute UTC, and
//   fResume TRUE wakes a sleeping computer; a computer that cannot be woken
//   still arms it and sets ERROR_NOT_SUPPORTED;
// - System Wake-up Events: after an unattended wake (IsSystemResumeAutomatic)
//   the computer sleeps again after two minutes unless a program asks for the
//   system, and ES_DISPLAY_REQUIRED turns the display on.
#include "app/main_dialog.h"
#include "basics/clock.h"
#include "basics/power.h"
#include "basics/time_zone.h"
#include "gui/traydlg/shell_notify.h"
#include "tests/support/loop_steps_win32.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/temp_dir.h"
#include "timers/running_state.h"
#include "timers/timer_control.h"
#include "timers/timer_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// These tests run the real main dialog with its clock, power, shell and desktop replaced by fakes,
// then compare what the timers asked of the power with an expected list. The fakes and the tests'
// own step markers write to one shared list, so its order shows which step caused which request.
// The settings are written before the dialog starts, the timer calls run from inside its loop, and
// the lists are checked once it has ended. The last test leaves the dialog out and calls the
// platform's own power functions.
CWinApp test_application("Clockmonger");

// Written by the power fake, the scripted desktop and the test bodies alike. It outlives a single
// test, so SetUp clears it, and a test that runs the dialog several times clears it between runs.
std::vector<std::string> events;

// Reports success for each icon call, so the dialog starts normally without putting an icon in the
// real notification area.
class quiet_shell_t final : public shell_notifier_t {
  public:
    BOOL notify(DWORD, PNOTIFYICONDATAA) override { return TRUE; }
};

// Eight upper-case digits with leading zeros, so 0x80000001 becomes "80000001". With the
// terminating null that takes 9 of the 16 characters.
std::string hex(std::uint32_t flags) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(flags));
    return text;
}

// Logs the requests and answers them from arming and unattended, which a test sets before it calls
// run.
class recording_power_t final : public power_t {
  public:
    void set_execution_state(std::uint32_t flags) override {
        events.push_back("state " + hex(flags));
    }
    // The request is logged whatever the answer, so a computer that cannot wake still shows the
    // attempt.
    wake_timer_result arm_wake_timer(std::int64_t due_ms) override {
        events.push_back("wake at " + std::to_string(due_ms));
        return arming;
    }
    void cancel_wake_timer() override { events.push_back("wake cancelled"); }
    // A question, not a request: it is left out of the log, and the expected lists need not count
    // how often it is asked.
    bool resumed_unattended() override { return unattended; }

    wake_timer_result arming = wake_timer_result::armed;
    bool unattended = false;
};

// Milliseconds since the epoch. It moves only when a test adds to it, so due times can be expected
// exactly.
std::int64_t test_now_ms = 0;

// Tick and wall clock as one: a sleep moves both.
class test_clock_t final : public wall_clock_t {
  public:
    std::int64_t now() override { return test_now_ms / 1000; }
    std::int64_t now_ms() override { return test_now_ms; }
};

// Temporary entries are passed over, so a name finds the stored timer even if a temporary one
// shares it. 0 means none was found.
std::uint64_t id_of(const std::string& name) {
    for (const auto& [id, entry] : timers.entries) {
        if (entry.name == name && !entry.temporary) {
            return id;
        }
    }
    return 0;
}

// The flags are spelled out as numbers so that the tests do not lean on the program's own
// constants. 80000001 is ES_CONTINUOUS with ES_SYSTEM_REQUIRED, 80000003 adds ES_DISPLAY_REQUIRED,
// and 80000000 is ES_CONTINUOUS alone, which releases both.
const std::string system_held = "state " + hex(0x80000001u);
const std::string display_held = "state " + hex(0x80000003u);
const std::string nothing_held = "state " + hex(0x80000000u);

class PowerRun : public testing::Test {
  protected:
    // The directory changes first because the settings path is relative. All the fakes must be in
    // place before run creates the dialog.
    void SetUp() override {
        ::GetCurrentDirectoryA(MAX_PATH, previous_dir);
        ::SetCurrentDirectoryA(dir.path().string().c_str());
        ini("CheckForUpdatesAtStartup", "false");
        events.clear();
        test_now_ms = 1'800'000'000'000;
        set_wall_clock(&clock);
        set_shell_notifier(&shell);
        set_power(&recording);
        // Puts the desktop's notices and boxes in the same list as the power calls, so a test can
        // check that a request came before a box.
        screen.log = &events;
        set_desktop(&screen);
    }
    // The running state stops while the fakes still stand. They are members of the fixture, so
    // each pointer to them has to be cleared before the fixture is destroyed. The timer table is
    // global and would otherwise carry its entries into the next test.
    void TearDown() override {
        stop_running_state();
        set_desktop(nullptr);
        set_power(nullptr);
        set_wall_clock(nullptr);
        set_shell_notifier(nullptr);
        timers = TimerTable{};
        ::SetCurrentDirectoryA(previous_dir);
    }
    // A null value removes the key from the file, which is how a test makes a setting absent.
    static void ini(const char* key, const char* value) {
        ::WritePrivateProfileStringA("Settings", key, value, ".\\Clockmonger.ini");
    }
    // Runs the main dialog; fn runs from its loop, then the dialog ends as
    // Exit ends it.
    void run(std::function<void(HWND)> fn) {
        CClockmongerDlg dialog(nullptr);
        test_application.m_pMainWnd = &dialog;
        run_later(50, [&] {
            fn(dialog.m_hWnd);
            // Logged before IDOK is posted, so whatever the dialog releases while closing stands
            // after "exit".
            events.push_back("exit");
            ::PostMessageA(dialog.m_hWnd, WM_COMMAND, IDOK, 0);
        });
        dialog.DoModal();
        // The dialog is a local, so the application must not keep its address after this returns.
        test_application.m_pMainWnd = nullptr;
    }

    temp_dir_t dir;
    test_clock_t clock;
    quiet_shell_t shell;
    recording_power_t recording;
    scripted_desktop_t screen;
    char previous_dir[MAX_PATH] = {};
};

// Times count from the start. Late is due at 9 minutes, then Early takes over at 5. Paused at
// minute 1, Early has 4 minutes left and the timer falls back to Late; resumed at minute 2, it is
// due at 6. Late started again at minute 2 is due at 11.
TEST_F(PowerRun, TheWakingTimerIsArmedForTheEarliestWakingTimerAndFollowsIt) {
    ini("TimerName1", "Early");
    ini("TimerTime1", "5m");
    ini("TimerWake1", "yes");
    ini("TimerName2", "Late");
    ini("TimerTime2", "9m");
    ini("TimerWake2", "yes");
    ini("TimerName3", "Plain");
    ini("TimerTime3", "1m");
    const std::int64_t start_ms = test_now_ms;
    run([](HWND) {
        // Plain is due first of all but does not wake the computer. Anything it asked for would
        // stand before "late" and fail the comparison.
        toggle_timer(id_of("Plain"));
        events.push_back("late");
        toggle_timer(id_of("Late"));
        events.push_back("early");
        toggle_timer(id_of("Early"));
        events.push_back("pause early");
        test_now_ms += 60'000;
        pause_timer(id_of("Early"));
        events.push_back("resume early");
        test_now_ms += 60'000;
        resume_timer(id_of("Early"));
        events.push_back("stop early");
        toggle_timer(id_of("Early"));
        events.push_back("stop late");
        toggle_timer(id_of("Late"));
        events.push_back("late again");
        toggle_timer(id_of("Late"));
    });
    const std::string late = "wake at " + std::to_string(start_ms + 9 * 60'000);
    const std::string early = "wake at " + std::to_string(start_ms + 5 * 60'000);
    const std::string early_resumed = "wake at " + std::to_string(start_ms + 6 * 60'000);
    const std::string late_again = "wake at " + std::to_string(start_ms + 2 * 60'000 + 9 * 60'000);
    std::vector<std::string> power_events;
    for (const std::string& event : events) {
        // Notices share the list but are not power requests; a position of 0 means the text starts
        // with "notice".
        if (event.rfind("notice", 0) != 0) {
            power_events.push_back(event);
        }
    }
    EXPECT_EQ(power_events, (std::vector<std::string>{
                                "late", late, "early", early, "pause early", late, "resume early",
                                early_resumed, "stop early", late, "stop late", "wake cancelled",
                                "late again", late_again, "exit", "wake cancelled"}))
        << "a plain timer asks nothing; nothing keeps the system awake";
}

TEST_F(PowerRun, TheExecutionStateFollowsTheTimersThatKeepTheComputerAwake) {
    const struct {
        const char* what;
        // KeepAwake in [Settings]; nullptr: absent.
        const char* keep_awake_setting;
        // TimerKeepAwake1 of the timer started.
        const char* timer_keep_awake;
        // Markers and requests in order. The second start is left running, so the last entry shows
        // that ending the program releases the hold.
        std::vector<std::string> expected;
    } cases[] = {
        {"a plain timer asks nothing",
         nullptr,
         nullptr,
         {"start", "pause", "resume", "stop", "start", "exit"}},
        {"TimerKeepAwake",
         nullptr,
         "yes",
         {"start", system_held, "pause", nothing_held, "resume", system_held, "stop", nothing_held,
          "start", system_held, "exit", nothing_held}},
        {"KeepAwake for every timer",
         "yes",
         nullptr,
         {"start", system_held, "pause", nothing_held, "resume", system_held, "stop", nothing_held,
          "start", system_held, "exit", nothing_held}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Null removes what the case before wrote. Without that, TimerKeepAwake1=yes from the
        // second case would still hold in the third, which is to show KeepAwake working alone.
        ini("KeepAwake", c.keep_awake_setting);
        ini("TimerName1", "Tea");
        ini("TimerTime1", "5m");
        ini("TimerKeepAwake1", c.timer_keep_awake);
        events.clear();
        // Nothing comes back running from the case before.
        ::DeleteFileA(".\\Clockmonger.running");
        run([](HWND) {
            const auto tea = id_of("Tea");
            events.push_back("start");
            toggle_timer(tea);
            events.push_back("pause");
            pause_timer(tea);
            events.push_back("resume");
            resume_timer(tea);
            events.push_back("stop");
            toggle_timer(tea);
            events.push_back("start");
            toggle_timer(tea);
        });
        std::vector<std::string> power_events;
        for (const std::string& event : events) {
            if (event.rfind("notice", 0) != 0) {
                power_events.push_back(event);
            }
        }
        EXPECT_EQ(power_events, c.expected);
        // SetUp and TearDown run once for the whole test, so the loop itself empties the table
        // between cases.
        timers = TimerTable{};
    }
}

TEST_F(PowerRun, AnUnattendedWakeForATimerTurnsTheDisplayOnUntilItsBoxIsDismissed) {
    ini("TimerName1", "Alarm");
    ini("TimerTime1", "5m");
    ini("TimerMsg1", "Get up");
    ini("TimerWake1", "yes");
    recording.unattended = true;
    bool box_shown = false;
    run([&](HWND window) {
        toggle_timer(id_of("Alarm"));
        // Asleep for ten minutes; the waking timer resumed the computer.
        test_now_ms += 10 * 60'000;
        events.push_back("resumed");
        ::PostMessageA(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
        // This callback already runs inside the dialog's loop, so it has to handle messages itself
        // for the posted resume to arrive before it returns. The limit of five seconds is real
        // time, as the test clock stands still here.
        MSG message;
        const ULONGLONG until = ::GetTickCount64() + 5000;
        while (screen.boxes.empty() && ::GetTickCount64() < until) {
            if (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
                ::DispatchMessageA(&message);
            } else {
                ::Sleep(10);
            }
        }
        box_shown = !screen.boxes.empty();
    });
    ASSERT_TRUE(box_shown);
    EXPECT_EQ(
        screen.boxes[0].text, "Get up (due at " + [] {
            // The due time, 300 seconds after the start, is converted with the program's own time
            // zone, so the expected text fits whatever zone the machine is in.
            local_time_t local;
            time_zone().local_time(1'800'000'000 + 300, local);
            char shown[8];
            std::snprintf(shown, sizeof shown, "%02d:%02d", local.hour, local.minute);
            return std::string(shown);
        }() + " while the computer was asleep)");
    std::vector<std::string> power_events;
    for (const std::string& event : events) {
        if (event.rfind("notice", 0) != 0) {
            power_events.push_back(event);
        }
    }
    // The scripted box is dismissed as soon as it shows.
    const std::string armed = "wake at " + std::to_string(1'800'000'000'000 + 300'000);
    // The display is asked for before the box opens and released once the box is gone. Nothing
    // follows "exit", since nothing is held by then.
    EXPECT_EQ(power_events,
              (std::vector<std::string>{armed, "resumed", display_held, "wake cancelled",
                                        "box Clockmonger - Alarm", nothing_held, "exit"}));
}

// Bread starts first, so the one notice names it. Alarm, at 5 minutes against 45, moves the
// earliest time when it starts and again when it stops, yet neither brings a second notice.
TEST_F(PowerRun, AComputerThatCannotWakeIsToldOncePerRun) {
    ini("TimerName1", "Alarm");
    ini("TimerTime1", "5m");
    ini("TimerWake1", "yes");
    ini("TimerName2", "Bread");
    ini("TimerTime2", "45m");
    ini("TimerWake2", "yes");
    recording.arming = wake_timer_result::cannot_wake;
    run([](HWND) {
        toggle_timer(id_of("Bread"));
        toggle_timer(id_of("Alarm"));
        toggle_timer(id_of("Alarm"));
    });
    std::vector<std::string> wake_notices;
    for (const std::string& notice : screen.notices) {
        if (notice.rfind("This computer", 0) == 0) {
            wake_notices.push_back(notice);
        }
    }
    EXPECT_EQ(wake_notices,
              (std::vector<std::string>{"This computer cannot wake up for a timer; Bread rings "
                                        "only while it is awake."}));
}

// The platform's own: a waking timer a moment ahead is armed (or armed on a
// computer that cannot wake), moved and cancelled without failing.
TEST(PlatformPower, TheWakingTimerArmsMovesAndCancels) {
    set_wall_clock(nullptr);
    const std::int64_t now_ms = current_time_ms();
    const wake_timer_result first = platform_power().arm_wake_timer(now_ms + 60'000);
    EXPECT_NE(first, wake_timer_result::failed);
    // Armed again without a cancel in between, and for an earlier time, as happens when a timer
    // due sooner is started.
    EXPECT_NE(platform_power().arm_wake_timer(now_ms + 30'000), wake_timer_result::failed);
    platform_power().cancel_wake_timer();
    platform_power().set_execution_state(execution_continuous | execution_system_required);
    // SetThreadExecutionState returns the state before the call, so this one call both reads what
    // was set above and clears it. It must run on the same thread, because the state belongs to
    // the thread.
    EXPECT_EQ(::SetThreadExecutionState(ES_CONTINUOUS),
              static_cast<EXECUTION_STATE>(ES_CONTINUOUS | ES_SYSTEM_REQUIRED))
        << "the state asked for is the thread's";
}

} // namespace
