// The stored timers' options for weekdays, waking and keeping awake: read
// from the file, shown, and written only for the timers that have them.
#include "settings_files.h"
#include "timers/stored_timer_edits.h"
#include "timers/timer_form.h"
#include "timers/timer_menu_items.h"
#include "timers/timer_reload.h"
#include "timers/weekdays.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

// The number at the end of a key ties it to its timer. The alarm has a clock time and an empty
// duration, Tea the reverse, and the tests append the option keys they need.
const std::string two_timers = "TimerName1=Alarm\r\nTimerName2=Tea\r\n"
                               "TimerTime1=\r\nTimerTime2=3m\r\n"
                               "TimerMsg1=Wake up\r\nTimerMsg2=Tea is ready\r\n"
                               "TimerProgram1=\r\nTimerProgram2=\r\n"
                               "TimerAt1=07:00\r\n";

// The key=value lines of the file's one section.
std::map<std::string, std::string> ini_settings_of(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // A last line without a line break still counts: end becomes the size of the text, and at
        // then moves past it and ends the loop.
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Split at the first '=', so a value may hold more of them. A line without one, such as
        // the section's heading, is left out, and of two equal keys the later wins.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos) {
            keys[line.substr(0, equals)] = line.substr(equals + 1);
        }
        at = end + 1;
    }
    return keys;
}

class PowerAndDaysOptionsTest : public timer_fakes::settings_file_test {
  protected:
    // The reference points into the table, so it holds only while that entry stays there. A
    // missing name throws, which fails the calling test at once.
    const TimerEntry& entry_named(const std::string& name) {
        for (const auto& [id, entry] : timers.entries) {
            if (entry.name == name) {
                return entry;
            }
        }
        throw std::runtime_error("no timer named " + name);
    }
};

TEST_F(PowerAndDaysOptionsTest, TheKeysAreReadForTheTimerThatHasThemAndShownAfterItsTime) {
    write_ini(two_timers + "TimerDays1=mon-fri\r\nTimerWake1=yes\r\nTimerKeepAwake1=1\r\n");
    reload_timers();
    const TimerEntry& alarm = entry_named("Alarm");
    // The file has the days in lower case. Both sides are compared as read_weekdays gives them, so
    // the spelling doesn't matter here.
    EXPECT_EQ(alarm.days, read_weekdays("Mon-Fri"));
    EXPECT_TRUE(alarm.wake);
    EXPECT_TRUE(alarm.keep_awake);
    const TimerEntry& tea = entry_named("Tea");
    EXPECT_EQ(tea.days, 0);
    EXPECT_FALSE(tea.wake);
    EXPECT_FALSE(tea.keep_awake);

    const auto items = timer_menu_items(timers);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text, "Alarm (at 07:00 Mon-Fri)");
    EXPECT_EQ(items[1].text, "Tea (3 mins)");
    const auto rows = stored_timer_rows(app_settings);
    EXPECT_EQ(duration_column_text(rows[0]), "at 07:00 Mon-Fri");
    EXPECT_EQ(duration_column_text(rows[1]), "3 mins");
}

// Text that can't be read as days gives 0, the same value as a timer without the key, and the menu
// then shows the time alone.
TEST_F(PowerAndDaysOptionsTest, DaysThatNameNoDayRingEveryDay) {
    write_ini(two_timers + "TimerDays1=weekdays\r\n");
    reload_timers();
    EXPECT_EQ(entry_named("Alarm").days, 0);
    EXPECT_EQ(timer_menu_items(timers)[0].text, "Alarm (at 07:00)");
}

TEST_F(PowerAndDaysOptionsTest, TheTimerDialogWritesTheKeysOnlyForTheTimerThatHasThem) {
    write_ini(two_timers);
    reload_timers();
    // Each weekday is one bit, Monday the lowest: 0x15 is bits 0, 2 and 4, so Mon, Wed, Fri, and
    // 0x60 is bits 5 and 6, so Sat, Sun.
    const struct {
        const char* what;
        std::uint8_t ticked;
        bool wake;
        bool keep_awake;
        // The alarm's keys in the file after the change; absent: "".
        const char* days_key;
        const char* wake_key;
        const char* keep_awake_key;
    } cases[] = {
        {"the weekend, waking", 0x60, true, false, "Sat, Sun", "yes", ""},
        {"every day ticked", every_day, false, true, "", "", "yes"},
        {"none ticked is every day", 0, false, false, "", "", ""},
        {"three days", 0x15, false, false, "Mon, Wed, Fri", "", ""},
    };
    // The cases share one file, each starting from what the one before wrote. The second therefore
    // also shows that TimerDays1 and TimerWake1 are removed again, not just left unwritten.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto shown = stored_timer_rows(app_settings);
        timer_form form = form_of_row(shown[0]);
        form.days = c.ticked;
        form.wake = c.wake;
        form.keep_awake = c.keep_awake;
        replace_stored_timer(shown[0], 0, row_of_form(form));
        const auto keys = ini_settings_of(read_ini());
        const auto value = [&keys](const std::string& key) {
            const auto found = keys.find(key);
            return found == keys.end() ? std::string() : found->second;
        };
        EXPECT_EQ(value("TimerDays1"), c.days_key);
        EXPECT_EQ(value("TimerWake1"), c.wake_key);
        EXPECT_EQ(value("TimerKeepAwake1"), c.keep_awake_key);
        // Counts the second timer's keys and also a KeepAwake without a number, which would apply
        // to no single timer.
        EXPECT_EQ(keys.count("TimerDays2") + keys.count("TimerWake2") +
                      keys.count("TimerKeepAwake2") + keys.count("KeepAwake"),
                  0u)
            << "nothing new for a timer without them";
        // The form shows what was written.
        const timer_form shown_again = form_of_row(stored_timer_rows(app_settings)[0]);
        // No day ticked and every day ticked are both stored as no key, so a form left at 0 comes
        // back with every day ticked.
        EXPECT_EQ(shown_again.days, c.ticked == 0 ? every_day : c.ticked);
        EXPECT_EQ(shown_again.wake, c.wake);
    }
}

// Tea runs for a duration, so the weekend set in its form is dropped. The search is for the key
// without a number, which covers both timers.
TEST_F(PowerAndDaysOptionsTest, DaysOfADurationAreNotWritten) {
    write_ini(two_timers);
    reload_timers();
    const auto shown = stored_timer_rows(app_settings);
    timer_form form = form_of_row(shown[1]);
    form.days = 0x60;
    replace_stored_timer(shown[1], 1, row_of_form(form));
    EXPECT_EQ(read_ini().find("TimerDays"), std::string::npos);
}

} // namespace
