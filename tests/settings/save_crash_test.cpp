// A save killed at any moment, or two programs saving at once, leaves the
// file either as it was or as one save made it: never a mix of two saves,
// never empty. Each save runs in a child process that is killed or ends at
// a chosen point; the parent then reads the file.
#include "settings/cfg_base.h"

#include "failing_save_step.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>

namespace {

// Three parallel lists: index i in each belongs to the same timer. They are registered in the
// constructor body, where the members declared below are already constructed.
struct timer_lists_t : cfg_base_t {
    explicit timer_lists_t(std::string path) : cfg_base_t(std::move(path)) {
        add_list("TimerName", names, {});
        add_list("TimerMsg", msgs, {});
        add_list("TimerTime", times, {});
    }
    std::vector<std::string> names;
    std::vector<std::string> msgs;
    std::vector<std::string> times;
};

// Generation g: every key of every timer carries g, so a file that mixes two
// saves shows two numbers.
void fill(timer_lists_t& settings, int generation, int count) {
    // The child processes load the old file before filling, so without clearing, the new timers
    // would be appended to the loaded ones.
    settings.names.clear();
    settings.msgs.clear();
    settings.times.clear();
    for (int i = 0; i < count; ++i) {
        const std::string g = std::to_string(generation);
        settings.names.push_back("timer " + std::to_string(i) + " of save " + g);
        // The padding adds 200 characters to each message, so 15 timers give more than 3000 bytes
        // of messages alone.
        settings.msgs.push_back("message of save " + g + std::string(200, 'm'));
        settings.times.push_back(g + "m");
    }
}

// Gets the expected bytes from the save code itself, by saving the generation to a path where no
// file exists. The file is removed afterwards as well, because entries_in_folder() would count it.
std::string file_of(const std::string& ini, int generation, int count) {
    const std::string path = ini + ".expected";
    std::filesystem::remove(path);
    timer_lists_t settings(path);
    fill(settings, generation, count);
    EXPECT_TRUE(settings.save());
    const std::string text = read_file(path);
    std::filesystem::remove(path);
    return text;
}

// The generation a file comes from, or -1 for anything else.
int generation_of(const std::string& text, const std::set<int>& generations, int count,
                  const std::string& ini) {
    // Keeps each expected text, so a later call saves only generations it has not met. The key
    // leaves out count: calls for one ini must all pass the same count, as the tests here do.
    static std::map<std::pair<std::string, int>, std::string> known;
    for (const int g : generations) {
        auto found = known.find({ini, g});
        if (found == known.end()) {
            found = known.emplace(std::make_pair(ini, g), file_of(ini, g, count)).first;
        }
        // The comparison is of whole texts, so an empty file, a shortened one or a mix of two
        // saves equals none of them and ends in -1.
        if (text == found->second) {
            return g;
        }
    }
    return -1;
}

// Returns the raw wait status, to be taken apart with WIFEXITED and WEXITSTATUS. Once it returns,
// the child is gone and can no longer touch the file.
int wait_for(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

class SaveCrash : public ::testing::Test {
  protected:
    temp_dir_t dir;
    // Must stay below dir, since members are initialised in the order of declaration and this one
    // asks dir for the path.
    std::string ini = dir.file("Clockmonger.ini");
    static constexpr int count = 15;

    // A failed ASSERT_TRUE leaves only this function; the calling test records the failure and
    // runs on.
    void start_from(int generation) {
        timer_lists_t settings(ini);
        fill(settings, generation, count);
        ASSERT_TRUE(settings.save());
    }
    // A child process that saves generation 2 over the file and ends at the
    // step (exit code 3), as a kill there would; its id, to wait for.
    pid_t save_killed_at(file_step step) const {
        const pid_t child = fork();
        if (child == 0) {
            timer_lists_t settings(ini);
            settings.load();
            fill(settings, 2, count);
            // Set after load(), so that the exit belongs to the save and not to the reading before
            // it.
            failing_save_step_t fault(step, [] { _exit(3); });
            settings.save();
            // Reached only when the step never came up, which the callers see as 0 instead of 3.
            // Leaving with _exit matters: a return would let the child run on as a second copy of
            // the test in the same folder.
            _exit(0);
        }
        // ASSERT_GE cannot stand here, because it returns nothing and this function returns an id.
        EXPECT_GE(child, 0);
        return child;
    }
    size_t entries_in_folder() const {
        // A default directory_iterator is the end. A subfolder counts as one entry, whatever it
        // holds.
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                                 std::filesystem::directory_iterator()));
    }
};

TEST_F(SaveCrash, EndedAtEachStepTheFileIsTheOldOne) {
    for (const file_step step : {file_step::read, file_step::copy, file_step::write,
                                 file_step::flush, file_step::replace}) {
        SCOPED_TRACE(static_cast<int>(step));
        start_from(1);
        const pid_t child = save_killed_at(step);
        const int status = wait_for(child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 3);
        // Only generation 1 is allowed, so a whole file of generation 2 fails here just as a mix
        // does.
        EXPECT_EQ(generation_of(read_file(ini), {1}, count, ini), 1);
    }
}

