/*
 * Drives the quick timer flow from the dialog to a started timer, with a scripted dialog and
 * scripted answers to the message boxes. A pass runs the dialog, then shows a hint or a question,
 * and then either opens the dialog again or starts the timer, so a test queues one dialog step for
 * each opening it expects. Results are read from the timer table, the armed platform timers, the
 * notices and the INI file. For saved timers the settings in memory are partly cleared before a
 * reload, so that the file has to supply them.
 */
#include "timers/quick_timer.h"

#include "settings_files.h"
#include "tests/support/fake_time_zone.h"
#include "timers/timer_control.h"
#include "timers/timer_menu_items.h"
#include "timers/timer_reload.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace {

using timer_fakes::now;

// Plays the user at the dialog: each run shows the values, lets a scripted
// step type into them and closes with its button.
class scripted_dialog_t final : public quick_timer_dialog_t {
  public:
    // A step without a type function just presses its button, as {IDCANCEL} does.
    struct step {
        int button;
        std::function<void(quick_timer_values&)> type = nullptr;
    };

    int run(quick_timer_values& values) override {
        // Recorded before the step types anything, so shown[n] is what the flow passed in. That is
        // how shown[1] tells whether the values typed in the first run were kept.
        shown.push_back(values);
        // Cancel ends the flow, so an unexpected opening fails the test instead of looping for
        // ever.
        if (steps.empty()) {
            ADD_FAILURE() << "the dialog opened more often than expected";
            return IDCANCEL;
        }
        // Copied, because pop_front destroys the element that front() refers to.
        step next = steps.front();
        steps.pop_front();
        if (next.button == IDOK && next.type) {
            next.type(values);
        }
        return next.button;
    }

    std::deque<step> steps;
    std::vector<quick_timer_values> shown;
};

constexpr unsigned question_box_type = 0x51044;

class QuickTimerTest : public timer_fakes::settings_file_test {
  protected:
    scripted_dialog_t dialog;
};

TEST_F(QuickTimerTest, CancelMakesNoTimerAndStoresNothing) {
    dialog.steps = {{IDCANCEL}};
    EXPECT_EQ(run_quick_timer_flow(dialog), 0u);
    ASSERT_EQ(dialog.shown.size(), 1u);
    const quick_timer_values& presets = dialog.shown[0];
    EXPECT_EQ(presets.time_text, "");
    EXPECT_EQ(presets.message, "Your quickie just fired. Do something!");
    EXPECT_EQ(presets.name, "Quickie");
    EXPECT_EQ(presets.program, "");
    EXPECT_FALSE(presets.save_timer);
    EXPECT_TRUE(timers.entries.empty());
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_TRUE(platform.armed.empty());
    EXPECT_FALSE(std::filesystem::exists(ini_file()));
}

TEST_F(QuickTimerTest, TheTextsThatStartedATimerAreOfferedNewestFirstAndSavedWithTheNextSave) {
    // The typed text has blanks around it and repeats the older entry. It is trimmed and moved to
    // the front, so the list still has two entries instead of three.
    app_settings.recent_times = {"4m", "1.5 hours"};
    const auto type = [](const char* text) {
        return [text](quick_timer_values& v) { v.time_text = text; };
    };
    dialog.steps = {{IDOK, type(" 1.5 hours ")}};
    screen.answers = {IDYES};
    ASSERT_NE(run_quick_timer_flow(dialog), 0u);
    EXPECT_EQ(dialog.shown.at(0).recent_times, (std::vector<std::string>{"4m", "1.5 hours"}));
    EXPECT_EQ(app_settings.recent_times, (std::vector<std::string>{"1.5 hours", "4m"}));
    EXPECT_FALSE(std::filesystem::exists(ini_file())) << "a timer not saved writes nothing";

    // Cancelled, refused or answered No: nothing started, nothing kept.
    dialog.steps = {{IDOK, type("zero")}, {IDOK, type("7m")}, {IDCANCEL}};
    // IDOK closes the hint that "zero" brings up and IDNO declines the question about 7m. The
    // dialog then opens a third time and is cancelled.
    screen.answers = {IDOK, IDNO};
    EXPECT_EQ(run_quick_timer_flow(dialog), 0u);
    EXPECT_EQ(app_settings.recent_times, (std::vector<std::string>{"1.5 hours", "4m"}));

    // A saved timer's save writes them too, the clock time as typed.
    dialog.steps = {{IDOK, [](quick_timer_values& v) {
                         v.time_text = "at 14:30";
                         v.save_timer = true;
                     }}};
    screen.answers = {IDYES};
    ASSERT_NE(run_quick_timer_flow(dialog), 0u);
    const std::string ini = read_ini();
    // The recent text keeps its "at", and the two older texts, so far held only in memory, reach
    // the file with this save.
    EXPECT_NE(ini.find("RecentTime1=at 14:30\r\nRecentTime2=1.5 hours\r\nRecentTime3=4m\r\n"),
              std::string::npos)
        << ini;
}

