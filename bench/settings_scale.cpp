// Loading and saving 10, 1,000 and 10,000 stored timers with the build's
// own profile functions (under Wine: the system's), each set beside a floor
// measured in the same run: reading the file's bytes (for a load) and
// copying the file and moving the copy over it (for a save). Prints the
// median of several rounds in a table, with each time as a ratio of its
// floor and of the target (1 s under Wine).
//
//   bench/settings_wine.sh [rounds]
#include "bench/stored_timer_toggle.h"
#include "settings/app_settings.h"
#include "settings/ini_file.h"
#include "timers/timer_reload.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void store(int count) {
    fs::remove("Clockmonger.ini");
    app_settings.check_for_updates_at_startup = false;
    app_settings.timer_names.clear();
    app_settings.timer_times.clear();
    app_settings.timer_msgs.clear();
    app_settings.timer_programs.clear();
    // Written as a file, not by a save: a first save of 10,000 timers edits
    // the copy key by key.
    std::string text = "[Settings]\r\nCheckForUpdatesAtStartup=false\r\nMainWindowHeight=300\r\n"
                       "MainWindowWidth=500\r\n";
    const char* lists[] = {"TimerMsg", "TimerName", "TimerProgram", "TimerTime"};
    for (const char* list : lists) {
        for (int i = 1; i <= count; ++i) {
            const std::string n = std::to_string(i);
            std::string value;
            if (list[5] == 'M') {
                value = "Timer number " + n + " has run out, do something";
            } else if (list[5] == 'N') {
                value = "Timer number " + n;
            } else if (list[5] == 'P') {
                value = i % 3 == 0 ? "C:\\Tools\\chime.exe" : "";
            } else {
                value = std::to_string(i % 59 + 1) + "m30s";
            }
            text += std::string(list) + n + "=" + value + "\r\n";
        }
    }
    std::FILE* out = std::fopen("Clockmonger.ini", "wb");
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    app_settings.load();
}

double median_seconds(int rounds, const std::function<void()>& work) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const double target = argc > 2 ? std::atof(argv[2]) : 1.0;
    const fs::path folder = fs::temp_directory_path() / "clockmonger-scale";
    fs::create_directories(folder);
    fs::current_path(folder);

    std::printf("%-16s %8s %12s %12s %10s %10s\n", "operation", "timers", "median ms", "floor ms",
                "x floor", "x target");
    for (const int count : {10, 1000, 10000}) {
        store(count);
        const double read_floor = median_seconds(rounds, [] {
            const file_read_t file = ini_read_file("Clockmonger.ini");
            if (file.bytes.empty()) {
                std::abort();
            }
        });
        const double write_floor = median_seconds(rounds, [] {
            fs::copy_file("Clockmonger.ini", "floor.tmp", fs::copy_options::overwrite_existing);
            fs::rename("floor.tmp", "floor.ini");
        });
        const double load = median_seconds(rounds, [] { app_settings.load(); });
        const double reload = median_seconds(rounds, [] { reload_timers(); });
        bool added = false;
        const double save_one = median_seconds(rounds, [&added] {
            toggle_one_stored_timer(added);
            if (!app_settings.save()) {
                std::abort();
            }
        });
        const double exit_save = median_seconds(rounds, [] {
            reload_timers_if_changed();
            app_settings.save();
        });
        // The exit save after the file was deleted: every key is new.
        const double save_all = median_seconds(rounds, [] {
            fs::remove("Clockmonger.ini");
            if (!app_settings.save()) {
                std::abort();
            }
        });
        const struct {
            const char* name;
            double seconds;
            double floor;
        } rows[] = {{"load", load, read_floor},
                    {"save_every_key", save_all, write_floor},
                    {"reload", reload, read_floor},
                    {"save_one_change", save_one, write_floor},
                    {"save_unchanged", exit_save, read_floor}};
        for (const auto& row : rows) {
            std::printf("%-16s %8d %12.3f %12.3f %10.2f %10.4f\n", row.name, count,
                        row.seconds * 1e3, row.floor * 1e3, row.seconds / row.floor,
                        row.seconds / target);
        }
    }
    fs::current_path(fs::temp_directory_path());
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
