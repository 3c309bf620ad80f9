#include "settings/app_settings.h"

AppSettings app_settings;

AppSettings::AppSettings() : cfg_base_t("./Clockmonger.ini") {
    add_bool("CheckForUpdatesAtStartup", check_for_updates_at_startup, true);
    add_list("TimerName", timer_names, {});
    add_list("TimerTime", timer_times, {});
    add_list("TimerMsg", timer_msgs, {});
    add_list("TimerProgram", timer_programs, {});
}

bool AppSettings::load() {
    cfg_base_t::load();
    fit_timer_lists();
    return true;
}

bool AppSettings::save() {
    return cfg_base_t::save();
}

void AppSettings::fit_timer_lists() {
    const size_t count = timer_names.size();
    timer_times.resize(count);
    timer_msgs.resize(count);
    timer_programs.resize(count);
}
