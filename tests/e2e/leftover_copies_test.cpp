// Copies a killed save leaves beside its file: the next start's saves of
// the same files remove them, so none stays behind after a restart.
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using e2e::no_update_check;
using e2e::running_app;

TEST(SettingsSafety, CopiesASaveKilledMidwayLeftAreGoneAfterARestart) {
    running_app run(no_update_check + e2e::stored_timer(1, "Tea", "4m30s", "Tea is ready"));
    ASSERT_TRUE(run.reach_tray());
    // Killed as a crash or a power cut would, in the middle of saving both
    // files: each copy is named for the process that wrote it.
    const std::string killed = std::to_string(run.app->process_id());
    run.kill();
    const std::vector<std::string> copies = {"Clockmonger.ini.~" + killed + "-0.tmp",
                                             "Clockmonger.running.~" + killed + "-0.tmp"};
    for (const std::string& copy : copies) {
        write_file(run.dir.file(copy), "half a file");
    }

    ASSERT_TRUE(run.restart());
    // A timer that starts records the running timers; Exit saves the
    // settings, which fills in the keys the file lacks.
    ASSERT_TRUE(run.toggle_timer_item(0));
    ASSERT_TRUE(e2e::wait_until([&] {
        return read_file(run.dir.file("Clockmonger.running")).find("name=Tea\n") !=
               std::string::npos;
    }));
    ASSERT_TRUE(run.use_menu({VK_UP, VK_RETURN}));
    ASSERT_TRUE(run.app->wait_for_exit());

    EXPECT_EQ(names_in(run.dir.path()),
              (std::vector<std::string>{"Clockmonger.ini", "Clockmonger.running"}));
}

} // namespace
