// The warning before a timer runs out: the rule for its moment, and the
// timer logic arming its platform timer and showing its balloon as timers
// start, pause, resume, get more time, come back after a restart and wake.
#include "timers/timer_warning.h"

#include "running_state_support.h"
#include "settings/app_settings.h"
#include "tests/support/app_settings_reset.h"
#include "timer_fakes.h"
#include "timers/running_state.h"
#include "timers/running_state_text.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using timer_fakes::now;
using timer_fakes::sleep_for;

// Seconds come back, with 0 for text that is empty, bad or only partly a duration: "at 2:30pm"
// holds digits but gives 0.
TEST(TimerWarningRuleTest, ATextWarnsOnlyWhenReadWholeAsADuration) {
    const struct {
        const char* text;
        std::uint32_t seconds;
    } cases[] = {
        {"1m", 60},   {"90", 90},  {"1.5 mins", 90}, {"5m 30s", 330},
        {"0", 0},     {"", 0},     {"abc", 0},       {"-1m", 0},
        {"14:30", 0}, {"1e9h", 0}, {"at 2:30pm", 0}, {"1 hour", 3600},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_warning_text(c.text), c.seconds) << c.text;
    }
}

// The first argument is the timer's own warning, the second the WarnBefore text. Nullopt and 0
// differ: nullopt falls back to the text, while 0 is an answer in itself and stops there.
TEST(TimerWarningRuleTest, ATimersOwnWarningGoesBeforeWarnBeforeEvenWhenItIsNone) {
    EXPECT_EQ(warning_seconds(std::nullopt, std::nullopt), 0u);
    EXPECT_EQ(warning_seconds(std::nullopt, std::string("2m")), 120u);
    EXPECT_EQ(warning_seconds(std::nullopt, std::string("soon")), 0u) << "bad text: none";
    EXPECT_EQ(warning_seconds(30u, std::string("2m")), 30u);
    EXPECT_EQ(warning_seconds(0u, std::string("2m")), 0u) << "its own says none";
}

