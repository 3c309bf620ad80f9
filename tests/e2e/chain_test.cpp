// Timers that follow one another, with the real program: the steps of a
// chain hand over without a box, opening their programs, and only the
// chain's last timer shows its box; rounds end a loop with the box of the
// timer that bounds it; a chain killed mid-way goes on after a restart.
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef CLOCKMONGER_LAUNCH_MARKER_EXE
#error "CLOCKMONGER_LAUNCH_MARKER_EXE must name the program timers launch"
#endif

namespace {

using e2e::no_update_check;
using e2e::running_app;
using e2e::stored_timer;

double seconds_since(ULONGLONG start_ms) {
    // The tick count is unsigned milliseconds and does not follow changes to the wall clock;
    // start_ms must be an earlier reading, or the difference wraps to a huge number.
    return static_cast<double>(::GetTickCount64() - start_ms) / 1000.0;
}

// Waits for the box of this caption while noting the caption of every other
// box of the program that shows meanwhile.
HWND wait_for_only_box(const running_app& run, const std::string& caption,
                       std::vector<std::string>& others, DWORD timeout_ms) {
    // Stays null when the time runs out, which callers must check before they use the box.
    HWND found = nullptr;
    e2e::wait_until(
        [&] {
            // #32770 is the window class Windows gives to dialogs, message boxes among them.
            for (HWND box : run.app->windows("#32770", nullptr, true)) {
                const std::string shown = e2e::window_text(box);
                if (shown == caption) {
                    // The loop goes on after a match, so another box open at the same moment is
                    // still noted.
                    found = box;
                } else if (shown.rfind("Clockmonger - ", 0) == 0) {
                    // Only captions that begin with the program's prefix count. A box that stays
                    // open is added again on every pass, so callers compare the list with an empty
                    // one and not by its length.
                    others.push_back(shown);
                }
            }
            return found != nullptr;
        },
        timeout_ms);
    return found;
}

// Work names two followers: its first end starts Break and its second starts Long. Break leads
// back to Work, and Long names no follower, so the chain ends there with a box.
TEST(Chains, APomodoroHandsOverWithoutBoxesAndOnlyItsLastTimerShowsOne) {
    const std::string marker = e2e::windows_path(CLOCKMONGER_LAUNCH_MARKER_EXE);
    running_app run(no_update_check + stored_timer(1, "Work", "2s", "Work done", marker) +
                    "TimerThen1=Break, Long\r\n" + stored_timer(2, "Break", "2s", "Break over") +
                    "TimerThen2=Work\r\n" + stored_timer(3, "Long", "2s", "Long over"));
    ASSERT_TRUE(run.reach_tray());
    // Read before the start command is sent, so the measured time also holds the delay of
    // starting. Four steps of 2 s make 8 s; the bounds of 7.5 and 12 leave room for coarse timing
    // and a slow machine.
    const ULONGLONG started = ::GetTickCount64();
    EXPECT_EQ(run.later_start("/start Work"), 0u);

    std::vector<std::string> others;
    HWND box = wait_for_only_box(run, "Clockmonger - Long", others, 20000);
    ASSERT_NE(box, nullptr) << "the chain did not reach its last timer";
    const double ended = seconds_since(started);
    // Work, Break, Work and Long, two seconds each.
    EXPECT_GE(ended, 7.5) << "a step was cut short";
    EXPECT_LE(ended, 12.0) << "the steps did not follow one another at once";
    EXPECT_EQ(others, std::vector<std::string>{}) << "a step that handed over showed a box";
    EXPECT_EQ(e2e::box_message(box), "Long over");
    EXPECT_TRUE(std::filesystem::exists(run.dir.file("launched.txt")))
        << "Work opened no program as it handed over";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    // Polled, since the file may be rewritten only some time after the box closes. The whole text
    // is compared, so a timer entry left behind would fail.
    EXPECT_TRUE(e2e::wait_until([&] {
        return read_file(run.dir.file("Clockmonger.running")) ==
               "Clockmonger running timers 1\n[end]\n";
    })) << "the chain's end leaves the file as it was before it ran";
    ASSERT_TRUE(run.quit());
}

// Sprint and Rest name each other and would loop without end; TimerRounds2=3 belongs to Rest, so
// Rest's third end shows the box. The follower is written "sprint" in lower case, so the loop also
// relies on names matching regardless of case.
TEST(Chains, ALoopBoundedByRoundsEndsWithTheBoxOfTheTimerThatBoundsIt) {
    running_app run(no_update_check + stored_timer(1, "Sprint", "1s", "Rest now") +
                    "TimerThen1=Rest\r\n" + stored_timer(2, "Rest", "1s", "All rounds done") +
                    "TimerThen2=sprint\r\nTimerRounds2=3\r\n");
    ASSERT_TRUE(run.reach_tray());
    const ULONGLONG started = ::GetTickCount64();
    EXPECT_EQ(run.later_start("/start Sprint"), 0u);

    std::vector<std::string> others;
    HWND box = wait_for_only_box(run, "Clockmonger - Rest", others, 20000);
    ASSERT_NE(box, nullptr) << "the loop did not end";
    // Three rounds of 1 s and 1 s take 6 s. The awaited caption is Rest's own, so a box shown a
    // round too early would be accepted above, and only this bound catches it.
    EXPECT_GE(seconds_since(started), 5.5) << "ended before its third round";
    EXPECT_EQ(others, std::vector<std::string>{});
    EXPECT_EQ(e2e::box_message(box), "All rounds done");
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    // Nothing runs on after the last round.
    EXPECT_TRUE(
        e2e::stays_true([&] { return run.visible_box("Clockmonger - Sprint") == nullptr; }, 2500));
    ASSERT_TRUE(run.quit());
}

// Rest lasts 8 s so that the restart comes while it is still running, after Boil has already
// handed over.
TEST(Chains, AChainKilledMidWayGoesOnAfterARestart) {
    running_app run(no_update_check + stored_timer(1, "Boil", "1s", "Boiled") +
                    "TimerThen1=Rest\r\n" + stored_timer(2, "Rest", "8s", "Rested") +
                    "TimerThen2=Serve\r\n" + stored_timer(3, "Serve", "1s", "Serve it"));
    ASSERT_TRUE(run.reach_tray());
    EXPECT_EQ(run.later_start("/start Boil"), 0u);
    const std::string state = run.dir.file("Clockmonger.running");
    // The restart must wait until the file shows Rest running with its chain; stopping earlier
    // could catch Boil, or no record at all. One read serves all three checks, so they describe
    // the same state of the file.
    ASSERT_TRUE(e2e::wait_until([&] {
        const std::string text = read_file(state);
        return text.rfind("Clockmonger running timers 4\n", 0) == 0 &&
               text.find("name=Rest\n") != std::string::npos &&
               text.find("chain=Boil\ncounts=1:Boil\n") != std::string::npos;
    })) << "the chain's place was not recorded: "
        << read_file(state);

    ASSERT_TRUE(run.restart());
    std::vector<std::string> others;
    // Serve is reached only through Rest, so its box proves that the follower survived the
    // restart. The 20 s cover what is left of Rest's 8 s, Serve's 1 s and the program's start.
    HWND box = wait_for_only_box(run, "Clockmonger - Serve", others, 20000);
    ASSERT_NE(box, nullptr) << "the chain did not go on after the restart";
    EXPECT_EQ(others, std::vector<std::string>{}) << "Rest ended the chain instead of handing over";
    ASSERT_TRUE(e2e::dismiss(box, IDOK));
    ASSERT_TRUE(run.quit());
}

} // namespace
