/*
 * Drives the start, stop, expiry and resume of timers against a fake clock and a fake platform, so
 * no test waits for real time. A test adds an entry to the shared `timers` table, starts it, moves
 * `now` on by hand and calls `platform.fire`, which runs the expiry callback before it returns.
 * Results are read from `platform.armed`, from the scripted screen, or from the one event log both
 * write to when order matters. Firing does not move the clock, so a test that expects a box must
 * advance `now` first unless the duration is zero.
 */
#include "timers/timer_control.h"

#include "identity/identity.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

namespace {

using timer_fakes::events;
using timer_fakes::now;

class TimerControlTest : public timer_fakes::timer_test {};

// Compared as a whole value, so a change to any one bit of the box style fails the expiry test.
constexpr unsigned expiry_box_type = 0x51040;

TEST_F(TimerControlTest, StartArmsTheFullDurationAndStopDiscardsTheProgress) {
    const auto id = add_idle("Tea", 180);
    toggle_timer(id);
    EXPECT_TRUE(timers.get(id).running);
    EXPECT_EQ(timers.get(id).started_at, now);
    // Entries hold seconds and the platform takes milliseconds: 180 becomes 180000.
    EXPECT_EQ(platform.armed.at(id), 180000u);

    now += 100;
    toggle_timer(id);
    EXPECT_FALSE(timers.get(id).running);
    EXPECT_EQ(timers.get(id).started_at, now - 100) << "a stop keeps the last start";
    EXPECT_FALSE(platform.armed.count(id));

    now += 50;
    toggle_timer(id);
    EXPECT_EQ(timers.get(id).started_at, now);
    // The first run was stopped after 100 seconds; had its progress been kept, 80000 would be
    // armed here.
    EXPECT_EQ(platform.armed.at(id), 180000u) << "no pause: the full duration again";
    EXPECT_EQ(screen.notices,
              (std::vector<std::string>{"Timer started: Tea, 3 mins", "Timer stopped: Tea",
                                        "Timer started: Tea, 3 mins"}));
    EXPECT_TRUE(screen.boxes.empty());
}

TEST_F(TimerControlTest, ToggleIgnoresAnIdThatIsNotInTheTable) {
    add_idle("Tea", 180);
    toggle_timer(99999);
    toggle_timer(100001);
    // The log must stay empty, so an unknown id may not even cause a kill.
    EXPECT_TRUE(events.empty());
}

TEST_F(TimerControlTest, AnExpiryKillsFirstMarksIdleLaunchesThenShowsTheBox) {
    const auto id = add_idle("Tea", 60, "Tea is ready", "D:\\Tools\\alarm.exe");
    start_timer(id);
    // Drops the arm logged by the start, so the exact comparison below sees only what the expiry
    // did.
    events.clear();
    now += 60;
    platform.fire(id);

    const std::string kill = "kill " + std::to_string(id);
    // The kill has to come before the box: a platform timer repeats until killed and would tick
    // again while the box is open.
    EXPECT_EQ(events, (std::vector<std::string>{kill, "launch \"D:\\Tools\\alarm.exe\"",
                                                "box Clockmonger - Tea"}));
    EXPECT_FALSE(timers.get(id).running);
    EXPECT_EQ(timers.get(id).started_at, now - 60);
    EXPECT_FALSE(platform.armed.count(id)) << "each start fires once";
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Tea is ready");
    EXPECT_EQ(screen.boxes[0].caption, AppName + " - Tea");
    EXPECT_EQ(screen.boxes[0].type, expiry_box_type);
    ASSERT_EQ(screen.launches.size(), 1u);
    EXPECT_EQ(screen.launches[0].parameters, std::nullopt);
    EXPECT_EQ(screen.launches[0].directory, std::nullopt);
    EXPECT_EQ(screen.launches[0].show, SW_SHOWNORMAL);
}

TEST_F(TimerControlTest, TheProgramTextNamesOneFileUnlessAlreadyQuoted) {
    // Only a leading quote counts as already quoted: a lone quote passes unchanged, while `x"` is
    // still wrapped. Unquoted `ring.exe --loud` becomes one quoted name, space included, so
    // arguments need the program itself to be quoted in the stored text.
    const struct {
        const char* program;
        const char* launched;
    } cases[] = {
        {"D:\\Tools\\alarm.exe", "\"D:\\Tools\\alarm.exe\""},
        {"C:\\Program Files\\Alarm\\ring.exe", "\"C:\\Program Files\\Alarm\\ring.exe\""},
        {"\"C:\\Program Files\\ring.exe\" --loud", "\"C:\\Program Files\\ring.exe\" --loud"},
        {"ring.exe --loud", "\"ring.exe --loud\""},
        {"notes.txt", "\"notes.txt\""},
        {"\"", "\""},
        {"x\"", "\"x\"\""},
    };
    for (const auto& c : cases) {
        const auto id = add_idle("t", 0, "m", c.program);
        start_timer(id);
        // Drops the launch of the previous case, so the count of one holds for each case.
        screen.launches.clear();
        platform.fire(id);
        ASSERT_EQ(screen.launches.size(), 1u) << c.program;
        EXPECT_EQ(screen.launches[0].file, c.launched);
    }
}

TEST_F(TimerControlTest, AnEmptyProgramLaunchesNothingButTheBoxStillShows) {
    const auto id = add_idle("Tea", 0, "Tea is ready", "");
    start_timer(id);
    platform.fire(id);
    EXPECT_TRUE(screen.launches.empty());
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Tea is ready");
}

TEST_F(TimerControlTest, AnExpiryForAGoneIdOnlyKillsThePlatformTimer) {
    const auto id = add_idle("Tea", 60);
    start_timer(id);
    // Removing the entry leaves the platform timer armed, which is why `fire` still accepts the id
    // and the expiry has to kill it.
    timers.remove(id);
    events.clear();
    platform.fire(id);
    EXPECT_EQ(events, (std::vector<std::string>{"kill " + std::to_string(id)}));
    EXPECT_TRUE(screen.boxes.empty());
}

TEST_F(TimerControlTest, ATickQueuedBeforeAStopOnlyKillsThePlatformTimer) {
    const auto id = add_idle("Tea", 60, "tea", "kettle.exe");
    start_timer(id);
    // Makes the tick due by the clock, so only the cleared running state can hold back the launch
    // and the box.
    now += 60;
    stop_timer(id);
    events.clear();
    // The platform hands over a tick it queued before the kill.
    on_timer_expired(id);
    EXPECT_EQ(events, (std::vector<std::string>{"kill " + std::to_string(id)}));
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_FALSE(timers.get(id).running);
}

TEST_F(TimerControlTest, ADurationOfZeroIsArmedWithZeroAndFiresAtOnce) {
    const auto id = add_idle("Now", 0, "now");
    start_timer(id);
    EXPECT_EQ(platform.armed.at(id), 0u);
    EXPECT_EQ(screen.notices.back(), "Timer started: Now, ");
    platform.fire(id);
    EXPECT_EQ(screen.boxes.size(), 1u);
}

TEST_F(TimerControlTest, TextsAppearExactlyAsStored) {
    // Percent signs, angle brackets and the backslash must come out unchanged, which fails if a
    // text is ever used as a format string. The literal `\\n` stores a backslash and an n, not a
    // line break.
    const auto id = add_idle("100% & <done> %s", 61, "%d%% left \\n", "");
    start_timer(id);
    stop_timer(id);
    start_timer(id);
    now += 61;
    platform.fire(id);
    EXPECT_EQ(screen.notices[0], "Timer started: 100% & <done> %s, 1 min, 1 sec");
    EXPECT_EQ(screen.notices[1], "Timer stopped: 100% & <done> %s");
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, "Clockmonger - 100% & <done> %s");
    EXPECT_EQ(screen.boxes[0].text, "%d%% left \\n");
}

