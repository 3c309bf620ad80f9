// One change to the stored timers for a save to write: a timer more on one
// call, the same one less on the next, so every save of a series has one
// change and the list never grows.
#pragma once

#include "settings/app_settings.h"

inline void toggle_one_stored_timer(bool& added) {
    if (added) {
        app_settings.timer_names.pop_back();
        app_settings.timer_times.pop_back();
        app_settings.timer_msgs.pop_back();
        app_settings.timer_programs.pop_back();
    } else {
        app_settings.timer_names.push_back("Quickie");
        app_settings.timer_times.push_back("4m30s");
        app_settings.timer_msgs.push_back("Your quickie just fired. Do something!");
        app_settings.timer_programs.push_back("");
    }
    added = !added;
}