// The wait is the time left less the warning in ms: 300000 - 60000 = 240000. It must be above
// zero, so 60001 gives 1 and 60000 gives nothing.
TEST(TimerWarningRuleTest, TheMomentIsTheWarningBeforeTheEndAndOnlyWhileItIsToCome) {
    const struct {
        const char* what;
        std::int64_t left_ms;
        std::uint32_t warn;
        std::optional<std::int64_t> in_ms;
    } cases[] = {
        {"five minutes left, one to warn", 300000, 60, 240000},
        {"a sliver over the warning", 60001, 60, 1},
        {"exactly the warning left: its moment is now gone", 60000, 60, std::nullopt},
        {"shorter than its warning", 30000, 60, std::nullopt},
        {"due already", -500, 60, std::nullopt},
        {"no warning", 300000, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(warning_in_ms(c.left_ms, c.warn), c.in_ms) << c.what;
    }
}

// A tick is judged by the time left against the warning's 60000 ms. 15 ms ahead still shows, an
// hour left means wait on, and lateness is allowed up to 5 s, which is 55000 left.
TEST(TimerWarningRuleTest, ADeliveryShowsOnTimeOrALittleOffAndIsMissedWellPastIt) {
    using enum warning_delivery_t;
    const struct {
        const char* what;
        std::int64_t left_ms;
        warning_delivery_t delivery;
    } cases[] = {
        {"on time", 60000, show},
        {"a hair early", 60015, show},
        {"a piece of a long wait", 3600000, early},
        {"a little late", 58000, show},
        {"as late as it may be", 55000, show},
        {"well past (asleep or away)", 20000, missed},
        {"the timer is due", 0, missed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(warning_delivery(c.left_ms, 60), c.delivery) << c.what;
    }
    EXPECT_EQ(warning_delivery(60000, 0), missed) << "no warning";
}

// 59985 ms rounds up to 60 s and so to a full minute. 60400 would round up to 61 s, so the result
// is capped at the warning's own length.
TEST(TimerWarningRuleTest, TheBalloonNamesTheTimerAndTheTimeLeftRoundedUp) {
    EXPECT_EQ(warning_text("Tea", 60000, 60), "Tea: 1 min left");
    EXPECT_EQ(warning_text("Tea", 59985, 60), "Tea: 1 min left") << "a hair late";
    EXPECT_EQ(warning_text("Tea", 60400, 60), "Tea: 1 min left") << "never more than the warning";
    EXPECT_EQ(warning_text("Roast", 330000, 330), "Roast: 5 mins, 30 secs left");
    EXPECT_EQ(warning_text("Egg", 200, 1), "Egg: 1 sec left");
}

TEST(TimerWarningRuleTest, AWarningsPlatformTimerIsToldFromItsTimers) {
    // A timer and its warning are armed side by side under one kind of id, so the two ids must
    // differ and the warning's must lead back to its timer.
    const std::uint64_t id = 100042;
    EXPECT_FALSE(is_warning_platform_id(id));
    EXPECT_TRUE(is_warning_platform_id(warning_platform_id(id)));
    EXPECT_EQ(timer_of_warning(warning_platform_id(id)), id);
    EXPECT_NE(warning_platform_id(id), id);
}

class TimerWarningTest : public timer_fakes::timer_test {
  protected:
    void SetUp() override {
        // Overriding SetUp replaces the base one, so it is called by hand. Settings are global,
        // and resetting them here and in TearDown keeps one test's warn_before out of the next.
        timer_test::SetUp();
        reset_app_settings();
    }
    void TearDown() override {
        reset_app_settings();
        timer_test::TearDown();
    }

    // Nullopt leaves the timer to WarnBefore, 0 turns its warning off, and another number is
    // seconds before the end. It is set on the stored entry, ahead of the start that arms the
    // warning.
    std::uint64_t add_warned(const std::string& name, std::uint32_t duration,
                             std::optional<std::uint32_t> warning) {
        const auto id = add_idle(name, duration);
        timers.get(id).own_warning = warning;
        return id;
    }

    // Gives the delay in ms the warning was armed with, or nullopt when no platform timer is armed
    // for it.
    std::optional<std::uint32_t> warning_armed(std::uint64_t id) {
        const auto at = platform.armed.find(warning_platform_id(id));
        return at == platform.armed.end() ? std::nullopt : std::optional(at->second);
    }
};

TEST_F(TimerWarningTest, AWarningComesThatLongBeforeTheEndWithoutFiringTheTimer) {
    const auto tea = add_warned("Tea", 300, 60);
    start_timer(tea);
    EXPECT_EQ(platform.armed.at(tea), 300000u);
    EXPECT_EQ(warning_armed(tea), 240000u);
    // Drops any notice left by the start, so the comparison below sees the warning alone.
    screen.notices.clear();

    // After 240 of the 300 s, 60 are left, which is the warning's moment.
    now += 240;
    platform.fire(warning_platform_id(tea));
    EXPECT_EQ(screen.notices, (std::vector<std::string>{"Tea: 1 min left"}));
    EXPECT_FALSE(warning_armed(tea)) << "once";
    EXPECT_TRUE(timers.get(tea).running);
    EXPECT_TRUE(screen.boxes.empty());

    now += 60;
    platform.fire(tea);
    EXPECT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.notices.size(), 1u) << "no second warning";
}

TEST_F(TimerWarningTest, WarnBeforeWarnsEveryTimerWithoutItsOwnAndNoneShorterThanItsWarning) {
    app_settings.warn_before = "30s";
    const auto quick = add_warned("Quickie", 120, std::nullopt);
    const auto own = add_warned("Tea", 300, 60);
    const auto none = add_warned("Egg", 300, 0);
    const auto short_one = add_warned("Toast", 20, std::nullopt);
    for (const auto id : {quick, own, none, short_one}) {
        start_timer(id);
    }
    // Quickie takes the 30 s of WarnBefore, so 120 - 30 = 90 s. Tea's own 60 goes first, so 300 -
    // 60 = 240 s.
    EXPECT_EQ(warning_armed(quick), 90000u);
    EXPECT_EQ(warning_armed(own), 240000u);
    EXPECT_FALSE(warning_armed(none)) << "its own none goes before WarnBefore";
    EXPECT_FALSE(warning_armed(short_one)) << "shorter than its warning";

    // A bad WarnBefore warns no one.
    app_settings.warn_before = "soon";
    const auto later = add_warned("Later", 120, std::nullopt);
    start_timer(later);
    EXPECT_FALSE(warning_armed(later));
}

TEST_F(TimerWarningTest, APausedTimersWarningWaitsWithItAndComesAtTheRightMomentAfter) {
    const auto tea = add_warned("Tea", 300, 60);
    start_timer(tea);
    now += 100;
    ASSERT_TRUE(pause_timer(tea));
    EXPECT_FALSE(warning_armed(tea));
    // The pause lasts longer than the whole timer, yet the time left stays at 300 - 100 = 200 s,
    // so the resume arms 200 - 60 = 140 s.
    now += 1000;
    ASSERT_TRUE(resume_timer(tea));
    EXPECT_EQ(warning_armed(tea), 140000u) << "200 s left, warned at 60";
    screen.notices.clear();
    now += 140;
    platform.fire(warning_platform_id(tea));
    EXPECT_EQ(screen.notices, (std::vector<std::string>{"Tea: 1 min left"}));

    // Paused after its warning and resumed: no warning again.
    now += 10;
    // 50 s are left here, less than the 60 of the warning, so its moment is behind and the resume
    // has nothing to arm.
    ASSERT_TRUE(pause_timer(tea));
    ASSERT_TRUE(resume_timer(tea));
    EXPECT_FALSE(warning_armed(tea));
}

TEST_F(TimerWarningTest, ATickQueuedBeforeAStopOrPauseShowsNothing) {
    const auto tea = add_warned("Tea", 300, 60);
    start_timer(tea);
    // Exactly 60 s are left, when a tick would be on time. The paused state has to silence it, not
    // the clock.
    now += 240;
    // Paused: its warning's platform timer is killed; a tick the platform
    // had queued still arrives.
    ASSERT_TRUE(pause_timer(tea));
    screen.notices.clear();
    // Calls the handler directly, because the pause has already taken the warning out of the armed
    // timers.
    on_timer_expired(warning_platform_id(tea));
    EXPECT_TRUE(screen.notices.empty());
    ASSERT_TRUE(resume_timer(tea));
    stop_timer(tea);
    EXPECT_FALSE(warning_armed(tea));
    screen.notices.clear();
    on_timer_expired(warning_platform_id(tea));
    EXPECT_TRUE(screen.notices.empty());
}

TEST_F(TimerWarningTest, MoreTimeMovesTheWarningAndWarnsAgainForTheNewEnd) {
    const auto tea = add_warned("Tea", 300, 60);
    start_timer(tea);
    now += 250;
    // 50 s were left, so 300 more make 350, and the warning moves to 350 - 60 = 290 s from now.
    ASSERT_TRUE(add_time_to_timer(tea, 300));
    EXPECT_EQ(platform.armed.at(tea), 350000u);
    EXPECT_EQ(warning_armed(tea), 290000u);

    // Past its warning, more time warns again before the new end.
    now += 290;
    platform.fire(warning_platform_id(tea));
    // The warning came at 60 s left, so 30 are left now. The next 60 make it 90, which puts a
    // warning 30 s ahead again.
    now += 30;
    ASSERT_TRUE(add_time_to_timer(tea, 60));
    EXPECT_EQ(warning_armed(tea), 30000u) << "90 s left, warned at 60";
}

TEST_F(TimerWarningTest, AWarningThatFellWhileAsleepIsNotShownLateButOneToComeIsArmedAgain) {
    const auto tea = add_warned("Tea", 300, 60);
    const auto roast = add_warned("Roast", 3600, 60);
    start_timer(tea);
    start_timer(roast);
    // Tea has 300 - 270 = 30 s left, far past the few seconds a warning may be late. Roast has
    // 3330 left, so its warning is 3270 s off.
    sleep_for(270);
    screen.notices.clear();
    // The platform delivers what came due during the sleep as it wakes.
    platform.fire(warning_platform_id(tea));
    on_system_resumed();
    EXPECT_TRUE(screen.notices.empty()) << "30 s left: its moment has gone";
    EXPECT_EQ(warning_armed(roast), 3270000u);
}

TEST_F(TimerWarningTest, ALongTimersWarningIsArmedInPiecesAndShowsAtItsMoment) {
    const auto id = add_warned("Exam", 30 * 86400, 3600);
    start_timer(id);
    // The warning is 2592000 - 3600 = 2588400 s away. In ms that is more than a signed 32-bit
    // number holds, and the first piece, 2147483000, stays under that limit.
    EXPECT_EQ(warning_armed(id), 2147483000u);
    now += 2147483;
    screen.notices.clear();
    // This tick ends the first piece with the moment still 440917 s off, so it must arm the rest
    // and show nothing.
    platform.fire(warning_platform_id(id));
    EXPECT_TRUE(screen.notices.empty());
    EXPECT_EQ(warning_armed(id), (30u * 86400 - 3600 - 2147483) * 1000);
    now += 30 * 86400 - 3600 - 2147483;
    platform.fire(warning_platform_id(id));
    EXPECT_EQ(screen.notices, (std::vector<std::string>{"Exam: 1 hour left"}));
}

class TimerWarningRestartTest : public running_state_support::RunningStateTest {};

TEST_F(TimerWarningRestartTest, TheStoredKeysAreReadAndABroughtBackTimerPastItsWarningGetsNone) {
    write_ini("TimerName1=Tea\r\nTimerTime1=5m\r\nTimerWarn1=1m\r\n"
              "TimerName2=Egg\r\nTimerTime2=6m\r\nTimerWarn2=later\r\n"
              "TimerName3=Pasta\r\nTimerTime3=9m\r\n"
              "WarnBefore=2m\r\n");
    // The last value of each is the moment the timer ends: Tea has 30 s left, under its own 60,
    // and Pasta has 500, which less WarnBefore's 120 leaves 380.
    write_state(running_state_text(
        {{"Tea", "5m", "", "", true, now + 30}, {"Pasta", "9m", "", "", true, now + 500}}));
    // The settings are read in first, so that the warnings are known when the running timers come
    // back.
    reload_timers();
    start_running_state(running_state_support::state_file);
    const auto tea = id_of("Tea", true);
    const auto pasta = id_of("Pasta", true);
    EXPECT_FALSE(platform.armed.count(warning_platform_id(tea)))
        << "its minute's warning fell while the program was not running";
    EXPECT_EQ(platform.armed.at(warning_platform_id(pasta)), 380000u) << "WarnBefore's 2 mins";

    const auto egg = id_of("Egg", false);
    // The bad text is kept as 0, not nullopt. With nullopt Egg would fall back to WarnBefore and
    // be armed for 360 - 120 = 240 s when started below.
    EXPECT_EQ(timers.get(egg).own_warning, 0u) << "a bad TimerWarn warns not at all";
    start_timer(egg);
    EXPECT_FALSE(platform.armed.count(warning_platform_id(egg)));
}

} // namespace