TEST_F(QuickTimerTest, NoReopensWithTheTypedValuesAndYesStartsATemporaryTimer) {
    dialog.steps = {{IDOK,
                     [](quick_timer_values& v) {
                         v.time_text = "4m30s";
                         v.name = "Pasta";
                         v.program = "C:\\Sounds\\bell.wav";
                         v.save_timer = true;
                     }},
                    {IDOK, [](quick_timer_values& v) { v.save_timer = false; }}};
    // The first question is declined, which reopens the dialog, and the second is accepted. The
    // second step only takes the tick away, so the time, name and program of the started timer
    // come from the first.
    screen.answers = {IDNO, IDYES};
    const auto id = run_quick_timer_flow(dialog);

    ASSERT_EQ(dialog.shown.size(), 2u);
    EXPECT_EQ(dialog.shown[1].time_text, "4m30s");
    EXPECT_EQ(dialog.shown[1].name, "Pasta");
    EXPECT_EQ(dialog.shown[1].program, "C:\\Sounds\\bell.wav");
    EXPECT_TRUE(dialog.shown[1].save_timer) << "the tick survives the No";
    ASSERT_EQ(screen.boxes.size(), 2u);
    for (const auto& box : screen.boxes) {
        EXPECT_EQ(box.text, "Set a timer to 4 mins, 30 secs?");
        EXPECT_EQ(box.caption, "Clockmonger");
        EXPECT_EQ(box.type, question_box_type);
    }

    ASSERT_TRUE(timers.contains(id));
    const TimerEntry& entry = timers.get(id);
    EXPECT_EQ(entry.name, "Pasta");
    // 4 * 60 + 30 = 270 seconds; the platform timer is armed in milliseconds, hence 270000 below.
    EXPECT_EQ(entry.duration, 270u);
    EXPECT_EQ(entry.message, "Your quickie just fired. Do something!");
    EXPECT_EQ(entry.program, "C:\\Sounds\\bell.wav");
    EXPECT_TRUE(entry.running);
    // The tick was gone when Yes was given, so the timer is temporary and neither the settings nor
    // the file know of it.
    EXPECT_TRUE(entry.temporary);
    EXPECT_EQ(entry.started_at, now);
    EXPECT_EQ(platform.armed.at(id), 270000u);
    EXPECT_EQ(screen.notices, (std::vector<std::string>{"Timer started: Pasta, 4 mins, 30 secs"}));
    EXPECT_TRUE(app_settings.timer_names.empty());
    EXPECT_FALSE(std::filesystem::exists(ini_file()));
}

TEST_F(QuickTimerTest, NoThenCancelEndsWithoutATimer) {
    dialog.steps = {{IDOK, [](quick_timer_values& v) { v.time_text = "10s"; }}, {IDCANCEL}};
    screen.answers = {IDNO};
    EXPECT_EQ(run_quick_timer_flow(dialog), 0u);
    EXPECT_EQ(dialog.shown.at(1).time_text, "10s");
    EXPECT_TRUE(timers.entries.empty());
    EXPECT_TRUE(screen.notices.empty());
}

TEST_F(QuickTimerTest, ADurationOfNothingShowsTheHintAndReopensAsTyped) {
    // The last text is 2^32, which would wrap to 0 in 32 bits. It has to be refused like the
    // others.
    const char* const typed[] = {"", "abc", "0s", "4294967296"};
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        // A new dialog for each text lets shown count from zero. The screen is shared between the
        // rounds, so its boxes are cleared by hand.
        scripted_dialog_t tries;
        tries.steps = {{IDOK,
                        [text](quick_timer_values& v) {
                            v.time_text = text;
                            v.name = "Pasta";
                        }},
                       {IDCANCEL}};
        screen.boxes.clear();
        EXPECT_EQ(run_quick_timer_flow(tries), 0u);
        // The single box is the hint. A question would have made it two.
        ASSERT_EQ(screen.boxes.size(), 1u) << "no question about 0 seconds";
        EXPECT_EQ(screen.boxes[0].text, "Type how long, for example 4m30s, 90s or 1h30m");
        EXPECT_EQ(screen.boxes[0].caption, "Clockmonger");
        EXPECT_EQ(screen.boxes[0].type, 0x51040u);
        ASSERT_EQ(tries.shown.size(), 2u);
        EXPECT_EQ(tries.shown[1].time_text, text);
        EXPECT_EQ(tries.shown[1].name, "Pasta");
        EXPECT_TRUE(timers.entries.empty());
    }

    // Corrected after the hint, it asks and starts as usual.
    dialog.steps = {{IDOK, [](quick_timer_values& v) { v.time_text = "abc"; }},
                    {IDOK, [](quick_timer_values& v) { v.time_text = "90s"; }}};
    screen.boxes.clear();
    // The first answer closes the hint about "abc", the second says Yes to 90s.
    screen.answers = {IDOK, IDYES};
    const auto id = run_quick_timer_flow(dialog);
    ASSERT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes[1].text, "Set a timer to 1 min, 30 secs?");
    EXPECT_EQ(platform.armed.at(id), 90000u);
}

