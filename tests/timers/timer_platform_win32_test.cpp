/*
 * Runs the timer control on real Windows timers of a hidden window, where the other tests use a
 * fake platform. Each fixture connects the platform, the expiry handler and the window, and a test
 * then pumps messages until the expected box or file write has happened. Boxes and notices go to a
 * scripted desktop that records them. The timer table, the platform and the handler are global, so
 * every test sets them up anew. The second half counts how often the file of running timers is
 * replaced.
 */
#include "timers/timer_platform_win32.h"

#include "basics/clock.h"
#include "basics/file_ops.h"
#include "running_state_support.h"
#include "tests/support/scripted_desktop.h"
#include "tests/support/watched_file_ops.h"
#include "timers/expiry_boxes.h"
#include "timers/running_state_recorder.h"
#include "timers/timer_control.h"
#include "timers/timer_platform.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// "caption: text" of each box shown so far.
std::vector<std::string> box_lines(const scripted_desktop_t& screen) {
    std::vector<std::string> lines;
    for (const auto& box : screen.boxes) {
        lines.push_back(box.caption + ": " + box.text);
    }
    return lines;
}

// Pumps the thread's messages until done() or the time limit.
template <typename Done> bool pump_until(Done done, DWORD limit_ms) {
    // The limit is a ceiling, not a wait: done() is asked first, so a condition that already holds
    // returns at once without handling a message.
    const ULONGLONG end = GetTickCount64() + limit_ms;
    while (!done()) {
        if (GetTickCount64() > end) {
            return false;
        }
        // Waits for 50 ms at most, so that done() and the limit are looked at again even when no
        // message comes.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        // A timer's message has its effect only when it is dispatched, so no timer fires outside
        // this loop. The whole queue is emptied before done() is asked again, and several timers
        // may fire in one round.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

class Win32TimerPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        timers = TimerTable{};
        // A message-only window is never shown but takes timers and messages. STATIC is a class
        // Windows provides, so none has to be registered.
        window = CreateWindowExA(0, "STATIC", "timers", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        // As the main dialog wires it: the platform's own, on this window.
        set_timer_platform(nullptr);
        set_timer_expiry_handler(&on_timer_expired);
        set_timer_window(window);
    }
    void TearDown() override {
        // The platform lets go of the window while it still exists; destroyed first, it would
        // leave the platform with a dead handle.
        set_timer_window(nullptr);
        set_timer_expiry_handler(nullptr);
        DestroyWindow(window);
        timers = TimerTable{};
    }

    HWND window = nullptr;
    scripted_desktop_t screen;
};

TEST_F(Win32TimerPlatformTest, ARealSetTimerFiresIntoTheExpiryOnceAndNoticesReachTheDesktop) {
    const auto id = timers.add(TimerEntry("Now", 0, "fired", "", false, false, 0));
    start_timer(id);
    // Starting only arms the timer, so the notice is there before any message is pumped and the
    // box is not. The text ends after the comma because a duration of zero has no words.
    ASSERT_EQ(screen.notices, (std::vector<std::string>{"Timer started: Now, "}));
    ASSERT_TRUE(pump_until([&] { return !screen.boxes.empty(); }, 10000));
    EXPECT_EQ(box_lines(screen), (std::vector<std::string>{"Clockmonger - Now: fired"}));
    EXPECT_FALSE(timers.get(id).running);
    // Killed on expiry: no second delivery while the loop runs on.
    MSG message;
    // A Windows timer repeats until it is killed. This looks for another tick waiting for the
    // window without handling it.
    EXPECT_FALSE(PeekMessageW(&message, window, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    EXPECT_EQ(screen.boxes.size(), 1u);
}

TEST_F(Win32TimerPlatformTest, AStoppedTimerNeverFires) {
    const auto stopped = timers.add(TimerEntry("Stopped", 0, "", "", false, false, 0));
    // The witness proves that the loop delivered timers. Without it, a missing box for the stopped
    // timer could just mean that nothing was delivered at all.
    const auto witness = timers.add(TimerEntry("Witness", 0, "", "", false, false, 0));
    start_timer(stopped);
    stop_timer(stopped);
    start_timer(witness);
    ASSERT_TRUE(pump_until([&] { return !screen.boxes.empty(); }, 10000));
    // Give a late delivery of the stopped timer its chance.
    const auto witness_again = timers.add(TimerEntry("Again", 0, "", "", false, false, 0));
    start_timer(witness_again);
    ASSERT_TRUE(pump_until([&] { return screen.boxes.size() >= 2; }, 10000));
    // The whole list is compared, so a box of the stopped timer would show up wherever it came.
    EXPECT_EQ(box_lines(screen),
              (std::vector<std::string>{"Clockmonger - Witness: ", "Clockmonger - Again: "}));
    EXPECT_EQ(screen.notices.at(1), "Timer stopped: Stopped");
}

// A test installs its own platform and gives nullptr back: SetTimer on the
// window counts again, not a platform that arms nothing.
TEST_F(Win32TimerPlatformTest, NullptrAfterAReplacementRestoresSetTimer) {
    class counting_platform_t final : public timer_platform_t {
      public:
        void arm(std::uint64_t, std::uint32_t) override { ++arms; }
        void kill(std::uint64_t) override {}
        int arms = 0;
    } replacement;
    set_timer_platform(&replacement);
    const auto elsewhere = timers.add(TimerEntry("Elsewhere", 0, "", "", false, false, 0));
    start_timer(elsewhere);
    EXPECT_EQ(replacement.arms, 1);

    // The replacement is a local object and TearDown leaves the platform as it is, so it has to be
    // given back before the test returns.
    set_timer_platform(nullptr);
    const auto here = timers.add(TimerEntry("Here", 0, "fired", "", false, false, 0));
    start_timer(here);
    // The count did not move with the second start, so that one went to the window's timers.
    EXPECT_EQ(replacement.arms, 1);
    ASSERT_TRUE(pump_until([&] { return !screen.boxes.empty(); }, 10000));
    EXPECT_EQ(box_lines(screen), (std::vector<std::string>{"Clockmonger - Here: fired"}));
    EXPECT_TRUE(timers.get(elsewhere).running) << "armed on the replacement only";
}

// The platform's file operations, counting the files put in place.
class counting_file_ops_t final : public watched_file_ops_t {
  public:
    // Counts before passing the call on, so a replacement that fails counts as well.
    bool replace(const std::string& copy, const std::string& target) override {
        ++replaced;
        return watched_file_ops_t::replace(copy, target);
    }

    int replaced = 0;
};

// The running timers' file recorded through the platform's own timers on a
// real window, its writes counted.
class Win32RunningStateTest : public running_state_support::RunningStateTest {
  protected:
    void SetUp() override {
        RunningStateTest::SetUp();
        window = CreateWindowExA(0, "STATIC", "timers", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(window, nullptr);
        set_timer_platform(nullptr);
        set_timer_expiry_handler(&on_timer_expired);
        set_timer_window(window);
    }
    void TearDown() override {
        // Recording ends first, while the window and the handler behind its timers are still in
        // place.
        stop_running_state();
        set_timer_window(nullptr);
        set_timer_expiry_handler(nullptr);
        DestroyWindow(window);
        RunningStateTest::TearDown();
    }

    HWND window = nullptr;
    counting_file_ops_t files;
};

// The file holds 500 timers that ran out ten minutes ago and one due in an hour. Once they are
// taken up, each of the 500 changes the list of running timers, and those changes must be gathered
// instead of written one by one.
TEST_F(Win32RunningStateTest, FiveHundredTimersDueTogetherAreRecordedInAHandfulOfWrites) {
    using running_state_support::state_file;
    using timer_fakes::now;
    // The last member is the due time on the faked clock. That clock stands still here, so Pasta
    // stays an hour away however long the pumping takes.
    const recorded_timer later = {"Pasta", "90s", "Drain it", "", false, now + 3600};
    std::vector<recorded_timer> records;
    for (int i = 1; i <= 500; ++i) {
        records.push_back({"Due " + std::to_string(i), "90s", "Ran out", "", false, now - 600});
    }
    records.push_back(later);
    write_state(running_state_text(records));
    reload_timers();
    start_running_state(state_file);
    EXPECT_EQ(files.replaced, 0) << "what the file holds is not written again";

    // Not every expiry gets its box at once, so those still waiting are added to the boxes shown.
    // The sum must be exactly 500, as Pasta has not run out.
    ASSERT_TRUE(pump_until([&] { return screen.boxes.size() + expiries_waiting() == 500; }, 30000))
        << screen.boxes.size() << " told";
    // The write follows later from the loop, so the file is read again until Pasta alone is left
    // in it.
    ASSERT_TRUE(
        pump_until([&] { return read_file(state_file) == running_state_text({later}); }, 10000));
    EXPECT_GE(files.replaced, 1);
    // More than one write is allowed because the expiries need not all arrive in one round of
    // messages.
    EXPECT_LE(files.replaced, 3) << files.replaced << " writes";
}

TEST_F(Win32RunningStateTest, AChangeIsWrittenOnceTheLoopRunsOrAtOnceAtTheEnd) {
    using running_state_support::state_file;
    using timer_fakes::now;
    write_state(running_state_text({}));
    start_running_state(state_file);
    const auto tea = timers.add(TimerEntry("Tea", 270, "Tea is ready", "", true, false, 0));
    start_timer(tea);
    EXPECT_EQ(recorded(), std::vector<recorded_timer>{}) << "written once the loop runs";
    ASSERT_TRUE(pump_until([&] { return files.replaced == 1; }, 10000));
    // The entry has no duration text of its own, so the record spells its 270 seconds as "270s".
    EXPECT_EQ(recorded(),
              (std::vector<recorded_timer>{{"Tea", "270s", "Tea is ready", "", false, now + 270}}));

    // The end of the program: no loop will run to write the stop.
    stop_timer(tea);
    // Writes before it returns, without a message being pumped. The stop and this call together
    // make one write, the second in all.
    record_running_timers_now();
    EXPECT_EQ(files.replaced, 2);
    EXPECT_EQ(recorded(), std::vector<recorded_timer>{});
}

} // namespace
