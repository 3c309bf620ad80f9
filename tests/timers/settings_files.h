// Real INI files for the tests that go through the settings: each test runs
// in a fresh temporary folder as the working directory, where the program's
// relative "./Clockmonger.ini" lands, and starts from the settings defaults.
#pragma once

#include "settings/app_settings.h"
#include "tests/support/temp_dir.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace timer_fakes {

class settings_file_test : public timer_test {
  protected:
    void SetUp() override {
        timer_test::SetUp();
        previous_directory = std::filesystem::current_path();
        std::filesystem::current_path(folder.path());
        // The one settings object outlives each test: back to its defaults.
        app_settings.check_for_updates_at_startup = true;
        app_settings.timer_names.clear();
        app_settings.timer_times.clear();
        app_settings.timer_msgs.clear();
        app_settings.timer_programs.clear();
        app_settings.timer_clocks.clear();
        app_settings.timer_repeats.clear();
        app_settings.timer_sounds.clear();
        app_settings.timer_sound_loops.clear();
        app_settings.timer_wakes.clear();
        app_settings.timer_keep_awakes.clear();
        app_settings.timer_days.clear();
        app_settings.keep_awake.reset();
        app_settings.snooze_time.reset();
        app_settings.recent_times.clear();
    }
    void TearDown() override {
        std::filesystem::current_path(previous_directory);
        timer_test::TearDown();
    }

    static std::filesystem::path ini_file() { return "Clockmonger.ini"; }

    static void write_ini(const std::string& lines) {
        write_file(ini_file(), "[Settings]\r\n" + lines);
    }

    static std::string read_ini() { return read_file(ini_file()); }

    std::filesystem::path previous_directory;
    temp_dir_t folder;
};

} // namespace timer_fakes
