// The save at the program's end, on real files: Exit asks before it loses
// anything, an end with nobody to ask leaves a copy beside the file, and a
// program with nothing to lose ends quietly. Saves are made to fail as a
// user's would: a read-only file, or a folder that is no longer there.
#include "timers/exit_save.h"

#include "settings_files.h"
#include "timers/timer_reload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr unsigned exit_box_type = MB_RETRYCANCEL | MB_ICONWARNING | MB_TOPMOST | MB_SETFOREGROUND;

class ExitSave : public timer_fakes::settings_file_test {
  protected:
    void TearDown() override {
        if (fs::exists(ini_file())) {
            set_read_only(false);
        }
        settings_file_test::TearDown();
    }

    static void set_read_only(bool read_only) {
        fs::permissions(ini_file(), fs::perms::owner_write,
                        read_only ? fs::perm_options::remove : fs::perm_options::add);
    }

    // The stored timers Tea and Eggs, read in as at the program's start.
    void start_with_tea_and_eggs() {
        write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\nTimerMsg1=Tea is ready\r\n"
                  "TimerName2=Eggs\r\nTimerTime2=6m\r\n");
        reload_timers();
    }

    // What "New timer" with "Save this timer" ticked adds before it saves;
    // the save itself is what fails.
    std::uint64_t add_stored_running(const std::string& name) {
        const std::uint64_t id = timers.add(TimerEntry(name, 540, "Drain it", "", false, false, 0));
        start_timer(id);
        app_settings.timer_names.push_back(name);
        app_settings.timer_times.push_back("9m");
        app_settings.timer_msgs.push_back("Drain it");
        app_settings.timer_programs.push_back("");
        return id;
    }

    static fs::path unsaved_file() { return "Clockmonger.ini.unsaved"; }
};

TEST_F(ExitSave, AFailingSaveAtExitAsksAndRetrySavesOnceTheCauseIsGone) {
    start_with_tea_and_eggs();
    set_read_only(true);
    add_stored_running("Pasta");
    const std::string before = read_ini();

    screen.answers = {IDRETRY, IDRETRY};
    // The first Retry comes too early; the second after the user has put it right.
    screen.while_box_open = {[] {}, [] { set_read_only(false); }};
    EXPECT_TRUE(save_for_exit());

    ASSERT_EQ(screen.boxes.size(), 2u) << "a box for each failed try";
    for (const shown_box_t& box : screen.boxes) {
        EXPECT_EQ(box.caption, "Clockmonger");
        EXPECT_EQ(box.type, exit_box_type);
    }
    const std::string& text = screen.boxes[0].text;
    EXPECT_NE(text.find(fs::absolute(ini_file()).string()), std::string::npos) << text;
    EXPECT_NE(text.find("would be lost, because the file does not hold them: Pasta."),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("Tea"), std::string::npos) << "Tea is in the file: " << text;
    EXPECT_NE(text.find("Retry"), std::string::npos) << text;
    EXPECT_NE(text.find("Cancel: keep Clockmonger running"), std::string::npos) << text;

    EXPECT_NE(read_ini(), before);
    EXPECT_NE(read_ini().find("TimerName3=Pasta"), std::string::npos) << read_ini();
    EXPECT_FALSE(fs::exists(unsaved_file()));
}

TEST_F(ExitSave, CancelKeepsEveryTimerAndTheNextExitTriesAgain) {
    start_with_tea_and_eggs();
    set_read_only(true);
    const std::uint64_t pasta = add_stored_running("Pasta");
    const std::string before = read_ini();

    screen.answers = {IDCANCEL};
    EXPECT_FALSE(save_for_exit()) << "Cancel does not end the program";
    EXPECT_EQ(screen.boxes.size(), 1u);
    EXPECT_EQ(read_ini(), before);
    EXPECT_EQ(app_settings.timer_names, (std::vector<std::string>{"Tea", "Eggs", "Pasta"}));
    ASSERT_TRUE(timers.contains(pasta));
    EXPECT_TRUE(timers.get(pasta).running);
    EXPECT_EQ(platform.armed.count(pasta), 1u) << "it keeps counting down";
    EXPECT_FALSE(fs::exists(unsaved_file()));

    set_read_only(false);
    EXPECT_TRUE(save_for_exit());
    EXPECT_EQ(screen.boxes.size(), 1u) << "a save that works asks nothing";
    EXPECT_NE(read_ini().find("TimerName3=Pasta"), std::string::npos) << read_ini();
}

TEST_F(ExitSave, ASecondExitWhileTheBoxIsOpenDoesNotAskAgain) {
    start_with_tea_and_eggs();
    set_read_only(true);
    add_stored_running("Pasta");
    bool second_may_end = true;
    screen.while_box_open = {[&] { second_may_end = save_for_exit(); }};
    screen.answers = {IDCANCEL};
    EXPECT_FALSE(save_for_exit());
    EXPECT_FALSE(second_may_end);
    EXPECT_EQ(screen.boxes.size(), 1u);
}

