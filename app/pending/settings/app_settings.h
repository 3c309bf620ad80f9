/*
 * Declares the settings object the program shares, with defaults that stand until changed, and its
 * load and save.
 */
#pragma once

#include <string>
#include <vector>

struct AppSettings {
    std::string ini_path = "./Clockmonger.ini";
    bool check_for_updates_at_startup = true;
    int main_window_width = 500;
    int main_window_height = 300;
    std::vector<std::string> timer_names, timer_times, timer_msgs, timer_programs;
    bool load();
    bool save();
};

extern AppSettings app_settings;
