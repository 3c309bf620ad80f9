// The application's settings through the one global object and the relative
// path "./Clockmonger.ini", with the working directory in a fresh temporary
// folder, as the program meets them. These expected files are checked
// natively and under Wine alike.
#include "settings/app_settings.h"

#include "basics/text.h"
#include "ini_lines.h"
#include "tests/support/app_settings_reset.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using lists = std::vector<std::string>;

// Ties each test to its own folder and to freshly reset settings, both of which the process
// shares: SetUp changes the working directory first and resets the global app_settings after, so
// the relative ini path can only reach the test's own file. A test then writes a starting file or
// leaves it absent, calls load, changes the lists in memory, calls save and compares the text read
// back from disk. The object and the working directory are process-wide, so these tests cannot run
// side by side in one process.
class AppSettingsFile : public ::testing::Test {
  protected:
    // The old directory is noted before the switch, as TearDown has nothing else to go back to.
    // Without the reset, the lists left by an earlier test would be saved into this test's file.
    void SetUp() override {
        previous_directory = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        reset_app_settings();
    }
    // Runs before the fixture's members are destroyed, so the process has left the folder by the
    // time dir goes away. Windows does not let a directory be removed while it is a process's
    // working directory.
    void TearDown() override { std::filesystem::current_path(previous_directory); }

    // Adds one entry to each of the four lists, so the new timer has the same index in all of
    // them, then saves. It appends to what is in memory and does not load first. The lists must be
    // equally long beforehand, or the four values would end up under different timer numbers.
    static void store_timer(const std::string& name, const std::string& time,
                            const std::string& msg, const std::string& program) {
        app_settings.timer_names.push_back(name);
        app_settings.timer_times.push_back(time);
        app_settings.timer_msgs.push_back(msg);
        app_settings.timer_programs.push_back(program);
        app_settings.save();
    }
    // Reads the disk again on each call, so a copy taken earlier can be compared with the file
    // after a later save.
    static std::string file() { return read_file(dir_file()); }
    static std::string dir_file() { return "./Clockmonger.ini"; }

    temp_dir_t dir;
    std::filesystem::path previous_directory;
};

// A file created by save has its keys in alphabetical order, so all TimerMsg keys come before the
// first TimerName. The update check, 300 and 500 are the values the object has after a reset. An
// empty program still gets its key.
const std::string two_timers_from_scratch = crlf_lines({
    "[Settings]",
    "CheckForUpdatesAtStartup=true",
    "MainWindowHeight=300",
    "MainWindowWidth=500",
    "TimerMsg1=Tea is ready",
    "TimerMsg2=Your quickie just fired. Do something!",
    "TimerName1=Tea",
    "TimerName2=Quickie",
    "TimerProgram1=",
    "TimerProgram2=",
    "TimerTime1=3m",
    "TimerTime2=4m30s",
});

TEST_F(AppSettingsFile, AFileFromScratchHoldsEveryKeyInSaveOrder) {
    app_settings.load();
    // Loading without a file must not create one; only the save further down does.
    EXPECT_FALSE(std::filesystem::exists(dir_file()));
    app_settings.timer_names = {"Tea", "Quickie"};
    app_settings.timer_times = {"3m", "4m30s"};
    app_settings.timer_msgs = {"Tea is ready", "Your quickie just fired. Do something!"};
    app_settings.timer_programs = {"", ""};
    app_settings.save();
    EXPECT_EQ(file(), two_timers_from_scratch);
    EXPECT_TRUE(std::filesystem::exists((dir.path() / "Clockmonger.ini").string()))
        << "the relative path is resolved against the working directory";
}

// The twelve old lines must come back byte for byte, with the four new keys after them. The number
// 3 follows from the two timers that load put into the lists.
TEST_F(AppSettingsFile, ANewTimerFollowsTheLastLineOfAnExistingFile) {
    write_file(dir_file(), two_timers_from_scratch);
    app_settings.load();
    store_timer("Eggs", "7m", "Eggs!", "C:\\Tools\\beep.exe");
    EXPECT_EQ(file(), two_timers_from_scratch +
                          crlf_lines({"TimerMsg3=Eggs!", "TimerName3=Eggs",
                                      "TimerProgram3=C:\\Tools\\beep.exe", "TimerTime3=7m"}));
}

