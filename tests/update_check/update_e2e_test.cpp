// The update check in the real program under Wine: a build of Clockmonger
// that asks a loopback server on a fixed port and trusts the throwaway test
// key, a stand-in updater signed with that key, and a scratch TEMP.
#include "harness.h"
#include "loopback_server.h"
#include "update_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace {

const std::string question = "New version updater downloaded. Start it?";

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct update_run {
    scratch_dir_t temp{"temp"};
    e2e::work_dir dir;
    loopback_server_t server{UPDATE_E2E_PORT};
    std::optional<std::string> saved_temp;
    std::unique_ptr<e2e::program> app;

    explicit update_run(const std::string& version,
                        std::optional<std::string> updater = std::nullopt) {
        const std::string real_updater = read_file(e2e::windows_path(UPDATE_E2E_UPDATER));
        server.serve("/Clockmonger_win64/version.txt", version);
        server.serve("/Clockmonger_win64/Clockmonger_update.exe", updater.value_or(real_updater));
        server.serve("/Clockmonger_win64/Clockmonger_update.exe.sig",
                     read_file(e2e::windows_path(UPDATE_E2E_UPDATER) + ".sig"));
        if (const char* value = std::getenv("TEMP")) {
            saved_temp = value;
        }
        // The program inherits this environment.
        set_environment("TEMP", temp.path().string().c_str());
        dir.write_file("Clockmonger.ini", "[Settings]\r\nCheckForUpdatesAtStartup=true\r\n");
        app = std::make_unique<e2e::program>(e2e::windows_path(UPDATE_E2E_EXE), dir.path());
    }
    ~update_run() { set_environment("TEMP", saved_temp ? saved_temp->c_str() : nullptr); }

    // The hidden main dialog: the one window of its class and title that is
    // not visible (a box has the same class and caption).
    HWND main_dialog() const {
        for (HWND window : app->windows("#32770", "Clockmonger")) {
            if (!::IsWindowVisible(window)) {
                return window;
            }
        }
        return nullptr;
    }

    // A visible box of the program that shows the text.
    HWND box_with(const std::string& text) const {
        for (HWND window : app->windows("#32770", "Clockmonger", true)) {
            for (const auto& shown : e2e::static_texts(window)) {
                if (shown == text) {
                    return window;
                }
            }
        }
        return nullptr;
    }
    HWND wait_for_box(const std::string& text) const {
        HWND found = nullptr;
        e2e::wait_until([&] { return (found = box_with(text)) != nullptr; });
        return found;
    }
    bool icon_shown() const {
        HWND main = main_dialog();
        return main != nullptr && e2e::tray_icon_exists(main);
    }
    std::string updater_file() const { return (temp.path() / "Clockmonger_update.exe").string(); }
    std::string marker() const { return read_file(temp.path() / "updater_ran.txt"); }
};

TEST(UpdateEndToEnd, StartUpCheckAsksBeforeTheIconAndHandsOverOnOk) {
    update_run run("116");
    ASSERT_TRUE(run.app->started());
    HWND box = run.wait_for_box(question);
    ASSERT_NE(box, nullptr) << "no question at start-up";
    EXPECT_FALSE(run.icon_shown()) << "the icon came before the question";

    e2e::press_button(box, IDOK);
    ASSERT_TRUE(run.app->wait_for_exit());
    EXPECT_EQ(run.app->exit_code(), 0u);
    ASSERT_TRUE(e2e::wait_until([&] { return !run.marker().empty(); })) << "updater not started";
    // Its one parameter is the running program's path (no blank here, so bare).
    EXPECT_EQ(lowered(run.marker()), lowered(e2e::windows_path(UPDATE_E2E_EXE) + "\n"));
    // Settings saved on the way out as usual.
    const auto saved = e2e::ini_settings(run.dir.read_file("Clockmonger.ini"));
    EXPECT_EQ(saved.count("MainWindowWidth"), 1u);
    EXPECT_EQ(saved.at("CheckForUpdatesAtStartup"), "true");
}

TEST(UpdateEndToEnd, CancelAtStartUpShowsNothingMoreAndKeepsRunning) {
    update_run run("116");
    HWND box = run.wait_for_box(question);
    ASSERT_NE(box, nullptr);
    e2e::press_button(box, IDCANCEL);
    ASSERT_TRUE(e2e::wait_until([&] { return run.icon_shown(); })) << "no tray icon after Cancel";
    EXPECT_FALSE(run.app->has_visible_window()) << "silent mode showed a box after Cancel";
    EXPECT_TRUE(run.app->running());
    EXPECT_FALSE(read_file(run.updater_file()).empty()) << "the updater should stay on disk";
    EXPECT_TRUE(run.marker().empty());
    run.app->post_quit();
    EXPECT_TRUE(run.app->wait_for_exit());
}

TEST(UpdateEndToEnd, NothingIsShownAtStartUpWithoutAVerifiedNewerVersion) {
    const struct {
        const char* what;
        const char* version;
        std::optional<std::string> updater;
    } cases[] = {
        {"same version", "115", std::nullopt},
        {"tampered updater", "116", std::string("MZ not the signed updater")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        update_run run(c.version, c.updater);
        ASSERT_TRUE(e2e::wait_until([&] { return run.icon_shown(); }));
        EXPECT_FALSE(run.app->has_visible_window());
        EXPECT_FALSE(run.box_with(question));
        EXPECT_TRUE(read_file(run.updater_file()).empty());
        EXPECT_TRUE(run.marker().empty());
        run.app->post_quit();
        EXPECT_TRUE(run.app->wait_for_exit());
    }
}

} // namespace
