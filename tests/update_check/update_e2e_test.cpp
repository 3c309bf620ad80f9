// The update check in the real program under Wine, at start-up and from the
// tray menu: a build of Clockmonger that asks a loopback server on a fixed
// port and trusts the throwaway test key, a stand-in updater released with
// that key, and a scratch TEMP.
#include "harness.h"
#include "running_app.h"
#include "update_server.h"
#include "update_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

const std::string question = "New version updater downloaded. Start it?";
const std::string base_url =
    "http://127.0.0.1:" + std::to_string(UPDATE_E2E_PORT) + "/Clockmonger_win64/";

enum class start_up_check { on, off };

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The program inherits this process's environment, so TEMP is set here for
// the length of one run.
class temp_variable {
  public:
    explicit temp_variable(const std::string& value) {
        if (const char* old = std::getenv("TEMP")) {
            saved_ = old;
        }
        set_environment("TEMP", value.c_str());
    }
    ~temp_variable() { set_environment("TEMP", saved_ ? saved_->c_str() : nullptr); }
    temp_variable(const temp_variable&) = delete;
    temp_variable& operator=(const temp_variable&) = delete;

  private:
    std::optional<std::string> saved_;
};

std::string settings_ini(start_up_check check, const std::string& more = "") {
    return std::string("[Settings]\r\nCheckForUpdatesAtStartup=") +
           (check == start_up_check::on ? "true" : "false") + "\r\n" + more;
}

std::string released(const std::string& name) {
    return read_file(e2e::windows_path(UPDATE_E2E_RELEASE) + "\\" + name);
}

struct update_run {
    temp_dir_t temp{"temp"};
    update_server_t server{UPDATE_E2E_PORT};
    temp_variable temp_setting{temp.path().string()};
    std::unique_ptr<e2e::running_app> run;
    e2e::program* app = nullptr;

    // The stand-in updater released as 116, served under a version file
    // that says `version`, optionally with other updater bytes; the server
    // can be made to stall before the program starts.
    explicit update_run(const std::string& version,
                        std::optional<std::string> updater = std::nullopt,
                        start_up_check check = start_up_check::on,
                        const std::string& more_settings = "",
                        const std::function<void(update_server_t&)>& prepare = {}) {
        const std::string real_updater = read_file(e2e::windows_path(UPDATE_E2E_UPDATER));
        server.serve("/Clockmonger_win64/version.txt", version);
        server.serve("/Clockmonger_win64/Clockmonger_release.txt",
                     released("Clockmonger_release.txt"));
        server.serve("/Clockmonger_win64/Clockmonger_release.txt.sig",
                     released("Clockmonger_release.txt.sig"));
        server.serve("/Clockmonger_win64/Clockmonger_update.exe", updater.value_or(real_updater));
        if (prepare) {
            prepare(server);
        }
        run = std::make_unique<e2e::running_app>(settings_ini(check, more_settings),
                                                 e2e::windows_path(UPDATE_E2E_EXE));
        app = run->app.get();
    }

    const temp_dir_t& dir() const { return run->dir; }
    HWND box_with(const std::string& text) const { return run->box_with_text(text); }
    HWND wait_for_box(const std::string& text) const { return run->wait_for_box_with_text(text); }
    bool icon_shown() const { return run->icon_shown(); }

    // Right-clicks the icon and picks "Check for updates", the second item
    // (Down from no selection lands on the first, the next Down skips the
    // separator).
    ::testing::AssertionResult check_from_menu() const {
        if (!e2e::wait_until([&] { return icon_shown(); })) {
            return ::testing::AssertionFailure() << "no tray icon";
        }
        return run->use_menu({VK_DOWN, VK_DOWN, VK_RETURN});
    }

    // Answers the box and checks that the program goes on running: its
    // icon in the tray, nothing else shown, and it still ends on a quit.
    void close_box_and_keep_running(HWND box) const {
        ASSERT_TRUE(e2e::dismiss(box, IDOK));
        EXPECT_TRUE(e2e::wait_until([&] { return !app->has_visible_window(); }))
            << "a box stayed open";
        EXPECT_TRUE(app->running());
        EXPECT_TRUE(icon_shown()) << "the tray icon went away";
        app->post_quit();
        EXPECT_TRUE(app->wait_for_exit());
        EXPECT_EQ(app->exit_code(), 0u);
    }