// The cases fill these fields by position. The four lists share one type, so swapping two of them
// would still compile and would only show as a wrong expectation.
struct edge_case {
    const char* what;
    // No value means there is no file at all, which differs from an empty file.
    std::optional<std::string> before;
    bool check_for_updates;
    lists names, times, msgs, programs; // after load
    std::string after;                  // after the exit save
};

// The names decide how many timers there are. Lines already in the file keep their place, missing
// keys go to the end of the section in save order, and keys beyond the last name are removed. With
// three names and two durations, the third duration loads as "" and TimerTime3= is written last,
// after the added messages and programs.
TEST_F(AppSettingsFile, LoadFitsTheListsAndTheExitSavePutsTheFileInOwnForm) {
    const std::string head = crlf_lines({"[Settings]", "CheckForUpdatesAtStartup=true",
                                         "MainWindowHeight=300", "MainWindowWidth=500"});
    // An absent update check loads as true, but one that is present and empty loads as false. In
    // the last case the TimerName2 under [Zed] does not count as a timer, and the added keys go in
    // at the end of [Settings], before [Zed], not at the end of the file.
    const edge_case cases[] = {
        {"first start without a file", std::nullopt, true, {}, {}, {}, {}, head},
        {"names but no programs",
         head + crlf_lines({"TimerMsg1=m1", "TimerMsg2=m2", "TimerMsg3=m3", "TimerName1=A",
                            "TimerName2=B", "TimerName3=C", "TimerTime1=1m", "TimerTime2=2m",
                            "TimerTime3=3m"}),
         true,
         {"A", "B", "C"},
         {"1m", "2m", "3m"},
         {"m1", "m2", "m3"},
         {"", "", ""},
         head +
             crlf_lines({"TimerMsg1=m1", "TimerMsg2=m2", "TimerMsg3=m3", "TimerName1=A",
                         "TimerName2=B", "TimerName3=C", "TimerTime1=1m", "TimerTime2=2m",
                         "TimerTime3=3m", "TimerProgram1=", "TimerProgram2=", "TimerProgram3="})},
        {"a duration missing",
         head + crlf_lines({"TimerName1=A", "TimerName2=B", "TimerName3=C", "TimerTime1=1m",
                            "TimerTime2=2m"}),
         true,
         {"A", "B", "C"},
         {"1m", "2m", ""},
         {"", "", ""},
         {"", "", ""},
         head + crlf_lines({"TimerName1=A", "TimerName2=B", "TimerName3=C", "TimerTime1=1m",
                            "TimerTime2=2m", "TimerMsg1=", "TimerMsg2=", "TimerMsg3=",
                            "TimerProgram1=", "TimerProgram2=", "TimerProgram3=", "TimerTime3="})},
        {"a surplus duration",
         head + crlf_lines({"TimerName1=A", "TimerTime1=1m", "TimerTime2=2m"}),
         true,
         {"A"},
         {"1m"},
         {""},
         {""},
         head + crlf_lines({"TimerName1=A", "TimerTime1=1m", "TimerMsg1=", "TimerProgram1="})},
        {"update check 0",
         crlf_lines({"[Settings]", "CheckForUpdatesAtStartup=0"}),
         false,
         {},
         {},
         {},
         {},
         crlf_lines({"[Settings]", "CheckForUpdatesAtStartup=false", "MainWindowHeight=300",
                     "MainWindowWidth=500"})},
        {"update check no",
         crlf_lines({"[Settings]", "CheckForUpdatesAtStartup=no"}),
         false,
         {},
         {},
         {},
         {},
         crlf_lines({"[Settings]", "CheckForUpdatesAtStartup=false", "MainWindowHeight=300",
                     "MainWindowWidth=500"})},
        {"update check empty",
         crlf_lines({"[Settings]", "CheckForUpdatesAtStartup=", "MainWindowWidth=640"}),
         false,
         {},
         {},
         {},
         {},
         crlf_lines({"[Settings]", "CheckForUpdatesAtStartup=false", "MainWindowWidth=640",
                     "MainWindowHeight=300"})},
        {"other sections and keys are left alone",
         crlf_lines({"[Window]", "Left=10", "[Settings]", "Theme=dark", "TimerName1=A", "[Zed]",
                     "TimerName2=B"}),
         true,
         {"A"},
         {""},
         {""},
         {""},
         crlf_lines({"[Window]", "Left=10", "[Settings]", "Theme=dark", "TimerName1=A",
                     "CheckForUpdatesAtStartup=true", "MainWindowHeight=300", "MainWindowWidth=500",
                     "TimerMsg1=", "TimerProgram1=", "TimerTime1=", "[Zed]", "TimerName2=B"})},
    };
    for (const edge_case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases go through the same global object and the same path, so both start over here.
        // Removing a file that does not exist is no error, which the first case relies on.
        reset_app_settings();
        std::filesystem::remove(dir_file());
        if (c.before) {
            write_file(dir_file(), *c.before);
        }
        app_settings.load();
        EXPECT_EQ(app_settings.check_for_updates_at_startup, c.check_for_updates);
        EXPECT_EQ(app_settings.timer_names, c.names);
        EXPECT_EQ(app_settings.timer_times, c.times);
        EXPECT_EQ(app_settings.timer_msgs, c.msgs);
        EXPECT_EQ(app_settings.timer_programs, c.programs);
        // Nothing was changed since the load, yet the save still has to add the missing keys and
        // remove the surplus ones.
        app_settings.save();
        EXPECT_EQ(file(), c.after);
    }
}

