// The one change path of the stored timers, on real files: what changed in
// the file is read in before any change is applied, a failed save does what
// the change asks for, and the table is rebuilt once the lists are saved.
#include "timers/stored_timer_change.h"

#include "settings_files.h"
#include "timers/exit_save.h"
#include "timers/quick_timer.h"
#include "timers/timer_control.h"
#include "timers/timer_reload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class StoredTimerChangeTest : public timer_fakes::settings_file_test {
  protected:
    // Several tests make the file read-only, and the temporary folder has to be removable
    // afterwards. This must come before the base TearDown, which leaves the folder: ini_file() is
    // a relative path and would then point somewhere else.
    void TearDown() override {
        if (fs::exists(ini_file())) {
            fs::permissions(ini_file(), fs::perms::owner_write, fs::perm_options::add);
        }
        settings_file_test::TearDown();
    }
};

// The timer table's names in id order.
std::vector<std::string> names_in_table() {
    std::vector<std::string> names;
    for (const auto& [id, entry] : timers.entries) {
        names.push_back(entry.name);
    }
    return names;
}

// A change that adds the stored timer Pasta to the lists.
stored_edit_result add_pasta() {
    // Entry n of each list belongs to the same timer, so all four must grow together, and a timer
    // without a program still takes up a place. Being appended, Pasta gets the number after
    // whatever the lists hold when the change is applied.
    app_settings.timer_names.push_back("Pasta");
    app_settings.timer_times.push_back("9m");
    app_settings.timer_msgs.push_back("Drain it");
    app_settings.timer_programs.push_back("");
    return stored_edit_result::done;
}