TEST_F(SaveCrash, KilledAtRandomMomentsTheFileIsOneSaveWhole) {
    start_from(0);
    // The seed is fixed, so every run draws the same delays, though where the child has got to by
    // then still depends on scheduling.
    std::mt19937 random(20261217);
    std::set<int> generations{0};
    int kills = 0;
    for (int round = 0; round < 40; ++round) {
        const int generation = round + 1;
        // Earlier generations stay allowed, because a child killed before replacing the file
        // leaves what was there: after round 2 it may be 0, 1, 2 or 3.
        generations.insert(generation);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            timer_lists_t settings(ini);
            settings.load();
            fill(settings, generation, count);
            settings.save();
            _exit(0);
        }
        // From 0 to 2999 microseconds, to hit the child anywhere from its start to after its end.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        // The child has not been waited for yet, so its id cannot have passed to another process.
        if (kill(child, SIGKILL) == 0) {
            ++kills;
        }
        // SIGKILL takes effect in its own time; reading before the child has ended could race with
        // its last write.
        wait_for(child);
        const std::string text = read_file(ini);
        ASSERT_NE(generation_of(text, generations, count, ini), -1) << "round " << round << "\n"
                                                                    << text;
    }
    EXPECT_GT(kills, 0);
    // Each kill may have left its copy; the next save clears them all.
    start_from(1);
    EXPECT_EQ(entries_in_folder(), 1u) << "no copy left behind";
}

// Killed with its copy written and flushed, a save leaves the copy beside
// the file under the copies' name; the next save removes it.
TEST_F(SaveCrash, TheCopyAKilledSaveLeftIsRemovedByTheNextSave) {
    start_from(1);
    const pid_t child = save_killed_at(file_step::replace);
    ASSERT_EQ(WEXITSTATUS(wait_for(child)), 3);
    ASSERT_EQ(entries_in_folder(), 2u);
    // For a child with id 4321 the copy's name has to begin with "Clockmonger.ini.~4321-".
    const std::string copy_prefix = "Clockmonger.ini.~" + std::to_string(child) + "-";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name != "Clockmonger.ini") {
            // Searching backwards from position 0 can match only at the start, so a result of 0
            // means the name begins with the prefix.
            EXPECT_EQ(name.rfind(copy_prefix, 0), 0u) << name;
            EXPECT_EQ(generation_of(read_file(entry.path()), {2}, count, ini), 2)
                << "the copy holds the whole new file";
        }
    }

    start_from(3);
    EXPECT_EQ(entries_in_folder(), 1u) << "no copy left behind";
    EXPECT_EQ(generation_of(read_file(ini), {3}, count, ini), 3);
}

// The children save generations 1 and 2, five times each, over a file of generation 0.
TEST_F(SaveCrash, TwoProgramsSavingAtOnceLeaveOneOfTheirFiles) {
    start_from(0);
    for (int round = 0; round < 10; ++round) {
        pid_t children[2];
        for (int which = 0; which < 2; ++which) {
            children[which] = fork();
            ASSERT_GE(children[which], 0);
            if (children[which] == 0) {
                timer_lists_t settings(ini);
                for (int save = 0; save < 5; ++save) {
                    settings.load();
                    fill(settings, which + 1, count);
                    if (!settings.save()) {
                        // A save that reports failure ends the child with 4, so the parent's check
                        // for 0 demands that all five saves succeeded.
                        _exit(4);
                    }
                }
                _exit(0);
            }
        }
        for (const pid_t child : children) {
            const int status = wait_for(child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        // Generation 0 is not allowed: both children have ended by now, and each should have
        // replaced it.
        EXPECT_NE(generation_of(read_file(ini), {1, 2}, count, ini), -1);
        EXPECT_EQ(entries_in_folder(), 1u) << "no copy left behind";
    }
}

TEST_F(SaveCrash, AFileReachedThroughALinkIsSavedWhereItLives) {
    namespace fs = std::filesystem;
    fs::create_directory(dir.path() / "real");
    const fs::path real = dir.path() / "real" / "timers.ini";
    write_file(real.string(), "[Settings]\r\nTimerName1=Tea\r\n");
    const fs::path link = dir.path() / "Clockmonger.ini";
    fs::create_symlink(real, link);

    timer_lists_t settings(link.string());
    settings.load();
    settings.names.push_back("Eggs");
    ASSERT_TRUE(settings.save());
    // A save that replaced the link itself would leave an ordinary file here and the old text,
    // without Eggs, in the real one.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(read_file(real.string()).find("TimerName2=Eggs"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "real"), fs::directory_iterator()),
              1);
}

TEST_F(SaveCrash, TheReplacedFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
    namespace fs = std::filesystem;
    // The umask belongs to the whole process, so the previous one is put back at the end. With
    // 022, a file created with 0666 gets 0644.
    const mode_t previous = ::umask(022);
    timer_lists_t settings(ini);
    settings.names = {"Tea"};
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(fs::status(ini).permissions(), fs::perms(0644));

    // 0640 differs from the 0644 that the umask gives a new file, so finding it after the save
    // shows it was taken over from the old file.
    fs::permissions(ini, fs::perms(0640));
    settings.names.push_back("Eggs");
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(fs::status(ini).permissions(), fs::perms(0640));
    ::umask(previous);
}

} // namespace