TEST_F(QuickTimerTest, ASavedTimerIsWrittenAsTypedBeforeTheNoticeAndSurvivesReload) {
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\nTimerMsg1=Tea is ready\r\nTimerProgram1=\r\n");
    reload_timers();
    dialog.steps = {{IDOK, [](quick_timer_values& v) {
                         v.time_text = "4M30S";
                         v.name = "Pasta";
                         v.message = "Drain it";
                         v.save_timer = true;
                     }}};
    screen.answers = {IDYES};
    std::string file_at_notice;
    // Reads the file at the moment the notice appears. Reading it after the flow could not tell
    // whether the save came before the notice or after it.
    screen.on_notice = [&] { file_at_notice = read_ini(); };
    const auto id = run_quick_timer_flow(dialog);

    EXPECT_FALSE(timers.get(id).temporary);
    EXPECT_EQ(app_settings.timer_names, (std::vector<std::string>{"Tea", "Pasta"}));
    // The text is stored with its capitals, while the duration read from it is 270 seconds, as the
    // reload below confirms.
    EXPECT_EQ(app_settings.timer_times, (std::vector<std::string>{"3m", "4M30S"}));
    EXPECT_EQ(app_settings.timer_msgs, (std::vector<std::string>{"Tea is ready", "Drain it"}));
    EXPECT_EQ(app_settings.timer_programs, (std::vector<std::string>{"", ""}));
    EXPECT_NE(file_at_notice.find("TimerName2=Pasta"), std::string::npos) << file_at_notice;
    EXPECT_NE(file_at_notice.find("TimerTime2=4M30S"), std::string::npos) << file_at_notice;
    EXPECT_NE(file_at_notice.find("TimerMsg2=Drain it"), std::string::npos) << file_at_notice;

    // After it fired it stays as an idle stored timer; a reload rebuilds it
    // from the file with the same duration.
    now += 270;
    platform.fire(id);
    // Removes only temporary timers that no longer run, so the saved one stays although it has
    // fired.
    timers.purge_temporary();
    EXPECT_TRUE(timers.contains(id));
    // With the names and times gone from memory, the reload can take them only from the file.
    app_settings.timer_names.clear();
    app_settings.timer_times.clear();
    reload_timers();
    ASSERT_EQ(timers.entries.size(), 2u);
    const TimerEntry& reloaded = timers.entries.rbegin()->second;
    EXPECT_EQ(reloaded.name, "Pasta");
    EXPECT_EQ(reloaded.duration, 270u);
}

TEST_F(QuickTimerTest, AnUnsavedTimerIsGoneAfterItFiresAndTheMenuOpens) {
    dialog.steps = {{IDOK, [](quick_timer_values& v) { v.time_text = "1m"; }}};
    screen.answers = {IDYES};
    const auto id = run_quick_timer_flow(dialog);
    // Purged twice on purpose: while the timer runs it must stay, and once it has fired it must
    // go.
    timers.purge_temporary();
    EXPECT_TRUE(timers.contains(id)) << "kept while it runs";
    now += 60;
    platform.fire(id);
    timers.purge_temporary();
    EXPECT_FALSE(timers.contains(id));
    EXPECT_FALSE(std::filesystem::exists(ini_file()));
}