TEST_F(TimerControlTest, ExpiriesNestInsideAnOpenBoxAndTheTableMayChangeMeanwhile) {
    const auto first = add_idle("First", 10, "one", "");
    const auto second = add_idle("Second", 10, "two", "second.exe");
    start_timer(first);
    start_timer(second);
    now += 10;
    // While the first box is open: the entry is already idle, the second
    // timer fires (its box nests), and the user removes both from the table.
    screen.while_box_open.push_back([&] {
        EXPECT_FALSE(timers.get(first).running);
        platform.fire(second);
    });
    // Runs inside Second's box, with both expiry calls still on the stack. Neither may use its
    // table entry once its box returns, because the entry is gone and the table has a new one.
    screen.while_box_open.push_back([&] {
        timers.remove(first);
        timers.remove(second);
        timers.add(TimerEntry("other", 5, "", "", false, false, 0));
    });
    platform.fire(first);
    ASSERT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes[0].caption, "Clockmonger - First");
    EXPECT_EQ(screen.boxes[0].text, "one");
    EXPECT_EQ(screen.boxes[1].caption, "Clockmonger - Second");
    EXPECT_EQ(screen.boxes[1].text, "two");
    EXPECT_EQ(screen.launches.size(), 1u);
    EXPECT_TRUE(platform.armed.empty());
    EXPECT_EQ(timers.entries.size(), 1u);
}

