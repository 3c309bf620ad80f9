/*
 * Drives the calls that add, replace, delete and move stored timers against a real settings file,
 * and checks what reaches the file, the settings in memory and the table of live timers. A test
 * writes the file, reloads it, takes a row as the window would show it and hands that row back
 * with its index to a change. The row says which timer is meant and the index only where it was
 * last seen, so the file may have moved on in between. The changes work on the shared
 * `app_settings` and `timers`, so a case that needs a fresh start has to reopen the file first.
 * Other tests cover saves that fail, rows that are gone, timers that run through a change, and
 * names in a Then that must follow a rename or a delete.
 */
#include "timers/stored_timer_edits.h"

#include "settings_files.h"
#include "timers/timer_menu_items.h"
#include "timers/timer_reload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using timer_fakes::now;

// What any save writes besides the timers; a file that holds it already
// shows what a change itself writes.
const std::string other_settings =
    "CheckForUpdatesAtStartup=true\r\nMainWindowHeight=300\r\nMainWindowWidth=500\r\n";

// Three timers, two of them with options of their own, as a user might have
// written them.
const std::string three_timers = other_settings +
                                 "TimerName1=Tea\r\nTimerName2=Eggs\r\nTimerName3=Bread\r\n"
                                 "TimerTime1=3m\r\nTimerTime2=\r\nTimerTime3=45m\r\n"
                                 "TimerMsg1=Tea is ready\r\nTimerMsg2=Eggs!\r\nTimerMsg3=Bread\r\n"
                                 "TimerProgram1=\r\nTimerProgram2=\r\nTimerProgram3=\r\n"
                                 "TimerAt2=14:30\r\nTimerRepeat2=yes\r\n"
                                 "TimerSound3=C:\\bell.wav\r\nTimerSoundLoop3=yes\r\n";

// Gives the tests a settings file to open, rows to pass to the changes, and ways to compare the
// file and the menu with what is expected.
class StoredTimerEditsTest : public timer_fakes::settings_file_test {
  protected:
    void SetUp() override {
        settings_file_test::SetUp();
        // These maps are keyed by a timer's position, not its name. An entry left in the shared
        // settings by an earlier test would attach itself to whichever timer stands at that
        // position in the next one.
        for (auto* options :
             {&app_settings.timer_clocks, &app_settings.timer_repeats, &app_settings.timer_sounds,
              &app_settings.timer_sound_loops, &app_settings.timer_thens,
              &app_settings.timer_rounds, &app_settings.timer_warns}) {
            options->clear();
        }
    }

    // The file as the window would find it when it opens.
    static void open_with(const std::string& lines) {
        // The order matters: the reload reads the file just written and fills both the settings
        // and the timer table from it.
        write_ini(lines);
        reload_timers();
    }

    // Positions count from 0 here and from 1 in the file, so shown(2) is the timer of TimerName3.
    // The row is read from the settings at the moment of the call, so it reflects the changes made
    // before it.
    static stored_timer_row shown(std::size_t i) { return stored_timer_row_at(app_settings, i); }

    static stored_timer_row row(const std::string& name, const std::string& time,
                                const std::string& message) {
        stored_timer_row made;
        // Only name, time and message are filled. The other two key fields and every option stay
        // empty, so replacing a timer with such a row also takes its clock time, repeating and
        // sound away.
        made.key = {name, time, message, "", ""};
        return made;
    }

    // The file's lines, sorted: where in its section a key stands is nobody's
    // business, but every key and value is.
    static std::vector<std::string> lines_of(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find("\r\n", start);
            // For a last line without "\r\n", end is npos and the length comes out far too large;
            // substr cuts it at the end of the text, so the line is still taken whole.
            lines.push_back(text.substr(start, end - start));
            // Two past the find skips the "\r\n" itself. Without a further line end, start goes to
            // the size of the text and the loop ends.
            start = end == std::string::npos ? text.size() : end + 2;
        }
        // Sorting keeps duplicates, so a key written twice still makes the comparison fail.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    static std::vector<std::string> menu_texts() {
        // Built anew from the live table and the settings at each call, so a text fetched before a
        // change does not show it.
        std::vector<std::string> texts;
        for (const timer_menu_item& item : timer_menu_items(timers, app_settings)) {
            texts.push_back(item.text);
        }
        return texts;
    }
};