TEST_F(QuickTimerTest, AClockTimeAsksForItsTimeRunsToItsSecondAndIsStoredUnderTimerAt) {
    fake_zone::fake_time_zone_t zone;
    // From 13:25:00 to 14:30:00 is 65 minutes, or 3900 seconds. The clock stands 400 ms into its
    // second, so the platform timer is armed for 3899600 ms and ends on the full second.
    now = fake_zone::moment(2026, 1, 15, 13, 25, 0, 1);
    timer_fakes::millis = 400;
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\nTimerMsg1=Tea is ready\r\nTimerProgram1=\r\n");
    reload_timers();
    dialog.steps = {{IDOK, [](quick_timer_values& v) {
                         v.time_text = " at 14:30 ";
                         v.name = "Lunch";
                         v.message = "Go eat";
                         v.save_timer = true;
                     }}};
    screen.answers = {IDYES};
    const auto id = run_quick_timer_flow(dialog);

    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(screen.boxes[0].text, "Set a timer for 14:30 (in 1 hour, 5 mins)?");
    const TimerEntry& entry = timers.get(id);
    // The blanks and the "at" are gone here, unlike in the recent texts, which keep the "at".
    EXPECT_EQ(entry.clock_text, "14:30");
    EXPECT_EQ(entry.duration, 3900u);
    EXPECT_FALSE(entry.due_while_away);
    // To the due second itself, not whole seconds from a start 0.4 s in.
    EXPECT_EQ(platform.armed.at(id), 3900000u - 400u);
    EXPECT_EQ(screen.notices, (std::vector<std::string>{"Timer started: Lunch, 1 hour, 5 mins"}));
    // The lists run in parallel by index, so a clock timer leaves an empty duration to hold its
    // place. Its clock time is kept under index 1, counted from zero, and written to the file as
    // TimerAt2, counted from one.
    EXPECT_EQ(app_settings.timer_times, (std::vector<std::string>{"3m", ""}));
    EXPECT_EQ(app_settings.timer_clocks, (std::map<std::size_t, std::string>{{1, "14:30"}}));
    const std::string file = read_ini();
    EXPECT_NE(file.find("TimerName2=Lunch"), std::string::npos) << file;
    EXPECT_NE(file.find("TimerAt2=14:30"), std::string::npos) << file;
    EXPECT_EQ(file.find("TimerAt1"), std::string::npos) << file;

    // Read back from the file, the idle timer is known by its clock time and
    // a start from the menu runs to the next showing: tomorrow, once today's
    // has passed.
    now += 3900;
    timer_fakes::millis = 0;
    platform.fire(id);
    app_settings.timer_names.clear();
    app_settings.timer_clocks.clear();
    reload_timers();
    // Looked up by its menu text instead of the old id, which also checks that the label shows the
    // clock time.
    std::uint64_t lunch = 0;
    for (const auto& item : timer_menu_items(timers)) {
        if (item.text == "Lunch (at 14:30)") {
            lunch = item.command_id;
        }
    }
    ASSERT_NE(lunch, 0u) << "no menu item reads Lunch (at 14:30)";
    toggle_timer(lunch);
    EXPECT_EQ(timers.get(lunch).duration, 86400u);
    EXPECT_EQ(platform.armed.at(lunch), 86400000u);
}

TEST_F(QuickTimerTest, AnUnsavedClockTimeStoresNothingAndADecimalIsStoredAsTheRulesReadIt) {
    fake_zone::fake_time_zone_t zone;
    // Half a minute before midnight, so 12am falls on the next day, 30 seconds away.
    now = fake_zone::moment(2026, 1, 15, 23, 59, 30, 1);
    dialog.steps = {{IDOK, [](quick_timer_values& v) { v.time_text = "12am"; }}};
    screen.answers = {IDYES};
    const auto quick = run_quick_timer_flow(dialog);
    EXPECT_EQ(screen.boxes.at(0).text, "Set a timer for 12am (in 30 secs)?");
    EXPECT_TRUE(timers.get(quick).temporary);
    EXPECT_EQ(timers.get(quick).clock_text, "12am");
    EXPECT_FALSE(std::filesystem::exists(ini_file()));

    scripted_dialog_t decimal;
    decimal.steps = {{IDOK, [](quick_timer_values& v) {
                          v.time_text = "1.5h";
                          v.name = "Roast";
                          v.save_timer = true;
                      }}};
    screen.answers = {IDYES};
    const auto roast = run_quick_timer_flow(decimal);
    // Box 0 belongs to the first flow, as the boxes were not cleared in between.
    EXPECT_EQ(screen.boxes.at(1).text, "Set a timer to 1 hour, 30 mins?");
    // A decimal is rewritten in whole units, 1.5h as 1h30m, whereas a text like 4M30S is stored as
    // typed.
    EXPECT_EQ(timers.get(roast).time_text, "1h30m");
    // The unsaved 12am timer took no place in the settings, so this one is stored as number 1.
    EXPECT_NE(read_ini().find("TimerTime1=1h30m"), std::string::npos) << read_ini();
    EXPECT_TRUE(app_settings.timer_clocks.empty());
    app_settings.timer_names.clear();
    reload_timers();
    const TimerEntry& reloaded = timers.entries.rbegin()->second;
    EXPECT_EQ(reloaded.name, "Roast");
    EXPECT_EQ(reloaded.duration, 5400u);
    // Not fired before the reload, so it must still be running afterwards; the reload may not
    // replace it with an idle timer.
    EXPECT_TRUE(reloaded.running) << "still the same stored timer after the reload";
}

} // namespace