struct long_case {
    std::uint32_t duration;
    // Expected arms in order, in whole seconds; an empty list means only the due time is checked.
    std::vector<std::uint32_t> pieces;
};

TEST_F(TimerControlTest, LongTimersAreCountedInPiecesUntilTheirDueTime) {
    // One arm holds at most 2147483647 ms, so 2147483 whole seconds. Thirty days are 2592000
    // seconds: one full piece, then 444517.
    const long_case cases[] = {
        {2147483, {2147483}},
        {2147484, {2147483, 1}},
        {30 * 86400, {2147483, 444517}},
        {4294967, {2147483, 2147483, 1}},
        {60 * 86400, {2147483, 2147483, 889034}},
        {4294967295u, {}},
    };
    for (const auto& c : cases) {
        const auto id = add_idle("Long", c.duration);
        const std::int64_t start = now;
        start_timer(id);
        std::vector<std::uint32_t> pieces;
        // The bound ends the loop if the timer never expires. The longest duration needs 2001
        // pieces, 2000 full ones and a last one of 1295 seconds, so it stays below 3000.
        while (screen.boxes.empty() && pieces.size() < 3000) {
            const std::uint32_t elapse = platform.armed.at(id);
            ASSERT_LE(elapse, 2147483647u);
            // Whole seconds only, so the divisions below lose no time.
            ASSERT_EQ(elapse % 1000u, 0u);
            pieces.push_back(elapse / 1000u);
            now += elapse / 1000u;
            platform.fire(id);
        }
        EXPECT_EQ(now, start + c.duration) << "fires at its due time";
        ASSERT_EQ(screen.boxes.size(), 1u);
        if (!c.pieces.empty()) {
            EXPECT_EQ(pieces, c.pieces) << c.duration;
        }
        // The loop runs only while no box is recorded; a leftover box would make the next case
        // skip it.
        screen.boxes.clear();
    }
}

TEST_F(TimerControlTest, AnEarlyExpiryByTheWallClockWaitsForTheRest) {
    const auto id = add_idle("Tea", 60);
    start_timer(id);
    now += 59;
    platform.fire(id);
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_TRUE(timers.get(id).running);
    // A tick counts as expiry only once the duration has passed. After 59 of 60 seconds the entry
    // keeps running and the last second is armed anew.
    EXPECT_EQ(platform.armed.at(id), 1000u);
    now += 1;
    platform.fire(id);
    EXPECT_EQ(screen.boxes.size(), 1u);
}

TEST_F(TimerControlTest, AStartedTimerCountsItsWholeDurationFromWhereverInTheSecondItStarts) {
    for (const std::int64_t into_second : {0, 1, 700, 999}) {
        SCOPED_TRACE(into_second);
        // `started_at` holds whole seconds. Measuring from it in milliseconds would shorten a
        // start at 700 ms into the second to 179300 instead of 180000.
        timer_fakes::millis = into_second;
        const auto id = add_idle("Tea", 180, "Tea is ready");
        start_timer(id);
        EXPECT_EQ(timers.get(id).started_at, now);
        EXPECT_EQ(platform.armed.at(id), 180000u);
        now += 180;
        platform.fire(id);
        ASSERT_EQ(screen.boxes.size(), 1u);
        screen.boxes.clear();
    }
}

TEST_F(TimerControlTest, AfterResumeDueTimersFireAtOnceAndTheOthersWaitForWhatIsLeft) {
    const auto overdue = add_idle("Overdue", 600);
    const auto later = add_idle("Later", 7200);
    const auto month = add_idle("Month", 40 * 86400);
    const auto idle = add_idle("Idle", 60);
    start_timer(overdue);
    start_timer(later);
    start_timer(month);
    // Emptied so that each value found below must have been armed by the resume.
    platform.armed.clear();

    now += 3600; // the machine slept for an hour
    on_system_resumed();
    // The remaining time is the duration less the hour, never below zero: 600 gives 0 and 7200
    // gives 3600 seconds. The 40 days still have 3452400 seconds left, more than one arm holds, so
    // a full piece is armed.
    EXPECT_EQ(platform.armed.at(overdue), 0u);
    EXPECT_EQ(platform.armed.at(later), 3600000u);
    EXPECT_EQ(platform.armed.at(month), 2147483000u);
    EXPECT_FALSE(platform.armed.count(idle));
    EXPECT_TRUE(screen.boxes.empty()) << "boxes come from the message loop, not the resume";

    platform.fire(overdue);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].caption, "Clockmonger - Overdue");
}

} // namespace
