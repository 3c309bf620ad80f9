// One running program per Clockmonger.ini: a second start in the same folder
// ends at once and touches nothing; a start in another folder runs on its
// own.
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using e2e::no_update_check;
using e2e::running_app;
using e2e::stored_timer;

// The write time shows a rewrite that left the same bytes behind, which comparing contents alone
// would miss.
FILETIME last_write(const std::string& file) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ::GetFileAttributesExA(file.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// FILETIME is a plain struct of two halves with no comparison of its own, so both halves must
// match.
bool same_time(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

// The folder's file names, to see that nothing was created in it.
std::string folder_listing(const std::string& folder) {
    std::string names;
    WIN32_FIND_DATAA found{};
    // The pattern also yields "." and ".." for the folder; they stand in both listings compared,
    // so they make no difference. A folder that can't be searched gives an empty listing.
    HANDLE search = ::FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    // The first name is already in found when the search opens, so it is added before the next one
    // is asked for.
    do {
        names += std::string(found.cFileName) + "\n";
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    return names;
}

// Takes its own copy, since the call changes the characters in place.
std::string upper_case(std::string text) {
    ::CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

TEST(Instances, ASecondStartInTheSameFolderLeavesOneIconAndEndsTouchingNothing) {
    running_app run(no_update_check + stored_timer(1, "Tea", "3m", "Tea is ready"));
    ASSERT_TRUE(run.reach_tray());
    // The state to compare with is taken once, after the first program has reached the tray, and
    // serves all three starts below.
    const std::string ini = run.dir.file("Clockmonger.ini");
    const std::string bytes = read_file(run.dir.file("Clockmonger.ini"));
    const FILETIME written = last_write(ini);
    const std::string listing = folder_listing(run.dir.path().string());

    // Three texts for one folder, such as C:\Tmp\a, C:\TMP\A and C:\Tmp\a\. in turn: a program
    // that told folders apart by the plain text of the path would take the last two for new ones
    // and run on.
    const struct {
        const char* what;
        std::string folder;
    } starts[] = {
        {"the same spelling", run.dir.path().string()},
        {"the folder in capitals", upper_case(run.dir.path().string())},
        {"with a dot in the path", run.dir.path().string() + "\\."},
    };
    for (const auto& start : starts) {
        SCOPED_TRACE(start.what);
        e2e::program second(e2e::clockmonger_exe(), start.folder);
        ASSERT_TRUE(second.started());
        const ULONGLONG started = ::GetTickCount64();
        bool had_dialog = false;
        EXPECT_TRUE(e2e::wait_until([&] {
            // Stays true once set, so a window seen in one poll counts even if it has closed by
            // the next. The windows are looked for before the process is asked whether it still
            // runs.
            had_dialog = had_dialog || second.find_window("#32770") != nullptr ||
                         second.find_window(e2e::main_window_class) != nullptr;
            return !second.running();
        })) << "the second program did not end";
        std::printf("second start ended after %llu ms\n",
                    static_cast<unsigned long long>(::GetTickCount64() - started));
        EXPECT_EQ(second.exit_code(), 0u);
        EXPECT_FALSE(had_dialog) << "the second program opened its own dialog";

        // Searched for afresh: the same handle means the first program's main window was neither
        // closed nor replaced.
        EXPECT_EQ(run.main_dialog(), run.main);
        EXPECT_TRUE(run.icon_shown());
        EXPECT_EQ(read_file(run.dir.file("Clockmonger.ini")), bytes);
        EXPECT_TRUE(same_time(last_write(ini), written)) << "the file was written";
        EXPECT_EQ(folder_listing(run.dir.path().string()), listing);
    }
    // Nor does it create the file where there is none.
    ASSERT_TRUE(::DeleteFileA(ini.c_str()));
    {
        // The first program still runs here, so this start too must end by itself, now with no
        // settings file to find.
        e2e::program second(e2e::clockmonger_exe(), run.dir.path().string());
        ASSERT_TRUE(second.wait_for_exit());
    }
    EXPECT_FALSE(std::filesystem::exists(run.dir.file("Clockmonger.ini")));

    // The first one is unharmed: its timer still runs from the menu.
    ASSERT_TRUE(run.toggle_timer_item(0));
    // The same item chosen again stops the timer.
    ASSERT_TRUE(run.toggle_timer_item(0));
    ASSERT_TRUE(run.quit());
}

TEST(Instances, AStartInAnotherFolderRunsAsItsOwnProgram) {
    running_app first(no_update_check + stored_timer(1, "Tea", "3m", "Tea is ready"));
    running_app second(no_update_check + stored_timer(1, "Egg", "6m", "Egg is boiled"));
    ASSERT_TRUE(first.reach_tray());
    ASSERT_TRUE(second.reach_tray());
    EXPECT_NE(first.main, second.main);
    EXPECT_TRUE(first.icon_shown());
    EXPECT_TRUE(second.icon_shown());

    ASSERT_TRUE(second.quit());
    // Checked before the first is told to quit, so it shows that the end of one program leaves the
    // other running.
    EXPECT_TRUE(first.app->running());
    ASSERT_TRUE(first.quit());
    // Each wrote its own file at exit.
    EXPECT_EQ(e2e::ini_settings(read_file(first.dir.file("Clockmonger.ini")))["TimerName1"], "Tea");
    EXPECT_EQ(e2e::ini_settings(read_file(second.dir.file("Clockmonger.ini")))["TimerName1"],
              "Egg");
}

} // namespace