    // OK on the question: the program quits with its settings saved as
    // usual, and the updater runs with the program's path as its one
    // parameter (no blank in it here, so bare).
    void expect_hand_over_on_ok(HWND question_box, const std::string& saved_check) const {
        ASSERT_TRUE(e2e::dismiss(question_box, IDOK));
        ASSERT_TRUE(app->wait_for_exit());
        EXPECT_EQ(app->exit_code(), 0u);
        ASSERT_TRUE(e2e::wait_until([&] { return !marker().empty(); })) << "updater not started";
        EXPECT_EQ(lowered(marker()), lowered(e2e::windows_path(UPDATE_E2E_EXE) + "\n"));
        const auto saved = e2e::ini_settings(read_file(dir().file("Clockmonger.ini")));
        EXPECT_EQ(saved.count("MainWindowWidth"), 1u);
        EXPECT_EQ(saved.at("CheckForUpdatesAtStartup"), saved_check);
    }

    std::string updater_file() const { return (temp.path() / "Clockmonger_update.exe").string(); }
    std::string marker() const { return read_file(temp.path() / "updater_ran.txt"); }
};

// The start-up check runs once the program is in the tray, and asks then.
TEST(UpdateEndToEnd, StartUpCheckAsksOnceTheIconIsUpAndHandsOverOnOk) {
    update_run run("116");
    ASSERT_TRUE(run.app->started());
    HWND box = run.wait_for_box(question);
    ASSERT_NE(box, nullptr) << "no question at start-up";
    EXPECT_TRUE(run.icon_shown()) << "the question came before the icon";

    run.expect_hand_over_on_ok(box, "true");
}

// A server that accepts and then says nothing holds the start-up check for
// its full silence time-out (30 s). Meanwhile the program is in the tray,
// its menu opens, a stored timer started from it fires on time, and Exit
// ends the program at once with its settings saved.
TEST(UpdateEndToEnd, AStalledServerHoldsUpNeitherTheTrayNorATimerNorExit) {
    const std::string tea = "TimerName1=Tea\r\nTimerTime1=2s\r\nTimerMsg1=Tea is ready\r\n"
                            "TimerProgram1=\r\n";
    update_run run("116", std::nullopt, start_up_check::on, tea,
                   [](update_server_t& server) { server.stall("/Clockmonger_win64/version.txt"); });
    ASSERT_TRUE(run.app->started());
    const auto started = std::chrono::steady_clock::now();
    const auto check_waiting = [&] {
        const auto asked = run.server.requests();
        return asked.size() == 1 && asked[0] == "/Clockmonger_win64/version.txt";
    };
    // The limits leave room for a slow machine and none for the check: it
    // holds the server for 30 s.
    ASSERT_TRUE(e2e::wait_until([&] { return run.icon_shown(); }, 10000)) << "no tray icon";
    const auto icon_after = std::chrono::steady_clock::now() - started;
    ASSERT_TRUE(e2e::wait_until(check_waiting)) << "the start-up check did not ask the server";

    // Up from no selection: Exit, Stopwatch, New timer, Timers; Right opens
    // the timers on the first, Tea.
    ASSERT_TRUE(run.run->use_menu({VK_UP, VK_UP, VK_UP, VK_UP, VK_RIGHT, VK_RETURN}))
        << "the menu did not open during the check";
    const auto timer_started = std::chrono::steady_clock::now();
    HWND fired = nullptr;
    ASSERT_TRUE(e2e::wait_until(
        [&] { return (fired = run.run->visible_box("Clockmonger - Tea")) != nullptr; }, 7000))
        << "the 2 s timer did not fire in time";
    const auto fired_after = std::chrono::steady_clock::now() - timer_started;
    EXPECT_TRUE(check_waiting()) << "the check ended before the timer fired";
    ASSERT_TRUE(e2e::dismiss(fired, IDOK));

    ASSERT_TRUE(run.run->use_menu({VK_UP, VK_RETURN}));
    const auto exit_chosen = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.app->wait_for_exit(5000)) << "Exit did not end the program";
    const auto exit_after = std::chrono::steady_clock::now() - exit_chosen;
    EXPECT_EQ(run.app->exit_code(), 0u);
    EXPECT_TRUE(check_waiting()) << "the check ended before Exit";
    const auto saved = e2e::ini_settings(read_file(run.dir().file("Clockmonger.ini")));
    EXPECT_EQ(saved.count("MainWindowWidth"), 1u) << "the settings were not saved";
    EXPECT_EQ(saved.at("TimerName1"), "Tea");
    EXPECT_TRUE(run.marker().empty());

    // Well inside the 30 s the check still had to wait; the figures show
    // how well.
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    std::printf("icon after %lld ms, 2 s timer fired after %lld ms, exit took %lld ms\n",
                static_cast<long long>(duration_cast<milliseconds>(icon_after).count()),
                static_cast<long long>(duration_cast<milliseconds>(fired_after).count()),
                static_cast<long long>(duration_cast<milliseconds>(exit_after).count()));
}

