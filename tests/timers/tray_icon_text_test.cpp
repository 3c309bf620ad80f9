// The text the tray icon shows for the time left, and the moments it changes:
// the icon is drawn again only then.
#include "timers/tray_icon_text.h"

#include "timer_fakes.h"
#include "timers/timer_control.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using timer_fakes::now;
using kind_t = tray_icon_face_t::kind_t;

constexpr std::int64_t minutes = 60;
constexpr std::int64_t hours = 60 * minutes;
constexpr std::int64_t days = 24 * hours;

TEST(TrayIconText, RoundsTheTimeLeftUpToTheUnitItShows) {
    const struct {
        std::int64_t left;
        const char* text;
    } cases[] = {
        {1, "1"},
        {59, "59"},
        {60, "1"},
        {61, "2"},
        {59 * minutes + 59, "60"},
        {99 * minutes, "99"},
        {99 * minutes + 1, "2h"},
        {100 * minutes, "2h"},
        {99 * hours, "99h"},
        {99 * hours + 1, "5d"},
        {100 * hours, "5d"},
        {99 * days, "99d"},
        {120 * days, "99d"},
        {std::int64_t{1} << 40, "99d"},
        // Due, its box not yet shown.
        {0, "0"},
        {-5, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(time_left_icon_text(c.left), c.text) << c.left << " s left";
    }
}

// Every time left from `from` down to 0 at which the text differs from the
// second before: the moments the icon is drawn again.
std::vector<std::int64_t> changes_counting_down(std::int64_t from) {
    std::vector<std::int64_t> moments;
    std::string shown = time_left_icon_text(from);
    for (std::int64_t left = from - 1; left >= 0; --left) {
        const std::string text = time_left_icon_text(left);
        if (text != shown) {
            moments.push_back(left);
            shown = text;
        }
    }
    return moments;
}

TEST(TrayIconText, ChangesOnceAMinuteThenEachSecondOfTheLastMinute) {
    std::vector<std::int64_t> expected = {4 * minutes, 3 * minutes, 2 * minutes, 1 * minutes};
    for (std::int64_t left = 59; left >= 0; --left) {
        expected.push_back(left);
    }
    EXPECT_EQ(changes_counting_down(4 * minutes + 30), expected);

    // From hours to minutes at 99 minutes; hours change once an hour.
    EXPECT_EQ(changes_counting_down(3 * hours + 10)[0], 3 * hours);
    const std::vector<std::int64_t> hour_moments = changes_counting_down(3 * hours);
    ASSERT_GE(hour_moments.size(), 3u);
    EXPECT_EQ(hour_moments[0], 2 * hours);
    EXPECT_EQ(hour_moments[1], 99 * minutes);
    EXPECT_EQ(hour_moments[2], 98 * minutes);

    // From 99 days the next change comes as they drop to 98.
    EXPECT_EQ(time_left_icon_text(98 * days + 1), "99d");
    EXPECT_EQ(time_left_icon_text(98 * days), "98d");
}

class TrayIconFace : public timer_fakes::timer_test {
  protected:
    std::uint64_t add_running(const std::string& name, std::uint32_t duration) {
        return timers.add(TimerEntry(name, duration, "", "", true, true, now));
    }
};

TEST_F(TrayIconFace, PlainWithoutRunningTimersAPauseMarkWhenAllArePaused) {
    EXPECT_EQ(tray_icon_face(timers), tray_icon_face_t{});
    add_idle("Idle", 5);
    EXPECT_EQ(tray_icon_face(timers).kind, kind_t::plain);

    const auto tea = add_running("Tea", 25 * 60);
    const auto egg = add_running("Egg", 65);
    EXPECT_EQ(tray_icon_face(timers), (tray_icon_face_t{kind_t::time_left, "2"}))
        << "the timer due next";
    now += 6;
    EXPECT_EQ(tray_icon_face(timers).text, "59");

    ASSERT_TRUE(pause_timer(egg));
    EXPECT_EQ(tray_icon_face(timers).text, "25") << "a paused timer is never due next";
    ASSERT_TRUE(pause_timer(tea));
    EXPECT_EQ(tray_icon_face(timers), (tray_icon_face_t{kind_t::paused, ""}));

    stop_timer(tea);
    stop_timer(egg);
    EXPECT_EQ(tray_icon_face(timers).kind, kind_t::plain);
}

} // namespace
