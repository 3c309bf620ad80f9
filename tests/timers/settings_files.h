// Real INI files for the tests that go through the settings: each test runs
// in a fresh temporary folder as the working directory, where the program's
// relative "./Clockmonger.ini" lands, and starts from the settings defaults.
#pragma once

#include "settings/app_settings.h"
#include "timer_fakes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace timer_fakes {

class settings_file_test : public timer_test {
  protected:
    void SetUp() override {
        timer_test::SetUp();
        previous_directory = std::filesystem::current_path();
        std::random_device seed;
        folder = std::filesystem::temp_directory_path() /
                 ("clockmonger-timers-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        // The one settings object outlives each test: back to its defaults.
        app_settings.check_for_updates_at_startup = true;
        app_settings.timer_names.clear();
        app_settings.timer_times.clear();
        app_settings.timer_msgs.clear();
        app_settings.timer_programs.clear();
    }
    void TearDown() override {
        std::filesystem::current_path(previous_directory);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        timer_test::TearDown();
    }

    static std::filesystem::path ini_file() { return "Clockmonger.ini"; }

    static void write_ini(const std::string& lines) {
        std::ofstream out(ini_file(), std::ios::binary);
        out << "[Settings]\r\n" << lines;
    }

    static std::string read_ini() {
        std::ifstream in(ini_file(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path previous_directory;
    std::filesystem::path folder;
};

} // namespace timer_fakes
