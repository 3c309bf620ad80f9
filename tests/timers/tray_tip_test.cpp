// The tray tip's text for the timers as they are: the shell's 128-byte field
// must always hold the time left.
#include "timers/tray_tip.h"

#include "basics/utf8.h"
#include "timer_fakes.h"
#include "timers/timer_control.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using timer_fakes::now;

// Its tests add timers, move the shared now and compare the whole tip, line breaks included.
class TrayTipTest : public timer_fakes::timer_test {
  protected:
    // Starts the timer started_ago seconds before now, so the time left is duration less
    // started_ago: 300 started 108 ago has 192 left, read as 3 mins, 12 secs. The result is what
    // pause_timer and stop_timer take.
    std::uint64_t add_running(const std::string& name, std::uint32_t duration,
                              std::int64_t started_ago = 0) {
        return timers.add(TimerEntry(name, duration, "", "", true, true, now - started_ago));
    }
};

TEST_F(TrayTipTest, NamesTheTimerDueNextWithItsTimeLeftAndCountsTheOthers) {
    EXPECT_EQ(tray_tip_text(timers), "Clockmonger");
    add_idle("Idle", 5);
    EXPECT_EQ(tray_tip_text(timers), "Clockmonger") << "idle timers are not counted";
    EXPECT_FALSE(any_timer_counting(timers));

    add_running("Bread", 3600);
    EXPECT_TRUE(any_timer_counting(timers));
    EXPECT_EQ(tray_tip_text(timers), "Clockmonger\nBread: 1 hour left");
    add_running("Tea", 300, 108);
    EXPECT_EQ(tray_tip_text(timers),
              "Clockmonger\nTea: 3 mins, 12 secs left\n1 more timer running");
    add_running("Egg", 600);
    EXPECT_EQ(tray_tip_text(timers),
              "Clockmonger\nTea: 3 mins, 12 secs left\n2 more timers running");
    // Uses up the 192 seconds Tea had left. A timer at zero stays on the first line until it is
    // dealt with, and Bread and Egg still count as the 2 others.
    now += 192;
    EXPECT_EQ(tray_tip_text(timers), "Clockmonger\nTea: due now\n2 more timers running")
        << "due, its box not yet shown";
}

TEST_F(TrayTipTest, ALongNameIsCutSoTheTimeLeftStillFits) {
    const std::string name(200, 'N');
    add_running(name, 270);
    add_running("Egg", 600);
    const std::string tip = tray_tip_text(timers);
    EXPECT_EQ(tip.size(), longest_tray_tip);
    const std::string tail = "...: 4 mins, 30 secs left\n1 more timer running";
    // Must hold before the next line: with a shorter tip the unsigned difference would wrap and
    // substr would throw.
    ASSERT_GE(tip.size(), tail.size());
    EXPECT_EQ(tip.substr(tip.size() - tail.size()), tail);
    // The 14 bytes are the 11 of the title, the line break and two of the name, so the cut takes
    // the name's end and never its start.
    EXPECT_EQ(tip.substr(0, 14), "Clockmonger\nNN");

    // A name that fits exactly is left whole.
    timers = TimerTable{};
    // The text measured here is the tip without its name, 24 bytes, so the name fills the rest to
    // the last byte.
    const std::string fitting(longest_tray_tip - std::string("Clockmonger\n: 1 sec left").size(),
                              'F');
    add_running(fitting, 1);
    EXPECT_EQ(tray_tip_text(timers), "Clockmonger\n" + fitting + ": 1 sec left");
}

// A name of multi-byte characters is cut between two of them, whatever byte
// the room ends at.
TEST_F(TrayTipTest, ALongNameIsCutAtACharacter) {
    const std::string tail = "...: 4 mins, 30 secs left";
    // The prefixes shift the three-byte characters by 0, 1 and 2 bytes, so the room ends at a
    // different byte of a character in each round.
    for (const std::string prefix : {"", "x", "xx"}) {
        timers = TimerTable{};
        std::string name = prefix;
        for (int i = 0; i < 60; ++i) {
            name += "\xE2\x98\x95"; // ☕
        }
        add_running(name, 270);
        const std::string tip = tray_tip_text(timers);
        SCOPED_TRACE(tip);
        EXPECT_LE(tip.size(), longest_tray_tip);
        EXPECT_TRUE(is_utf8(tip));
        EXPECT_EQ(tip.substr(tip.size() - tail.size()), tail);
        // Stepping back to a character's start gives up at most 2 bytes.
        EXPECT_GT(tip.size(), longest_tray_tip - 3) << "more was cut than the character";
    }
}

TEST_F(TrayTipTest, PausedTimersAreNeverDueNextWhileOneCountsAndNeedNoTicking) {
    const auto almost = add_running("Almost", 10);
    pause_timer(almost);
    const auto tea = add_running("Tea", 300, 108);
    const auto egg = add_running("Egg", 600);
    EXPECT_EQ(tray_tip_text(timers),
              "Clockmonger\nTea: 3 mins, 12 secs left\n2 more timers running")
        << "a paused timer with less left does not come first";
    EXPECT_TRUE(any_timer_counting(timers));

    pause_timer(tea);
    EXPECT_EQ(tray_tip_text(timers), "Clockmonger\nEgg: 10 mins left\n2 more timers running");

    // Only paused ones run: the one with the least left, marked paused; the
    // tip then no longer changes by itself.
    stop_timer(egg);
    // An hour passes, yet Almost keeps its 10 seconds, as a paused timer's time stands still. Egg
    // is stopped and gone from the count, which leaves Tea as the one more.
    now += 3600;
    EXPECT_FALSE(any_timer_counting(timers));
    EXPECT_EQ(tray_tip_text(timers),
              "Clockmonger\nAlmost: paused, 10 secs left\n1 more timer running");
    pause_timer(add_running("Later", 5));
    EXPECT_EQ(tray_tip_text(timers),
              "Clockmonger\nLater: paused, 5 secs left\n2 more timers running");
}

} // namespace
