// The real program started with many recorded timers already due: they all
// fire at once, and it keeps running with at most eight expiry boxes open,
// the rest listed in boxes that follow as boxes are dismissed, its stored
// timers untouched. A box takes Wine about two seconds to close without a
// window manager, so the big burst dismisses only a few boxes and reads the
// rest from the lists; a small one is dismissed down to none.
#include "harness.h"
#include "running_app.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef CLOCKMONGER_LAUNCH_MARKER_EXE
#error "CLOCKMONGER_LAUNCH_MARKER_EXE must name the program timers launch"
#endif

namespace {

constexpr std::size_t most_boxes_open = 8;
const std::string no_timers_running = "Clockmonger running timers 1\n[end]\n";

std::string numbered(const char* word, int number) {
    char text[32];
    std::snprintf(text, sizeof text, "%s %04d", word, number);
    return text;
}

// count temporary timers due ten minutes ago, "Due 0001" with "Message
// 0001" and so on; the second is the stored timer Tea, and the last one
// starts the launch marker.
std::string past_due_records(int count, const std::string& last_program) {
    const auto due = static_cast<long long>(std::time(nullptr)) - 600;
    std::string text = "Clockmonger running timers 1\n";
    for (int i = 1; i <= count; ++i) {
        const bool tea = i == 2;
        text += "[timer]\nname=" + (tea ? std::string("Tea") : numbered("Due", i)) +
                "\ntime=" + (tea ? "4m30s" : "90s") +
                "\nmessage=" + (tea ? std::string("Tea is ready") : numbered("Message", i)) +
                "\nprogram=" + (i == count ? last_program : "") +
                "\nstored=" + (tea ? "yes" : "no") + "\ndue=" + std::to_string(due) + "\n";
    }
    return text + "[end]\n";
}

// The stored timers' keys of an INI text: what a run must leave as it was,
// whatever else a save at exit adds.
std::map<std::string, std::string> stored_timers(const std::string& ini) {
    std::map<std::string, std::string> timers;
    for (const auto& [key, value] : e2e::ini_settings(ini)) {
        if (key.rfind("Timer", 0) == 0) {
            timers[key] = value;
        }
    }
    return timers;
}

// The program started on folder's files, with its boxes watched: every
// look at them notes how many were open.
class burst_run {
  public:
    burst_run(const std::string& ini, int due_count)
        : ini_text(ini), launch_marker(e2e::windows_path(CLOCKMONGER_LAUNCH_MARKER_EXE)) {
        write_file(dir.file("Clockmonger.ini"), ini);
        write_file(dir.file("Clockmonger.running"), past_due_records(due_count, launch_marker));
        app = std::make_unique<e2e::program>(e2e::clockmonger_exe(), dir.path().string());
    }

    // The visible boxes, topmost (the last shown) first.
    std::vector<HWND> boxes() {
        std::vector<HWND> shown = app->windows("#32770", nullptr, true);
        most_seen = std::max(most_seen, shown.size());
        return shown;
    }

    HWND main_dialog() const {
        for (HWND window : app->windows(e2e::main_window_class, "Clockmonger")) {
            if (!::IsWindowVisible(window)) {
                return window;
            }
        }
        return nullptr;
    }

    bool alive_with_icon() const {
        HWND main = main_dialog();
        return app->running() && main != nullptr && e2e::tray_icon_exists(main);
    }

    // Notes what each visible box tells, once per box.
    void read_boxes() {
        for (HWND box : boxes()) {
            if (std::find(read.begin(), read.end(), box) != read.end()) {
                continue;
            }
            read.push_back(box);
            captions.push_back(e2e::window_text(box));
            texts.push_back(e2e::box_message(box));
        }
    }

    // Waits a while for a box not read yet; true if one came.
    bool wait_for_new_box(DWORD timeout_ms) {
        return e2e::wait_until(
            [&] {
                for (HWND box : boxes()) {
                    if (std::find(read.begin(), read.end(), box) == read.end()) {
                        return true;
                    }
                }
                return false;
            },
            timeout_ms);
    }

    // Presses OK on the topmost box and waits until Wine has taken it
    // away, so the next look does not find it again.
    ::testing::AssertionResult dismiss_top() {
        const std::vector<HWND> shown = boxes();
        if (shown.empty()) {
            return ::testing::AssertionFailure() << "no box to dismiss";
        }
        return e2e::dismiss(shown.front(), IDOK);
    }

    // The timers the boxes read so far told, in the order read, and how
    // many the last list said were still waiting behind it.
    std::vector<std::string> told_names(std::size_t* still_waiting = nullptr) const {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            if (captions[i].find(" more timers") == std::string::npos) {
                names.push_back(captions[i].substr(std::string("Clockmonger - ").size()));
                continue;
            }
            std::istringstream lines(texts[i]);
            std::string line;
            std::getline(lines, line);
            std::getline(lines, line);
            while (std::getline(lines, line) && !line.empty()) {
                names.push_back(line.substr(0, line.find(':')));
            }
            if (still_waiting != nullptr) {
                unsigned long more = 0;
                *still_waiting =
                    std::getline(lines, line) && std::sscanf(line.c_str(), "%lu more", &more) == 1
                        ? more
                        : 0;
            }
        }
        return names;
    }

    temp_dir_t dir;
    std::string ini_text;
    std::string launch_marker;
    std::unique_ptr<e2e::program> app;
    std::size_t most_seen = 0;
    std::vector<HWND> read;
    std::vector<std::string> captions;
    std::vector<std::string> texts;
};