// Each case starts from the same three timers and spells out the whole file expected, so a key
// left behind or touched by accident fails as surely as a missing one. After the first timer is
// deleted, for instance, TimerAt2 of Eggs has to read TimerAt1, and TimerSound3 of Bread has to
// read TimerSound2.
TEST_F(StoredTimerEditsTest, EachChangeWritesTheFileAsAHandEditOfThoseKeysWould) {
    stored_timer_row pasta = row("Pasta", "9m", "Drain it");
    pasta.repeat = true;
    pasta.sound = "C:\\pot.wav";
    const struct {
        const char* what;
        // The change is a function, not a result, because shown() inside it must run after the
        // loop has opened the file. Calling it while the table of cases is built would read
        // settings that are not loaded yet.
        std::function<stored_edit_result()> change;
        std::string file_after;
    } cases[] = {
        {"add with options", [&] { return add_stored_timer(pasta); },
         three_timers + "TimerName4=Pasta\r\nTimerTime4=9m\r\nTimerMsg4=Drain it\r\n"
                        "TimerProgram4=\r\nTimerRepeat4=yes\r\nTimerSound4=C:\\pot.wav\r\n"},
        {"edit drops the clock time and repeating of Eggs",
         [&] { return replace_stored_timer(shown(1), 1, row("Eggs", "6m", "Eggs!")); },
         other_settings + "TimerName1=Tea\r\nTimerName2=Eggs\r\nTimerName3=Bread\r\n"
                          "TimerTime1=3m\r\nTimerTime2=6m\r\nTimerTime3=45m\r\n"
                          "TimerMsg1=Tea is ready\r\nTimerMsg2=Eggs!\r\nTimerMsg3=Bread\r\n"
                          "TimerProgram1=\r\nTimerProgram2=\r\nTimerProgram3=\r\n"
                          "TimerSound3=C:\\bell.wav\r\nTimerSoundLoop3=yes\r\n"},
        {"delete the first: the others' keys and options move up",
         [&] { return delete_stored_timer(shown(0), 0); },
         other_settings + "TimerName1=Eggs\r\nTimerName2=Bread\r\n"
                          "TimerTime1=\r\nTimerTime2=45m\r\n"
                          "TimerMsg1=Eggs!\r\nTimerMsg2=Bread\r\n"
                          "TimerProgram1=\r\nTimerProgram2=\r\n"
                          "TimerAt1=14:30\r\nTimerRepeat1=yes\r\n"
                          "TimerSound2=C:\\bell.wav\r\nTimerSoundLoop2=yes\r\n"},
        {"move the last up: options go with their timers",
         [&] { return move_stored_timer(shown(2), 2, -1); },
         other_settings + "TimerName1=Tea\r\nTimerName2=Bread\r\nTimerName3=Eggs\r\n"
                          "TimerTime1=3m\r\nTimerTime2=45m\r\nTimerTime3=\r\n"
                          "TimerMsg1=Tea is ready\r\nTimerMsg2=Bread\r\nTimerMsg3=Eggs!\r\n"
                          "TimerProgram1=\r\nTimerProgram2=\r\nTimerProgram3=\r\n"
                          "TimerAt3=14:30\r\nTimerRepeat3=yes\r\n"
                          "TimerSound2=C:\\bell.wav\r\nTimerSoundLoop2=yes\r\n"},
        {"move the first down", [&] { return move_stored_timer(shown(0), 0, +1); },
         other_settings + "TimerName1=Eggs\r\nTimerName2=Tea\r\nTimerName3=Bread\r\n"
                          "TimerTime1=\r\nTimerTime2=3m\r\nTimerTime3=45m\r\n"
                          "TimerMsg1=Eggs!\r\nTimerMsg2=Tea is ready\r\nTimerMsg3=Bread\r\n"
                          "TimerProgram1=\r\nTimerProgram2=\r\nTimerProgram3=\r\n"
                          "TimerAt1=14:30\r\nTimerRepeat1=yes\r\n"
                          "TimerSound3=C:\\bell.wav\r\nTimerSoundLoop3=yes\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the case before, in the file as well as in memory.
        open_with(three_timers);
        EXPECT_EQ(c.change(), stored_edit_result::done);
        // The expected texts leave out the section line that the file carries, so it is put in
        // front here; after sorting, its place does not matter.
        EXPECT_EQ(lines_of(read_ini()), lines_of("[Settings]\r\n" + c.file_after));
        EXPECT_TRUE(screen.boxes.empty());
        // The table is the file's again, in its order.
        std::vector<std::string> names;
        // The names are gathered in the order the table is walked and compared as a list, so an
        // entry that is present but in the wrong place fails too.
        for (const auto& [id, entry] : timers.entries) {
            names.push_back(entry.name);
        }
        EXPECT_EQ(names, app_settings.timer_names);
    }
}

// The first timer has nothing above it and the last nothing below, and a replacement equal to the
// row shown has nothing to change. All three answer unchanged, which differs from done and from a
// failure.
TEST_F(StoredTimerEditsTest, AMoveWithNowhereToGoWritesNothing) {
    open_with(three_timers);
    const std::string before = read_ini();
    EXPECT_EQ(move_stored_timer(shown(0), 0, -1), stored_edit_result::unchanged);
    EXPECT_EQ(move_stored_timer(shown(2), 2, +1), stored_edit_result::unchanged);
    EXPECT_EQ(replace_stored_timer(shown(1), 1, shown(1)), stored_edit_result::unchanged);
    // Compared as raw text rather than as sorted lines: even a rewrite with the same keys in
    // another order would count as a write.
    EXPECT_EQ(read_ini(), before);
}

TEST_F(StoredTimerEditsTest, AHandEditMadeWhileTheWindowIsOpenShowsAndSurvivesTheNextChange) {
    open_with(three_timers);
    // Copied before the file changes underneath, so this row is what a window opened earlier would
    // still hold.
    const stored_timer_row bread = shown(2);
    // By hand: Tea's message changes and a timer goes in front of Bread.
    write_ini("TimerName1=Tea\r\nTimerName2=Eggs\r\nTimerName3=Soup\r\nTimerName4=Bread\r\n"
              "TimerTime1=3m\r\nTimerTime2=\r\nTimerTime3=20m\r\nTimerTime4=45m\r\n"
              "TimerMsg1=Now!\r\nTimerMsg2=Eggs!\r\nTimerMsg3=Soup\r\nTimerMsg4=Bread\r\n"
              "TimerAt2=14:30\r\nTimerRepeat2=yes\r\n"
              "TimerSound4=C:\\bell.wav\r\nTimerSoundLoop4=yes\r\n");

    // The window still shows Bread third; it is fourth now.
    EXPECT_EQ(move_stored_timer(bread, 2, -1), stored_edit_result::done);
    // Bread was found by its content at index 3 and went up one, past Soup. Had index 2 been
    // trusted, Soup would have moved instead and the order would be Tea, Soup, Eggs, Bread.
    EXPECT_EQ(app_settings.timer_names, (std::vector<std::string>{"Tea", "Eggs", "Bread", "Soup"}));
    // The hand edit of a timer that was not moved is in the settings too, so the change was made
    // to the file as it is now and not to the older copy in memory.
    EXPECT_EQ(app_settings.timer_msgs[0], "Now!");
    // The bell was TimerSound4 by hand, index 3, and went to index 2 with Bread; Soup, now at
    // index 3, must not inherit it.
    EXPECT_EQ(timer_option(app_settings.timer_sounds, 2), "C:\\bell.wav");
    EXPECT_EQ(timer_option(app_settings.timer_sounds, 3), "");
    const std::string file = read_ini();
    for (const char* line : {"TimerMsg1=Now!", "TimerName3=Bread", "TimerName4=Soup",
                             "TimerTime4=20m", "TimerSound3=C:\\bell.wav"}) {
        EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
    }
    EXPECT_TRUE(screen.boxes.empty());
}

TEST_F(StoredTimerEditsTest, ATimerGoneFromTheFileChangesNothingAndTheUserIsTold) {
    open_with(three_timers);
    // This row still says 3m. The file written next has the same name and message but 4m, and that
    // one difference is enough for the timer to count as gone.
    const stored_timer_row tea = shown(0);
    const std::string edited = "TimerName1=Tea\r\nTimerTime1=4m\r\nTimerMsg1=Tea is ready\r\n";
    write_ini(edited);
    const std::string before = read_ini();
    const struct {
        const char* what;
        std::function<stored_edit_result()> change;
    } cases[] = {
        {"edit", [&] { return replace_stored_timer(tea, 0, row("Tea", "5m", "x")); }},
        {"delete", [&] { return delete_stored_timer(tea, 0); }},
        {"move", [&] { return move_stored_timer(tea, 0, +1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case shows one box of its own, so the count of one below holds only if the boxes of
        // the case before are thrown away.
        screen.boxes.clear();
        EXPECT_EQ(c.change(), stored_edit_result::gone);
        EXPECT_EQ(read_ini(), before);
        // An ASSERT, since the next lines read the first box and would go past the end of an empty
        // list.
        ASSERT_EQ(screen.boxes.size(), 1u);
        EXPECT_NE(screen.boxes[0].text.find("Tea"), std::string::npos);
        EXPECT_NE(screen.boxes[0].text.find("list now shows"), std::string::npos);
        // Although nothing was written, the settings were read again: they hold the one timer of
        // the edited file, which is what the box tells the user the list now shows.
        EXPECT_EQ(app_settings.timer_times, (std::vector<std::string>{"4m"}));
    }
}

TEST_F(StoredTimerEditsTest, AFailedSaveIsToldAndLeavesTheSettingsAsTheyWere) {
    open_with(three_timers);
    const std::string before = read_ini();
    // A full copy of the rows, options included, to hold the settings against after each failure.
    const std::vector<stored_timer_row> rows_before = stored_timer_rows(app_settings);
    // The file can still be read but no longer written, so a change finds its timer and fails only
    // when it comes to save.
    fs::permissions(ini_file(), fs::perms::owner_write, fs::perm_options::remove);
    const struct {
        const char* what;
        std::function<stored_edit_result()> change;
    } cases[] = {
        {"add", [&] { return add_stored_timer(row("Pasta", "9m", "")); }},
        {"edit", [&] { return replace_stored_timer(shown(0), 0, row("Tea", "5m", "x")); }},
        {"delete", [&] { return delete_stored_timer(shown(1), 1); }},
        {"move", [&] { return move_stored_timer(shown(1), 1, -1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen.boxes.clear();
        EXPECT_EQ(c.change(), stored_edit_result::save_failed);
        // The change must be taken back in memory as well. Otherwise the list would show a timer
        // the file does not have, and the next case would start from the wrong rows.
        EXPECT_EQ(stored_timer_rows(app_settings), rows_before);
        ASSERT_EQ(screen.boxes.size(), 1u);
        EXPECT_NE(screen.boxes[0].text.find("could not be saved"), std::string::npos);
        // Neither the added timer nor the deleted one has reached the table: live timers follow a
        // save, not an attempt.
        EXPECT_EQ(timers.entries.size(), 3u);
    }
    fs::permissions(ini_file(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(read_ini(), before);
    // Nothing is left pending, so a later save for some other reason does not carry a refused
    // change into the file.
    EXPECT_FALSE(app_settings.has_unsaved_changes());
}

TEST_F(StoredTimerEditsTest, RunningTimersKeepRunningThroughEditsAndMovesButNotADelete) {
    open_with(three_timers);
    // The ids are looked up by key once and kept, because positions change with each move below
    // while a running timer must keep its id.
    const auto tea = entry_of_stored_timer(timers, shown(0).key);
    const auto bread = entry_of_stored_timer(timers, shown(2).key);
    ASSERT_TRUE(tea && bread);
    start_timer(*tea);
    start_timer(*bread);
    // One minute on, so the menu shows 44 of 45 minutes for Bread and 2 of 3 for Tea.
    now += 60;

    // Bread moves to the top: it keeps running and the menu follows the file.
    EXPECT_EQ(move_stored_timer(shown(2), 2, -1), stored_edit_result::done);
    // The second move names index 1, where the first one left Bread: Tea, Eggs, Bread becomes Tea,
    // Bread, Eggs and then Bread, Tea, Eggs.
    EXPECT_EQ(move_stored_timer(shown(1), 1, -1), stored_edit_result::done);
    EXPECT_EQ(app_settings.timer_names, (std::vector<std::string>{"Bread", "Tea", "Eggs"}));
    EXPECT_TRUE(timers.get(*bread).running);
    // The stored timer now at the top leads to the same id as before the moves, so it was carried
    // over and not stopped and made again.
    EXPECT_EQ(entry_of_stored_timer(timers, shown(0).key), bread);
    const std::vector<std::string> menu = menu_texts();
    ASSERT_EQ(menu.size(), 3u);
    // rfind with position 0 matches at the start only, so this asks for a prefix and leaves open
    // what follows the minutes.
    EXPECT_EQ(menu[0].rfind("Bread (45 mins)\t[44 mins", 0), 0u) << menu[0];
    EXPECT_EQ(menu[1].rfind("Tea (3 mins)\t[2 mins", 0), 0u) << menu[1];
    EXPECT_EQ(menu[2].rfind("Eggs", 0), 0u) << menu[2];

    // Tea edited to 10m runs on with its 3 minutes, beside the new idle Tea.
    EXPECT_EQ(replace_stored_timer(shown(1), 1, row("Tea", "10m", "Tea is ready")),
              stored_edit_result::done);
    // The edited key no longer matches the running entry. That entry becomes temporary and keeps
    // its id, its 180 seconds and its place on the platform, while the stored Tea gets an entry of
    // its own.
    ASSERT_TRUE(timers.contains(*tea));
    EXPECT_TRUE(timers.get(*tea).running);
    EXPECT_EQ(timers.get(*tea).duration, 180u);
    EXPECT_TRUE(timers.get(*tea).temporary);
    EXPECT_TRUE(platform.armed.count(*tea));

    // Bread deleted stops and leaves the table.
    EXPECT_EQ(delete_stored_timer(shown(0), 0), stored_edit_result::done);
    EXPECT_FALSE(timers.contains(*bread));
    // Leaving the table is not enough: an id still armed on the platform could fire for a timer
    // that is no longer there.
    EXPECT_FALSE(platform.armed.count(*bread));
    EXPECT_EQ(app_settings.timer_names, (std::vector<std::string>{"Tea", "Eggs"}));
    EXPECT_TRUE(timers.get(*tea).running) << "the edited Tea is not the one deleted";
}

TEST_F(StoredTimerEditsTest, ADeletedClockTimeTimerStopsAndItsTwinWithAnotherClockTimeRunsOn) {
    // Same name, no time and no message: the clock time alone tells these two apart.
    open_with(other_settings + "TimerName1=Lunch\r\nTimerAt1=12:30\r\n"
                               "TimerName2=Lunch\r\nTimerAt2=13:00\r\n");
    const auto early = entry_of_stored_timer(timers, shown(0).key);
    const auto late = entry_of_stored_timer(timers, shown(1).key);
    ASSERT_TRUE(early && late);
    start_timer(*early);
    start_timer(*late);

    // Lunch at 13:00 moves from index 1 to index 0 in the file, yet its running entry must be
    // matched by clock time and left alone.
    EXPECT_EQ(delete_stored_timer(shown(0), 0), stored_edit_result::done);
    EXPECT_FALSE(timers.contains(*early));
    EXPECT_FALSE(platform.armed.count(*early));
    ASSERT_TRUE(timers.contains(*late));
    EXPECT_TRUE(timers.get(*late).running);
}

// A pomodoro: Work hands over to Break three times, then to Long break.
const std::string pomodoro = other_settings +
                             "TimerName1=Work\r\nTimerName2=Break\r\nTimerName3=Long break\r\n"
                             "TimerTime1=25m\r\nTimerTime2=5m\r\nTimerTime3=15m\r\n"
                             "TimerMsg1=\r\nTimerMsg2=\r\nTimerMsg3=\r\n"
                             "TimerProgram1=\r\nTimerProgram2=\r\nTimerProgram3=\r\n"
                             "TimerThen1=Break, break, Break, Long break\r\n"
                             "TimerThen2=Work\r\nTimerRounds2=4\r\nTimerWarn3=1m\r\n";

TEST_F(StoredTimerEditsTest, ARenameOrDeleteKeepsEveryThenTrueToItsTimers) {
    // Starts from the row as loaded and changes only the name, so Break's own Then and rounds stay
    // and any difference in the file comes from the rename.
    const auto renamed = [](const std::string& name) {
        stored_timer_row made = shown(1);
        made.key.name = name;
        return made;
    };
    const struct {
        const char* what;
        std::function<stored_edit_result()> change;
        // The TimerThen lines left in the file, in sorted order. An empty list means that no such
        // key may remain, not even one with an empty value, as when Work is deleted and Break's
        // Then had named nothing else.
        std::vector<std::string> thens;
    } cases[] = {
        {"Break renamed",
         [&] { return replace_stored_timer(shown(1), 1, renamed("Pause")); },
         {"TimerThen1=Pause, Pause, Pause, Long break", "TimerThen2=Work"}},
        {"Break edited, not renamed",
         [&] {
             // With the name unchanged, the Thens must stay as typed. A rename turns "Break,
             // break, Break" into three times the new name, but a new time must not even change
             // the lower-case "break".
             stored_timer_row longer = shown(1);
             longer.key.time_text = "6m";
             return replace_stored_timer(shown(1), 1, longer);
         },
         {"TimerThen1=Break, break, Break, Long break", "TimerThen2=Work"}},
        {"Work renamed: Break's Then follows; Work's own is as the dialog left it",
         [&] {
             // This row carries Work's own Then unchanged; the Then that needs correcting belongs
             // to Break, a timer the caller did not pass.
             stored_timer_row focus = shown(0);
             focus.key.name = "Focus";
             return replace_stored_timer(shown(0), 0, focus);
         },
         {"TimerThen1=Break, break, Break, Long break", "TimerThen2=Focus"}},
        {"Long break deleted",
         [&] { return delete_stored_timer(shown(2), 2); },
         {"TimerThen1=Break, break, Break", "TimerThen2=Work"}},
        // Break's own keys go with it, and Work's Then is left empty: gone.
        {"Break deleted",
         [&] { return delete_stored_timer(shown(1), 1); },
         {"TimerThen1=Long break"}},
        {"Work deleted", [&] { return delete_stored_timer(shown(0), 0); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open_with(pomodoro);
        EXPECT_EQ(c.change(), stored_edit_result::done);
        std::vector<std::string> thens;
        for (const std::string& line : lines_of(read_ini())) {
            if (line.rfind("TimerThen", 0) == 0) {
                thens.push_back(line);
            }
        }
        EXPECT_EQ(thens, c.thens);
        EXPECT_TRUE(screen.boxes.empty());
    }
}

TEST_F(StoredTimerEditsTest, AChainAndAWarningAreWrittenForThatTimerAloneAndMoveWithIt) {
    open_with(three_timers);
    // A copy of the loaded row, so Bread keeps its sound and loop and only the three new options
    // differ.
    stored_timer_row bread = shown(2);
    bread.then = "Tea";
    bread.rounds = "3";
    bread.warn = "5m";
    EXPECT_EQ(replace_stored_timer(shown(2), 2, bread), stored_edit_result::done);
    EXPECT_EQ(lines_of(read_ini()),
              lines_of("[Settings]\r\n" + three_timers +
                       "TimerThen3=Tea\r\nTimerRounds3=3\r\nTimerWarn3=5m\r\n"));
    // Read back from the settings, the row equals the one handed in, so nothing was lost or
    // reworded on the way.
    EXPECT_EQ(shown(2), bread);

    EXPECT_EQ(move_stored_timer(shown(2), 2, -1), stored_edit_result::done);
    const std::string moved = read_ini();
    for (const char* line : {"TimerThen2=Tea\r\n", "TimerRounds2=3\r\n", "TimerWarn2=5m\r\n"}) {
        EXPECT_NE(moved.find(line), std::string::npos) << line << " in\n" << moved;
    }
    // The old number must be free of the key, or the timer that moved down to third would take
    // over the chain.
    EXPECT_EQ(moved.find("TimerThen3"), std::string::npos);

    // Bread is at index 1 since the move. Emptying an option must remove its key from the file,
    // which the search for the bare key names below confirms for every timer.
    stored_timer_row plain = shown(1);
    plain.then.clear();
    plain.rounds.clear();
    plain.warn.clear();
    EXPECT_EQ(replace_stored_timer(shown(1), 1, plain), stored_edit_result::done);
    for (const char* key : {"TimerThen", "TimerRounds", "TimerWarn"}) {
        EXPECT_EQ(read_ini().find(key), std::string::npos) << key;
    }
}

TEST_F(StoredTimerEditsTest, TheDurationColumnReadsAsTheMenuDoes) {
    EXPECT_EQ(duration_column_text(row("Tea", "4m30s", "")), "4 mins, 30 secs");
    stored_timer_row at = row("Lunch", "", "");
    // With a readable clock time the column names that, and the empty time text does not matter.
    at.key.clock = "12:30";
    EXPECT_EQ(duration_column_text(at), "at 12:30");
    // A hand-edited clock time that cannot be read starts the timer for its
    // duration, so the duration is what the timer is known by.
    stored_timer_row unreadable = row("Tea", "5m", "");
    unreadable.key.clock = "soon";
    EXPECT_EQ(duration_column_text(unreadable), "5 mins");
}

} // namespace
