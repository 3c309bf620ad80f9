// The application's own settings: the update option and the stored timers,
// kept in "./Clockmonger.ini". The four timer lists are parallel: element i of
// each describes the same stored timer, and timer_names decides how many there
// are.
#pragma once

#include "settings/cfg_base.h"

#include <string>
#include <vector>

class AppSettings : public cfg_base_t {
  public:
    AppSettings();

    bool check_for_updates_at_startup = true;
    std::vector<std::string> timer_names;
    std::vector<std::string> timer_times;
    std::vector<std::string> timer_msgs;
    std::vector<std::string> timer_programs;

    // Loads the file, then fits the lists, so every consumer can read element
    // i of each list for every i below the number of names.
    bool load();
    // False when the file could not be written; see failed_save_path.
    bool save();
    // Pads the other three lists with empty texts, or cuts them, to the
    // length of timer_names.
    void fit_timer_lists();
};

extern AppSettings app_settings;