TEST_F(ExitSave, AnEndWithNobodyToAskWritesTheWholeFileAsSavedBesideIt) {
    start_with_tea_and_eggs();
    set_read_only(true);
    add_stored_running("Pasta");
    const std::string before = read_ini();

    save_at_end();
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_EQ(read_ini(), before);
    ASSERT_TRUE(fs::exists(unsaved_file()));
    const std::string unsaved = read_file(unsaved_file());

    // Byte for byte what the save writes once it can.
    set_read_only(false);
    ASSERT_TRUE(app_settings.save());
    EXPECT_EQ(unsaved, read_ini());
    for (const char* line : {"TimerName1=Tea", "TimerMsg1=Tea is ready", "TimerName2=Eggs",
                             "TimerName3=Pasta", "TimerTime3=9m", "TimerMsg3=Drain it"}) {
        EXPECT_NE(unsaved.find(line), std::string::npos) << line << " in\n" << unsaved;
    }

    // The copy is the user's to use or remove: a save that works later
    // leaves it alone.
    save_at_end();
    EXPECT_EQ(read_file(unsaved_file()), unsaved);
}

TEST_F(ExitSave, NothingToLoseEndsQuietlyWhateverTheSaveDoes) {
    // A read-only file that lacks keys the save would add: the save fails,
    // but every timer the program holds is in the file.
    write_ini("TimerName1=Tea\r\nTimerTime1=3m\r\n");
    reload_timers();
    set_read_only(true);
    const std::string before = read_ini();

    EXPECT_TRUE(save_for_exit());
    save_at_end();
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_EQ(read_ini(), before);
    EXPECT_FALSE(fs::exists(unsaved_file()));
}

// The running program's folder renamed under it: its relative path now
// names a folder that is not there.
class ExitSaveFolderGone : public ExitSave {
  protected:
    void SetUp() override {
        ExitSave::SetUp();
        fs::create_directory("settings");
        app_settings.ini_path = (folder.path() / "settings" / "Clockmonger.ini").string();
        write_file(app_settings.ini_path, "[Settings]\r\nTimerName1=Tea\r\nTimerTime1=3m\r\n");
        reload_timers();
        fs::rename("settings", "settings moved");
        moved_before = read_file("settings moved/Clockmonger.ini");
    }
    void TearDown() override {
        app_settings.ini_path = "./Clockmonger.ini";
        ExitSave::TearDown();
    }
    std::string moved_before;
};

TEST_F(ExitSaveFolderGone, WithNothingAddedExitAsksNothingAndWritesNothing) {
    EXPECT_TRUE(save_for_exit());
    save_at_end();
    EXPECT_TRUE(screen.boxes.empty());
    EXPECT_FALSE(fs::exists("settings")) << "nothing made again where the folder was";
    EXPECT_EQ(read_file("settings moved/Clockmonger.ini"), moved_before);

    // A reload while the file is gone (a change notice, "Reload config")
    // keeps the timers and still leaves nothing to save.
    reload_timers();
    EXPECT_EQ(app_settings.timer_names, (std::vector<std::string>{"Tea"}));
    EXPECT_TRUE(save_for_exit());
    EXPECT_TRUE(screen.boxes.empty());
}

TEST_F(ExitSaveFolderGone, ATimerAddedSinceIsAskedAboutAndNotForgottenByAReload) {
    add_stored_running("Pasta");
    // The folder change is noticed and the file read again: it is not
    // there, so the new timer is still unsaved.
    reload_timers();

    screen.answers = {IDCANCEL};
    EXPECT_FALSE(save_for_exit());
    ASSERT_EQ(screen.boxes.size(), 1u);
    EXPECT_NE(screen.boxes[0].text.find("would be lost, because the file does not hold them: "
                                        "Tea and Pasta."),
              std::string::npos)
        << screen.boxes[0].text;

    // Nowhere to put the copy either: the end goes on without it.
    save_at_end();
    EXPECT_EQ(screen.boxes.size(), 1u);
    EXPECT_FALSE(fs::exists("settings"));
}

TEST_F(ExitSave, TheLostTimersAreNamedBrieflyWhateverTheirNumber) {
    write_ini("TimerName1=Tea\r\n");
    reload_timers();
    const std::string long_name(60, 'x');
    const struct {
        std::vector<std::string> added;
        std::string named;
    } cases[] = {
        {{}, ""},
        {{"Pasta"}, "Pasta"},
        {{"Pasta", "Rice"}, "Pasta and Rice"},
        {{"A", "B", "C", "D", "E"}, "A, B, C, D and E"},
        {{"A", "B", "C", "D", "E", "F", "G"}, "A, B, C, D and 3 more"},
        {{"", long_name}, "(no name) and " + long_name.substr(0, 37) + "..."},
        // A second timer with the texts of one in the file is not in it yet.
        {{"Tea"}, "Tea"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        app_settings.timer_names = {"Tea"};
        for (const std::string& name : c.added) {
            app_settings.timer_names.push_back(name);
        }
        app_settings.fit_timer_lists();
        EXPECT_EQ(timers_not_in_file(), c.named);
    }
}

} // namespace
