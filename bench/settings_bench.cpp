// Loading, saving and reloading the stored timers and building the tray
// menu's timer items, at 10, 1,000 and 10,000 timers, each set beside a
// floor measured in the same run on the same data: reading the file's bytes
// (for a load), writing them to a fresh file that is flushed and renamed
// over the old (for a save), and copying the timers' texts (for the menu
// items). At the end a table gives each operation's time as a ratio of its
// floor, and its time against the target of 0.2 s.
//
//   build/bench/bench/settings_bench [--benchmark_min_time=...]
#include "bench/stored_timer_toggle.h"
#include "settings/app_settings.h"
#include "settings/ini_file.h"
#include "timers/timer_menu_items.h"
#include "timers/timer_reload.h"
#include "timers/timer_table.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const ini = "Clockmonger.ini";

// A file the program wrote itself, with n timers.
void store(int count) {
    fs::remove(ini);
    app_settings.check_for_updates_at_startup = false;
    app_settings.timer_names.clear();
    app_settings.timer_times.clear();
    app_settings.timer_msgs.clear();
    app_settings.timer_programs.clear();
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i + 1);
        app_settings.timer_names.push_back("Timer number " + n);
        app_settings.timer_times.push_back(std::to_string(i % 59 + 1) + "m30s");
        app_settings.timer_msgs.push_back("Timer number " + n + " has run out, do something");
        app_settings.timer_programs.push_back(i % 3 == 0 ? "C:\\Tools\\chime.exe" : "");
    }
    app_settings.save();
    app_settings.load();
    reload_timers();
}

void load_settings(benchmark::State& state) {
    store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        app_settings.load();
        benchmark::DoNotOptimize(app_settings.timer_names.data());
    }
}

void read_bytes(benchmark::State& state) {
    store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        file_read_t file = ini_read_file(ini);
        benchmark::DoNotOptimize(file.bytes.data());
    }
}

// One stored timer more, then one less: each save writes the whole file.
void save_one_change(benchmark::State& state) {
    store(static_cast<int>(state.range(0)));
    bool added = false;
    for (auto _ : state) {
        toggle_one_stored_timer(added);
        if (!app_settings.save()) {
            state.SkipWithError("save failed");
        }
    }
}

// The floor of a save that is safe against a crash: the file's bytes
// written to a fresh file, flushed, and renamed over the old one.
void write_bytes(benchmark::State& state) {
    store(static_cast<int>(state.range(0)));
    const std::string bytes = ini_read_file(ini).bytes;
    for (auto _ : state) {
        const int fd = ::open("floor.tmp", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
            ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename("floor.tmp", "floor.ini") != 0) {
            state.SkipWithError("write failed");
        }
    }
}

// The exit save when nothing changed, and "Reload config".
void save_unchanged(benchmark::State& state) {
    store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        reload_timers_if_changed();
        app_settings.save();
    }
}

// The exit save after the file was deleted: every key is new.
void save_every_key(benchmark::State& state) {
    store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        fs::remove(ini);
        if (!app_settings.save()) {
            state.SkipWithError("save failed");
        }
    }
}

void reload(benchmark::State& state) {
    store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        reload_timers();
        benchmark::DoNotOptimize(timers.entries.size());
    }
}

void menu_items(benchmark::State& state) {
    store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<timer_menu_item> items = timer_menu_items(timers, app_settings);
        benchmark::DoNotOptimize(items.data());
    }
}

void copy_texts(benchmark::State& state) {
    store(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> texts;
        texts.reserve(timers.entries.size());
        for (const auto& [id, entry] : timers.entries) {
            texts.push_back(entry.name);
        }
        benchmark::DoNotOptimize(texts.data());
    }
}

#define SIZES ->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)
BENCHMARK(read_bytes) SIZES;
BENCHMARK(load_settings) SIZES;
BENCHMARK(reload) SIZES;
BENCHMARK(write_bytes) SIZES;
BENCHMARK(save_one_change) SIZES;
BENCHMARK(save_unchanged) SIZES;
BENCHMARK(save_every_key) SIZES;
BENCHMARK(copy_texts) SIZES;
BENCHMARK(menu_items) SIZES;

// Keeps each run's time per iteration, in seconds, for the ratios.
class ratio_reporter_t : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                seconds[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
    }
    std::map<std::string, double> seconds;
};

} // namespace

int main(int argc, char** argv) {
    const fs::path previous = fs::current_path();
    const fs::path folder =
        fs::temp_directory_path() / ("clockmonger-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::current_path(folder);

    benchmark::Initialize(&argc, argv);
    ratio_reporter_t reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const struct {
        const char* name;
        const char* floor;
    } rows[] = {
        {"load_settings", "read_bytes"},    {"reload", "read_bytes"},
        {"save_one_change", "write_bytes"}, {"save_unchanged", "read_bytes"},
        {"save_every_key", "write_bytes"},  {"menu_items", "copy_texts"},
    };
    std::printf("\n%-16s %8s %12s %12s %10s %12s\n", "operation", "timers", "time (ms)",
                "floor (ms)", "x floor", "x 0.2 s");
    for (const auto& row : rows) {
        for (const char* size : {"10", "1000", "10000"}) {
            const std::string suffix = std::string("/") + size;
            const auto it = reporter.seconds.find(row.name + suffix);
            const auto floor = reporter.seconds.find(row.floor + suffix);
            if (it == reporter.seconds.end() || floor == reporter.seconds.end()) {
                continue;
            }
            std::printf("%-16s %8s %12.3f %12.3f %10.2f %12.4f\n", row.name, size, it->second * 1e3,
                        floor->second * 1e3, it->second / floor->second, it->second / 0.2);
        }
    }
    fs::current_path(previous);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return 0;
}