std::set<std::string> all_names(int count) {
    std::set<std::string> names;
    for (int i = 1; i <= count; ++i) {
        names.insert(i == 2 ? "Tea" : numbered("Due", i));
    }
    return names;
}

const std::string tea_ini =
    e2e::no_update_check + e2e::stored_timer(1, "Tea", "4m30s", "Tea is ready");

TEST(DueBurst, FifteenHundredDueAtStartKeepTheProgramRunningWithAtMostEightBoxes) {
    constexpr int due_count = 1500;
    burst_run run(tea_ini, due_count);
    ASSERT_TRUE(run.app->started());
    ASSERT_TRUE(e2e::wait_until([&] { return run.boxes().size() == most_boxes_open; }, 60000))
        << "the first boxes did not show";
    // All fired once nothing is recorded as running any more.
    ASSERT_TRUE(e2e::wait_until(
        [&] {
            run.boxes();
            return read_file(run.dir.file("Clockmonger.running")) == no_timers_running;
        },
        120000))
        << "not every timer fired";
    EXPECT_TRUE(e2e::stays_true(
        [&] { return run.alive_with_icon() && run.boxes().size() <= most_boxes_open; }, 3000));
    EXPECT_TRUE(std::filesystem::exists(run.dir.file("launched.txt")))
        << "the last timer's program did not start while its box waited";
    EXPECT_EQ(read_file(run.dir.file("Clockmonger.ini")), run.ini_text);

    run.read_boxes();
    ASSERT_EQ(run.captions.size(), most_boxes_open);
    for (const std::string& text : run.texts) {
        EXPECT_NE(text.find(" while Clockmonger was not running)"), std::string::npos) << text;
    }
    // Dismissed from the top, the eighth box makes room for the first list,
    // and each list for the next.
    while (run.captions.size() < most_boxes_open + 3) {
        ASSERT_TRUE(run.dismiss_top()) << "no list came";
        if (run.wait_for_new_box(5000)) {
            run.read_boxes();
        }
    }
    std::size_t still_waiting = 0;
    const std::vector<std::string> told = run.told_names(&still_waiting);
    const std::set<std::string> unique(told.begin(), told.end());
    EXPECT_EQ(unique.size(), told.size()) << "a timer was told twice";
    EXPECT_EQ(told.size(), most_boxes_open + 3 * 20);
    EXPECT_EQ(told.size() + still_waiting, static_cast<std::size_t>(due_count))
        << "a list lost count of the timers behind it";
    for (const std::string& name : told) {
        EXPECT_TRUE(all_names(due_count).count(name)) << name;
    }
    EXPECT_EQ(run.captions.back(), "Clockmonger - 20 more timers");
    EXPECT_NE(run.texts.back().find(": Message "), std::string::npos) << run.texts.back();
    EXPECT_NE(run.texts.back().find(" while Clockmonger was not running)"), std::string::npos);

    EXPECT_TRUE(run.alive_with_icon());
    EXPECT_LE(run.most_seen, most_boxes_open);
    // The quit message closes the open boxes and shows none of those that
    // wait; each box Wine closes takes its two seconds.
    run.app->post_quit();
    ASSERT_TRUE(run.app->wait_for_exit(60000)) << "the program did not end";
    EXPECT_EQ(run.app->exit_code(), 0u);
    EXPECT_EQ(stored_timers(read_file(run.dir.file("Clockmonger.ini"))),
              stored_timers(run.ini_text));
}

TEST(DueBurst, ThirtyDueAtStartAreEachToldOnceAsTheBoxesAreDismissedDownToNone) {
    constexpr int due_count = 30;
    burst_run run(tea_ini, due_count);
    ASSERT_TRUE(run.app->started());
    ASSERT_TRUE(e2e::wait_until([&] {
        run.boxes();
        return read_file(run.dir.file("Clockmonger.running")) == no_timers_running;
    })) << "not every timer fired";
    ASSERT_TRUE(e2e::wait_until([&] { return run.boxes().size() == most_boxes_open; }));
    ASSERT_TRUE(e2e::wait_until([&] { return run.alive_with_icon(); }));

    // Eight single boxes, then a list of twenty and one of two.
    run.read_boxes();
    for (int dismissed = 0; dismissed < 20 && !run.boxes().empty(); ++dismissed) {
        ASSERT_TRUE(run.dismiss_top());
        // The next list, if any, shows once the dismissed box returned.
        if (run.wait_for_new_box(3000)) {
            run.read_boxes();
        }
    }
    EXPECT_TRUE(e2e::stays_true([&] { return run.boxes().empty(); }, 1500))
        << "boxes were left after all were dismissed";
    const std::vector<std::string> told = run.told_names();
    EXPECT_EQ(std::set<std::string>(told.begin(), told.end()), all_names(due_count));
    EXPECT_EQ(told.size(), static_cast<std::size_t>(due_count)) << "a timer was told twice";
    EXPECT_EQ(run.captions.size(), most_boxes_open + 2);
    EXPECT_LE(run.most_seen, most_boxes_open);
    EXPECT_TRUE(run.alive_with_icon());
    EXPECT_EQ(read_file(run.dir.file("Clockmonger.ini")), run.ini_text);
    ASSERT_TRUE(e2e::wait_until([&] {
        return std::filesystem::exists(run.dir.file("launched.txt"));
    })) << "the last timer's program did not start";

    run.app->post_quit();
    ASSERT_TRUE(run.app->wait_for_exit());
    EXPECT_EQ(stored_timers(read_file(run.dir.file("Clockmonger.ini"))),
              stored_timers(run.ini_text));
}

} // namespace