// Load cuts the four durations to three, the number of names, so "9s" is appended at index 3 and
// replaces TimerTime4=4m. If the surplus stayed in memory, "9s" would become the fifth duration
// and timer D would run for 4m.
TEST_F(AppSettingsFile, AStoredTimerAfterASurplusDurationTakesTheFreedPlace) {
    write_file(dir_file(),
               crlf_lines({"[Settings]", "TimerName1=A", "TimerName2=B", "TimerName3=C",
                           "TimerTime1=1m", "TimerTime2=2m", "TimerTime3=3m", "TimerTime4=4m"}));
    app_settings.load();
    store_timer("D", "9s", "dee", "");
    EXPECT_EQ(app_settings.timer_times, (lists{"1m", "2m", "3m", "9s"}));
    // A second object sees only what reached the disk, so these checks do not depend on the lists
    // still held by app_settings.
    AppSettings reread;
    reread.ini_path = app_settings.ini_path;
    reread.load();
    EXPECT_EQ(reread.timer_names, (lists{"A", "B", "C", "D"}));
    EXPECT_EQ(reread.timer_times, (lists{"1m", "2m", "3m", "9s"}));
    EXPECT_EQ(reread.timer_msgs, (lists{"", "", "", "dee"}));
}

// Load has to replace the lists in memory, not add to them, and the save after it must not bring
// the deleted keys back.
TEST_F(AppSettingsFile, KeysRemovedByHandWhileRunning) {
    for (const bool remove_every_timer_key : {false, true}) {
        SCOPED_TRACE(remove_every_timer_key ? "every timer key removed" : "third timer removed");
        reset_app_settings();
        std::filesystem::remove(dir_file());
        store_timer("A", "1m", "a", "");
        store_timer("B", "2m", "b", "");
        store_timer("C", "3m", "c", "x.exe");
        const std::string saved = file();

        for (const char* list : {"TimerName", "TimerTime", "TimerMsg", "TimerProgram"}) {
            // Starting at 3 deletes only the third timer's four keys; starting at 1 deletes all
            // twelve.
            for (int index = remove_every_timer_key ? 1 : 3; index <= 3; ++index) {
                delete_key("Settings", list + std::to_string(index), "./Clockmonger.ini");
            }
        }
        app_settings.load();
        app_settings.save();
        if (remove_every_timer_key) {
            EXPECT_TRUE(app_settings.timer_names.empty());
            EXPECT_TRUE(app_settings.timer_programs.empty());
            EXPECT_EQ(file(), crlf_lines({"[Settings]", "CheckForUpdatesAtStartup=true",
                                          "MainWindowHeight=300", "MainWindowWidth=500"}));
        } else {
            EXPECT_EQ(app_settings.timer_names, (lists{"A", "B"}));
            // The search is case-sensitive: it looks for the name in TimerName3=C and would not
            // match the message "c".
            EXPECT_EQ(file().find("=C"), std::string::npos);
            EXPECT_NE(saved, file());
        }
    }
}