TEST(UpdateEndToEnd, CancelAtStartUpShowsNothingMoreAndKeepsRunning) {
    update_run run("116");
    HWND box = run.wait_for_box(question);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(e2e::dismiss(box, IDCANCEL));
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

// From the menu the question is the same, and OK hands over as at start-up.
TEST(UpdateEndToEnd, MenuCheckAsksAndHandsOverOnOk) {
    update_run run("116", std::nullopt, start_up_check::off);
    ASSERT_TRUE(run.app->started());
    ASSERT_TRUE(run.check_from_menu());
    HWND box = run.wait_for_box(question);
    ASSERT_NE(box, nullptr) << "no question after Check for updates";

    run.expect_hand_over_on_ok(box, "false");
}

// The question leaves the tray menu working; Exit from it ends the program
// with the question unanswered, and the updater is not started.
TEST(UpdateEndToEnd, ExitWhileTheQuestionIsOpenStartsNothing) {
    update_run run("116");
    HWND box = run.wait_for_box(question);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(run.run->use_menu({VK_UP, VK_RETURN}));
    ASSERT_TRUE(run.app->wait_for_exit());
    EXPECT_EQ(run.app->exit_code(), 0u);
    EXPECT_TRUE(e2e::stays_true([&] { return run.marker().empty(); }, 2000))
        << "the updater was started after Exit";
    const auto saved = e2e::ini_settings(read_file(run.dir().file("Clockmonger.ini")));
    EXPECT_EQ(saved.count("MainWindowWidth"), 1u) << "the settings were not saved";
}

// Unlike at start-up, Cancel from the menu is answered with a box of its own.
TEST(UpdateEndToEnd, MenuCheckCancelledSaysSoAndKeepsRunning) {
    update_run run("116", std::nullopt, start_up_check::off);
    ASSERT_TRUE(run.check_from_menu());
    HWND box = run.wait_for_box(question);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(e2e::dismiss(box, IDCANCEL));

    HWND told =
        run.wait_for_box("Update cancelled. Automatic updates can be cancelled in the inifile.");
    ASSERT_NE(told, nullptr) << "Cancel was not answered";
    EXPECT_FALSE(read_file(run.updater_file()).empty()) << "the updater should stay on disk";
    EXPECT_TRUE(run.marker().empty());
    run.close_box_and_keep_running(told);
}

// Without a verified newer version the menu check tells why, starts nothing
// and leaves no updater behind.
TEST(UpdateEndToEnd, MenuCheckWithoutAVerifiedNewerVersionTellsWhy) {
    const struct {
        const char* what;
        const char* version;
        std::optional<std::string> updater;
        std::string message;
    } cases[] = {
        {"same version", "115", std::nullopt, "You're running the latest version."},
        {"tampered updater", "116", std::string("MZ not the signed updater"),
         "Couldn't verify the downloaded update program, so it was not started. Please "
         "download manually at " +
             base_url},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        update_run run(c.version, c.updater, start_up_check::off);
        ASSERT_TRUE(run.check_from_menu());
        HWND box = run.wait_for_box(c.message);
        ASSERT_NE(box, nullptr) << "no box saying: " << c.message;
        EXPECT_FALSE(run.box_with(question));
        EXPECT_TRUE(read_file(run.updater_file()).empty());
        EXPECT_TRUE(run.marker().empty());
        run.close_box_and_keep_running(box);
    }
}

} // namespace
