// A timer's own sound as it runs out: played before its box, never in place
// of it, and a looping one ended when that box is dismissed.
#include "timer_fakes.h"
#include "timers/timer_control.h"

#include <gtest/gtest.h>

namespace {

using timer_fakes::events;
using timer_fakes::now;

class ExpirySoundTest : public timer_fakes::timer_test {
  protected:
    std::uint64_t started_with_sound(const std::string& name, const std::string& sound, bool loop) {
        const auto id = add_idle(name, 60, name + " is done");
        timers.get(id).sound = sound;
        timers.get(id).sound_loop = loop;
        start_timer(id);
        return id;
    }
    std::vector<std::string> sound_events() const {
        std::vector<std::string> kept;
        for (const std::string& event : events) {
            if (event.rfind("sound ", 0) == 0 || event == "stop sound" ||
                event.rfind("box ", 0) == 0) {
                kept.push_back(event);
            }
        }
        return kept;
    }
};

TEST_F(ExpirySoundTest, TheSoundPlaysBeforeTheBoxAndALoopEndsWithIt) {
    const struct {
        bool loop;
        std::vector<std::string> expected;
    } cases[] = {
        {false, {"sound C:\\Media\\gong.wav", "box Clockmonger - Tea"}},
        {true, {"sound C:\\Media\\gong.wav (loop)", "box Clockmonger - Tea", "stop sound"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop ? "looping" : "once");
        timers = TimerTable{};
        const auto id = started_with_sound("Tea", "C:\\Media\\gong.wav", c.loop);
        events.clear();
        now += 60;
        platform.fire(id);
        EXPECT_EQ(sound_events(), c.expected);
    }
}

TEST_F(ExpirySoundTest, ASoundThatCannotPlayLeavesTheBoxAsItIs) {
    const auto id = started_with_sound("Tea", "C:\\Media\\gone.wav", true);
    screen.sound_plays = false;
    now += 60;
    platform.fire(id);
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Tea is done");
    EXPECT_EQ(screen.sounds_stopped, 0) << "nothing played, nothing to end";
}

TEST_F(ExpirySoundTest, ATimerWithoutASoundPlaysNone) {
    const auto id = add_idle("Tea", 60);
    start_timer(id);
    now += 60;
    platform.fire(id);
    EXPECT_TRUE(screen.sounds.empty());
    EXPECT_EQ(screen.boxes.size(), 1u);
}

// One sound plays at a time: a newer one has replaced the loop by the time
// the older box is dismissed, and that box must not end it.
TEST_F(ExpirySoundTest, AnOlderBoxDoesNotEndASoundThatReplacedItsLoop) {
    const struct {
        const char* name;
        bool second_loops;
        std::vector<std::string> expected;
    } cases[] = {
        {"a newer loop",
         true,
         {"sound first.wav (loop)", "box Clockmonger - First", "sound second.wav (loop)",
          "box Clockmonger - Second", "stop sound"}},
        {"a newer single sound",
         false,
         {"sound first.wav (loop)", "box Clockmonger - First", "sound second.wav",
          "box Clockmonger - Second"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        timers = TimerTable{};
        const auto first = started_with_sound("First", "first.wav", true);
        const auto second = started_with_sound("Second", "second.wav", c.second_loops);
        events.clear();
        now += 60;
        // The second runs out while the first's box is open.
        screen.while_box_open.push_back([&] { platform.fire(second); });
        platform.fire(first);
        EXPECT_EQ(sound_events(), c.expected);
    }
}

} // namespace