// Works on memory alone, with no file involved. Two names cut three durations to two, pad no
// messages to two empty ones and pad one program to two; the names themselves set the length.
TEST_F(AppSettingsFile, FitTimerListsPadsAndCutsToTheNames) {
    app_settings.timer_names = {"A", "B"};
    app_settings.timer_times = {"1m", "2m", "3m"};
    app_settings.timer_msgs = {};
    app_settings.timer_programs = {"p"};
    app_settings.fit_timer_lists();
    EXPECT_EQ(app_settings.timer_times, (lists{"1m", "2m"}));
    EXPECT_EQ(app_settings.timer_msgs, (lists{"", ""}));
    EXPECT_EQ(app_settings.timer_programs, (lists{"p", ""}));
}

} // namespace

// The options beyond the four lists are keys a file holds only for the timers
// that use them: read with gaps, written back where they were, dropped with
// their timer, and never added to a file that does not use them.
TEST_F(AppSettingsFile, TimerOptionsAreKeysOnlyTheTimersThatUseThemHave) {
    // The lines cover a key in lower case, an option numbered past the last of three names
    // (TimerAt4) and a number with a leading zero (TimerRepeat01).
    write_file(dir_file(), crlf_lines({
                               "[Settings]",
                               "TimerName1=Tea",
                               "TimerName2=Stretch",
                               "TimerName3=Lunch",
                               "TimerTime1=3m",
                               "TimerTime2=50m",
                               "timerrepeat2=YES",
                               "TimerSound2=C:\\Media\\chimes.wav",
                               "TimerAt3=12:30",
                               "TimerAt4=13:00",
                               "TimerRepeat01=yes",
                               "NewTimerHotkey=Ctrl+Alt+T",
                           }));
    app_settings.load();
    // The map is indexed from zero, so timerrepeat2 is found at 1, and the value keeps the
    // spelling of the file. TimerRepeat01 does not show up as index 0.
    EXPECT_EQ(app_settings.timer_repeats, (std::map<std::size_t, std::string>{{1, "YES"}}));
    EXPECT_TRUE(is_yes_1_or_true(timer_option(app_settings.timer_repeats, 1)));
    // A timer without an entry in the map reads as not repeating.
    EXPECT_FALSE(is_yes_1_or_true(timer_option(app_settings.timer_repeats, 0)));
    EXPECT_EQ(timer_option(app_settings.timer_sounds, 1), "C:\\Media\\chimes.wav");
    // TimerAt4 belongs to no timer.
    EXPECT_EQ(app_settings.timer_clocks, (std::map<std::size_t, std::string>{{2, "12:30"}}));
    EXPECT_EQ(app_settings.new_timer_hotkey, std::optional<std::string>("Ctrl+Alt+T"));

    // Each change in memory maps to one key: the erased entry removes TimerSound2, index 0 adds
    // TimerSoundLoop1, and the emptied optional removes NewTimerHotkey.
    app_settings.timer_sounds.erase(1);
    app_settings.timer_sound_loops[0] = "yes";
    app_settings.new_timer_hotkey.reset();
    ASSERT_TRUE(app_settings.save());
    const std::string saved = file();
    // An existing key keeps its own spelling when it is saved; it is not rewritten as
    // TimerRepeat2.
    EXPECT_NE(saved.find("timerrepeat2=YES\r\n"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("TimerSound2"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("TimerAt4"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("NewTimerHotkey"), std::string::npos) << saved;
    EXPECT_NE(saved.find("TimerSoundLoop1=yes"), std::string::npos) << saved;
    // Not an index of ours: left alone.
    EXPECT_NE(saved.find("TimerRepeat01=yes"), std::string::npos) << saved;
}

TEST_F(AppSettingsFile, SnoozeTimeIsOnlyReadAndTheRecentTimesAreAListSavedWithTheRest) {
    write_file(dir_file(), crlf_lines({"[Settings]", "SnoozeTime=10m", "RecentTime1=5m",
                                       "RecentTime2=at 14:30"}));
    app_settings.load();
    EXPECT_EQ(app_settings.snooze_time, std::optional<std::string>("10m"));
    EXPECT_EQ(app_settings.recent_times, (std::vector<std::string>{"5m", "at 14:30"}));
    EXPECT_FALSE(app_settings.has_unsaved_changes());

    // A new recent time is saved with the next save, but alone it is nothing
    // an exit that cannot save would lose.
    app_settings.recent_times.insert(app_settings.recent_times.begin(), "1.5 hours");
    EXPECT_FALSE(app_settings.has_unsaved_changes());
    ASSERT_TRUE(app_settings.save());
    const std::string saved = file();
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // file begins. The first two recent times take new values on their old lines, while the third
    // is a new key further down, which is why it is searched for separately.
    EXPECT_EQ(saved.rfind("[Settings]\r\nSnoozeTime=10m\r\nRecentTime1=1.5 hours\r\n"
                          "RecentTime2=5m\r\n",
                          0),
              0u)
        << saved;
    EXPECT_NE(saved.find("\r\nRecentTime3=at 14:30\r\n"), std::string::npos) << saved;
}

TEST_F(AppSettingsFile, AFileWithoutTimerOptionsGainsNoKeys) {
    store_timer("Tea", "3m", "Tea is ready", "");
    const std::string before = file();
    // Loading again makes the save start from what the file holds, so an option read as absent has
    // to stay absent when it is written.
    app_settings.load();
    ASSERT_TRUE(app_settings.save());
    EXPECT_EQ(file(), before);
    EXPECT_EQ(before.find("TimerRepeat"), std::string::npos);
    EXPECT_EQ(before.find("NewTimerHotkey"), std::string::npos);
    EXPECT_EQ(before.find("SnoozeTime"), std::string::npos);
    EXPECT_EQ(before.find("RecentTime"), std::string::npos);
}

// IconShowsTimeLeft is read when the file has it and never written: "false"
// or "0" turns the time left in the icon off, anything else leaves it on.
TEST_F(AppSettingsFile, IconShowsTimeLeftIsOnUnlessTheFileSaysFalseOrZero) {
    // A null line stands for a file without the key, which is not the same as the key with an
    // empty value; both leave the setting on. The " FALSE " case shows that blanks and letter case
    // do not matter.
    const struct {
        const char* line;
        bool on;
    } cases[] = {
        {nullptr, true},
        {"IconShowsTimeLeft=false", false},
        {"IconShowsTimeLeft=0", false},
        {"IconShowsTimeLeft= FALSE ", false},
        {"IconShowsTimeLeft=true", true},
        {"IconShowsTimeLeft=1", true},
        {"IconShowsTimeLeft=", true},
    };
    // There is no reset between these cases, so load itself has to replace the value left by the
    // case before.
    for (const auto& c : cases) {
        // The null check is needed because a std::string must not be built from a null pointer.
        const std::string text = crlf_lines({"[Settings]", "TimerName1=Tea", "TimerTime1=3m",
                                             "TimerMsg1=Tea is ready", "TimerProgram1="}) +
                                 (c.line != nullptr ? std::string(c.line) + "\r\n" : std::string());
        write_file(dir_file(), text);
        app_settings.load();
        EXPECT_EQ(app_settings.icon_shows_time_left_on(), c.on) << (c.line ? c.line : "absent");
        ASSERT_TRUE(app_settings.save());
        const std::string saved = file();
        // The key is never written: kept as the file had it, or still absent.
        if (c.line == nullptr) {
            EXPECT_EQ(saved.find("IconShowsTimeLeft"), std::string::npos) << saved;
        } else {
            // Wine's profile functions write the whole file back with the
            // blanks around values taken off; Windows keeps the line as it
            // was. Either way the value is the file's own.
            const std::string line(c.line);
            // The line breaks on both sides make the match cover a whole line, so a longer value
            // cannot pass for the expected one. For "IconShowsTimeLeft= FALSE " the other accepted
            // form is "IconShowsTimeLeft=FALSE"; for lines without blanks the two forms are the
            // same.
            const std::string kept = "\n" + line + "\r\n";
            const std::string unblanked =
                "\n" + line.substr(0, line.find('=') + 1) +
                std::string(trim_blanks(line.substr(line.find('=') + 1))) + "\r\n";
            EXPECT_TRUE(saved.find(kept) != std::string::npos ||
                        saved.find(unblanked) != std::string::npos)
                << saved;
        }
    }
}