TEST_F(StoredTimerChangeTest, AFailedSaveDoesWhatTheChangeAsksFor) {
    // if_unsaved decides two things when the file cannot be written: whether the changed lists
    // stay in memory, and whether a box tells the user. The result is save_failed in each case,
    // and the file and the table stay as they were.
    const struct {
        const char* what;
        unsaved_change if_unsaved;
        std::vector<std::string> names_after;
        std::size_t boxes;
    } cases[] = {
        {"the Timers window puts the lists back", unsaved_change::put_back, {"Tea"}, 1},
        {"New timer keeps the timer and tells", unsaved_change::kept, {"Tea", "Pasta"}, 1},
        {"Exit keeps it and asks for itself", unsaved_change::kept_untold, {"Tea", "Pasta"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen.boxes.clear();
        write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\n");
        // Taking away write permission makes the save fail while the file can still be read. It
        // has to follow write_ini, which needs that permission itself.
        fs::permissions(ini_file(), fs::perms::owner_write, fs::perm_options::remove);
        // Reads the lists afresh from the file, which also drops the Pasta that an earlier case
        // left in memory.
        reload_timers();
        const std::string before = read_ini();
        stored_timers_change change;
        change.apply = add_pasta;
        change.if_unsaved = c.if_unsaved;
        EXPECT_EQ(change_stored_timers(change), stored_edit_result::save_failed);
        EXPECT_EQ(read_ini(), before);
        EXPECT_EQ(app_settings.timer_names, c.names_after);
        EXPECT_EQ(screen.boxes.size(), c.boxes);
        EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Tea"})) << "no rebuild";
        // Given back inside the loop, since the next case begins by writing the same file.
        fs::permissions(ini_file(), fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST_F(StoredTimerChangeTest, AHandEditIsReadInFirstAndOnlyADoneChangeIsSavedAndRebuilt) {
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\n");
    reload_timers();
    // Changes the file behind the program's back. No reload follows, so the change below has to
    // notice the edit by itself.
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\nTimerName2=Eggs\r\nTimerTime2=6m\r\n");
    const std::string hand_edit = read_ini();

    // Nothing to change: the hand edit is in, nothing is written.
    stored_timers_change nothing;
    // Even a change that ends as unchanged first brings the lists and the table up to date with
    // the file; what it skips is the save.
    nothing.apply = [] { return stored_edit_result::unchanged; };
    EXPECT_EQ(change_stored_timers(nothing), stored_edit_result::unchanged);
    EXPECT_EQ(app_settings.timer_names, (std::vector<std::string>{"Tea", "Eggs"}));
    EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Tea", "Eggs"}));
    EXPECT_EQ(read_ini(), hand_edit);

    // Saved without a rebuild, the table stays as it was.
    stored_timers_change unbuilt;
    unbuilt.apply = add_pasta;
    unbuilt.rebuild_table = false;
    EXPECT_EQ(change_stored_timers(unbuilt), stored_edit_result::done);
    // The number 3 shows the order of the steps: Eggs was read in before Pasta was appended.
    // Applied to the old lists, the change would have made Pasta the second timer and written over
    // the edit.
    EXPECT_NE(read_ini().find("TimerName3=Pasta"), std::string::npos) << read_ini();
    EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Tea", "Eggs"}));

    // Saved with one, the table holds what the lists hold.
    stored_timers_change rebuilt;
    rebuilt.apply = [] {
        // Erasing the first place from all four lists removes Tea and keeps the others lined up.
        // Each list must have an entry there, since erase needs an element to point at.
        app_settings.timer_names.erase(app_settings.timer_names.begin());
        app_settings.timer_times.erase(app_settings.timer_times.begin());
        app_settings.timer_msgs.erase(app_settings.timer_msgs.begin());
        app_settings.timer_programs.erase(app_settings.timer_programs.begin());
        return stored_edit_result::done;
    };
    EXPECT_EQ(change_stored_timers(rebuilt), stored_edit_result::done);
    EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Eggs", "Pasta"}));
    EXPECT_EQ(read_ini().find("Tea"), std::string::npos) << read_ini();
}

// Types one timer into the dialog with "Save this timer" ticked.
class saving_dialog_t final : public quick_timer_dialog_t {
  public:
    // Plays the user: it fills in the values and returns IDOK, as if the dialog had been accepted.
    // The flow under test then carries on from the values alone.
    int run(quick_timer_values& values) override {
        values.time_text = "4m30s";
        values.name = "Pasta";
        values.message = "Drain it";
        values.save_timer = true;
        return IDOK;
    }
};

TEST_F(StoredTimerChangeTest, ASavedQuickTimerKeepsWhatWasEditedByHandMeanwhile) {
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\n");
    reload_timers();
    // Edited by hand without "Reload config": Tea is longer, Eggs is new.
    write_ini("TimerName1=Tea\r\nTimerTime1=5m\r\nTimerName2=Eggs\r\nTimerTime2=6m\r\n");
    saving_dialog_t dialog;
    // Answers the one question the flow puts to the user. A second box would mean that the save
    // had failed.
    screen.answers = {IDYES};
    const std::uint64_t pasta = run_quick_timer_flow(dialog);

    const std::string file = read_ini();
    // TimerTime1 tells the two sources apart: memory still had 3m, the hand edit says 5m, and the
    // edit must win.
    for (const char* line : {"TimerTime1=5m", "TimerName2=Eggs", "TimerName3=Pasta",
                             "TimerTime3=4m30s", "TimerMsg3=Drain it"}) {
        EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
    }
    EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Tea", "Eggs", "Pasta"}));
    EXPECT_TRUE(timers.get(pasta).running);
    EXPECT_FALSE(timers.get(pasta).temporary);
    EXPECT_EQ(screen.boxes.size(), 1u) << "only the question";

    // Its own write is no outside change: the pasta keeps running as it is.
    EXPECT_FALSE(reload_timers_if_changed());
    EXPECT_EQ(names_in_table(), (std::vector<std::string>{"Tea", "Eggs", "Pasta"}));
}

TEST_F(StoredTimerChangeTest, TheExitSaveReadsOutsideChangesInFirst) {
    // A file that lists no timers and a file that is gone are different things. The first empties
    // the table, while the second keeps Tea and Bread from memory, and the save then writes them
    // to a new file.
    const struct {
        const char* what;
        std::string edited;
        std::vector<std::string> names;
    } cases[] = {
        {"a timer added",
         "TimerName1=Tea\r\nTimerName2=Eggs\r\nTimerTime2=6m\r\n",
         {"Tea", "Eggs"}},
        {"every timer removed", "CheckForUpdatesAtStartup=false\r\n", {}},
        {"the file deleted", "", {"Tea", "Bread"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        timers = TimerTable{};
        write_ini("TimerName1=Tea\r\nTimerName2=Bread\r\n");
        reload_timers();
        // A case with no edited text removes the file instead of writing it.
        if (c.edited.empty()) {
            std::filesystem::remove(ini_file());
        } else {
            write_ini(c.edited);
        }
        EXPECT_TRUE(reload_timers_if_changed());
        ASSERT_TRUE(save_timers());
        EXPECT_EQ(names_in_table(), c.names);
        EXPECT_EQ(app_settings.timer_names, c.names);
        const std::string file = read_ini();
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const std::string line = "TimerName" + std::to_string(i + 1) + "=" + c.names[i];
            EXPECT_NE(file.find(line), std::string::npos) << line << " in\n" << file;
        }
        // No numbered line may follow the last timer. With Tea and Eggs that is TimerName3, and
        // with no timers it is TimerName1, so leftovers of a longer list would be found.
        EXPECT_EQ(file.find("TimerName" + std::to_string(c.names.size() + 1)), std::string::npos)
            << file;
        // Shows that the save keeps a hand edit to a setting that has nothing to do with timers.
        if (c.edited.find("CheckForUpdatesAtStartup=false") != std::string::npos) {
            EXPECT_NE(file.find("CheckForUpdatesAtStartup=false"), std::string::npos);
        }
    }
}

TEST_F(StoredTimerChangeTest, AFailedSaveIsToldOnceNamingTheFileAndTheNextSaveTriesAgain) {
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\n");
    const std::string before = read_ini();
    namespace fs = std::filesystem;
    fs::permissions(ini_file(), fs::perms::owner_write, fs::perm_options::remove);
    reload_timers();
    saving_dialog_t dialog;
    screen.answers = {IDYES};
    const std::uint64_t pasta = run_quick_timer_flow(dialog);

    EXPECT_EQ(read_ini(), before);
    EXPECT_TRUE(timers.get(pasta).running) << "the timer runs all the same";
    EXPECT_EQ(screen.notices.size(), 1u);
    // The order matters for the index below: the question comes first, and the box about the
    // failed save second.
    ASSERT_EQ(screen.boxes.size(), 2u) << "the question, then one box about the file";
    const shown_box_t& told = screen.boxes[1];
    EXPECT_EQ(told.caption, "Clockmonger");
    // The box must give the full path. fs::absolute resolves against the current folder, which is
    // the test's temporary one, just as the program's relative name does.
    EXPECT_NE(told.text.find(fs::absolute(ini_file()).string()), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("read-only"), std::string::npos) << told.text;
    EXPECT_EQ(told.type, MB_OK | MB_ICONWARNING | MB_TOPMOST | MB_SETFOREGROUND);
    // Pasta stays in the lists though the file lacks it, which is what lets the later save write
    // it without the user typing it again.
    EXPECT_EQ(app_settings.timer_names, (std::vector<std::string>{"Tea", "Pasta"}));

    fs::permissions(ini_file(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(save_timers());
    // Still two boxes: a save that succeeds says nothing.
    EXPECT_EQ(screen.boxes.size(), 2u);
    EXPECT_NE(read_ini().find("TimerName2=Pasta"), std::string::npos);
}

} // namespace
